/*
 * A maximized dialog with one rich-text editor under a toolbar that loads a file into the editor,
 * saves the editor's text to a file, or closes the dialog through accept. Both a memo set by the
 * caller and a file the user opens reach the editor through PrikaziMemo. Saving reads the editor
 * back as plain text, one line at a time.
 */
#include "ui/station/pregledmemoa.h"

#include "core/cp1250.h"
#include "ui/main/prikazrtf.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace rivomar {

PregledMemoa::PregledMemoa(QWidget *parent)
    : QDialog(parent)
{
    setWindowState(Qt::WindowMaximized);
    resize(800, 600);
    auto *okvir = new QVBoxLayout(this);
    okvir->setContentsMargins(0, 0, 0, 0);
    auto *alati = new QToolBar(this);
    alati->addAction(QStringLiteral("Učitaj"), this, &PregledMemoa::ucitaj);
    alati->addAction(QStringLiteral("Spremi kao"), this, &PregledMemoa::spremiKao);
    alati->addAction(QStringLiteral("Izlaz"), this, &QDialog::accept);
    okvir->addWidget(alati);
    tekst_ = new QTextEdit(this);
    tekst_->setAcceptRichText(true);
    okvir->addWidget(tekst_, 1);
}

void PregledMemoa::PostaviMemo(const QString &memo)
{
    PrikaziMemo(tekst_, memo);
}

void PregledMemoa::ucitaj()
{
    const QString ime = QFileDialog::getOpenFileName(this, QStringLiteral("Učitaj"), {},
                                                     QStringLiteral("Tekst (*.rtf *.txt);;Sve datoteke (*)"));
    // An empty name means the user cancelled the file dialog, so the editor keeps its current
    // text.
    if (ime.isEmpty())
        return;
    QFile datoteka(ime);
    if (!datoteka.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, windowTitle(), datoteka.errorString());
        return;
    }
    const QByteArray sadrzaj = datoteka.readAll();
    // RTF carries its own escapes for 8-bit letters; a plain file is in Windows-1250.
    const bool rtf = sadrzaj.trimmed().startsWith("{\\rtf");
    PostaviMemo(rtf ? QString::fromLatin1(sadrzaj)
                    : QString::fromStdString(Cp1250UUtf8(std::string_view(sadrzaj.constData(), std::size_t(sadrzaj.size())))));
}

void PregledMemoa::spremiKao()
{
    const QString ime = QFileDialog::getSaveFileName(this, QStringLiteral("Spremi kao"), {},
                                                     QStringLiteral("Tekst (*.txt)"));
    if (ime.isEmpty())
        return;
    TekstDatotekaCp1250 datoteka;
    // Each editor line becomes one DodajRedak call. Qt's split keeps an empty last element, so
    // text ending in a newline gives a final empty line.
    for (const QString &redak : tekst_->toPlainText().split(QLatin1Char('\n')))
        datoteka.DodajRedak(redak.toStdString());
    // A std::exception from Spremi becomes a warning, and the dialog stays open with its text.
    try {
        datoteka.Spremi(ime.toStdString());
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), QString::fromLocal8Bit(e.what()));
    }
}

} // namespace rivomar
