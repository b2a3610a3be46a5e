#pragma once

#include "data/navigacijskostablo.h"
#include "data/pretragapostaja.h"

#include <QMainWindow>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;
class QVBoxLayout;
class QWidget;

namespace rivomar {

class Prijava;
class TForm_Obavjest;
class TRIVODM;

// The main window: the login panel until a user is logged in, then the navigator with the
// search bar, the tree of the dataset chain and the action bar.
class TGlavni_prozor : public QMainWindow {
    Q_OBJECT

public:
    static inline const QColor BojaNormalna{213, 255, 255};
    static inline const QColor BojaNistaNadeno{255, 106, 106};
    static inline const QColor BojaNemaDaljnjih{255, 255, 128};

    TGlavni_prozor(TRIVODM &dm, Prijava &prijava, TForm_Obavjest &obavjest, QWidget *parent = nullptr);

    // What "Prikaz" and the two station-list items open; the windows register here as
    // they come. Unset, the item does nothing.
    std::function<void(int razina)> Prikaz;
    std::function<void()> PopisSvihStanica;
    std::function<void()> PopisAktivnihStanica;
    // The beep of an item used on the wrong level; tests listen here.
    std::function<void()> Zvuk;

    NavigacijskoStablo &stablo() { return stablo_; }
    QTreeView *fcDBTreeView1() const { return stablo1_; }
    QLineEdit *Edit1() const { return korisnik_; }
    QLineEdit *Edit2() const { return lozinka_; }
    QPushButton *BitBtn1() const { return ok_; }
    QWidget *panelPrijave() const { return panelPrijave_; }
    QWidget *trakaPretrage() const { return trakaPretrage_; }
    QWidget *trakaAkcija() const { return trakaAkcija_; }
    QLabel *statusnaTraka() const { return status_; }
    QPushButton *naslovAkcija() const { return naslovAkcija_; }
    QListWidget *akcije() const { return akcije_; }
    QLineEdit *editPretrage(int nacin) const { return editiPretrage_[nacin]; }
    QRadioButton *izborPretrage(int nacin) const;
    QPushButton *gumbTrazi() const { return trazi_; }

    void PrijavljenIzgled(const QString &korisnik);
    void AkcijaKliknuta(int stavka);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *napraviPanelPrijave();
    QWidget *napraviTrakuPretrage();
    QWidget *napraviTrakuAkcija();
    void odabranCvor(const QModelIndex &index);
    void promijenjenNacin(int nacin);
    void traziClick();
    void obojiEdite(const QColor &boja);
    void odaberiCvorLanca(int razina);

    TRIVODM &dm_;
    Prijava &prijava_;
    TForm_Obavjest &obavjest_;
    NavigacijskoStablo stablo_;
    PretragaPostaja pretraga_;
    int razina_ = -1;

    QVBoxLayout *lijevo_;
    QTreeView *stablo1_;
    QWidget *panelPrijave_;
    QLineEdit *korisnik_;
    QLineEdit *lozinka_;
    QPushButton *ok_;
    QWidget *trakaPretrage_;
    QButtonGroup *izbor_;
    QLineEdit *editiPretrage_[3];
    QPushButton *trazi_;
    QWidget *trakaAkcija_;
    QPushButton *naslovAkcija_;
    QListWidget *akcije_;
    QLabel *status_;
};

// The action bar's title for a selected tree level and the current basin's kind.
QString NaslovAkcija(int razina, int hidroloskoMjerenje);

} // namespace rivomar
