/*
 * Turns a station, watercourse or series memo into formatted paragraphs. ProcitajRtf first checks
 * for an RTF opening, then lets a Citac parse the text in one pass. The parser copies its format
 * state onto a stack at each '{' and restores it at '}'. Every character goes through znak, which
 * appends it to the last run when the format is the same. Paragraph breaks move the current
 * paragraph into the result. Any malformed input makes Citaj return nothing, and ProcitajRtf then
 * splits the memo into plain lines instead.
 */
#include "core/tekstrtf.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "core/cp1250.h"

namespace rivomar {

namespace {

// Format state of one group. It is copied onto the stack at '{' and restored at '}', so changes
// made inside a group end with it.
struct Stanje {
    DioTeksta oblik;
    bool preskace = false; // inside a destination that is not shown
    int ucZamjena = 1;     // characters after \uN that stand in for it in older readers
};

// Encodes one code point as 1 to 4 UTF-8 bytes. Its only caller replaces surrogates and values
// above 0x10FFFF beforehand, so the input is always a valid scalar value.
void dodajUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Linear search of the destination words whose whole group is dropped. The flag is set on the
// current state, and the stack copies it, so nested groups inside are dropped too.
bool jeOdredisteKojeSePreskace(std::string_view rijec)
{
    static constexpr std::string_view odredista[] = {
        "fonttbl", "colortbl", "stylesheet", "info",    "pict",    "object",   "header", "footer", "headerl",
        "headerr", "footerl",  "footerr",    "footnote", "listtable", "listoverridetable", "rsidtbl",
        "generator", "xmlnstbl", "themedata", "latentstyles", "datastore", "filetbl", "revtbl"};
    for (std::string_view o : odredista)
        if (rijec == o)
            return true;
    return false;
}

class Citac {
public:
    explicit Citac(std::string_view ulaz) : u_(ulaz) {}

    std::optional<std::vector<OdlomakTeksta>> Citaj()
    {
        std::vector<Stanje> stog;
        Stanje st;
        int preskociZnakova = 0;
        // Set by \*, so that the next control word hides its group even when the word is unknown.
        // It is cleared at '{' and after each control word.
        bool zvjezdica = false;
        while (p_ < u_.size()) {
            const char c = u_[p_++];
            if (c == '{') {
                stog.push_back(st);
                zvjezdica = false;
                continue;
            }
            // A '}' with nothing open is malformed. Popping the last saved state means the
            // outermost group closed. For example, in "{\rtf1 x}" the one push and one pop end the
            // document.
            if (c == '}') {
                if (stog.empty())
                    return std::nullopt;
                st = stog.back();
                stog.pop_back();
                preskociZnakova = 0;
                if (stog.empty())
                    return zavrsi(p_);
                continue;
            }
            // Raw line breaks in the source are not text. Paragraphs come only from \par or an
            // escaped line break.
            if (c == '\r' || c == '\n')
                continue;
            if (c != '\\') {
                znak(st, preskociZnakova, std::string(1, c));
                continue;
            }
            // A backslash as the last byte cannot be completed.
            if (p_ >= u_.size())
                return std::nullopt;
            const char s = u_[p_];
            // Control symbol: one non-letter after the backslash. \' takes a Windows-1250 byte in
            // two hex digits, \~ gives a no-break space, \_ a hyphen, and an escaped line break a
            // paragraph. Other symbols are ignored.
            if (!std::isalpha(static_cast<unsigned char>(s))) {
                ++p_;
                if (s == '\\' || s == '{' || s == '}')
                    znak(st, preskociZnakova, std::string(1, s));
                else if (s == '\'') {
                    const auto bajt = hex();
                    if (!bajt)
                        return std::nullopt;
                    znak(st, preskociZnakova, Cp1250UUtf8(std::string(1, static_cast<char>(*bajt))));
                } else if (s == '~')
                    znak(st, preskociZnakova, "\u00A0");
                else if (s == '_')
                    znak(st, preskociZnakova, "-");
                else if (s == '*')
                    zvjezdica = true;
                else if (s == '\r' || s == '\n')
                    noviOdlomak(st);
                continue;
            }
            // Control word: letters, then an optional signed number. A lone '-' or a number
            // outside int range makes from_chars fail, and the whole parse fails. One space after
            // the word is its delimiter and is consumed.
            std::size_t k = p_;
            while (k < u_.size() && std::isalpha(static_cast<unsigned char>(u_[k])))
                ++k;
            const std::string_view rijec = u_.substr(p_, k - p_);
            std::optional<int> broj;
            std::size_t b = k;
            if (b < u_.size() && (u_[b] == '-' || std::isdigit(static_cast<unsigned char>(u_[b])))) {
                ++b;
                while (b < u_.size() && std::isdigit(static_cast<unsigned char>(u_[b])))
                    ++b;
                int n = 0;
                const auto r = std::from_chars(u_.data() + k, u_.data() + b, n);
                if (r.ec != std::errc())
                    return std::nullopt;
                broj = n;
            }
            p_ = b;
            if (p_ < u_.size() && u_[p_] == ' ')
                ++p_;
            // The skip flag is set before the word is handled, so a \fonttbl group loses all its
            // contents, including text directly inside it.
            if (zvjezdica || jeOdredisteKojeSePreskace(rijec))
                st.preskace = true;
            zvjezdica = false;
            rijecKontrole(st, preskociZnakova, rijec, broj);
        }
        // The input ended before the outermost group closed.
        return std::nullopt;
    }

private:
    // Accepts the value only if parsing ends exactly two characters on. A single hex digit
    // followed by a non-hex character therefore fails.
    std::optional<int> hex()
    {
        if (p_ + 2 > u_.size())
            return std::nullopt;
        int v = 0;
        const auto r = std::from_chars(u_.data() + p_, u_.data() + p_ + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != u_.data() + p_ + 2)
            return std::nullopt;
        p_ += 2;
        return v;
    }

    void rijecKontrole(Stanje &st, int &preskociZnakova, std::string_view rijec, std::optional<int> broj)
    {
        // A word with no number, or any nonzero number, switches a toggle on. \b turns bold on,
        // \b0 turns it off.
        const bool ukljuci = !broj || *broj != 0;
        if (rijec == "b")
            st.oblik.podebljano = ukljuci;
        else if (rijec == "i")
            st.oblik.kurziv = ukljuci;
        else if (rijec == "ul")
            st.oblik.podcrtano = ukljuci;
        else if (rijec == "ulnone")
            st.oblik.podcrtano = false;
        else if (rijec == "fs" && broj && *broj > 0)
            st.oblik.poluTocke = *broj;
        else if (rijec == "plain")
            st.oblik = DioTeksta{};
        else if (rijec == "par" && !st.preskace)
            noviOdlomak(st);
        else if (rijec == "line")
            znak(st, preskociZnakova, "\n");
        else if (rijec == "tab")
            znak(st, preskociZnakova, "\t");
        else if (rijec == "uc" && broj && *broj >= 0)
            st.ucZamjena = *broj;
        else if (rijec == "u" && broj) {
            unicode(st, preskociZnakova, static_cast<char32_t>(*broj < 0 ? *broj + 65536 : *broj));
            preskociZnakova = st.ucZamjena;
        }
    }

    // Characters beyond the basic plane come as two \uN surrogates; a lone surrogate or a
    // number beyond Unicode becomes the replacement character instead of invalid UTF-8.
    void unicode(const Stanje &st, int &preskociZnakova, char32_t c)
    {
        const char32_t visoki = visokiSurogat_;
        visokiSurogat_ = 0;
        if (c >= 0xD800 && c <= 0xDBFF) {
            visokiSurogat_ = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
            c = visoki != 0 ? 0x10000 + ((visoki - 0xD800) << 10) + (c - 0xDC00) : 0xFFFD;
        else if (c > 0x10FFFF)
            c = 0xFFFD;
        std::string s;
        dodajUtf8(s, c);
        znak(st, preskociZnakova, s);
    }

    void znak(const Stanje &st, int &preskociZnakova, const std::string &tekst)
    {
        // Pending fallback characters are used up even inside hidden groups, before the skip test.
        if (preskociZnakova > 0) {
            --preskociZnakova;
            return;
        }
        if (st.preskace)
            return;
        OdlomakTeksta &o = odlomak_;
        // Runs are compared on format alone, not text, so consecutive characters with one format
        // join a single run.
        if (!o.empty()) {
            DioTeksta &zadnji = o.back();
            if (zadnji.podebljano == st.oblik.podebljano && zadnji.kurziv == st.oblik.kurziv &&
                zadnji.podcrtano == st.oblik.podcrtano && zadnji.poluTocke == st.oblik.poluTocke) {
                zadnji.tekst += tekst;
                return;
            }
        }
        DioTeksta d = st.oblik;
        d.tekst = tekst;
        o.push_back(std::move(d));
    }

    void noviOdlomak(const Stanje &st)
    {
        if (st.preskace)
            return;
        // An empty paragraph is pushed as well, which keeps blank lines. The clear restores a
        // known state after the move.
        odlomci_.push_back(std::move(odlomak_));
        odlomak_.clear();
    }

    // Only blanks may follow the document's closing brace.
    std::optional<std::vector<OdlomakTeksta>> zavrsi(std::size_t kraj)
    {
        for (std::size_t k = kraj; k < u_.size(); ++k)
            if (!std::isspace(static_cast<unsigned char>(u_[k])) && u_[k] != '\0')
                return std::nullopt;
        // An unfinished last paragraph is kept only when it has text, so a trailing \par leaves no
        // empty paragraph at the end. Trailing NUL bytes pass the blank check.
        if (!odlomak_.empty())
            odlomci_.push_back(std::move(odlomak_));
        return std::move(odlomci_);
    }

    // View of the memo; the memo must outlive the reader.
    std::string_view u_;
    std::size_t p_ = 0;
    std::vector<OdlomakTeksta> odlomci_;
    OdlomakTeksta odlomak_;
    // Pending high surrogate; 0 means none.
    char32_t visokiSurogat_ = 0;
};

// After leading whitespace, the text must start with "{\rtf" exactly, in that case.
bool pocinjeKaoRtf(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    return s.substr(0, 5) == "{\\rtf";
}

// Each line becomes one paragraph holding one run in the default format. CRLF counts as one break,
// and a lone CR or LF as one each. The loop runs up to size() inclusive, so "a\n" gives ["a"] and
// an empty paragraph, and an empty memo gives one empty paragraph.
std::vector<OdlomakTeksta> redciKaoOdlomci(std::string_view s)
{
    std::vector<OdlomakTeksta> odlomci;
    std::size_t pocetak = 0;
    for (std::size_t k = 0; k <= s.size(); ++k) {
        if (k < s.size() && s[k] != '\r' && s[k] != '\n')
            continue;
        OdlomakTeksta o;
        if (k > pocetak)
            o.push_back(DioTeksta{std::string(s.substr(pocetak, k - pocetak))});
        odlomci.push_back(std::move(o));
        if (k + 1 < s.size() && s[k] == '\r' && s[k + 1] == '\n')
            ++k;
        pocetak = k + 1;
    }
    return odlomci;
}

} // namespace

// Runs may themselves contain '\n' from \line, so the line count of the result can exceed the
// paragraph count.
std::string TekstRtf::ObicniTekst() const
{
    std::string s;
    for (std::size_t i = 0; i < odlomci.size(); ++i) {
        if (i > 0)
            s += '\n';
        for (const DioTeksta &d : odlomci[i])
            s += d.tekst;
    }
    return s;
}

TekstRtf ProcitajRtf(std::string_view memo)
{
    if (pocinjeKaoRtf(memo))
        if (auto odlomci = Citac(memo).Citaj())
            return {std::move(*odlomci), true};
    return {redciKaoOdlomci(memo), false};
}

} // namespace rivomar
