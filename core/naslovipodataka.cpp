/*
 * Builds the captions of the daily and hourly data windows: a lead-in, the station, then the
 * watercourse or the year, and a shared tail with the abbreviation and the unit in brackets.
 */
#include "core/naslovipodataka.h"

namespace rivomar {

namespace {

std::string kraticaIJedinica(const TOpisMjerenja &opis, bool drugaJedinica)
{
    // The tail opens with a comma and two spaces, so callers append it right after their last
    // field.
    std::string s(",  ");
    s += opis.Kratica;
    s += "  (";
    s += drugaJedinica ? opis.Jedinica2 : opis.Jedinica;
    s += ')';
    return s;
}

} // namespace

std::string NaslovDnevnihPodataka(std::string_view postaja, std::string_view vodotok, const TOpisMjerenja &opis,
                                  bool drugaJedinica)
{
    std::string s("Dnevni podaci stanice ");
    s += postaja;
    s += " - ";
    s += vodotok;
    s += kraticaIJedinica(opis, drugaJedinica);
    return s;
}

std::string NaslovSatnihPodataka(std::string_view postaja, int godina, const TOpisMjerenja &opis, bool drugaJedinica)
{
    std::string s("Satni podaci stanice ");
    s += postaja;
    s += "  za godinu ";
    s += std::to_string(godina);
    s += kraticaIJedinica(opis, drugaJedinica);
    return s;
}

} // namespace rivomar
