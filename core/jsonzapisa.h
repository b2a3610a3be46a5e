#pragma once

#include <optional>
#include <string>

#include "core/tpodacigodine.h"

namespace rivomar {

// The whole year record as JSON for administrators and scripts: daily values and flags as
// [month][day], hourly as [month][day][hour], then the monthly and yearly fields. Floats are
// written in their shortest form that reads back to the same single-precision value;
// non-finite values, which a damaged file may hold, as the strings "NaN", "Infinity" and
// "-Infinity". The change time is written for a cache file.
std::string ZapisUJson(const TPodaciGodine &zapis, std::optional<double> terminPromjene);

} // namespace rivomar
