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
    return static_cast<std::uint16_t>((oznake * 64) & 0x3C00);
}

struct MjesecDana {
    int k = 0; // counted days
    int j = 0; // counted days with a present value
    std::uint16_t ili = 0;
    std::uint16_t i = SviBitovi;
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

void provjeriEkstremMjeseca(TPodaciGodine &z, int m, const Ekstrem &e, float dnevni, int dan,
                            std::uint16_t oznakaDana, std::uint16_t oznakeMjeseca, bool nepotpun,
                            bool odbaciPrekoGranice)
{
    std::uint16_t oznaka = static_cast<std::uint16_t>((z.*e.oznaka)(m));
    const float pohranjen = (z.*e.vrijednost)(m);
    if (JeOdsutanEkstrem(pohranjen)) {
        if (dnevni > NemaPodatka && !(odbaciPrekoGranice && dnevni >= PrekoGranice)) {
            (z.*e.postaviVrijednost)(m, dnevni);
            (z.*e.postaviDan)(m, static_cast<std::int16_t>(dan));
            oznaka &= ~OznakaEkstremRazlicit;
        }
    } else {
        const double razlika = std::fabs(static_cast<double>(pohranjen) - static_cast<double>(dnevni));
        const bool slazuSe = pohranjen > 0.0f ? razlika / static_cast<double>(pohranjen) <= 0.00001
                                              : razlika <= 0.00001;
        if (slazuSe)
            oznaka &= ~OznakaEkstremRazlicit;
        else
            oznaka |= OznakaEkstremRazlicit;
    }
    oznaka |= static_cast<std::uint16_t>((oznakaDana & 0x00FF) | UkljuceneOznake(oznakeMjeseca));
    if (nepotpun)
        oznaka |= OznakaIzNepotpunih;
    else
        oznaka &= ~OznakaIzNepotpunih;
    if ((z.*e.vrijednost)(m) == NemaPodatka)
        oznaka = 0;
    (z.*e.postaviOznaku)(m, static_cast<std::int16_t>(oznaka));
}

struct GodisnjiEkstrem {
    int n = 0;
    int mjesec = 0;
    float ekstrem;
    std::uint16_t oznakaIzabranog = 0;
    std::uint16_t i = OznakaSuh;
    double suma = 0.0;
    int brojSaIznosom = 0;
};

float srednjakIliOznaka(double suma, int broj, std::uint16_t i)
{
    if (broj > 0)
        return static_cast<float>(suma / broj);
    return (i & OznakaSuh) ? Suho : NemaPodatka;
}

} // namespace

void IzracunajStatistiku(TPodaciGodine &z, std::int16_t godina)
{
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
        if (s.j == 0)
            s.i = 0;
    }
    if (godinaBroj == 0)
        godinaI = 0;

    for (int m = 1; m <= 12; ++m) {
        const MjesecDana &s = mjeseci[m - 1];
        auto oznaka = static_cast<std::uint16_t>((s.ili & 0x00FF) | UkljuceneOznake(s.ili));
        if (s.j != s.k) {
            oznaka |= OznakaIzNepotpunih;
            godinaIli |= OznakaIzNepotpunih;
        }
        float srednjak;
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
        provjeriEkstremMjeseca(z, m, maksimum, s.maksimum, s.danMaksimuma, s.oznakaMaksimuma, s.ili, nepotpun, false);
        provjeriEkstremMjeseca(z, m, minimum, s.minimum, s.danMinimuma, s.oznakaMinimuma, s.ili, nepotpun, true);
    }

    z.PostaviOznakuDnevnihGodine(
        static_cast<std::int16_t>((godinaIli & 0x03FF) | UkljuceneOznake(godinaI)));

    std::uint16_t oznakeGodine = 0;

    GodisnjiEkstrem maks;
    maks.ekstrem = -2000000.0f;
    GodisnjiEkstrem min;
    min.ekstrem = 2000000.0f;
    for (int m = 1; m <= 12; ++m) {
        const float vMaks = z.MjesecniMaksimum(m);
        if (JePrisutna(vMaks)) {
            const auto oznaka = static_cast<std::uint16_t>(z.OznakaMaksimuma(m));
            ++maks.n;
            if (vMaks > maks.ekstrem) {
                maks.ekstrem = vMaks;
                maks.mjesec = m;
                maks.oznakaIzabranog = oznaka;
            }
            if (oznaka & OznakaSuh)
                oznakeGodine |= StatSrednjakMaksimumaSuhe;
            maks.i &= oznaka;
            if (vMaks > Suho) {
                maks.suma += vMaks;
                ++maks.brojSaIznosom;
            }
        }
        const float vMin = z.MjesecniMinimum(m);
        if (JePrisutna(vMin)) {
            const auto oznaka = static_cast<std::uint16_t>(z.OznakaMinimuma(m));
            ++min.n;
            if (vMin < min.ekstrem) {
                min.ekstrem = vMin;
                min.mjesec = m;
                min.oznakaIzabranog = oznaka;
            }
            if (oznaka & OznakaSuh)
                oznakeGodine |= StatSrednjakMinimumaSuhe;
            min.i &= oznaka;
            if (vMin > Suho) {
                min.suma += vMin;
                ++min.brojSaIznosom;
            }
        }
    }
    if (maks.n == 0)
        maks.i = 0;
    if (min.n == 0)
        min.i = 0;

    z.PostaviGodisnjiMaksimum(maks.ekstrem == -2000000.0f ? NemaPodatka : maks.ekstrem);
    z.PostaviDatumMaksimuma(maks.mjesec == 0 ? DanIzDatuma(godina, 1, 1)
                                             : DanIzDatuma(godina, maks.mjesec, z.DanMaksimuma(maks.mjesec)));
    z.PostaviSrednjakMaksimuma(srednjakIliOznaka(maks.suma, maks.brojSaIznosom, maks.i));
    if (maks.n != 12)
        oznakeGodine |= StatMaksimumIzNepotpunih;
    if (maks.oznakaIzabranog & OznakaSuh)
        oznakeGodine |= StatMaksimumSuh;
    if (maks.oznakaIzabranog & OznakaIzNepotpunih)
        oznakeGodine |= StatMjesecniMaksimumIzNepotpunih;
    if (maks.oznakaIzabranog & OznakaEkstremRazlicit)
        oznakeGodine |= StatMaksimumRazlicit;

    z.PostaviGodisnjiMinimum(min.ekstrem == 2000000.0f ? NemaPodatka : min.ekstrem);
    z.PostaviDatumMinimuma(min.mjesec == 0 ? DanIzDatuma(godina, 1, 1)
                                           : DanIzDatuma(godina, min.mjesec, z.DanMinimuma(min.mjesec)));
    z.PostaviSrednjakMinimuma(srednjakIliOznaka(min.suma, min.brojSaIznosom, min.i));
    if (min.n != 12)
        oznakeGodine |= StatMinimumIzNepotpunih;
    if (min.oznakaIzabranog & OznakaSuh)
        oznakeGodine |= StatMinimumSuh;
    if (min.oznakaIzabranog & OznakaIzNepotpunih)
        oznakeGodine |= StatMjesecniMinimumIzNepotpunih;
    if (min.oznakaIzabranog & OznakaEkstremRazlicit)
        oznakeGodine |= StatMinimumRazlicit;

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
    oznakeGodine |= static_cast<std::uint16_t>((srednjaciIli & 0x3800) / 2);

    z.PostaviOznakeStatistike(static_cast<std::int16_t>(oznakeGodine));
    z.PostaviBajtDnevnih(1);
    z.PostaviBajtStatistike(1);
}

} // namespace rivomar
