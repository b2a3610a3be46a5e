#pragma once

#include "core/izgledpostaje.h"
#include "data/stabloserija.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTreeView;

namespace rivomar {

class ClientDataSet;
class ModelMrezePostaje;
class PregledMemoa;
class TForm_info;
class TGlavni_prozor;
class TRIVODM;

// The station window: the description of the station loaded into A_postaje_sve, the tree of
// its measurement types and series, the year rows (or gaugings, or profiles) of the current
// type and the side bar from which every other view of the station opens. It lives as long
// as the program and is shown and hidden; while shown it blocks the windows under it.
class TForm_Postaje : public QWidget {
    Q_OBJECT

public:
    enum Grupa { GrupaStanica = 0, GrupaPodaci = 1, GrupaIzvjestaji = 2 };
    enum StavkaStanice { DodatneInformacije = 0, KomentarStanice, HistorijatStanice, PodaciOMjerenju, Brisanje, Promjena };
    enum StavkaIzvjestaja { IzvjestajHistorijat = 0, IzvjestajTehnicki, Ispisi };
    // Colours of the side bar's group buttons: the open group and the others.
    static inline const QColor BojaOtvoreneGrupe{0x00, 0xFF, 0xFF};
    static inline const QColor BojaGrupe{0xC0, 0xC0, 0xC0};
    static inline const QColor BojaGodineUIzgledu{0xFF, 0xFF, 0x95};

    TForm_Postaje(TRIVODM &dm, TGlavni_prozor &glavni, QWidget *parent = nullptr);
    ~TForm_Postaje() override;

    // "Prikaz" of the main window on a station or measurement node: loads the station of
    // the current A_Postaja row and shows the window for it.
    void PrikaziPostaju();
    // Lays the window out for Tip and Podtip of OpisMjerenja, then the measurement window.
    void PostaviIzgled();
    void OtvoriGrupu(int grupa);
    void StavkaKliknuta(int grupa, int stavka);
    // The " Prikaz " label: the elevation and coordinate edits switch between the station
    // row and the current year row.
    void PrikazClick();
    bool IzgledGodinaNaGodini() const { return izgledNaGodini_; }

    // The windows this one opens, registered as they come; an unset hook leaves its item
    // doing nothing. Each data window is opened after the selected year was made current;
    // PripremiGraf sets the graph's switches before that.
    std::function<void()> OtvoriTabeluDnevnih;
    std::function<void()> OtvoriSatnePodatke;
    std::function<void()> PripremiGraf;
    std::function<void()> OtvoriGraf;
    // The pictures window on the entry selected in the additional information grid.
    std::function<void()> OtvoriDodatneInformacije;
    // The measurement window for the selected type or series; it does nothing when it is
    // already shown. Closed with this window; laid out with it.
    std::function<void()> OtvoriMjerenja;
    std::function<void()> ZatvoriMjerenja;
    std::function<void()> PostaviIzgledMjerenja;
    std::function<void()> OtvoriVodomjerenja;
    std::function<void()> OtvoriProfile;
    std::function<void()> OtvoriKrivulje;
    // The printed reports, given the organisation for their heading.
    std::function<void(const QString &organizacija)> IspisHistorijata;
    std::function<void(const QString &organizacija)> IspisTehnickogZapisnika;
    // The export window, given its caption.
    std::function<void(const QString &naslov)> OtvoriIspise;
    // The progress window shown while the reports reload the station with its memos.
    TForm_info *Info = nullptr;
    // A host name whose appearance in the status bar also enables the technical record
    // item; empty, as deployed, it enables nothing.
    QString RazvojnoRacunalo;

    QTreeView *stabloSerija() const { return stablo_; }
    StabloSerija &modelSerija() { return serije_; }
    QTableView *mreza(MrezaPostaje mreza) const;
    QTableView *mrezaDodatnih() const { return dodatne_; }
    QPushButton *gumbGrupe(int grupa) const { return gumbiGrupa_[grupa]; }
    QListWidget *stavke(int grupa) const { return stavke_[grupa]; }
    QLabel *labela(const QString &naslov) const { return labele_.value(naslov); }
    QLineEdit *edit(const QString &naslov) const { return editi_.value(naslov); }
    QLabel *labelaPrikaz() const { return prikaz_; }
    QWidget *panelPovrsinske() const { return panelPovrsinske_; }
    QWidget *panelPodzemne() const { return panelPodzemne_; }
    PregledMemoa *memo() const { return memo_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *dogadaj) override;

private:
    struct Veza {
        QLineEdit *edit;
        ClientDataSet *skup;
        QString polje;
        QString uzorak; // number pattern; empty shows the text
        bool datum = false;
    };

    QWidget *napraviOpis();
    QWidget *napraviMreze();
    QWidget *napraviStabloIDodatne();
    QWidget *napraviBocnuTraku();
    QLineEdit *noviEdit(QWidget *roditelj, const QString &naslov, ClientDataSet *skup, const QString &polje,
                        const QString &uzorak = {});
    QTableView *novaMreza(ModelMrezePostaje *model, bool bojeGodina);
    void osvjeziVeze(const ClientDataSet *skup);
    void vezi(const QString &naslov, ClientDataSet *skup, const QString &polje, const QString &uzorak);
    void postaviIzgledGodina(bool naGodini);
    void aktiviraj();
    void otvori(ClientDataSet &skup);
    void odabranCvor(const QModelIndex &index);
    void prikaziGodinu(StavkaPodataka stavka);
    void prikaziMemo(MemoPostaje memo);
    void ispisHistorijata();
    void ispisTehnickog();
    void ponovoUcitajPostaju();
    void prikaziNapredak(bool prikazi);

    TRIVODM &dm_;
    TGlavni_prozor &glavni_;
    StabloSerija serije_;
    std::vector<Veza> veze_;
    QHash<QString, QLineEdit *> editi_;
    QHash<QString, QLabel *> labele_;
    bool izgledNaGodini_ = false;
    bool aktivacijaObavljena_ = false;
    bool pomicemGodinu_ = false;

    QWidget *panelPovrsinske_ = nullptr;
    QWidget *panelPodzemne_ = nullptr;
    QLabel *prikaz_ = nullptr;
    QTreeView *stablo_ = nullptr;
    ModelMrezePostaje *modelGodina_ = nullptr;
    ModelMrezePostaje *modelGodinaSNulom_ = nullptr;
    QTableView *godine_ = nullptr;
    QTableView *godineSNulom_ = nullptr;
    QTableView *vodomjerenja_ = nullptr;
    QTableView *profili_ = nullptr;
    QTableView *dodatne_ = nullptr;
    QPushButton *gumbiGrupa_[3] = {};
    QListWidget *stavke_[3] = {};
    PregledMemoa *memo_ = nullptr;
};

} // namespace rivomar
