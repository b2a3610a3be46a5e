/*
 * Builds the display texts of calculated fields from a Redak, a map from column name to one
 * variant value, matched without ASCII letter case. A caller first fills the row with postavi.
 * Each Izracunaj… function then reads it through the null-tolerant getters and assembles one
 * struct of texts from the formatting helpers below. Every text is cut by OdrezanNaSirinu to a
 * fixed width counted in UTF-8 characters. The row is only read while the texts are computed, so
 * one row can feed several of these functions.
 */
#include "core/izracunatapolja.h"

#include "core/vrijednosti.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rivomar {

namespace {

// Display widths in characters, not bytes, each handed to OdrezanNaSirinu for one calculated
// field.
constexpr std::size_t SirinaOpisa = 40;
constexpr std::size_t SirinaKoteGodine = 16;
constexpr std::size_t SirinaKoteTerena = 10;
constexpr std::size_t SirinaKoordinate = 16;
constexpr std::size_t SirinaGeoKoordinate = 12;
constexpr std::size_t SirinaObjektaPostajeSve = 80;
constexpr std::size_t SirinaAktivnosti = 16;
constexpr std::size_t SirinaObjektaPostaje = 60;
constexpr std::size_t SirinaVrsteMjerenja = 80;
constexpr std::size_t SirinaTekstaEkstrema = 20;
constexpr std::size_t SirinaGodineEkstrema = 6;
constexpr std::size_t SirinaZapisnika = 128;
constexpr std::size_t SirinaUdaljenosti = 80;
constexpr std::size_t SirinaKotePiezometra = 10;
constexpr std::size_t SirinaObjektaPiezometra = 64;

// Only ASCII A–Z are lowered; every other byte, including UTF-8 lead and continuation bytes,
// passes unchanged.
char malo(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Drops bytes at or below space from both ends. For all-blank text the front search reaches end()
// and the back search's base() is begin(), so pocetak < kraj fails and the result is empty.
std::string obrezan(const std::string &tekst)
{
    const auto prazan = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto pocetak = std::find_if_not(tekst.begin(), tekst.end(), prazan);
    const auto kraj = std::find_if_not(tekst.rbegin(), tekst.rend(), prazan).base();
    return pocetak < kraj ? std::string(pocetak, kraj) : std::string();
}

// Replaces every '.' in the text; used only on texts that these helpers produced from numbers.
std::string saDecimalnimZnakom(std::string tekst)
{
    std::replace(tekst.begin(), tekst.end(), '.', DecimalniZnak());
    return tekst;
}

// to_chars in fixed form without a precision gives the shortest digits that read back to the same
// double. 400 bytes hold even the largest finite double written out in full, so the fallback runs
// only if to_chars reports an error.
std::string tekstDouble(double v)
{
    char znakovi[400];
    const auto [kraj, greska] = std::to_chars(znakovi, znakovi + sizeof znakovi, v, std::chars_format::fixed);
    if (greska != std::errc())
        return FiksniTekst(v, 15, 0);
    return saDecimalnimZnakom(std::string(znakovi, kraj));
}

// Cuts to at most four decimals without rounding, then strips zeros: "12.345670" becomes
// "12.3456", and "5.000000" becomes "5.0000", then "5.", then "5". Digits without a point are left
// as they are.
std::string tekstTocnogBroja(std::string znamenke)
{
    const std::size_t tocka = znamenke.find('.');
    if (tocka != std::string::npos) {
        znamenke.resize(std::min(znamenke.size(), tocka + 5));
        while (znamenke.back() == '0')
            znamenke.pop_back();
        if (znamenke.back() == '.')
            znamenke.pop_back();
    }
    return saDecimalnimZnakom(std::move(znamenke));
}

// Delphi's Insert: a position past the end appends.
void umetni(std::string &tekst, std::size_t ispred, char znak)
{
    tekst.insert(std::min(ispred, tekst.size()), 1, znak);
}

// Pads a single digit to two: 7 gives "07"; longer texts, including "-5", are unchanged.
std::string dvijeZnamenke(std::int64_t broj)
{
    std::string tekst = std::to_string(broj);
    if (tekst.size() < 2)
        tekst.insert(0, 2 - tekst.size(), '0');
    return tekst;
}

// Null degrees give the empty text, but null minutes or seconds read as 0 through broj. With 45, 3
// and 9 the result is 45° 03' 09" followed by the closing quote, eleven characters. The degree
// sign is two bytes, so the character-based cut keeps it whole.
std::string geoKoordinata(const Redak &redak, const char *stupnjevi, const char *minute, const char *sekunde)
{
    if (redak.jeNull(stupnjevi))
        return {};
    // The conversion truncates toward zero, so any fractional part is dropped.
    const auto cijeli = [&](const char *ime) { return std::int64_t(redak.broj(ime)); };
    return OdrezanNaSirinu(dvijeZnamenke(cijeli(stupnjevi)) + "\u00b0 " + dvijeZnamenke(cijeli(minute)) + "' "
                               + dvijeZnamenke(cijeli(sekunde)) + "\"",
                           SirinaGeoKoordinate);
}

// A null OZNAKA gives the empty text even when OZNAKA_1 is set; otherwise OZNAKA_1 is appended
// after a hyphen.
std::string imeObjekta(const Redak &redak, std::size_t sirina)
{
    if (redak.jeNull("OZNAKA"))
        return {};
    std::string tekst = redak.tekst("OZNAKA");
    if (!redak.jeNull("OZNAKA_1"))
        tekst += "-" + redak.tekst("OZNAKA_1");
    return OdrezanNaSirinu(tekst, sirina);
}

// A null elevation shows nothing rather than a zero that no one measured.
std::string kotaNule(const Redak &redak, const char *nepoznata, std::size_t sirina)
{
    // brojIliNista also gives nothing for text that does not read as a number, so such text shows
    // empty too.
    const std::optional<double> kota = redak.brojIliNista("KOTA_NULE");
    if (!kota)
        return {};
    return OdrezanNaSirinu(*kota == NepoznataKota ? nepoznata : KotaNuleSOznakom(*kota), sirina);
}

// djelitelj converts the stored unit: year rows pass 100 to show hundredths as metres, while
// piezometers pass 1 to show the value as stored.
std::string kotaUMetrima(const Redak &redak, const char *ime, const char *nepoznata, double djelitelj,
                         std::size_t sirina)
{
    const std::optional<double> kota = redak.brojIliNista(ime);
    if (!kota)
        return {};
    return OdrezanNaSirinu(*kota == NepoznataKota ? nepoznata : FiksniTekst(*kota / djelitelj, 7, 2), sirina);
}

std::string koordinata(const Redak &redak, const char *ime)
{
    return OdrezanNaSirinu(GkKoordinata(redak.vrijednost(ime)), SirinaKoordinate);
}

} // namespace

// Strict weak ordering on ASCII-lowered bytes, so "KOTA_NULE" and "kota_nule" are one key of
// polja_.
bool Redak::BezVelicineSlova::operator()(const std::string &a, const std::string &b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return malo(x) < malo(y); });
}

void Redak::postavi(const std::string &ime, VrijednostPolja vrijednost)
{
    // Setting a name that differs only in case overwrites the value, while the map keeps the key
    // spelling it stored first.
    polja_[ime] = std::move(vrijednost);
}

const VrijednostPolja *Redak::nadji(const std::string &ime) const
{
    const auto it = polja_.find(ime);
    return it == polja_.end() ? nullptr : &it->second;
}

const VrijednostPolja &Redak::vrijednost(const std::string &ime) const
{
    // A static monostate lets an absent column be returned by reference like a present one.
    static const VrijednostPolja nista;
    const VrijednostPolja *v = nadji(ime);
    return v ? *v : nista;
}

bool Redak::jeNull(const std::string &ime) const
{
    const VrijednostPolja *v = nadji(ime);
    // An absent column and a stored monostate both count as null.
    return !v || std::holds_alternative<std::monostate>(*v);
}

std::optional<double> Redak::brojIliNista(const std::string &ime) const
{
    const VrijednostPolja *v = nadji(ime);
    if (!v)
        return std::nullopt;
    // Integers and floats convert directly; only text and exact numerics are parsed.
    if (const auto *i = std::get_if<std::int64_t>(v))
        return double(*i);
    if (const auto *d = std::get_if<double>(v))
        return *d;
    const std::string *tekst = std::get_if<std::string>(v);
    // For an exact numeric the string lookup above failed, so its digits are parsed instead.
    if (const auto *t = std::get_if<TocniBroj>(v))
        tekst = &t->znamenke;
    if (!tekst)
        return std::nullopt;
    char *kraj = nullptr;
    // strtod skips leading blanks, reads the longest number it can and ignores the rest: "12.5m"
    // gives 12.5. The decimal point it accepts is the current C locale's.
    const double broj = std::strtod(tekst->c_str(), &kraj);
    // kraj is left at the start only when nothing parsed, as for "abc" or empty text.
    return kraj != tekst->c_str() ? std::optional<double>(broj) : std::nullopt;
}

double Redak::broj(const std::string &ime) const
{
    return brojIliNista(ime).value_or(0.0);
}

std::string Redak::tekst(const std::string &ime) const
{
    const VrijednostPolja *v = nadji(ime);
    return v ? ObicniTekst(*v) : std::string();
}

std::string ObicniTekst(const VrijednostPolja &vrijednost)
{
    return std::visit(
        [](const auto &v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Text values are returned unchanged; only numbers get the program-wide separator.
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>)
                return tekstDouble(v);
            else if constexpr (std::is_same_v<T, TocniBroj>)
                return tekstTocnogBroja(v.znamenke);
            else
                return v;
        },
        vrijednost);
}

std::string KotaNuleSOznakom(double kotaNule)
{
    // nearbyint rounds ties to even in the default rounding mode; fmod keeps the sign.
    const double ostatak = std::fmod(std::nearbyint(kotaNule * 100.0), 10.0);
    const std::string metri = FiksniTekst(kotaNule / 100.0, 7, 3);
    return ostatak == 1.0 ? "(" + metri + ")" : metri;
}

std::string GkKoordinata(const VrijednostPolja &koordinata)
{
    if (std::holds_alternative<std::monostate>(koordinata))
        return {};
    std::string tekst = ObicniTekst(koordinata);
    // The second insert counts the first hyphen. "12" becomes "1-2", then position 5 is past the
    // end and appends, giving "1-2-".
    umetni(tekst, 1, '-');
    umetni(tekst, 5, '-');
    return tekst;
}

std::string OdrezanNaSirinu(const std::string &tekst, std::size_t znakova)
{
    std::size_t i = 0;
    // Each step takes one lead byte plus any following bytes of the form 10xxxxxx, so no multibyte
    // character is split. Cutting "45° 03'" to 3 gives "45°", four bytes; a width of 0 gives the
    // empty text.
    for (std::size_t n = 0; i < tekst.size() && n < znakova; ++n) {
        ++i;
        while (i < tekst.size() && (static_cast<unsigned char>(tekst[i]) & 0xC0) == 0x80)
            ++i;
    }
    return tekst.substr(0, i);
}

PoljaGodine IzracunajPoljaGodine(const Redak &redak)
{
    PoljaGodine p;
    // Only the exact text "D" counts as present.
    const auto ima = [&](const char *ime) { return redak.tekst(ime) == "D"; };
    std::string opis;
    // All three flags give "  Dnevni, Satni, Kom."; the comment is abbreviated only after another
    // item, and the first item carries two leading spaces.
    if (ima("IMA_DNEVNE"))
        opis += "  Dnevni";
    if (ima("IMA_SATNE"))
        opis = opis.empty() ? "  Satni" : opis + ", Satni";
    if (ima("IMA_KOMENTAR"))
        opis = opis.empty() ? "  Komentar" : opis + ", Kom.";
    p._opis = OdrezanNaSirinu(opis, SirinaOpisa);

    // _kota_nule is filled only for relative measurements or TIP_MJERENJA 50; any other row leaves
    // it empty.
    if (ima("RELATIVNO_MJERENJE") || (!redak.jeNull("TIP_MJERENJA") && redak.broj("TIP_MJERENJA") == 50))
        p._kota_nule = kotaNule(redak, "???", SirinaKoteGodine);
    p._kota_terena = kotaUMetrima(redak, "KOTA_TERENA", "???", 100.0, SirinaKoteTerena);
    p._kota_filtra = kotaUMetrima(redak, "KOTA_FILTRA", "???", 100.0, SirinaKoteTerena);
    p._gk_koordinata_x = koordinata(redak, "GK_KOORDINATA_X");
    p._gk_koordinata_y = koordinata(redak, "GK_KOORDINATA_Y");
    return p;
}

PoljaPostajeSve IzracunajPoljaPostajeSve(const Redak &redak)
{
    PoljaPostajeSve p;
    // Each coordinate is empty when its degrees column is null.
    p.GEO_SIRINA = geoKoordinata(redak, "SIRINA_STUP", "SIRINA_MIN", "SIRINA_SEK");
    p.GEO_DUZINA = geoKoordinata(redak, "DUZINA_STUP", "DUZINA_MIN", "DUZINA_SEK");
    p._GK_KOORDINATA_X = koordinata(redak, "GK_KOORDINATA_X");
    p._GK_KOORDINATA_Y = koordinata(redak, "GK_KOORDINATA_Y");
    p._IME_OBJEKTA = imeObjekta(redak, SirinaObjektaPostajeSve);
    return p;
}

PoljaPostaje IzracunajPoljaPostaje(const Redak &redak)
{
    PoljaPostaje p;
    // Any non-null KRAJ_RADA, even empty text, marks the station as closed.
    if (!redak.jeNull("KRAJ_RADA"))
        p._AKTIVNA = OdrezanNaSirinu("   ukinuta", SirinaAktivnosti);
    p._IME_OBJEKTA = imeObjekta(redak, SirinaObjektaPostaje);
    return p;
}

std::string TipPodtipMjerenja(const Redak &redak, const StanjeOknaMjerenja &okno)
{
    // The window's mode picks the column: the type name in type mode, else the subtype.
    return OdrezanNaSirinu(redak.tekst(okno.prikazujeTip() ? "VRSTA_MJERENJA" : "PODVRSTA_MJERENJA"),
                           SirinaVrsteMjerenja);
}

PoljaEkstrema IzracunajPoljaEkstrema(const Redak &redak, const StanjeOknaMjerenja &okno)
{
    const bool tip = okno.prikazujeTip();
    PoljaEkstrema p;
    p._kota_nule = kotaNule(redak, "???", SirinaTekstaEkstrema);
    // A period without a minimum shows nothing, like one whose minimum is out of range.
    const std::optional<double> minimum = redak.brojIliNista(tip ? "TMIN_POD" : "MIN_POD");
    if (minimum && *minimum <= 1000000.0)
        p._MIN_POD = OdrezanNaSirinu(TekstVrijednosti(7, 2, float(*minimum)), SirinaTekstaEkstrema);
    // The maximum and both dates stay numbers, with no range limit like the minimum's.
    p._MAX_POD = redak.brojIliNista(tip ? "TMAX_POD" : "MAX_POD");
    p._DAT_MIN_POD = redak.brojIliNista(tip ? "DAT_TMIN_POD" : "DAT_MIN_POD");
    p._DAT_MAX_POD = redak.brojIliNista(tip ? "DAT_TMAX_POD" : "DAT_MAX_POD");
    // In type mode the years come from the window's texts, not from the row.
    p._POCETNA_GODINA = OdrezanNaSirinu(tip ? okno.PrvaGodina : redak.tekst("POCETNA_GODINA"), SirinaGodineEkstrema);
    p._ZAVRSNA_GODINA = OdrezanNaSirinu(tip ? okno.ZadnjaGodina : redak.tekst("ZAVRSNA_GODINA"), SirinaGodineEkstrema);
    return p;
}

std::optional<std::int16_t> TrendVodomjerenja(const Redak &redak)
{
    // Null means no trend (0), while empty text is an unknown trend.
    if (redak.jeNull("TREND"))
        return 0;
    const std::string trend = redak.tekst("TREND");
    if (trend.empty())
        return std::nullopt;
    // Only the first character is read and case matters, so any text starting with "P" gives 1 and
    // a lowercase "p" gives nothing.
    switch (trend.front()) {
    case 'P':
        return 1;
    case 'R':
        return 2;
    case 'S':
        return 3;
    default:
        return std::nullopt;
    }
}

PoljaTehnickog IzracunajPoljaTehnickog(const Redak &redak)
{
    // A null code is no known code: "?" rather than the text of code 0.
    const auto kod = [&](const char *ime) { return redak.jeNull(ime) ? -1 : std::int64_t(redak.broj(ime)); };
    static const char *const oCemu[] = {"postavljanju", "rekonstrukciji", "obnovi", "dopuni podataka"};
    static const char *const vrste[] = {" vodokazne", " limnigrafske", " AVS"};
    const std::int64_t o = kod("O_CEMU");
    const std::int64_t v = kod("vrsta_post");
    PoljaTehnickog p;
    // The codes index the tables when in range: O_CEMU 1 with vrsta_post 2 gives "o rekonstrukciji
    // AVS postaje". A null or out-of-range code puts "?" in its place.
    p._zapisnik_ocemu = OdrezanNaSirinu(std::string("o ") + (o >= 0 && o < 4 ? oCemu[o] : "?")
                                            + (v >= 0 && v < 3 ? vrste[v] : " ?") + " postaje",
                                        SirinaZapisnika);

    // A part adds its separator only when its trimmed text is non-empty, so missing parts leave no
    // stray ": " or " km". UDALJ_OD_CEGA "most" with UDALJ_OD "2" gives "most  2 km".
    const auto dio = [&](const char *ime, const char *iza) {
        const std::string t = obrezan(redak.tekst(ime));
        return t.empty() ? t : t + iza;
    };
    p._udaljenost_2 = OdrezanNaSirinu(dio("UDALJ_OD_CEGA1", ": ") + dio("UDALJ_OD1", " ") + dio("UDALJ_SMJER", ""),
                                      SirinaUdaljenosti);
    p._udaljenost_3 = OdrezanNaSirinu(dio("UDALJ_OD_CEGA", "  ") + dio("UDALJ_OD", " km"), SirinaUdaljenosti);
    return p;
}

PoljaPiezometra IzracunajPoljaPiezometra(const Redak &redak)
{
    PoljaPiezometra p;
    // Piezometers show "---" for an unknown elevation and keep stored values unscaled.
    p._kota_nule = kotaNule(redak, "---", SirinaKotePiezometra);
    p._kota_terena = kotaUMetrima(redak, "KOTA_TERENA", "---", 1.0, SirinaKotePiezometra);
    p._kota_filtra = kotaUMetrima(redak, "KOTA_FILTRA", "---", 1.0, SirinaKotePiezometra);
    p._X = koordinata(redak, "GK_KOORDINATA_X");
    p._Y = koordinata(redak, "GK_KOORDINATA_Y");
    p._objekt = ObjektPiezometra(redak);
    return p;
}

std::string ObjektPiezometra(const Redak &redak)
{
    if (redak.jeNull("IME_OBJEKTA"))
        return {};
    std::string tekst = redak.tekst("IME_OBJEKTA");
    // A null part is skipped and later parts close up behind it: IME_1 "1" with IME_3 "a" gives
    // "B-1-a".
    for (const char *dio : {"IME_1", "IME_2", "IME_3", "IME_4"})
        if (!redak.jeNull(dio))
            tekst += "-" + redak.tekst(dio);
    return OdrezanNaSirinu(tekst, SirinaObjektaPiezometra);
}

} // namespace rivomar
