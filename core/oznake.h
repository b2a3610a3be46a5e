#pragma once

#include <cstdint>
#include <string>

namespace rivomar {

// Bits of the flag word of a value, a monthly extreme or a monthly mean.
inline constexpr std::uint16_t MaskaLeda = 0x0003;
inline constexpr std::uint16_t OznakaNepotreban = 0x0004;
inline constexpr std::uint16_t OznakaIzvedenIzNepotpunih = 0x0008;
inline constexpr std::uint16_t OznakaSuh = 0x0010;
inline constexpr std::uint16_t OznakaKorigiran = 0x0020;
inline constexpr std::uint16_t OznakaProcijenjen = 0x0040;
inline constexpr std::uint16_t OznakaNepouzdan = 0x0080;
inline constexpr std::uint16_t OznakaIzNepotpunih = 0x0200;
inline constexpr std::uint16_t OznakaSadrziSuhe = 0x0400;
inline constexpr std::uint16_t OznakaUkljucujeKorigirane = 0x0800;
inline constexpr std::uint16_t OznakaUkljucujeProcijenjene = 0x1000;
inline constexpr std::uint16_t OznakaUkljucujeNepouzdane = 0x2000;
inline constexpr std::uint16_t OznakaEkstremRazlicit = 0x4000;

// Bits of the yearly statistic flag word.
inline constexpr std::uint16_t StatMaksimumIzNepotpunih = 0x0001;
inline constexpr std::uint16_t StatMinimumIzNepotpunih = 0x0002;
inline constexpr std::uint16_t StatMaksimumSuh = 0x0004;
inline constexpr std::uint16_t StatMinimumSuh = 0x0008;
inline constexpr std::uint16_t StatMjesecniMaksimumIzNepotpunih = 0x0010;
inline constexpr std::uint16_t StatMjesecniMinimumIzNepotpunih = 0x0020;
inline constexpr std::uint16_t StatSrednjakMaksimumaSuhe = 0x0040;
inline constexpr std::uint16_t StatSrednjakMinimumaSuhe = 0x0080;
inline constexpr std::uint16_t StatSrednjakIzNepotpunih = 0x0100;
inline constexpr std::uint16_t StatSrednjakSuhe = 0x0200;
inline constexpr std::uint16_t StatSrednjakKorigirane = 0x0400;
inline constexpr std::uint16_t StatSrednjakProcijenjene = 0x0800;
inline constexpr std::uint16_t StatSrednjakNepouzdane = 0x1000;
inline constexpr std::uint16_t StatMaksimumRazlicit = 0x2000;
inline constexpr std::uint16_t StatMinimumRazlicit = 0x4000;

// Line separator of the multi-line hint texts: line feed, then carriage return.
inline constexpr const char *RazdjelnikRedakaNapomene = "\n\r";

// Hint text of a value's flag word: one label per line (UTF-8), empty without labels.
std::string TekstOznakaDana(std::uint16_t oznake);
// Hint text of a yearly statistic flag word, already masked by the caller.
std::string TekstOznakaStatistike(std::uint16_t oznake);

} // namespace rivomar
