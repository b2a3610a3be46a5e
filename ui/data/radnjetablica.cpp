/*
 * Helpers shared by the data windows: stepping the year dataset one row, asking for a save path,
 * and writing lines through the Windows-1250 text file type, with any failure reported in a
 * message box.
 */
#include "ui/data/radnjetablica.h"

#include "core/cp1250.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QWidget>

#include <filesystem>
#include <stdexcept>

namespace rivomar {

void KorakGodine(TRIVODM &dm, int smjer, QWidget *prethodna, QWidget *sljedeca)
{
    ClientDataSet &godine = dm.A_Podaci;
    const int redak = godine.currentRow();
    // Nothing happens on an inactive dataset, with no current row, or when the step would leave
    // the rows; for example, on the last row a step of +1 fails the last test.
    if (!godine.isActive() || redak < 0 || redak + smjer < 0 || redak + smjer >= godine.recordCount())
        return;
    // Cleared before the move, so the move's handling starts from data that has not yet arrived.
    dm.ZahtjevPodataka.PodaciStigli = false;
    prethodna->setEnabled(false);
    sljedeca->setEnabled(false);
    godine.moveTo(redak + smjer);
    prethodna->setEnabled(true);
    sljedeca->setEnabled(true);
}

QString OdaberiDatotekuZaSpremanje(QWidget *roditelj, const QString &naslov, const QString &zadanaEkstenzija,
                                   int indeksFiltra)
{
    QFileDialog dijalog(roditelj, naslov);
    dijalog.setAcceptMode(QFileDialog::AcceptSave);
    dijalog.setFileMode(QFileDialog::AnyFile);
    const QStringList filtri{QStringLiteral("Tekst datoteka (*.txt)"), QStringLiteral("Excel (CSV) datoteka (*.csv)")};
    dijalog.setNameFilters(filtri);
    // indeksFiltra counts from 1; an index outside the list gives an empty string from value(), so
    // no filter name matches.
    dijalog.selectNameFilter(filtri.value(indeksFiltra - 1));
    dijalog.setDefaultSuffix(zadanaEkstenzija);
    if (dijalog.exec() != QDialog::Accepted || dijalog.selectedFiles().isEmpty())
        return {};
    return dijalog.selectedFiles().constFirst();
}

bool SpremiRedke(const std::vector<std::string> &redci, const QString &putanja, UserDialogs &dijalozi)
{
    TekstDatotekaCp1250 datoteka;
    datoteka.DodajRedke(redci);
    try {
        // encodeName gives the path in the local file-system encoding before it becomes a
        // std::filesystem path.
        datoteka.Spremi(std::filesystem::path(QFile::encodeName(putanja).toStdString()));
    } catch (const std::exception &e) {
        dijalozi.showMessage(QStringLiteral("RIVOMAR Pregled"), QStringLiteral("GREŠKA: ") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

} // namespace rivomar
