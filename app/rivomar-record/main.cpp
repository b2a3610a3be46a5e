// rivomar-record: inspects and rewrites year-record and cache files offline.

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/datum.h"
#include "core/jsonzapisa.h"
#include "core/oznake.h"
#include "core/statistika.h"
#include "core/tpodacigodine.h"
#include "core/vrijednosti.h"

namespace {

using namespace rivomar;

// Status 1 is for failures other than bad input; 2 marks bad arguments or input.
constexpr int IzlazGreska = 1;
constexpr int IzlazLosUlaz = 2;

const char *Uporaba = "Usage:\n"
                      "  rivomar-record dump FILE\n"
                      "  rivomar-record stats FILE -o OUT\n"
                      "  rivomar-record format VALUE --decimals D --precision P [--wide] [--separator S]\n"
                      "  rivomar-record flags WORD [--yearly]\n"
                      "FILE is a year record (56141 bytes) or a cache file (56149 bytes).\n";

// Bad arguments or input: reported with exit status 2.
struct LosUlaz : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Holds a record read from disk. predmemorija tells whether it came in the cache form, so zapisi
// writes it back in the same form.
struct Datoteka {
    TZapisPod zapis;
    bool predmemorija = false;
};

Datoteka procitaj(const std::string &putanja)
{
    std::ifstream ulaz(putanja, std::ios::binary);
    if (!ulaz)
        throw LosUlaz("cannot open " + putanja + ": " + std::strerror(errno));
    std::vector<std::uint8_t> b;
    // One byte more than the cache size is requested, so a longer file reads VelicinaZapisaPod + 1
    // bytes and is refused by its size instead of being cut short.
    b.resize(VelicinaZapisaPod + 1);
    ulaz.read(reinterpret_cast<char *>(b.data()), static_cast<std::streamsize>(b.size()));
    // A read shorter than requested sets eof and fail but not bad, so only a real read error stops
    // here; gcount gives the length that was read.
    if (ulaz.bad())
        throw LosUlaz("cannot read " + putanja);
    const auto procitano = static_cast<std::size_t>(ulaz.gcount());
    Datoteka d;
    // A plain year record fills only Podaci, while a cache file is decoded whole by IzBajtova.
    if (procitano == VelicinaPodatakaGodine) {
        d.zapis.Podaci.Ucitaj(std::span<const std::uint8_t, VelicinaPodatakaGodine>(b.data(), VelicinaPodatakaGodine));
    } else if (procitano == VelicinaZapisaPod) {
        d.zapis = TZapisPod::IzBajtova(std::span<const std::uint8_t, VelicinaZapisaPod>(b.data(), VelicinaZapisaPod));
        d.predmemorija = true;
    } else {
        throw LosUlaz(putanja + " is neither a year record (56141 bytes) nor a cache file (56149 bytes)");
    }
    return d;
}

void zapisi(const std::string &putanja, const Datoteka &d)
{
    // Written beside the target and renamed, so a failure leaves OUT as it was.
    const std::string privremena = putanja + ".tmp";
    // Binary mode, so no bytes are translated on any platform.
    std::FILE *f = std::fopen(privremena.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot create " + privremena + ": " + std::strerror(errno));
    bool uspjeh;
    if (d.predmemorija) {
        const auto b = d.zapis.UBajtove();
        uspjeh = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    } else {
        const auto &b = d.zapis.Podaci.bajtovi();
        uspjeh = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    }
    // fclose flushes and can fail on its own, and rename runs only after both the write and the
    // close have succeeded. On any failure the temporary file is removed.
    if (std::fclose(f) != 0 || !uspjeh || std::rename(privremena.c_str(), putanja.c_str()) != 0) {
        const std::string poruka = "cannot write " + putanja + ": " + std::strerror(errno);
        std::remove(privremena.c_str());
        throw std::runtime_error(poruka);
    }
}

// Parses the whole string as decimal or, after a 0x or 0X prefix, as hexadecimal. Trailing
// characters and values outside T are refused: 0x1F gives 31, while 12a fails.
template <typename T> T cijeliBroj(const std::string &tekst, const char *sto)
{
    T v{};
    int baza = 10;
    const char *pocetak = tekst.data();
    // A bare 0x has size 2, so it stays decimal and fails on the x.
    if (tekst.size() > 2 && tekst[0] == '0' && (tekst[1] == 'x' || tekst[1] == 'X')) {
        baza = 16;
        pocetak += 2;
    }
    const auto r = std::from_chars(pocetak, tekst.data() + tekst.size(), v, baza);
    if (r.ec != std::errc() || r.ptr != tekst.data() + tekst.size())
        throw LosUlaz(std::string("invalid ") + sto + ": " + tekst);
    return v;
}

int dump(const std::vector<std::string> &a)
{
    if (a.size() != 1)
        throw LosUlaz("dump takes one FILE");
    const Datoteka d = procitaj(a[0]);
    // TerminPromjene is passed only for cache files; a plain year record gets nullopt.
    std::cout << ZapisUJson(d.zapis.Podaci, d.predmemorija ? std::optional(d.zapis.TerminPromjene) : std::nullopt);
    return 0;
}

int stats(const std::vector<std::string> &a)
{
    std::optional<std::string> ulaz, izlaz;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // -o takes the next argument and the first argument without a dash is FILE. Anything else
        // is refused, including a second FILE or a -o with nothing after it.
        if (a[i] == "-o" && i + 1 < a.size())
            izlaz = a[++i];
        else if (!ulaz && !a[i].starts_with("-"))
            ulaz = a[i];
        else
            throw LosUlaz("unexpected argument: " + a[i]);
    }
    if (!ulaz || !izlaz)
        throw LosUlaz("stats takes FILE -o OUT");
    Datoteka d = procitaj(*ulaz);
    // The statistics use the year stored in the record itself. A GreskaDatuma thrown here is
    // caught in main and reported with status 2.
    IzracunajStatistiku(d.zapis.Podaci, d.zapis.Podaci.Godina());
    zapisi(*izlaz, d);
    return 0;
}

int format(const std::vector<std::string> &a)
{
    std::optional<float> vrijednost;
    std::optional<int> decimale, preciznost;
    bool siroko = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string &arg = a[i];
        // sljedeci consumes the option's value by advancing i, so the loop does not see that value
        // again.
        auto sljedeci = [&]() -> const std::string & {
            if (i + 1 >= a.size())
                throw LosUlaz(arg + " needs a value");
            return a[++i];
        };
        if (arg == "--decimals") {
            decimale = cijeliBroj<int>(sljedeci(), "decimals");
            if (*decimale < 0 || *decimale > 255)
                throw LosUlaz("decimals must lie in 0 to 255");
        } else if (arg == "--precision") {
            preciznost = cijeliBroj<int>(sljedeci(), "precision");
            if (*preciznost < 1 || *preciznost > 18)
                throw LosUlaz("precision must lie in 1 to 18");
        } else if (arg == "--wide") {
            siroko = true;
        } else if (arg == "--separator") {
            const std::string &s = sljedeci();
            if (s.size() != 1)
                throw LosUlaz("the separator is one character");
            // Set as soon as it is read; formatting happens only after the loop, so the separator
            // applies wherever it stands among the options.
            PostaviDecimalniZnak(s[0]);
        } else if (!vrijednost) {
            float v;
            // inf and nan parse here but are refused by isfinite.
            const auto r = std::from_chars(arg.data(), arg.data() + arg.size(), v);
            if (r.ec != std::errc() || r.ptr != arg.data() + arg.size() || !std::isfinite(v))
                throw LosUlaz("invalid VALUE or option: " + arg);
            vrijednost = v;
        } else {
            throw LosUlaz("unexpected argument: " + arg);
        }
    }
    if (!vrijednost || !decimale || !preciznost)
        throw LosUlaz("format takes VALUE --decimals D --precision P");
    std::cout << (siroko ? TekstVrijednostiSire(*preciznost, *decimale, *vrijednost)
                         : TekstVrijednosti(*preciznost, *decimale, *vrijednost))
              << '\n';
    return 0;
}

int flags(const std::vector<std::string> &a)
{
    std::optional<int> rijec;
    bool godisnje = false;
    for (const auto &arg : a) {
        if (arg == "--yearly")
            godisnje = true;
        else if (!rijec)
            rijec = cijeliBroj<int>(arg, "flag word");
        else
            throw LosUlaz("unexpected argument: " + arg);
    }
    // Negative words down to -32768 are taken as their 16-bit pattern, so -1 gives the same flags
    // as 0xFFFF.
    if (!rijec || *rijec < -32768 || *rijec > 0xFFFF)
        throw LosUlaz("flags takes a WORD from -32768 to 65535 (decimal or 0x-hex)");
    const auto oznake = static_cast<std::uint16_t>(*rijec);
    const std::string tekst = godisnje ? TekstOznakaStatistike(oznake) : TekstOznakaDana(oznake);
    const std::string_view razdjelnik = RazdjelnikRedakaNapomene;
    // The text is split on RazdjelnikRedakaNapomene and each piece printed on its own line. A find
    // that returns npos is clamped to the end, so the last piece is printed too, and an empty text
    // prints nothing.
    for (std::size_t pocetak = 0; pocetak < tekst.size();) {
        const std::size_t kraj = std::min(tekst.find(razdjelnik, pocetak), tekst.size());
        std::cout.write(tekst.data() + pocetak, static_cast<std::streamsize>(kraj - pocetak)) << '\n';
        pocetak = kraj + razdjelnik.size();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> argumenti(argv + 1, argv + argc);
    if (argumenti.empty()) {
        std::cerr << Uporaba;
        return IzlazLosUlaz;
    }
    const std::string naredba = argumenti[0];
    const std::vector<std::string> ostali(argumenti.begin() + 1, argumenti.end());
    // LosUlaz derives from std::runtime_error, so its handler must come before the std::exception
    // one. Bad input and date errors exit with 2, and only LosUlaz also reprints the usage. Any
    // other exception, such as a failed write, exits with 1.
    try {
        if (naredba == "dump")
            return dump(ostali);
        if (naredba == "stats")
            return stats(ostali);
        if (naredba == "format")
            return format(ostali);
        if (naredba == "flags")
            return flags(ostali);
        if (naredba == "--help" || naredba == "-h") {
            std::cout << Uporaba;
            return 0;
        }
        throw LosUlaz("unknown command: " + naredba);
    } catch (const LosUlaz &e) {
        std::cerr << "rivomar-record: " << e.what() << '\n' << Uporaba;
        return IzlazLosUlaz;
    } catch (const GreskaDatuma &e) {
        std::cerr << "rivomar-record: the statistics cannot be computed: " << e.what() << '\n';
        return IzlazLosUlaz;
    } catch (const std::exception &e) {
        std::cerr << "rivomar-record: " << e.what() << '\n';
        return IzlazGreska;
    }
}
