/*
 * Runs the station search over the postaje_sve view within the current basin. Trazi builds and
 * opens the query through otvori on the first press and moves the A_upit_trazi cursor on later
 * presses, with izaZadnjeg_ marking that the last row has been reached. prikazi locates each match
 * in the A_Sliv, A_Vodotok and A_Postaja chain. Zatvori must be called whenever the search inputs
 * change, so that the next press builds a new query.
 */
#include "data/pretragapostaja.h"

#include "data/rivodm.h"

namespace rivomar {

namespace {

constexpr int VrstaPodzemne = 2;

// Containment without LIKE, so that "%" and "_" typed by the user are plain characters.
QString sadrzi(const char *parametar, const char *stupac)
{
    // Builds a containment test from two literals. The column is upper-cased here and the
    // parameter is upper-cased when bound, so case is ignored: sadrzi("tekst", "ime") yields
    // (position(cast(:tekst as varchar(120)) in upper(ime)) > 0).
    return QStringLiteral("(position(cast(:%1 as varchar(120)) in upper(%2)) > 0)")
        .arg(QLatin1String(parametar), QLatin1String(stupac));
}

} // namespace

PretragaPostaja::PretragaPostaja(TRIVODM &dm)
    : dm_(dm)
{
}

bool PretragaPostaja::JeOtvorena() const { return dm_.A_upit_trazi.isActive(); }

void PretragaPostaja::Zatvori()
{
    dm_.A_upit_trazi.close();
    izaZadnjeg_ = false;
}

bool PretragaPostaja::otvori(Nacin nacin, QString &tekst)
{
    ClientDataSet &upit = dm_.A_upit_trazi;
    upit.close();
    izaZadnjeg_ = false;
    QString trazeno = tekst.trimmed();
    bool jeBroj = false;
    const qint64 sifra = trazeno.toLongLong(&jeBroj);
    // A code such as "12a" becomes "0000" and is written back to the caller's text; the sifra
    // parameter is then 0, and stare_sifre is searched for "0000".
    if (nacin == Nacin::SifraStanice && !jeBroj) {
        trazeno = QStringLiteral("0000");
        tekst = trazeno;
    }
    QStringList sql{QStringLiteral("select kod_sliva, kod_vodotoka, kod from postaje_sve"),
                    QStringLiteral("where (kod_sliva = :sliv)")};
    switch (nacin) {
    case Nacin::Vodotok:
        sql << QStringLiteral("and ") + sadrzi("tekst", "ime_vodotoka")
            << QStringLiteral("order by ime_vodotoka collate PXW_SLOV");
        break;
    case Nacin::ImeStanice:
        // When the current A_HM row's KOD equals VrstaPodzemne, a name search also matches the
        // oznaka column.
        if (dm_.A_HM.asInt(QStringLiteral("KOD")) == VrstaPodzemne)
            sql << QStringLiteral("and (%1 or %2)").arg(sadrzi("tekst", "ime"), sadrzi("tekst2", "oznaka"));
        else
            sql << QStringLiteral("and ") + sadrzi("tekst", "ime");
        sql << QStringLiteral("order by ime collate PXW_SLOV");
        break;
    case Nacin::SifraStanice:
        sql << QStringLiteral("and ((sifra = :sifra) or %1)").arg(sadrzi("tekst", "stare_sifre"))
            << QStringLiteral("order by ime collate PXW_SLOV");
        break;
    }
    // Every parameter is always bound; those a query does not name are not used.
    upit.setSql(sql);
    upit.setParam(QStringLiteral("sliv"), dm_.A_Sliv.value(QStringLiteral("KOD")));
    upit.setParam(QStringLiteral("tekst"), trazeno.toUpper());
    upit.setParam(QStringLiteral("tekst2"), trazeno.toUpper());
    upit.setParam(QStringLiteral("sifra"), jeBroj ? sifra : 0);
    dm_.TraziGotov = false;
    // False both when the open fails and when it returns no rows; Trazi then closes the query.
    return upit.open() && !upit.isEmpty();
}

void PretragaPostaja::prikazi(Nacin nacin)
{
    const ClientDataSet &upit = dm_.A_upit_trazi;
    razinaPogotka_ = -1;
    // Each level is located in turn; a basin or watercourse that is not found leaves
    // razinaPogotka_ at -1 and the deeper levels untouched.
    if (!dm_.A_Sliv.locate(QStringLiteral("KOD"), upit.value(QStringLiteral("KOD_SLIVA"))))
        return;
    if (!dm_.A_Vodotok.locate(QStringLiteral("KOD"), upit.value(QStringLiteral("KOD_VODOTOKA"))))
        return;
    razinaPogotka_ = 2;
    if (nacin == Nacin::Vodotok)
        return;
    if (dm_.A_Postaja.locate(QStringLiteral("KOD"), upit.value(QStringLiteral("KOD"))))
        razinaPogotka_ = 3;
}

PretragaPostaja::Ishod PretragaPostaja::Trazi(Nacin nacin, QString &tekst)
{
    ClientDataSet &upit = dm_.A_upit_trazi;
    Ishod ishod = Ishod::Pronadeno;
    if (upit.isActive()) {
        if (izaZadnjeg_) {
            upit.first();
            izaZadnjeg_ = false;
        } else if (upit.currentRow() >= upit.recordCount() - 1) {
            izaZadnjeg_ = true;
            ishod = Ishod::NemaDaljnjih;
        } else {
            upit.next();
        }
    } else if (!otvori(nacin, tekst)) {
        Zatvori();
        razinaPogotka_ = -1;
        return Ishod::NistaNePronadeno;
    }
    prikazi(nacin);
    return ishod;
}

} // namespace rivomar
