#pragma once

#include "core/tabelacelija.h"

#include "ui/data/modalniprozor.h"

class QCheckBox;
class QToolButton;

namespace rivomar {

class PrikazTabele;
class Prijava;
class TRIVODM;
class UserDialogs;

// The daily table: a year of one series as a calendar grid with the monthly and yearly
// characteristic values, the unit switches, the year buttons and the saves. Lives for the
// whole program; the station and measurement windows show it, and every new record of the
// current series refills it. The export window reads its filled grid.
class TForm_tabelapodataka : public ModalniProzor {
    Q_OBJECT

public:
    TForm_tabelapodataka(TRIVODM &dm, Prijava &prijava, UserDialogs &dijalozi, QWidget *parent = nullptr);

    const TabelaCelija &gridpod() const { return tabela_; }
    PrikazTabele *prikaz() const { return prikaz_; }
    QToolButton *SpeedButton1() const { return speedButton1_; }
    QToolButton *SpeedButton2() const { return speedButton2_; }
    QToolButton *SpeedButton3() const { return speedButton3_; }
    QToolButton *SpeedButton4() const { return speedButton4_; }
    QCheckBox *CheckBox1() const { return checkBox1_; }
    QCheckBox *CheckBox2() const { return checkBox2_; }

    // PodaciGodine holds a new record of the current series: caption, switches and grid.
    void OsvjeziPrikazePodataka();
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "Spremi TXT" and "Spremi CSV": the dialog picks the path, the path-taking saves write.
    void SpeedButton1Click();
    void SpeedButton2Click();
    bool SpremiTxt(const QString &putanja);
    bool SpremiCsv(const QString &putanja);
    void FormActivate() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CheckBox1Click(bool ukljucen);
    void CheckBox2Click(bool ukljucen);
    void postaviNaslov(bool drugaJedinica);
    void popuni();

    TRIVODM &dm_;
    Prijava &prijava_;
    UserDialogs &dijalozi_;
    TabelaCelija tabela_;
    // Set once the grid shows a record; until then the switches have nothing to refill.
    bool imaZapis_ = false;
    QToolButton *speedButton1_;
    QToolButton *speedButton2_;
    QToolButton *speedButton3_;
    QToolButton *speedButton4_;
    QCheckBox *checkBox1_;
    QCheckBox *checkBox2_;
    PrikazTabele *prikaz_;
};

} // namespace rivomar
