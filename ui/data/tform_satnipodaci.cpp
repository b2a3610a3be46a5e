/*
 * Shows the hourly values of the year record in PodaciGodine one month at a time, in a grid that
 * PopuniTabeluSatnih fills for the month in mjesec_ and PrikazTabele draws. A record reaches the
 * window through the OsvjeziPrikazePodataka signal of dm_.ZahtjevPodataka, which switches back to
 * the first unit and January. showEvent fills the window from the record already in memory and
 * keeps the month it was on. Month arrows and the unit switch both refill through UpDown1Click,
 * and only once imaZapis_ is set. postaviMjesec keeps mjesec_, edit5_ and the arrows in step.
 */
#include "ui/data/tform_satnipodaci.h"

#include "core/naslovipodataka.h"
#include "core/tabelasatnih.h"
#include "core/topismjerenja.h"
#include "core/tpodacigodine.h"
#include "data/prijava.h"
#include "data/rivodm.h"
#include "ui/data/prikaztabele.h"
#include "ui/data/radnjetablica.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rivomar {

namespace {

// An auto-raised tool button with a tooltip, parented to roditelj so Qt deletes it with the
// window.
QToolButton *gumb(QWidget *roditelj, const QString &savjet)
{
    auto *g = new QToolButton(roditelj);
    g->setToolTip(savjet);
    g->setAutoRaise(true);
    return g;
}

// The arrow-only variant used for the year and month steps.
QToolButton *strelica(QWidget *roditelj, Qt::ArrowType smjer, const QString &savjet)
{
    QToolButton *g = gumb(roditelj, savjet);
    g->setArrowType(smjer);
    return g;
}

} // namespace

// prikaz_ is declared after tabela_, so it is built on a table that already exists.
TForm_satnipodaci::TForm_satnipodaci(TRIVODM &dm, Prijava &prijava, UserDialogs &dijalozi, QWidget *parent)
    : ModalniProzor(parent),
      dm_(dm), prijava_(prijava), dijalozi_(dijalozi), tabela_(NovaTabelaSatnih()),
      speedButton2_(gumb(this, QStringLiteral("Spremi u Excel (CSV) datoteku"))),
      speedButton3_(strelica(this, Qt::LeftArrow, QStringLiteral("Prethodna godina"))),
      speedButton4_(strelica(this, Qt::RightArrow, QStringLiteral("Slijedeća godina"))),
      checkBox1_(new QCheckBox(QStringLiteral("Druga jedinica"), this)), edit5_(new QLineEdit(this)),
      upDown1Nazad_(strelica(this, Qt::LeftArrow, QStringLiteral("Promijeni mjesec"))),
      upDown1Naprijed_(strelica(this, Qt::RightArrow, QStringLiteral("Promijeni mjesec"))),
      prikaz_(new PrikazTabele(tabela_, RedciTabeleSatnih, this)), statusBar1_(new QStatusBar(this))
{
    setWindowTitle(QStringLiteral("Satni podaci"));
    setFixedSize(750, 506);
    speedButton2_->setText(QStringLiteral("Spremi CSV"));
    edit5_->setReadOnly(true);
    edit5_->setFixedWidth(32);
    edit5_->setAlignment(Qt::AlignCenter);

    auto *traka = new QHBoxLayout;
    traka->setContentsMargins(4, 2, 4, 2);
    traka->addWidget(speedButton3_);
    traka->addWidget(speedButton4_);
    traka->addSpacing(12);
    traka->addWidget(checkBox1_);
    traka->addSpacing(12);
    traka->addWidget(new QLabel(QStringLiteral("Mjesec:"), this));
    traka->addWidget(edit5_);
    traka->addWidget(upDown1Nazad_);
    traka->addWidget(upDown1Naprijed_);
    traka->addStretch();
    traka->addWidget(speedButton2_);
    auto *raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(0, 0, 0, 0);
    raspored->setSpacing(0);
    raspored->addLayout(traka);
    raspored->addWidget(prikaz_);
    raspored->addWidget(statusBar1_);
    // Set before any record arrives, so the edit reads 1 and the back arrow starts disabled.
    postaviMjesec(1);

    connect(checkBox1_, &QCheckBox::toggled, this, &TForm_satnipodaci::CheckBox1Click);
    // The lambdas pass mjesec_ ± 1; UpDown1Click drops 0 and 13, and the arrows are already
    // disabled at the two ends.
    connect(upDown1Nazad_, &QToolButton::clicked, this, [this] { UpDown1Click(mjesec_ - 1); });
    connect(upDown1Naprijed_, &QToolButton::clicked, this, [this] { UpDown1Click(mjesec_ + 1); });
    connect(speedButton2_, &QToolButton::clicked, this, &TForm_satnipodaci::SpeedButton2Click);
    connect(speedButton3_, &QToolButton::clicked, this, &TForm_satnipodaci::SpeedButton3Click);
    connect(speedButton4_, &QToolButton::clicked, this, &TForm_satnipodaci::SpeedButton4Click);
    connect(&dm_.ZahtjevPodataka, &ZahtjevPodatakaGodine::OsvjeziPrikazePodataka, this,
            &TForm_satnipodaci::OsvjeziPrikazePodataka);
}

// The caption is built from the station's IME, the year of PodaciGodine and the unit flag, and
// SpremiCsv later hands it to the CSV rows.
void TForm_satnipodaci::postaviNaslov(bool drugaJedinica)
{
    const std::string naslov = NaslovSatnihPodataka(dm_.A_postaje_sve.asString(QStringLiteral("IME")).toStdString(),
                                                    PodaciGodine.Godina(), OpisMjerenja, drugaJedinica);
    setWindowTitle(QString::fromStdString(naslov));
}

// At month 1 only the forward arrow is enabled, and at 12 only the back arrow.
void TForm_satnipodaci::postaviMjesec(int mjesec)
{
    mjesec_ = mjesec;
    edit5_->setText(QString::number(mjesec));
    upDown1Nazad_->setEnabled(mjesec > 1);
    upDown1Naprijed_->setEnabled(mjesec < 12);
}

void TForm_satnipodaci::UpDown1Click(int mjesec)
{
    if (mjesec < 1 || mjesec > 12)
        return;
    postaviMjesec(mjesec);
    // Without a record, a month change only moves the controls and leaves the grid as it is.
    if (!imaZapis_)
        return;
    PopuniTabeluSatnih(tabela_, PodaciGodine, OpisMjerenja, mjesec);
    prikaz_->Osvjezi();
}

// imaZapis_ is set first so that the refills below take effect. Unchecking the box emits toggled
// only when it was checked, and CheckBox1Click may then refill January as well; the last call
// draws January in either case.
void TForm_satnipodaci::OsvjeziPrikazePodataka()
{
    imaZapis_ = true;
    postaviNaslov(false);
    checkBox1_->setChecked(false);
    UpDown1Click(1);
}

void TForm_satnipodaci::CheckBox1Click(bool ukljucen)
{
    // The flag is stored even before a record, so the first fill already uses it.
    OpisMjerenja.PrikazDrugaJedinica = ukljucen;
    if (!imaZapis_)
        return;
    postaviNaslov(ukljucen);
    UpDown1Click(1);
}

// One year back (-1) or forward (+1) through KorakGodine, which is given both year buttons.
void TForm_satnipodaci::SpeedButton3Click() { KorakGodine(dm_, -1, speedButton3_, speedButton4_); }

void TForm_satnipodaci::SpeedButton4Click() { KorakGodine(dm_, 1, speedButton3_, speedButton4_); }

void TForm_satnipodaci::SpeedButton2Click()
{
    const QString putanja =
        OdaberiDatotekuZaSpremanje(this, QStringLiteral("Spremi podatke u CSV datoteku"), QStringLiteral("CSV"), 2);
    // An empty path means the dialog gave no file, and nothing is written.
    if (!putanja.isEmpty())
        SpremiCsv(putanja);
}

bool TForm_satnipodaci::SpremiCsv(const QString &putanja)
{
    // Writing walks all twelve months through the grid and leaves it on January.
    const std::vector<std::string> redci = RedciCsvSatnih(tabela_, PodaciGodine, OpisMjerenja, windowTitle().toStdString());
    // The controls go back to month 1 to match the grid that the writing left on January.
    postaviMjesec(1);
    prikaz_->Osvjezi();
    return SpremiRedke(redci, putanja, dijalozi_);
}

void TForm_satnipodaci::FormActivate()
{
    // The box is synced from the shared OpisMjerenja; if its state changes, toggled runs
    // CheckBox1Click.
    checkBox1_->setChecked(OpisMjerenja.PrikazDrugaJedinica);
    speedButton2_->setEnabled(prijava_.SpremanjeDozvoljeno);
}

void TForm_satnipodaci::showEvent(QShowEvent *event)
{
    // The base class handles the event first, then the grid is filled.
    ModalniProzor::showEvent(event);
    // The year row may already be the one in memory, so no new record comes to fill the
    // window: show that one now.
    if (dm_.ZapisTekuceGodineUMemoriji()) {
        imaZapis_ = true;
        postaviNaslov(checkBox1_->isChecked());
        // Uses mjesec_ rather than January, so the window reopens on the month it was showing.
        UpDown1Click(mjesec_);
    }
    FormActivate();
}

} // namespace rivomar
