#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace rivomar {

class TRIVODM;
class UserDialogs;

// The year buttons of the data windows: one row back (smjer −1) or forward (+1) in the year
// dataset, nothing at either end. The row's after-scroll handling fetches and shows the
// record; both buttons stay disabled meanwhile, so a second click cannot start a second
// request while the first one waits.
void KorakGodine(TRIVODM &dm, int smjer, QWidget *prethodna, QWidget *sljedeca);

// The save dialog of the data windows, offering text and CSV files; an empty path when the
// user cancels.
QString OdaberiDatotekuZaSpremanje(QWidget *roditelj, const QString &naslov, const QString &zadanaEkstenzija,
                                   int indeksFiltra);

// Writes the lines in Windows-1250 with CR LF line ends. A failure is told to the user and
// leaves any file already at that path as it was; false then.
bool SpremiRedke(const std::vector<std::string> &redci, const QString &putanja, UserDialogs &dijalozi);

} // namespace rivomar
