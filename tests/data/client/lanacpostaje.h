#pragma once

#include "data/clientdataset.h"
#include "data/rivodm.h"

#include <QString>

#include <gtest/gtest.h>

// Walks the navigation chain of a logged-in data module down to the first station (by
// code) that meets the condition on postaje p, the way the tree does: each level is
// located in its master's rows.
inline void DoPostaje(rivomar::TRIVODM &dm, const QString &uvjet)
{
    using rivomar::ClientDataSet;
    ClientDataSet put(dm.AstaRIVOSocket);
    put.setSql({QStringLiteral("select first 1 p.KOD, p.VODOTOK, v.SLIVNO_PODRUCJE, s.HIDROLOSKO_MJERENJE"),
                QStringLiteral("from postaje p join vodotoci v on v.kod = p.vodotok"),
                QStringLiteral("join slivna_podrucja s on s.kod = v.slivno_podrucje"),
                QStringLiteral("where ") + uvjet, QStringLiteral("order by p.KOD")});
    ASSERT_TRUE(put.open()) << put.errorString().toStdString();
    ASSERT_EQ(put.recordCount(), 1) << "no station where " << uvjet.toStdString();
    for (ClientDataSet *d : {&dm.A_HM, &dm.A_Sliv, &dm.A_Vodotok, &dm.A_Postaja, &dm.A_Mjerenja}) {
        if (!d->isActive()) {
            ASSERT_TRUE(d->open()) << d->name().toStdString() << ": " << d->errorString().toStdString();
        }
    }
    ASSERT_TRUE(dm.A_HM.locate(QStringLiteral("KOD"), put.value(QStringLiteral("HIDROLOSKO_MJERENJE"))));
    ASSERT_TRUE(dm.A_Sliv.locate(QStringLiteral("KOD"), put.value(QStringLiteral("SLIVNO_PODRUCJE"))));
    ASSERT_TRUE(dm.A_Vodotok.locate(QStringLiteral("KOD"), put.value(QStringLiteral("VODOTOK"))));
    ASSERT_TRUE(dm.A_Postaja.locate(QStringLiteral("KOD"), put.value(QStringLiteral("KOD"))));
}
