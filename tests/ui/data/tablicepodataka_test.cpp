/*
 * Drives the daily and hourly data windows against the demo server. The fixture logs in, picks a
 * station with water-level data, shows both windows and opens its year rows, after which the
 * latest year's record sits in the globals PodaciGodine and OpisMjerenja that the windows draw
 * from. Tests either check that real record, or overwrite PodaciGodine with a made-up 2003 year
 * and re-emit the refresh signal. They then compare captions, cells, colours, unit and month
 * switches, year buttons, activation rules, modal showing, and the text and CSV exports, the last
 * byte for byte against CP1250 lines built here. The decimal separator and the measurement
 * description are global, so the fixture sets and resets them around every test.
 */
#include "ui/data/tform_satnipodaci.h"
#include "ui/data/tform_tabelapodataka.h"

#include "core/cp1250.h"
#include "core/datum.h"
#include "core/oznake.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"
#include "data/prijava.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "data/yearrecordcache.h"
#include "ui/data/prikaztabele.h"

#include "demoserver.h"

#include <QBrush>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "lanacpostaje.h"
#include "zapisanidijalozi.h"

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

// Lets texts from the core formatting functions be compared with the model's QString data.
QString tekst(const std::string &s) { return QString::fromStdString(s); }

// A right-aligned field of n characters that keeps the last n of a longer text.
std::string polje(const std::string &s, std::size_t n)
{
    // Example: polje("2003", 10) gives six spaces then "2003", while polje("12345", 3) gives
    // "345".
    return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), ' ') + s;
}

// The test's own year 2003 of a water level (whole centimetres): each existing day and
// hour holds its day of the month, 5 January is flagged dry, 10 February is missing; every
// month runs from 1 on its first day to its length on its last, with a mean of 16.
TPodaciGodine godinaTesta(std::int32_t kod)
{
    TPodaciGodine z;
    z.PostaviKod(kod);
    z.PostaviGodinu(2003);
    z.PostaviBajtDnevnih(1);
    z.PostaviBajtSatnih(1);
    for (int m = 1; m <= 12; ++m) {
        const int dana = DanaUMjesecu(2003, m);
        for (int d = 1; d <= 31; ++d) {
            // Days past the month's end hold NepostojeciDan, so 29 to 31 February draw as
            // non-existent, grey cells.
            float v = d <= dana ? float(d) : NepostojeciDan;
            // Overwritten after the bounds check, so 10 February and all 24 of its hours hold
            // NemaPodatka, and every export prints them empty.
            if (m == 2 && d == 10)
                v = NemaPodatka;
            z.PostaviDnevnu(d, m, v);
            // Hours copy the day's value, so every hour of day d shows d; that is why 16 January,
            // hour 24, reads "16".
            for (int h = 1; h <= 24; ++h)
                z.PostaviSatnu(d, h, m, v);
        }
        // These monthly extremes feed the Dat NH, NH, VH and Dat VH summary rows: February gives a
        // VH of 28 and a Dat VH of "28.".
        z.PostaviMjesecniMinimum(m, 1.0f);
        z.PostaviDanMinimuma(m, 1);
        z.PostaviMjesecniMaksimum(m, float(dana));
        z.PostaviDanMaksimuma(m, std::int16_t(dana));
        z.PostaviMjesecniSrednjak(m, 16.0f);
    }
    // The tests expect this day drawn as "5 (S)" on a non-white background, with a tooltip.
    z.PostaviOznakuDnevne(5, 1, 0x0010);
    z.PostaviGodisnjiMinimum(1.0f);
    z.PostaviDatumMinimuma(DanIzDatuma(2003, 1, 1));
    z.PostaviGodisnjiMaksimum(31.0f);
    z.PostaviDatumMaksimuma(DanIzDatuma(2003, 12, 31));
    z.PostaviGodisnjiSrednjak(16.0f);
    z.PostaviSrednjakMinimuma(1.0f);
    // The mean of maxima is 30, not 31, and the text export expects it under SVH.
    z.PostaviSrednjakMaksimuma(30.0f);
    return z;
}

// Expected daily cell text of the made-up year. (30, 2) and (10, 2) give "", (5, 1) gives "5 (S)",
// and (16, 3) gives "16".
std::string tekstDanaTesta(int d, int m)
{
    if (d > DanaUMjesecu(2003, m) || (m == 2 && d == 10))
        return {};
    return m == 1 && d == 5 ? "5 (S)" : std::to_string(d);
}

// Every line, the last included, is converted from UTF-8 to CP1250 and ended with CRLF, matching
// the bytes the exports write.
QByteArray datotekaCp1250(const std::vector<std::string> &redci)
{
    QByteArray b;
    for (const std::string &r : redci)
        b += QByteArray::fromStdString(Utf8UCp1250(r)) + "\r\n";
    return b;
}

QByteArray procitaj(const QString &putanja)
{
    QFile f(putanja);
    // A file that cannot be read shows as a marker text in the failure output instead of as empty
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nema datoteke)");
}

// Every test starts logged in, with both windows shown and the latest year's record loaded. Fatal
// asserts in SetUp keep the test body from running.
class TabliceDemo : public ::testing::Test {
protected:
    TabliceDemo()
    {
        // The expected texts, such as "0,16", depend on the decimal comma; the destructor puts '.'
        // back.
        PostaviDecimalniZnak(',');
        // Clears the global description and year record, so nothing from an earlier test reaches
        // these windows.
        OpisMjerenja = TOpisMjerenja{};
        PodaciGodine = TPodaciGodine{};
        // Lets the data module ask whether either table window is shown; SetUp shows both before
        // it opens the year rows.
        dm.OknoPodatakaVidljivo = [this] { return dnevni.isVisible() || satni.isVisible(); };
        // Year records are cached under this test's temporary directory, so no cache is shared
        // between tests.
        dm.ZahtjevPodataka.postaviKes(YearRecordCache(mapa.filePath(QStringLiteral("cache"))));
    }
    ~TabliceDemo() override
    {
        // PodaciGodine is left as the test set it; the next constructor clears it.
        PostaviDecimalniZnak('.');
        OpisMjerenja = TOpisMjerenja{};
    }

    // Logs in, walks the chain to the first water-level station, shows both windows and
    // opens its years: the latest year's record arrives and fills them.
    void SetUp() override
    {
        DemoServer &server = DemoServer::instance();
        ASSERT_TRUE(dm.AstaRIVOSocket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                           server.password(QStringLiteral("ADMIN"))));
        // Only stations with more than two type-5 records qualify, so the year buttons have at
        // least three rows to move across.
        DoPostaje(dm, QStringLiteral("p.kod in (select kod_postaje from podaci where tip_mjerenja = 5"
                                     " group by kod_postaje having count(*) > 2)"));
        // Asserts inside DoPostaje return only from that helper, so SetUp has to stop here itself.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dm.A_Mjerenja.locate(QStringLiteral("TIP_MJERENJA"), 5));
        ASSERT_TRUE(dm.UcitajPostaju());
        postaja = dm.A_postaje_sve.asString(QStringLiteral("IME"));
        vodotok = dm.A_postaje_sve.asString(QStringLiteral("IME_VODOTOKA"));

        // Both windows are shown before the data sets open, so the record that arrives refreshes
        // visible windows.
        dnevni.show();
        satni.show();
        ASSERT_TRUE(dm.A_Mjerenja_1.open());
        ASSERT_TRUE(dm.A_Podaci.open());
        ASSERT_GT(dm.A_Podaci.recordCount(), 2);
        // Opening leaves the cursor on the last row, which is the latest year.
        ASSERT_EQ(dm.A_Podaci.currentRow(), dm.A_Podaci.recordCount() - 1);
        // The global record already carries the current row's KOD, so the reply has been handled
        // before SetUp returns.
        ASSERT_EQ(PodaciGodine.Kod(), dm.A_Podaci.asInt(QStringLiteral("KOD")));
    }

    // Feeds the test's own year as the current row's record, as a reply would.
    void nahraniGodinuTesta()
    {
        // Keeps the current row's KOD, so the replaced record still matches the selected year row.
        PodaciGodine = godinaTesta(std::int32_t(dm.A_Podaci.asInt(QStringLiteral("KOD"))));
        // Emitting the refresh signal directly redraws both windows from the replaced globals,
        // with no server round trip.
        emit dm.ZahtjevPodataka.OsvjeziPrikazePodataka();
        ASSERT_EQ(OpisMjerenja.Tip, 5);
    }

    // The captions differ in layout: the daily one names the watercourse, the hourly one the year.
    // Their double spaces matter because the exports begin with these captions byte for byte.
    QString naslovDnevnih(const char *jedinica) const
    {
        return QStringLiteral("Dnevni podaci stanice ") + postaja + QStringLiteral(" - ") + vodotok
               + QStringLiteral(",  Vodostaj  (") + QLatin1String(jedinica) + QLatin1Char(')');
    }
    QString naslovSatnih(int godina, const char *jedinica) const
    {
        return QStringLiteral("Satni podaci stanice ") + postaja + QStringLiteral("  za godinu ") + QString::number(godina)
               + QStringLiteral(",  Vodostaj  (") + QLatin1String(jedinica) + QLatin1Char(')');
    }

    // A day of the daily grid as the window draws it, by month and day.
    QVariant danDnevnih(int m, int d, int uloga = Qt::DisplayRole)
    {
        ModelTabeleCelija &model = dnevni.prikaz()->modelTabele();
        return model.data(model.index(d - 1, m - 1), uloga);
    }
    // Hourly rows are hours, followed by the mean rows, and columns are days: (29, 1) reads row 0,
    // column 28.
    QVariant satSatnih(int d, int h, int uloga = Qt::DisplayRole)
    {
        ModelTabeleCelija &model = satni.prikaz()->modelTabele();
        return model.data(model.index(h - 1, d - 1), uloga);
    }
    // The background role holds a QBrush; only its colour is compared.
    static QColor pozadina(const QVariant &v) { return v.value<QBrush>().color(); }

    // Members are built in declaration order: prijava and the windows take dm and dijalozi by
    // reference, so they come after them and are destroyed first.
    QTemporaryDir mapa;
    ZapisaniDijalozi dijalozi;
    TRIVODM dm;
    Prijava prijava{dm, dijalozi, {}};
    TForm_tabelapodataka dnevni{dm, prijava, dijalozi};
    TForm_satnipodaci satni{dm, prijava, dijalozi};
    QString postaja;
    QString vodotok;
};

TEST_F(TabliceDemo, ARealRecordFillsCaptionsHeadingsAndCells)
{
    // Uses the real demo record, so the checks below loop over whatever values and flags it holds
    // instead of fixed numbers.
    const int godina = int(dm.A_Podaci.asInt(QStringLiteral("GODINA")));
    EXPECT_EQ(PodaciGodine.Godina(), godina);
    EXPECT_EQ(dnevni.windowTitle(), naslovDnevnih("cm"));
    EXPECT_EQ(satni.windowTitle(), naslovSatnih(godina, "cm"));
    EXPECT_EQ(dnevni.prikaz()->kut()->text(), QString::number(godina));
    EXPECT_EQ(satni.prikaz()->kut()->text(), QString::number(godina));
    EXPECT_EQ(satni.Edit5()->text(), QStringLiteral("1"));

    ModelTabeleCelija &dm1 = dnevni.prikaz()->modelTabele();
    EXPECT_EQ(dm1.columnCount(), 12);
    // Below the 31 day rows the daily grid carries summary rows; row 32 is labelled Dat NH and row
    // 38 Ekstrem.
    EXPECT_EQ(dm1.rowCount(), 41);
    EXPECT_EQ(dm1.headerData(0, Qt::Horizontal).toString(), QStringLiteral("I"));
    EXPECT_EQ(dm1.headerData(11, Qt::Horizontal).toString(), QStringLiteral("XII"));
    EXPECT_EQ(dm1.headerData(32, Qt::Vertical).toString(), QStringLiteral("Dat NH"));
    EXPECT_EQ(dm1.headerData(38, Qt::Vertical).toString(), QStringLiteral("Ekstrem"));
    EXPECT_EQ(dm1.data(dm1.index(38, 1)).toString(), QStringLiteral("NH"));
    ModelTabeleCelija &sm = satni.prikaz()->modelTabele();
    EXPECT_EQ(sm.columnCount(), 31);
    // Below the 24 hour rows the hourly grid carries mean rows, down to Dnev. sred. at row 27.
    EXPECT_EQ(sm.rowCount(), 29);
    EXPECT_EQ(sm.headerData(30, Qt::Horizontal).toString(), QStringLiteral("31."));
    EXPECT_EQ(sm.headerData(27, Qt::Vertical).toString(), QStringLiteral("Dnev. sred."));

    // 31 April does not exist; every value without flags shows the record's value on white,
    // every flagged one carries its flag text as the hint.
    EXPECT_EQ(pozadina(danDnevnih(4, 31, Qt::BackgroundRole)), QColor(224, 224, 224));
    EXPECT_TRUE(danDnevnih(4, 31).toString().isEmpty());
    int obicnih = 0;
    int oznacenih = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= DanaUMjesecu(godina, m); ++d) {
            const float v = PodaciGodine.Dnevna(d, m);
            const std::int16_t f = PodaciGodine.OznakaDnevne(d, m);
            // Only unflagged values above Suho are compared with TekstPrikaza's text; other
            // unflagged days are skipped.
            if (f == 0 && v > Suho) {
                ++obicnih;
                EXPECT_EQ(danDnevnih(m, d).toString(), tekst(TekstPrikaza(OpisMjerenja, 7, v))) << m << "/" << d;
                EXPECT_EQ(pozadina(danDnevnih(m, d, Qt::BackgroundRole)), QColor(Qt::white));
            } else if (f != 0) {
                ++oznacenih;
                QString savjet = tekst(TekstOznakaDana(f));
                // The tooltip holds the flag text without carriage returns.
                savjet.remove(QLatin1Char('\r'));
                EXPECT_EQ(danDnevnih(m, d, Qt::ToolTipRole).toString(), savjet) << m << "/" << d;
                EXPECT_NE(pozadina(danDnevnih(m, d, Qt::BackgroundRole)), QColor(Qt::white));
            }
        }
    // More than 100 plain days keeps a nearly empty record from passing with few checks.
    EXPECT_GT(obicnih, 100);
    EXPECT_GT(oznacenih, 0) << "the demo year should carry some flags";

    // The hourly check runs only when the record has hourly data and the first hour is a plain
    // value.
    if (PodaciGodine.ImaSatnih()) {
        const float v = PodaciGodine.Satna(1, 1, 1);
        if (v > Suho && PodaciGodine.OznakaSatne(1, 1, 1) == 0) {
            EXPECT_EQ(satSatnih(1, 1).toString(), tekst(TekstPrikaza(OpisMjerenja, 7, v)));
        }
    }
    EXPECT_TRUE(dijalozi.poruke.isEmpty());
}

TEST_F(TabliceDemo, UnitSwitchesChangeCaptionsTextsAndEachOther)
{
    nahraniGodinuTesta();
    EXPECT_EQ(danDnevnih(3, 16).toString(), QStringLiteral("16"));
    EXPECT_EQ(danDnevnih(1, 5).toString(), QStringLiteral("5 (S)"));
    // This is the expected background of the flagged 5 January.
    EXPECT_EQ(pozadina(danDnevnih(1, 5, Qt::BackgroundRole)), QColor(255, 238, 187));
    EXPECT_FALSE(danDnevnih(1, 5, Qt::ToolTipRole).toString().isEmpty());

    // The second unit shows centimetres as metres: 16 becomes "0,16" with the decimal comma.
    dnevni.CheckBox1()->click();
    EXPECT_TRUE(OpisMjerenja.PrikazDrugaJedinica);
    EXPECT_EQ(dnevni.windowTitle(), naslovDnevnih("m"));
    EXPECT_EQ(danDnevnih(3, 16).toString(), QStringLiteral("0,16"));

    // Absolute levels turn the second unit off; the caption stays.
    dnevni.CheckBox2()->click();
    EXPECT_FALSE(dnevni.CheckBox1()->isChecked());
    EXPECT_FALSE(OpisMjerenja.PrikazDrugaJedinica);
    EXPECT_TRUE(OpisMjerenja.PrikazApsolutno);
    EXPECT_EQ(dnevni.windowTitle(), naslovDnevnih("cm"));
    // Turning the second unit on unchecks absolute levels again; the next click turns it off and
    // brings back "16".
    dnevni.CheckBox1()->click();
    EXPECT_FALSE(dnevni.CheckBox2()->isChecked());
    EXPECT_FALSE(OpisMjerenja.PrikazApsolutno);
    dnevni.CheckBox1()->click();
    EXPECT_EQ(danDnevnih(3, 16).toString(), QStringLiteral("16"));

    // The hourly switch goes back to January.
    QTest::mouseClick(satni.UpDown1Naprijed(), Qt::LeftButton);
    QTest::mouseClick(satni.UpDown1Naprijed(), Qt::LeftButton);
    EXPECT_EQ(satni.Edit5()->text(), QStringLiteral("3"));
    EXPECT_EQ(satSatnih(29, 1).toString(), QStringLiteral("29"));
    // This second-unit box belongs to the hourly window, yet its caption and texts change just
    // like the daily window's.
    satni.CheckBox1()->click();
    EXPECT_EQ(satni.windowTitle(), naslovSatnih(2003, "m"));
    EXPECT_EQ(satni.Edit5()->text(), QStringLiteral("1"));
    EXPECT_EQ(satSatnih(16, 24).toString(), QStringLiteral("0,16"));

    // A new record unchecks both second-unit boxes.
    nahraniGodinuTesta();
    EXPECT_FALSE(satni.CheckBox1()->isChecked());
    EXPECT_FALSE(OpisMjerenja.PrikazDrugaJedinica);
    EXPECT_EQ(satni.windowTitle(), naslovSatnih(2003, "cm"));
    EXPECT_EQ(satSatnih(16, 24).toString(), QStringLiteral("16"));
}

TEST_F(TabliceDemo, MonthControlStopsAtJanuaryAndDecember)
{
    nahraniGodinuTesta();
    // At January the back button is disabled.
    EXPECT_FALSE(satni.UpDown1Nazad()->isEnabled());
    // Eleven forward clicks go from January to December, where the forward button is disabled.
    for (int i = 0; i < 11; ++i)
        QTest::mouseClick(satni.UpDown1Naprijed(), Qt::LeftButton);
    EXPECT_EQ(satni.Edit5()->text(), QStringLiteral("12"));
    EXPECT_FALSE(satni.UpDown1Naprijed()->isEnabled());
    // Asking for month 13 leaves the month at 12.
    satni.UpDown1Click(13);
    EXPECT_EQ(satni.mjesec(), 12);
    satni.UpDown1Click(2);
    // February 2003 has 28 days: 29 to 31 are grey and so are their means.
    EXPECT_EQ(pozadina(satSatnih(29, 1, Qt::BackgroundRole)), QColor(224, 224, 224));
    // (31, 26) is a mean row below the hours, greyed because 31 February does not exist.
    EXPECT_EQ(pozadina(satSatnih(31, 26, Qt::BackgroundRole)), QColor(224, 224, 224));
    // Row 26 shows the mean of the day's hours: 28 at every hour gives 28.
    EXPECT_EQ(satSatnih(28, 26).toString(), QStringLiteral("28"));
    // The stored daily value under the mean is navy when it prints alike and red when not:
    // here the day without hours gets a stored value.
    PodaciGodine.PostaviDnevnu(10, 2, 99.0f);
    // Selecting the same month again redraws the grid from the changed record.
    satni.UpDown1Click(2);
    EXPECT_EQ(satSatnih(28, 28).toString(), QStringLiteral("28"));
    // Navy here because the stored 28 prints the same as the hourly mean 28.
    EXPECT_EQ(satSatnih(28, 28, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128));
    // 10 February has no hours, so its mean is empty, while the stored 99 differs from it and
    // turns red.
    EXPECT_EQ(satSatnih(10, 26).toString(), QString());
    EXPECT_EQ(satSatnih(10, 28).toString(), QStringLiteral("99"));
    EXPECT_EQ(satSatnih(10, 28, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
}

TEST_F(TabliceDemo, YearButtonsMoveTheYearRowAndStopAtTheEnds)
{
    ClientDataSet &godine = dm.A_Podaci;
    const int zadnji = godine.currentRow();
    // The checks at each step: the row, a record KOD that matches it, the row's year in the daily
    // corner and the hourly caption, and both year buttons still enabled, even at the ends.
    auto provjeriRedak = [&](int redak, const char *gdje) {
        SCOPED_TRACE(gdje);
        EXPECT_EQ(godine.currentRow(), redak);
        EXPECT_EQ(PodaciGodine.Kod(), godine.asInt(QStringLiteral("KOD")));
        const int godina = int(godine.asInt(QStringLiteral("GODINA")));
        EXPECT_EQ(dnevni.prikaz()->kut()->text(), QString::number(godina));
        EXPECT_EQ(satni.windowTitle(), naslovSatnih(godina, "cm"));
        EXPECT_TRUE(dnevni.SpeedButton3()->isEnabled());
        EXPECT_TRUE(dnevni.SpeedButton4()->isEnabled());
    };

    QTest::mouseClick(dnevni.SpeedButton4(), Qt::LeftButton);
    provjeriRedak(zadnji, "next at the last year");
    QTest::mouseClick(dnevni.SpeedButton3(), Qt::LeftButton);
    provjeriRedak(zadnji - 1, "previous from the daily table");
    // The request flag shows that the record for the moved row has arrived.
    EXPECT_TRUE(dm.ZahtjevPodataka.PodaciStigli);
    QTest::mouseClick(satni.SpeedButton3(), Qt::LeftButton);
    provjeriRedak(zadnji - 2, "previous from the hourly table");
    // The data set is moved directly, not through a button, and the record and windows follow it
    // all the same.
    ASSERT_TRUE(godine.first());
    provjeriRedak(0, "first year");
    // Previous at the first row stays on row 0, and next then moves to row 1.
    QTest::mouseClick(satni.SpeedButton3(), Qt::LeftButton);
    provjeriRedak(0, "previous at the first year");
    QTest::mouseClick(satni.SpeedButton4(), Qt::LeftButton);
    provjeriRedak(1, "next from the first year");
    EXPECT_TRUE(dijalozi.poruke.isEmpty());
}

TEST_F(TabliceDemo, ActivationFollowsTheSaveRightAndTheSecondUnit)
{
    nahraniGodinuTesta();
    // First pass: no save right and the second unit on. Second pass: the reverse. Activation must
    // copy both into the buttons and into each window's second-unit box.
    for (const bool dozvoljeno : {false, true}) {
        prijava.SpremanjeDozvoljeno = dozvoljeno;
        OpisMjerenja.PrikazDrugaJedinica = !dozvoljeno;
        dnevni.FormActivate();
        satni.FormActivate();
        EXPECT_EQ(dnevni.SpeedButton1()->isEnabled(), dozvoljeno);
        EXPECT_EQ(dnevni.SpeedButton2()->isEnabled(), dozvoljeno);
        EXPECT_EQ(satni.SpeedButton2()->isEnabled(), dozvoljeno);
        EXPECT_EQ(dnevni.CheckBox1()->isChecked(), !dozvoljeno);
        EXPECT_EQ(satni.CheckBox1()->isChecked(), !dozvoljeno);
    }
    // Hidden and shown again, the windows show the record in memory.
    dnevni.hide();
    prijava.SpremanjeDozvoljeno = false;
    dnevni.show();
    EXPECT_FALSE(dnevni.SpeedButton1()->isEnabled());
    EXPECT_EQ(dnevni.prikaz()->kut()->text(), QStringLiteral("2003"));
}

TEST_F(TabliceDemo, ModalShowReturnsWhenTheWindowIsClosed)
{
    // Both windows share the ModalniProzor base, so one loop checks each of them.
    for (ModalniProzor *prozor : std::initializer_list<ModalniProzor *>{&dnevni, &satni}) {
        bool modalan = false;
        // The zero-delay timer fires inside the modal loop, records whether the window is visible
        // and modal, and closes it so that PrikaziModalno returns.
        QTimer::singleShot(0, prozor, [&] {
            modalan = prozor->isVisible() && prozor->isModal();
            prozor->close();
        });
        prozor->PrikaziModalno();
        EXPECT_TRUE(modalan) << prozor->windowTitle().toStdString();
        EXPECT_FALSE(prozor->isVisible());
    }
}

TEST_F(TabliceDemo, SpremiTxtWritesTheTableAsTextByteForByte)
{
    nahraniGodinuTesta();
    const QString putanja = mapa.filePath(QStringLiteral("dnevni.txt"));
    ASSERT_TRUE(dnevni.SpremiTxt(putanja));

    // Blank separator lines are 94 spaces: a 10-character label column plus 12 months of 7.
    const std::string prazan(94, ' ');
    std::vector<std::string> redci{naslovDnevnih("cm").toStdString(), ""};
    // Header row: the year in the label column, then the Roman month numerals.
    std::string r = polje("2003", 10);
    for (const char *rimski : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"})
        r += polje(rimski, 7);
    redci.push_back(r);
    redci.push_back(prazan);
    for (int d = 1; d <= 31; ++d) {
        r = polje(std::to_string(d), 10);
        for (int m = 1; m <= 12; ++m)
            r += polje(tekstDanaTesta(d, m), 7);
        redci.push_back(r);
        // A blank line follows days 5, 10, 15, 20 and 25, but not 30.
        if (d % 5 == 0 && d < 30)
            redci.push_back(prazan);
    }
    redci.push_back(prazan);
    redci.push_back(prazan);
    // A summary row: the label in 10 characters, then each month's text in 7, worked out from that
    // month's length in 2003.
    auto mjesecni = [](const char *oznaka, auto tekstMjeseca) {
        std::string s = polje(oznaka, 10);
        for (int m = 1; m <= 12; ++m)
            s += polje(tekstMjeseca(DanaUMjesecu(2003, m)), 7);
        return s;
    };
    redci.push_back(mjesecni("Dat NH", [](int) { return std::string("1."); }));
    redci.push_back(mjesecni("NH", [](int) { return std::string("1"); }));
    redci.push_back(mjesecni("SH", [](int) { return std::string("16"); }));
    redci.push_back(mjesecni("VH", [](int dana) { return std::to_string(dana); }));
    redci.push_back(mjesecni("Dat VH", [](int dana) { return std::to_string(dana) + "."; }));
    redci.push_back(prazan);
    // The Ekstrem heading and value rows use their own widths and are both 97 characters long. The
    // values come from the yearly setters in godinaTesta: NH 1 on "1. 1.", SNH 1, SH 16, SVH 30,
    // VH 31 on "31. 12.".
    redci.push_back(polje("Ekstrem", 10) + std::string(5, ' ') + polje("NH", 7) + polje("datum", 9) + polje("SNH", 14)
                    + "  " + polje("SH", 7) + "    " + polje("SVH", 7) + polje("VH", 16) + polje("datum", 9)
                    + std::string(7, ' '));
    redci.push_back(std::string(15, ' ') + polje("1", 7) + polje("1. 1.", 9) + polje("1", 14) + "  " + polje("16", 7)
                    + "    " + polje("30", 7) + polje("31", 16) + polje("31. 12.", 9) + std::string(7, ' '));
    // The file ends with three blank lines.
    for (int i = 0; i < 3; ++i)
        redci.push_back(prazan);
    EXPECT_EQ(procitaj(putanja), datotekaCp1250(redci));
}

TEST_F(TabliceDemo, SpremiCsvWritesBothTablesByteForByte)
{
    nahraniGodinuTesta();
    std::vector<std::string> dnevniRedci{naslovDnevnih("cm").toStdString()};
    std::vector<std::string> satniRedci{naslovSatnih(2003, "cm").toStdString()};
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= DanaUMjesecu(2003, m); ++d) {
            // Each row starts with the date and a separator, e.g. "5. 1. 2003. ;", then each field
            // is followed by ";".
            const std::string datum = std::to_string(d) + ". " + std::to_string(m) + ". 2003. ;";
            dnevniRedci.push_back(datum + tekstDanaTesta(d, m) + ";");
            std::string sati = datum;
            // The 24 hourly fields are empty only for 10 February.
            for (int h = 1; h <= 24; ++h)
                sati += (m == 2 && d == 10 ? std::string() : std::to_string(d)) + ";";
            satniRedci.push_back(sati);
        }
    const QString dnevna = mapa.filePath(QStringLiteral("dnevni.csv"));
    const QString satna = mapa.filePath(QStringLiteral("satni.csv"));
    ASSERT_TRUE(dnevni.SpremiCsv(dnevna));
    // Moving the hourly window to July before saving shows that its CSV covers the whole year,
    // whatever month is on screen.
    satni.UpDown1Click(7);
    ASSERT_TRUE(satni.SpremiCsv(satna));
    EXPECT_EQ(procitaj(dnevna), datotekaCp1250(dnevniRedci));
    EXPECT_EQ(procitaj(satna), datotekaCp1250(satniRedci));
    EXPECT_EQ(satni.Edit5()->text(), QStringLiteral("1")) << "the save leaves the grid on January";
    // After the save the grid shows January again: 31 January, hour 1, reads 31.
    EXPECT_EQ(satSatnih(31, 1).toString(), QStringLiteral("31"));
}

TEST_F(TabliceDemo, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    nahraniGodinuTesta();
    // The subdirectory does not exist, so the file cannot be created.
    const QString putanja = mapa.filePath(QStringLiteral("nema/dnevni.txt"));
    EXPECT_FALSE(dnevni.SpremiTxt(putanja));
    EXPECT_FALSE(satni.SpremiCsv(putanja));
    // Each failed save reports exactly one message.
    ASSERT_EQ(dijalozi.poruke.size(), 2);
    EXPECT_TRUE(dijalozi.poruke[0].startsWith(QStringLiteral("RIVOMAR Pregled|GREŠKA: "))) << dijalozi.poruke[0].toStdString();
    EXPECT_FALSE(QFile::exists(putanja));
    EXPECT_EQ(dijalozi.krajeva, 0);
}

} // namespace
