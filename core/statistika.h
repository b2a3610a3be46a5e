#pragma once

#include <cstdint>

#include "core/tpodacigodine.h"

namespace rivomar {

// Recomputes the monthly and yearly characteristic values of a record from its daily
// values, in place. Monthly extremes already present are checked, not replaced; monthly
// means are always replaced. Throws GreskaDatuma when the day of a chosen monthly extreme
// does not form a date in the given year; the fields after that point keep their values.
void IzracunajStatistiku(TPodaciGodine &zapis, std::int16_t godina);

} // namespace rivomar
