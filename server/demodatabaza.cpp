/*
 * Builds a demonstration database in one transaction. It creates the file and fills the code
 * tables, a fixed catalogue of basins, watercourses and stations, generated series with their year
 * records, gaugings, profiles, technical records, extra information and users. Generator takes
 * every random value except the passwords from the seed through DemoRandom streams forked per
 * watercourse and per station, and numbers the rows of each table with its own counters in the
 * order they are inserted. insert prepares each distinct table and column list once and reuses the
 * statement. StvoriDemoBazu writes the generated passwords beside the database and removes both
 * files on any failure, and PokreniInitDemo parses the command line and prints the users.
 */
#include "server/demodatabaza.h"

#include "core/datum.h"
#include "core/statistika.h"
#include "core/tpodacigodine.h"
#include "server/demokrivulja.h"
#include "server/demoniz.h"
#include "server/demorandom.h"
#include "server/demoslike.h"
#include "server/passwordhash.h"
#include "server/vezabaze.h"
#include "server/wmfskica.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointF>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace rivomar::server {

namespace {

// Last generated year. Series of running stations end here, and termin never dates a change later
// than January of the following year.
constexpr int zadnjaGodina = 2023;
// Marker written in place of an unknown gauge zero, ground level or filter level.
constexpr double nepoznataKota = -10000.0;

// Every generation failure leaves by exception; StvoriDemoBazu catches it, closes the connection
// and deletes the partly written files.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// ---------------------------------------------------------------------------------------
// The catalogue: basins, watercourses and stations with what each one measures.

enum Svojstvo : unsigned {
    Protok = 1,       // discharge series with rating curves, gaugings and profiles
    // Each property is one bit, so a station's set of properties fits in one unsigned that the
    // catalogue builds with | and the generator tests with &.
    Temperatura = 2,
    Nanos = 4,        // sediment transport and concentration
    Led = 8,          // ice in winter
    Krs = 16,         // karst river that runs dry in summer
    Ukupni = 32,      // total discharge
    Crpljenje = 64,   // pumping well (groundwater)
    Ukinuta = 128,    // closed station with an unknown gauge zero
    Mala = 256,       // also in the small database
};

// sifra is the station's public number and also the value its random stream is forked from, so two
// catalogue stations must not share one.
struct OpisPostaje {
    const char *ime;
    int sifra;
    char tip;          // H staff gauge, L recording gauge, A automatic station, N never listed
    int prvaGodina;
    unsigned svojstva;
};

// sliv names the drainage of a surface watercourse; aquifer areas leave it empty and store null in
// its place.
struct OpisVodotoka {
    const char *ime;
    const char *sliv;
    std::vector<OpisPostaje> postaje;
};

// kod serves as both the basin's key and its code. hm is 1 for surface water and 2 for
// groundwater, matching the two rows that sifrarnici writes to hidroloska_mjerenja.
struct OpisSliva {
    int kod;
    const char *ime;
    int hm;
    std::vector<OpisVodotoka> vodotoci;
};

// Built once as a function-local static. postaje walks it in this order, so the same catalogue and
// flags always produce the same watercourse and station codes.
const std::vector<OpisSliva> &katalog()
{
    static const std::vector<OpisSliva> k = {
        {1, "Sava", 1, {
            {"Sava", "Crnomorski sliv", {
                {"Jesenice", 3010, 'H', 1981, Led | Mala},
                {"Zagreb", 3015, 'A', 1981, Protok | Temperatura | Nanos | Led | Mala},
                {"Crnac", 3020, 'L', 1986, Protok},
                {"Jasenovac", 3030, 'H', 1990, 0}}},
            {"Krapina", "Crnomorski sliv", {
                {"Kupljenovo", 3110, 'L', 1988, Protok},
                {"Zlatar", 3120, 'H', 1981, Ukinuta | Mala}}},
            {"Sutla", "Crnomorski sliv", {{"Zelenjak", 3210, 'H', 1995, 0}}},
            {"Lonja", "Crnomorski sliv", {{"Trebež", 3310, 'N', 2001, 0}}}}},
        {2, "Drava i Mura", 1, {
            {"Drava", "Crnomorski sliv", {
                {"Botovo", 4010, 'A', 1981, Protok | Temperatura | Led},
                {"Terezino Polje", 4020, 'L', 1985, Protok | Led},
                {"Donji Miholjac", 4030, 'H', 1992, Led}}},
            {"Mura", "Crnomorski sliv", {
                {"Mursko Središće", 4110, 'L', 1984, Protok | Led},
                {"Goričan", 4120, 'H', 1998, Led}}},
            {"Bednja", "Crnomorski sliv", {{"Ludbreg", 4210, 'H', 1990, 0}}}}},
        {3, "Kupa", 1, {
            {"Kupa", "Crnomorski sliv", {
                {"Hrvatsko", 5010, 'H', 1995, 0},
                {"Kamanje", 5020, 'A', 1983, Protok | Temperatura},
                {"Karlovac", 5030, 'L', 1981, 0}}},
            {"Korana", "Crnomorski sliv", {
                {"Slunj", 5110, 'H', 1993, Krs},
                {"Veljun", 5120, 'L', 1987, Protok}}},
            {"Dobra", "Crnomorski sliv", {{"Lešće", 5210, 'H', 1999, Krs}}},
            {"Mrežnica", "Crnomorski sliv", {{"Mrzlo Polje", 5310, 'H', 1996, 0}}}}},
        {4, "Jadransko slivno područje", 1, {
            {"Cetina", "Jadranski sliv", {
                {"Han", 6010, 'L', 1985, Protok | Ukupni},
                {"Trilj", 6020, 'H', 1994, 0}}},
            {"Krka", "Jadranski sliv", {
                {"Knin", 6110, 'H', 1991, Krs},
                {"Roški slap", 6120, 'L', 1989, Protok}}},
            {"Zrmanja", "Jadranski sliv", {{"Žegar", 6210, 'H', 1997, Krs}}},
            {"Suvaja", "Jadranski sliv", {{"Suvaja - most", 6310, 'A', 1990, Protok | Krs | Mala}}}}},
        {5, "Dunav", 1, {
            {"Dunav", "Crnomorski sliv", {
                {"Vukovar", 7010, 'L', 1983, Protok | Led},
                {"Batina", 7020, 'H', 1992, Led}}},
            {"Vuka", "Crnomorski sliv", {{"Nuštar", 7110, 'H', 2000, 0}}}}},
        {10, "Zagrebački vodonosnik", 2, {
            {"Zapadno polje", "", {
                {"Mala Mlaka", 8101, 'H', 1995, Mala},
                {"Jarun", 8102, 'H', 1999, 0},
                {"Stupnik", 8103, 'A', 2001, Mala}}},
            {"Istočno polje", "", {
                {"Petruševec", 8201, 'H', 1996, 0},
                {"Sašnjak", 8202, 'H', 1998, Crpljenje | Mala}}}}},
        {11, "Varaždinski vodonosnik", 2, {
            {"Varaždin", "", {
                {"Kućan", 8301, 'H', 2000, 0},
                {"Nedeljanec", 8302, 'H', 2003, 0}}}}},
    };
    return k;
}

// One row of tipovi_mjerenja. In sifrarnici, a null text or an empty optional is written as SQL
// null.
struct TipMjerenja {
    int kod;
    const char *opis;
    const char *jedinica;
    int red;
    const char *oznaka;
    const char *kratica;
    const char *apsolutna;
    int decimale;
    std::optional<int> decimaleApsolutno;
    std::optional<int> decimale2;
    const char *jedinica2;
    int konverzija;
    int konverzijaApsolutno;
};

// serija looks its type up here and dereferences the result unchecked, so every type code it is
// called with must appear in this list.
const std::vector<TipMjerenja> &tipovi()
{
    static const std::vector<TipMjerenja> t = {
        {5, "Vodostaj", "cm", 1, "H", "Vodostaj", "m n/m", 0, 2, 2, "m", -1004, -1004},
        {50, "Razina podzemne vode", "cm", 2, "H", "Razina podzemne vode", "m n/m", 0, 2, 2, "m", -1004, -1004},
        {100, "Protok", "m3/s", 3, "Q", "Protok", nullptr, 7, std::nullopt, 7, "l/s", -1002, 0},
        {120, "Ukupni protok", "m3/s", 4, "Qu", "Ukupni protok", nullptr, 7, std::nullopt, 7, "l/s", -1002, 0},
        {200, "Temperatura vode", "°C", 5, "T", "Temperatura", nullptr, 1, std::nullopt, std::nullopt, nullptr, 0, 0},
        {300, "Pronos suspendiranog nanosa", "kg/s", 6, "Qs", "Pronos nanosa", nullptr, 7, std::nullopt, 7, "t/dan", 0, 0},
        {400, "Koncentracija suspendiranog nanosa", "g/m3", 7, "C", "Koncentracija", nullptr, 7, std::nullopt, std::nullopt, nullptr, 0, 0},
        {500, "Crpljenje - ukupno", "l/s", 8, "Qc", "Crpljenje", nullptr, 1, std::nullopt, std::nullopt, "m3/s", -1003, 0},
        {510, "Crpljenje", "l/s", 9, "Qc", "Crpljenje", nullptr, 1, std::nullopt, 3, "m3/s", -1003, 0},
        {520, "Crpljenje - sekundarni izvor", "l/s", 10, "Qcs", "Crpljenje sek.", nullptr, 1, std::nullopt, 3, "m3/s", -1003, 0},
        {530, "Precrpljivanje", "l/s", 11, "Qp", "Precrpljivanje", nullptr, 1, std::nullopt, 3, "m3/s", -1003, 0},
        {2000, "Vodomjerenja", nullptr, 20, "VM", "Vodomjerenja", nullptr, 0, std::nullopt, std::nullopt, nullptr, 0, 0},
        {2002, "Profili", nullptr, 21, "PR", "Profili", nullptr, 0, std::nullopt, std::nullopt, nullptr, 0, 0},
    };
    return t;
}

// Maps each subtype to its parent type in tipovi(); several level and discharge subtypes share one
// parent.
struct Podtip {
    int podtip;
    int tip;
    const char *opis;
    const char *kratica;
    const char *oznaka;
};

// For levels, postaja picks subtype 5, 51 or 52 by the station's type letter, and 50 for
// groundwater.
const std::vector<Podtip> &podtipovi()
{
    static const std::vector<Podtip> p = {
        {5, 5, "Vodostaj - vodokaz", "Vodostaj (vodokaz)", "Hv"},
        {51, 5, "Vodostaj - limnigraf", "Vodostaj (limnigraf)", "Hl"},
        {52, 5, "Vodostaj - automatska postaja", "Vodostaj (AVS)", "Ha"},
        {50, 50, "Razina podzemne vode", "Razina podzemne vode", "Hp"},
        {100, 100, "Protok - mjereni", "Protok (mjereni)", "Qm"},
        {101, 100, "Protok iz krivulje protoka", "Protok (krivulja)", "Qk"},
        {102, 100, "Protok - procijenjeni", "Protok (procjena)", "Qp"},
        {120, 120, "Ukupni protok", "Ukupni protok", "Qu"},
        {200, 200, "Temperatura vode", "Temperatura vode", "T"},
        {300, 300, "Pronos suspendiranog nanosa", "Pronos nanosa", "Qs"},
        {400, 400, "Koncentracija suspendiranog nanosa", "Koncentracija", "C"},
        {510, 510, "Crpljenje", "Crpljenje", "Qc"},
        {520, 520, "Crpljenje - sekundarni izvor", "Crpljenje sek.", "Qcs"},
        {530, 530, "Precrpljivanje", "Precrpljivanje", "Qp"},
        {2000, 2000, "Vodomjerenja", "Vodomjerenja", "VM"},
        {2002, 2002, "Profili", "Profili", "PR"},
    };
    return p;
}

// ---------------------------------------------------------------------------------------
// Texts.

// A random password of letters and digits without look-alikes (0/O, 1/l/I).
QString novaLozinka()
{
    // libsodium may be initialised on every call; a repeat call returns 1, and only a negative
    // result is a failure.
    if (sodium_init() < 0)
        fail(QStringLiteral("libsodium cannot be initialised"));
    // sizeof counts the terminating zero, so subtracting one makes randombytes_uniform choose
    // evenly among the 57 usable characters.
    static constexpr char znakovi[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString lozinka;
    for (int i = 0; i < 14; ++i)
        lozinka += QChar::fromLatin1(znakovi[randombytes_uniform(sizeof(znakovi) - 1)]);
    return lozinka;
}

// Rich text as the viewer's memo boxes show it; characters outside ASCII as \uN escapes so
// that the text is independent of the code page.
QString rtf(const QStringList &paragraphs, const QString &naslov = {})
{
    auto escape = [](const QString &s) {
        QString out;
        for (QChar c : s) {
            if (c == u'\\' || c == u'{' || c == u'}')
                out += u'\\' + QString(c);
            else if (c.unicode() < 128)
                out += c;
            else
                out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        }
        return out;
    };
    QString text = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                  "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    // The title, when given, is a bold paragraph ahead of the body.
    if (!naslov.isEmpty())
        text += QStringLiteral("\\b ") + escape(naslov) + QStringLiteral("\\b0\\par\n");
    for (const QString &p : paragraphs)
        text += escape(p) + QStringLiteral("\\par\n");
    return text + u'}';
}

// Collapses runs of consecutive years in an ascending list. For example, {1981, 1982, 1983, 1987}
// gives "1981-1983, 1987", and an empty list gives an empty string.
QString tekstGodina(const std::vector<int> &godine)
{
    QStringList dijelovi;
    for (std::size_t i = 0; i < godine.size();) {
        std::size_t j = i;
        // j moves forward while the next year is exactly one greater, so it ends on the last year
        // of the run.
        while (j + 1 < godine.size() && godine[j + 1] == godine[j] + 1)
            ++j;
        dijelovi << (i == j ? QString::number(godine[i])
                            : QStringLiteral("%1-%2").arg(godine[i]).arg(godine[j]));
        i = j + 1;
    }
    return dijelovi.join(QStringLiteral(", "));
}

// serija calls this only for dates that JeDatumEkstrema has accepted.
QDate datumIzDana(double dan)
{
    const KalendarskiTrenutak t = TrenutakIzDana(dan);
    return QDate(t.godina, t.mjesec, t.dan);
}

// ---------------------------------------------------------------------------------------

// A station as the generator builds it.
struct Postaja {
    const OpisPostaje *opis = nullptr;
    int kod = 0;
    int vodotok = 0;
    int hm = 1;
    QString imeVodotoka;
    int prva = 0;
    int zadnja = 0;
    std::vector<int> godine;      // years with data (an interruption leaves a hole)
    double kotaNule = 0;          // m above sea level, or -10000
    double kotaTerena = nepoznataKota;
    double kotaFiltra = nepoznataKota;
    double gkX = 0;
    double gkY = 0;
    int satneOd = 9999;           // first year with hourly values
    // Created by postaja for the station's whole span; the series lambdas read it through a
    // pointer to this Postaja.
    std::unique_ptr<DemoNiz> razina;
    // A curve applies from od through doDatuma inclusive, and an invalid doDatuma leaves its end
    // open.
    struct Krivulja {
        int kod;
        QDate od;
        QDate doDatuma;
        QVector<SegmentKrivulje> segmenti;
    };
    std::vector<Krivulja> krivulje;

    bool ima(unsigned s) const { return opis->svojstva & s; }
    bool automatska() const { return opis->tip == 'A'; }
    // Returns the first curve whose span contains d, or the last curve for a date outside every
    // span. It returns null only when there are no curves, which never happens for a Protok
    // station because krivulje always makes at least the first curve.
    const QVector<SegmentKrivulje> *krivuljaZa(const QDate &d) const
    {
        for (const Krivulja &k : krivulje)
            if (d >= k.od && (!k.doDatuma.isValid() || d <= k.doDatuma))
                return &k.segmenti;
        return krivulje.empty() ? nullptr : &krivulje.back().segmenti;
    }
};

// One value of one day or hour of a series: its value and flag word.
struct Vrijednost {
    float v;
    std::int16_t oznaka;
};

// One run over the code tables, the catalogue and the users. Each kod counter starts at 1 and
// numbers the rows of its own table in insertion order.
class Generator {
public:
    // mala_ selects the small database, and rnd_ is seeded from the settings so that one seed
    // always gives the same data.
    Generator(QSqlDatabase db, const DemoPostavke &p) : db_(db), mala_(p.mala), rnd_(p.sjeme) {}

    QVector<DemoKorisnik> Pokreni();

private:
    void insert(const QString &table, const QStringList &columns, const QVariantList &values);
    QDateTime termin(int godina, int kljuc) const;

    void sifrarnici();
    void postaje();
    void postaja(Postaja &p, const OpisSliva &sliv);
    void krivulje(Postaja &p, DemoRandom &r);
    void serija(Postaja &p, int tip, int podtip, DemoRandom &r,
                const std::function<Vrijednost(int g, int m, int d, int sat)> &vrijednost,
                bool satne, const QString &opis);
    void vodomjerenja(Postaja &p, DemoRandom &r);
    void profili(Postaja &p, DemoRandom &r);
    void tehnicki(Postaja &p, DemoRandom &r);
    void dodatne(int tip, int sifra, const QString &naslov, DemoRandom &r, int koliko);
    QVector<DemoKorisnik> korisnici();

    QSqlDatabase db_;
    bool mala_;
    DemoRandom rnd_;
    QHash<QString, std::shared_ptr<QSqlQuery>> queries_;
    int kodPodataka_ = 1;
    int kodMjerenja_ = 1;
    int kodDodatnih_ = 1;
    int kodKrivulje_ = 1;
    int kodProfila_ = 1;
    int kodVodomjerenja_ = 1;
    int kodPostaje_ = 1;
    int kodVodotoka_ = 1;
};

void Generator::insert(const QString &table, const QStringList &columns, const QVariantList &values)
{
    // The column list is part of the key, so one table inserted with two different column lists,
    // as segmenti_krivulje is, gets two prepared statements.
    const QString key = table + u'(' + columns.join(u',') + u')';
    auto &query = queries_[key];
    if (!query) {
        query = std::make_shared<QSqlQuery>(db_);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // Table and column names are pasted into the SQL text as they are; only the values go
        // through bindings.
        if (!query->prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(table, columns.join(u','), marks.join(u','))))
            fail(QStringLiteral("cannot prepare insert into %1: %2").arg(table, query->lastError().text()));
    }
    for (const QVariant &v : values)
        query->addBindValue(v);
    if (!query->exec())
        fail(QStringLiteral("insert into %1 failed: %2").arg(table, query->lastError().text()));
}

QDateTime Generator::termin(int godina, int kljuc) const
{
    // Produces a repeatable change time. The date is January 15 of the following year, capped at
    // zadnjaGodina + 1, plus kljuc % 60 days; the time is 7 + kljuc % 10 hours, kljuc % 60 minutes
    // and (kljuc * 7) % 60 seconds. For example, godina 2010 with kljuc 23 gives 2011-02-07
    // 10:23:41.
    const QDate d = QDate(std::min(godina + 1, zadnjaGodina + 1), 1, 15).addDays(kljuc % 60);
    return QDateTime(d, QTime(7 + kljuc % 10, kljuc % 60, (kljuc * 7) % 60));
}

void Generator::sifrarnici()
{
    insert(QStringLiteral("hidroloska_mjerenja"), {"KOD", "IME", "OPIS"},
           {1, QStringLiteral("Površinske vode"), QStringLiteral("Hidrološka mjerenja na vodotocima")});
    insert(QStringLiteral("hidroloska_mjerenja"), {"KOD", "IME", "OPIS"},
           {2, QStringLiteral("Podzemne vode"), QStringLiteral("Razine podzemne vode i crpljenje")});
    // A null C string becomes a null QVariant, which the insert writes as SQL null.
    auto nullable = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    for (const TipMjerenja &t : tipovi()) {
        insert(QStringLiteral("tipovi_mjerenja"),
               {"KOD", "OPIS", "MJERNA_JEDINICA", "RED", "OZNAKA", "KRATICA", "APSOLUTNA_MJERNA_JEDINICA",
                "BROJ_DECIMALA", "BR_DECIMALA_APSOLUTNOG", "BROJ_DECIMALA_2", "MJERNA_JEDINICA_2",
                "KONVERZIJA", "KONVERZIJA_U_APSOLUTNO"},
               {t.kod, QString::fromUtf8(t.opis), nullable(t.jedinica), t.red, QString::fromUtf8(t.oznaka),
                QString::fromUtf8(t.kratica), nullable(t.apsolutna), t.decimale,
                t.decimaleApsolutno ? QVariant(*t.decimaleApsolutno) : QVariant(),
                t.decimale2 ? QVariant(*t.decimale2) : QVariant(), nullable(t.jedinica2), t.konverzija,
                t.konverzijaApsolutno});
    }
    for (const Podtip &p : podtipovi())
        insert(QStringLiteral("podtipovi_mjerenja"), {"PODTIP", "KRATICA", "TIP_MJERENJA", "OPIS", "OZNAKA"},
               {p.podtip, QString::fromUtf8(p.kratica), p.tip, QString::fromUtf8(p.opis), QString::fromUtf8(p.oznaka)});
}

// For each basin, first selects its stations (all of them, or only those marked Mala in small
// mode), then counts the watercourses and stations for the basin row, then writes each watercourse
// and its stations.
void Generator::postaje()
{
    for (const OpisSliva &sliv : katalog()) {
        int brojVodotoka = 0, brojPostaja = 0;
        std::vector<std::pair<const OpisVodotoka *, std::vector<const OpisPostaje *>>> odabrani;
        for (const OpisVodotoka &v : sliv.vodotoci) {
            std::vector<const OpisPostaje *> ps;
            for (const OpisPostaje &p : v.postaje)
                if (!mala_ || (p.svojstva & Mala))
                    ps.push_back(&p);
            if (!ps.empty())
                odabrani.push_back({&v, ps});
        }
        // A basin with no selected station gets no row at all, so no watercourse points to a
        // missing basin.
        if (odabrani.empty())
            continue;
        for (auto &[v, ps] : odabrani) {
            ++brojVodotoka;
            brojPostaja += int(ps.size());
        }
        insert(QStringLiteral("slivna_podrucja"),
               {"KOD", "SIFRA", "IME", "BROJ_VODOTOKOVA", "BROJ_POSTAJA", "HIDROLOSKO_MJERENJE"},
               {sliv.kod, sliv.kod, QString::fromUtf8(sliv.ime), brojVodotoka, brojPostaja, sliv.hm});
        for (auto &[v, ps] : odabrani) {
            const int kodVodotoka = kodVodotoka_++;
            // Offsetting by 1000 keeps the watercourse streams apart from the station streams,
            // which are forked from sifra values of 3010 and up.
            DemoRandom r = rnd_.fork(1000 + std::uint64_t(kodVodotoka));
            const QString ime = QString::fromUtf8(v->ime);
            const bool podzemna = sliv.hm == 2;
            // The P, K or R character is taken from the first station in the catalogue entry, even
            // when small mode did not select that station.
            insert(QStringLiteral("vodotoci"),
                   {"KOD", "SLIVNO_PODRUCJE", "IME", "BROJ_POSTAJA", "SIFRA", "KOMENTAR", "TIP_VODOTOKA",
                    "KARAKTER_VODOTOKA", "SLIV", "TERMIN_PROMJENE_ZAPISA", "ZADNJI_KORISNIK"},
                   {kodVodotoka, sliv.kod, ime, int(ps.size()), kodVodotoka * 10,
                    rtf({podzemna ? QStringLiteral("Područje vodonosnika %1.").arg(ime)
                                  : QStringLiteral("Vodotok %1, slivno područje %2.").arg(ime, QString::fromUtf8(sliv.ime))}),
                    podzemna ? QStringLiteral("P") : (v->postaje.front().svojstva & Krs ? QStringLiteral("K") : QStringLiteral("R")),
                    rtf({podzemna ? QStringLiteral("Aluvijalni vodonosnik šljunka i pijeska.")
                                  : (v->postaje.front().svojstva & Krs
                                         ? QStringLiteral("Krški vodotok: ljeti presušuje, zimi brze velike vode.")
                                         : QStringLiteral("Nizinski vodotok s proljetnim i jesenskim velikim vodama."))}),
                    podzemna ? QVariant() : QVariant(QString::fromUtf8(v->sliv)), termin(2010, kodVodotoka), 1});
            // Only surface watercourses get a type-30 entry, and in small mode only watercourse 1
            // does.
            if (!podzemna && (!mala_ || kodVodotoka == 1))
                dodatne(30, kodVodotoka, QStringLiteral("Vodotok ") + ime, r, 1);
            for (const OpisPostaje *op : ps) {
                // Stations get their codes in catalogue order, after only the selected ones have
                // been kept.
                Postaja p;
                p.opis = op;
                p.kod = kodPostaje_++;
                p.vodotok = kodVodotoka;
                p.hm = sliv.hm;
                p.imeVodotoka = ime;
                postaja(p, sliv);
            }
        }
    }
}

void Generator::postaja(Postaja &p, const OpisSliva &sliv)
{
    // Forking from sifra means a station's draws do not depend on which stations were generated
    // before it.
    DemoRandom r = rnd_.fork(std::uint64_t(p.opis->sifra));
    const OpisPostaje &o = *p.opis;
    const bool podzemna = p.hm == 2;
    // Small mode keeps the last five years (2019 to 2023); groundwater in full mode starts no
    // earlier than 1995.
    p.prva = mala_ ? zadnjaGodina - 4 : (podzemna ? std::max(o.prvaGodina, 1995) : o.prvaGodina);
    // A closed station ends in 1995 in full mode and in 2020 in small mode.
    p.zadnja = o.svojstva & Ukinuta ? (mala_ ? zadnjaGodina - 3 : 1995) : zadnjaGodina;
    // An interruption of a few whole years at some long-running stations.
    const bool prekid = !mala_ && p.zadnja - p.prva > 20 && r.chance(0.35);
    // The gap starts 5 to 12 years after the first year and covers 2 to 4 years. For example, prva
    // 1981 with draws 7 and 2 drops 1988 to 1990. Without a gap, prekidOd 0 and prekidDo -1 keep
    // every year.
    const int prekidOd = prekid ? p.prva + r.integer(5, 12) : 0;
    const int prekidDo = prekid ? prekidOd + r.integer(1, 3) : -1;
    for (int g = p.prva; g <= p.zadnja; ++g)
        if (g < prekidOd || g > prekidDo)
            p.godine.push_back(g);
    // Only automatic stations get hourly values: the last five years, or the last two in small
    // mode. Any other station gets 9999, so it never reaches hourly values.
    p.satneOd = p.automatska() ? p.zadnja - (mala_ ? 1 : 4) : 9999;
    // Gauge zero is rounded to millimetres; a closed station's gauge zero is unknown.
    p.kotaNule = o.svojstva & Ukinuta ? nepoznataKota : std::round(r.uniform(podzemna ? 110 : 80, podzemna ? 180 : 420) * 1000) / 1000;
    if (podzemna) {
        // Ground level is 0.3 to 0.9 m below gauge zero and the filter 8 to 25 m below ground,
        // both rounded to centimetres.
        p.kotaTerena = std::round((p.kotaNule - r.uniform(0.3, 0.9)) * 100) / 100;
        p.kotaFiltra = std::round((p.kotaTerena - r.uniform(8, 25)) * 100) / 100;
    }
    p.gkX = std::round(r.uniform(4920000, 5110000) * 10) / 10;
    p.gkY = std::round(r.uniform(5380000, 6640000) * 10) / 10;

    // The series shape is chosen by the kind of station: groundwater, a karst river that runs dry
    // below suhoIspod, or a lowland river that carries ice when the station has Led.
    ParametriNiza np;
    if (podzemna) {
        np = {.osnova = r.uniform(300, 700), .sezona = r.uniform(40, 90), .danVrha = 280, .drugiVrh = 0.1,
              .sum = 4, .trajanjeSuma = 0.98, .poplava = -r.uniform(30, 70), .brojPoplava = 5,
              .opadanje = 25, .najmanje = 40};
    } else if (o.svojstva & Krs) {
        np = {.osnova = r.uniform(40, 60), .sezona = r.uniform(75, 95), .danVrha = 15, .drugiVrh = 0.15,
              .sum = 6, .trajanjeSuma = 0.85, .poplava = r.uniform(120, 220), .brojPoplava = 6,
              .opadanje = 2, .dnevniHod = 0.5, .suhoIspod = r.uniform(8, 20), .najmanje = 0};
    } else {
        np = {.osnova = r.uniform(120, 260), .sezona = r.uniform(40, 90), .danVrha = 100, .drugiVrh = 0.3,
              .sum = r.uniform(6, 14), .trajanjeSuma = 0.9, .poplava = r.uniform(100, 220),
              .brojPoplava = r.uniform(3, 6), .opadanje = r.uniform(3, 7), .dnevniHod = 1.0,
              .najmanje = -50, .led = bool(o.svojstva & Led)};
    }
    // Built once and read by every level, discharge and sediment lambda below through pp.
    p.razina = std::make_unique<DemoNiz>(np, p.prva, p.zadnja, r.fork(1));
    // Curves must exist before any discharge series, because protok reads them through krivuljaZa.
    if (o.svojstva & Protok)
        krivulje(p, r);

    const QString ime = QString::fromUtf8(o.ime);
    const bool ukinuta = o.svojstva & Ukinuta;
    // Groundwater identification fields; they stay null for surface stations.
    QVariant oznaka, oznaka1, imeObjekta, ime1, ime3, ime4;
    if (podzemna) {
        // broj is the last two digits of sifra; for example, 8202 gives "Pz-2" with no "a" suffix,
        // since 2 is even.
        const int broj = o.sifra % 100;
        oznaka = QStringLiteral("Pz-%1").arg(broj);
        oznaka1 = broj % 2 ? QVariant(QStringLiteral("a")) : QVariant();
        imeObjekta = sliv.kod == 10 ? QStringLiteral("B") : QStringLiteral("V");
        ime1 = QString::number(broj % 3 + 1);
        ime3 = 10 + broj;
        ime4 = broj % 2 ? QVariant(QStringLiteral("a")) : QVariant();
    }
    const QString naziv = podzemna ? QStringLiteral("Piezometar ") + ime : ime;
    // The values follow the column list one for one. A braced list evaluates left to right, so the
    // random draws inside it happen in a fixed order, which keeps the output repeatable.
    // STARE_SIFRE is an empty string rather than null when no old codes are drawn.
    insert(QStringLiteral("postaje"),
           {"KOD", "VODOTOK", "IME", "SIFRA", "POD_SIFRA", "POCETAK_RADA", "KRAJ_RADA", "KOTA_NULE",
            "SIRINA_STUP", "SIRINA_MIN", "SIRINA_SEK", "DUZINA_STUP", "DUZINA_MIN", "DUZINA_SEK",
            "GK_KOORDINATA_X", "GK_KOORDINATA_Y", "UDALJ_OD_USCA", "UDALJ_OD_IZVORA",
            "TOPOGRAFSKA_POVRSINA_SLIVA", "HIDROLOSKA_POVRSINA_SLIVA", "HISTORIJAT", "KOMENTAR",
            "TERMIN_PROMJENE_ZAPISA", "ZADNJI_KORISNIK", "STARE_SIFRE", "OZNAKA", "OZNAKA_1",
            "IME_OBJEKTA", "IME_1", "IME_2", "IME_3", "IME_4", "KOTA_TERENA", "KOTA_FILTRA", "TIP_STAN"},
           {p.kod, p.vodotok, naziv, o.sifra, r.integer(0, 2), QDate(p.prva, 1, 1),
            ukinuta ? QVariant(QDate(p.zadnja, 12, 31)) : QVariant(), p.kotaNule, r.integer(42, 46),
            r.integer(0, 59), r.integer(0, 59), r.integer(13, 19), r.integer(0, 59), r.integer(0, 59), p.gkX, p.gkY,
            podzemna ? QVariant() : QVariant(std::round(r.uniform(2, 600) * 10) / 10),
            podzemna ? QVariant() : QVariant(std::round(r.uniform(5, 900) * 10) / 10),
            podzemna ? QVariant() : QVariant(std::round(r.uniform(50, 40000))),
            podzemna ? QVariant() : QVariant(std::round(r.uniform(50, 40000))),
            rtf({QStringLiteral("Postaja je osnovana %1. godine.").arg(p.prva),
                 QStringLiteral("Vodokaz je obnovljen %1. godine nakon velike vode.").arg(p.prva + (p.zadnja - p.prva) / 2),
                 ukinuta ? QStringLiteral("Postaja je ukinuta %1. godine.").arg(p.zadnja)
                         : QStringLiteral("Postaja radi bez prekida.")},
                QStringLiteral("Historijat postaje ") + naziv),
            rtf({QStringLiteral("Pristup postaji je moguć cijele godine."),
                 QStringLiteral("Motritelj: %1.").arg(r.chance(0.5) ? QStringLiteral("Ivan Horvat") : QStringLiteral("Marija Kovačić"))}),
            termin(2015, p.kod), 1,
            r.chance(0.3) ? QVariant(QStringLiteral("%1, %2").arg(o.sifra + 9000).arg(o.sifra + 19000)) : QVariant(QString()),
            oznaka, oznaka1, imeObjekta, ime1, QVariant(), ime3, ime4, p.kotaTerena, p.kotaFiltra,
            QString(QChar::fromLatin1(o.tip))});

    // Series with year records.
    const int podtipRazine = podzemna ? 50 : (o.tip == 'A' ? 52 : (o.tip == 'L' ? 51 : 5));
    // The lambdas keep a pointer to p, which is only valid while this call runs; serija calls them
    // at once and stores none of them.
    Postaja *pp = &p;
    // Hourly level values are passed as sat 0 to 23, and sat -1 asks for the daily value.
    serija(p, podzemna ? 50 : 5, podtipRazine, r,
           [pp](int g, int m, int d, int sat) {
               return Vrijednost{sat < 0 ? pp->razina->Dnevna(g, m, d) : pp->razina->Satna(g, m, d, sat),
                                 pp->razina->Oznaka(g, m, d)};
           },
           true, podzemna ? QStringLiteral("Razina podzemne vode u piezometru.") : QStringLiteral("Vodostaj na vodokazu."));
    auto protok = [pp](int g, int m, int d, int sat) {
        const float h = sat < 0 ? pp->razina->Dnevna(g, m, d) : pp->razina->Satna(g, m, d, sat);
        const std::int16_t f = pp->razina->Oznaka(g, m, d);
        // Dry and no-data markers carry no level to look up, so they pass through with their flag
        // instead of going through the curve.
        if (h == Suho || h <= NemaPodatka)
            return Vrijednost{h, f};
        const float q = ProtokIzKrivulje(*pp->krivuljaZa(QDate(g, m, d)), h);
        // Discharge is rounded to three decimals.
        return Vrijednost{std::round(q * 1000.0f) / 1000.0f, f};
    };
    if (o.svojstva & Protok) {
        serija(p, 100, 101, r, protok, true, QStringLiteral("Protok određen iz krivulje protoka."));
        // kodMjerenja_ - 1 is the discharge series that serija has just numbered, so the curve
        // note is attached to it.
        dodatne(40, kodMjerenja_ - 1, QStringLiteral("Napomena o krivuljama"), r, 1);
    }
    if (o.svojstva & Ukupni)
        serija(p, 120, 120, r,
               [protok](int g, int m, int d, int sat) {
                   // Total discharge is 1.15 q + 2 for values above Suho; for example, 10 gives
                   // 13.5.
                   Vrijednost v = protok(g, m, d, sat);
                   if (v.v > Suho)
                       v.v = std::round((v.v * 1.15f + 2.0f) * 1000.0f) / 1000.0f;
                   return v;
               },
               false, QStringLiteral("Ukupni protok rijeke i izvora."));
    if (o.svojstva & Temperatura) {
        // Held in a shared_ptr because a std::function must be copyable and the series is shared
        // by every copy of the lambda.
        auto t = std::make_shared<DemoNiz>(ParametriNiza{.osnova = 11, .sezona = 8, .danVrha = 205, .drugiVrh = 0,
                                                         .sum = 0.8, .trajanjeSuma = 0.8, .poplava = 0, .brojPoplava = 0,
                                                         .dnevniHod = 0.7, .najmanje = 0.1, .decimale = 1},
                                           p.prva, p.zadnja, r.fork(2));
        serija(p, 200, 200, r,
               [t](int g, int m, int d, int sat) {
                   return Vrijednost{sat < 0 ? t->Dnevna(g, m, d) : t->Satna(g, m, d, sat), t->Oznaka(g, m, d)};
               },
               true, QStringLiteral("Temperatura vode, termometar u zdencu limnigrafa."));
    }
    if (o.svojstva & Nanos) {
        auto nanos = [protok](int g, int m, int d) {
            Vrijednost v = protok(g, m, d, -1);
            if (v.v > Suho) {
                // A factor between 0.7 and 1.3 that depends only on the date, so load and
                // concentration see the same value.
                const double faktor = 1.0 + 0.3 * std::sin(g * 1.3 + m * 0.7 + d * 2.1);
                // Load is 0.0008 · q^1.6 · faktor; for example, q = 100 m3/s with faktor 1 gives
                // about 1.268 kg/s.
                v.v = float(std::round(0.0008 * std::pow(double(v.v), 1.6) * faktor * 1000.0) / 1000.0);
            }
            return v;
        };
        serija(p, 300, 300, r, [nanos](int g, int m, int d, int) { return nanos(g, m, d); }, false,
               QStringLiteral("Pronos suspendiranog nanosa iz dnevnih uzoraka."));
        serija(p, 400, 400, r,
               [nanos, protok](int g, int m, int d, int) {
                   Vrijednost s = nanos(g, m, d);
                   const Vrijednost q = protok(g, m, d, -1);
                   // Concentration is load / discharge · 1000 in g/m3, rounded to 0.1, so 1.268 /
                   // 100 gives 12.7. It is computed only when q > 0, which rules out division by
                   // zero.
                   if (s.v > Suho && q.v > 0.0f)
                       s.v = std::round(s.v / q.v * 1000.0f * 10.0f) / 10.0f;
                   return s;
               },
               false, QStringLiteral("Koncentracija suspendiranog nanosa."));
    }
    if (o.svojstva & Crpljenje) {
        // Two pumping series, 510 and 520, each with its own size and its own fork of the stream.
        for (int tip : {510, 520}) {
            auto c = std::make_shared<DemoNiz>(ParametriNiza{.osnova = tip == 510 ? 180.0 : 40.0, .sezona = tip == 510 ? 40.0 : 10.0,
                                                             .danVrha = 200, .drugiVrh = 0, .sum = 8, .trajanjeSuma = 0.7,
                                                             .poplava = 0, .brojPoplava = 0, .najmanje = 0, .decimale = 1},
                                               p.prva, p.zadnja, r.fork(std::uint64_t(tip)));
            serija(p, tip, tip, r,
                   [c](int g, int m, int d, int) { return Vrijednost{c->Dnevna(g, m, d), c->Oznaka(g, m, d)}; },
                   false, QStringLiteral("Crpljenje na crpilištu."));
        }
    }
    // Gaugings and profiles read the level series and the curves, so they come only for Protok
    // stations.
    if (o.svojstva & Protok) {
        vodomjerenja(p, r);
        profili(p, r);
    }
    tehnicki(p, r);
    // Type-20 extra information for the station: two entries in small mode, one to three
    // otherwise.
    dodatne(20, p.kod, naziv, r, mala_ ? 2 : r.integer(1, 3));
}

void Generator::krivulje(Postaja &p, DemoRandom &r)
{
    const bool krs = p.ima(Krs);
    // A karst station gets a higher curve zero and a smaller coefficient than a lowland one; the
    // exponent is shared by all its curves.
    const double nula = krs ? r.uniform(5, 15) : r.uniform(-20, 40);
    const double koef = krs ? r.uniform(4, 12) : r.uniform(20, 120);
    const double eksponent = r.uniform(1.5, 2.1);
    // The first curve starts on the station's first day. Each further boundary falls 8 to 14 years
    // later, in a random month, and stops before the last year.
    std::vector<QDate> granice{QDate(p.prva, 1, 1)};
    for (int g = p.prva + r.integer(8, 14); g < p.zadnja; g += r.integer(8, 14))
        granice.push_back(QDate(g, r.integer(1, 12), 1));
    for (std::size_t i = 0; i < granice.size(); ++i) {
        // The shift is centred on the middle curve, so earlier curves lie lower. With three curves
        // it is -1.5, -0.5 and +0.5 times a draw of 2 to 6.
        const double pomak = (double(i) - double(granice.size()) / 2) * r.uniform(2, 6);
        Postaja::Krivulja k;
        k.kod = kodKrivulje_++;
        k.od = granice[i];
        // Each curve ends the day before the next one begins, and the last one stays open.
        k.doDatuma = i + 1 < granice.size() ? granice[i + 1].addDays(-1) : QDate();
        k.segmenti = NapraviKrivulju(nula + pomak, koef * r.uniform(0.93, 1.07), eksponent,
                                     nula + pomak + r.uniform(280, 380), nula + pomak + 900);
        p.krivulje.push_back(k);
    }
}

void Generator::serija(Postaja &p, int tip, int podtip, DemoRandom &r,
                       const std::function<Vrijednost(int g, int m, int d, int sat)> &vrijednost,
                       bool satne, const QString &opis)
{
    // The series code is taken before any year rows, so curve rows here and postaja's
    // extra-information entry can both refer to it.
    const int kodMjerenja = kodMjerenja_++;
    struct Ekstrem {
        double v;
        QDate d;
    };
    std::optional<Ekstrem> min, max;
    std::map<int, std::pair<std::optional<Ekstrem>, std::optional<Ekstrem>>> poGodinama;
    const bool podzemna = p.hm == 2;
    const bool relativno = tip == 5 || tip == 50;
    // Gauge zero in centimetres to three decimals, plus 0.01 when sifra divides by 3; for example,
    // 123.456 m at sifra 3030 gives 12345.61.
    const double kotaCm = p.kotaNule == nepoznataKota ? nepoznataKota : std::round(p.kotaNule * 100000) / 1000
        + ((p.opis->sifra % 3 == 0) ? 0.01 : 0.0);

    for (int g : p.godine) {
        // Hourly values begin only in the year satneOd and only when the caller asks for them.
        const bool saSatnima = satne && g >= p.satneOd;
        TPodaciGodine z;
        const int kod = kodPodataka_++;
        z.PostaviKod(kod);
        z.PostaviGodinu(std::int16_t(g));
        std::int16_t orSatnih = 0;
        bool nedostajeSat = false;
        for (int m = 1; m <= 12; ++m) {
            // Start values beyond any generated value; danMaks and danMini stay 0 when a month has
            // no present hourly value.
            float maks = -2000000.0f, mini = 2000000.0f;
            int danMaks = 0, danMini = 0;
            for (int d = 1; d <= 31; ++d) {
                // Days missing from the calendar, such as 30 February, get NepostojeciDan in the
                // daily slot and in all 24 hourly slots.
                if (!JeIspravanDatum(g, m, d)) {
                    z.PostaviDnevnu(d, m, NepostojeciDan);
                    for (int h = 1; h <= 24; ++h)
                        z.PostaviSatnu(d, h, m, NepostojeciDan);
                    continue;
                }
                const Vrijednost dv = vrijednost(g, m, d, -1);
                z.PostaviDnevnu(d, m, dv.v);
                z.PostaviOznakuDnevne(d, m, dv.oznaka);
                for (int h = 1; h <= 24; ++h) {
                    if (!saSatnima) {
                        // Without hourly values, every hour is NemaPodatka with no flag, and it is
                        // not counted in orSatnih or nedostajeSat.
                        z.PostaviSatnu(d, h, m, NemaPodatka);
                        continue;
                    }
                    const Vrijednost hv = vrijednost(g, m, d, h - 1);
                    z.PostaviSatnu(d, h, m, hv.v);
                    z.PostaviOznakuSatne(d, h, m, hv.oznaka);
                    // Every hourly flag is ORed together, and any missing hour is noted; both go
                    // into ATRIBUTI_GODINE_SATNI.
                    orSatnih = std::int16_t(orSatnih | hv.oznaka);
                    nedostajeSat = nedostajeSat || hv.v <= NemaPodatka;
                    if (JePrisutna(hv.v)) {
                        if (hv.v > maks) { maks = hv.v; danMaks = d; }
                        if (hv.v < mini) { mini = hv.v; danMini = d; }
                    }
                }
            }
            // Stored extremes: instantaneous ones from the hourly values where there are
            // any, otherwise left for the statistics to take from the daily values.
            z.PostaviMjesecniMaksimum(m, danMaks ? maks : NemaPodatka);
            z.PostaviMjesecniMinimum(m, danMini ? mini : NemaPodatka);
            // Day 32, which no month has, goes with an extreme left as NemaPodatka.
            z.PostaviDanMaksimuma(m, std::int16_t(danMaks ? danMaks : 32));
            z.PostaviDanMinimuma(m, std::int16_t(danMini ? danMini : 32));
            z.PostaviMjesecniSrednjak(m, NemaPodatka);
        }
        z.PostaviBajtDnevnih(1);
        z.PostaviBajtSatnih(saSatnima ? 1 : 0);
        // Runs only after every value and the stored monthly extremes are in place, because it
        // reads them from the record.
        IzracunajStatistiku(z, std::int16_t(g));

        // Each year's extremes are kept only when measured and dated, both for the series totals
        // and for the period table below.
        auto &[gMin, gMax] = poGodinama[g];
        if (JeIzmjerena(z.GodisnjiMinimum()) && JeDatumEkstrema(z.DatumMinimuma())) {
            gMin = Ekstrem{z.GodisnjiMinimum(), datumIzDana(z.DatumMinimuma())};
            if (!min || gMin->v < min->v)
                min = gMin;
        }
        if (JeIzmjerena(z.GodisnjiMaksimum()) && JeDatumEkstrema(z.DatumMaksimuma())) {
            gMax = Ekstrem{z.GodisnjiMaksimum(), datumIzDana(z.DatumMaksimuma())};
            if (!max || gMax->v > max->v)
                max = gMax;
        }

        // Drawn once per year; the comment's wording takes another draw inside red, and only when
        // komentar is true.
        const bool komentar = r.chance(0.12);
        const QDateTime promjena = termin(g, kod);
        // The first year of each station whose sifra divides by 5 stores an unknown gauge zero.
        const double kotaGodine = g == p.godine.front() && p.opis->sifra % 5 == 0 ? nepoznataKota : kotaCm;
        auto red = [&](int kodReda, int verzija, const TPodaciGodine &zapis, const QDateTime &vrijeme) {
            // ATRIBUTI_GODINE_SATNI keeps the low byte of the ORed hourly flags and adds 0x0200
            // when any hour is missing; for example, 0x0123 with a gap gives 0x0223.
            insert(QStringLiteral("podaci"),
                   {"KOD", "KOD_POSTAJE", "TIP_MJERENJA", "PODTIP_MJERENJA", "GODINA", "KOTA_NULE", "KOTA_TERENA",
                    "KOTA_FILTRA", "IMA_DNEVNE", "IMA_SATNE", "IMA_KOMENTAR", "RELATIVNO_MJERENJE",
                    "ATRIBUTI_GODINE_DNEVNI", "ATRIBUTI_GODINE_SATNI", "GK_KOORDINATA_X", "GK_KOORDINATA_Y",
                    "VERZIJA_ZAPISA", "TERMIN_PROMJENE_ZAPISA", "KOMENTAR"},
                   {kodReda, p.kod, tip, podtip, g, relativno ? kotaGodine : nepoznataKota,
                    podzemna ? std::round(p.kotaTerena * 100 * 100) / 100 : nepoznataKota,
                    podzemna ? std::round(p.kotaFiltra * 100 * 100) / 100 : nepoznataKota, QStringLiteral("D"),
                    saSatnima ? QStringLiteral("D") : QStringLiteral("N"), komentar ? QStringLiteral("D") : QStringLiteral("N"),
                    relativno && !podzemna ? QStringLiteral("D") : QStringLiteral("N"),
                    zapis.OznakaDnevnihGodine(),
                    saSatnima ? int(std::int16_t((orSatnih & 0x00FF) | (nedostajeSat ? 0x0200 : 0))) : 0,
                    p.gkX, p.gkY, verzija, vrijeme,
                    komentar ? QVariant(rtf({QStringLiteral("Godina %1: %2").arg(g).arg(
                                   r.chance(0.5) ? QStringLiteral("velike vode u proljeće, podaci provjereni.")
                                                 : QStringLiteral("dio podataka procijenjen zbog kvara limnigrafa."))}))
                              : QVariant()});
            const auto &b = zapis.bajtovi();
            // The raw record bytes go into zapisi_godina under the same code as the podaci row.
            insert(QStringLiteral("zapisi_godina"), {"KOD", "ZAPIS"},
                   {kodReda, QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()))});
        };
        red(kod, 1, z, promjena);
        // A working copy (version 2) of the last year at automatic stations: a few days
        // corrected after the archive copy was made.
        if (g == zadnjaGodina && p.automatska() && (tip == 5 || tip == 100)) {
            // The working copy gets its own code and raises 10 to 14 June by 2%, marking each
            // changed day with flag 0x0020. It clears the stored monthly extremes so that the
            // statistics are taken again, and is saved as version 2 with a change time 20 days
            // after the archive copy.
            TPodaciGodine radna = z;
            const int kodRadne = kodPodataka_++;
            radna.PostaviKod(kodRadne);
            for (int d = 10; d < 15; ++d)
                if (JePrisutna(radna.Dnevna(d, 6)) && radna.Dnevna(d, 6) > Suho) {
                    radna.PostaviDnevnu(d, 6, radna.Dnevna(d, 6) * 1.02f);
                    radna.PostaviOznakuDnevne(d, 6, std::int16_t(radna.OznakaDnevne(d, 6) | 0x0020));
                }
            for (int m = 1; m <= 12; ++m) {
                radna.PostaviMjesecniMaksimum(m, NemaPodatka);
                radna.PostaviMjesecniMinimum(m, NemaPodatka);
            }
            IzracunajStatistiku(radna, std::int16_t(g));
            red(kodRadne, 2, radna, promjena.addDays(20));
        }
    }

    // The type must be listed in tipovi(); its unit goes into the series description.
    const auto &tipOpis = *std::find_if(tipovi().begin(), tipovi().end(), [tip](const TipMjerenja &t) { return t.kod == tip; });
    auto vrijednostIliNull = [](const std::optional<Ekstrem> &e) { return e ? QVariant(e->v) : QVariant(); };
    auto datumIliNull = [](const std::optional<Ekstrem> &e) { return e ? QVariant(e->d) : QVariant(); };
    // The TMIN and TMAX columns repeat the MIN and MAX extremes and their dates.
    insert(QStringLiteral("mjerenja_postaje"),
           {"KOD", "KOD_POSTAJE", "TIP_MJERENJA", "PODTIP_MJERENJA", "GODINE_MJERENJA", "OPIS_MJERENJA",
            "POCETAK_MJERENJA", "KRAJ_MJERENJA", "RELATIVNO_MJERENJE", "MIN_POD", "DAT_MIN_POD", "MAX_POD",
            "DAT_MAX_POD", "TMIN_POD", "DAT_TMIN_POD", "TMAX_POD", "DAT_TMAX_POD", "TERMIN_PROMJENE_ZAPISA",
            "ZADNJI_KORISNIK"},
           {kodMjerenja, p.kod, tip, podtip, tekstGodina(p.godine),
            rtf({opis, QStringLiteral("Mjerna jedinica: %1.").arg(QString::fromUtf8(tipOpis.jedinica))}),
            QDate(p.godine.front(), 1, 1),
            p.zadnja < zadnjaGodina ? QVariant(QDate(p.zadnja, 12, 31)) : QVariant(),
            relativno && !podzemna ? QStringLiteral("D") : QStringLiteral("N"), vrijednostIliNull(min), datumIliNull(min),
            vrijednostIliNull(max), datumIliNull(max), vrijednostIliNull(min), datumIliNull(min), vrijednostIliNull(max),
            datumIliNull(max), termin(zadnjaGodina, kodMjerenja), 1});

    // Each hole in the years gives one row holding the first and last missing year; for example,
    // 1987 followed by 1991 gives 1988 to 1990.
    for (std::size_t i = 1; i < p.godine.size(); ++i)
        if (p.godine[i] != p.godine[i - 1] + 1)
            insert(QStringLiteral("prekidi_mjerenja"), {"KOD_MJERENJA_POSTAJE", "POCETAK_PREKIDA", "KRAJ_PREKIDA"},
                   {kodMjerenja, p.godine[i - 1] + 1, p.godine[i] - 1});

    // Extremes per decade; a period without a measured extreme stores a value above 1000000.
    const int korak = mala_ ? 3 : 10;
    // Periods of korak years run from the first year, and the last one is cut short at the final
    // year; 1981 to 2023 in steps of 10 ends with 2021 to 2023.
    for (int od = p.godine.front(); od <= p.godine.back(); od += korak) {
        const int doG = std::min(od + korak - 1, p.godine.back());
        std::optional<Ekstrem> pMin, pMax;
        // lower_bound starts at the first year with data at or after od, so the gap years
        // contribute nothing.
        for (auto it = poGodinama.lower_bound(od); it != poGodinama.end() && it->first <= doG; ++it) {
            if (it->second.first && (!pMin || it->second.first->v < pMin->v))
                pMin = it->second.first;
            if (it->second.second && (!pMax || it->second.second->v > pMax->v))
                pMax = it->second.second;
        }
        const QVariant bez = 1000001.0;
        insert(QStringLiteral("periodi_ekstrema"),
               {"KOD_MJERENJA_POSTAJE", "POCETNA_GODINA", "ZAVRSNA_GODINA", "KOTA_NULE", "MIN_POD", "DAT_MIN_POD",
                "MAX_POD", "DAT_MAX_POD", "TMIN_POD", "DAT_TMIN_POD", "TMAX_POD", "DAT_TMAX_POD",
                "TERMIN_PROMJENE_ZAPISA", "ZADNJI_KORISNIK"},
               {kodMjerenja, od, doG, kotaCm, pMin ? QVariant(pMin->v) : bez, datumIliNull(pMin),
                pMax ? QVariant(pMax->v) : bez, datumIliNull(pMax), pMin ? QVariant(pMin->v) : bez, datumIliNull(pMin),
                pMax ? QVariant(pMax->v) : bez, datumIliNull(pMax), termin(doG, kodMjerenja), 1});
    }

    // Curves are written only with the discharge series. Their segments carry the curve's start as
    // their change time.
    if (tip == 100) {
        for (const Postaja::Krivulja &k : p.krivulje) {
            insert(QStringLiteral("krivulje_protoka"),
                   {"KOD", "KOD_MJERENJA_POSTAJE", "POCETAK_VAZENJA", "KRAJ_VAZENJA", "KOMENTAR", "VERZIJA_ZAPISA"},
                   {k.kod, kodMjerenja, k.od, k.doDatuma.isValid() ? QVariant(k.doDatuma) : QVariant(),
                    rtf({QStringLiteral("Krivulja izrađena na temelju vodomjerenja od %1. godine.").arg(k.od.year())}), 1});
            for (const SegmentKrivulje &s : k.segmenti)
                insert(QStringLiteral("segmenti_krivulje"),
                       {"KOD_KRIVULJE", "H1", "H2", "TIP", "KOEF_A", "KOEF_B", "KOEF_C", "KOEF_D",
                        "TERMIN_PROMJENE_ZAPISA", "ZADNJI_KORISNIK"},
                       {k.kod, s.h1, s.h2, s.tip, s.a, s.b, s.c, s.d, QDateTime(k.od.startOfDay()), 1});
        }
        // A superseded draft of the latest curve, which the viewer never shows.
        const Postaja::Krivulja &zadnja = p.krivulje.back();
        // The draft takes a new curve code, version 2, the same start, an open end and a first
        // coefficient 10% higher. Its segments use a shorter column list and therefore get their
        // own prepared statement.
        const int kodNacrta = kodKrivulje_++;
        insert(QStringLiteral("krivulje_protoka"),
               {"KOD", "KOD_MJERENJA_POSTAJE", "POCETAK_VAZENJA", "KRAJ_VAZENJA", "KOMENTAR", "VERZIJA_ZAPISA"},
               {kodNacrta, kodMjerenja, zadnja.od, QVariant(), rtf({QStringLiteral("Nacrt, zamijenjen.")}), 2});
        for (const SegmentKrivulje &s : zadnja.segmenti)
            insert(QStringLiteral("segmenti_krivulje"),
                   {"KOD_KRIVULJE", "H1", "H2", "TIP", "KOEF_A", "KOEF_B", "KOEF_C", "KOEF_D"},
                   {kodNacrta, s.h1, s.h2, s.tip, s.a * 1.1, s.b, s.c, s.d});
    }
}

void Generator::vodomjerenja(Postaja &p, DemoRandom &r)
{
    // Gaugings start in 1990, or in the first year in small mode, and only in years that have
    // data.
    const int od = std::max(p.prva, mala_ ? p.prva : 1990);
    for (int g = od; g <= p.zadnja; ++g) {
        if (std::find(p.godine.begin(), p.godine.end(), g) == p.godine.end())
            continue;
        const int broj = mala_ ? 6 : 5;
        for (int i = 0; i < broj; ++i) {
            // Dates are spaced evenly through the year (73 days apart for five gaugings, 60 for
            // six) plus 0 to 50 days of jitter; a date past the year's end would be skipped.
            const QDate d = QDate(g, 1, 1).addDays(i * (365 / broj) + r.integer(0, 50));
            if (d.year() != g)
                continue;
            const float h = p.razina->Dnevna(g, d.month(), d.day());
            // A day without a measured level gets no gauging.
            if (!JeIzmjerena(h))
                continue;
            // Discharge comes from the curve in force that day, scaled by 1 + 0.05 times a normal
            // draw.
            const float q = ProtokIzKrivulje(*p.krivuljaZa(d), h) * float(1.0 + 0.05 * r.normal());
            const int kod = kodVodomjerenja_++;
            static const char *trendovi[] = {"P", "R", "S"};
            // The levels at the start and end of work are 1 below and 1 above the day's level.
            // Mean velocity is 0.2 + 0.15 · q^0.3.
            insert(QStringLiteral("vodomjerenja"),
                   {"KOD", "POSTAJA", "LOKACIJA", "INSTRUMENT", "BR_KNJIZICE", "DATUM_MJERENJA", "MJERIO",
                    "DATUM_UNOSA", "UNIO", "VODOSTAJ", "MJERENJE_OD_DNA", "BR_VERT_BRZ", "BR_VERT_SOND", "KOMENTAR",
                    "SKICA", "VOD_POC_RADA", "VRIJEME_POC_RADA", "VOD_KRAJ_RADA", "VRIJEME_KRAJ_RADA",
                    "REZULTAT_VODOSTAJ", "REZULTAT_PROTOK", "REZULTAT_SREDNJABRZINA", "VODOTOK", "PRIKAZ", "TREND"},
                   {kod, p.kod,
                    r.chance(0.7) ? QStringLiteral("Profil kod vodokaza") : QStringLiteral("%1 m nizvodno od vodokaza").arg(r.integer(1, 9) * 50),
                    r.integer(1, 4), QStringLiteral("K-%1/%2").arg(g).arg(i + 1), d, 2,
                    QDateTime(d.addDays(r.integer(1, 20)), QTime(10, 0)), 1, double(h), r.chance(0.5) ? QStringLiteral("D") : QStringLiteral("N"),
                    r.integer(6, 20), r.integer(8, 30),
                    r.chance(0.2) ? QVariant(rtf({QStringLiteral("Mjereno hidrometrijskim krilom s čamca.")})) : QVariant(),
                    QVariant(), double(h - 1), QDateTime(d, QTime(9, 0)), double(h + 1), QDateTime(d, QTime(11, 30)),
                    double(h), std::round(double(q) * 1000) / 1000, std::round((0.2 + 0.15 * std::pow(double(q), 0.3)) * 1000) / 1000,
                    p.vodotok, r.chance(0.9) ? QStringLiteral("D") : QStringLiteral("N"),
                    r.chance(0.1) ? QVariant() : QVariant(QString::fromLatin1(trendovi[r.integer(0, 2)]))});
        }
    }
}

void Generator::profili(Postaja &p, DemoRandom &r)
{
    const int broj = mala_ ? 2 : 3;
    for (int i = 0; i < broj; ++i) {
        const int kod = kodProfila_++;
        // Profile years divide the span evenly; for example, 1981 to 2023 with three profiles
        // gives 1991, 2002 and 2012.
        const int godina = p.prva + (p.zadnja - p.prva) * (i + 1) / (broj + 1);
        const QDate datum(godina, r.integer(5, 9), r.integer(1, 28));
        const double sirina = r.uniform(30, 180);
        const double dubina = r.uniform(2, 6);
        // An unknown gauge zero is drawn at 100 m.
        const double kota = p.kotaNule == nepoznataKota ? 100.0 : p.kotaNule;
        const float stanje = p.razina->Dnevna(godina, datum.month(), datum.day());
        QVector<QPointF> tocke;
        const int n = r.integer(14, 24);
        for (int k = 0; k <= n; ++k) {
            const double x = sirina * k / n;
            // t runs from -1 to 1 across the width, so the bed follows a parabola that is deepest
            // in the middle, with normal noise of 0.2.
            const double t = 2.0 * x / sirina - 1.0;
            tocke.append({x, kota + 1.5 - dubina * (1.0 - t * t) + 0.2 * r.normal()});
        }
        int red = 1;
        // red counts up with each point, so the points keep the order in which they were inserted.
        auto tocka = [&](int tip, double x, double y) {
            insert(QStringLiteral("profili_mjerenja"), {"PROFIL", "TIP", "STACIONAZA", "VISINA", "RED"},
                   {kod, tip, std::round(x * 100) / 100, std::round(y * 1000) / 1000, red++});
        };
        // A type-7 point 5 m outside each end frames the type-1 bed points. The type-2 point sits
        // at the day's level converted from centimetres to metres above kota, or at kota itself
        // when no level was measured.
        tocka(7, -5.0, kota + 4.0);
        for (const QPointF &t : tocke)
            tocka(1, t.x(), t.y());
        tocka(7, sirina + 5.0, kota + 4.2);
        tocka(2, sirina * 0.1, kota + (JeIzmjerena(stanje) ? stanje / 100.0 : 0.0));

        WmfSkica skica(600, 300);
        // sx maps -5 to sirina + 5 metres onto pixels 20 to 580. sy puts kota + 5 at pixel 20 and
        // spreads dubina + 6 metres downward over 260 pixels.
        auto sx = [&](double x) { return int(20 + (x + 5) / (sirina + 10) * 560); };
        auto sy = [&](double y) { return int(20 + (kota + 5 - y) / (dubina + 6) * 260); };
        QVector<QPoint> linija{{sx(-5), sy(kota + 4.0)}};
        for (const QPointF &t : tocke)
            linija.append({sx(t.x()), sy(t.y())});
        linija.append({sx(sirina + 5), sy(kota + 4.2)});
        skica.Olovka(0x000000, 2);
        skica.Linija(linija);
        if (JeIzmjerena(stanje)) {
            skica.Olovka(0x0000FF, 1);
            const double razina = kota + stanje / 100.0;
            skica.Linija({{sx(0), sy(razina)}, {sx(sirina), sy(razina)}});
        }
        skica.Tekst(24, 280, QStringLiteral("Profil %1  %2").arg(kod).arg(datum.toString(QStringLiteral("dd.MM.yyyy"))));
        insert(QStringLiteral("profili"), {"PROFIL", "POSTAJA", "DATUM_MJERENJA", "KOTA_NULE", "VODOSTAJ", "SKICA"},
               {kod, p.kod, datum, p.kotaNule, JeIzmjerena(stanje) ? QVariant(double(stanje)) : QVariant(), skica.Bajtovi()});
    }
    // The profile and gauging series of the station, which the station window lists.
    for (int tip : {2000, 2002}) {
        // The gauging and profile series rows use type and subtype 2000 and 2002 and carry no year
        // records.
        insert(QStringLiteral("mjerenja_postaje"),
               {"KOD", "KOD_POSTAJE", "TIP_MJERENJA", "PODTIP_MJERENJA", "GODINE_MJERENJA", "POCETAK_MJERENJA"},
               {kodMjerenja_++, p.kod, tip, tip, tekstGodina(p.godine), QDate(p.prva, 1, 1)});
    }
}

void Generator::tehnicki(Postaja &p, DemoRandom &r)
{
    // vrsta is 2 for automatic stations, 1 for recording gauges and 0 for the rest; it picks the
    // gauge description and the equipment text.
    const int vrsta = p.opis->tip == 'A' ? 2 : (p.opis->tip == 'L' ? 1 : 0);
    const int broj = mala_ ? 1 : r.integer(1, 2);
    for (int i = 0; i < broj; ++i) {
        // The first record is dated in the first year and a second one, in full mode, midway
        // through the span.
        const QDate datum(i == 0 ? p.prva : p.prva + (p.zadnja - p.prva) / 2, r.integer(3, 10), r.integer(1, 28));
        const bool prazneUdaljenosti = r.chance(0.2);
        WmfSkica skica(400, 300);
        skica.Olovka(0x000000, 1);
        skica.Linija({{20, 150}, {380, 150}});
        skica.Linija({{200, 60}, {200, 240}});
        skica.Tekst(210, 70, QStringLiteral("vodokaz"));
        DemoSlika slika = NapraviSliku(r, 320, 240);
        // "vrsta_post" is quoted, so the database keeps that column name in lower case as written.
        insert(QStringLiteral("tehnicki_zapisnik"),
               {"KOD_POSTAJE", "DATUM", "O_CEMU", "\"vrsta_post\"", "DATUM1", "ZUPANIJA", "OPCINA", "UDALJ_OD_CEGA",
                "UDALJ_OD", "UDALJ_OD_CEGA1", "UDALJ_OD1", "UDALJ_SMJER", "VRSTA_VODOKAZA", "RASPON_VODOKAZA",
                "POLOZAJ", "NACIN_UGRADNJE", "OZNAKA_REPERA", "KOTA_REPERA", "OPIS_REPERA", "OZNAKA_STALNE_TOCKE",
                "KOTA_STALNE_TOCKE", "OPIS_STALNE_TOCKE", "KOTA_NULE", "POTREBNA_VISINA", "OPREMA_POSTAJE",
                "KARAKTER_DNO", "KARAKTER_OBALA", "KARAKTER_VEGETACIJA", "MIKROLOKACIJA", "ODLUKU_DONIO", "SVRHA",
                "POSTAJU_POSTAVIO", "NAPOMENA", "SLIKA", "SKICA", "RASPVOD_OD", "RASPVOD_DO", "KOTA_ABS", "STALNA_ABS"},
               {p.kod, datum, i == 0 ? 0 : r.integer(1, 3), vrsta, datum.addDays(r.integer(1, 30)),
                QStringLiteral("Zagrebačka županija"), QStringLiteral("Općina ") + p.imeVodotoka,
                prazneUdaljenosti ? QVariant() : QVariant(QStringLiteral("Središte naselja")),
                prazneUdaljenosti ? QVariant() : QVariant(std::round(r.uniform(0.2, 8) * 10) / 10),
                prazneUdaljenosti ? QVariant() : QVariant(QStringLiteral("Most na cesti")),
                prazneUdaljenosti ? QVariant() : QVariant(std::round(r.uniform(50, 900))),
                prazneUdaljenosti ? QVariant() : QVariant(QStringLiteral("uzvodno")),
                vrsta == 0 ? QStringLiteral("Vertikalna emajlirana letva") : QStringLiteral("Kosi vodokaz i limnigraf"),
                r.integer(3, 8) * 100.0, QStringLiteral("Lijeva obala, %1 m od mosta").arg(r.integer(5, 80)),
                QStringLiteral("Letva pričvršćena na betonski stup"), QStringLiteral("R-%1").arg(p.opis->sifra),
                p.kotaNule == nepoznataKota ? 100.0 : p.kotaNule + 3.5,
                rtf({QStringLiteral("Reper u zidu kuće kraj mosta.")}), QStringLiteral("ST-%1").arg(p.opis->sifra),
                p.kotaNule == nepoznataKota ? 100.0 : p.kotaNule + 2.1, rtf({QStringLiteral("Čelični klin u stijeni.")}),
                p.kotaNule, r.uniform(3, 7),
                vrsta == 2 ? QStringLiteral("Tlačna sonda, GSM prijenos") : QStringLiteral("Vodokazna letva"),
                QStringLiteral("šljunak"), QStringLiteral("obrasla, stabilna"), QStringLiteral("vrba, joha"),
                QStringLiteral("Ravna dionica, jednoliko strujanje"), QStringLiteral("Državni hidrometeorološki zavod"),
                QStringLiteral("Praćenje vodnog režima"), QStringLiteral("Hidrološka služba"),
                rtf({QStringLiteral("Zapisnik sastavljen na terenu.")}), slika.slika, skica.Bajtovi(),
                -50.0, r.integer(4, 9) * 100.0, QStringLiteral("D"), r.chance(0.5) ? QStringLiteral("D") : QStringLiteral("N")});
    }
}

void Generator::dodatne(int tip, int sifra, const QString &naslov, DemoRandom &r, int koliko)
{
    static const char *naslovi[] = {"Pogled na postaju", "Vodokaz", "Opis lokacije", "Fotografija profila"};
    for (int i = 0; i < koliko; ++i) {
        const int kod = kodDodatnih_++;
        // Entries with a picture and text, with text only, and with a picture only.
        const bool slika = i != 1;
        const bool tekst = i != 2;
        DemoSlika s;
        if (slika)
            s = NapraviSliku(r);
        // Type 40 takes the given title as its description; other types rotate through naslovi by
        // (kod + i) % 4. KOD_DI is 10000 + kod.
        insert(QStringLiteral("dodatne_informacije"),
               {"TIP", "SIFRA", "KOD", "OPIS", "TEKST", "IMA_SLIKU", "IMA_TEKST", "KOD_DI", "SLIKICA", "SLIKA"},
               {tip, sifra, kod, tip == 40 ? naslov : QString::fromUtf8(naslovi[(kod + i) % 4]),
                tekst ? QVariant(rtf({naslov, QStringLiteral("Snimljeno prilikom obilaska, %1.").arg(2000 + kod % 24)}, naslov)) : QVariant(),
                slika ? QStringLiteral("D") : QStringLiteral("N"), tekst ? QStringLiteral("D") : QStringLiteral("N"),
                10000 + kod, slika ? QVariant(s.slikica) : QVariant(), slika ? QVariant(s.slika) : QVariant()});
    }
}

QVector<DemoKorisnik> Generator::korisnici()
{
    // SQL fragments are stored as text and added to the viewer's queries for that user; a null
    // fragment adds nothing.
    struct Opis {
        const char *ime;
        const char *puno;
        bool prava;
        const char *sqlHm;
        const char *sqlSliv;
        const char *sqlVodotok;
        const char *sqlPodaci;
        const char *unos;
        const char *poruka;
    };
    // Full rights; full rights with SQL fragments that show working copies and hide a
    // basin; surface water only; no saving to files; no rights row at all.
    static const Opis opisi[] = {
        {"ADMIN", "Administrator", true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"HIDROLOG", "Hidrolog", true, nullptr, " and (kod<>5)", "\r\n and (kod<>3)\r\norder by  IME  COLLATE PXW_SLOV",
         "\r\n and (verzija_zapisa in (1,2))\r\n order by godina, verzija_zapisa", nullptr,
         "Radne verzije podataka za %1. godinu su u bazi."},
        {"PREGLED", "Pregled površinskih voda", true, " where kod=1", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"GOST", "Gost", true, nullptr, nullptr, nullptr, nullptr, "S", "Dobrodošli! Spremanje u datoteke nije omogućeno."},
        {"NOVI", "Novi korisnik", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    auto text = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    QVector<DemoKorisnik> rezultat;
    int sifra = 1;
    // Users get codes 1 to 5 in list order. Only user 1 gets a last-login time and K_ADMIN, and
    // K_VERZ is set only where a fragment for podaci exists.
    for (const Opis &o : opisi) {
        const QString lozinka = novaLozinka();
        const QByteArray hash = PasswordHash::make(lozinka);
        if (hash.isEmpty())
            fail(QStringLiteral("cannot hash a password (out of memory)"));
        // The LOZINKA column stays empty; the hash is stored in korisnici_lozinke instead.
        insert(QStringLiteral("korisnici"),
               {"SIFRA", "IME", "LOZINKA", "KOMENTAR", "IME_2", "PRAVA_PRISTUPA", "ZADNJA_PRIJAVA", "PORUKA"},
               {sifra, QString::fromUtf8(o.ime), QString(), rtf({QString::fromUtf8(o.puno)}), QString::fromUtf8(o.puno).left(16),
                o.prava ? 1 : 0, sifra == 1 ? QVariant(QDateTime(QDate(2024, 1, 8), QTime(8, 30))) : QVariant(),
                o.poruka ? QVariant(rtf({QString::fromUtf8(o.poruka).replace(QStringLiteral("%1"), QString::number(zadnjaGodina))}, QStringLiteral("Obavijest"))) : QVariant()});
        insert(QStringLiteral("korisnici_lozinke"), {"SIFRA", "HASH"}, {sifra, QString::fromLatin1(hash)});
        // A user without rights gets no prava_pristupa row at all.
        if (o.prava)
            insert(QStringLiteral("prava_pristupa"),
                   {"KORISNIK", "SQL_HM", "SQL_SLIV", "SQL_PODAC", "SQL_VODOTOK", "K_ADMIN", "K_VERZ", "UNOS"},
                   {sifra, text(o.sqlHm), text(o.sqlSliv), text(o.sqlPodaci), text(o.sqlVodotok),
                    sifra == 1 ? QStringLiteral("D") : QStringLiteral("N"), o.sqlPodaci ? QStringLiteral("D") : QStringLiteral("N"),
                    text(o.unos)});
        // The plain passwords are returned only so that they can be printed and written to the
        // users file.
        rezultat.append({QString::fromUtf8(o.ime), lozinka});
        ++sifra;
    }
    return rezultat;
}

QVector<DemoKorisnik> Generator::Pokreni()
{
    if (!db_.transaction())
        fail(QStringLiteral("cannot start a transaction: %1").arg(db_.lastError().text()));
    // Code tables come first, then the catalogue, then the users, all within the single
    // transaction.
    sifrarnici();
    postaje();
    QVector<DemoKorisnik> k = korisnici();
    // The prepared statements are released before the commit. A failure before this point leaves
    // the transaction uncommitted and throws.
    queries_.clear();
    if (!db_.commit())
        fail(QStringLiteral("cannot commit the demo data: %1").arg(db_.lastError().text()));
    return k;
}

void writeUsersFile(const QString &path, const QVector<DemoKorisnik> &korisnici)
{
    QByteArray content;
    for (const DemoKorisnik &k : korisnici)
        content += k.ime.toUtf8() + ' ' + k.lozinka.toUtf8() + '\n';
    const QByteArray name = QFile::encodeName(path);
    // The 0600 mode given to open takes effect only when the file is created.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
    // An existing file keeps its mode through O_CREAT; the passwords must not be readable.
    const bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    // A failed fchmod or a short write counts as a failure, and so does a failed open.
    if (!ok)
        fail(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

QVector<DemoKorisnik> StvoriDemoBazu(const QString &putanja, const DemoPostavke &postavke)
{
    StvoriBazu(putanja);
    // A UUID in the name gives this run a connection name that no other connection uses.
    const QString name = QStringLiteral("rivomar-demo-") + QUuid::createUuid().toString(QUuid::Id128);
    QVector<DemoKorisnik> korisnici;
    try {
        {
            // The inner block destroys this QSqlDatabase handle before ZatvoriBazu removes the
            // connection, since Qt warns when a connection still in use is removed.
            QSqlDatabase db = OtvoriBazu(putanja, KorisnikVlasnika, name);
            korisnici = Generator(db, postavke).Pokreni();
        }
        ZatvoriBazu(name);
        PostaviSigurnoPisanje(putanja, true);
        writeUsersFile(putanja + QStringLiteral(".users"), korisnici);
    } catch (...) {
        ZatvoriBazu(name);
        QFile::remove(putanja);
        QFile::remove(putanja + QStringLiteral(".users"));
        throw;
    }
    return korisnici;
}

int PokreniInitDemo(const QStringList &args)
{
    QStringList a = args;
    // A leading "init-demo" word is skipped, so the arguments can be passed either with or without
    // it.
    if (!a.isEmpty() && a.front() == QStringLiteral("init-demo"))
        a.removeFirst();
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QString usage = QStringLiteral("usage: rivomar-server init-demo PATH [--seed N] [--small]\n");
    DemoPostavke postavke;
    QString putanja;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == QStringLiteral("--small")) {
            postavke.mala = true;
        } else if (a[i] == QStringLiteral("--seed")) {
            bool ok = false;
            // A --seed with no value after it leaves ok false and is rejected like an unparsable
            // number.
            postavke.sjeme = i + 1 < a.size() ? a[i + 1].toULongLong(&ok) : 0;
            if (!ok) {
                err << "init-demo: --seed needs a non-negative whole number\n" << usage;
                return 2;
            }
            ++i;
        } else if (a[i].startsWith(u'-') || !putanja.isEmpty()) {
            err << "init-demo: unexpected argument " << a[i] << "\n" << usage;
            return 2;
        } else {
            putanja = a[i];
        }
    }
    if (putanja.isEmpty()) {
        err << usage;
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    try {
        const QVector<DemoKorisnik> korisnici = StvoriDemoBazu(putanja, postavke);
        out << "Demo database " << putanja << " created in " << QString::number(timer.elapsed() / 1000.0, 'f', 1)
            << " s (seed " << postavke.sjeme << (postavke.mala ? ", small" : "") << ").\n"
            << "Users and passwords (also in " << putanja << ".users, readable only by you):\n";
        for (const DemoKorisnik &k : korisnici)
            out << "  " << k.ime << ' ' << k.lozinka << '\n';
        return 0;
    } catch (const std::exception &e) {
        err << "init-demo: " << e.what() << '\n';
        return 1;
    }
}

} // namespace rivomar::server
