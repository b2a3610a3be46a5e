#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rivomar {

// Text in the Central European code page that the institution's other tools read. A
// character the code page lacks, and a malformed UTF-8 sequence, become '?'.
std::string Utf8UCp1250(std::string_view utf8);
std::string Cp1250UUtf8(std::string_view cp1250);

// A text file assembled line by line and written in Windows-1250 with CR LF line ends.
// Spremi writes a temporary file beside the target and renames it, so a failed write
// leaves an existing file as it was.
class TekstDatotekaCp1250 {
public:
    void DodajRedak(std::string_view utf8);
    void DodajRedke(const std::vector<std::string> &redci);
    const std::string &Sadrzaj() const { return sadrzaj_; }
    void Spremi(const std::filesystem::path &putanja) const;

private:
    std::string sadrzaj_;
};

} // namespace rivomar
