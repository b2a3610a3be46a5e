#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rivomar {

// A display template such as "\"IME\"  \"_AKTIVNA\"": every field name in double quotes is
// replaced by that field's value; the rest is copied. A lone quote is kept as it is.
std::string PopuniPredlozak(std::string_view predlozak,
                            const std::function<std::string(std::string_view polje)> &vrijednost);

} // namespace rivomar
