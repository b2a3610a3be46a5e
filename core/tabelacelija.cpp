/*
 * Checks the grid size once when the grid is built, then turns each (column, row) address into one
 * place in a row-major vector, throwing when the address falls outside the grid.
 */
#include "core/tabelacelija.h"

#include <stdexcept>

namespace rivomar {

TabelaCelija::TabelaCelija(int stupaca, int redaka)
    : stupaca_(stupaca), redaka_(redaka)
{
    if (stupaca < 0 || redaka < 0)
        throw std::invalid_argument("negativna veličina tablice");
    celije_.resize(static_cast<std::size_t>(stupaca) * static_cast<std::size_t>(redaka));
}

std::size_t TabelaCelija::indeks(int stupac, int redak) const
{
    if (stupac < 0 || stupac >= stupaca_ || redak < 0 || redak >= redaka_)
        throw std::out_of_range("ćelija izvan tablice");
    // Row-major: in a grid of 13 columns, cell (2, 3) is element 3 * 13 + 2 = 41.
    return static_cast<std::size_t>(redak) * static_cast<std::size_t>(stupaca_) + static_cast<std::size_t>(stupac);
}

} // namespace rivomar
