#pragma once

#include "core/tabelacelija.h"

#include "ui/data/modalniprozor.h"

class QCheckBox;
class QLineEdit;
class QStatusBar;
class QToolButton;

namespace rivomar {

class PrikazTabele;
class Prijava;
class TRIVODM;
class UserDialogs;

// The hourly table: one month of the hourly values of the current year record, a column per
// day and a row per hour, with each day's mean of the hours over the stored daily value.
// Lives for the whole program; every new record of the current series fills it for January.
class TForm_satnipodaci : public ModalniProzor {
    Q_OBJECT

public:
    TForm_satnipodaci(TRIVODM &dm, Prijava &prijava, UserDialogs &dijalozi, QWidget *parent = nullptr);

    const TabelaCelija &gridSatpod() const { return tabela_; }
    PrikazTabele *prikaz() const { return prikaz_; }
    QToolButton *SpeedButton2() const { return speedButton2_; }
    QToolButton *SpeedButton3() const { return speedButton3_; }
    QToolButton *SpeedButton4() const { return speedButton4_; }
    QCheckBox *CheckBox1() const { return checkBox1_; }
    QLineEdit *Edit5() const { return edit5_; }
    // The month up-down control: one step back or forward, never past January or December.
    QToolButton *UpDown1Nazad() const { return upDown1Nazad_; }
    QToolButton *UpDown1Naprijed() const { return upDown1Naprijed_; }
    int mjesec() const { return mjesec_; }

    void OsvjeziPrikazePodataka();
    // Shows month 1 to 12 and fills the grid for it.
    void UpDown1Click(int mjesec);
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "Spremi CSV": the dialog picks the path, the path-taking save writes all twelve months.
    void SpeedButton2Click();
    bool SpremiCsv(const QString &putanja);
    void FormActivate() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CheckBox1Click(bool ukljucen);
    void postaviNaslov(bool drugaJedinica);
    void postaviMjesec(int mjesec);

    TRIVODM &dm_;
    Prijava &prijava_;
    UserDialogs &dijalozi_;
    TabelaCelija tabela_;
    int mjesec_ = 1;
    // Set once the grid shows a record; until then the switch has nothing to refill.
    bool imaZapis_ = false;
    QToolButton *speedButton2_;
    QToolButton *speedButton3_;
    QToolButton *speedButton4_;
    QCheckBox *checkBox1_;
    QLineEdit *edit5_;
    QToolButton *upDown1Nazad_;
    QToolButton *upDown1Naprijed_;
    PrikazTabele *prikaz_;
    QStatusBar *statusBar1_;
};

} // namespace rivomar
