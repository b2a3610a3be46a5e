/*
 * GUI tests for the TForm_graf chart window, run against the demo server through a TRIVODM data
 * module. The fixture clears the shared year data and measurement description and points the cache
 * at a temporary directory. otvori then logs in, walks to a station whose condition the test
 * picks, and shows the graph with the latest year loaded. Each test drives the window's check
 * boxes, buttons and edit fields as a user would. It checks the numbered series, the axes, the
 * window title, the data set rows and the messages caught by ZapisaniDijalozi.
 */
#include "ui/data/tform_graf.h"

#include "core/datum.h"
#include "core/vrijednosti.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "data/yearrecordcache.h"
#include "ui/data/prikazgrafa.h"
#include "ui/main/tform_info.h"

#include "demoserver.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "lanacpostaje.h"
#include "zapisanidijalozi.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rivomar;

namespace {

// Years of a series: the first and the last year drawn into it.
std::pair<int, int> godineSerije(const TSerijaGrafa &s)
{
    // A series with no non-empty point returns {9999, 0}, which no real year pair equals.
    int od = 9999, doG = 0;
    for (const TTockaGrafa &t : s.Tocke)
        if (!t.prazna) {
            const int g = TrenutakIzDana(t.x).godina;
            od = std::min(od, g);
            doG = std::max(doG, g);
        }
    return {od, doG};
}

const TTockaGrafa &prvaVrijednost(const TSerijaGrafa &s)
{
    // Dereferences the find_if result unchecked, so the series must hold at least one non-empty
    // point.
    return *std::find_if(s.Tocke.begin(), s.Tocke.end(), [](const TTockaGrafa &t) { return !t.prazna; });
}

int vrijednosnihTocaka(const TSerijaGrafa &s)
{
    // Empty points are the gaps that are also stored in Tocke, so this count can be smaller than
    // Tocke.size().
    return int(std::count_if(s.Tocke.begin(), s.Tocke.end(), [](const TTockaGrafa &t) { return !t.prazna; }));
}

class GrafPodataka : public ::testing::Test {
protected:
    GrafPodataka()
    {
        // The cache directory is set through the environment before any data is loaded.
        qputenv("RIVOMAR_CACHE_DIR", kes.path().toUtf8());
        // PodaciGodine, PodaciDodatne and OpisMjerenja are not fixture members, so they are reset
        // here to keep one test's year and unit switches out of the next.
        PodaciGodine = TPodaciGodine();
        PodaciDodatne = TPodaciGodine();
        OpisMjerenja = TOpisMjerenja();
        // Reports the graph window as the visible data pane, so the data module sees the window
        // the test opens.
        dm.OknoPodatakaVidljivo = [this] { return graf.isVisible(); };
        // The year cache lives under the temporary directory, so every test starts with an empty
        // cache.
        dm.ZahtjevPodataka.postaviKes(YearRecordCache(kes.filePath(QStringLiteral("server"))));
        graf.resize(900, 600);
    }

    // Logs in, walks the chain to the first station with a series of the type (water level
    // unless told otherwise) of at least four years that
    // meets the condition on its code p.kod, opens the graph and its year rows: the latest
    // year is fetched and drawn.
    void otvori(const QString &uvjet, int tip = TipVodostaj)
    {
        DemoServer &server = DemoServer::instance();
        ASSERT_TRUE(dm.AstaRIVOSocket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                           server.password(QStringLiteral("ADMIN"))));
        // The station must have at least four rows of the type in podaci, and uvjet is ANDed on
        // after that.
        DoPostaje(dm, QStringLiteral("p.kod in (select kod_postaje from podaci where tip_mjerenja = %1"
                                     " group by kod_postaje having count(*) >= 4) and ").arg(tip) + uvjet);
        // DoPostaje can fail fatally inside itself, and an ASSERT in a helper only returns from
        // that helper, so the check is needed here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dm.A_Mjerenja.locate(QStringLiteral("TIP_MJERENJA"), tip));
        ASSERT_TRUE(dm.UcitajPostaju());
        graf.PocetnoStanje();
        graf.show();
        // Each data set is opened only when it is not already active.
        ASSERT_TRUE(dm.A_Mjerenja_1.isActive() || dm.A_Mjerenja_1.open());
        ASSERT_TRUE(dm.A_Podaci.isActive() || dm.A_Podaci.open());
        ASSERT_GE(dm.A_Podaci.recordCount(), 4);
        // The loaded year's code has to match the current row, which shows the current row is the
        // one that was fetched.
        ASSERT_EQ(PodaciGodine.Kod(), dm.A_Podaci.asInt(QStringLiteral("KOD"))) << "the latest year is fetched";
        // The rows run from earliest to latest year, so row 0 gives prva and the last row gives
        // zadnja.
        prva = int(dm.A_Podaci.asInt(0, QStringLiteral("GODINA")));
        zadnja = int(dm.A_Podaci.asInt(dm.A_Podaci.recordCount() - 1, QStringLiteral("GODINA")));
    }

    QString naslov(const QString &godine, const QString &jedinica) const
    {
        // Builds the expected title, for example "Podaci stanice NAME  za godinu 2020,  ABBR
        // (UNIT)". Note the two spaces after the comma and before the parenthesis.
        return QStringLiteral("Podaci stanice ") + dm.A_postaje_sve.asString(QStringLiteral("IME")) + godine +
               QStringLiteral(",  ") + QString::fromStdString(OpisMjerenja.Kratica) + QStringLiteral("  (") +
               jedinica + QStringLiteral(")");
    }

    // Another station of the basin with a series of the same type and subtype, with its
    // first and last year.
    struct Susjed {
        QString ime;
        int prva = 0;
        int zadnja = 0;
    };
    Susjed susjed()
    {
        ClientDataSet upit(dm.AstaRIVOSocket);
        // A Podtip of 0 falls back to Tip, so the match is always on a non-zero subtype.
        const int podtip = OpisMjerenja.Podtip != 0 ? OpisMjerenja.Podtip : OpisMjerenja.Tip;
        // Groups by station name and picks the alphabetically first station in the same basin
        // (kod_sliva) other than the current one, with its earliest and latest year.
        upit.setSql({QStringLiteral("select first 1 s.ime, min(b.godina) as prva, max(b.godina) as zadnja"),
                     QStringLiteral("from podaci b join postaje_sve s on s.kod = b.kod_postaje"),
                     QStringLiteral("where b.tip_mjerenja = 5 and b.podtip_mjerenja = %1").arg(podtip),
                     QStringLiteral("and s.kod_sliva = :sliv and s.kod <> :kod group by s.ime order by s.ime")});
        upit.setParam(QStringLiteral("sliv"), dm.A_Sliv.asInt(QStringLiteral("KOD")));
        upit.setParam(QStringLiteral("kod"), dm.A_Postaja.asInt(QStringLiteral("KOD")));
        // EXPECT is used rather than ASSERT because the function returns a value.
        EXPECT_TRUE(upit.open()) << upit.errorString().toStdString();
        return {upit.asString(QStringLiteral("IME")), int(upit.asInt(QStringLiteral("PRVA"))),
                int(upit.asInt(QStringLiteral("ZADNJA")))};
    }

    // Moves back through the year rows with "Prethodna godina" to the latest row of a year.
    void natragDo(int godina)
    {
        // Stops after at most 20 clicks, so a missing year fails the assertion instead of looping
        // forever.
        for (int i = 0; i < 20 && dm.A_Podaci.asInt(QStringLiteral("GODINA")) > godina; ++i)
            graf.SpeedButton4()->click();
        ASSERT_EQ(dm.A_Podaci.asInt(QStringLiteral("GODINA")), godina);
    }

    void nizGodina(const QString &od, const QString &doG)
    {
        graf.Edit1()->setText(od);
        graf.Edit2()->setText(doG);
        // Clicks near the left edge where the check indicator is, not at the centre. Ticking
        // CheckBox6 starts the year range.
        QTest::mouseClick(graf.CheckBox6(), Qt::LeftButton, {}, QPoint(4, graf.CheckBox6()->height() / 2));
    }

    // Member order is construction order: kes exists before dm and graf use it, and graf is built
    // last because it takes references to dm, info and dijalozi.
    QTemporaryDir kes;
    ZapisaniDijalozi dijalozi;
    TRIVODM dm;
    TForm_info info;
    TForm_graf graf{dm, info, dijalozi};
    // prva and zadnja are filled by otvori with the first and last year of the station's rows.
    int prva = 0;
    int zadnja = 0;
};

// A station with hourly values in its latest years.
const QString SaSatnima = QStringLiteral("p.kod in (select kod_postaje from podaci where tip_mjerenja = 5 and ima_satne = 'D')");
// A station with a neighbour in the basin whose series has the same subtype.
const QString SaSusjedom = QStringLiteral(
    "exists (select 1 from podaci a join postaje_sve sa on sa.kod = a.kod_postaje, podaci b join postaje_sve sb on "
    "sb.kod = b.kod_postaje where a.kod_postaje = p.kod and a.tip_mjerenja = 5 and b.tip_mjerenja = 5 and "
    "b.podtip_mjerenja = a.podtip_mjerenja and sb.kod_sliva = sa.kod_sliva and sb.kod <> sa.kod)");

// Same left-edge click as in nizGodina, used for every check box below.
void klikni(QCheckBox *c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2)); }

TEST_F(GrafPodataka, JednaGodinaSDnevnimSatnimIMjesecnimSerijama)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSatnima));
    const int godina = PodaciGodine.Godina();
    EXPECT_EQ(graf.windowTitle(), naslov(QStringLiteral("  za godinu ") + QString::number(godina),
                                         QString::fromStdString(OpisMjerenja.Jedinica)));
    // A single year must yield more than 300 daily values in series 1.
    EXPECT_GT(vrijednosnihTocaka(graf.Serija(1)), 300);
    // The plottable gets one entry per point, empty points included.
    EXPECT_EQ(graf.GrafSerije(1)->dataCount(), int(graf.Serija(1).Tocke.size()));
    EXPECT_EQ(godineSerije(graf.Serija(1)), std::make_pair(godina, godina));
    // The x axis covers 1 January to 31 December of the year, in seconds.
    EXPECT_EQ(graf.Chart1()->xAxis->range().lower, USekunde(DanIzDatuma(godina, 1, 1)));
    EXPECT_EQ(graf.Chart1()->xAxis->range().upper, USekunde(DanIzDatuma(godina, 12, 31)));
    // Series 3 stays empty until its check box is ticked.
    EXPECT_TRUE(graf.Serija(3).Tocke.empty());

    klikni(graf.CheckBox2());
    klikni(graf.CheckBox3());
    ASSERT_TRUE(PodaciGodine.ImaSatnih()) << "the latest demo year has hourly values";
    // The hourly series needs more than 24 × 300 values. Series 9 must end with exactly 25
    // non-empty points.
    EXPECT_GT(vrijednosnihTocaka(graf.Serija(3)), 24 * 300);
    EXPECT_EQ(vrijednosnihTocaka(graf.Serija(9)), 25);

    // Without daily values the hourly ones take the daily pair.
    klikni(graf.CheckBox1());
    // Series 3 empties while series 1 now holds the hourly count, above 24 × 300.
    EXPECT_TRUE(graf.Serija(3).Tocke.empty());
    EXPECT_GT(vrijednosnihTocaka(graf.Serija(1)), 24 * 300);
    // No dialog may have been raised, and any that were are printed on failure.
    EXPECT_TRUE(dijalozi.poruke.isEmpty()) << dijalozi.poruke.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GrafPodataka, NizGodinaSeOgranicavaNaPostojeceGodine)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSatnima));
    const int tekuciRedak = dm.A_Podaci.currentRow();
    // Ends outside the station's years, 1900 and 3000, must be clamped to prva and zadnja in both
    // edits and in the drawn series.
    nizGodina(QStringLiteral("1900"), QStringLiteral("3000"));
    EXPECT_EQ(graf.Edit1()->text(), QString::number(prva));
    EXPECT_EQ(graf.Edit2()->text(), QString::number(zadnja));
    EXPECT_EQ(godineSerije(graf.Serija(1)), std::make_pair(prva, zadnja));
    EXPECT_EQ(graf.windowTitle(), naslov(QStringLiteral("  za godine %1 - %2").arg(prva).arg(zadnja),
                                         QString::fromStdString(OpisMjerenja.Jedinica)));
    // Loading a range must leave the current year row, automatic loading and the chart as they
    // were, and hide the stop button afterwards.
    EXPECT_EQ(dm.A_Podaci.currentRow(), tekuciRedak);
    EXPECT_TRUE(dm.ZahtjevPodataka.AutomatskoUcitavanje);
    EXPECT_TRUE(graf.Chart1()->isVisible());
    EXPECT_FALSE(graf.SpeedButton7()->isVisible());

    // One year entered as both ends draws the current year, not the one entered.
    graf.Edit1()->setText(QString::number(prva));
    graf.Edit2()->setText(QString::number(prva));
    klikni(graf.CheckBox2());
    // With both ends equal to prva, ticking CheckBox2 redraws zadnja, the current year.
    EXPECT_EQ(godineSerije(graf.Serija(1)), std::make_pair(zadnja, zadnja));
}

TEST_F(GrafPodataka, PrekiniZaustavljaNizNakonGodineKojaSeUcitava)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSatnima));
    const int tekuciRedak = dm.A_Podaci.currentRow();
    // A zero-interval timer fires while the range loads through the event loop. Once Label3 shows
    // year prva + 1, it records the button states and clicks SpeedButton7 to stop.
    QTimer pazi;
    bool vidljivTijekom = false;
    QObject::connect(&pazi, &QTimer::timeout, [&] {
        if (graf.Label3()->isVisible() && graf.Label3()->text() == QString::number(prva + 1)) {
            // While loading, the stop button is shown and enabled and CheckBox1 is disabled.
            vidljivTijekom = graf.SpeedButton7()->isVisible() && graf.SpeedButton7()->isEnabled() &&
                             !graf.CheckBox1()->isEnabled();
            QTest::mouseClick(graf.SpeedButton7(), Qt::LeftButton);
        }
    });
    pazi.start(0);
    nizGodina(QString::number(prva), QString::number(zadnja));
    pazi.stop();
    EXPECT_TRUE(vidljivTijekom);
    // The stop takes effect after the year then being loaded, so the series spans exactly prva to
    // prva + 1.
    EXPECT_EQ(godineSerije(graf.Serija(1)), std::make_pair(prva, prva + 1));
    EXPECT_EQ(dm.A_Podaci.currentRow(), tekuciRedak);
    // After stopping, the stop button and label are hidden and CheckBox1 is enabled again.
    EXPECT_FALSE(graf.SpeedButton7()->isVisible());
    EXPECT_FALSE(graf.Label3()->isVisible());
    EXPECT_TRUE(graf.CheckBox1()->isEnabled());
}

TEST_F(GrafPodataka, DodatneStaniceTrazenjeIKruzenjeMjesta)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSusjedom));
    // A new year on the chart switches the comparison off, so the year comes first.
    const Susjed n = susjed();
    const QString &ime = n.ime;
    ASSERT_FALSE(ime.isEmpty());
    ASSERT_NO_FATAL_FAILURE(natragDo(n.zadnja));
    klikni(graf.CheckBox8());
    EXPECT_TRUE(graf.Edit3()->isVisible());
    EXPECT_TRUE(graf.Chart1()->legend->visible());

    // A search with the field still empty reports "Stanica nije nađena !", turns the field red
    // (255, 106, 106) and keeps the add button disabled.
    QTest::mouseClick(graf.SpeedButton2(), Qt::LeftButton);
    EXPECT_EQ(graf.Edit4()->text(), QStringLiteral("Stanica nije nađena !"));
    EXPECT_EQ(graf.Edit3()->palette().color(QPalette::Base), QColor(255, 106, 106));
    EXPECT_FALSE(graf.SpeedButton3()->isEnabled());

    const auto dodaj = [&](int slot) {
        SCOPED_TRACE(slot);
        // The name is typed in lower case, so the search has to match whatever its case.
        graf.Edit3()->setText(ime.toLower());
        ASSERT_TRUE(graf.SpeedButton2()->isVisible());
        QTest::mouseClick(graf.SpeedButton2(), Qt::LeftButton);
        EXPECT_TRUE(graf.Edit4()->text().startsWith(ime + QStringLiteral(", "))) << graf.Edit4()->text().toStdString();
        // After a hit the search button reads "Slijedeća" and the add button names the slot it
        // will fill.
        EXPECT_EQ(graf.SpeedButton2()->text(), QStringLiteral("Slijedeća"));
        ASSERT_TRUE(graf.SpeedButton3()->isEnabled());
        EXPECT_EQ(graf.SpeedButton3()->text(), QStringLiteral("Dodaj graf #%1").arg(slot));
        QTest::mouseClick(graf.SpeedButton3(), Qt::LeftButton);
        // Slot 1 draws into series 5 and slot 2 into series 12. Each gets the neighbour's latest
        // year, a legend entry and the label from Edit4.
        const TSerijaGrafa &linija = graf.Serija(slot == 1 ? 5 : 12);
        EXPECT_GT(vrijednosnihTocaka(linija), 300);
        EXPECT_EQ(godineSerije(linija), std::make_pair(n.zadnja, n.zadnja));
        EXPECT_TRUE(linija.ULegendi);
        EXPECT_EQ(QString::fromStdString(linija.Naslov), graf.Edit4()->text());
        EXPECT_TRUE(std::all_of(linija.Tocke.begin(), linija.Tocke.end(), [&](const TTockaGrafa &t) {
            // Each non-empty point is either the slot's own colour or BojaJantarna.
            return t.prazna || t.boja == (slot == 1 ? BojaZelena : BojaLjubicasta) || t.boja == BojaJantarna;
        }));
    };
    dodaj(1);
    EXPECT_EQ(graf.SpeedButton3()->text(), QStringLiteral("Dodaj graf #2"));
    dodaj(2);
    EXPECT_EQ(graf.SpeedButton3()->text(), QStringLiteral("Dodaj graf #1"));
    // The slots alternate 1, 2, 1, so the third add replaces slot 1 and leaves series 12 with the
    // same size.
    const std::size_t drugi = graf.Serija(12).Tocke.size();
    dodaj(1);
    EXPECT_EQ(graf.SpeedButton3()->text(), QStringLiteral("Dodaj graf #2"));
    EXPECT_EQ(graf.Serija(12).Tocke.size(), drugi);

    // Switched off, the comparison stations go.
    klikni(graf.CheckBox8());
    EXPECT_TRUE(graf.Serija(5).Tocke.empty());
    EXPECT_TRUE(graf.Serija(12).Tocke.empty());
    EXPECT_FALSE(graf.Chart1()->legend->visible());
    // The search query is closed along with the comparison.
    EXPECT_FALSE(dm.A_upit_trazi.isActive());
}

TEST_F(GrafPodataka, DodatnaStanicaZaNizGodina)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSusjedom));
    // The range comes first, then the comparison is switched on, so the added station is loaded
    // for the whole range.
    nizGodina(QString::number(prva), QString::number(zadnja));
    klikni(graf.CheckBox8());
    const Susjed n = susjed();
    ASSERT_LT(n.prva, n.zadnja);
    graf.Edit3()->setText(n.ime);
    QTest::mouseClick(graf.SpeedButton2(), Qt::LeftButton);
    QTest::mouseClick(graf.SpeedButton3(), Qt::LeftButton);
    // The neighbour's series covers only the years both stations have, from the later start to the
    // earlier end.
    EXPECT_EQ(godineSerije(graf.Serija(5)), std::make_pair(std::max(prva, n.prva), std::min(zadnja, n.zadnja)));
    EXPECT_TRUE(graf.Serija(5).ULegendi);
    // Loading the neighbour's range must not show the info window or turn automatic loading off.
    EXPECT_FALSE(info.isVisible());
    EXPECT_TRUE(dm.ZahtjevPodataka.AutomatskoUcitavanje);
}

TEST_F(GrafPodataka, PrekidaciJedinicaIskljucujuJedanDrugog)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSatnima));
    // The first drawn day is read back from the year data as the raw measured value.
    const KalendarskiTrenutak dan = TrenutakIzDana(prvaVrijednost(graf.Serija(1)).x);
    const float izmjereno = PodaciGodine.Dnevna(dan.dan, dan.mjesec);

    klikni(graf.CheckBox7());
    EXPECT_TRUE(OpisMjerenja.PrikazDrugaJedinica);
    // CheckBox7 converts the values with the description's Konverzija and puts Jedinica2 on the
    // left axis.
    EXPECT_FLOAT_EQ(float(prvaVrijednost(graf.Serija(1)).y),
                    PretvoriJedinicu(OpisMjerenja.Konverzija, SmjerPretvorbe::UPrikaz, izmjereno));
    EXPECT_EQ(graf.Graf().LijevaOs.Naslov, OpisMjerenja.Jedinica2);

    // CheckBox9 (absolute) clears CheckBox7, and ticking CheckBox7 again clears CheckBox9, so only
    // one of the two is on at a time.
    klikni(graf.CheckBox9());
    EXPECT_TRUE(OpisMjerenja.PrikazApsolutno);
    EXPECT_FALSE(OpisMjerenja.PrikazDrugaJedinica);
    EXPECT_FALSE(graf.CheckBox7()->isChecked());
    EXPECT_EQ(graf.Graf().LijevaOs.Naslov, OpisMjerenja.ApsolutnaJedinica);

    klikni(graf.CheckBox7());
    EXPECT_FALSE(OpisMjerenja.PrikazApsolutno);
    EXPECT_TRUE(OpisMjerenja.PrikazDrugaJedinica);
    EXPECT_FALSE(graf.CheckBox9()->isChecked());

    klikni(graf.CheckBox7());
    EXPECT_FALSE(OpisMjerenja.PrikazDrugaJedinica);
    // Turning the second unit off gives back the raw measured value.
    EXPECT_FLOAT_EQ(float(prvaVrijednost(graf.Serija(1)).y), izmjereno);
}

TEST_F(GrafPodataka, PodzemnaVodaObrnutaOsOsimUApsolutnimRazinama)
{
    // The condition "1 = 1" adds no limit beyond the groundwater series of at least four years.
    ASSERT_NO_FATAL_FAILURE(otvori(QStringLiteral("1 = 1"), TipRazinaPodzemne));
    ASSERT_EQ(dm.A_HM.asInt(QStringLiteral("KOD")), 2);
    // For this type the y axis is reversed, and it is not reversed in absolute mode. Toggling
    // twice restores the reversal.
    EXPECT_TRUE(graf.Chart1()->yAxis->rangeReversed());
    klikni(graf.CheckBox9());
    EXPECT_FALSE(graf.Chart1()->yAxis->rangeReversed());
    klikni(graf.CheckBox9());
    EXPECT_TRUE(graf.Chart1()->yAxis->rangeReversed());
}

TEST_F(GrafPodataka, OznakaTockeDatumIVrijednost)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSatnima));
    // A comma decimal sign is set before replotting so the label is built with it. It is set back
    // to '.' at the end.
    PostaviDecimalniZnak(',');
    graf.Chart1()->replot();
    const TSerijaGrafa &s = graf.Serija(1);
    // Skips the first 40 points and takes the next non-empty one, so such a point must exist.
    const TTockaGrafa t = *std::find_if(s.Tocke.begin() + 40, s.Tocke.end(),
                                        [](const TTockaGrafa &t) { return !t.prazna; });
    const QPoint mjesto(int(std::lround(graf.Chart1()->xAxis->coordToPixel(USekunde(t.x)))),
                        int(std::lround(graf.Chart1()->yAxis->coordToPixel(t.y))));
    const KalendarskiTrenutak d = TrenutakIzDana(t.x);
    // Decimals are capped at 3. The label is "dd. mm. yyyy.\n\r", then the abbreviation, the value
    // padded to 8 and the unit.
    const int decimale = std::min<int>(OpisMjerenja.Decimale, 3);
    EXPECT_EQ(graf.TekstOznakeGrafa(mjesto),
              QStringLiteral("%1. %2. %3.\n\r").arg(d.dan, 2, 10, QLatin1Char('0')).arg(d.mjesec, 2, 10, QLatin1Char('0')).arg(d.godina) +
                  QString::fromStdString(OpisMjerenja.Kratica + " " + FiksniTekst(t.y, 8, decimale) + " " +
                                         OpisMjerenja.Jedinica));
    // A point outside the plot yields an empty label.
    EXPECT_EQ(graf.TekstOznakeGrafa(QPoint(-50, -50)), QString());
    PostaviDecimalniZnak('.');
}

TEST_F(GrafPodataka, GodineNaprijedNatragISpremanje)
{
    ASSERT_NO_FATAL_FAILURE(otvori(SaSatnima));
    const int zadnjiRedak = dm.A_Podaci.currentRow();
    graf.SpeedButton6()->click();
    // Forward on the last row does nothing, and back moves exactly one row.
    EXPECT_EQ(dm.A_Podaci.currentRow(), zadnjiRedak) << "nothing follows the last year";
    graf.SpeedButton4()->click();
    EXPECT_EQ(dm.A_Podaci.currentRow(), zadnjiRedak - 1);
    ASSERT_NO_FATAL_FAILURE(natragDo(zadnja - 1));
    // After each move the loaded year matches the current row, and the title names that year.
    EXPECT_EQ(PodaciGodine.Kod(), dm.A_Podaci.asInt(QStringLiteral("KOD")));
    EXPECT_EQ(godineSerije(graf.Serija(1)), std::make_pair(zadnja - 1, zadnja - 1));
    EXPECT_TRUE(graf.windowTitle().contains(QStringLiteral("za godinu %1").arg(zadnja - 1)));
    graf.SpeedButton6()->click();
    EXPECT_EQ(PodaciGodine.Kod(), dm.A_Podaci.asInt(QStringLiteral("KOD")));
    EXPECT_GT(dm.A_Podaci.asInt(QStringLiteral("GODINA")), zadnja - 1);

    QTemporaryDir mapa;
    // Each format must be saved with more than 1000 bytes.
    for (const char *nastavak : {"svg", "pdf", "png"}) {
        const QString put = mapa.filePath(QStringLiteral("graf.") + QLatin1String(nastavak));
        EXPECT_TRUE(graf.SpremiGraf(put)) << nastavak;
        EXPECT_GT(QFileInfo(put).size(), 1000) << nastavak;
    }
    // Saving shows a title only while it writes, so afterwards cell (0, 0) holds no text element.
    EXPECT_FALSE(graf.Chart1()->plotLayout()->hasElement(0, 0) &&
                 qobject_cast<QCPTextElement *>(graf.Chart1()->plotLayout()->element(0, 0)))
        << "the title is hidden again";

    const QString nedostupno = mapa.filePath(QStringLiteral("nema/graf.svg"));
    // The file name prompt is replaced by a path in a directory that does not exist, so saving
    // fails with exactly one error message.
    graf.ImeDatotekeZaSpremanje = [&] { return nedostupno; };
    graf.SpeedButton1()->click();
    ASSERT_EQ(dijalozi.poruke.size(), 1);
    EXPECT_TRUE(dijalozi.poruke.first().startsWith(QStringLiteral("Greška|Graf nije spremljen u datoteku ")));
}

} // namespace
