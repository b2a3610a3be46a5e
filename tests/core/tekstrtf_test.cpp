#include "core/tekstrtf.h"

#include <gtest/gtest.h>

namespace rivomar {
namespace {

// Font sizes are in RTF half-points. The cases pass 20 wherever the header's \fs20 is in effect.
DioTeksta dio(std::string tekst, bool b = false, bool i = false, bool u = false, int fs = 24)
{
    return DioTeksta{std::move(tekst), b, i, u, fs};
}

// The header's font table, colour table and generator group contribute no text.
constexpr const char *Zaglavlje = R"({\rtf1\ansi\ansicpg1250\deff0\deflang1050{\fonttbl{\f0\fnil\fcharset238 MS Sans Serif;}{\f1\fswiss Arial;}}
{\colortbl ;\red255\green0\blue0;}
{\*\generator Msftedit 5.41.21.2510;}\viewkind4\uc1\pard\f0\fs20 )";

TEST(ProcitajRtf, FormatsParagraphsAndEscapes)
{
    const std::string rtf = std::string(Zaglavlje) +
                            R"(Postaja \b Zagreb\b0  na \i Savi\i0 .\par
\ul Vodokaz\ulnone  postavljen 1926.\par
\par
{\fs28 Ko\'e8ija \'9a\'e6 \u268?\u352?}\tab kraj\line novi red\par
}
)";
    const TekstRtf t = ProcitajRtf(rtf);
    ASSERT_TRUE(t.oblikovan);
    ASSERT_EQ(t.odlomci.size(), 4u);
    // \b0 ends the bold run. The space after a control word is only its delimiter, so "\b0  na"
    // yields " na ".
    EXPECT_EQ(t.odlomci[0], (OdlomakTeksta{dio("Postaja ", false, false, false, 20), dio("Zagreb", true, false, false, 20),
                                            dio(" na ", false, false, false, 20), dio("Savi", false, true, false, 20),
                                            dio(".", false, false, false, 20)}));
    EXPECT_EQ(t.odlomci[1], (OdlomakTeksta{dio("Vodokaz", false, false, true, 20),
                                            dio(" postavljen 1926.", false, false, false, 20)}));
    EXPECT_TRUE(t.odlomci[2].empty());
    // Formatting set inside a group ends with the group. Hex escapes go through code page 1250
    // from \ansicpg1250, and \tab and \line become a tab and a newline within the run.
    EXPECT_EQ(t.odlomci[3], (OdlomakTeksta{dio("Kočija šć ČŠ", false, false, false, 28),
                                            dio("\tkraj\nnovi red", false, false, false, 20)}));
    // Paragraphs are joined with '\n', so the empty paragraph shows up as a blank line.
    EXPECT_EQ(t.ObicniTekst(), "Postaja Zagreb na Savi.\nVodokaz postavljen 1926.\n\nKočija šć ČŠ\tkraj\nnovi red");
}

TEST(ProcitajRtf, EscapedBracesBackslashesAndUnicodeFallbacks)
{
    const TekstRtf t = ProcitajRtf(R"({\rtf1\ansi\uc2 a\{b\}c\\d \u382\'3f\'3fe {\uc0\u263 f}\plain\b g})");
    ASSERT_TRUE(t.oblikovan);
    EXPECT_EQ(t.ObicniTekst(), "a{b}c\\d že ćfg");
    EXPECT_TRUE(t.odlomci[0].back().podebljano);
}

TEST(ProcitajRtf, SurrogatePairsJoinAndBrokenCodesAreReplaced)
{
    // A high and low surrogate pair becomes one code point. A lone low surrogate becomes U+FFFD,
    // and so does a value above U+10FFFF.
    const TekstRtf t = ProcitajRtf(R"({\rtf1 a\u-10179?\u-8704?b\u-9000?c\u1114112?})");
    ASSERT_TRUE(t.oblikovan);
    EXPECT_EQ(t.ObicniTekst(), "a\U0001F600b\uFFFDc\uFFFD");
}

TEST(ProcitajRtf, TextThatIsNotRtfOrIsDamagedComesBackWhole)
{
    struct Slucaj {
        const char *memo;
        const char *tekst;
    };
    // Plain text has CRLF turned into '\n'. An unclosed group, a bad hex escape, an extra closing
    // brace followed by text, and a trailing lone backslash each return the input unchanged.
    const Slucaj slucajevi[] = {
        {"Obična napomena\r\ndrugi red", "Obična napomena\ndrugi red"},
        {"", ""},
        {"{\\rtf1 nezatvoreno \\b tekst", "{\\rtf1 nezatvoreno \\b tekst"},
        {"{\\rtf1 krivi \\'zz bajt}", "{\\rtf1 krivi \\'zz bajt}"},
        {"{\\rtf1 kraj}} višak", "{\\rtf1 kraj}} višak"},
        {"{\\rtf1 kraj\\", "{\\rtf1 kraj\\"},
    };
    for (const Slucaj &s : slucajevi) {
        const TekstRtf t = ProcitajRtf(s.memo);
        EXPECT_FALSE(t.oblikovan) << s.memo;
        EXPECT_EQ(t.ObicniTekst(), s.tekst);
    }
}

TEST(ProcitajRtf, TrailingLineEndsAndNulAfterTheDocumentAreAccepted)
{
    // CRLF and a NUL byte after the closing brace are accepted, and the final \par leaves no
    // trailing newline in the plain text.
    const TekstRtf t = ProcitajRtf(std::string("{\\rtf1 tekst\\par\r\n}\r\n") + '\0');
    EXPECT_TRUE(t.oblikovan);
    EXPECT_EQ(t.ObicniTekst(), "tekst");
}

} // namespace
} // namespace rivomar
