/*
 * Shows one year of daily values from PodaciGodine in a grid that PripremiTabeluDnevnih lays out
 * and PopuniTabeluDnevnih fills. Both read the display flags of the shared OpisMjerenja. Two
 * switches set those flags, second unit (PrikazDrugaJedinica) and m/nm (PrikazApsolutno), and
 * turning either one on clears the other. A record arrives through the OsvjeziPrikazePodataka
 * signal of dm_.ZahtjevPodataka, or from memory in showEvent; until then imaZapis_ stays false and
 * the switches only change flags. The TXT and CSV saves write the grid that is shown, with the
 * window caption as title text.
 */
#include "ui/data/tform_tabelapodataka.h"

#include "core/naslovipodataka.h"
#include "core/tabeladnevnih.h"
#include "core/tekstdnevnih.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "data/prijava.h"
#include "data/rivodm.h"
#include "ui/data/prikaztabele.h"
#include "ui/data/radnjetablica.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace rivomar {

namespace {

// A text-only, auto-raised tool button, parented to roditelj so Qt deletes it with the window.
QToolButton *gumb(QWidget *roditelj, const QString &tekst, const QString &savjet)
{
    auto *g = new QToolButton(roditelj);
    g->setText(tekst);
    g->setToolTip(savjet);
    g->setAutoRaise(true);
    g->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return g;
}

// An arrow button with empty text, for the year steps.
QToolButton *gumbGodine(QWidget *roditelj, Qt::ArrowType smjer, const QString &savjet)
{
    QToolButton *g = gumb(roditelj, {}, savjet);
    g->setArrowType(smjer);
    return g;
}

} // namespace

// prikaz_ is declared after tabela_, so it is built on a table that already exists.
TForm_tabelapodataka::TForm_tabelapodataka(TRIVODM &dm, Prijava &prijava, UserDialogs &dijalozi, QWidget *parent)
    : ModalniProzor(parent),
      dm_(dm), prijava_(prijava), dijalozi_(dijalozi), tabela_(NovaTabelaDnevnih()),
      speedButton1_(gumb(this, QStringLiteral("Spremi TXT"), QStringLiteral("Spremi podatke u tekstualnu datoteku"))),
      speedButton2_(gumb(this, QStringLiteral("Spremi CSV"), QStringLiteral("Spremi u Excel (CSV) datoteku"))),
      speedButton3_(gumbGodine(this, Qt::LeftArrow, QStringLiteral("Prethodna godina"))),
      speedButton4_(gumbGodine(this, Qt::RightArrow, QStringLiteral("Slijedeća godina"))),
      checkBox1_(new QCheckBox(QStringLiteral("Druga jedinica"), this)),
      checkBox2_(new QCheckBox(QStringLiteral("Prikaz u m/nm"), this)),
      prikaz_(new PrikazTabele(tabela_, VidljiviRedciTabeleDnevnih, this))
{
    setWindowTitle(QStringLiteral("Tabela podataka"));
    setFixedSize(750, 499);

    auto *traka = new QHBoxLayout;
    traka->setContentsMargins(4, 2, 4, 2);
    traka->addWidget(speedButton3_);
    traka->addWidget(speedButton4_);
    traka->addSpacing(12);
    traka->addWidget(checkBox1_);
    traka->addWidget(checkBox2_);
    traka->addStretch();
    traka->addWidget(speedButton2_);
    traka->addWidget(speedButton1_);
    auto *raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(0, 0, 0, 0);
    raspored->setSpacing(0);
    raspored->addLayout(traka);
    raspored->addWidget(prikaz_);

    // The grid is laid out with the current flags and drawn before any record, so the window never
    // shows an unprepared grid.
    PripremiTabeluDnevnih(tabela_, OpisMjerenja);
    prikaz_->Osvjezi();

    connect(checkBox1_, &QCheckBox::toggled, this, &TForm_tabelapodataka::CheckBox1Click);
    connect(checkBox2_, &QCheckBox::toggled, this, &TForm_tabelapodataka::CheckBox2Click);
    connect(speedButton1_, &QToolButton::clicked, this, &TForm_tabelapodataka::SpeedButton1Click);
    connect(speedButton2_, &QToolButton::clicked, this, &TForm_tabelapodataka::SpeedButton2Click);
    connect(speedButton3_, &QToolButton::clicked, this, &TForm_tabelapodataka::SpeedButton3Click);
    connect(speedButton4_, &QToolButton::clicked, this, &TForm_tabelapodataka::SpeedButton4Click);
    connect(&dm_.ZahtjevPodataka, &ZahtjevPodatakaGodine::OsvjeziPrikazePodataka, this,
            &TForm_tabelapodataka::OsvjeziPrikazePodataka);
}

// The caption takes the station's IME and IME_VODOTOKA; callers pass true when either switch is
// on.
void TForm_tabelapodataka::postaviNaslov(bool drugaJedinica)
{
    const std::string naslov = NaslovDnevnihPodataka(dm_.A_postaje_sve.asString(QStringLiteral("IME")).toStdString(),
                                                     dm_.A_postaje_sve.asString(QStringLiteral("IME_VODOTOKA")).toStdString(),
                                                     OpisMjerenja, drugaJedinica);
    setWindowTitle(QString::fromStdString(naslov));
}

// Preparing before filling lets a change of flags reshape the grid before the values go in.
void TForm_tabelapodataka::popuni()
{
    PripremiTabeluDnevnih(tabela_, OpisMjerenja);
    PopuniTabeluDnevnih(tabela_, PodaciGodine, OpisMjerenja);
    prikaz_->Osvjezi();
}

// The caption is built from both boxes before they change. Example: second unit on and m/nm off
// gives a true caption and PrikazApsolutno false; unchecking then runs CheckBox1Click(false),
// which recaptions and refills, and popuni fills once more.
void TForm_tabelapodataka::OsvjeziPrikazePodataka()
{
    imaZapis_ = true;
    postaviNaslov(checkBox1_->isChecked() || checkBox2_->isChecked());
    OpisMjerenja.PrikazApsolutno = checkBox2_->isChecked();
    checkBox1_->setChecked(false);
    popuni();
}

void TForm_tabelapodataka::CheckBox1Click(bool ukljucen)
{
    // The flag is stored even before a record, so the first fill already uses it.
    OpisMjerenja.PrikazDrugaJedinica = ukljucen;
    if (!imaZapis_)
        return;
    postaviNaslov(ukljucen);
    if (ukljucen) {
        // Unchecking emits toggled only when the box was checked, so the next line clears the flag
        // in the other case too.
        checkBox2_->setChecked(false);
        OpisMjerenja.PrikazApsolutno = false;
    }
    popuni();
}

void TForm_tabelapodataka::CheckBox2Click(bool ukljucen)
{
    if (ukljucen) {
        // This runs CheckBox1Click(false) when the box was checked; PrikazApsolutno is assigned
        // after it, so the last fill uses the new value.
        checkBox1_->setChecked(false);
        OpisMjerenja.PrikazDrugaJedinica = false;
    }
    OpisMjerenja.PrikazApsolutno = ukljucen;
    if (imaZapis_)
        popuni();
}

// One year back (-1) or forward (+1) through KorakGodine, which is given both year buttons.
void TForm_tabelapodataka::SpeedButton3Click() { KorakGodine(dm_, -1, speedButton3_, speedButton4_); }

void TForm_tabelapodataka::SpeedButton4Click() { KorakGodine(dm_, 1, speedButton3_, speedButton4_); }

void TForm_tabelapodataka::SpeedButton1Click()
{
    // An empty path means the dialog gave no file, and nothing is written.
    const QString putanja = OdaberiDatotekuZaSpremanje(this, QStringLiteral("Spremi tabelu podataka"), QStringLiteral("TXT"), 1);
    if (!putanja.isEmpty())
        SpremiTxt(putanja);
}

void TForm_tabelapodataka::SpeedButton2Click()
{
    const QString putanja =
        OdaberiDatotekuZaSpremanje(this, QStringLiteral("Spremi podatke u CSV datoteku"), QStringLiteral("CSV"), 2);
    if (!putanja.isEmpty())
        SpremiCsv(putanja);
}

// The text rows come from the filled grid, the measurement type OpisMjerenja.Tip and the caption,
// so the unit switches apply to the saved file as well.
bool TForm_tabelapodataka::SpremiTxt(const QString &putanja)
{
    return SpremiRedke(RedciTekstaDnevnih(tabela_, OpisMjerenja.Tip, windowTitle().toStdString()), putanja, dijalozi_);
}

bool TForm_tabelapodataka::SpremiCsv(const QString &putanja)
{
    return SpremiRedke(RedciCsvDnevnih(tabela_, windowTitle().toStdString()), putanja, dijalozi_);
}

void TForm_tabelapodataka::FormActivate()
{
    // Only the second-unit box is synced from OpisMjerenja, and both saves follow prijava_'s
    // permission.
    checkBox1_->setChecked(OpisMjerenja.PrikazDrugaJedinica);
    speedButton1_->setEnabled(prijava_.SpremanjeDozvoljeno);
    speedButton2_->setEnabled(prijava_.SpremanjeDozvoljeno);
}

void TForm_tabelapodataka::showEvent(QShowEvent *event)
{
    ModalniProzor::showEvent(event);
    // The year row may already be the one in memory, so no new record comes to fill the
    // window: show that one now.
    if (dm_.ZapisTekuceGodineUMemoriji()) {
        imaZapis_ = true;
        // Unlike OsvjeziPrikazePodataka, this keeps both switches as they stand.
        postaviNaslov(checkBox1_->isChecked() || checkBox2_->isChecked());
        popuni();
    }
    FormActivate();
}

} // namespace rivomar
