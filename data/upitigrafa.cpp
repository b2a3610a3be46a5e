/*
 * Writes two queries for the data graph into a caller's dataset. Each closes the dataset first, so
 * the new SQL replaces any open query, and leaves opening to the caller.
 */
#include "data/upitigrafa.h"

#include "data/clientdataset.h"

namespace rivomar {

void PostaviUpitDodatnihPostaja(ClientDataSet &upit, qint64 kodSliva, const QString &tekst)
{
    upit.close();
    upit.setSql({QStringLiteral("select kod, ime, ime_vodotoka from postaje_sve"),
                 QStringLiteral("where (kod_sliva = :sliv) and (position(cast(:tekst as varchar(120)) in upper(ime)) > 0)"),
                 QStringLiteral("order by ime collate PXW_SLOV")});
    upit.setParam(QStringLiteral("sliv"), kodSliva);
    // The text is uppercased here because the SQL uppercases only the name, so the match ignores
    // letter case.
    upit.setParam(QStringLiteral("tekst"), tekst.toUpper());
}

void PostaviUpitGodineDodatne(ClientDataSet &upit, qint64 kodPostaje, qint64 tip, qint64 podtip, int godina)
{
    upit.close();
    upit.setSql({QStringLiteral("select kod, TERMIN_PROMJENE_ZAPISA from podaci"),
                 QStringLiteral("where (kod_postaje = %1) and (TIP_MJERENJA = %2) and (PODTIP_MJERENJA = %3) and (GODINA = %4)")
                     .arg(kodPostaje)
                     .arg(tip)
                     .arg(podtip)
                     .arg(godina)});
}

} // namespace rivomar
