/*
 * Builds the data module: one socket shared by thirty datasets, their SQL and master-detail links,
 * which memos and blobs each fetches with its rows, the calculated fields computed by the core
 * functions, and the handlers that follow navigation. The chain A_HM, A_Sliv, A_Vodotok,
 * A_Postaja, A_Mjerenja, A_Mjerenja_1, A_Podaci follows its masters' current rows. The
 * after-scroll handlers load the measurement-type description and the year's data for the current
 * row. Flags such as Upit1Gotov, TraziGotov and podaciPopunjeni_ record that a dataset's rows have
 * arrived.
 */
#include "data/rivodm.h"

#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "data/vrijednosti.h"

#include <initializer_list>

namespace rivomar {

namespace {

// Each literal becomes one line of the statement, read as UTF-8.
QStringList linije(std::initializer_list<const char *> tekst)
{
    QStringList rezultat;
    for (const char *linija : tekst)
        rezultat.append(QString::fromUtf8(linija));
    return rezultat;
}

// Nothing when the dataset has no current row or the field is null, so a missing value is never
// read as an empty string.
std::optional<std::string> tekstPolja(const ClientDataSet &d, const QString &polje)
{
    if (d.currentRow() < 0 || d.isNull(polje))
        return std::nullopt;
    return d.asString(polje).toStdString();
}

std::optional<int> brojPolja(const ClientDataSet &d, const QString &polje)
{
    if (d.currentRow() < 0 || d.isNull(polje))
        return std::nullopt;
    return int(d.asInt(polje));
}

// The row as core's calculated fields read it: exact numerics keep their digits, dates
// and timestamps become day numbers.
Redak redakIz(const ClientDataSet &d, int red)
{
    Redak redak;
    for (const protocol::ColumnDescriptor &stupac : d.columns()) {
        // No calculation reads a memo or blob; one still on the server is not fetched for it.
        if (d.isLeftOut(red, stupac.name))
            continue;
        const QVariant v = d.value(red, stupac.name);
        const std::string ime = stupac.name.toStdString();
        // A null is stored as an empty value under the column's name rather than left out.
        if (v.isNull()) {
            redak.postavi(ime, {});
            continue;
        }
        // Integers and booleans become 64-bit integers, Float and Time become doubles, Numeric
        // becomes an exact decimal kept as its text, and String and Memo become text. A fetched
        // Blob is skipped like one left out.
        switch (stupac.type) {
        case protocol::ColumnType::SmallInt:
        case protocol::ColumnType::Integer:
        case protocol::ColumnType::BigInt:
        case protocol::ColumnType::Boolean:
            redak.postavi(ime, std::int64_t(v.toLongLong()));
            break;
        case protocol::ColumnType::Float:
        case protocol::ColumnType::Time:
            redak.postavi(ime, v.toDouble());
            break;
        case protocol::ColumnType::Date:
        case protocol::ColumnType::Timestamp:
            redak.postavi(ime, d.asFloat(red, stupac.name));
            break;
        case protocol::ColumnType::Numeric:
            redak.postavi(ime, TocniBroj{v.toString().toStdString()});
            break;
        case protocol::ColumnType::String:
        case protocol::ColumnType::Memo:
            redak.postavi(ime, v.toString().toStdString());
            break;
        case protocol::ColumnType::Blob:
            break;
        }
    }
    return redak;
}

QVariant tekst(const std::string &t)
{
    return QString::fromStdString(t);
}

QVariant brojIliNull(const std::optional<double> &broj)
{
    // A null of type Double, so the field keeps its numeric type when the core gives no value.
    return broj ? QVariant(*broj) : QVariant(QMetaType(QMetaType::Double));
}

QVariant datumIliNull(const std::optional<double> &dan)
{
    // The day number is turned into a date through momentOfDayNumber; without one, the result is a
    // null QDate.
    return dan ? QVariant(protocol::momentOfDayNumber(*dan).date()) : QVariant(QMetaType(QMetaType::QDate));
}

QStringList imena(std::initializer_list<const char *> polja)
{
    QStringList rezultat;
    for (const char *polje : polja)
        rezultat.append(QString::fromLatin1(polje));
    return rezultat;
}

} // namespace

// Each dataset is given the module's socket and its own name.
TRIVODM::TRIVODM(QObject *parent)
    : QObject(parent)
    , A_HM(AstaRIVOSocket, QStringLiteral("A_HM"))
    , A_Sliv(AstaRIVOSocket, QStringLiteral("A_Sliv"))
    , A_Vodotok(AstaRIVOSocket, QStringLiteral("A_Vodotok"))
    , A_Postaja(AstaRIVOSocket, QStringLiteral("A_Postaja"))
    , A_Mjerenja(AstaRIVOSocket, QStringLiteral("A_Mjerenja"))
    , A_Mjerenja_1(AstaRIVOSocket, QStringLiteral("A_Mjerenja_1"))
    , A_Podaci(AstaRIVOSocket, QStringLiteral("A_Podaci"))
    , A_Vodomjerenja(AstaRIVOSocket, QStringLiteral("A_Vodomjerenja"))
    , A_Profili(AstaRIVOSocket, QStringLiteral("A_Profili"))
    , A_Dodinfo(AstaRIVOSocket, QStringLiteral("A_Dodinfo"))
    , A_profilimjerenja(AstaRIVOSocket, QStringLiteral("A_profilimjerenja"))
    , A_krivulje(AstaRIVOSocket, QStringLiteral("A_krivulje"))
    , A_segmenti(AstaRIVOSocket, QStringLiteral("A_segmenti"))
    , A_Dodinfo_vod(AstaRIVOSocket, QStringLiteral("A_Dodinfo_vod"))
    , A_Vodotok_sve(AstaRIVOSocket, QStringLiteral("A_Vodotok_sve"))
    , A_Mjerenja_sva(AstaRIVOSocket, QStringLiteral("A_Mjerenja_sva"))
    , A_dodinfo_mjer(AstaRIVOSocket, QStringLiteral("A_dodinfo_mjer"))
    , A_prekidimjer(AstaRIVOSocket, QStringLiteral("A_prekidimjer"))
    , A_ekstremi(AstaRIVOSocket, QStringLiteral("A_ekstremi"))
    , A_postaje_sve(AstaRIVOSocket, QStringLiteral("A_postaje_sve"))
    , A_Tehnicki(AstaRIVOSocket, QStringLiteral("A_Tehnicki"))
    , A_upit2(AstaRIVOSocket, QStringLiteral("A_upit2"))
    , A_Upit_3(AstaRIVOSocket, QStringLiteral("A_Upit_3"))
    , A_upit_4(AstaRIVOSocket, QStringLiteral("A_upit_4"))
    , A_upit_popis(AstaRIVOSocket, QStringLiteral("A_upit_popis"))
    , A_Upit1(AstaRIVOSocket, QStringLiteral("A_Upit1"))
    , A_upit_trazi(AstaRIVOSocket, QStringLiteral("A_upit_trazi"))
    , A_Slike(AstaRIVOSocket, QStringLiteral("A_Slike"))
    , A_Slike1(AstaRIVOSocket, QStringLiteral("A_Slike1"))
    , A_kor(AstaRIVOSocket, QStringLiteral("A_kor"))
    , ZahtjevPodataka(AstaRIVOSocket)
{
    // postaviUpite runs before poveziDogadaje, so the master links are in place before the
    // after-scroll handlers are connected, as the comment in poveziDogadaje relies on.
    postaviUpite();
    postaviVelikaPolja();
    postaviIzracunataPolja();
    poveziDogadaje();
}

QList<ClientDataSet *> TRIVODM::SkupoviPodataka()
{
    // Every dataset the module owns. postaviVelikaPolja and poveziDogadaje act on this list, so a
    // dataset left out of it is not reset there and its large-value failures are not forwarded.
    return {&A_HM,          &A_Sliv,           &A_Vodotok,     &A_Postaja,     &A_Mjerenja,  &A_Mjerenja_1,
            &A_Podaci,      &A_Vodomjerenja,   &A_Profili,     &A_Dodinfo,     &A_profilimjerenja,
            &A_krivulje,    &A_segmenti,       &A_Dodinfo_vod, &A_Vodotok_sve, &A_Mjerenja_sva,
            &A_dodinfo_mjer, &A_prekidimjer,   &A_ekstremi,    &A_postaje_sve, &A_Tehnicki,
            &A_upit2,       &A_Upit_3,         &A_upit_4,      &A_upit_popis,  &A_Upit1,
            &A_upit_trazi,  &A_Slike,          &A_Slike1,      &A_kor};
}

void TRIVODM::postaviVelikaPolja()
{
    // Only the datasets whose rows are read for their memos or blobs take them with the
    // rows; every other one leaves them on the server.
    using F = ClientDataSet;
    // Clearing every dataset first means the lines below only grant; a dataset named in none of
    // them fetches neither memos nor blobs with its rows.
    for (ClientDataSet *d : SkupoviPodataka())
        d->setFetchOptions({});
    for (ClientDataSet *d : {&A_Vodomjerenja, &A_krivulje, &A_Mjerenja_sva, &A_Upit1, &A_upit_trazi})
        d->setFetchOptions(F::FetchMemos);
    for (ClientDataSet *d : {&A_Vodotok_sve, &A_Tehnicki, &A_Slike, &A_kor})
        d->setFetchOptions(F::FetchMemos | F::FetchBlobs);
    A_Slike1.setFetchOptions(F::FetchBlobs);

    // Where a value left out is fetched from when it is read after all: the sketches of a
    // profile and of a gauging, the history and comment of the station.
    A_Profili.setLargeValueSource(QStringLiteral("profili"), QStringLiteral("PROFIL"));
    // Each call names the table and key column from which a left-out value of that dataset is
    // fetched alone.
    A_Vodomjerenja.setLargeValueSource(QStringLiteral("vodomjerenja"), QStringLiteral("KOD"));
    A_postaje_sve.setLargeValueSource(QStringLiteral("postaje_sve"), QStringLiteral("KOD"));
}

TRIVODM::~TRIVODM() = default;

void TRIVODM::postaviUpite()
{
    // Each setMaster pairs the listed parameter names, in order, with the master's columns: for
    // A_Mjerenja_1, :kpst takes KOD_POSTAJE and :tpm takes TIP_MJERENJA of the current A_Mjerenja
    // row.
    const QStringList kod{QStringLiteral("KOD")};
    const QStringList kodMjerenja{QStringLiteral("KOD_MJERENJA_POSTAJE")};
    const QStringList postajaITip{QStringLiteral("KOD_POSTAJE"), QStringLiteral("TIP_MJERENJA")};

    // A_HM has no master and heads the navigation chain.
    A_HM.setSql(linije({"select * from hidroloska_mjerenja"}));
    A_Sliv.setSql(linije({"select KOD,IME,BROJ_VODOTOKOVA,BROJ_POSTAJA,HIDROLOSKO_MJERENJE from slivna_podrucja",
                          "where hidrolosko_mjerenje=:hm"}));
    A_Sliv.setMaster(&A_HM, {QStringLiteral("hm")}, kod);
    A_Vodotok.setSql(linije({"select \"KOD\",\"SLIVNO_PODRUCJE\",\"IME\",\"BROJ_POSTAJA\" from vodotoci",
                             " where slivno_podrucje=:kdsl"}));
    A_Vodotok.setMaster(&A_Sliv, {QStringLiteral("kdsl")}, kod);
    A_Postaja.setSql(linije({"select KOD,VODOTOK,IME,SIFRA,KRAJ_RADA,IME_OBJEKTA,IME_1,IME_2,IME_3,IME_4,OZNAKA,OZNAKA_1 "
                             "from postaje",
                             " where vodotok = :kdvd", "  order by  IME  COLLATE PXW_SLOV"}));
    A_Postaja.setMaster(&A_Vodotok, {QStringLiteral("kdvd")}, kod);
    A_Mjerenja.setSql(linije({"select distinct kod_postaje, vrsta_mjerenja, ",
                              " tip_mjerenja, rbr_tipa, godine_mjerenja, hidrolosko_mjerenje", " from mjerenja",
                              " where mjerenja.kod_postaje = :kdpst", " order by rbr_tipa"}));
    A_Mjerenja.setMaster(&A_Postaja, {QStringLiteral("kdpst")}, kod);
    A_Mjerenja_1.setSql(linije({"select kod_postaje, tip_mjerenja, podtip_mjerenja, podvrsta_mjerenja, "
                                "kod_mjerenja_postaje, hidrolosko_mjerenje from mjerenja",
                                "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm)"}));
    A_Mjerenja_1.setMaster(&A_Mjerenja, {QStringLiteral("kpst"), QStringLiteral("tpm")}, postajaITip);
    A_Podaci.setSql(linije({"select kod,kod_postaje, tip_mjerenja, ",
                            "podtip_mjerenja,godina,kota_nule,kota_terena, kota_filtra,ima_dnevne,ima_satne, ",
                            "ima_komentar, relativno_mjerenje,atributi_godine_dnevni, atributi_godine_satni,",
                            "gk_koordinata_x, gk_koordinata_y, verzija_zapisa, TERMIN_PROMJENE_ZAPISA from podaci",
                            "where (kod_postaje=:kpst) and (tip_mjerenja=:tpm)"}));
    A_Podaci.setMaster(&A_Mjerenja_1, {QStringLiteral("kpst"), QStringLiteral("tpm")}, postajaITip);

    A_Vodomjerenja.setSql(linije({"select *  from vodomjerenja", " where (prikaz='D') and (postaja=:kpst)",
                                  " order by datum_mjerenja"}));
    A_Vodomjerenja.setMaster(&A_Postaja, {QStringLiteral("kpst")}, kod);
    A_Profili.setSql(linije({"select profil, postaja, datum_mjerenja, kota_nule, vodostaj,skica  from profili",
                             " where postaja=:kpst", " order by datum_mjerenja"}));
    A_Profili.setMaster(&A_Postaja, {QStringLiteral("kpst")}, kod);
    A_Dodinfo.setSql(linije({"select tip, sifra, opis, ima_sliku, ima_tekst from dodatne_informacije",
                             " where (tip=20) and (sifra=:kdpst)", " order by opis"}));
    A_Dodinfo.setMaster(&A_Postaja, {QStringLiteral("kdpst")}, kod);

    A_profilimjerenja.setSql(linije({"select stacionaza, visina, red from profili_mjerenja",
                                     "where ((tip=7) or (tip=1)) and (profil = :kdprof)", "order by stacionaza, visina"}));
    A_profilimjerenja.setMaster(&A_Profili, {QStringLiteral("kdprof")}, {QStringLiteral("PROFIL")});
    A_krivulje.setSql(linije({"select kod, pocetak_vazenja, kraj_vazenja, komentar from krivulje_protoka",
                              " where (verzija_zapisa=1) and (kod_mjerenja_postaje= :kdmjer)",
                              " order by pocetak_vazenja"}));
    // A_krivulje hangs from A_Mjerenja_1 by KOD_MJERENJA_POSTAJE, and A_segmenti hangs from
    // A_krivulje by KOD.
    A_krivulje.setMaster(&A_Mjerenja_1, {QStringLiteral("kdmjer")}, kodMjerenja);
    A_segmenti.setSql(linije({"select * from segmenti_krivulje", " where kod_krivulje = :kdkriv", " order by H1"}));
    A_segmenti.setMaster(&A_krivulje, {QStringLiteral("kdkriv")}, kod);
    A_Dodinfo_vod.setSql(linije({"select tip, sifra, opis, ima_sliku, ima_tekst from dodatne_informacije",
                                 " where (tip=30) and (sifra=:kdvod)", " order by opis"}));
    A_Dodinfo_vod.setMaster(&A_Vodotok, {QStringLiteral("kdvod")}, kod);
    A_Vodotok_sve.setSql(linije({"select * from V_Vodotoci", "where kod=:kdvod"}));
    A_Vodotok_sve.setMaster(&A_Vodotok, {QStringLiteral("kdvod")}, kod);

    // Reads every row of mjerenja and is the master of the three datasets that follow, keyed by
    // KOD_MJERENJA_POSTAJE.
    A_Mjerenja_sva.setSql(linije({"select * from mjerenja"}));
    A_dodinfo_mjer.setSql(linije({"select tip, sifra, opis, ima_sliku, ima_tekst from dodatne_informacije",
                                  " where (tip=40) and (sifra=:kdmjer)", " order by opis"}));
    A_dodinfo_mjer.setMaster(&A_Mjerenja_sva, {QStringLiteral("kdmjer")}, kodMjerenja);
    A_prekidimjer.setSql(linije({"select pocetak_prekida, kraj_prekida from prekidi_mjerenja",
                                 " where kod_mjerenja_postaje = :kdmjer", "order by pocetak_prekida"}));
    A_prekidimjer.setMaster(&A_Mjerenja_sva, {QStringLiteral("kdmjer")}, kodMjerenja);
    A_ekstremi.setSql(linije({"select * from periodi_ekstrema", " where kod_mjerenja_postaje = :kdmjer",
                              " order by pocetna_godina"}));
    A_ekstremi.setMaster(&A_Mjerenja_sva, {QStringLiteral("kdmjer")}, kodMjerenja);

    // Set without a filter here; UcitajPostaju replaces this SQL with one for the current station
    // before opening it.
    A_postaje_sve.setSql(linije({"select * from postaje_sve"}));
    A_Tehnicki.setSql(linije({"select * from tehnicki_zapisnik", " where kod_postaje = :kdpst"}));
    A_Tehnicki.setMaster(&A_postaje_sve, {QStringLiteral("kdpst")}, kod);

    // Both call stored procedures with fixed arguments; A_upit2 and A_upit_4 get no SQL here.
    A_Upit_3.setSql(linije({"SELECT * FROM POPIS_PODZEMNIH(10,2002)", "order by sifra"}));
    A_upit_popis.setSql(linije({"SELECT * FROM POPIS_STANICA(5,2004,1)", " where TIP_STAN <> 'N'"}));
}

void TRIVODM::postaviIzracunataPolja()
{
    // Each callback builds a Redak from the row, runs the core calculation, and returns values in
    // the same order as the listed names, so a name and its value must be added or removed
    // together.
    A_Podaci.addCalculatedFields(imena({"_opis", "_kota_nule", "_kota_terena", "_kota_filtra", "_gk_koordinata_x",
                                        "_gk_koordinata_y"}),
                                 [](const ClientDataSet &d, int red) {
                                     const PoljaGodine p = IzracunajPoljaGodine(redakIz(d, red));
                                     return QVariantList{tekst(p._opis),        tekst(p._kota_nule),
                                                         tekst(p._kota_terena), tekst(p._kota_filtra),
                                                         tekst(p._gk_koordinata_x), tekst(p._gk_koordinata_y)};
                                 });
    A_postaje_sve.addCalculatedFields(
        imena({"GEO_SIRINA", "GEO_DUZINA", "_GK_KOORDINATA_X", "_GK_KOORDINATA_Y", "_IME_OBJEKTA"}),
        [](const ClientDataSet &d, int red) {
            const PoljaPostajeSve p = IzracunajPoljaPostajeSve(redakIz(d, red));
            return QVariantList{tekst(p.GEO_SIRINA), tekst(p.GEO_DUZINA), tekst(p._GK_KOORDINATA_X),
                                tekst(p._GK_KOORDINATA_Y), tekst(p._IME_OBJEKTA)};
        });
    A_Postaja.addCalculatedFields(imena({"_AKTIVNA", "_IME_OBJEKTA"}), [](const ClientDataSet &d, int red) {
        const PoljaPostaje p = IzracunajPoljaPostaje(redakIz(d, red));
        return QVariantList{tekst(p._AKTIVNA), tekst(p._IME_OBJEKTA)};
    });
    // Captures this, so oknoMjerenja_ is read each time a row is calculated, not when the field is
    // added.
    A_Mjerenja_sva.addCalculatedField(QStringLiteral("tippodtip_mjerenja"), [this](const ClientDataSet &d, int red) {
        return tekst(TipPodtipMjerenja(redakIz(d, red), oknoMjerenja_));
    });
    // Most of these fields are text; _MAX_POD is a number and the two dates are QDate values, each
    // null when the core gives none.
    A_ekstremi.addCalculatedFields(imena({"_kota_nule", "_MIN_POD", "_MAX_POD", "_DAT_MIN_POD", "_DAT_MAX_POD",
                                          "_POCETNA_GODINA", "_ZAVRSNA_GODINA"}),
                                   [this](const ClientDataSet &d, int red) {
                                       const PoljaEkstrema p = IzracunajPoljaEkstrema(redakIz(d, red), oknoMjerenja_);
                                       return QVariantList{tekst(p._kota_nule),
                                                           tekst(p._MIN_POD),
                                                           brojIliNull(p._MAX_POD),
                                                           datumIliNull(p._DAT_MIN_POD),
                                                           datumIliNull(p._DAT_MAX_POD),
                                                           tekst(p._POCETNA_GODINA),
                                                           tekst(p._ZAVRSNA_GODINA)};
                                   });
    A_Vodomjerenja.addCalculatedField(QStringLiteral("trend_n"), [](const ClientDataSet &d, int red) {
        const std::optional<std::int16_t> trend = TrendVodomjerenja(redakIz(d, red));
        // No trend gives a null of type Short.
        return trend ? QVariant(int(*trend)) : QVariant(QMetaType(QMetaType::Short));
    });
    A_Tehnicki.addCalculatedFields(imena({"_zapisnik_ocemu", "_udaljenost_2", "_udaljenost_3"}),
                                   [](const ClientDataSet &d, int red) {
                                       const PoljaTehnickog p = IzracunajPoljaTehnickog(redakIz(d, red));
                                       return QVariantList{tekst(p._zapisnik_ocemu), tekst(p._udaljenost_2),
                                                           tekst(p._udaljenost_3)};
                                   });
    A_Upit_3.addCalculatedFields(imena({"_kota_nule", "_kota_terena", "_kota_filtra", "_X", "_Y", "_objekt"}),
                                 [](const ClientDataSet &d, int red) {
                                     const PoljaPiezometra p = IzracunajPoljaPiezometra(redakIz(d, red));
                                     return QVariantList{tekst(p._kota_nule), tekst(p._kota_terena),
                                                         tekst(p._kota_filtra), tekst(p._X),
                                                         tekst(p._Y), tekst(p._objekt)};
                                 });
    A_upit_4.addCalculatedField(QStringLiteral("_objekt"), [](const ClientDataSet &d, int red) {
        return tekst(ObjektPiezometra(redakIz(d, red)));
    });
}

void TRIVODM::PostaviOknoMjerenja(const QString &edit1, const QString &prvaGodina, const QString &zadnjaGodina)
{
    oknoMjerenja_ = {edit1.toStdString(), prvaGodina.toStdString(), zadnjaGodina.toStdString()};
    // Only these two datasets have callbacks that read oknoMjerenja_, so only they need
    // recalculating.
    A_Mjerenja_sva.recalculate();
    A_ekstremi.recalculate();
}

void TRIVODM::poveziDogadaje()
{
    // Every dataset's large-value failure is forwarded as GreskaDohvata, which Prijava handles in
    // AppException.
    for (ClientDataSet *d : SkupoviPodataka())
        connect(d, &ClientDataSet::largeValueFailed, this,
                [this](ClientDataSet *, const QString &poruka) { emit GreskaDohvata(poruka); });

    // Four datasets share Upit1Gotov, so it tells only that one of them has received rows since it
    // was last cleared.
    for (ClientDataSet *d : {&A_Upit1, &A_Upit_3, &A_Postaja, &A_kor})
        connect(d, &ClientDataSet::rowsReceived, this, [this] { Upit1Gotov = true; });
    connect(&A_upit_popis, &ClientDataSet::rowsReceived, this, [this] { PopisGotov = true; });
    connect(&A_upit_4, &ClientDataSet::rowsReceived, this, [this] { Upit4Gotov = true; });
    connect(&A_upit_trazi, &ClientDataSet::rowsReceived, this, [this] { TraziGotov = true; });

    // An open sends its rows and then the move to the first row, so one after-scroll
    // handler covers both events; the details have already followed, their masters being
    // connected first.
    connect(&A_Mjerenja, &ClientDataSet::afterScroll, this, &TRIVODM::A_MjerenjaAfterScroll);
    connect(&A_Mjerenja_1, &ClientDataSet::afterScroll, this, &TRIVODM::A_Mjerenja_1Promjena);
    connect(&A_Podaci, &ClientDataSet::rowsReceived, this, &TRIVODM::A_PodaciAfterPopulate);
    connect(&A_Podaci, &ClientDataSet::afterScroll, this, &TRIVODM::A_PodaciAfterScroll);
    // Emits an empty string when STARE_SIFRE is empty; otherwise it emits the codes after a label.
    connect(&A_postaje_sve, &ClientDataSet::afterScroll, this, [this] {
        const QString stare = A_postaje_sve.asString(QStringLiteral("STARE_SIFRE"));
        emit SavjetSifrePostaje(stare.isEmpty() ? QString() : QStringLiteral("Stare šifre: ") + stare);
    });
}

void TRIVODM::A_MjerenjaAfterScroll()
{
    // The description is loaded only when the dataset is on a row and the station-window callback
    // is set and reports the window visible.
    if (A_Mjerenja.currentRow() >= 0 && OknoPostajeVidljivo && OknoPostajeVidljivo())
        UcitajOpisMjerenja(A_Mjerenja.asInt(QStringLiteral("TIP_MJERENJA")));
}

void TRIVODM::A_Mjerenja_1Promjena()
{
    // Reloads only when the current subtype differs from the loaded description's, since the
    // description also depends on the subtype read from A_Mjerenja_1.
    if (A_Mjerenja_1.currentRow() >= 0 && A_Mjerenja_1.asInt(QStringLiteral("PODTIP_MJERENJA")) != OpisMjerenja.Podtip)
        UcitajOpisMjerenja(A_Mjerenja_1.asInt(QStringLiteral("TIP_MJERENJA")));
}

// Only marks that new rows arrived; the after-scroll that follows acts on it.
void TRIVODM::A_PodaciAfterPopulate()
{
    podaciPopunjeni_ = true;
}

void TRIVODM::A_PodaciAfterScroll(ClientDataSet *)
{
    // The rows arrive before the move to the first one; the latest year, the last row,
    // is the one to show, and moving there runs this handler again for it.
    if (podaciPopunjeni_) {
        podaciPopunjeni_ = false;
        // With three years, the first move lands on row 0. The handler moves to row 2, and that
        // move runs it again with the flag cleared, so the rest runs once, for the last year. A
        // single row needs no move.
        if (A_Podaci.recordCount() > 1 && A_Podaci.currentRow() != A_Podaci.recordCount() - 1) {
            A_Podaci.last();
            return;
        }
    }
    if (A_Podaci.currentRow() < 0 || !OknoPodatakaVidljivo || !OknoPodatakaVidljivo())
        return;
    const qint64 tip = A_Podaci.asInt(QStringLiteral("tip_mjerenja"));
    // The description is reloaded only when this year's measurement type differs from the loaded
    // one.
    if (tip != OpisMjerenja.Tip)
        UcitajOpisMjerenja(tip);
    const qint64 kod = A_Podaci.asInt(QStringLiteral("KOD"));
    // No request is made when this year is already in PodaciGodine or automatic loading is off.
    // Otherwise the year is fetched with asFloat of TERMIN_PROMJENE_ZAPISA as its change time.
    if (kod == PodaciGodine.Kod() || !ZahtjevPodataka.AutomatskoUcitavanje)
        return;
    ZahtjevPodataka.DohvatiPodatkeGodine(std::int32_t(kod), false,
                                         A_Podaci.asFloat(QStringLiteral("TERMIN_PROMJENE_ZAPISA")));
}

bool TRIVODM::otvoriUpit1(const QStringList &sql)
{
    // Closing first lets the SQL be replaced; Upit1Gotov is cleared, so its next true comes from
    // this open.
    A_Upit1.close();
    A_Upit1.setSql(sql);
    Upit1Gotov = false;
    return A_Upit1.open();
}

bool TRIVODM::UcitajOpisMjerenja(qint64 tip)
{
    // A nested call returns false at once, without touching A_Upit1.
    if (ucitavaOpis_)
        return false;
    ucitavaOpis_ = true;
    // On every return, A_Upit1 is closed and the guard cleared, whether the load succeeded or not.
    struct Kraj {
        TRIVODM &dm;
        ~Kraj()
        {
            dm.A_Upit1.close();
            dm.ucitavaOpis_ = false;
        }
    } kraj{*this};

    // tip is an integer, so its digits are the only text put into the statement; with no matching
    // type, the load fails.
    if (!otvoriUpit1({QStringLiteral("select * from tipovi_mjerenja"), QStringLiteral(" where kod = ") + QString::number(tip)})
        || A_Upit1.isEmpty())
        return false;
    // The type row is copied out before the second query reuses A_Upit1.
    RedakTipaMjerenja redak;
    redak.kod = std::int16_t(A_Upit1.asInt(QStringLiteral("KOD")));
    redak.kratica = tekstPolja(A_Upit1, QStringLiteral("KRATICA"));
    redak.opis = tekstPolja(A_Upit1, QStringLiteral("OPIS"));
    redak.mjernaJedinica = tekstPolja(A_Upit1, QStringLiteral("MJERNA_JEDINICA"));
    redak.mjernaJedinica2 = tekstPolja(A_Upit1, QStringLiteral("MJERNA_JEDINICA_2"));
    redak.oznaka = tekstPolja(A_Upit1, QStringLiteral("OZNAKA"));
    redak.apsolutnaMjernaJedinica = tekstPolja(A_Upit1, QStringLiteral("APSOLUTNA_MJERNA_JEDINICA"));
    redak.brojDecimala = brojPolja(A_Upit1, QStringLiteral("BROJ_DECIMALA"));
    redak.brojDecimala2 = brojPolja(A_Upit1, QStringLiteral("BROJ_DECIMALA_2"));
    redak.konverzija = brojPolja(A_Upit1, QStringLiteral("KONVERZIJA"));
    redak.brDecimalaApsolutnog = brojPolja(A_Upit1, QStringLiteral("BR_DECIMALA_APSOLUTNOG"));
    redak.konverzijaUApsolutno = brojPolja(A_Upit1, QStringLiteral("KONVERZIJA_U_APSOLUTNO"));

    OkolnostiMjerenja okolnosti;
    // These come from the current rows of A_Podaci, A_Mjerenja_1 and A_Mjerenja; kota_nule is set
    // only when A_Podaci is on a row and the value is not null.
    okolnosti.relativnoMjerenje = tekstPolja(A_Podaci, QStringLiteral("relativno_mjerenje"));
    if (A_Podaci.currentRow() >= 0 && !A_Podaci.isNull(QStringLiteral("kota_nule")))
        okolnosti.kotaNule = A_Podaci.asFloat(QStringLiteral("kota_nule"));
    okolnosti.podtip = std::int16_t(A_Mjerenja_1.asInt(QStringLiteral("podtip_mjerenja")));
    okolnosti.hidroloskoMjerenje = std::int16_t(A_Mjerenja.asInt(QStringLiteral("hidrolosko_mjerenje")));

    // If this open fails, the load ends without filling OpisMjerenja.
    if (!otvoriUpit1({QStringLiteral("select * from podtipovi_mjerenja"),
                      QStringLiteral(" where podtip = ") + QString::number(okolnosti.podtip)}))
        return false;
    // Without a current row, the abbreviation stays empty by tekstPolja's row check.
    okolnosti.kraticaPodtipa = tekstPolja(A_Upit1, QStringLiteral("KRATICA"));

    PopuniOpisMjerenja(OpisMjerenja, redak, okolnosti);
    // PostaviIzgled is called only when set, and only after OpisMjerenja is filled.
    if (PostaviIzgled)
        PostaviIzgled();
    return true;
}

bool TRIVODM::ZapisTekuceGodineUMemoriji()
{
    // True only when A_Podaci is open and on a row, and that row's KOD is the year held in
    // PodaciGodine.
    return A_Podaci.isActive() && A_Podaci.currentRow() >= 0
        && A_Podaci.asInt(QStringLiteral("KOD")) == PodaciGodine.Kod();
}

bool TRIVODM::UcitajPostaju()
{
    // A_Slike and A_postaje_sve are closed first, so on a false return neither still holds the
    // previous station.
    A_Slike.close();
    A_postaje_sve.close();
    if (!A_Postaja.isActive() || A_Postaja.currentRow() < 0)
        return false;
    // The key is the integer of our own current row, never typed text.
    A_postaje_sve.setSql({QStringLiteral("select * from postaje_sve"),
                          QStringLiteral(" where kod=") + QString::number(A_Postaja.asInt(QStringLiteral("KOD")))});
    return A_postaje_sve.open();
}

} // namespace rivomar
