/*
 * Fills the hourly table of one month from a year record and writes all twelve months as CSV
 * lines. PopuniTabeluSatnih first blanks rows 1 to 29 of each day column. Then, for each day, it
 * fills the 24 hour cells, averages the measured hours into row 26 and, when the record has daily
 * values, shows the stored daily value in row 28, coloured by whether its text matches the mean.
 * RedciCsvSatnih refills the same grid once per month and then once more for January.
 */
#include "core/tabelasatnih.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/oznake.h"
#include "core/vrijednosti.h"

namespace rivomar {

namespace {

// This threshold is a tenth of the one the daily table uses.
constexpr float Zanemarivo = 0.000001f;

} // namespace

TabelaCelija NovaTabelaSatnih()
{
    TabelaCelija t(StupciTabeleSatnih, RedciTabeleSatnih);
    for (int d = 1; d <= 31; ++d)
        t(d, 0).tekst = std::to_string(d) + ".";
    for (int h = 1; h <= 24; ++h)
        t(0, h).tekst = std::to_string(h);
    t(0, RedakSrednjakaSati).tekst = "Sred";
    t(0, RedakDnevneVrijednosti).tekst = "Dnev. sred.";
    return t;
}

void PopuniTabeluSatnih(TabelaCelija &t, TPodaciGodine &z, const TOpisMjerenja &opis, int m)
{
    // The month is checked before any write, so a bad month leaves both grid and record untouched.
    if (m < 1 || m > 12)
        throw std::out_of_range("mjesec izvan raspona");
    const bool protok = opis.Tip == TipProtok;

    for (int d = 1; d <= 31; ++d) {
        for (int r = 1; r <= 29; ++r) {
            Celija &c = t(d, r);
            c.tekst.clear();
            c.napomena.clear();
            // Hour rows start grey, so only hours with data turn white; rows 25 to 29, including
            // the mean and daily value rows, start white.
            c.pozadina = r <= 24 ? BojaNepostojeceg : BojaBijela;
        }
    }
    t(0, 0).tekst = std::to_string(z.Godina());

    for (int d = 1; d <= 31; ++d) {
        int izmjerenih = 0;
        int suhihSTekstom = 0;
        float suma = 0.0f;
        for (int h = 1; h <= 24; ++h) {
            Celija &c = t(d, h);
            c.poravnanje = Poravnanje::Sredina;
            const float v = z.Satna(d, h, m);
            const auto f0 = static_cast<std::uint16_t>(z.OznakaSatne(d, h, m));
            std::uint16_t f = f0;
            // Only discharge clears the dry bits here, not type 500. The record is updated even
            // for an hour that turns out not to exist.
            if (protok) {
                f &= static_cast<std::uint16_t>(~(OznakaSuh | OznakaSadrziSuhe));
                z.PostaviOznakuSatne(d, h, m, static_cast<std::int16_t>(f));
            }
            // A skipped hour keeps its grey background, which RedciCsvSatnih uses to decide
            // whether a day exists.
            if (JeNepostojeciDan(v))
                continue;
            // The out-of-range marker is no measurement: it has no text and stays out of the mean.
            if (JeIzmjerena(v)) {
                suma += v;
                ++izmjerenih;
            }
            if (v > Suho)
                c.tekst = TekstPrikaza(opis, 7, v);
            c.pozadina = f != 0 ? BojaOznacenog : BojaBijela;
            c.napomena = TekstOznakaDana(f);
            if (f & OznakaSuh) {
                if (c.tekst.empty())
                    c.tekst = "SUHO";
                else
                    c.tekst += " (S)";
                c.pozadina = BojaSuhog;
            }
            // Tests the uncleared f0 because discharge has already lost its dry bits from f. Each
            // dry hour that has text counts toward an all-dry day.
            if ((f0 & OznakaSuh) && !c.tekst.empty()) {
                if (protok && v < Zanemarivo)
                    c.tekst = "0";
                ++suhihSTekstom;
            } else if (protok && JeSuho(v)) {
                // Cleared flags would leave the dry marker as an empty cell, like a missing
                // hour: it reads as the zero of the other dry discharge hours.
                c.tekst = "0";
                c.pozadina = BojaSuhog;
                ++suhihSTekstom;
            }
        }

        Celija &sred = t(d, RedakSrednjakaSati);
        // The mean covers measured hours only: hours of 10 and 20 with the rest absent give 15.
        // Any measured hour wins over the all-dry case.
        if (izmjerenih > 0) {
            const float srednjak = suma / static_cast<float>(izmjerenih);
            sred.pozadina = BojaBijela;
            sred.tekst = TekstPrikaza(opis, 7, srednjak);
            sred.napomena = TekstVrijednosti(7, 3, srednjak);
        } else if (suhihSTekstom == 24) {
            sred.pozadina = BojaSuhog;
            sred.tekst = "SUHO";
            sred.napomena = TekstVrijednosti(7, 3, 0.0f);
        } else {
            sred.pozadina = BojaNepostojeceg;
        }

        if (z.ImaDnevnih()) {
            Celija &dnevna = t(d, RedakDnevneVrijednosti);
            dnevna.tekst = TekstPrikaza(opis, 7, z.Dnevna(d, m));
            // The texts are compared rather than the numbers, so two values that round to the same
            // text count as matching (navy); a different text is red.
            dnevna.slova = dnevna.tekst != sred.tekst ? BojaCrvena : BojaTamnoplava;
        }
    }
}

// Each monthly fill can rewrite the discharge flags in the record, so the record changes while the
// lines are built.
std::vector<std::string> RedciCsvSatnih(TabelaCelija &t, TPodaciGodine &z, const TOpisMjerenja &opis,
                                        std::string_view naslov)
{
    std::vector<std::string> redci{std::string(naslov)};
    for (int m = 1; m <= 12; ++m) {
        PopuniTabeluSatnih(t, z, opis, m);
        const std::string &godina = t(0, 0).tekst;
        for (int d = 1; d <= 31; ++d) {
            // A day exists when any of its hours is not grey, so day 31 of a 30-day month writes
            // no line.
            bool postoji = false;
            for (int h = 1; h <= 24 && !postoji; ++h)
                postoji = t(d, h).pozadina != BojaNepostojeceg;
            if (!postoji)
                continue;
            std::string redak = std::to_string(d) + ". " + std::to_string(m) + ". " + godina + ". ;";
            for (int h = 1; h <= 24; ++h) {
                redak += t(d, h).tekst;
                redak += ';';
            }
            redci.push_back(std::move(redak));
        }
    }
    // Leaves the grid, and the January flags in the record, as a fill for month 1 would.
    PopuniTabeluSatnih(t, z, opis, 1);
    return redci;
}

} // namespace rivomar
