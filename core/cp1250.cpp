/*
 * Converts text between UTF-8 and a one-byte code page whose upper half is given by the table
 * Gornja, and builds CR LF text files in that code page. Utf8UCp1250 decodes each UTF-8 sequence
 * with sljedeciZnak and maps it through uCp1250. Cp1250UUtf8 looks each byte up in the same table
 * and encodes it with dodajUtf8, so both directions share one table. TekstDatotekaCp1250 collects
 * converted lines in sadrzaj_, and Spremi writes them out through a temporary file.
 */
#include "core/cp1250.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace rivomar {

namespace {

// Entry i is the character for byte 0x80 + i. A zero entry marks a byte with no character;
// decoding turns it into '?', and encoding skips it.
constexpr char16_t Gornja[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

char uCp1250(char32_t znak)
{
    if (znak < 0x80)
        return static_cast<char>(znak);
    // Searches from character back to byte: a match at i = 10 yields byte 0x8A. The search is
    // linear over all 128 entries.
    for (int i = 0; i < 128; ++i)
        if (Gornja[i] != 0 && Gornja[i] == znak)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at i; returns U+FFFD for a malformed one and moves past it.
char32_t sljedeciZnak(std::string_view s, std::size_t &i)
{
    // Precondition: i < s.size(), which the caller's loop guarantees. i moves past the lead byte
    // before any decoding.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int dodatnih;
    char32_t znak;
    if ((b0 & 0xE0) == 0xC0) {
        dodatnih = 1;
        znak = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        dodatnih = 2;
        znak = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        dodatnih = 3;
        znak = b0 & 0x07;
    } else {
        // A stray continuation byte, or a lead byte of 0xF8 or above, consumes only that one byte.
        return 0xFFFD;
    }
    for (int k = 0; k < dodatnih; ++k) {
        // A truncated or broken sequence stops without consuming the offending byte, so the next
        // call reads it as a new lead byte.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        znak = (znak << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return znak;
}

// Emits one, two or three bytes. Table values and '?' all lie below 0x10000, so three bytes are
// the most this ever needs.
void dodajUtf8(std::string &izlaz, char32_t z)
{
    if (z < 0x80) {
        izlaz += static_cast<char>(z);
    } else if (z < 0x800) {
        izlaz += static_cast<char>(0xC0 | (z >> 6));
        izlaz += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        izlaz += static_cast<char>(0xE0 | (z >> 12));
        izlaz += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        izlaz += static_cast<char>(0x80 | (z & 0x3F));
    }
}

} // namespace

std::string Utf8UCp1250(std::string_view utf8)
{
    std::string izlaz;
    // Each sequence consumes at least one input byte and yields exactly one output byte, so the
    // output is never longer than the input.
    izlaz.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        izlaz += uCp1250(sljedeciZnak(utf8, i));
    return izlaz;
}

std::string Cp1250UUtf8(std::string_view cp1250)
{
    std::string izlaz;
    // An upper-half byte can grow to two or three UTF-8 bytes. The reserve only sizes the buffer
    // and limits nothing.
    izlaz.reserve(cp1250.size() * 2);
    for (char c : cp1250) {
        const auto b = static_cast<unsigned char>(c);
        const char32_t z = b < 0x80 ? b : Gornja[b - 0x80];
        dodajUtf8(izlaz, z == 0 ? U'?' : z);
    }
    return izlaz;
}

void TekstDatotekaCp1250::DodajRedak(std::string_view utf8)
{
    sadrzaj_ += Utf8UCp1250(utf8);
    // CR LF follows every line, including the last.
    sadrzaj_ += "\r\n";
}

void TekstDatotekaCp1250::DodajRedke(const std::vector<std::string> &redci)
{
    for (const auto &r : redci)
        DodajRedak(r);
}

void TekstDatotekaCp1250::Spremi(const std::filesystem::path &putanja) const
{
    // The temporary file sits beside the target, so the rename stays within one directory.
    std::filesystem::path privremena = putanja;
    privremena += ".tmp";
    // The message reads errno through strerror before remove runs, so it reports the failing call.
    // Removing the temporary file also drops any partial write.
    auto greska = [&](const char *radnja) {
        const std::string poruka = std::string(radnja) + " " + putanja.string() + ": " + std::strerror(errno);
        std::remove(privremena.c_str());
        return std::runtime_error(poruka);
    };
    std::FILE *f = std::fopen(privremena.c_str(), "wb");
    if (!f)
        throw greska("Datoteka se ne može stvoriti:");
    const bool upisano = std::fwrite(sadrzaj_.data(), 1, sadrzaj_.size(), f) == sadrzaj_.size();
    // fclose runs first, so the handle is released even after a short fwrite. Either failure
    // throws.
    if (std::fclose(f) != 0 || !upisano)
        throw greska("Greška pri pisanju datoteke");
    if (std::rename(privremena.c_str(), putanja.c_str()) != 0)
        throw greska("Datoteka se ne može zamijeniti:");
}

} // namespace rivomar
