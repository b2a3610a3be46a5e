/*
 * Walks the template one quote pair at a time, copying the text between pairs and inserting the
 * callback's value for the name inside each pair.
 */
#include "core/predlozak.h"

namespace rivomar {

std::string PopuniPredlozak(std::string_view predlozak,
                            const std::function<std::string(std::string_view polje)> &vrijednost)
{
    std::string tekst;
    std::size_t i = 0;
    while (i < predlozak.size()) {
        const std::size_t otvori = predlozak.find('"', i);
        const std::size_t zatvori = otvori == std::string_view::npos ? otvori : predlozak.find('"', otvori + 1);
        // Without a closing quote, the rest is copied as it stands, so a"b stays a"b.
        if (zatvori == std::string_view::npos) {
            tekst.append(predlozak.substr(i));
            break;
        }
        tekst.append(predlozak.substr(i, otvori - i));
        tekst.append(vrijednost(predlozak.substr(otvori + 1, zatvori - otvori - 1)));
        i = zatvori + 1;
    }
    return tekst;
}

} // namespace rivomar
