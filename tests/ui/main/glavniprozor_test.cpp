/*
 * Drives the main window against the demo server through its login panel, navigator tree, action
 * bar, search bar and modal notice. The fixture points the cache directory at a temporary folder,
 * counts beeps through the window's Zvuk callback and shows the window before each test. Logins
 * type into the edits and click the button, so they take the same path as a user. Tests check what
 * is visible before and after login, the status texts of refused logins, action titles and beeps
 * per tree level, the search rules and colours, and the notice's reading delay at a guest login.
 */
#include "ui/main/tglavni_prozor.h"

#include "data/prijava.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "ui/main/tform_obavjest.h"

#include "demoserver.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include "zapisanidijalozi.h"

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class GlavniProzor : public ::testing::Test {
protected:
    GlavniProzor()
    {
        // Set before any login, so anything cached goes into this test's temporary directory.
        qputenv("RIVOMAR_CACHE_DIR", kes.path().toUtf8());
        // Beeps are counted instead of played, so tests can compare the counts.
        prozor.Zvuk = [this] { ++zvukova; };
        prozor.show();
    }

    void prijavi(const QString &korisnik, const QString &lozinka)
    {
        // keyClicks appends to any text already there, so repeated logins must clear the edits
        // first.
        QTest::keyClicks(prozor.Edit1(), korisnik);
        QTest::keyClicks(prozor.Edit2(), lozinka);
        QTest::mouseClick(prozor.BitBtn1(), Qt::LeftButton);
    }
    void prijaviAdmin()
    {
        prijavi(QStringLiteral("ADMIN"), DemoServer::instance().password(QStringLiteral("ADMIN")));
        // A successful login hides the panel. An assert here only leaves this helper, so callers
        // that go on after it may still run.
        ASSERT_FALSE(prozor.panelPrijave()->isVisible());
    }

    // Returns the top-level tree row with the given key, or an invalid index when none matches.
    QModelIndex vrsta(int kod)
    {
        NavigacijskoStablo &s = prozor.stablo();
        for (int r = 0; r < s.rowCount(); ++r)
            if (s.index(r, 0).data(NavigacijskoStablo::KljucRole).toInt() == kod)
                return s.index(r, 0);
        return {};
    }

    // The search colours are read from the edit's Base palette colour.
    QColor boja(QLineEdit *edit) { return edit->palette().color(QPalette::Base); }

    QTemporaryDir kes;
    ZapisaniDijalozi dijalozi;
    TRIVODM dm;
    // The login goes to the demo server's host and port.
    Prijava prijava{dm, dijalozi,
                    {QStringLiteral("127.0.0.1"), QString::number(DemoServer::instance().port())}};
    // Declared before prozor, which takes it by reference.
    TForm_Obavjest obavjest;
    TGlavni_prozor prozor{dm, prijava, obavjest};
    int zvukova = 0;
};

TEST_F(GlavniProzor, BeforeLoginOnlyTheLoginPanelAndAfterItTheNavigator)
{
    EXPECT_TRUE(prozor.panelPrijave()->isVisible());
    EXPECT_FALSE(prozor.trakaPretrage()->isVisible());
    EXPECT_FALSE(prozor.trakaAkcija()->isVisible());
    EXPECT_EQ(prozor.stablo().rowCount(), 0);
    EXPECT_EQ(prozor.Edit2()->echoMode(), QLineEdit::Password);

    prijaviAdmin();
    EXPECT_TRUE(prozor.trakaPretrage()->isVisible());
    EXPECT_TRUE(prozor.trakaAkcija()->isVisible());
    EXPECT_EQ(prozor.windowTitle(), QStringLiteral("RIVOMAR [ADMIN]"));
    EXPECT_EQ(prozor.statusnaTraka()->text(), QStringLiteral("[Lokalna baza]"));
    // One top-level row for each A_HM record.
    EXPECT_EQ(prozor.stablo().rowCount(), dm.A_HM.recordCount());
    EXPECT_GT(prozor.stablo().rowCount(), 0);
    EXPECT_TRUE(dijalozi.poruke.isEmpty());
}

TEST_F(GlavniProzor, RefusedLoginsSayWhyInTheStatusBar)
{
    struct Slucaj {
        QString korisnik, lozinka, status;
    };
    const QString admin = DemoServer::instance().password(QStringLiteral("ADMIN"));
    const Slucaj slucajevi[] = {
        {QStringLiteral("ADMIN"), admin + QStringLiteral("x"), QStringLiteral("KORISNIK NEPOZNAT  [Lokalna baza]")},
        {QStringLiteral("NEPOSTOJECI"), admin, QStringLiteral("KORISNIK NEPOZNAT  [Lokalna baza]")},
        {QStringLiteral("NOVI"), DemoServer::instance().password(QStringLiteral("NOVI")),
         QStringLiteral("KORISNIK NEMA PRAVO PRISTUPA  [Lokalna baza]")},
    };
    // A wrong password and an unknown user give the same status text; only a known user without
    // access gets the other one.
    for (const Slucaj &s : slucajevi) {
        prozor.Edit1()->clear();
        prozor.Edit2()->clear();
        prijavi(s.korisnik, s.lozinka);
        EXPECT_EQ(prozor.statusnaTraka()->text(), s.status) << s.korisnik.toStdString();
        EXPECT_TRUE(prozor.panelPrijave()->isVisible());
        EXPECT_EQ(prozor.windowTitle(), QStringLiteral("RIVOMAR"));
    }
    EXPECT_TRUE(dijalozi.poruke.isEmpty());
}

TEST_F(GlavniProzor, ActionBarTitlesAndBeepsFollowTheLevel)
{
    prijaviAdmin();
    const QModelIndex povrsinske = vrsta(1);
    ASSERT_TRUE(povrsinske.isValid());
    struct Korak {
        int razina;
        const char *naslov;
        int zvukovaNakonPopisa; // beeps after pressing "Popis svih stanica"
    };
    // Counts are cumulative: every press beeps except the one at Slivno područje.
    const Korak koraci[] = {{0, "Tip mjerenja", 1}, {1, "Slivno područje", 1}, {2, "Vodotok", 2},
                            {3, "Stanica", 3},      {4, "Mjerenje", 4}};
    QModelIndex cvor = povrsinske;
    for (const Korak &k : koraci) {
        // Each step goes down to the first child of the previous node.
        if (k.razina > 0) {
            ASSERT_GT(prozor.stablo().rowCount(cvor), 0) << k.razina;
            cvor = prozor.stablo().index(0, 0, cvor);
        }
        prozor.fcDBTreeView1()->setCurrentIndex(cvor);
        EXPECT_EQ(prozor.naslovAkcija()->text(), QString::fromUtf8(k.naslov));
        // Action 1 is the "Popis svih stanica" press the field comment refers to.
        prozor.AkcijaKliknuta(1);
        EXPECT_EQ(zvukova, k.zvukovaNakonPopisa) << k.naslov;
    }
    // Groundwater watercourses are areas.
    const QModelIndex podzemne = vrsta(2);
    prozor.fcDBTreeView1()->setCurrentIndex(podzemne);
    const QModelIndex sliv = prozor.stablo().index(0, 0, podzemne);
    prozor.fcDBTreeView1()->setCurrentIndex(sliv);
    // The third level under groundwater is the watercourse level, titled Područje.
    prozor.fcDBTreeView1()->setCurrentIndex(prozor.stablo().index(0, 0, sliv));
    EXPECT_EQ(prozor.naslovAkcija()->text(), QStringLiteral("Područje"));
}

TEST_F(GlavniProzor, SearchColoursCyclingAndTheCodeRule)
{
    prijaviAdmin();
    const QModelIndex povrsinske = vrsta(1);
    prozor.fcDBTreeView1()->setCurrentIndex(povrsinske);
    prozor.fcDBTreeView1()->setCurrentIndex(prozor.stablo().index(0, 0, povrsinske));

    // By code: "12a" is searched as "0000".
    prozor.izborPretrage(2)->click();
    EXPECT_FALSE(prozor.editPretrage(1)->isEnabled());
    EXPECT_TRUE(prozor.editPretrage(2)->isEnabled());
    QTest::keyClicks(prozor.editPretrage(2), QStringLiteral("12a"));
    QTest::mouseClick(prozor.gumbTrazi(), Qt::LeftButton);
    EXPECT_EQ(prozor.editPretrage(2)->text(), QStringLiteral("0000"));
    // A search that finds nothing colours the edit BojaNistaNadeno.
    EXPECT_EQ(boja(prozor.editPretrage(2)), TGlavni_prozor::BojaNistaNadeno);

    // By name: every press shows the next station; past the last the edit turns yellow.
    prozor.izborPretrage(1)->click();
    // Switching to search by name clears the code edit and resets its colour.
    EXPECT_TRUE(prozor.editPretrage(2)->text().isEmpty());
    EXPECT_EQ(boja(prozor.editPretrage(2)), TGlavni_prozor::BojaNormalna);
    QTest::keyClicks(prozor.editPretrage(1), QStringLiteral("a"));
    QList<QVariant> prikazane;
    // At most 20 presses, stopping once the edit turns BojaNemaDaljnjih. Each press must land on a
    // level-3 station whose name contains A.
    for (int i = 0; i < 20 && boja(prozor.editPretrage(1)) != TGlavni_prozor::BojaNemaDaljnjih; ++i) {
        QTest::mouseClick(prozor.gumbTrazi(), Qt::LeftButton);
        const QModelIndex trenutni = prozor.fcDBTreeView1()->currentIndex();
        ASSERT_EQ(NavigacijskoStablo::Razina(trenutni), 3);
        EXPECT_TRUE(trenutni.data().toString().toUpper().contains(QLatin1Char('A')));
        prikazane << trenutni.data(NavigacijskoStablo::KljucRole);
    }
    ASSERT_EQ(boja(prozor.editPretrage(1)), TGlavni_prozor::BojaNemaDaljnjih);
    ASSERT_GE(prikazane.size(), 3);
    // The press that finds no further match leaves the previous station selected, so the last two
    // recorded keys are equal.
    EXPECT_EQ(prikazane.last(), prikazane[prikazane.size() - 2]);
    // The next press wraps around to the first match and resets the colour.
    QTest::mouseClick(prozor.gumbTrazi(), Qt::LeftButton);
    EXPECT_EQ(prozor.fcDBTreeView1()->currentIndex().data(NavigacijskoStablo::KljucRole), prikazane.first());
    EXPECT_EQ(boja(prozor.editPretrage(1)), TGlavni_prozor::BojaNormalna);
}

TEST_F(GlavniProzor, TheNoticeCanBeClosedOnlyAfterFiveSeconds)
{
    // Watches the modal notice from inside its loop: disabled when it appears, refusing to
    // close early, and enabled only after the reading time.
    QElapsedTimer sat;
    qint64 prikazana = -1;
    qint64 omogucena = -1;
    bool zatvorenaPrerano = false;
    QTimer promatrac;
    // Polls every 50 ms; the timer keeps firing inside the notice's modal loop.
    promatrac.setInterval(50);
    QObject::connect(&promatrac, &QTimer::timeout, [&] {
        if (!obavjest.isVisible())
            return;
        if (prikazana < 0) {
            prikazana = sat.elapsed();
            EXPECT_FALSE(obavjest.gumbZatvori()->isEnabled());
            // An early reject must not close the notice.
            obavjest.reject();
            zatvorenaPrerano = !obavjest.isVisible();
        }
        if (obavjest.gumbZatvori()->isEnabled()) {
            omogucena = sat.elapsed();
            QTest::mouseClick(obavjest.gumbZatvori(), Qt::LeftButton);
        } else if (sat.elapsed() - prikazana > 3 * TForm_Obavjest::VrijemeCitanjaMs) {
            obavjest.accept();
        }
    });
    sat.start();
    promatrac.start();
    // The guest login opens the notice modally, so prijavi returns only after the notice is
    // closed.
    prijavi(QStringLiteral("GOST"), DemoServer::instance().password(QStringLiteral("GOST")));
    promatrac.stop();
    ASSERT_GE(prikazana, 0) << "the notice was not shown";
    EXPECT_FALSE(zatvorenaPrerano);
    ASSERT_GE(omogucena, 0) << "Zatvori was never enabled";
    // The 100 ms margin allows for the 50 ms polling and timer jitter.
    EXPECT_GE(omogucena - prikazana, TForm_Obavjest::VrijemeCitanjaMs - 100);
    EXPECT_FALSE(obavjest.isVisible());
    EXPECT_FALSE(obavjest.tekst()->toPlainText().isEmpty());
    // The guest gets no save right.
    EXPECT_FALSE(prijava.SpremanjeDozvoljeno);
}

} // namespace
