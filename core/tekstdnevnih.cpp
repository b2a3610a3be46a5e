/*
 * Turns a filled daily table into fixed-width text lines. Pisac walks rows 0 to 40 once, writing
 * each month as a 7-character field. Along the way it records which monthly statistics are
 * incomplete or marked and, for TipPronos, sums the day texts it can parse, so the yearly rows 39
 * and 40 and the extra lines after rows 38 and 40 depend on the rows before them.
 * RedciTekstaDnevnih puts a caption and an empty line in front.
 */
#include "core/tekstdnevnih.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/dopunarazmacima.h"
#include "core/topismjerenja.h"
#include "core/vrijednosti.h"

namespace rivomar {

namespace {

// A 10-character label plus 12 months of 7 characters gives 94, the width of PrazanRedak.
constexpr std::size_t SirinaMjeseca = 7;
const std::string PrazanRedak(94, ' ');

bool sadrzi(const std::string &tekst, std::string_view dio) { return tekst.find(dio) != std::string::npos; }

// Incomplete data is detected from the wording of the hint text, so this test depends on that
// wording.
bool nepotpuna(const Celija &c) { return sadrzi(c.napomena, "nepotpun"); }

// Trims every byte up to and including space, so control characters are trimmed too.
std::string_view bezRubnihRazmaka(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// " 12.5 " becomes "(12.5)", which is then handed to DopuniRazmacima with the width.
std::string uZagradama(std::string_view tekst, std::size_t sirina)
{
    std::string s = "(";
    s += bezRubnihRazmaka(tekst);
    s += ')';
    return DopuniRazmacima(s, sirina);
}

std::string razmaci(std::size_t n) { return std::string(n, ' '); }

// A cell text read as a number with the decimal separator in force; words, marks and other
// separators do not read.
std::optional<float> procitajBroj(std::string_view tekst)
{
    tekst = bezRubnihRazmaka(tekst);
    if (!tekst.empty() && tekst.front() == '+')
        tekst.remove_prefix(1);
    std::string s(tekst);
    const char znak = DecimalniZnak();
    for (char &c : s) {
        if (c == znak)
            c = '.';
        else if (c == '.' || !(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    double v = 0.0;
    const auto [kraj, greska] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must parse, so trailing characters reject the number.
    if (greska != std::errc() || kraj != s.data() + s.size())
        return std::nullopt;
    return static_cast<float>(v);
}

class Pisac {
public:
    // Parentheses are used only for TipPronos and TipKoncentracija; other types blank marked means
    // instead.
    Pisac(const TabelaCelija &t, std::int16_t tip, std::vector<std::string> &redci)
        : t_(t), tip_(tip), redci_(redci), saZagradama_(tip == TipPronos || tip == TipKoncentracija)
    {
    }

    void Pisi()
    {
        for (int r = 0; r <= 40; ++r) {
            std::string redak = DopuniRazmacima(t_(0, r).tekst, 10);
            // The yearly rows have their own fixed column layout instead of twelve month fields.
            if (r == 39 || r == 40) {
                godisnjiRedak(redak, r);
            } else {
                for (int c = 1; c <= 12; ++c)
                    redak += dio(c, r);
            }
            redci_.push_back(std::move(redak));
            dodatniRedci(r);
        }
    }

private:
    std::string dio(int c, int r)
    {
        const Celija &cel = t_(c, r);
        // Only day rows 1 to 31 are summed, before any blanking; empty or non-numeric texts add
        // nothing.
        if (r >= 1 && r <= 31 && tip_ == TipPronos)
            if (const auto v = procitajBroj(cel.tekst))
                sume_[c] += *v;
        // The date and value of a minimum (rows 33 and 34) are blanked together when row 34 is
        // incomplete, and the same holds for the maximum in rows 36 and 37. The flag then hides
        // the yearly statistic in row 40 as well.
        if ((r == 33 || r == 34) && nepotpuna(t_(c, 34))) {
            minimumNepotpun_ = true;
            return razmaci(SirinaMjeseca);
        }
        if ((r == 36 || r == 37) && nepotpuna(t_(c, 36))) {
            maksimumNepotpun_ = true;
            return razmaci(SirinaMjeseca);
        }
        if (r == 35) {
            // A mean counts as marked when it is incomplete, its hint says it contains dry values,
            // or its text has "(S)"; a "SUHO" text never counts.
            const bool oznacen = nepotpuna(cel) || sadrzi(cel.napomena, "srednjak sadrži suhe") || sadrzi(cel.tekst, "(S)");
            if (oznacen && !sadrzi(cel.tekst, "SUHO")) {
                srednjakOznacen_ = true;
                if (!saZagradama_)
                    return razmaci(SirinaMjeseca);
                oznaceniMjeseci_[c] = true;
                return uZagradama(cel.tekst, SirinaMjeseca);
            }
        }
        return DopuniRazmacima(cel.tekst, SirinaMjeseca);
    }

    void godisnjiRedak(std::string &redak, int r)
    {
        const bool vrijednosti = r == 40;
        // Omission applies only to the values row 40; row 39 always writes its labels.
        auto izostavlja = [&](int c, bool zastavica) {
            const Celija &cel = t_(c, r);
            return vrijednosti && (nepotpuna(cel) || sadrzi(cel.tekst, "(S)") || zastavica);
        };
        auto polje = [&](int c, std::size_t sirina) { return DopuniRazmacima(t_(c, r).tekst, sirina); };

        redak += razmaci(5);
        redak += polje(2, 7);
        redak += polje(3, 9);
        // The yearly mean of minima is dropped when any month's minimum was incomplete, or when
        // its own cell is incomplete or dry.
        redak += izostavlja(4, minimumNepotpun_) ? razmaci(14) : polje(4, 14);
        redak += razmaci(2);
        if (!izostavlja(6, srednjakOznacen_))
            redak += polje(6, 7);
        else if (saZagradama_)
            redak += uZagradama(t_(6, r).tekst, 7);
        else
            redak += razmaci(7);
        redak += razmaci(4);
        redak += izostavlja(9, maksimumNepotpun_) ? razmaci(7) : polje(9, 7);
        redak += polje(10, 16);
        redak += polje(11, 9);
        redak += nepotpuna(t_(12, r)) ? razmaci(7) : polje(12, 7);
    }

    void dodatniRedci(int r)
    {
        // A blank line follows the heading, every fifth day and row 32.
        if (r == 0 || r == 5 || r == 10 || r == 15 || r == 20 || r == 25 || r == 32)
            redci_.push_back(PrazanRedak);
        // The sums line comes after row 38, when every day row has been summed.
        if (r == 38 && tip_ == TipPronos) {
            redci_.push_back(redakSuma());
            redci_.emplace_back();
        }
        if (r != 40)
            return;
        if (tip_ == TipPronos) {
            float godisnja = 0.0f;
            for (int c = 1; c <= 12; ++c)
                godisnja += sume_[c];
            redci_.push_back(PrazanRedak);
            redci_.push_back("Godišnja suma:" + DopuniRazmacima(TekstVrijednostiSire(8, 7, godisnja), 8));
            redci_.push_back(PrazanRedak);
            redci_.push_back(PrazanRedak);
        } else if (tip_ == TipKoncentracija) {
            redci_.push_back(PrazanRedak);
            redci_.push_back(dodatniRedakKoncentracije(42));
            redci_.push_back(dodatniRedakKoncentracije(45));
            redci_.push_back(PrazanRedak);
        } else {
            for (int i = 0; i < 3; ++i)
                redci_.push_back(PrazanRedak);
        }
    }

    std::string redakSuma() const
    {
        std::string redak = "      Suma";
        for (int c = 1; c <= 12; ++c) {
            // A sum of zero or below, or one that is not a number, leaves the month blank.
            if (!(sume_[c] > 0.0f))
                redak += razmaci(SirinaMjeseca);
            else if (oznaceniMjeseci_[c])
                redak += uZagradama(TekstVrijednosti(7, 7, sume_[c]), SirinaMjeseca);
            else
                redak += DopuniRazmacima(TekstVrijednosti(7, 7, sume_[c]), SirinaMjeseca);
        }
        return redak;
    }

    std::string dodatniRedakKoncentracije(int r) const
    {
        std::string redak = razmaci(8);
        for (int c = 1; c <= 12; ++c) {
            const std::string &tekst = t_(c, r).tekst;
            const std::size_t sirina = (c == 3 || c == 11) ? 9 : c == 5 ? 5 : 7;
            // In row 42, texts containing "godina" are dropped and only the blank field width is
            // kept.
            redak += DopuniRazmacima(r == 42 && sadrzi(tekst, "godina") ? std::string() : tekst, sirina);
        }
        return redak;
    }

    const TabelaCelija &t_;
    std::int16_t tip_;
    std::vector<std::string> &redci_;
    bool saZagradama_;
    bool minimumNepotpun_ = false;
    bool srednjakOznacen_ = false;
    bool maksimumNepotpun_ = false;
    // Indexed by month 1 to 12; element 0 is unused.
    std::array<float, 13> sume_{};
    std::array<bool, 13> oznaceniMjeseci_{};
};

} // namespace

void TabelaDnevnihUTekst(const TabelaCelija &tabela, std::int16_t tip, std::vector<std::string> &redci)
{
    // A new Pisac is made for each call, so the flags and sums never carry over between tables.
    Pisac(tabela, tip, redci).Pisi();
}

std::vector<std::string> RedciTekstaDnevnih(const TabelaCelija &tabela, std::int16_t tip, std::string_view naslov)
{
    std::vector<std::string> redci{std::string(naslov), std::string()};
    TabelaDnevnihUTekst(tabela, tip, redci);
    return redci;
}

} // namespace rivomar
