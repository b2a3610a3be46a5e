/*
 * Tests the UTF-8 ↔ code page 1250 converters and the CP1250 line-file writer. It checks that
 * letters and punctuation round-trip, that unmappable or malformed input becomes '?', that saved
 * files end every line with CR LF, and that a failed save names the path in its exception.
 */
#include "core/cp1250.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace rivomar {
namespace {

TEST(Cp1250, CroatianLettersMapBothWays)
{
    // The input mixes letters with a space and typographic punctuation, so non-letter mappings are
    // covered too; converting back must restore the UTF-8 text exactly.
    const std::string utf8 = "ČčĆćĐđŠšŽž €„“–";
    const std::string cp = Utf8UCp1250(utf8);
    EXPECT_EQ(cp, "\xC8\xE8\xC6\xE6\xD0\xF0\x8A\x9A\x8E\x9E\x20\x80\x84\x93\x96");
    EXPECT_EQ(Cp1250UUtf8(cp), utf8);
}

TEST(Cp1250, UnmappableAndMalformedInputBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8UCp1250("a\xE2\x82"), "a?");     // cut sequence
    EXPECT_EQ(Utf8UCp1250("\xFF" "b"), "?b");      // not a lead byte
    EXPECT_EQ(Utf8UCp1250("日本"), "??");         // no such letters in the code page
    EXPECT_EQ(Cp1250UUtf8("\x81"), "?");           // a hole in the code page
}

TEST(TekstDatotekaCp1250, WritesCrLfLinesAndReplacesWhole)
{
    const auto putanja = std::filesystem::path(::testing::TempDir()) / "cp1250_test.txt";
    TekstDatotekaCp1250 prva;
    prva.DodajRedak("Vodostaj Šibenik");
    prva.DodajRedke({"", "kraj"});
    prva.Spremi(putanja);
    std::ifstream ulaz(putanja, std::ios::binary);
    const std::string sadrzaj{std::istreambuf_iterator<char>(ulaz), {}};
    // Every line ends in CR LF, the empty one and the last one included, and there is one output
    // byte per character.
    EXPECT_EQ(sadrzaj, "Vodostaj \x8A" "ibenik\r\n\r\nkraj\r\n");
    // Saving must leave no sibling file with the ".tmp" suffix behind.
    EXPECT_FALSE(std::filesystem::exists(putanja.string() + ".tmp"));
    std::filesystem::remove(putanja);
}

TEST(TekstDatotekaCp1250, AFailedWriteNamesTheFile)
{
    TekstDatotekaCp1250 d;
    d.DodajRedak("x");
    try {
        // The folder is expected not to exist, so Spremi must throw std::runtime_error whose
        // message contains the full path.
        d.Spremi("/nonexistent-folder/izlaz.txt");
        FAIL() << "expected an error";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/izlaz.txt"), std::string::npos);
    }
}

} // namespace
} // namespace rivomar
