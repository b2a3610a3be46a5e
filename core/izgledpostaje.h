#pragma once

#include "core/tabelacelija.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rivomar {

// A number by a display pattern such as "#0.000" or "#0.0##": as many decimals as the
// pattern has places after its point, trailing zeros dropped down to the places written
// "0"; the separator is the program-wide decimal separator.
std::string TekstPoUzorku(double vrijednost, std::string_view uzorak);

// Which of the station window's four grids lists the rows of the current type.
enum class MrezaPostaje { Nijedna, Godine, GodineSNulom, Vodomjerenja, Profili };

// Items of the station window's "Podaci" group, in list order.
enum class StavkaPodataka {
    TabelaDnevnih = 0,
    TabelaSatnih,
    GrafPodataka,
    Komentar,
    Vodomjerenja,
    Profil,
    Krivulje,
};
inline constexpr int BrojStavkiPodataka = 7;

// The station window as the current measurement type lays it out.
struct IzgledPostaje {
    MrezaPostaje mreza = MrezaPostaje::Nijedna;
    // Groundwater objects show "Objekt" with the object designation where every other
    // type shows "Vodotok", and the terrain and filter panel instead of distances and areas.
    bool objekt = false;
    bool podzemniPanel = false;
    std::array<std::string, BrojStavkiPodataka> stavkePodataka;

    friend bool operator==(const IzgledPostaje &, const IzgledPostaje &) = default;
};

IzgledPostaje IzgledPostajeZaTip(int tip, int podtip);

// Whether a "Podaci" item acts for the current type; an item that does not act does
// nothing at all, whatever its caption.
bool StavkaPodatakaDjeluje(StavkaPodataka stavka, int tip, int podtip);

// The daily and hourly tables and the graph exist for the year-record types only.
bool TipImaPodatkeGodine(int tip);

// Columns of the year grids.
enum class StupacGodina { Godina, KotaNule, Dnevni, Satni, Komentar };

// What the colours of one year row read.
struct RedakGodineZaBoje {
    std::optional<std::int64_t> verzijaZapisa;
    std::string imaDnevne;
    std::string imaSatne;
    std::string imaKomentar;
    std::optional<std::int64_t> atributiDnevni;
    std::optional<std::int64_t> atributiSatni;
    std::string kotaNule; // the shown text of _kota_nule
};

struct BojeCelije {
    std::optional<Boja> pozadina; // none: the grid's own colour for the cell's state
    std::optional<Boja> slova;
};

inline constexpr Boja BojaRadneVerzije{0xFF, 0xFF, 0xA6};   // versions -10 to -1
inline constexpr Boja BojaVerzije2{0xA6, 0xD2, 0xD2};
inline constexpr Boja BojaVerzije3{0xA6, 0xFF, 0xFF};
inline constexpr Boja BojaNepotpuneGodine{0xFB, 0x97, 0xB0}; // data with statistics from incomplete months
inline constexpr Boja BojaPotpuneGodine{0xCA, 0xFF, 0xCA};
inline constexpr Boja BojaBezPodataka{0xE6, 0xE6, 0xE6};
inline constexpr Boja BojaKomentara{0xFF, 0x00, 0x00};

// A year-grid cell's colours. A selected cell keeps the grid's selection colours, except in
// the year column, whose colour tells the version of the record.
BojeCelije BojeCelijeGodine(StupacGodina stupac, const RedakGodineZaBoje &redak, bool odabrana);

// Status-bar texts of the two sites whose reports carry their own organisation.
inline constexpr std::string_view StatusOmbrel = "[Ombrel]";
inline constexpr std::string_view StatusVestra = "[Vestra]";

// Caption of the technical record item: shown only at the two sites and on the
// developers' host (an empty host name matches nothing).
std::string NaslovTehnickogZapisnika(std::string_view statusnaTraka, std::string_view razvojnoRacunalo);

// The organisation named in report headings.
std::string NazivOrganizacije(std::string_view statusnaTraka);

// Caption of the export window opened from a station.
std::string NaslovIspisa(std::string_view imePostaje, std::string_view imeVodotoka, std::string_view vrstaMjerenja);

// The three memos the station window shows, with the table and column that hold them.
enum class MemoPostaje { KomentarStanice, HistorijatStanice, KomentarGodine };

struct IzvorMemoa {
    std::string tablica;
    std::string stupac;
    std::string uvjet; // the single-value fetch's condition for the row's key
};

IzvorMemoa IzvorMemoaPostaje(MemoPostaje memo, std::int64_t kljuc);
// The memo editor's caption; the year is used only for a year's comment.
std::string NaslovMemoa(MemoPostaje memo, std::string_view imePostaje, std::string_view godina);

} // namespace rivomar
