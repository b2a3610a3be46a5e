/*
 * Tests NavigacijskoStablo, a tree model over TRIVODM's chain A_HM, A_Sliv, A_Vodotok, A_Postaja,
 * A_Mjerenja. SetUp logs in, opens the five datasets and fills the tree. There is one top-level
 * node per A_HM record, at level 0. OdaberiCvor selects a node, which moves the chain and gives
 * the node its children. Levels 1 to 4 are basin, watercourse, station and measurement. The tests
 * check node texts, child order by kind, and finding the node of the chain's current rows.
 */
#include "data/navigacijskostablo.h"

#include "data/rivodm.h"

#include "demoserver.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

class NavigacijskoStabloDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoServer &server = DemoServer::instance();
        ASSERT_TRUE(dm.AstaRIVOSocket.open(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ADMIN"),
                                           server.password(QStringLiteral("ADMIN"))));
        // Opened master first, down the chain, before Napuni reads them.
        for (ClientDataSet *d : {&dm.A_HM, &dm.A_Sliv, &dm.A_Vodotok, &dm.A_Postaja, &dm.A_Mjerenja})
            ASSERT_TRUE(d->open()) << d->name().toStdString() << ": " << d->errorString().toStdString();
        stablo.Napuni();
    }

    // Finds the top-level node whose key is kod, or an invalid index when there is none. Kinds 1
    // and 2 are the surface-water and groundwater rows.
    QModelIndex vrsta(int kod)
    {
        for (int r = 0; r < stablo.rowCount(); ++r) {
            const QModelIndex i = stablo.index(r, 0);
            if (i.data(NavigacijskoStablo::KljucRole).toInt() == kod)
                return i;
        }
        return {};
    }

    // The first child of each node down to the given level, chosen as a user would.
    QModelIndex prviDo(QModelIndex cvor, int razina)
    {
        // Each step selects the node, which moves the chain and loads its children, then takes the
        // first child. A childless node gives an invalid index. From kind 1 to level 2 the path
        // is: kind, first basin, first watercourse.
        while (NavigacijskoStablo::Razina(cvor) < razina) {
            EXPECT_TRUE(stablo.OdaberiCvor(cvor));
            if (stablo.rowCount(cvor) == 0)
                return {};
            cvor = stablo.index(0, 0, cvor);
        }
        EXPECT_TRUE(stablo.OdaberiCvor(cvor));
        return cvor;
    }

    TRIVODM dm;
    NavigacijskoStablo stablo{dm};
};

TEST_F(NavigacijskoStabloDemo, NodesFollowTheTemplatesOfTheirKind)
{
    // One top-level node per A_HM record.
    ASSERT_EQ(stablo.rowCount(), dm.A_HM.recordCount());
    const QModelIndex povrsinske = vrsta(1);
    const QModelIndex podzemne = vrsta(2);
    ASSERT_TRUE(povrsinske.isValid() && podzemne.isValid());
    // Expects kind 1 to be A_HM's row 0.
    EXPECT_EQ(povrsinske.data().toString(), dm.A_HM.asString(0, QStringLiteral("IME")));

    ASSERT_TRUE(stablo.OdaberiCvor(povrsinske));
    ASSERT_GT(stablo.rowCount(povrsinske), 0);
    // Surface basins show the name, five spaces, then counts of watercourses and stations.
    // Groundwater basins show only the station count.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^.+     vodotokova: \\d+, stanica: \\d+$"))
                    .match(stablo.index(0, 0, povrsinske).data().toString())
                    .hasMatch())
        << stablo.index(0, 0, povrsinske).data().toString().toStdString();

    ASSERT_TRUE(stablo.OdaberiCvor(podzemne));
    ASSERT_GT(stablo.rowCount(podzemne), 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^.+     stanica: \\d+$"))
                    .match(stablo.index(0, 0, podzemne).data().toString())
                    .hasMatch());
    // Both kinds keep their own texts once read, whichever kind is current.
    EXPECT_TRUE(stablo.index(0, 0, povrsinske).data().toString().contains(QStringLiteral("vodotokova:")));

    // After descending, A_Mjerenja is on the chosen measurement. The node text is its
    // VRSTA_MJERENJA and GODINE_MJERENJA, three spaces apart.
    const QModelIndex mjerenje = prviDo(povrsinske, 4);
    ASSERT_TRUE(mjerenje.isValid());
    EXPECT_EQ(NavigacijskoStablo::Razina(mjerenje), 4);
    EXPECT_EQ(mjerenje.data().toString(), dm.A_Mjerenja.asString(QStringLiteral("VRSTA_MJERENJA")) + QStringLiteral("   ")
                                              + dm.A_Mjerenja.asString(QStringLiteral("GODINE_MJERENJA")));
}

TEST_F(NavigacijskoStabloDemo, StationsByNameForSurfaceWaterAndByCodeForGroundwater)
{
    struct Slucaj {
        int vrsta;
        const char *polje;
    };
    // Groundwater runs first, then surface water. Selecting a watercourse fills A_Postaja, whose
    // rows must be ordered by SIFRA for kind 2 and by IME, locale-aware, for kind 1.
    for (const Slucaj s : {Slucaj{2, "SIFRA"}, Slucaj{1, "IME"}}) {
        const QModelIndex vodotok = prviDo(vrsta(s.vrsta), 2);
        ASSERT_TRUE(vodotok.isValid());
        ASSERT_GT(dm.A_Postaja.recordCount(), 1) << "the demo watercourse needs several stations";
        for (int r = 1; r < dm.A_Postaja.recordCount(); ++r) {
            if (s.vrsta == 2)
                EXPECT_LE(dm.A_Postaja.asInt(r - 1, QStringLiteral("SIFRA")), dm.A_Postaja.asInt(r, QStringLiteral("SIFRA")));
            else
                EXPECT_LE(QString::localeAwareCompare(dm.A_Postaja.asString(r - 1, QStringLiteral("IME")),
                                                      dm.A_Postaja.asString(r, QStringLiteral("IME"))),
                          0);
        }
        // Station nodes of groundwater lead with the code.
        const QString tekst = stablo.index(0, 0, vodotok).data().toString();
        // The first station node must begin with the first station's SIFRA plus three spaces, or
        // with its IME.
        if (s.vrsta == 2)
            EXPECT_TRUE(tekst.startsWith(dm.A_Postaja.asString(0, QStringLiteral("SIFRA")) + QStringLiteral("   ")))
                << tekst.toStdString();
        else
            EXPECT_TRUE(tekst.startsWith(dm.A_Postaja.asString(0, QStringLiteral("IME")))) << tekst.toStdString();
    }
}

TEST_F(NavigacijskoStabloDemo, TheNodeOfTheChainsCurrentRowsIsFoundAfterTheChainMoves)
{
    const QModelIndex vodotok = prviDo(vrsta(1), 2);
    ASSERT_TRUE(vodotok.isValid());
    // Moves A_Postaja directly, not through the tree. CvorLanca(3) must then find the level-3 node
    // for its current row.
    ASSERT_TRUE(dm.A_Postaja.last());
    const QModelIndex postaja = stablo.CvorLanca(3);
    ASSERT_TRUE(postaja.isValid());
    EXPECT_EQ(NavigacijskoStablo::Razina(postaja), 3);
    EXPECT_EQ(postaja.data(NavigacijskoStablo::KljucRole), dm.A_Postaja.value(QStringLiteral("KOD")));
    // The station node sits under the watercourse chosen earlier.
    EXPECT_EQ(stablo.parent(postaja), vodotok);

    // Moving the chain to another kind and back finds the nodes read before.
    ASSERT_TRUE(stablo.OdaberiCvor(vrsta(2)));
    ASSERT_TRUE(stablo.OdaberiCvor(postaja));
    EXPECT_EQ(dm.A_Postaja.value(QStringLiteral("KOD")), postaja.data(NavigacijskoStablo::KljucRole));
    EXPECT_EQ(dm.A_HM.asInt(QStringLiteral("KOD")), 1);
}

} // namespace
