/*
 * Checks how a daily-values table becomes fixed-width text lines, and checks DopuniRazmacima,
 * which pads or trims a field by character count rather than by byte count. A test builds a table
 * in one of two ways: it fills a synthetic year through NovaTabelaDnevnih, PripremiTabeluDnevnih
 * and PopuniTabeluDnevnih, or it writes cell text straight into a prepared empty table.
 * TabelaDnevnihUTekst then appends the lines, and the test compares whole lines or column slices.
 * The asserted layout is a 10-character label column followed by twelve 7-character month columns,
 * which makes 94 characters per line. A cell's note decides whether its value prints plainly, in
 * parentheses or as blanks.
 */
#include "core/tekstdnevnih.h"

#include <gtest/gtest.h>

#include "core/dopunarazmacima.h"
#include "core/oznake.h"
#include "core/tabeladnevnih.h"
#include "tablice_fixtures.h"

namespace rivomar {
namespace {

using testtablice::godinaZaTablice;
using testtablice::opisTipa;

// Width counts characters: "čćž" is three characters, so padding it to 5 adds two spaces.
// Over-long text keeps its last n characters, so "12345678" at width 7 loses its leading '1'. A
// width of 0 gives an empty string.
TEST(DopuniRazmacima, PadsInFrontOrKeepsTheLastCharacters)
{
    struct Slucaj {
        const char *tekst;
        std::size_t n;
        const char *rezultat;
    };
    const Slucaj slucajevi[] = {
        {"12,5", 7, "   12,5"}, {"", 3, "   "},          {"1234567", 7, "1234567"},
        {"12345678", 7, "2345678"}, {" 12 ", 2, "2 "},  {"abc", 0, ""},
        {"čćž", 5, "  čćž"},      {"Dat Nčćž", 3, "čćž"}, {"Godišnja", 6, "dišnja"},
    };
    // The text and the width are streamed into the message, so a failing case names itself.
    for (const Slucaj &s : slucajevi)
        EXPECT_EQ(DopuniRazmacima(s.tekst, s.n), s.rezultat) << s.tekst << " " << s.n;
}

TEST(DopuniRazmacima, StrayContinuationBytesDoNotWidenTheField)
{
    // Two lone continuation bytes before "abc", trimmed to 2 characters, give "bc", so those bytes
    // are neither kept nor counted as characters.
    EXPECT_EQ(DopuniRazmacima("\x80\x80" "abc", 2), "bc");
}

class TekstDnevnih : public testtablice::SDecimalnimZarezom {
protected:
    // A prepared table of the given type with every visible value cell empty.
    static TabelaCelija praznaTabela(std::int16_t tip)
    {
        TabelaCelija t = NovaTabelaDnevnih();
        PripremiTabeluDnevnih(t, opisTipa(tip));
        // The corner cell prints at the start of the heading line, as "      2003".
        t(0, 0).tekst = "2003";
        return t;
    }

    static std::vector<std::string> tekst(const TabelaCelija &t, std::int16_t tip)
    {
        std::vector<std::string> redci;
        TabelaDnevnihUTekst(t, tip, redci);
        return redci;
    }
};

TEST_F(TekstDnevnih, FilledYearWithAnIncompleteMonthlyMinimum)
{
    TPodaciGodine z = godinaZaTablice(2003);
    // February's minimum is marked as computed from incomplete data, which blanks its NQ and Dat
    // NQ cells below.
    z.PostaviOznakuMinimuma(2, static_cast<std::int16_t>(OznakaIzNepotpunih));
    const TOpisMjerenja opis = opisTipa(TipVodostaj, 0);
    TabelaCelija t = NovaTabelaDnevnih();
    PripremiTabeluDnevnih(t, opis);
    PopuniTabeluDnevnih(t, z, opis);
    // One line already exists, so every produced line sits one index later than it would
    // otherwise: 51 produced lines plus 1 make 52.
    std::vector<std::string> redci{"naslov"};
    TabelaDnevnihUTekst(t, TipVodostaj, redci);

    const std::string prazan(94, ' ');
    ASSERT_EQ(redci.size(), 52u);
    EXPECT_EQ(redci[0], "naslov");
    EXPECT_EQ(redci[1], "      2003      I     II    III     IV      V     VI    VII   VIII     IX      X     XI    XII");
    EXPECT_EQ(redci[2], prazan);
    // Day d holds 10 + d, and zero decimals are used, so day 1 prints 11 in every month.
    EXPECT_EQ(redci[3], "         1     11     11     11     11     11     11     11     11     11     11     11     11");
    for (std::size_t i : {8u, 14u, 20u, 26u, 32u, 40u, 49u, 50u, 51u})
        EXPECT_EQ(redci[i], prazan) << i;
    // February 2003 has 28 days, so day 29 is blank in February only.
    EXPECT_EQ(redci[36], "        29     39            39     39     39     39     39     39     39     39     39     39");
    // Day 31 prints 41 only in the seven months that have 31 days.
    EXPECT_EQ(redci[38], "        31     41            41            41            41     41            41            41");
    EXPECT_EQ(redci[39], prazan) << "row 32";
    EXPECT_EQ(redci[41], "    Dat NQ     1.            1.     1.     1.     1.     1.     1.     1.     1.     1.     1.");
    EXPECT_EQ(redci[42], "        NQ     11            11     11     11     11     11     11     11     11     11     11");
    // The monthly mean is 10 + (days + 1) / 2. For 31 days that is 26. For February it is 24,5,
    // which rounds half away from zero to 25. For 30 days it is 25,5, which rounds to 26.
    EXPECT_EQ(redci[43], "        SQ     26     25     26     26     26     26     26     26     26     26     26     26");
    EXPECT_EQ(redci[44], "        VQ     41     38     41     40     41     40     41     41     40     41     40     41");
    EXPECT_EQ(redci[45], "    Dat VQ    31.    28.    31.    30.    31.    30.    31.    31.    30.    31.    30.    31.");
    EXPECT_EQ(redci[46], prazan) << "row 38";
    EXPECT_EQ(redci[47], std::string("   Ekstrem") + "     " + "     NQ" + "    datum" + "           SNQ" + "  " + "     SQ" +
                             "    " + "    SVQ" + "              VQ" + "    datum" + "       ");
    // The yearly mean of the minima is blanked because one monthly minimum is incomplete.
    EXPECT_EQ(redci[48], std::string(10, ' ') + "     " + "     11" + "    1. 1." + std::string(14, ' ') + "  " +
                             "     26" + "    " + "     41" + "              41" + "  31. 12." + "       ");
    // The line of yearly extremes is 97 characters wide, 3 more than the 94 of the table lines.
    EXPECT_EQ(redci[47].size(), 97u);
}

// Cell (3,35) is March in the monthly-mean row. For concentration and sediment, a note about
// incomplete or dry data puts the value in parentheses. For water level, either note or the "(S)"
// suffix blanks it. "SUHO" and an unrelated note print unchanged. The yearly mean from (6,40)
// follows the same rule.
TEST_F(TekstDnevnih, MarkedMonthlyMeans)
{
    struct Slucaj {
        std::int16_t tip;
        const char *tekst;
        const char *napomena;
        const char *dio;
        bool oznacen;
    };
    const Slucaj slucajevi[] = {
        {TipKoncentracija, "12,3", "Ekstrem/srednjak iz nepotpunih", " (12,3)", true},
        {TipPronos, "12,3", "Ekstrem/srednjak sadrži suhe", " (12,3)", true},
        {TipVodostaj, "12,3", "Ekstrem/srednjak iz nepotpunih", "       ", true},
        {TipVodostaj, "12,3 (S)", "Suh", "       ", true},
        {TipVodostaj, "SUHO", "Suh\n\rEkstrem/srednjak sadrži suhe", "   SUHO", false},
        {TipVodostaj, "12,3", "Korigiran", "   12,3", false},
    };
    for (const Slucaj &s : slucajevi) {
        TabelaCelija t = praznaTabela(s.tip);
        t(3, 35) = Celija{s.tekst, s.napomena};
        t(6, 40).tekst = "7,5";
        const auto redci = tekst(t, s.tip);
        SCOPED_TRACE(testing::Message() << "tip " << s.tip << ", " << s.tekst);
        const std::string &srednjaci = redci[42];
        ASSERT_EQ(srednjaci.size(), 94u);
        EXPECT_EQ(srednjaci.substr(10 + 2 * 7, 7), s.dio);
        const std::string &godisnji = redci[s.tip == TipPronos ? 49 : 47];
        // The offset 47 adds up the heading fields before SQ: label 10, gap 5, NQ 7, datum 9, SNQ
        // 14 and gap 2.
        const std::string srednjak = godisnji.substr(10 + 5 + 7 + 9 + 14 + 2, 7);
        if (!s.oznacen)
            EXPECT_EQ(srednjak, "    7,5");
        else if (s.tip == TipVodostaj)
            EXPECT_EQ(srednjak, "       ");
        else
            EXPECT_EQ(srednjak, "  (7,5)");
    }
}

TEST_F(TekstDnevnih, IncompleteMaximumBlanksTheMeanOfMaximaButNotTheMaximum)
{
    TabelaCelija t = praznaTabela(TipVodostaj);
    t(7, 36) = Celija{"41,0", "Ekstrem/srednjak iz nepotpunih"};
    t(7, 37).tekst = "12.";
    t(8, 36).tekst = "40,0";
    t(9, 40).tekst = "40,5";
    t(10, 40).tekst = "41,0";
    t(12, 40) = Celija{"x", "Maksimum iz nepotpunih"};
    const auto redci = tekst(t, TipVodostaj);
    // The July maximum carries the incomplete note and prints blank, while August's 40,0 still
    // prints.
    EXPECT_EQ(redci[43].substr(10 + 6 * 7, 14), "          40,0");
    EXPECT_EQ(redci[44].substr(10 + 6 * 7, 14), std::string(14, ' '));
    // The mean of the maxima, 40,5, is blanked, while the yearly maximum 41,0 prints in its
    // 16-wide field. The "x" in column 12 does not appear.
    EXPECT_EQ(redci[47].substr(10 + 5 + 7 + 9 + 14 + 2 + 7 + 4), std::string(7, ' ') + "            41,0" +
                                                                      std::string(9, ' ') + std::string(7, ' '));
}

TEST_F(TekstDnevnih, DryOrIncompleteYearlyMeansAreBlanked)
{
    struct Slucaj {
        int stupac;
        Celija celija;
        std::size_t pocetak, sirina;
    };
    // Row 40 columns map to the heading fields: column 4 is SNQ at 31 (width 14), column 6 is SQ
    // at 47 and column 9 is SVQ at 58. A "(S)" suffix or a dry or incomplete note blanks the
    // field.
    const Slucaj slucajevi[] = {
        {4, {"3,0 (S)", ""}, 31, 14},
        {4, {"3,0", "Srednjak minimuma uključuje suhe\n\rMinimum iz nepotpunih"}, 31, 14},
        {6, {"5,0", "Srednjak iz nepotpunih"}, 47, 7},
        {9, {"9,0 (S)", ""}, 58, 7},
    };
    for (const Slucaj &s : slucajevi) {
        TabelaCelija t = praznaTabela(TipVodostaj);
        t(s.stupac, 40) = s.celija;
        t(2, 40).tekst = "1,0";
        const auto redci = tekst(t, TipVodostaj);
        EXPECT_EQ(redci[47].substr(s.pocetak, s.sirina), std::string(s.sirina, ' ')) << s.stupac;
        // NQ from column 2 still prints in every case, so only the marked field is blanked.
        EXPECT_EQ(redci[47].substr(15, 7), "    1,0");
    }
}

TEST_F(TekstDnevnih, SedimentTransportPrintsMonthlyAndYearlySums)
{
    TabelaCelija t = praznaTabela(TipPronos);
    // January sums to 1,5 + 2,5 + 0 = 4,00. The cell marked "(S)", "SUHO", the empty cell and
    // "9.0", which is written with a point, add nothing.
    const char *sijecanj[] = {"1,5", "2,5", "3,0 (S)", "SUHO", "", "9.0", "0"};
    for (int d = 0; d < 7; ++d)
        t(1, d + 1).tekst = sijecanj[d];
    t(2, 1).tekst = "SUHO";
    t(3, 1).tekst = "1,25";
    t(3, 35) = Celija{"1,25", "Ekstrem/srednjak iz nepotpunih"};
    // April prints 1234,5 as "   1235", because at that magnitude no decimals are shown.
    t(4, 1).tekst = "1234,5";
    const auto redci = tekst(t, TipPronos);

    // Sediment transport produces 54 lines from an empty start.
    ASSERT_EQ(redci.size(), 54u);
    EXPECT_EQ(redci[45], std::string(94, ' ')) << "row 38";
    // February holds only SUHO, so its sum is blank. March's marked monthly cell prints in
    // parentheses.
    EXPECT_EQ(redci[46], std::string("      Suma") + "   4,00" + "       " + " (1,25)" + "   1235" + std::string(8 * 7, ' '));
    EXPECT_EQ(redci[47], "");
    EXPECT_EQ(redci[50], std::string(94, ' '));
    // 4,00 + 1,25 + 1234,5 = 1239,75. March's 1,25 counts even though its monthly cell is marked.
    EXPECT_EQ(redci[51], "Godišnja suma: 1239,75");
    EXPECT_EQ(redci[52], std::string(94, ' '));
    EXPECT_EQ(redci[53], std::string(94, ' '));
}

TEST_F(TekstDnevnih, ConcentrationPrintsTheRowsKeptBelowTheTable)
{
    TabelaCelija t = praznaTabela(TipKoncentracija);
    t(5, 42).tekst = "godina 2003";
    t(3, 45).tekst = "1,5";
    t(11, 45).tekst = "2,5";
    const auto redci = tekst(t, TipKoncentracija);
    ASSERT_EQ(redci.size(), 52u);
    EXPECT_EQ(redci[48], std::string(94, ' '));
    // The label line below the table carries only NNQ and VVQ. The text placed at (5,42) does not
    // appear in it.
    EXPECT_EQ(redci[49], std::string(8, ' ') + std::string(7, ' ') + "    NNQ" + std::string(9, ' ') + std::string(7, ' ') +
                             std::string(5, ' ') + std::string(4 * 7, ' ') + "    VVQ" + std::string(9, ' ') +
                             std::string(7, ' '));
    // The values from row 45, columns 3 and 11, print right-aligned in 9-wide fields under their
    // labels.
    EXPECT_EQ(redci[50], std::string(8 + 7 + 7, ' ') + "      1,5" + std::string(7 + 5 + 4 * 7 + 7, ' ') + "      2,5" +
                             std::string(7, ' '));
    EXPECT_EQ(redci[49].size(), 94u);
    EXPECT_EQ(redci[51], std::string(94, ' '));
}

TEST_F(TekstDnevnih, LongLabelsKeepTheirLastCharactersAndLinesAreOnlyAppended)
{
    TabelaCelija t = praznaTabela(TipVodostaj);
    t(0, 33).tekst = "Dat NQ-ukupnoč";
    t(1, 1).tekst = "123456,789";
    std::vector<std::string> redci{"prvi"};
    TabelaDnevnihUTekst(t, TipVodostaj, redci);
    TabelaDnevnihUTekst(t, TipVodostaj, redci);
    ASSERT_EQ(redci.size(), 103u);
    EXPECT_EQ(redci[0], "prvi");
    // The 14-character label keeps its last 10 characters.
    EXPECT_EQ(redci[41].substr(0, 11), "NQ-ukupnoč");
    // "123456,789" keeps its last 7 characters in the first month column.
    EXPECT_EQ(redci[3].substr(10, 7), "456,789");
    // Two calls append 51 lines each after "prvi", which gives 103 lines, and the second heading
    // lands at index 52.
    EXPECT_EQ(redci[1], redci[52]);
}

} // namespace
} // namespace rivomar
