#pragma once

#include "core/tabelacelija.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"

#include <string>
#include <vector>

namespace rivomar {

// Point colours of the data graph.
inline constexpr Boja BojaPlava{0, 0, 255};
inline constexpr Boja BojaJantarna{255, 204, 0};
inline constexpr Boja BojaZuta{255, 242, 0};
inline constexpr Boja BojaZelena{0, 128, 0};
inline constexpr Boja BojaLjubicasta{128, 0, 128};
inline constexpr Boja BojaNarancasta{255, 128, 0};
// Given to CrtajDnevne: scale the axes and draw the dry markers and breaks, but no values.
inline constexpr Boja BojaSamoOznake{252, 252, 252};

// The most points one year adds to a series: a value and a break for each slot.
inline constexpr std::size_t NajviseDnevnihTocaka = 2 * 372;
inline constexpr std::size_t NajviseSatnihTocaka = 2 * 8928;

// Flag bit of a value measured on a dry day or hour.
inline constexpr std::int16_t OznakaSuhog = 0x0010;

// One point of a series: x is a day number (the fraction the time of day). A null point
// is not drawn and the line does not cross it; a value point takes its own colour, which
// also colours the segment that leads to it (white hides that segment).
struct TTockaGrafa {
    double x = 0.0;
    float y = 0.0f; // values are floats in the record; a run of years holds many points
    Boja boja;
    bool prazna = false;

    friend bool operator==(const TTockaGrafa &, const TTockaGrafa &) = default;
};

// A line series of the graph as the chart component is to draw it.
struct TSerijaGrafa {
    std::string Naslov;
    bool OznakeTocaka = false; // point symbols shown
    bool ULegendi = false;
    std::vector<TTockaGrafa> Tocke;

    void Dodaj(double x, double y, Boja boja) { Tocke.push_back({x, float(y), boja, false}); }
    void DodajPraznu(double x, double y) { Tocke.push_back({x, float(y), BojaBijela, true}); }
    // Room for the points of some more years, so that a run of years grows the series once.
    void Rezerviraj(std::size_t dodatnih) { Tocke.reserve(Tocke.size() + dodatnih); }
    void Isprazni() { Tocke.clear(); }
};

// An axis: its range (a manual range is kept as set, an automatic one follows the
// points), direction, label step and label format. Time axes use date formats ("dd/mm",
// "mm/yy", "dd/mm/yy", "dd/mm HH"), value axes number formats ("#####0.0#").
struct TOsGrafa {
    double Minimum = 0.0;
    double Maksimum = 0.0;
    bool Rucna = false;
    bool Obrnuta = false;
    bool Vidljiva = true;
    double Korak = 0.0;
    std::string FormatOznaka;
    std::string Naslov;
};

// Everything of the chart that the series routines set, apart from the series themselves.
// The routines cannot show a message box: what they would report ("Krivi datum ...",
// caption "Greška") is queued in PorukeGresaka for the window to show in order.
struct TGrafPodataka {
    std::string Naslov;
    TOsGrafa VremenskaOs;
    TOsGrafa LijevaOs;
    TOsGrafa DesnaOs;
    std::vector<std::string> PorukeGresaka;
};

inline constexpr const char *NaslovPorukeGreske = "Greška";

enum class MjesecnaStatistika { Maksimum = 1, Minimum = 2, Srednjak = 3 };

void PripremiSerije(TSerijaGrafa &linija, TSerijaGrafa &oznake, TGrafPodataka &graf, bool oznakeTocaka,
                    const TOpisMjerenja &opis);
// Daily values of a record; also scales both axes (only that for the colour white).
void CrtajDnevne(bool resetOsi, Boja boja, const TOpisMjerenja &opis, const TPodaciGodine &podaci,
                 TGrafPodataka &graf, TSerijaGrafa &oznake, TSerijaGrafa &linija);
void CrtajSatne(bool resetSerija, Boja boja, const TOpisMjerenja &opis, const TPodaciGodine &podaci,
                TGrafPodataka &graf, TSerijaGrafa &oznake, TSerijaGrafa &linija);
void CrtajMjesecne(MjesecnaStatistika statistika, Boja boja, const TOpisMjerenja &opis, const TPodaciGodine &podaci,
                   TGrafPodataka &graf, TSerijaGrafa &serija);

// Date format of the time axis after a zoom to the range [od, do] (day numbers).
std::string FormatVremenaNakonZumiranja(double od, double doDana);

// A value-axis label in a format of the kind "#####0.0#": the zeros after the point are
// decimals always written, the hashes decimals written when not zero.
std::string TekstOznakeOsi(double vrijednost, const std::string &format);

// The tip of a point: its date, for monthly series only month and year, then a line
// feed and a carriage return, then quantity, value and unit; empty for a point outside the
// calendar. drugaJedinica is true when the window's "Druga jedinica" or "Prikaz u m/nm"
// is checked.
std::string TekstOznakeGrafa(double x, double y, bool mjesecna, const TOpisMjerenja &opis, bool drugaJedinica);

} // namespace rivomar
