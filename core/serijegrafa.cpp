/*
 * Turns a year record into chart series points and sets the chart's axes, captions and queued date
 * errors; it also formats axis labels and point tips. PripremiSerije clears series and captions.
 * CrtajDnevne, CrtajSatne and CrtajMjesecne each append one year: with the reset flag they empty
 * the series first, and without it they add to what is there, while CrtajDnevne only widens the
 * axes. Gaps become null points placed a moment before the next day or month, so the line stops
 * there. Data on dates invalid for the year is skipped and reported through graf.PorukeGresaka.
 */
#include "core/serijegrafa.h"

#include "core/datum.h"
#include "core/vrijednosti.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rivomar {

namespace {

// Day numbers count whole days, so these are a millisecond and a second as fractions of a day; 100
// * Milisekunda puts a break a tenth of a second before the point it precedes.
constexpr double Milisekunda = 1.0 / 86400000.0;
constexpr double Sekunda = 1.0 / 86400.0;

std::string PorukaKrivogDatuma(int d, int m)
{
    return "Krivi datum " + std::to_string(d) + ". " + std::to_string(m) + ".";
}

// The displayed yearly extreme when it is a measured value.
bool IzmjereniEkstrem(float v) { return v > Suho && v < PrekoGranice; }

} // namespace

void PripremiSerije(TSerijaGrafa &linija, TSerijaGrafa &oznake, TGrafPodataka &graf, bool oznakeTocaka,
                    const TOpisMjerenja &opis)
{
    // The axis ranges are left as they are; only the series, captions, right axis and value-axis
    // direction are reset.
    linija.Isprazni();
    oznake.Isprazni();
    linija.OznakeTocaka = oznakeTocaka;
    linija.ULegendi = false;
    graf.Naslov.clear();
    graf.LijevaOs.Naslov.clear();
    graf.DesnaOs.Naslov.clear();
    graf.DesnaOs.Vidljiva = false;
    // Groundwater depths grow downwards; as absolute levels they grow upwards again.
    graf.LijevaOs.Obrnuta = opis.HidroloskoMjerenje == 2 && !opis.PrikazApsolutno;
}

void CrtajDnevne(bool resetOsi, Boja boja, const TOpisMjerenja &opis, const TPodaciGodine &podaci,
                 TGrafPodataka &graf, TSerijaGrafa &oznake, TSerijaGrafa &linija)
{
    const int y = podaci.Godina();
    linija.ULegendi = false;

    TOsGrafa &vrijeme = graf.VremenskaOs;
    // When 1 January or 31 December of the record's year is not a valid date, that end keeps the
    // current axis bound.
    const double pocetak = JeIspravanDatum(y, 1, 1) ? DanIzDatuma(y, 1, 1) : vrijeme.Minimum;
    const double kraj = JeIspravanDatum(y, 12, 31) ? DanIzDatuma(y, 12, 31) : vrijeme.Maksimum;
    // A reset sets the time range to this year; otherwise the range only widens, so appended years
    // stretch it.
    if (resetOsi) {
        vrijeme.Minimum = pocetak;
        vrijeme.Maksimum = kraj;
    } else {
        vrijeme.Minimum = std::min(vrijeme.Minimum, pocetak);
        vrijeme.Maksimum = std::max(vrijeme.Maksimum, kraj);
    }
    vrijeme.Rucna = true;
    // A span of more than 366 days covers at least two years, so labels switch to month and year.
    vrijeme.FormatOznaka = vrijeme.Maksimum - vrijeme.Minimum > 366.0 ? "mm/yy" : "dd/mm";

    // Sentinels far outside any value: a measured yearly extreme replaces its sentinel directly,
    // and only a missing one makes the loop scan the daily values above Suho.
    double lo0 = 999900.0;
    double hi0 = -9999900.0;
    const bool imaMin = IzmjereniEkstrem(podaci.GodisnjiMinimum());
    const bool imaMax = IzmjereniEkstrem(podaci.GodisnjiMaksimum());
    if (imaMin)
        lo0 = VrijednostPrikaza(opis, podaci.GodisnjiMinimum());
    if (imaMax)
        hi0 = VrijednostPrikaza(opis, podaci.GodisnjiMaksimum());
    if (!imaMin || !imaMax) {
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                const float v = podaci.Dnevna(d, m);
                if (v <= Suho)
                    continue;
                const double prikaz = VrijednostPrikaza(opis, v);
                if (!imaMin)
                    lo0 = std::min(lo0, prikaz);
                if (!imaMax)
                    hi0 = std::max(hi0, prikaz);
            }
    }
    // min and max keep lo at or below hi, whichever way the two bounds were found.
    const double lo = std::min(lo0, hi0);
    const double hi = std::max(lo0, hi0);
    const double raspon = hi - lo;
    // The margin is a twentieth of the range on each side. For example, values 2.0 to 4.0 give
    // raspon 2 and rub 0.1, so the axis runs from 1.9 to 4.1, and since 2 is not above 3 the step
    // is 0.01.
    const double rub = raspon / 20.0;

    TOsGrafa &os = graf.LijevaOs;
    os.Naslov = OznakaJedinice(opis);
    // Without a reset, the value axis, like the time axis, can only widen to take in this year.
    if (resetOsi) {
        os.Rucna = true;
        os.Minimum = lo - rub;
        os.Maksimum = hi + rub;
    } else {
        os.Minimum = std::min(os.Minimum, lo - rub);
        os.Maksimum = std::max(os.Maksimum, hi + rub);
    }
    if (raspon > 30.0) {
        os.Korak = 1.0;
        os.FormatOznaka = "#####0.#";
    } else if (raspon > 3.0) {
        os.Korak = 0.1;
        os.FormatOznaka = "#####0.0#";
    } else {
        os.Korak = 0.01;
        os.FormatOznaka = "#####0.00#";
    }

    // An appended year continues the line of the one drawn before it.
    float prethodna = 0.0f;
    if (resetOsi) {
        linija.Isprazni();
        oznake.Isprazni();
        prethodna = NemaPodatka;
    }
    if (boja == BojaBijela)
        return;

    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            const float v = podaci.Dnevna(d, m);
            // Slots marked by JeNepostojeciDan are skipped with no message; other slots whose date
            // is invalid for this year are reported and skipped.
            if (JeNepostojeciDan(v))
                continue;
            if (!JeIspravanDatum(y, m, d)) {
                graf.PorukeGresaka.push_back(PorukaKrivogDatuma(d, m));
                continue;
            }
            const double dan = DanIzDatuma(y, m, d);
            // A measured value after a dry day first ends the run of dry markers with a null
            // point, so the marker series is not joined across the values.
            if (v > Suho) {
                if (prethodna == Suho)
                    oznake.DodajPraznu(dan - 100 * Milisekunda, lo);
                // A value flagged with OznakaSuhog is drawn amber instead of in boja.
                if (boja != BojaSamoOznake)
                    linija.Dodaj(dan, VrijednostPrikaza(opis, v),
                                 (podaci.OznakaDnevne(d, m) & OznakaSuhog) ? BojaJantarna : boja);
            } else {
                if (prethodna > Suho)
                    linija.DodajPraznu(dan - 100 * Milisekunda, lo);
                // Only days exactly at Suho get an amber marker laid along lo; other non-values
                // leave just the gap.
                if (v == Suho)
                    oznake.Dodaj(dan, lo, BojaJantarna);
            }
            prethodna = v;
        }
}

// Unlike CrtajDnevne, this leaves every axis unchanged; the yearly extremes serve only to size the
// dry markers.
void CrtajSatne(bool resetSerija, Boja boja, const TOpisMjerenja &opis, const TPodaciGodine &podaci,
                TGrafPodataka &graf, TSerijaGrafa &oznake, TSerijaGrafa &linija)
{
    const int y = podaci.Godina();
    float prethodna = 0.0f;
    if (resetSerija) {
        linija.Isprazni();
        oznake.Isprazni();
        prethodna = NemaPodatka;
    }

    // lo starts at 0, so a scanned minimum is never above zero; hi is 0 when there is no measured
    // yearly maximum.
    double lo = 0.0;
    if (IzmjereniEkstrem(podaci.GodisnjiMinimum())) {
        lo = VrijednostPrikaza(opis, podaci.GodisnjiMinimum());
    } else {
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                for (int h = 1; h <= 24; ++h) {
                    const float v = podaci.Satna(d, h, m);
                    if (v > Suho)
                        lo = std::min(lo, double(VrijednostPrikaza(opis, v)));
                }
    }
    const double hi =
        IzmjereniEkstrem(podaci.GodisnjiMaksimum()) ? VrijednostPrikaza(opis, podaci.GodisnjiMaksimum()) : 0.0;
    // Dry markers stand at a fortieth of the value span; for example, lo 0 and hi 8 put them at
    // 0.2.
    const double visinaOznake = std::fabs(hi - lo) / 40.0;
    // Records of type TipProtok get no dry markers.
    const bool oznakeSuhog = opis.Tip != TipProtok;

    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            const bool ispravan = JeIspravanDatum(y, m, d);
            const double dan = ispravan ? DanIzDatuma(y, m, d) : 0.0;
            for (int h = 1; h <= 24; ++h) {
                const float v = podaci.Satna(d, h, m);
                if (JeNepostojeciDan(v))
                    continue;
                if (!ispravan) {
                    // The invalid date is reported only when hour 1 holds data, so at most once
                    // per day.
                    if (h == 1)
                        graf.PorukeGresaka.push_back(PorukaKrivogDatuma(d, m));
                    continue;
                }
                // Hour h is placed h - 1 hours after midnight: hour 1 at the day's start, hour 13
                // at dan + 0.5.
                const double t = dan + (h - 1) / 24.0;
                if (v > Suho) {
                    const double prikaz = VrijednostPrikaza(opis, v);
                    // A white point hides the segment from the last value before the gap.
                    if (prethodna == NemaPodatka)
                        linija.Dodaj(t - 0.001, prikaz, BojaBijela);
                    // The white lead-in point sits 0.001 day, about 86 s, before the value. After
                    // a reset prethodna is NemaPodatka, so the first value also gets one.
                    prethodna = v;
                    linija.Dodaj(t, prikaz, boja);
                } else if (prethodna > NemaPodatka) {
                    // Any later hour without a measured value marks the gap, so the next value
                    // again gets a white lead-in.
                    prethodna = NemaPodatka;
                }
                // The dry flag is checked for every hour, including hours that hold a measured
                // value.
                if (oznakeSuhog && (podaci.OznakaSatne(d, h, m) & OznakaSuhog))
                    oznake.Dodaj(t, visinaOznake, BojaZuta);
            }
        }
}

// Appends to serija without emptying it; each call draws one statistic of one year.
void CrtajMjesecne(MjesecnaStatistika statistika, Boja boja, const TOpisMjerenja &opis, const TPodaciGodine &podaci,
                   TGrafPodataka &graf, TSerijaGrafa &serija)
{
    const int y = podaci.Godina();
    // Srednjak falls through to the monthly mean.
    auto vrijednost = [&](int m) {
        switch (statistika) {
        case MjesecnaStatistika::Maksimum:
            return podaci.MjesecniMaksimum(m);
        case MjesecnaStatistika::Minimum:
            return podaci.MjesecniMinimum(m);
        case MjesecnaStatistika::Srednjak:
            break;
        }
        return podaci.MjesecniSrednjak(m);
    };
    // Both year starts must be valid because December's step ends at the next 1 January; otherwise
    // one message is queued and no points are added.
    if (!JeIspravanDatum(y, 1, 1) || !JeIspravanDatum(y + 1, 1, 1)) {
        graf.PorukeGresaka.push_back(PorukaKrivogDatuma(1, 1));
        return;
    }

    float prethodna = NemaPodatka;
    for (int m = 1; m <= 12; ++m) {
        const float v = vrijednost(m);
        // A month marked by JeNepostojeciDan is skipped and leaves prethodna as it was.
        if (JeNepostojeciDan(v))
            continue;
        const double prvi = DanIzDatuma(y, m, 1);
        // Each month with a value becomes a flat step from its first day to one second before the
        // next month's first. For example, March runs from 1 March to 1 April minus one second.
        if (v > Suho) {
            const double sljedeci = m == 12 ? DanIzDatuma(y + 1, 1, 1) : DanIzDatuma(y, m + 1, 1);
            const double prikaz = VrijednostPrikaza(opis, v);
            serija.Dodaj(prvi, prikaz, boja);
            serija.Dodaj(sljedeci - Sekunda, prikaz, boja);
        } else if (prethodna > Suho) {
            serija.DodajPraznu(prvi - 100 * Milisekunda, VrijednostPrikaza(opis, prethodna));
        }
        prethodna = v;
    }
    // December's step ends on its last day; a December without a value has no step to end,
    // and a point at its marker would drag the line far off the chart.
    const float prosinac = vrijednost(12);
    if (prosinac > Suho)
        serija.Dodaj(DanIzDatuma(y, 12, 31), VrijednostPrikaza(opis, prosinac), boja);
}

// Boundaries fall toward the finer format: exactly 366 days gives "dd/mm", exactly 7 days "dd/mm",
// and 6.5 days "dd/mm HH".
std::string FormatVremenaNakonZumiranja(double od, double doDana)
{
    const double raspon = doDana - od;
    if (raspon > 366.0)
        return "dd/mm/yy";
    if (raspon >= 7.0)
        return "dd/mm";
    return "dd/mm HH";
}

std::string TekstOznakeOsi(double vrijednost, const std::string &format)
{
    const auto tocka = format.find('.');
    int obavezne = 0;
    int ukupno = 0;
    // A zero makes every decimal up to it obligatory, because obavezne takes the count so far. For
    // example, "#####0.0#" gives obavezne 1 and ukupno 2, so 3.5 prints as "3.50" and is cut to
    // "3.5", while 3.0 becomes "3.0".
    if (tocka != std::string::npos)
        for (std::size_t i = tocka + 1; i < format.size(); ++i) {
            if (format[i] == '0')
                obavezne = ++ukupno;
            else if (format[i] == '#')
                ++ukupno;
        }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", ukupno, vrijednost);
    std::string tekst = buf;
    if (ukupno > obavezne) {
        const std::size_t tockaTeksta = tekst.find('.');
        std::size_t kraj = tekst.size();
        while (kraj > tockaTeksta + 1 + std::size_t(obavezne) && tekst[kraj - 1] == '0')
            --kraj;
        // When every decimal is trimmed, the point goes too: with "#####0.#", 3.0 prints as "3.0"
        // and ends as "3".
        if (kraj == tockaTeksta + 1)
            --kraj;
        tekst.resize(kraj);
    }
    // A small negative rounded to no kept digits leaves "-0"; for example, -0.01 in "#####0.#"
    // becomes "-0.0", then "-0", and is shown as 0.
    if (tekst == "-0")
        tekst = std::string(1, '0');
    const std::size_t t = tekst.find('.');
    if (t != std::string::npos)
        tekst[t] = DecimalniZnak();
    return tekst;
}

std::string TekstOznakeGrafa(double x, double y, bool mjesecna, const TOpisMjerenja &opis, bool drugaJedinica)
{
    KalendarskiTrenutak t;
    // A day number that TrenutakIzDana rejects with GreskaDatuma gives an empty tip.
    try {
        t = TrenutakIzDana(x);
    } catch (const GreskaDatuma &) {
        return {};
    }
    char buf[64];
    if (mjesecna)
        std::snprintf(buf, sizeof buf, "%02d. %04d.", t.mjesec, t.godina);
    else
        std::snprintf(buf, sizeof buf, "%02d. %02d. %04d.", t.dan, t.mjesec, t.godina);
    std::string tekst = buf;
    // A time is added only for non-monthly points away from midnight, such as an hourly point at
    // 13:00.
    if (!mjesecna && (t.sat != 0 || t.minuta != 0 || t.sekunda != 0)) {
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", t.sat, t.minuta, t.sekunda);
        tekst += buf;
    }
    // Decimals follow the chosen unit but are capped at 3: 2 stays 2, and 5 becomes 3.
    const int decimale = drugaJedinica ? opis.Decimale2 : opis.Decimale;
    tekst += "\n\r";
    tekst += opis.Kratica;
    tekst += ' ';
    tekst += FiksniTekst(y, 8, decimale < 4 ? decimale : 3);
    tekst += ' ';
    tekst += drugaJedinica ? opis.Jedinica2 : opis.Jedinica;
    return tekst;
}

} // namespace rivomar
