/*
 * Reads the current year row of A_Podaci and the current series row of A_Mjerenja_1, and brings
 * the global OpisMjerenja and PodaciGodine in line with them, loading only what differs.
 */
#include "data/odabranagodina.h"

#include "core/izgledpostaje.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "data/rivodm.h"

namespace rivomar {

bool PripremiOdabranuGodinu(TRIVODM &dm, bool zaGraf)
{
    // Checked against the descriptor that is already loaded, before any row is read.
    if (!TipImaPodatkeGodine(OpisMjerenja.Tip))
        return false;
    const ClientDataSet &godina = dm.A_Podaci;
    const bool imaGodinu = godina.isActive() && godina.currentRow() >= 0;
    if (imaGodinu) {
        // A differing type reloads the descriptor first, so the subtype check below runs after
        // that reload.
        const qint64 tip = godina.asInt(QStringLiteral("TIP_MJERENJA"));
        if (tip != OpisMjerenja.Tip)
            dm.UcitajOpisMjerenja(tip);
    }
    const ClientDataSet &serija = dm.A_Mjerenja_1;
    if (zaGraf && serija.isActive() && serija.currentRow() >= 0
        && serija.asInt(QStringLiteral("PODTIP_MJERENJA")) != OpisMjerenja.Podtip)
        dm.UcitajOpisMjerenja(serija.asInt(QStringLiteral("TIP_MJERENJA")));
    if (imaGodinu) {
        const qint64 kod = godina.asInt(QStringLiteral("KOD"));
        // Fetched only when the row's key differs from the loaded record; the row's
        // TERMIN_PROMJENE_ZAPISA goes with the request.
        if (kod != PodaciGodine.Kod())
            dm.ZahtjevPodataka.DohvatiPodatkeGodine(std::int32_t(kod), false,
                                                    godina.asFloat(QStringLiteral("TERMIN_PROMJENE_ZAPISA")));
    }
    return true;
}

} // namespace rivomar
