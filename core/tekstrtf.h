#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rivomar {

// A piece of text with one format; the text is UTF-8.
struct DioTeksta {
    std::string tekst;
    bool podebljano = false;
    bool kurziv = false;
    bool podcrtano = false;
    int poluTocke = 24; // font size in half points, as RTF gives it

    friend bool operator==(const DioTeksta &, const DioTeksta &) = default;
};

using OdlomakTeksta = std::vector<DioTeksta>;

// The memo texts of stations, watercourses and series, as formatted paragraphs. When the
// memo is not RTF or its RTF is damaged, `oblikovan` is false and the paragraphs are the
// lines of the memo as it is, so no text is ever lost.
struct TekstRtf {
    std::vector<OdlomakTeksta> odlomci;
    bool oblikovan = false;

    // The paragraphs without formats, joined by line feeds.
    std::string ObicniTekst() const;
};

// Reads the RTF the memos use: bold, italic and underline, font sizes, paragraphs and line
// breaks, tabs, \'xx bytes in Windows-1250 and \uN characters; font, colour and style tables,
// pictures and other destinations are skipped.
TekstRtf ProcitajRtf(std::string_view memo);

} // namespace rivomar
