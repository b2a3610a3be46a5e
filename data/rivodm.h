#pragma once

#include "core/izracunatapolja.h"
#include "data/clientdataset.h"
#include "data/clientsocket.h"
#include "data/zahtjevpodatakagodine.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace rivomar {

// The viewer's one connection to the server and every dataset the windows show or fill.
// Windows never query on their own: they bind to these datasets, write SQL into the free
// ones and connect to their signals. Nothing is opened here; the login opens the chain.
class TRIVODM : public QObject {
    Q_OBJECT

public:
    explicit TRIVODM(QObject *parent = nullptr);
    ~TRIVODM() override;

    // Loads OpisMjerenja for a measurement type from tipovi_mjerenja, the current year
    // row, series and subtype. False, leaving the descriptor as it was, when the type has
    // no row, a query fails, or a load is already waiting for rows (its queries share
    // A_Upit1, so a second load would close the first one's dataset under it).
    bool UcitajOpisMjerenja(qint64 tip);
    bool ucitavaOpis() const { return ucitavaOpis_; }

    void A_PodaciAfterScroll(ClientDataSet *dataSet);
    // PodaciGodine already holds the record of the current A_Podaci row.
    bool ZapisTekuceGodineUMemoriji();

    // Loads the station of the current A_Postaja row into A_postaje_sve for the station
    // window; false when there is no current station or the query fails.
    bool UcitajPostaju();

    // The measurement window's mode marker Edit1 and its year texts PrvaGodina and
    // ZadnjaGodina, which the calculated fields of A_Mjerenja_sva and A_ekstremi read;
    // the window sets them here and the open datasets compute their fields again.
    const StanjeOknaMjerenja &OknoMjerenja() const { return oknoMjerenja_; }
    void PostaviOknoMjerenja(const QString &edit1, const QString &prvaGodina, const QString &zadnjaGodina);

    // The application's answers to what the module cannot see: data, not ui, owns this
    // file. Unset means "not visible" and "nothing to lay out".
    std::function<bool()> OknoPostajeVidljivo;
    // The data graph, the daily table or the hourly table.
    std::function<bool()> OknoPodatakaVidljivo;
    std::function<void()> PostaviIzgled;

    ClientSocket AstaRIVOSocket;

    // Navigation chain, each following its master.
    ClientDataSet A_HM;
    ClientDataSet A_Sliv;
    ClientDataSet A_Vodotok;
    ClientDataSet A_Postaja;
    ClientDataSet A_Mjerenja;
    ClientDataSet A_Mjerenja_1;
    ClientDataSet A_Podaci;

    // Details of the current station.
    ClientDataSet A_Vodomjerenja;
    ClientDataSet A_Profili;
    ClientDataSet A_Dodinfo;

    ClientDataSet A_profilimjerenja;
    ClientDataSet A_krivulje;
    ClientDataSet A_segmenti;
    ClientDataSet A_Dodinfo_vod;
    ClientDataSet A_Vodotok_sve;
    ClientDataSet A_Mjerenja_sva;
    ClientDataSet A_dodinfo_mjer;
    ClientDataSet A_prekidimjer;
    ClientDataSet A_ekstremi;
    ClientDataSet A_postaje_sve;
    ClientDataSet A_Tehnicki;

    // Lists whose query is written when they are built.
    ClientDataSet A_upit2;
    ClientDataSet A_Upit_3;
    ClientDataSet A_upit_4;
    ClientDataSet A_upit_popis;

    // Free datasets.
    ClientDataSet A_Upit1;
    ClientDataSet A_upit_trazi;
    ClientDataSet A_Slike;
    ClientDataSet A_Slike1;
    ClientDataSet A_kor;

    // Every dataset above, in the order declared.
    QList<ClientDataSet *> SkupoviPodataka();

    ZahtjevPodatakaGodine ZahtjevPodataka;

    // Set when the named datasets have received their rows; a caller clears one, opens,
    // and waits until it is set. Two waits on one flag must not overlap.
    bool Upit1Gotov = false;
    bool PopisGotov = false;
    bool Upit4Gotov = false;
    bool TraziGotov = false;

signals:
    // The station window's code edit shows this as its hint.
    void SavjetSifrePostaje(const QString &savjet);
    // A memo or blob left out of a dataset's rows could not be fetched when it was read;
    // no code handles that, so it goes where unhandled errors go.
    void GreskaDohvata(const QString &poruka);

private:
    void postaviUpite();
    void postaviVelikaPolja();
    void postaviIzracunataPolja();
    void poveziDogadaje();
    void A_MjerenjaAfterScroll();
    void A_Mjerenja_1Promjena();
    void A_PodaciAfterPopulate();
    bool otvoriUpit1(const QStringList &sql);

    StanjeOknaMjerenja oknoMjerenja_;
    bool ucitavaOpis_ = false;
    bool podaciPopunjeni_ = false;
};

} // namespace rivomar
