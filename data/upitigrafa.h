#pragma once

#include <QString>

namespace rivomar {

class ClientDataSet;

// The stations of a basin whose name contains a text, letter case aside, for the data
// graph's additional stations: columns kod, ime, ime_vodotoka, ordered by name. The text
// travels as a bound parameter and is matched as plain characters.
void PostaviUpitDodatnihPostaja(ClientDataSet &upit, qint64 kodSliva, const QString &tekst);

// The year row (kod, TERMIN_PROMJENE_ZAPISA) of one series of a station in one year.
void PostaviUpitGodineDodatne(ClientDataSet &upit, qint64 kodPostaje, qint64 tip, qint64 podtip, int godina);

} // namespace rivomar
