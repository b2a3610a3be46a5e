/*
 * Recomputes the monthly and yearly statistics of a year record from its daily values and writes
 * them back with their flag words. One pass over the days collects, per month, counts, sums,
 * extremes and the OR and AND of flags. From these come the monthly means, then the stored monthly
 * extremes are filled or checked, then the yearly daily flag word is set. The yearly extremes and
 * mean are built afterwards from the monthly values just written, so this order matters; the
 * status bytes are set last.
 */
#include "core/statistika.h"

#include <cmath>

#include "core/datum.h"
#include "core/oznake.h"

namespace rivomar {

namespace {

constexpr std::uint16_t SviBitovi = 0xFFFF;

// Moves the dry, corrected, estimated and unreliable bits of days to the includes-bits.
constexpr std::uint16_t UkljuceneOznake(std::uint16_t oznake)
{
    // Multiplying by 64 shifts six bits left: dry 0x0010 becomes 0x0400, 0x0020 becomes 0x0800,
    // 0x0040 becomes 0x1000 and 0x0080 becomes 0x2000. The mask drops everything else, so for
    // example 0x0030 gives 0x0C00.
    return static_cast<std::uint16_t>((oznake * 64) & 0x3C00);
}

// Per-month accumulators. A month is incomplete when k and j differ. ili and i are the OR and AND
// of the present days' flags. l counts values above Suho, the only ones summed into the mean.
struct MjesecDana {
    int k = 0; // counted days
    int j = 0; // counted days with a present value
    std::uint16_t ili = 0;
    std::uint16_t i = SviBitovi;
    // Sentinels that any value replaces; the strict comparisons keep the earlier day among equal
    // extremes.
    float maksimum = -2000000.0f;
    int danMaksimuma = 0;
    std::uint16_t oznakaMaksimuma = 0;
    float minimum = 2000000.0f;
    int danMinimuma = 0;
    std::uint16_t oznakaMinimuma = 0;
    double suma = 0.0;
    int l = 0; // present values with a magnitude
};

struct Ekstrem {
    float (TPodaciGodine::*vrijednost)(int) const;
    void (TPodaciGodine::*postaviVrijednost)(int, float);
    std::int16_t (TPodaciGodine::*oznaka)(int) const;
    void (TPodaciGodine::*postaviOznaku)(int, std::int16_t);
    void (TPodaciGodine::*postaviDan)(int, std::int16_t);
};

// A stored monthly extreme is kept and only flagged as agreeing or differing from the computed
// one; an absent stored extreme is replaced by the computed value and its day.
void provjeriEkstremMjeseca(TPodaciGodine &z, int m, const Ekstrem &e, float dnevni, int dan,
                            std::uint16_t oznakaDana, std::uint16_t oznakeMjeseca, bool nepotpun,
                            bool odbaciPrekoGranice)
{
    std::uint16_t oznaka = static_cast<std::uint16_t>((z.*e.oznaka)(m));
    const float pohranjen = (z.*e.vrijednost)(m);
    if (JeOdsutanEkstrem(pohranjen)) {
        // For the minimum, a computed value at or above PrekoGranice does not fill the gap.
        if (dnevni > NemaPodatka && !(odbaciPrekoGranice && dnevni >= PrekoGranice)) {
            (z.*e.postaviVrijednost)(m, dnevni);
            (z.*e.postaviDan)(m, static_cast<std::int16_t>(dan));
            oznaka &= ~OznakaEkstremRazlicit;
        }
    } else {
        const double razlika = std::fabs(static_cast<double>(pohranjen) - static_cast<double>(dnevni));
        // Agreement is relative for a positive stored value and absolute otherwise. For example,
        // stored 100.0 against 100.0005 differs by 5e-6 relatively and agrees; against 100.002 it
        // differs by 2e-5 and gets OznakaEkstremRazlicit.
        const bool slazuSe = pohranjen > 0.0f ? razlika / static_cast<double>(pohranjen) <= 0.00001
                                              : razlika <= 0.00001;
        if (slazuSe)
            oznaka &= ~OznakaEkstremRazlicit;
        else
            oznaka |= OznakaEkstremRazlicit;
    }
    // These flags are ORed onto the old word: the low byte of the extreme day's flags, ice
    // included, plus the includes-bits of all the month's present days.
    oznaka |= static_cast<std::uint16_t>((oznakaDana & 0x00FF) | UkljuceneOznake(oznakeMjeseca));
    if (nepotpun)
        oznaka |= OznakaIzNepotpunih;
    else
        oznaka &= ~OznakaIzNepotpunih;
    // The value is read again because the first branch may have just stored one; a month still
    // without an extreme gets flag word 0.
    if ((z.*e.vrijednost)(m) == NemaPodatka)
        oznaka = 0;
    (z.*e.postaviOznaku)(m, static_cast<std::int16_t>(oznaka));
}

// For example, suma 12.0 over 4 gives 3.0. With no amounts, the mean is Suho when the AND of flags
// keeps the dry bit, and NemaPodatka otherwise.
float srednjakIliOznaka(double suma, int broj, std::uint16_t i)
{
    if (broj > 0)
        return static_cast<float>(suma / broj);
    return (i & OznakaSuh) ? Suho : NemaPodatka;
}

// The yearly maximum or minimum taken from the monthly ones, and the mean of those.
struct GodisnjiEkstrem {
    float (TPodaciGodine::*mjesecni)(int) const;
    std::int16_t (TPodaciGodine::*oznaka)(int) const;
    std::int16_t (TPodaciGodine::*dan)(int) const;
    void (TPodaciGodine::*postaviEkstrem)(float);
    void (TPodaciGodine::*postaviDatum)(double);
    void (TPodaciGodine::*postaviSrednjak)(float);
    bool maksimum;
    std::uint16_t bitSrednjakSuhe;
    std::uint16_t bitIzNepotpunih;
    std::uint16_t bitSuh;
    std::uint16_t bitMjesecniIzNepotpunih;
    std::uint16_t bitRazlicit;
};

// Stores the extreme, its date and the mean of the monthly values, and returns the yearly
// flag bits that concern them. Building the date may raise, after the extreme is stored.
std::uint16_t izracunajGodisnjiEkstrem(TPodaciGodine &z, std::int16_t godina, const GodisnjiEkstrem &e)
{
    // The sentinel doubles as the test for "no extreme": if nothing replaced it, NemaPodatka is
    // stored.
    const float pocetak = e.maksimum ? -2000000.0f : 2000000.0f;
    float ekstrem = pocetak;
    int n = 0;
    int mjesec = 0;
    std::uint16_t oznakaIzabranog = 0;
    // Starting with only the dry bit, the AND keeps it just when every present monthly extreme is
    // flagged dry.
    std::uint16_t i = OznakaSuh;
    double suma = 0.0;
    int brojSaIznosom = 0;
    std::uint16_t oznake = 0;
    for (int m = 1; m <= 12; ++m) {
        const float v = (z.*e.mjesecni)(m);
        if (!JePrisutna(v))
            continue;
        const auto oznaka = static_cast<std::uint16_t>((z.*e.oznaka)(m));
        ++n;
        // Strict comparison keeps the earliest month among equal extremes.
        if (e.maksimum ? v > ekstrem : v < ekstrem) {
            ekstrem = v;
            mjesec = m;
            oznakaIzabranog = oznaka;
        }
        if (oznaka & OznakaSuh)
            oznake |= e.bitSrednjakSuhe;
        i &= oznaka;
        if (v > Suho) {
            suma += v;
            ++brojSaIznosom;
        }
    }
    if (n == 0)
        i = 0;
    (z.*e.postaviEkstrem)(ekstrem == pocetak ? NemaPodatka : ekstrem);
    (z.*e.postaviDatum)(mjesec == 0 ? DanIzDatuma(godina, 1, 1) : DanIzDatuma(godina, mjesec, (z.*e.dan)(mjesec)));
    (z.*e.postaviSrednjak)(srednjakIliOznaka(suma, brojSaIznosom, i));
    // Fewer than twelve present monthly extremes, such as eleven, mark the yearly one as coming
    // from incomplete data; the remaining bits copy the chosen month's flags.
    if (n != 12)
        oznake |= e.bitIzNepotpunih;
    if (oznakaIzabranog & OznakaSuh)
        oznake |= e.bitSuh;
    if (oznakaIzabranog & OznakaIzNepotpunih)
        oznake |= e.bitMjesecniIzNepotpunih;
    if (oznakaIzabranog & OznakaEkstremRazlicit)
        oznake |= e.bitRazlicit;
    return oznake;
}

} // namespace

void IzracunajStatistiku(TPodaciGodine &z, std::int16_t godina)
{
    // Without the daily-values byte, nothing is computed or written.
    if (z.BajtDnevnih() == 0)
        return;

    MjesecDana mjeseci[12];
    std::uint16_t godinaIli = 0;
    std::uint16_t godinaI = SviBitovi;
    int godinaBroj = 0;

    for (int m = 1; m <= 12; ++m) {
        MjesecDana &s = mjeseci[m - 1];
        for (int d = 1; d <= 31; ++d) {
            const float v = z.Dnevna(d, m);
            const auto oznaka = static_cast<std::uint16_t>(z.OznakaDnevne(d, m));
            // Slots not above NepostojeciDan and days flagged Nepotreban are not counted at all.
            // Counted days without a present value make the month incomplete, for example 28
            // present out of 30 counted.
            if (!(v > NepostojeciDan) || (oznaka & OznakaNepotreban))
                continue;
            ++s.k;
            if (!JePrisutna(v))
                continue;
            ++s.j;
            s.ili |= oznaka;
            s.i &= oznaka;
            godinaIli |= oznaka;
            godinaI &= oznaka;
            ++godinaBroj;
            if (v > s.maksimum) {
                s.maksimum = v;
                s.danMaksimuma = d;
                s.oznakaMaksimuma = oznaka;
            }
            if (v < s.minimum) {
                s.minimum = v;
                s.danMinimuma = d;
                s.oznakaMinimuma = oznaka;
            }
            if (v > Suho) {
                s.suma += v;
                ++s.l;
            }
        }
        // A month with no present days gets AND 0, so no dry bit survives.
        if (s.j == 0)
            s.i = 0;
    }
    if (godinaBroj == 0)
        godinaI = 0;

    for (int m = 1; m <= 12; ++m) {
        const MjesecDana &s = mjeseci[m - 1];
        auto oznaka = static_cast<std::uint16_t>((s.ili & 0x00FF) | UkljuceneOznake(s.ili));
        // IzNepotpunih is added to godinaIli here, so this loop must run before the yearly daily
        // flag word is written.
        if (s.j != s.k) {
            oznaka |= OznakaIzNepotpunih;
            godinaIli |= OznakaIzNepotpunih;
        }
        float srednjak;
        // A month with amounts keeps its dry bit only when every present day carries it; a month
        // of dry days alone has mean Suho.
        if (s.l > 0) {
            srednjak = static_cast<float>(s.suma / s.l);
            if (!(s.i & OznakaSuh))
                oznaka &= ~OznakaSuh;
        } else {
            srednjak = (s.i & OznakaSuh) ? Suho : NemaPodatka;
        }
        if (srednjak == NemaPodatka)
            oznaka = 0;
        z.PostaviMjesecniSrednjak(m, srednjak);
        z.PostaviOznakuSrednjaka(m, static_cast<std::int16_t>(oznaka));
    }

    static constexpr Ekstrem maksimum{&TPodaciGodine::MjesecniMaksimum, &TPodaciGodine::PostaviMjesecniMaksimum,
                                      &TPodaciGodine::OznakaMaksimuma, &TPodaciGodine::PostaviOznakuMaksimuma,
                                      &TPodaciGodine::PostaviDanMaksimuma};
    static constexpr Ekstrem minimum{&TPodaciGodine::MjesecniMinimum, &TPodaciGodine::PostaviMjesecniMinimum,
                                     &TPodaciGodine::OznakaMinimuma, &TPodaciGodine::PostaviOznakuMinimuma,
                                     &TPodaciGodine::PostaviDanMinimuma};
    for (int m = 1; m <= 12; ++m) {
        const MjesecDana &s = mjeseci[m - 1];
        const bool nepotpun = s.j != s.k;
        // Maximum and minimum share the month's incompleteness and flag OR, but each uses the
        // flags of its own day.
        provjeriEkstremMjeseca(z, m, maksimum, s.maksimum, s.danMaksimuma, s.oznakaMaksimuma, s.ili, nepotpun, false);
        provjeriEkstremMjeseca(z, m, minimum, s.minimum, s.danMinimuma, s.oznakaMinimuma, s.ili, nepotpun, true);
    }

    // The low ten bits come from the OR of all present days, but the includes-bits come from the
    // AND. So the year shows, for example, includes-corrected only when every present day is
    // corrected.
    z.PostaviOznakuDnevnihGodine(
        static_cast<std::int16_t>((godinaIli & 0x03FF) | UkljuceneOznake(godinaI)));

    std::uint16_t oznakeGodine = 0;
    static constexpr GodisnjiEkstrem maksimumGodine{
        &TPodaciGodine::MjesecniMaksimum, &TPodaciGodine::OznakaMaksimuma, &TPodaciGodine::DanMaksimuma,
        &TPodaciGodine::PostaviGodisnjiMaksimum, &TPodaciGodine::PostaviDatumMaksimuma,
        &TPodaciGodine::PostaviSrednjakMaksimuma, true, StatSrednjakMaksimumaSuhe, StatMaksimumIzNepotpunih,
        StatMaksimumSuh, StatMjesecniMaksimumIzNepotpunih, StatMaksimumRazlicit};
    static constexpr GodisnjiEkstrem minimumGodine{
        &TPodaciGodine::MjesecniMinimum, &TPodaciGodine::OznakaMinimuma, &TPodaciGodine::DanMinimuma,
        &TPodaciGodine::PostaviGodisnjiMinimum, &TPodaciGodine::PostaviDatumMinimuma,
        &TPodaciGodine::PostaviSrednjakMinimuma, false, StatSrednjakMinimumaSuhe, StatMinimumIzNepotpunih,
        StatMinimumSuh, StatMjesecniMinimumIzNepotpunih, StatMinimumRazlicit};
    // Both read the monthly extremes and flags written just above.
    oznakeGodine |= izracunajGodisnjiEkstrem(z, godina, maksimumGodine);
    oznakeGodine |= izracunajGodisnjiEkstrem(z, godina, minimumGodine);

    // The yearly mean averages the monthly means written above, under the same dry and absent
    // rules as the months.
    int brojSrednjaka = 0;
    std::uint16_t srednjaciIli = 0;
    std::uint16_t srednjaciI = OznakaSuh;
    double suma = 0.0;
    int brojSaIznosom = 0;
    for (int m = 1; m <= 12; ++m) {
        const float v = z.MjesecniSrednjak(m);
        if (!JePrisutna(v))
            continue;
        const auto oznaka = static_cast<std::uint16_t>(z.OznakaSrednjaka(m));
        ++brojSrednjaka;
        if (oznaka & OznakaSuh)
            oznakeGodine |= StatSrednjakSuhe;
        srednjaciIli |= oznaka;
        srednjaciI &= oznaka;
        if (v > Suho) {
            suma += v;
            ++brojSaIznosom;
        }
    }
    if (brojSrednjaka == 0)
        srednjaciI = 0;
    z.PostaviGodisnjiSrednjak(srednjakIliOznaka(suma, brojSaIznosom, srednjaciI));
    if (brojSrednjaka != 12)
        oznakeGodine |= StatSrednjakIzNepotpunih;
    // Halving moves the monthly includes-bits onto the statistic bits: 0x0800 to 0x0400, 0x1000 to
    // 0x0800, and 0x2000 to 0x1000.
    oznakeGodine |= static_cast<std::uint16_t>((srednjaciIli & 0x3800) / 2);

    z.PostaviOznakeStatistike(static_cast<std::int16_t>(oznakeGodine));
    z.PostaviBajtDnevnih(1);
    z.PostaviBajtStatistike(1);
}

} // namespace rivomar
