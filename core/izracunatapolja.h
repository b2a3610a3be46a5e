#pragma once

#include "core/topismjerenja.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rivomar {

// An exact numeric column as the database wrote it: decimal digits with '.', so that the
// plain text of a coordinate keeps its digits instead of a binary approximation.
struct TocniBroj {
    std::string znamenke;
};

// One column value of a row: null, integer, float (dates as day numbers), exact numeric
// or text.
using VrijednostPolja = std::variant<std::monostate, std::int64_t, double, TocniBroj, std::string>;

// The columns of one dataset row by name, compared without letter case as the datasets
// do, so that the display fields can be computed without the dataset that holds the row.
class Redak {
public:
    void postavi(const std::string &ime, VrijednostPolja vrijednost);

    // A column the row does not have reads as null.
    const VrijednostPolja &vrijednost(const std::string &ime) const;
    bool jeNull(const std::string &ime) const;
    // Null and text that does not read as a number give 0.
    double broj(const std::string &ime) const;
    std::optional<double> brojIliNista(const std::string &ime) const;
    // Null gives the empty text; numbers their plain text.
    std::string tekst(const std::string &ime) const;

private:
    struct BezVelicineSlova {
        bool operator()(const std::string &a, const std::string &b) const;
    };
    const VrijednostPolja *nadji(const std::string &ime) const;

    std::map<std::string, VrijednostPolja, BezVelicineSlova> polja_;
};

// The value's default text: integers in decimal, floats in the shortest fixed form that
// reads back exactly, exact numerics with at most four decimals and no trailing zeros;
// the program-wide decimal separator in each.
std::string ObicniTekst(const VrijednostPolja &vrijednost);
// KOTA_NULE in hundredths of a metre shown in metres; a stored value whose last digit is 1
// marks an estimate, shown in parentheses.
std::string KotaNuleSOznakom(double kotaNule);
// A Gauss-Krüger coordinate with hyphens grouping its digits: 5553123.5 gives "5-553-123,5".
std::string GkKoordinata(const VrijednostPolja &koordinata);
// The first znakova characters of UTF-8 text: the display width of a calculated field.
std::string OdrezanNaSirinu(const std::string &tekst, std::size_t znakova);

struct PoljaGodine {
    std::string _opis;
    std::string _kota_nule;
    std::string _kota_terena;
    std::string _kota_filtra;
    std::string _gk_koordinata_x;
    std::string _gk_koordinata_y;
};
// A year row of A_Podaci.
PoljaGodine IzracunajPoljaGodine(const Redak &redak);

struct PoljaPostajeSve {
    std::string GEO_SIRINA;
    std::string GEO_DUZINA;
    std::string _GK_KOORDINATA_X;
    std::string _GK_KOORDINATA_Y;
    std::string _IME_OBJEKTA;
};
// The station record of A_postaje_sve.
PoljaPostajeSve IzracunajPoljaPostajeSve(const Redak &redak);

struct PoljaPostaje {
    std::string _AKTIVNA;
    std::string _IME_OBJEKTA;
};
// A station of A_Postaja, the navigation tree's level.
PoljaPostaje IzracunajPoljaPostaje(const Redak &redak);

// What the measurement window shows: a whole measurement type while its mode marker reads
// "TIP", else one series; with the year texts it shows for a whole type.
struct StanjeOknaMjerenja {
    std::string Edit1;
    std::string PrvaGodina;
    std::string ZadnjaGodina;

    bool prikazujeTip() const { return Edit1 == "TIP"; }
};

// tippodtip_mjerenja of A_Mjerenja_sva.
std::string TipPodtipMjerenja(const Redak &redak, const StanjeOknaMjerenja &okno);

struct PoljaEkstrema {
    std::string _kota_nule;
    std::string _MIN_POD;
    std::optional<double> _MAX_POD;
    // Day numbers.
    std::optional<double> _DAT_MIN_POD;
    std::optional<double> _DAT_MAX_POD;
    std::string _POCETNA_GODINA;
    std::string _ZAVRSNA_GODINA;
};
// A period of A_ekstremi: the series' extremes, or the whole type's while the window
// shows a type.
PoljaEkstrema IzracunajPoljaEkstrema(const Redak &redak, const StanjeOknaMjerenja &okno);

// trend_n of A_Vodomjerenja: 0 without a trend, 1 to 3 for rising, steady and falling;
// nothing for a trend text it does not know.
std::optional<std::int16_t> TrendVodomjerenja(const Redak &redak);

struct PoljaTehnickog {
    std::string _zapisnik_ocemu;
    std::string _udaljenost_2;
    std::string _udaljenost_3;
};
// The technical record of A_Tehnicki.
PoljaTehnickog IzracunajPoljaTehnickog(const Redak &redak);

struct PoljaPiezometra {
    std::string _kota_nule;
    std::string _kota_terena;
    std::string _kota_filtra;
    std::string _X;
    std::string _Y;
    std::string _objekt;
};
// A piezometer of A_Upit_3.
PoljaPiezometra IzracunajPoljaPiezometra(const Redak &redak);
// _objekt of A_Upit_3 and A_upit_4: the object name with its parts, "B-1-12-a".
std::string ObjektPiezometra(const Redak &redak);

} // namespace rivomar
