#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rivomar {

// A colour as red, green and blue, so that core can colour cells without knowing any toolkit.
struct Boja {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Boja &, const Boja &) = default;
};

// Backgrounds of the data tables: no such day (or an hourly mean without data), a value
// without flags, a value with flags, a dry value.
inline constexpr Boja BojaNepostojeceg{224, 224, 224};
inline constexpr Boja BojaBijela{255, 255, 255};
inline constexpr Boja BojaOznacenog{185, 255, 255};
inline constexpr Boja BojaSuhog{255, 238, 187};
// Fonts: red marks a statistic from incomplete data, navy a daily value that agrees.
inline constexpr Boja BojaCrna{0, 0, 0};
inline constexpr Boja BojaCrvena{255, 0, 0};
inline constexpr Boja BojaTamnoplava{0, 0, 128};

enum class Poravnanje { Lijevo, Sredina, Desno };

struct Celija {
    std::string tekst;
    std::string napomena; // hint; lines separated by line feed and carriage return
    Boja pozadina = BojaBijela;
    Boja slova = BojaCrna;
    Poravnanje poravnanje = Poravnanje::Sredina;

    friend bool operator==(const Celija &, const Celija &) = default;
};

// The cells of a data table as core fills them and a window draws them. Cells are addressed
// (column, row), both from 0, the way the tables are described; an address outside the grid
// throws std::out_of_range, so a layout that outgrows its grid fails loudly.
class TabelaCelija {
public:
    TabelaCelija(int stupaca, int redaka);

    int Stupaca() const { return stupaca_; }
    int Redaka() const { return redaka_; }

    Celija &operator()(int stupac, int redak) { return celije_[indeks(stupac, redak)]; }
    const Celija &operator()(int stupac, int redak) const { return celije_[indeks(stupac, redak)]; }

    friend bool operator==(const TabelaCelija &, const TabelaCelija &) = default;

private:
    std::size_t indeks(int stupac, int redak) const;

    int stupaca_;
    int redaka_;
    std::vector<Celija> celije_;
};

} // namespace rivomar
