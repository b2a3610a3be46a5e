#pragma once

#include "core/serijegrafa.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QCPGraph;
class QCustomPlot;
class QCPTextElement;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolButton;

namespace rivomar {

class TForm_info;
class TRIVODM;
class UserDialogs;

// The data graph: the year of the current series, a run of its years and up to two other
// stations of the basin, drawn from the series that core builds. The window keeps those
// series and only hands them to the chart.
class TForm_graf : public QDialog {
    Q_OBJECT

public:
    static constexpr int BrojSerija = 13;

    TForm_graf(TRIVODM &dm, TForm_info &info, UserDialogs &dijalozi, QWidget *parent = nullptr);
    ~TForm_graf() override;

    // The state the station window puts the boxes in before it shows the graph.
    void PocetnoStanje();

    void OsvjeziGraf();
    // The graph's part of the refresh after PodaciGodine has changed.
    void OsvjeziPrikazePodataka();

    // Writes the chart with the window caption as its title; the format follows the file's
    // extension (svg, pdf, anything else png). False when the file cannot be written.
    bool SpremiGraf(const QString &put);
    // The tip for a point of a tip tool's series near this chart position, "" for none.
    QString TekstOznakeGrafa(const QPoint &pozicija) const;

    // Where the save dialog's answer comes from; tests answer without a dialog.
    std::function<QString()> ImeDatotekeZaSpremanje;

    QCheckBox *CheckBox1() const { return okvir_[1]; }
    QCheckBox *CheckBox2() const { return okvir_[2]; }
    QCheckBox *CheckBox3() const { return okvir_[3]; }
    QCheckBox *CheckBox4() const { return okvir_[4]; }
    QCheckBox *CheckBox5() const { return okvir_[5]; }
    QCheckBox *CheckBox6() const { return okvir_[6]; }
    QCheckBox *CheckBox7() const { return okvir_[7]; }
    QCheckBox *CheckBox8() const { return okvir_[8]; }
    QCheckBox *CheckBox9() const { return okvir_[9]; }
    QCheckBox *CheckBox10() const { return okvir_[10]; }
    QLineEdit *Edit1() const { return edit1_; }
    QLineEdit *Edit2() const { return edit2_; }
    QLineEdit *Edit3() const { return edit3_; }
    QLineEdit *Edit4() const { return edit4_; }
    QLabel *Label3() const { return label3_; }
    QPushButton *SpeedButton2() const { return trazi_; }
    QPushButton *SpeedButton3() const { return dodaj_; }
    QPushButton *SpeedButton7() const { return prekini_; }
    QToolButton *SpeedButton1() const { return spremi_; }
    QToolButton *SpeedButton4() const { return prethodna_; }
    QToolButton *SpeedButton5() const { return ispis_; }
    QToolButton *SpeedButton6() const { return sljedeca_; }
    QCustomPlot *Chart1() const { return chart_; }

    // Series1 to Series13 as core filled them, and the chart settings they share.
    const TSerijaGrafa &Serija(int n) const { return serije_.at(std::size_t(n)); }
    const TGrafPodataka &Graf() const { return graf_; }
    // The chart graph that draws a series' line.
    QCPGraph *GrafSerije(int n) const { return linije_.at(std::size_t(n)); }
    int BrojDodatnog() const { return brojDodatnog_; }

    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox7Click();
    void CheckBox9Click();
    void CheckBox10Click();
    void CheckBox8Click();
    void SpeedButton2Click();
    void Edit3Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton1Click();
    void SpeedButton5Click();
    void SpeedButton7Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *dogadaj) override;

private:
    QWidget *napraviGornjuPlocu();
    void napraviGraf();
    void FormActivate();
    void Chart1Zoom();
    TSerijaGrafa &s(int n) { return serije_[std::size_t(n)]; }
    void NacrtajGodinu(bool reset, const TPodaciGodine &podaci);
    void pripremiParove();
    void naslovGodine(int godina, bool drugaJedinica);
    QString imePostaje() const;
    void prikaziPorukeGresaka();
    void prenesiNaGraf();
    void prenesiOsi();
    void prikaziNaslov(bool vidljiv);
    void nacrtajNaPisac(QPrinter *pisac);
    void prikaziOznaku();
    bool dohvatiDodatnu(qint64 kodPostaje, qint64 tip, qint64 podtip, int godina);
    void postaviZauzeto(bool zauzeto);
    void oboji(QLineEdit *edit, const QColor &boja);

    TRIVODM &dm_;
    TForm_info &info_;
    UserDialogs &dijalozi_;

    std::array<QCheckBox *, 11> okvir_{};
    QLineEdit *edit1_;
    QLineEdit *edit2_;
    QLineEdit *edit3_;
    QLineEdit *edit4_;
    QLabel *label3_;
    QPushButton *trazi_;
    QPushButton *dodaj_;
    QPushButton *prekini_;
    QToolButton *spremi_;
    QToolButton *prethodna_;
    QToolButton *ispis_;
    QToolButton *sljedeca_;
    QWidget *gornjaPloca_;
    QCustomPlot *chart_;
    QCPTextElement *naslov_;

    TGrafPodataka graf_;
    std::array<TSerijaGrafa, BrojSerija + 1> serije_;
    std::array<QCPGraph *, BrojSerija + 1> linije_{};
    // Points whose colour differs from their line's, one scatter graph per colour.
    std::array<std::vector<QCPGraph *>, BrojSerija + 1> dodatneTocke_;

    int brojDodatnog_ = 1;
    bool prekiniNiz_ = false;
    bool izaZadnjeg_ = false;
    bool uNizu_ = false;
    bool programskiRaspon_ = false;
    QTimer odgodaOznake_;
    QPoint pozicijaMisa_;
};

} // namespace rivomar
