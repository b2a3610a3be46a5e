#pragma once

#include <string>
#include <string_view>

#include "core/topismjerenja.h"

namespace rivomar {

// The captions of the data windows, which their files repeat as the first line. The unit in
// brackets is the second unit when drugaJedinica is set, the stored unit otherwise.
std::string NaslovDnevnihPodataka(std::string_view postaja, std::string_view vodotok, const TOpisMjerenja &opis,
                                  bool drugaJedinica);
std::string NaslovSatnihPodataka(std::string_view postaja, int godina, const TOpisMjerenja &opis, bool drugaJedinica);

} // namespace rivomar
