#pragma once

#include <QString>

namespace rivomar {

class TRIVODM;

// The station search of the main window, restricted to the current basin: a new search
// on the first press, then each press steps to the next match, marks the end of the
// matches, and starts again at the first. Typed text reaches the server only as a bound
// parameter. Showing a match moves the navigation chain to it.
class PretragaPostaja {
public:
    enum class Nacin { Vodotok, ImeStanice, SifraStanice };
    enum class Ishod {
        Pronadeno,         // a match is shown
        NistaNePronadeno,  // the search has no rows, or it failed
        NemaDaljnjih,      // the last match is shown again: the next press starts over
    };

    explicit PretragaPostaja(TRIVODM &dm);

    // The press of "Traži". A code that is not an integer is searched, and shown, as "0000".
    Ishod Trazi(Nacin nacin, QString &tekst);
    // Any search edit changed: the next press starts a new search.
    void Zatvori();
    bool JeOtvorena() const;
    // The deepest level of the navigation tree the shown match reached (2 watercourse,
    // 3 station), or -1 when its basin is not in the tree.
    int RazinaPogotka() const { return razinaPogotka_; }

private:
    bool otvori(Nacin nacin, QString &tekst);
    void prikazi(Nacin nacin);

    TRIVODM &dm_;
    bool izaZadnjeg_ = false;
    int razinaPogotka_ = -1;
};

} // namespace rivomar
