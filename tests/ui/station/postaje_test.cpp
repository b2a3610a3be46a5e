/*
 * Drives the station window as a user would, against the demo server. The fixture logs in, walks
 * the main navigation tree to a station and opens it, then picks types in the station window's own
 * tree. Every callback through which the window would open another window is replaced by a lambda
 * that appends a label to `otvoreni`. Each test can then check which windows would open, and in
 * what order, without opening them. Widgets are checked together with the state of the datasets in
 * `dm`, and a timer closes any notice so that waits on it return.
 */
#include "ui/station/tform_postaje.h"

#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "data/prijava.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "ui/main/tform_obavjest.h"
#include "ui/main/tglavni_prozor.h"
#include "ui/station/mrezapostaje.h"
#include "ui/station/pregledmemoa.h"

#include "demoserver.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

// Keeps each message box as "caption|text" so a test can assert that none appeared; ending the
// program does nothing here.
class TihiDijalozi : public UserDialogs {
public:
    void showMessage(const QString &caption, const QString &text) override { poruke << caption + QLatin1Char('|') + text; }
    void endProgram() override {}
    QStringList poruke;
};

// Each test gets a fresh data module, login, main window and station window, wired together in the
// constructor before the main window is shown.
class Postaje : public ::testing::Test {
protected:
    Postaje()
    {
        // Points the program's cache at this test's own temporary directory.
        qputenv("RIVOMAR_CACHE_DIR", kes.path().toUtf8());
        dm.OknoPostajeVidljivo = [this] { return postaje.isVisible(); };
        dm.PostaviIzgled = [this] { postaje.PostaviIzgled(); };
        // Only a choice at tree level 3 or deeper shows the station window, so choosing a kind or
        // basin node leaves it hidden.
        glavni.Prikaz = [this](int razina) {
            if (razina >= 3)
                postaje.PrikaziPostaju();
        };
        // Each opener records a label in `otvoreni` instead of opening a window; tests compare the
        // list to see what a click would open and in what order.
        postaje.OtvoriTabeluDnevnih = [this] { otvoreni << QStringLiteral("dnevni"); };
        postaje.OtvoriSatnePodatke = [this] { otvoreni << QStringLiteral("satni"); };
        postaje.PripremiGraf = [this] { otvoreni << QStringLiteral("priprema grafa"); };
        postaje.OtvoriGraf = [this] { otvoreni << QStringLiteral("graf"); };
        postaje.OtvoriVodomjerenja = [this] { otvoreni << QStringLiteral("vodomjerenja"); };
        postaje.OtvoriProfile = [this] { otvoreni << QStringLiteral("profili"); };
        postaje.OtvoriKrivulje = [this] { otvoreni << QStringLiteral("krivulje"); };
        postaje.OtvoriIspise = [this](const QString &naslov) { otvoreni << naslov; };
        // A user's notice would wait for its reading time; these tests do not read it.
        zatvaracObavijesti.setInterval(20);
        // Every 20 ms, a notice found open is accepted, so code that waits for the notice to be
        // dismissed goes on.
        QObject::connect(&zatvaracObavijesti, &QTimer::timeout, &obavjest, [this] {
            if (obavjest.isVisible())
                obavjest.accept();
        });
        zatvaracObavijesti.start();
        glavni.show();
    }
    // The body runs before any member is destroyed, so the window's hide path still finds `dm` and
    // `glavni` alive.
    ~Postaje() override { postaje.hide(); }

    // Types the user name and the demo server's password for that user into the login edits, then
    // clicks the login button. The ASSERT only leaves this helper, so a failed login still lets
    // the calling test go on.
    void prijavi(const char *korisnik = "ADMIN")
    {
        const QString ime = QString::fromLatin1(korisnik);
        QTest::keyClicks(glavni.Edit1(), ime);
        QTest::keyClicks(glavni.Edit2(), DemoServer::instance().password(ime));
        QTest::mouseClick(glavni.BitBtn1(), Qt::LeftButton);
        ASSERT_FALSE(glavni.panelPrijave()->isVisible());
    }

    // Walks the main tree down by the texts of the nodes, choosing each as a user would.
    QModelIndex odaberi(const QStringList &put)
    {
        // The first child whose text contains the part wins. For the Zagreb path: the first top
        // node containing "Površinske", then its first child containing "Sava", then that node's
        // first child containing "Sava", then the child containing "Zagreb". An unmatched part
        // returns an invalid index, and the nodes chosen before it stay chosen.
        NavigacijskoStablo &s = glavni.stablo();
        QModelIndex cvor;
        for (const QString &dio : put) {
            QModelIndex nadeni;
            for (int r = 0; r < s.rowCount(cvor) && !nadeni.isValid(); ++r)
                if (s.index(r, 0, cvor).data().toString().contains(dio))
                    nadeni = s.index(r, 0, cvor);
            if (!nadeni.isValid())
                return {};
            // Setting the current index is what a user's click does, so the main window reacts
            // through its own selection handling.
            glavni.fcDBTreeView1()->setCurrentIndex(nadeni);
            cvor = nadeni;
        }
        return cvor;
    }

    void otvoriPostaju(const QStringList &put)
    {
        ASSERT_TRUE(odaberi(put).isValid()) << put.join(QLatin1Char('/')).toStdString();
        // Action 0 of the main window shows the current node; it is expected to open the station
        // window for a station node.
        glavni.AkcijaKliknuta(0);
        ASSERT_TRUE(postaje.isVisible());
    }

    // Chooses the type node of the station tree whose type code is given.
    bool odaberiTip(qint64 tip)
    {
        // Relies on the station tree's top rows being in the same order as the records of
        // `A_Mjerenja`, so row r of the dataset is row r of the model.
        for (int r = 0; r < dm.A_Mjerenja.recordCount(); ++r)
            if (dm.A_Mjerenja.asInt(r, QStringLiteral("TIP_MJERENJA")) == tip) {
                postaje.stabloSerija()->setCurrentIndex(postaje.modelSerija().index(r, 0));
                // True only if the selection really moved the dataset to that row and updated
                // `OpisMjerenja`; an absent type gives false.
                return dm.A_Mjerenja.currentRow() == r && OpisMjerenja.Tip == tip;
            }
        return false;
    }

    // Text of item i in the given item group of the station window.
    QString stavka(int grupa, int i) { return postaje.stavke(grupa)->item(i)->text(); }

    QTemporaryDir kes;
    TihiDijalozi dijalozi;
    TRIVODM dm;
    // Members are built in declaration order, so `dm`, `dijalozi` and `obavjest` exist before
    // `prijava`, `glavni` and `postaje` that take them. The login goes to the demo server on the
    // local address at the server's port.
    Prijava prijava{dm, dijalozi, {QStringLiteral("127.0.0.1"), QString::number(DemoServer::instance().port())}};
    TForm_Obavjest obavjest;
    TGlavni_prozor glavni{dm, prijava, obavjest};
    TForm_Postaje postaje{dm, glavni};
    QStringList otvoreni;
    QTimer zatvaracObavijesti;
};

// "Sava" appears twice because the walk matches one level at a time, by substring.
const QStringList Zagreb{QStringLiteral("Površinske"), QStringLiteral("Sava"), QStringLiteral("Sava"),
                         QStringLiteral("Zagreb")};

TEST_F(Postaje, PrikazOpensTheStationOfTheTreeAndHidingClosesItsDatasets)
{
    prijavi();
    // With the tree still on a node above station level after login, the action must leave the
    // window hidden.
    glavni.AkcijaKliknuta(0);
    EXPECT_FALSE(postaje.isVisible()) << "nothing is opened from a kind node";

    otvoriPostaju(Zagreb);
    EXPECT_EQ(postaje.windowTitle(), QStringLiteral("Stanica: Zagreb"));
    EXPECT_EQ(postaje.edit(QStringLiteral("Ime"))->text(), QStringLiteral("Zagreb"));
    EXPECT_EQ(postaje.edit(QStringLiteral("Vodotok"))->text(), QStringLiteral("Sava"));
    EXPECT_EQ(postaje.edit(QStringLiteral("Sliv"))->text(), dm.A_postaje_sve.asString(QStringLiteral("IME_SLIVA")));
    EXPECT_EQ(postaje.edit(QString::fromUtf8("Šifra"))->text(), QStringLiteral("3015"));
    // Only the day, the month and the format are fixed here; the year is read back from the
    // station row, so the check follows the demo data.
    EXPECT_EQ(postaje.edit(QString::fromUtf8("Početak rada"))->text(),
              QString::fromUtf8("01. siječnja %1.").arg(dm.A_postaje_sve.asDateTime(QStringLiteral("POCETAK_RADA")).date().year()));
    EXPECT_TRUE(postaje.edit(QStringLiteral("Kraj rada"))->text().isEmpty());
    // An elevation with exactly three decimals; either decimal separator is accepted, so the check
    // does not depend on locale.
    EXPECT_TRUE(postaje.edit(QStringLiteral("Kota nule"))->text().contains(QRegularExpression(QStringLiteral("^\\d+[.,]\\d{3}$"))))
        << postaje.edit(QStringLiteral("Kota nule"))->text().toStdString();
    EXPECT_TRUE(postaje.edit(QStringLiteral("Gaus-Krueger X"))->text().contains(QLatin1Char('-')));

    // The station's types are the tree's first level; the current one is expanded into its
    // series, and the layout follows the current type.
    ASSERT_GT(dm.A_Mjerenja.recordCount(), 3);
    // One top node per type of the station.
    EXPECT_EQ(postaje.modelSerija().rowCount(), dm.A_Mjerenja.recordCount());
    // The current type's node has one child per series record and is expanded. Its text is the
    // kind, three spaces, then the years.
    const QModelIndex tip = postaje.modelSerija().CvorTekucegTipa();
    ASSERT_TRUE(tip.isValid());
    EXPECT_EQ(postaje.modelSerija().rowCount(tip), dm.A_Mjerenja_1.recordCount());
    EXPECT_TRUE(postaje.stabloSerija()->isExpanded(tip));
    EXPECT_EQ(tip.data().toString(), dm.A_Mjerenja.asString(QStringLiteral("VRSTA_MJERENJA")) + QStringLiteral("   ")
                                         + dm.A_Mjerenja.asString(QStringLiteral("GODINE_MJERENJA")));
    EXPECT_EQ(OpisMjerenja.Tip, dm.A_Mjerenja.asInt(QStringLiteral("TIP_MJERENJA")));
    // All of these are opened for the station by showing the window.
    for (ClientDataSet *skup : {&dm.A_Mjerenja_1, &dm.A_postaje_sve, &dm.A_Podaci, &dm.A_Vodomjerenja, &dm.A_Profili,
                                &dm.A_Dodinfo})
        EXPECT_TRUE(skup->isActive()) << skup->name().toStdString();
    EXPECT_GT(dm.A_Dodinfo.recordCount(), 0);
    // The grid of additional information has one row per record.
    EXPECT_EQ(postaje.mrezaDodatnih()->model()->rowCount(), dm.A_Dodinfo.recordCount());
    // The technical report item has no caption when connected to the local demo database.
    EXPECT_EQ(stavka(TForm_Postaje::GrupaIzvjestaji, TForm_Postaje::IzvjestajTehnicki), QString())
        << "the local database is neither site";

    // Hiding closes the station's datasets. `A_Mjerenja` is fed from the main window's chain, so
    // it stays open.
    postaje.hide();
    for (ClientDataSet *skup : {&dm.A_Mjerenja_1, &dm.A_postaje_sve, &dm.A_Podaci, &dm.A_Vodomjerenja, &dm.A_Profili,
                                &dm.A_Dodinfo})
        EXPECT_FALSE(skup->isActive()) << skup->name().toStdString();
    EXPECT_TRUE(dm.A_Mjerenja.isActive()) << "the main window's chain stays";
    // No message box may appear during the whole open/close cycle.
    EXPECT_TRUE(dijalozi.poruke.isEmpty());
}

TEST_F(Postaje, LayoutFollowsTheTypeChosenInTheTree)
{
    prijavi();
    otvoriPostaju(Zagreb);
    using M = MrezaPostaje;
    // One case per type code: the one grid that must be shown and the seven captions of the
    // "Podaci" group.
    struct Slucaj {
        qint64 tip;
        M mreza;
        QStringList stavke; // "Podaci" captions 0 to 6
    };
    // Year types have captions on items 0 to 3 only; items 4 to 6 stay empty.
    const QStringList godine{QStringLiteral("Tabela dnevnih"), QStringLiteral("Tabela satnih"),
                             QStringLiteral("Graf podataka"), QStringLiteral("Komentar"), {}, {}, {}};
    // Type 100 differs from 200 only in the extra item 6.
    QStringList krivulje = godine;
    krivulje[6] = QStringLiteral("Krivulje");
    const Slucaj slucajevi[] = {
        {5, M::GodineSNulom, godine},
        {100, M::Godine, krivulje},
        {200, M::Godine, godine},
        {2000, M::Vodomjerenja, {{}, {}, {}, {}, QStringLiteral("Vodomjerenja"), {}, {}}},
        {2002, M::Profili, {{}, {}, {}, {}, {}, QStringLiteral("Profili"), {}}},
    };
    for (const Slucaj &s : slucajevi) {
        ASSERT_TRUE(odaberiTip(s.tip)) << s.tip;
        // Exactly one of the four grids is both visible and enabled for each type; the rest are
        // hidden and disabled.
        for (M m : {M::Godine, M::GodineSNulom, M::Vodomjerenja, M::Profili}) {
            EXPECT_EQ(postaje.mreza(m)->isVisible(), m == s.mreza) << s.tip << " grid " << int(m);
            EXPECT_EQ(postaje.mreza(m)->isEnabled(), m == s.mreza) << s.tip << " grid " << int(m);
        }
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(stavka(TForm_Postaje::GrupaPodaci, i), s.stavke[i]) << s.tip << " item " << i;
        // At this surface station every type keeps the river edit and the surface panel. The
        // object edit and the Prikaz label stay hidden.
        EXPECT_TRUE(postaje.edit(QStringLiteral("Vodotok"))->isVisible());
        EXPECT_FALSE(postaje.edit(QStringLiteral("Objekt"))->isVisible());
        EXPECT_TRUE(postaje.panelPovrsinske()->isVisible());
        EXPECT_FALSE(postaje.labelaPrikaz()->isVisible());
    }

    // Under gaugings the items of the year types do nothing; the gaugings item opens its window.
    ASSERT_TRUE(odaberiTip(2000));
    EXPECT_EQ(postaje.mreza(M::Vodomjerenja)->model()->rowCount(), dm.A_Vodomjerenja.recordCount());
    // Clicking all seven items opens only the gaugings window, so items whose captions are empty
    // for this type do nothing.
    for (int i = 0; i < 7; ++i)
        postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, i);
    EXPECT_EQ(otvoreni, QStringList{QStringLiteral("vodomjerenja")});
    otvoreni.clear();
    ASSERT_TRUE(odaberiTip(2002));
    // Under 2002 the profiles item opens its window and the gaugings item stays inert.
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 5);
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 4);
    EXPECT_EQ(otvoreni, QStringList{QStringLiteral("profili")});
    otvoreni.clear();
    ASSERT_TRUE(odaberiTip(100));
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 6);
    EXPECT_EQ(otvoreni, QStringList{QStringLiteral("krivulje")});
    otvoreni.clear();
    // Type 200 has no caption on item 6, so the same click opens nothing.
    ASSERT_TRUE(odaberiTip(200));
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 6);
    EXPECT_TRUE(otvoreni.isEmpty());

    // The current type is still 200. The expected title names the station and the river, then a
    // bracketed text, joined by two spaces.
    postaje.StavkaKliknuta(TForm_Postaje::GrupaIzvjestaji, TForm_Postaje::Ispisi);
    EXPECT_EQ(otvoreni, QStringList{QStringLiteral("Ispis podataka - Zagreb, Sava  [Temperatura vode]")});
}

TEST_F(Postaje, GroundwaterShowsTheObjectAndThePrikazToggle)
{
    prijavi();
    // A groundwater station, reached through its own path in the main tree.
    otvoriPostaju({QStringLiteral("Podzemne"), QStringLiteral("Zagrebački"), QStringLiteral("Zapadno"),
                   QStringLiteral("Mala Mlaka")});
    ASSERT_TRUE(odaberiTip(50));
    // The groundwater layout swaps the river edit for the object edit, shows the groundwater panel
    // instead of the surface one, and shows the Prikaz label.
    EXPECT_TRUE(postaje.mreza(MrezaPostaje::GodineSNulom)->isVisible());
    EXPECT_FALSE(postaje.edit(QStringLiteral("Vodotok"))->isVisible());
    EXPECT_TRUE(postaje.edit(QStringLiteral("Objekt"))->isVisible());
    EXPECT_EQ(postaje.edit(QStringLiteral("Objekt"))->text(), dm.A_postaje_sve.asString(QStringLiteral("_IME_OBJEKTA")));
    EXPECT_FALSE(postaje.edit(QStringLiteral("Objekt"))->text().isEmpty());
    EXPECT_TRUE(postaje.panelPodzemne()->isVisible());
    EXPECT_FALSE(postaje.panelPovrsinske()->isVisible());
    EXPECT_TRUE(postaje.labelaPrikaz()->isVisible());

    // Field i of the station panel matches year column i: the elevations and the two coordinates.
    const QString polja[5] = {QStringLiteral("Kota nule"), QStringLiteral("Kota terena"),
                              QStringLiteral("Kota donjeg ruba filtra"), QStringLiteral("Gaus-Krueger X"),
                              QStringLiteral("Gaus-Krueger Y")};
    const QString godine[5] = {QStringLiteral("_kota_nule"), QStringLiteral("_kota_terena"),
                               QStringLiteral("_kota_filtra"), QStringLiteral("_gk_koordinata_x"),
                               QStringLiteral("_gk_koordinata_y")};
    // The station's own values and the edits' normal background are kept to compare against after
    // the toggle is turned off.
    QStringList postaja;
    for (const QString &p : polja)
        postaja << postaje.edit(p)->text();
    const QColor normalna = postaje.edit(polja[0])->palette().color(QPalette::Base);

    // The year grid starts on the newest year; the toggle shows that year's values in yellow.
    ASSERT_GT(dm.A_Podaci.recordCount(), 1);
    // The year grid opens on the last row.
    EXPECT_EQ(dm.A_Podaci.currentRow(), dm.A_Podaci.recordCount() - 1);
    // Clicking the label switches the edits to the current year row's values, each with the year
    // background colour.
    QTest::mouseClick(postaje.labelaPrikaz(), Qt::LeftButton);
    EXPECT_TRUE(postaje.IzgledGodinaNaGodini());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(postaje.edit(polja[i])->text(), dm.A_Podaci.asString(godine[i])) << i;
        EXPECT_EQ(postaje.edit(polja[i])->palette().color(QPalette::Base), TForm_Postaje::BojaGodineUIzgledu);
    }
    // This field must not be empty in the demo year, or the comparisons above could pass on two
    // empty strings.
    EXPECT_FALSE(postaje.edit(polja[1])->text().isEmpty());
    // Bound to the year row, the edits follow the year grid.
    QTableView *mreza = postaje.mreza(MrezaPostaje::GodineSNulom);
    // Moving the grid moves `A_Podaci`, and the bound edits follow it without another toggle.
    mreza->setCurrentIndex(mreza->model()->index(0, 0));
    EXPECT_EQ(dm.A_Podaci.currentRow(), 0);
    EXPECT_EQ(postaje.edit(polja[0])->text(), dm.A_Podaci.asString(godine[0]));

    // Toggling back restores the station row's texts and the normal background.
    postaje.PrikazClick();
    EXPECT_FALSE(postaje.IzgledGodinaNaGodini());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(postaje.edit(polja[i])->text(), postaja[i]) << i;
        EXPECT_EQ(postaje.edit(polja[i])->palette().color(QPalette::Base), normalna);
    }

    // No year row: the edits are empty and yellow.
    dm.A_Podaci.setFilter(QStringLiteral("GODINA"), QStringLiteral("1500"));
    postaje.PrikazClick();
    for (const QString &p : polja) {
        EXPECT_TRUE(postaje.edit(p)->text().isEmpty()) << p.toStdString();
        EXPECT_EQ(postaje.edit(p)->palette().color(QPalette::Base), TForm_Postaje::BojaGodineUIzgledu);
    }

    // Showing the window again goes back to the station row, and without the old filter.
    postaje.hide();
    // Reopening resets the window: the toggle is off, and the filter set above is gone, so the
    // years come back.
    glavni.AkcijaKliknuta(0);
    EXPECT_FALSE(postaje.IzgledGodinaNaGodini());
    EXPECT_FALSE(dm.A_Podaci.isFiltered());
    EXPECT_GT(dm.A_Podaci.recordCount(), 1);
}

TEST_F(Postaje, YearGridColoursOnRealRows)
{
    // This user also sees the working copies (version 2) of the automatic stations.
    prijavi("HIDROLOG");
    otvoriPostaju(Zagreb);
    ASSERT_TRUE(odaberiTip(5));
    QTableView *mreza = postaje.mreza(MrezaPostaje::GodineSNulom);
    QAbstractItemModel *model = mreza->model();
    ASSERT_EQ(model->rowCount(), dm.A_Podaci.recordCount());
    // The background a cell's model reports, before the view paints a selection over it.
    const auto boja = [&](int r, int s) { return model->index(r, s).data(Qt::BackgroundRole).value<QColor>(); };
    // Expected colour of a daily or hourly cell: grey unless the flag is "D"; otherwise pink when
    // bit 0x200 of the attributes is set, else green. For example, "D" with attributes 0x201 gives
    // pink, and "N" gives grey whatever the attributes.
    const auto dnevnaIliSatna = [](const QString &ima, qint64 atributi) {
        return ima != QStringLiteral("D") ? QColor(0xE6, 0xE6, 0xE6)
               : (atributi & 0x200)      ? QColor(0xFB, 0x97, 0xB0)
                                         : QColor(0xCA, 0xFF, 0xCA);
    };
    // `verzija2` ends on the last row of version 2; `bezSatnih` counts rows without hourly data.
    int verzija2 = -1;
    int bezSatnih = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        const qint64 verzija = dm.A_Podaci.asInt(r, QStringLiteral("VERZIJA_ZAPISA"));
        if (verzija == 2)
            verzija2 = r;
        EXPECT_EQ(boja(r, 0), verzija == 2 ? QColor(0xA6, 0xD2, 0xD2) : QColor(Qt::white)) << r;
        const QString kota = dm.A_Podaci.asString(r, QStringLiteral("_kota_nule"));
        const bool siva = kota.isEmpty() || kota == QStringLiteral("???") || kota.contains(QLatin1Char('('));
        EXPECT_EQ(model->index(r, 1).data(Qt::BackgroundRole).isValid(), siva) << r;
        EXPECT_EQ(model->index(r, 1).data().toString(), kota);
        const qint64 atrD = dm.A_Podaci.asInt(r, QStringLiteral("ATRIBUTI_GODINE_DNEVNI"));
        const qint64 atrS = dm.A_Podaci.asInt(r, QStringLiteral("ATRIBUTI_GODINE_SATNI"));
        const QString satne = dm.A_Podaci.asString(r, QStringLiteral("IMA_SATNE"));
        EXPECT_EQ(boja(r, 2), dnevnaIliSatna(dm.A_Podaci.asString(r, QStringLiteral("IMA_DNEVNE")), atrD)) << r;
        EXPECT_EQ(boja(r, 3), dnevnaIliSatna(satne, atrS)) << r;
        // The hourly column also carries a check state that follows the hourly flag.
        EXPECT_EQ(model->index(r, 3).data(Qt::CheckStateRole).toInt(),
                  satne == QStringLiteral("D") ? Qt::Checked : Qt::Unchecked);
        const bool komentar = dm.A_Podaci.asString(r, QStringLiteral("IMA_KOMENTAR")) == QStringLiteral("D");
        EXPECT_EQ(boja(r, 4), komentar ? QColor(0xFF, 0, 0) : QColor(0xE6, 0xE6, 0xE6)) << r;
        bezSatnih += satne == QStringLiteral("D") ? 0 : 1;
    }
    // Both conditions make sure the demo data exercises the version colour and the unchecked
    // hourly branch.
    ASSERT_GE(verzija2, 0) << "the demo's working copy is missing";
    EXPECT_GT(bezSatnih, 0);

    // Drawn: the selected year keeps its version's colour, a selected data cell the grid's
    // selection colour.
    mreza->setCurrentIndex(model->index(verzija2, 0));
    EXPECT_EQ(dm.A_Podaci.currentRow(), verzija2);
    // Grabs the viewport as painted and samples two pixels inside the cell's left edge at its
    // vertical centre. The result is the drawn colour, selection included, not the model's.
    const auto piksel = [&](int r, int s) {
        const QImage slika = mreza->viewport()->grab().toImage();
        const QRect celija = mreza->visualRect(model->index(r, s));
        return QColor(slika.pixel(celija.left() + 2, celija.center().y()));
    };
    // The selected year cell keeps its version colour instead of the view's selection colour.
    EXPECT_EQ(piksel(verzija2, 0), QColor(0xA6, 0xD2, 0xD2));
    mreza->setCurrentIndex(model->index(verzija2, 2));
    // A selected data cell shows the selection, so its drawn colour differs from its model
    // background.
    EXPECT_NE(piksel(verzija2, 2), boja(verzija2, 2));
    EXPECT_EQ(piksel(verzija2, 0), QColor(0xA6, 0xD2, 0xD2)) << "unselected, the year shows its version too";
}

TEST_F(Postaje, ChoosingAYearMakesItCurrentBeforeTheDataWindowOpens)
{
    prijavi();
    otvoriPostaju(Zagreb);
    ASSERT_TRUE(odaberiTip(5));
    QTableView *mreza = postaje.mreza(MrezaPostaje::GodineSNulom);
    // Rows 1 and 2 are both used below.
    ASSERT_GT(mreza->model()->rowCount(), 2);
    mreza->setCurrentIndex(mreza->model()->index(1, 0));
    ASSERT_EQ(dm.A_Podaci.currentRow(), 1);
    const qint64 kod = dm.A_Podaci.asInt(QStringLiteral("KOD"));
    // The loaded year must differ from row 1's before the click, or the check after it would prove
    // nothing.
    ASSERT_NE(PodaciGodine.Kod(), kod);

    qint64 kodPriOtvaranju = -1;
    // Captures the loaded year's code at the moment the daily table opens, so the check shows the
    // year was loaded before the window was asked to open.
    postaje.OtvoriTabeluDnevnih = [&] {
        otvoreni << QStringLiteral("dnevni");
        kodPriOtvaranju = PodaciGodine.Kod();
    };
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 0);
    EXPECT_EQ(otvoreni, QStringList{QStringLiteral("dnevni")});
    EXPECT_EQ(kodPriOtvaranju, kod);

    mreza->setCurrentIndex(mreza->model()->index(2, 0));
    // The hourly item loads the newly chosen row 2 the same way.
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 1);
    EXPECT_EQ(PodaciGodine.Kod(), dm.A_Podaci.asInt(QStringLiteral("KOD")));
    // The graph item calls two openers, preparation first; the list also fixes the order of all
    // four calls.
    postaje.StavkaKliknuta(TForm_Postaje::GrupaPodaci, 2);
    EXPECT_EQ(otvoreni, (QStringList{QStringLiteral("dnevni"), QStringLiteral("satni"),
                                     QStringLiteral("priprema grafa"), QStringLiteral("graf")}));
    // Opening data windows leaves the current type unchanged.
    EXPECT_EQ(OpisMjerenja.Tip, 5);
}

TEST_F(Postaje, ASeriesNodeFiltersTheYearsAndATypeNodeShowsThemAll)
{
    prijavi();
    otvoriPostaju(Zagreb);
    ASSERT_TRUE(odaberiTip(100));
    // Number of years of the whole type, without a series filter.
    const int sve = dm.A_Podaci.recordCount();
    const QModelIndex tip = postaje.modelSerija().CvorTekucegTipa();
    ASSERT_GT(postaje.modelSerija().rowCount(tip), 0);
    const QModelIndex serija = postaje.modelSerija().index(0, 0, tip);
    // The first series node under the type is labelled with the subkind of the first series
    // record.
    EXPECT_EQ(serija.data().toString(), dm.A_Mjerenja_1.asString(0, QStringLiteral("PODVRSTA_MJERENJA")));
    // Choosing a series filters the years to its subtype, records the subtype in `OpisMjerenja`,
    // and moves to the last remaining year.
    postaje.stabloSerija()->setCurrentIndex(serija);
    EXPECT_TRUE(dm.A_Podaci.isFiltered());
    const qint64 podtip = dm.A_Mjerenja_1.asInt(QStringLiteral("PODTIP_MJERENJA"));
    EXPECT_EQ(OpisMjerenja.Podtip, podtip);
    ASSERT_GT(dm.A_Podaci.recordCount(), 0);
    for (int r = 0; r < dm.A_Podaci.recordCount(); ++r)
        EXPECT_EQ(dm.A_Podaci.asInt(r, QStringLiteral("PODTIP_MJERENJA")), podtip);
    EXPECT_EQ(dm.A_Podaci.currentRow(), dm.A_Podaci.recordCount() - 1);

    // Choosing the type node again removes the filter and returns to the last of all years.
    postaje.stabloSerija()->setCurrentIndex(tip);
    EXPECT_FALSE(dm.A_Podaci.isFiltered());
    EXPECT_EQ(dm.A_Podaci.recordCount(), sve);
    EXPECT_EQ(dm.A_Podaci.currentRow(), sve - 1);
}

TEST_F(Postaje, MemoItemsShowTheMemoUnderItsCaption)
{
    prijavi();
    otvoriPostaju(Zagreb);
    ASSERT_TRUE(odaberiTip(5));
    struct Slucaj {
        int grupa, stavka;
        QString naslov;
    };
    // The first year with a comment is made current so that the year comment item has a text to
    // show.
    int komentar = -1;
    for (int r = 0; r < dm.A_Podaci.recordCount() && komentar < 0; ++r)
        if (dm.A_Podaci.asString(r, QStringLiteral("IMA_KOMENTAR")) == QStringLiteral("D"))
            komentar = r;
    ASSERT_GE(komentar, 0);
    dm.A_Podaci.moveTo(komentar);
    const Slucaj slucajevi[] = {
        {TForm_Postaje::GrupaStanica, TForm_Postaje::HistorijatStanice, QStringLiteral("Historijat stanice Zagreb")},
        {TForm_Postaje::GrupaStanica, TForm_Postaje::KomentarStanice, QStringLiteral("Komentar stanice Zagreb")},
        {TForm_Postaje::GrupaPodaci, 3,
         QStringLiteral("Komentar godine ") + dm.A_Podaci.asString(QStringLiteral("GODINA")) + QStringLiteral(",  Zagreb")},
    };
    for (const Slucaj &s : slucajevi) {
        QString naslov;
        QString tekst;
        bool prikazan = false;
        // The fetch waits in a loop of its own, so the watcher waits for the editor to appear.
        QTimer promatrac;
        promatrac.setInterval(20);
        QObject::connect(&promatrac, &QTimer::timeout, [&] {
            if (!postaje.memo()->isVisible())
                return;
            promatrac.stop();
            prikazan = true;
            naslov = postaje.memo()->windowTitle();
            tekst = postaje.memo()->tekst()->toPlainText();
            QTest::keyClick(postaje.memo(), Qt::Key_Escape);
        });
        promatrac.start();
        postaje.StavkaKliknuta(s.grupa, s.stavka);
        // Stops the watcher even when the editor never appeared, so it cannot fire during the next
        // case.
        promatrac.stop();
        EXPECT_TRUE(prikazan) << s.naslov.toStdString();
        EXPECT_FALSE(postaje.memo()->isVisible());
        EXPECT_EQ(naslov, s.naslov);
        EXPECT_FALSE(tekst.isEmpty()) << s.naslov.toStdString();
        // The stored text is RTF, and the editor must show it rendered, not as markup.
        EXPECT_FALSE(tekst.contains(QStringLiteral("\\rtf"))) << "RTF is shown formatted";
    }
}

TEST_F(Postaje, ReportsGetTheOrganisationAndKeepTheirGuards)
{
    // Both report callbacks are replaced before login. Each records the organisation it gets, plus
    // data proving the right rows were loaded for it: the station's name, or the number of
    // technical records.
    postaje.IspisHistorijata = [this](const QString &organizacija) {
        otvoreni << QStringLiteral("historijat ") + organizacija + QLatin1Char(' ')
                        + dm.A_postaje_sve.asString(QStringLiteral("IME"));
    };
    postaje.IspisTehnickogZapisnika = [this](const QString &organizacija) {
        otvoreni << QStringLiteral("tehnicki ") + organizacija + QLatin1Char(' ')
                        + QString::number(dm.A_Tehnicki.recordCount());
    };
    prijavi();
    otvoriPostaju(Zagreb);
    postaje.StavkaKliknuta(TForm_Postaje::GrupaIzvjestaji, TForm_Postaje::IzvjestajHistorijat);
    postaje.StavkaKliknuta(TForm_Postaje::GrupaIzvjestaji, TForm_Postaje::IzvjestajTehnicki);
    EXPECT_EQ(otvoreni, (QStringList{QStringLiteral("historijat TIVAR Zagreb"), QStringLiteral("tehnicki TIVAR 1")}));
    // The technical dataset is opened only for the report and closed after it. The station row
    // stays open and the form still shows the same station.
    EXPECT_FALSE(dm.A_Tehnicki.isActive());
    EXPECT_TRUE(dm.A_postaje_sve.isActive());
    EXPECT_EQ(postaje.edit(QStringLiteral("Ime"))->text(), QStringLiteral("Zagreb"));

    // A groundwater station has no history report.
    otvoreni.clear();
    postaje.hide();
    otvoriPostaju({QStringLiteral("Podzemne"), QStringLiteral("Zagrebački"), QStringLiteral("Zapadno"),
                   QStringLiteral("Mala Mlaka")});
    // On a groundwater station the history item opens nothing.
    postaje.StavkaKliknuta(TForm_Postaje::GrupaIzvjestaji, TForm_Postaje::IzvjestajHistorijat);
    EXPECT_TRUE(otvoreni.isEmpty());
}

TEST_F(Postaje, ChoosingAnotherStationInTheTreeReloadsTheOpenWindow)
{
    prijavi();
    otvoriPostaju(Zagreb);
    int zatvaranjaMjerenja = 0;
    // Counts calls made after this point, through the reload below and the hide at the end.
    postaje.ZatvoriMjerenja = [&] { ++zatvaranjaMjerenja; };
    ASSERT_TRUE(odaberi({QStringLiteral("Površinske"), QStringLiteral("Sava"), QStringLiteral("Sava"),
                         QStringLiteral("Jesenice")})
                    .isValid());
    // With the window already open, choosing another station in the main tree reloads the window's
    // title, edits, type tree and year grid in place.
    EXPECT_EQ(postaje.windowTitle(), QStringLiteral("Stanica: Jesenice"));
    EXPECT_EQ(postaje.edit(QStringLiteral("Ime"))->text(), QStringLiteral("Jesenice"));
    EXPECT_EQ(postaje.modelSerija().rowCount(), dm.A_Mjerenja.recordCount());
    EXPECT_EQ(postaje.mreza(MrezaPostaje::GodineSNulom)->model()->rowCount(), dm.A_Podaci.recordCount());
    EXPECT_GT(dm.A_Podaci.recordCount(), 0);
    postaje.hide();
    // The reload and the hide together call ZatvoriMjerenja exactly once.
    EXPECT_EQ(zatvaranjaMjerenja, 1);
}

} // namespace
