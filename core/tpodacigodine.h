#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace rivomar {

inline constexpr std::size_t VelicinaPodatakaGodine = 56141;

// Value markers stored in every float of a year record. Comparisons are made in single
// precision exactly as the server writes them.
inline constexpr float NepostojeciDan = -1000010.0f;
inline constexpr float NemaPodatka = -1000000.0f;
inline constexpr float Suho = -999980.0f;
inline constexpr float GranicaOdsutnogEkstrema = -999990.0f;
inline constexpr float PrekoGranice = 1000000.0f;

// Slot without a calendar day (30 February, 31 April, ...): every reader skips it.
constexpr bool JeNepostojeciDan(float v) { return v <= NepostojeciDan; }
// The day exists but its value is missing.
constexpr bool JeNemaPodatka(float v) { return v > NepostojeciDan && v <= NemaPodatka; }
constexpr bool JeSuho(float v) { return v == Suho; }
constexpr bool JePrekoGranice(float v) { return v >= PrekoGranice; }
// Present: a value or the dry marker.
constexpr bool JePrisutna(float v) { return v > NemaPodatka; }
// A real measurement: neither a low marker nor out of range.
constexpr bool JeIzmjerena(float v) { return v > Suho && v < PrekoGranice; }
// Stored monthly extremes below this are absent.
constexpr bool JeOdsutanEkstrem(float v) { return v < GranicaOdsutnogEkstrema; }
// A date of a yearly extreme at or below day 99 means no date.
constexpr bool JeDatumEkstrema(double dan) { return dan > 99.0; }
// A monthly extreme's day of 32 or more means no day.
constexpr bool JeDanEkstrema(int dan) { return dan < 32; }

// Little-endian reads and writes of raw bytes, whatever the host's byte order.
template <typename T> T CitajLE(const std::uint8_t *izvor)
{
    std::array<std::uint8_t, sizeof(T)> b;
    std::memcpy(b.data(), izvor, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(b.begin(), b.end());
    return std::bit_cast<T>(b);
}

template <typename T> void PisiLE(std::uint8_t *odrediste, T v)
{
    auto b = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(v);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(b.begin(), b.end());
    std::memcpy(odrediste, b.data(), sizeof(T));
}

// The year record of one measurement series: a packed little-endian block moved whole.
// Accessors take 1-based day, hour slot and month and read at the fixed offsets, so the
// reserved bytes travel untouched whatever the sender put there.
class TPodaciGodine {
public:
    using Bajtovi = std::array<std::uint8_t, VelicinaPodatakaGodine>;

    TPodaciGodine() { bajtovi_.fill(0); }

    const Bajtovi &bajtovi() const { return bajtovi_; }
    Bajtovi &bajtovi() { return bajtovi_; }
    void Ucitaj(std::span<const std::uint8_t, VelicinaPodatakaGodine> izvor);

    std::int32_t Kod() const { return citaj<std::int32_t>(0); }
    void PostaviKod(std::int32_t v) { pisi(0, v); }
    std::int16_t Godina() const { return citaj<std::int16_t>(6); }
    void PostaviGodinu(std::int16_t v) { pisi(6, v); }

    float Dnevna(int d, int m) const { return citaj<float>(dnevni(20, 4, d, m)); }
    void PostaviDnevnu(int d, int m, float v) { pisi(dnevni(20, 4, d, m), v); }
    std::int16_t OznakaDnevne(int d, int m) const { return citaj<std::int16_t>(dnevni(1508, 2, d, m)); }
    void PostaviOznakuDnevne(int d, int m, std::int16_t v) { pisi(dnevni(1508, 2, d, m), v); }

    float Satna(int d, int h, int m) const { return citaj<float>(satni(2252, 4, d, h, m)); }
    void PostaviSatnu(int d, int h, int m, float v) { pisi(satni(2252, 4, d, h, m), v); }
    std::int16_t OznakaSatne(int d, int h, int m) const { return citaj<std::int16_t>(satni(37964, 2, d, h, m)); }
    void PostaviOznakuSatne(int d, int h, int m, std::int16_t v) { pisi(satni(37964, 2, d, h, m), v); }

    float MjesecniMaksimum(int m) const { return citaj<float>(mjesecni(55820, 4, m)); }
    void PostaviMjesecniMaksimum(int m, float v) { pisi(mjesecni(55820, 4, m), v); }
    float MjesecniMinimum(int m) const { return citaj<float>(mjesecni(55868, 4, m)); }
    void PostaviMjesecniMinimum(int m, float v) { pisi(mjesecni(55868, 4, m), v); }
    float MjesecniSrednjak(int m) const { return citaj<float>(mjesecni(55916, 4, m)); }
    void PostaviMjesecniSrednjak(int m, float v) { pisi(mjesecni(55916, 4, m), v); }
    std::int16_t OznakaMaksimuma(int m) const { return citaj<std::int16_t>(mjesecni(55964, 2, m)); }
    void PostaviOznakuMaksimuma(int m, std::int16_t v) { pisi(mjesecni(55964, 2, m), v); }
    std::int16_t OznakaMinimuma(int m) const { return citaj<std::int16_t>(mjesecni(55988, 2, m)); }
    void PostaviOznakuMinimuma(int m, std::int16_t v) { pisi(mjesecni(55988, 2, m), v); }
    std::int16_t OznakaSrednjaka(int m) const { return citaj<std::int16_t>(mjesecni(56012, 2, m)); }
    void PostaviOznakuSrednjaka(int m, std::int16_t v) { pisi(mjesecni(56012, 2, m), v); }
    std::int16_t DanMaksimuma(int m) const { return citaj<std::int16_t>(mjesecni(56036, 2, m)); }
    void PostaviDanMaksimuma(int m, std::int16_t v) { pisi(mjesecni(56036, 2, m), v); }
    std::int16_t DanMinimuma(int m) const { return citaj<std::int16_t>(mjesecni(56060, 2, m)); }
    void PostaviDanMinimuma(int m, std::int16_t v) { pisi(mjesecni(56060, 2, m), v); }

    std::int16_t OznakaDnevnihGodine() const { return citaj<std::int16_t>(56084); }
    void PostaviOznakuDnevnihGodine(std::int16_t v) { pisi(56084, v); }
    float GodisnjiMinimum() const { return citaj<float>(56092); }
    void PostaviGodisnjiMinimum(float v) { pisi(56092, v); }
    double DatumMinimuma() const { return citaj<double>(56096); }
    void PostaviDatumMinimuma(double v) { pisi(56096, v); }
    float GodisnjiMaksimum() const { return citaj<float>(56104); }
    void PostaviGodisnjiMaksimum(float v) { pisi(56104, v); }
    double DatumMaksimuma() const { return citaj<double>(56108); }
    void PostaviDatumMaksimuma(double v) { pisi(56108, v); }
    float GodisnjiSrednjak() const { return citaj<float>(56116); }
    void PostaviGodisnjiSrednjak(float v) { pisi(56116, v); }
    float SrednjakMinimuma() const { return citaj<float>(56120); }
    void PostaviSrednjakMinimuma(float v) { pisi(56120, v); }
    float SrednjakMaksimuma() const { return citaj<float>(56124); }
    void PostaviSrednjakMaksimuma(float v) { pisi(56124, v); }
    std::int16_t OznakeStatistike() const { return citaj<std::int16_t>(56128); }
    void PostaviOznakeStatistike(std::int16_t v) { pisi(56128, v); }

    bool ImaDnevnih() const { return bajtovi_[56138] != 0; }
    std::uint8_t BajtDnevnih() const { return bajtovi_[56138]; }
    void PostaviBajtDnevnih(std::uint8_t v) { bajtovi_[56138] = v; }
    bool ImaSatnih() const { return bajtovi_[56139] != 0; }
    std::uint8_t BajtSatnih() const { return bajtovi_[56139]; }
    void PostaviBajtSatnih(std::uint8_t v) { bajtovi_[56139] = v; }
    std::uint8_t BajtStatistike() const { return bajtovi_[56140]; }
    void PostaviBajtStatistike(std::uint8_t v) { bajtovi_[56140] = v; }

    friend bool operator==(const TPodaciGodine &, const TPodaciGodine &) = default;

private:
    static std::size_t dnevni(std::size_t baza, std::size_t sirina, int d, int m);
    static std::size_t satni(std::size_t baza, std::size_t sirina, int d, int h, int m);
    static std::size_t mjesecni(std::size_t baza, std::size_t sirina, int m);

    template <typename T> T citaj(std::size_t pomak) const { return CitajLE<T>(bajtovi_.data() + pomak); }
    template <typename T> void pisi(std::size_t pomak, T v) { PisiLE(bajtovi_.data() + pomak, v); }

    Bajtovi bajtovi_;
};

// The year of the series on screen, and the comparison or run-of-years record of the graph.
extern TPodaciGodine PodaciGodine;
extern TPodaciGodine PodaciDodatne;

// Cache-file content: the change time of the year row (a day number) before the record.
inline constexpr std::size_t VelicinaZapisaPod = 8 + VelicinaPodatakaGodine;

struct TZapisPod {
    double TerminPromjene = 0.0;
    TPodaciGodine Podaci;

    std::array<std::uint8_t, VelicinaZapisaPod> UBajtove() const;
    static TZapisPod IzBajtova(std::span<const std::uint8_t, VelicinaZapisaPod> izvor);
};

} // namespace rivomar
