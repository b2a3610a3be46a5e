/*
 * Connects to the application server and logs one user in. BitBtn1Click drives the login: it calls
 * UspostavaVeze for up to two attempts, reads the user's row and rights through the data module's
 * datasets, applies the rights as SQL fragments with primijeniPrava, and opens the navigation
 * chain. Errors reach AppException directly or through the data module's GreskaDohvata signal.
 * AstaRIVOSocketDisconnect uses OcekivanPrekid, Prijavljen and BrojPokusaja to decide whether a
 * broken connection is expected, fatal or only reported.
 */
#include "data/prijava.h"

#include "data/poruke.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "data/vrijednosti.h"
#include "data/yearrecordcache.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace rivomar {

namespace {

const QString kNaslovVeze = QStringLiteral("RIVOMAR Server");
// The words by which a connection failure is told from any other error.
const QString kGreskaSocketa = QStringLiteral("socket error");
const QString kVezaOdbijena = QStringLiteral("Connection refused");

} // namespace

Prijava::Prijava(TRIVODM &dm, UserDialogs &dijalozi, QStringList parametri, PostavkeVeze postavke, QObject *parent)
    : QObject(parent)
    , dm_(dm)
    , dijalozi_(dijalozi)
    , parametri_(std::move(parametri))
    , postavke_(std::move(postavke))
{
    connect(&dm_.AstaRIVOSocket, &ClientSocket::disconnected, this, &Prijava::AstaRIVOSocketDisconnect);
    connect(&dm_, &TRIVODM::GreskaDohvata, this, &Prijava::AppException);
}

QString Prijava::OznakaLokacije(const QString &adresa, const PostavkeVeze &postavke)
{
    const auto sadrzi = [&](const char *rijec) { return adresa.contains(QLatin1String(rijec), Qt::CaseInsensitive); };
    if (!postavke.PrefiksMrezeOmbrel.isEmpty() && adresa.contains(postavke.PrefiksMrezeOmbrel))
        return QStringLiteral("[Ombrel]");
    if (sadrzi("RIVOMAR"))
        return QStringLiteral("[TIVAR - Hidrologija]");
    if (sadrzi("VESTRA"))
        return QStringLiteral("[Vestra]");
    if (sadrzi("OMBREL"))
        return QStringLiteral("[Ombrel]");
    if (sadrzi("HIDRO"))
        return QStringLiteral("[TIVAR - Hidrologija]");
    if (!adresa.contains(QLatin1String("127.0.0.1")) && !adresa.contains(QLatin1String("localhost")))
        return QLatin1Char('[') + adresa + QLatin1Char(']');
    return QStringLiteral("[Lokalna baza]");
}

void Prijava::postaviStatus(const QString &tekst)
{
    statusnaTraka_ = tekst;
    emit StatusnaTrakaPromijenjena(statusnaTraka_);
}

void Prijava::UspostavaVeze(const QString &korisnik, const QString &lozinka)
{
    ClientSocket &socket = dm_.AstaRIVOSocket;
    // A call made while connected only closes the socket and returns without a new attempt.
    if (socket.isConnected()) {
        socket.close();
        return;
    }
    AdresaServera = QStringLiteral("localhost");
    postaviStatus({});

    // Only the first attempt reads the command line. On a later attempt the host stays localhost,
    // while PortServera keeps the value the first attempt set.
    if (BrojPokusaja == 1) {
        if (!parametri_.isEmpty()) {
            AdresaServera = parametri_[0];
            if (AdresaServera.toUpper() == QLatin1String("LOK"))
                AdresaServera = QStringLiteral("localhost");
        }
        if (parametri_.size() >= 2) {
            bool broj = false;
            const int port = parametri_[1].toInt(&broj);
            // A port outside the TCP range is no more usable than one that is not a number.
            PortServera = broj && port > 0 && port <= 65535 ? quint16(port) : kZadaniPort;
        }
    }
    if (AdresaServera.isEmpty())
        AdresaServera = postavke_.ZadaniPosluzitelj;
    lokacija_ = OznakaLokacije(AdresaServera, postavke_);
    postaviStatus(lokacija_);

    socket.open(AdresaServera, PortServera, korisnik, lozinka);
    // A refused login still reached the server: the lookup that follows treats it as an
    // unknown user instead of trying another server.
    Spojen = socket.isConnected();
    if (Spojen || socket.errorCode() == protocol::code::loginRefused)
        return;
    // An error with no code is reported as a socket error, which AppException treats as a
    // connection failure and does not end the program for. Any other error closes the socket and
    // shows a message.
    if (socket.errorCode().isEmpty()) {
        AppException(kGreskaSocketa + QStringLiteral(": ") + socket.errorString());
        return;
    }
    socket.close();
    dijalozi_.showMessage(QStringLiteral("Pristup serveru"), QStringLiteral("Greška kod pristupa RIVOMAR serveru"));
}

void Prijava::pricekaj(int ms)
{
    QEventLoop petlja;
    // Waits in a nested event loop, so signals, the socket's among them, are still handled during
    // the pause.
    QTimer::singleShot(ms, &petlja, &QEventLoop::quit);
    petlja.exec();
}

void Prijava::BitBtn1Click(const QString &korisnik, const QString &lozinka)
{
    ClientSocket &socket = dm_.AstaRIVOSocket;
    if (Prijavljen || socket.isActive() || prijavaUTijeku_)
        return;
    prijavaUTijeku_ = true;
    // Clears prijavaUTijeku_ on every return from this method, the early ones included.
    struct Kraj {
        bool &uTijeku;
        ~Kraj() { uTijeku = false; }
    } kraj{prijavaUTijeku_};

    BrojPokusaja = 1;
    // At most two attempts. Each failure raises BrojPokusaja and waits 500 ms, so after two
    // failures it is 3. From the second attempt on, BrojPokusaja > 1 lets AppException and the
    // disconnect handler show their messages.
    while (BrojPokusaja < 3) {
        Spojen = false;
        UspostavaVeze(korisnik, lozinka);
        if (Spojen)
            break;
        ++BrojPokusaja;
        pricekaj(500);
    }
    if (!Spojen) {
        postaviStatus(statusnaTraka_ + QStringLiteral(", GREŠKA KOD POVEZIVANJA"));
        return;
    }

    // The server has checked name and password; the row is the one it logged in.
    ClientDataSet &kor = dm_.A_kor;
    if (socket.isActive()) {
        kor.setSql({QStringLiteral("select SIFRA, ZADNJA_PRIJAVA, PORUKA from korisnici"),
                    QStringLiteral("where SIFRA = :sifra")});
        kor.setParam(QStringLiteral("sifra"), socket.userKey());
        dm_.Upit1Gotov = false;
        if (!otvori(kor))
            return;
    }
    if (!kor.isActive() || kor.isEmpty()) {
        odbij(QStringLiteral("KORISNIK NEPOZNAT  "));
        kor.close();
        return;
    }
    kor.first();
    SifraKorisnika = qint16(kor.asInt(QStringLiteral("SIFRA")));
    const QString obavijest = kor.asString(QStringLiteral("PORUKA"));
    // The login time is sent as the day number of the current moment, for the user key just read.
    socket.call(protocol::loginTimeUpdate(0, SifraKorisnika, protocol::dayNumberOf(QDateTime::currentDateTime())));
    kor.close();

    ClientDataSet &prava = dm_.A_Upit1;
    prava.close();
    prava.setSql({QStringLiteral("select * from prava_pristupa"), QStringLiteral(" where korisnik=:korisnik")});
    prava.setParam(QStringLiteral("korisnik"), SifraKorisnika);
    dm_.Upit1Gotov = false;
    if (!otvori(prava))
        return;
    if (prava.isEmpty()) {
        prava.close();
        odbij(QStringLiteral("KORISNIK NEMA PRAVO PRISTUPA  "));
        return;
    }
    OcekivanPrekid = false;
    Prijavljen = true;
    // Must run before prava is closed, since it reads that row, and before the chain below is
    // opened, since it appends to the SQL of A_HM and A_Sliv.
    primijeniPrava();
    prava.close();

    // The year-record cache folder is chosen from the host and port in use.
    dm_.ZahtjevPodataka.postaviKes(YearRecordCache(YearRecordCache::folderFor(AdresaServera, PortServera)));
    // Masters are opened before their details; the first dataset that fails stops the login before
    // PrijavaUspjela is emitted.
    for (ClientDataSet *d : {&dm_.A_HM, &dm_.A_Sliv, &dm_.A_Vodotok, &dm_.A_Postaja, &dm_.A_Mjerenja})
        if (!otvori(*d))
            return;

    emit PrijavaUspjela(korisnik);
    if (!obavijest.isEmpty())
        emit PrikaziObavijest(obavijest);
}

void Prijava::odbij(const QString &razlog)
{
    // OcekivanPrekid is set before closing, so the disconnect handler does not report this close.
    postaviStatus(razlog + lokacija_);
    ClientSocket &socket = dm_.AstaRIVOSocket;
    if (socket.isConnected()) {
        OcekivanPrekid = true;
        socket.close();
    }
}

void Prijava::primijeniPrava()
{
    const ClientDataSet &prava = dm_.A_Upit1;
    const auto fragment = [&](const char *polje) { return prava.value(QLatin1String(polje)); };
    const QString crlf = QStringLiteral("\r\n");
    if (const QVariant hm = fragment("SQL_HM"); !hm.isNull())
        dm_.A_HM.appendSqlText(hm.toString());
    if (const QVariant sliv = fragment("SQL_SLIV"); !sliv.isNull())
        dm_.A_Sliv.appendSqlText(sliv.toString());
    const QVariant vodotok = fragment("SQL_VODOTOK");
    // Without a rights fragment, A_Vodotok is ordered by name and A_Podaci keeps only rows with
    // verzija_zapisa=1, ordered by year; A_HM and A_Sliv then get nothing.
    dm_.A_Vodotok.appendSqlText(vodotok.isNull() ? crlf + QStringLiteral("order by  IME  COLLATE PXW_SLOV")
                                                 : vodotok.toString());
    const QVariant podaci = fragment("SQL_PODAC");
    dm_.A_Podaci.appendSqlText(podaci.isNull() ? crlf + QStringLiteral(" and (verzija_zapisa=1)") + crlf
                                                     + QStringLiteral(" order by godina")
                                               : podaci.toString());
    // UNOS "S" turns saving off, any other value turns it on, and a null leaves
    // SpremanjeDozvoljeno as it was.
    if (const QVariant unos = fragment("UNOS"); !unos.isNull())
        SpremanjeDozvoljeno = unos.toString() != QLatin1String("S");
}

bool Prijava::otvori(ClientDataSet &dataSet)
{
    if (dataSet.open())
        return true;
    AppException(dataSet.errorString());
    return false;
}

void Prijava::AstaRIVOSocketDisconnect()
{
    const QString pokusajteKasnije = QStringLiteral("\n\rPokušajte kasnije");
    // A close made by odbij only clears the flag. A break after login shows a message and ends the
    // program. A failure before login is shown only from the second attempt on.
    if (OcekivanPrekid) {
        OcekivanPrekid = false;
    } else if (Prijavljen) {
        dijalozi_.showMessage(kNaslovVeze, QStringLiteral("VEZA S RIVOMAR SERVEROM PREKINUTA !") + pokusajteKasnije);
        dijalozi_.endProgram();
    } else if (BrojPokusaja > 1) {
        dijalozi_.showMessage(kNaslovVeze, QStringLiteral("RIVOMAR SERVER NEDOSTUPAN !") + pokusajteKasnije);
    }
}

void Prijava::AppException(const QString &poruka)
{
    try {
        // A connection error returns before endProgram, so the program goes on. Any other message,
        // and any exception thrown while showing it, reaches endProgram.
        if (poruka.contains(kGreskaSocketa) || poruka.contains(kVezaOdbijena)) {
            if (BrojPokusaja > 1)
                dijalozi_.showMessage(kNaslovVeze, QStringLiteral("GREŠKA U VEZI S RIVOMAR SERVEROM !\n\r[") + poruka
                                                       + QStringLiteral("]\r\nPokušajte za nekoliko minuta"));
            return;
        }
        dijalozi_.showMessage(kNaslovVeze, QStringLiteral("GREŠKA: ") + poruka);
    } catch (...) {
    }
    dijalozi_.endProgram();
}

} // namespace rivomar
