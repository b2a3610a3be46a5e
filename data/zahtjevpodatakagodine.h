#pragma once

#include "core/tpodacigodine.h"
#include "data/yearrecordcache.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

class QEventLoop;

namespace rivomar {

class ClientSocket;

// Brings the year record of one year row into PodaciGodine or PodaciDodatne: from the
// local cache when its change time is the row's, else from the server by coded message
// 1000, waiting at most Timer_pod's limit. One request at a time: the state below is
// shared, so a request started while another waits is refused instead of ending that
// wait and storing one row's record under another row's name.
class ZahtjevPodatakaGodine : public QObject {
    Q_OBJECT

public:
    static constexpr int kVremenskoOgranicenjeMs = 10000;

    ZahtjevPodatakaGodine(ClientSocket &socket, TPodaciGodine &glavni = PodaciGodine,
                          TPodaciGodine &dodatni = PodaciDodatne, QObject *parent = nullptr);
    ~ZahtjevPodatakaGodine() override;

    void postaviKes(YearRecordCache kes) { kes_ = std::move(kes); }
    const YearRecordCache &kes() const { return kes_; }
    // Tests shorten the limit; the viewer keeps kVremenskoOgranicenjeMs.
    void postaviVremenskoOgranicenje(int ms) { ogranicenjeMs_ = ms; }

    // True when the record was taken into memory, from the cache or from the server; false
    // when the time limit passed, the server has no record or sent a damaged one, the
    // connection is not open, or another request is waiting. The records change only on
    // success, each time as a whole.
    bool DohvatiPodatkeGodine(std::int32_t kod, bool dodatna, double terminPromjene);
    bool ceka() const { return cekaniZahtjev_ != 0; }

    // The socket's coded-stream handler. Only the reply to the request now waiting is
    // taken; one that comes after its wait has ended is dropped.
    void AstaRIVOSocketCodedStream(qint64 zahtjev, qint64 poruka, const QByteArray &tok);

    bool PodaciStigli = false;
    bool OdredisteDodatna = false;
    bool AutomatskoUcitavanje = true;
    QTimer Timer_pod;

signals:
    // PodaciGodine holds a new record: the data windows bring themselves up to date.
    void OsvjeziPrikazePodataka();

private:
    void odbijen(qint64 zahtjev);
    void prekiniCekanje();

    ClientSocket &socket_;
    TPodaciGodine &glavni_;
    TPodaciGodine &dodatni_;
    YearRecordCache kes_;
    int ogranicenjeMs_ = kVremenskoOgranicenjeMs;
    qint64 cekaniZahtjev_ = 0;
    QEventLoop *cekanje_ = nullptr;
};

} // namespace rivomar
