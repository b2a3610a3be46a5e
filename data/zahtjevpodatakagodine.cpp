/*
 * Fetches one year row's record from YearRecordCache or from the server. The server path blocks
 * the caller in a nested QEventLoop until one of four things ends the wait: the matching coded
 * stream, a refusal, a disconnect or Timer_pod. All four end the wait through prekiniCekanje.
 * cekaniZahtjev_ ties a reply to the request now waiting, and PodaciStigli tells
 * DohvatiPodatkeGodine afterwards whether the target record was filled. A record taken from the
 * server is written back to the cache under the caller's change time.
 */
#include "data/zahtjevpodatakagodine.h"

#include "data/clientsocket.h"

#include <QEventLoop>
#include <QtGlobal>

#include <span>

namespace rivomar {

namespace {

// The message number sent to ask for a record, and the number its reply stream carries.
constexpr qint64 kZahtjevZaZapis = 1000;
constexpr qint64 kZapisGodine = -1000;

} // namespace

ZahtjevPodatakaGodine::ZahtjevPodatakaGodine(ClientSocket &socket, TPodaciGodine &glavni, TPodaciGodine &dodatni,
                                             QObject *parent)
    : QObject(parent)
    , socket_(socket)
    , glavni_(glavni)
    , dodatni_(dodatni)
{
    Timer_pod.setSingleShot(true);
    Timer_pod.setInterval(kVremenskoOgranicenjeMs);
    connect(&Timer_pod, &QTimer::timeout, this, &ZahtjevPodatakaGodine::prekiniCekanje);
    connect(&socket_, &ClientSocket::codedStream, this, &ZahtjevPodatakaGodine::AstaRIVOSocketCodedStream);
    connect(&socket_, &ClientSocket::codedRefused, this, &ZahtjevPodatakaGodine::odbijen);
    connect(&socket_, &ClientSocket::disconnected, this, &ZahtjevPodatakaGodine::prekiniCekanje);
}

ZahtjevPodatakaGodine::~ZahtjevPodatakaGodine() = default;

bool ZahtjevPodatakaGodine::DohvatiPodatkeGodine(std::int32_t kod, bool dodatna, double terminPromjene)
{
    if (ceka())
        return false;
    Timer_pod.stop();

    // A cached entry is used only when its stored change time equals terminPromjene exactly; any
    // other value falls through to the server.
    if (const std::optional<TZapisPod> zapis = kes_.read(kod); zapis && zapis->TerminPromjene == terminPromjene) {
        if (dodatna) {
            dodatni_ = zapis->Podaci;
        } else {
            glavni_ = zapis->Podaci;
            emit OsvjeziPrikazePodataka();
        }
        PodaciStigli = true;
        return true;
    }

    // A zero request id means nothing was sent, so the call returns at once without waiting.
    const qint64 zahtjev = socket_.sendCodedMessage(kZahtjevZaZapis, QString::number(kod));
    if (zahtjev == 0)
        return false;
    // The interval is set for each request, so a limit changed through postaviVremenskoOgranicenje
    // applies from the next wait on.
    Timer_pod.setInterval(ogranicenjeMs_);
    OdredisteDodatna = dodatna;
    PodaciStigli = false;
    cekaniZahtjev_ = zahtjev;
    Timer_pod.start();

    // The nested loop keeps delivering socket signals, so the reply handler runs while this call
    // is still on the stack; cekanje_ lets prekiniCekanje quit this loop.
    QEventLoop petlja;
    cekanje_ = &petlja;
    petlja.exec();
    cekanje_ = nullptr;

    Timer_pod.stop();
    // Clearing the id makes AstaRIVOSocketCodedStream drop a reply that arrives after this wait
    // has ended.
    cekaniZahtjev_ = 0;
    OdredisteDodatna = false;
    if (!PodaciStigli)
        return false;

    // The copy is taken from whichever target the reply filled. A failed cache write only logs a
    // warning; the fetch still counts as a success.
    TZapisPod zapis;
    zapis.TerminPromjene = terminPromjene;
    zapis.Podaci = dodatna ? dodatni_ : glavni_;
    if (!kes_.write(kod, zapis))
        qWarning("year record %d could not be written to the cache folder %s", int(kod),
                 qPrintable(kes_.folder()));
    return true;
}

void ZahtjevPodatakaGodine::AstaRIVOSocketCodedStream(qint64 zahtjev, qint64 poruka, const QByteArray &tok)
{
    // The zero check keeps a stream with id 0 from matching when no request is waiting.
    if (poruka != kZapisGodine || zahtjev != cekaniZahtjev_ || cekaniZahtjev_ == 0)
        return;
    // A stream of the wrong length ends the wait with PodaciStigli still false, so the target
    // record stays unchanged.
    if (tok.size() != qsizetype(VelicinaPodatakaGodine)) {
        prekiniCekanje();
        return;
    }
    TPodaciGodine &odrediste = OdredisteDodatna ? dodatni_ : glavni_;
    odrediste.Ucitaj(std::span<const std::uint8_t, VelicinaPodatakaGodine>(
        reinterpret_cast<const std::uint8_t *>(tok.constData()), VelicinaPodatakaGodine));
    PodaciStigli = true;
    // Only the main record triggers the refresh of the data windows.
    if (!OdredisteDodatna)
        emit OsvjeziPrikazePodataka();
    prekiniCekanje();
}

void ZahtjevPodatakaGodine::odbijen(qint64 zahtjev)
{
    if (zahtjev == cekaniZahtjev_)
        prekiniCekanje();
}

void ZahtjevPodatakaGodine::prekiniCekanje()
{
    Timer_pod.stop();
    if (cekanje_)
        cekanje_->quit();
}

} // namespace rivomar
