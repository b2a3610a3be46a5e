#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace rivomar {

class ClientDataSet;
class TRIVODM;
class UserDialogs;

// The two site settings that the choice of server and the status-bar label name.
struct PostavkeVeze {
    // The host of a first attempt whose command line gives an empty host.
    QString ZadaniPosluzitelj = QStringLiteral("rivomar");
    // The address prefix of the Ombrel site's private network.
    QString PrefiksMrezeOmbrel = QStringLiteral("10.77.");
};

// The connection to the application server and the login of one user: which host and
// port, the site label, the attempts, the user's rights applied to the navigation queries,
// and what the program does when the connection fails or breaks. The server checks the
// password at login, so a refused login is told to the user exactly like an unknown user.
class Prijava : public QObject {
    Q_OBJECT

public:
    static constexpr quint16 kZadaniPort = 9093;

    // parametri: the command line without the program's name.
    Prijava(TRIVODM &dm, UserDialogs &dijalozi, QStringList parametri, PostavkeVeze postavke = {},
            QObject *parent = nullptr);

    // One connection attempt with the credentials exactly as typed; sets Spojen.
    void UspostavaVeze(const QString &korisnik, const QString &lozinka);
    // The login panel's OK: up to two attempts, the user's row, the login time, the rights
    // and the navigation chain. Does nothing once logged in, or while a login runs.
    void BitBtn1Click(const QString &korisnik, const QString &lozinka);
    void AstaRIVOSocketDisconnect();
    // The handler of every error that no other code handles: a connection error is shown
    // from the second attempt on and the program goes on; any other ends the program.
    void AppException(const QString &poruka);

    // The site label of a server host, by the first rule that matches.
    static QString OznakaLokacije(const QString &adresa, const PostavkeVeze &postavke);

    const QString &StatusnaTraka() const { return statusnaTraka_; }
    // The label set at the last connection attempt; report headings choose the
    // organisation by it.
    const QString &Lokacija() const { return lokacija_; }
    bool prijavaUTijeku() const { return prijavaUTijeku_; }

    QString AdresaServera;
    quint16 PortServera = kZadaniPort;
    quint8 BrojPokusaja = 1;
    bool Spojen = false;
    bool Prijavljen = false;
    bool OcekivanPrekid = false;
    qint16 SifraKorisnika = -1;
    bool SpremanjeDozvoljeno = true;

signals:
    void StatusnaTrakaPromijenjena(const QString &tekst);
    // The main window switches to its logged-in layout and adds the name to its caption.
    void PrijavaUspjela(const QString &korisnik);
    // The user's notice, for the notice window; the handler shows it modally.
    void PrikaziObavijest(const QString &obavijest);

private:
    void postaviStatus(const QString &tekst);
    void odbij(const QString &razlog);
    void primijeniPrava();
    bool otvori(ClientDataSet &dataSet);
    void pricekaj(int ms);

    TRIVODM &dm_;
    UserDialogs &dijalozi_;
    QStringList parametri_;
    PostavkeVeze postavke_;
    QString statusnaTraka_;
    QString lokacija_;
    bool prijavaUTijeku_ = false;
};

} // namespace rivomar
