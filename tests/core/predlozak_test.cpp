/*
 * Checks that PopuniPredlozak replaces each field name written between double quotes with the text
 * the callback returns for it. Text outside the quotes is left untouched.
 */
#include "core/predlozak.h"

#include <gtest/gtest.h>

#include <map>

namespace rivomar {
namespace {

TEST(PopuniPredlozak, QuotedFieldNamesBecomeTheirValues)
{
    const std::map<std::string, std::string, std::less<>> red{
        {"IME", "Sava"}, {"BROJ_POSTAJA", "3"}, {"BROJ_VODOTOKOVA", "2"}, {"_AKTIVNA", ""}};
    auto vrijednost = [&](std::string_view polje) {
        const auto i = red.find(polje);
        return i == red.end() ? std::string() : i->second;
    };
    struct Slucaj {
        const char *predlozak, *tekst;
    };
    // An unknown name and a name with an empty value both vanish together with their quotes. A
    // quote with no closing partner stays literal, as does a template with no fields.
    const Slucaj slucajevi[] = {
        {"\"IME\"     vodotokova: \"BROJ_VODOTOKOVA\", stanica: \"BROJ_POSTAJA\"", "Sava     vodotokova: 2, stanica: 3"},
        {"\"IME\"  \"_AKTIVNA\"", "Sava  "},
        {"bez polja", "bez polja"},
        {"\"NEPOZNATO\"-\"IME\"", "-Sava"},
        {"kraj \"IME", "kraj \"IME"},
        {"", ""},
    };
    for (const auto &s : slucajevi)
        EXPECT_EQ(PopuniPredlozak(s.predlozak, vrijednost), s.tekst) << s.predlozak;
}

} // namespace
} // namespace rivomar
