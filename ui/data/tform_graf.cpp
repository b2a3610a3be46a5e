/*
 * Charts one station's measurement for a year, or for a run of years, with QCustomPlot. The Crtaj*
 * routines fill the core series (s(n), numbered 1 to BrojSerija) from the year data. prenesiNaGraf
 * then copies the series into the chart graphs in linije_, and prenesiOsi sets the axes before
 * each replot. The checkboxes in okvir_ choose what is drawn, and a searched station can be added
 * as an extra line in one of two alternating slots. New year data arrives through the data
 * module's request, whose OsvjeziPrikazePodataka signal redraws the current year unless a run of
 * years is loading.
 */
#include "ui/data/tform_graf.h"

#include "core/datum.h"
#include "data/rivodm.h"
#include "data/upitigrafa.h"
#include "data/userdialogs.h"
#include "ui/data/prikazgrafa.h"
#include "ui/main/tform_info.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QSvgGenerator>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace rivomar {

namespace {

// Series that hold the markers under a line.
bool JeSerijaOznaka(int n) { return n == 2 || n == 4 || n == 7 || n == 8 || n == 13; }

// Names for the chart graphs and series titles, indexed by series number; slot 0 is unused.
constexpr const char *NaslovSerije[TForm_graf::BrojSerija + 1] = {
    "", "Godpod", "", "", "", "Series_DG1", "", "", "Series_DG2", "SeriesMax", "SeriesSred", "SeriesMin", "Series_DG3",
    "Series_DG4"};

} // namespace

// Builds the top panel, the tool row and the chart, then wires the buttons and the data module's
// refresh signal; the single-shot 200 ms timer delays the point tip until the mouse rests.
TForm_graf::TForm_graf(TRIVODM &dm, TForm_info &info, UserDialogs &dijalozi, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , info_(info)
    , dijalozi_(dijalozi)
{
    setWindowTitle(QStringLiteral("Graf podataka"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(757, 550);
    setSizeGripEnabled(true);

    auto *raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(4, 4, 4, 4);
    gornjaPloca_ = napraviGornjuPlocu();
    raspored->addWidget(gornjaPloca_);

    auto *alati = new QHBoxLayout;
    // Each tool button gets a standard style icon and a flat auto-raise look, and is appended to
    // the tool row in creation order.
    auto gumb = [this, alati](QStyle::StandardPixmap ikona, const char *savjet) {
        auto *g = new QToolButton(this);
        g->setIcon(style()->standardIcon(ikona));
        g->setToolTip(QString::fromUtf8(savjet));
        g->setAutoRaise(true);
        alati->addWidget(g);
        return g;
    };
    prethodna_ = gumb(QStyle::SP_ArrowLeft, "Prethodna godina");
    sljedeca_ = gumb(QStyle::SP_ArrowRight, "Slijedeća godina");
    ispis_ = gumb(QStyle::SP_FileDialogDetailedView, "Ispis grafa na štampač");
    spremi_ = gumb(QStyle::SP_DialogSaveButton, "Spremi graf u datoteku (SVG, PDF, PNG)");
    alati->addStretch(1);
    raspored->addLayout(alati);

    napraviGraf();
    raspored->addWidget(chart_, 1);

    connect(prethodna_, &QToolButton::clicked, this, &TForm_graf::SpeedButton4Click);
    connect(sljedeca_, &QToolButton::clicked, this, &TForm_graf::SpeedButton6Click);
    connect(ispis_, &QToolButton::clicked, this, &TForm_graf::SpeedButton5Click);
    connect(spremi_, &QToolButton::clicked, this, &TForm_graf::SpeedButton1Click);
    // Each time the year request reports new data, the current year is redrawn through
    // OsvjeziPrikazePodataka.
    connect(&dm_.ZahtjevPodataka, &ZahtjevPodatakaGodine::OsvjeziPrikazePodataka, this,
            &TForm_graf::OsvjeziPrikazePodataka);

    odgodaOznake_.setSingleShot(true);
    odgodaOznake_.setInterval(200);
    connect(&odgodaOznake_, &QTimer::timeout, this, &TForm_graf::prikaziOznaku);
}

TForm_graf::~TForm_graf() = default;

// Builds two rows. The first holds the series and unit switches. The second holds the year range,
// the run's abort button and progress label, and the extra-station search controls, which stay
// hidden until switch 8 is checked. Each switch is stored in okvir_ under its number.
QWidget *TForm_graf::napraviGornjuPlocu()
{
    auto *ploca = new QWidget(this);
    auto *redovi = new QVBoxLayout(ploca);
    redovi->setContentsMargins(0, 0, 0, 0);
    auto *red1 = new QHBoxLayout;
    auto *red2 = new QHBoxLayout;
    redovi->addLayout(red1);
    redovi->addLayout(red2);

    auto okvir = [this, ploca](int n, const char *natpis) {
        okvir_[std::size_t(n)] = new QCheckBox(QString::fromUtf8(natpis), ploca);
        return okvir_[std::size_t(n)];
    };
    // Listed in display order, not number order; the number is the okvir_ slot.
    for (auto [n, natpis] : {std::pair{1, "Dnevni podaci"}, {2, "Satni podaci"}, {7, "Druga jedinica"},
                             {9, "Prikaz u m/nm"}, {3, "Mjesečni maksimumi"}, {4, "Mjesečni srednjaci"},
                             {5, "Mjesečni minimumi"}, {10, "Oznake podataka"}})
        red1->addWidget(okvir(n, natpis));
    red1->addStretch(1);
    // Only daily data starts checked.
    CheckBox1()->setChecked(true);

    red2->addWidget(okvir(6, "Prikaz za niz godina"));
    red2->addWidget(new QLabel(QStringLiteral("od"), ploca));
    edit1_ = new QLineEdit(ploca);
    red2->addWidget(edit1_);
    red2->addWidget(new QLabel(QStringLiteral("do"), ploca));
    edit2_ = new QLineEdit(ploca);
    red2->addWidget(edit2_);
    // Four characters hold a year.
    for (QLineEdit *e : {edit1_, edit2_}) {
        e->setMaxLength(4);
        e->setFixedWidth(48);
    }
    // The abort button and the label are shown only while OsvjeziGraf loads a run of years.
    prekini_ = new QPushButton(QStringLiteral("Prekini"), ploca);
    prekini_->setVisible(false);
    red2->addWidget(prekini_);
    label3_ = new QLabel(ploca);
    label3_->setVisible(false);
    red2->addWidget(label3_);
    red2->addSpacing(12);
    red2->addWidget(okvir(8, "Prikaz dodatne stanice"));
    edit3_ = new QLineEdit(ploca);
    edit3_->setToolTip(QStringLiteral("Upišite dio imena stanice, VELIKA/mala slova nisu važna"));
    edit4_ = new QLineEdit(ploca);
    edit4_->setReadOnly(true);
    trazi_ = new QPushButton(QStringLiteral("Traži"), ploca);
    trazi_->setToolTip(QStringLiteral("Traži stanicu po imenu"));
    dodaj_ = new QPushButton(QStringLiteral("Dodaj graf #1"), ploca);
    dodaj_->setToolTip(QStringLiteral("Dodaj na graf"));
    // Adding stays disabled until a search finds a station.
    dodaj_->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{edit3_, edit4_, trazi_, dodaj_}) {
        w->setVisible(false);
        red2->addWidget(w);
    }
    red2->addStretch(1);

    connect(CheckBox1(), &QCheckBox::clicked, this, &TForm_graf::CheckBox1Click);
    // The hourly, monthly and year-range switches all redraw through OsvjeziGraf.
    for (int n : {2, 3, 4, 5, 6})
        connect(okvir_[std::size_t(n)], &QCheckBox::clicked, this, &TForm_graf::CheckBox2Click);
    // Unchecking one unit switch from the other runs its handler as a click would.
    connect(CheckBox7(), &QCheckBox::toggled, this, &TForm_graf::CheckBox7Click);
    connect(CheckBox9(), &QCheckBox::toggled, this, &TForm_graf::CheckBox9Click);
    // Marker labels only recopy the series to the chart; no data is redrawn.
    connect(CheckBox10(), &QCheckBox::clicked, this, &TForm_graf::CheckBox10Click);
    connect(CheckBox8(), &QCheckBox::clicked, this, &TForm_graf::CheckBox8Click);
    connect(trazi_, &QPushButton::clicked, this, &TForm_graf::SpeedButton2Click);
    connect(edit3_, &QLineEdit::textChanged, this, &TForm_graf::Edit3Change);
    connect(dodaj_, &QPushButton::clicked, this, &TForm_graf::SpeedButton3Click);
    connect(prekini_, &QPushButton::clicked, this, &TForm_graf::SpeedButton7Click);
    return ploca;
}

// Makes one chart graph per series, in series order, so linije_[n] pairs with s(n); each graph
// starts outside the legend. Zooming is horizontal only, by the wheel or by dragging a rectangle.
void TForm_graf::napraviGraf()
{
    chart_ = new QCustomPlot(this);
    chart_->setMinimumSize(200, 150);
    for (int n = 1; n <= BrojSerija; ++n) {
        QCPGraph *g = chart_->addGraph();
        g->setName(QString::fromLatin1(NaslovSerije[n]));
        g->setAdaptiveSampling(true);
        g->removeFromLegend();
        linije_[std::size_t(n)] = g;
        // The core series gets the same title as its graph.
        s(n).Naslov = NaslovSerije[n];
    }

    PripremiOsi(*chart_);
    chart_->legend->setVisible(false);
    // The title element is only created here; prikaziNaslov inserts it into the layout while
    // saving or printing.
    naslov_ = new QCPTextElement(chart_, QString(), QFont(font().family(), 12, QFont::Bold));

    chart_->setInteractions(QCP::iRangeZoom);
    chart_->axisRect()->setRangeZoom(Qt::Horizontal);
    chart_->setSelectionRectMode(QCP::srmZoom);
    // prenesiOsi raises programskiRaspon_, so only zooms by the user reformat the date labels.
    connect(chart_->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this] {
        if (!programskiRaspon_)
            Chart1Zoom();
    });
    // A double click undoes the zoom.
    connect(chart_, &QCustomPlot::mouseDoubleClick, this, [this] {
        prenesiOsi();
        chart_->replot();
    });
    chart_->setMouseTracking(true);
    chart_->installEventFilter(this);
}

void TForm_graf::PocetnoStanje()
{
    // The unit switches' handlers would take the descriptor back to the stored unit; they
    // are not run here, since each would redraw.
    if (CheckBox7()->isChecked())
        OpisMjerenja.PrikazDrugaJedinica = false;
    if (CheckBox9()->isChecked())
        OpisMjerenja.PrikazApsolutno = false;
    // Signals are blocked so that setting the boxes runs no handler; only daily data is left
    // checked.
    for (int n : {1, 2, 7, 9, 3, 4, 5, 6}) {
        QSignalBlocker blok(okvir_[std::size_t(n)]);
        okvir_[std::size_t(n)]->setChecked(n == 1);
    }
}

QString TForm_graf::imePostaje() const { return dm_.A_postaje_sve.asString(QStringLiteral("IME")); }

// drugaJedinica picks the second unit's name for the title; the other parts come from the
// measurement descriptor.
void TForm_graf::naslovGodine(int godina, bool drugaJedinica)
{
    const TOpisMjerenja &o = OpisMjerenja;
    setWindowTitle(QStringLiteral("Podaci stanice ") + imePostaje() + QStringLiteral("  za godinu ") +
                   QString::number(godina) + QStringLiteral(",  ") + QString::fromStdString(o.Kratica) +
                   QStringLiteral("  (") + QString::fromStdString(drugaJedinica ? o.Jedinica2 : o.Jedinica) +
                   QStringLiteral(")"));
}

// Resets the three line/marker pairs (1–2, 3–4, 6–7) with the marker-label setting, and empties
// the monthly series 9–11.
void TForm_graf::pripremiParove()
{
    const bool oznake = CheckBox10()->isChecked();
    for (auto [linija, oznaka] : {std::pair{1, 2}, {3, 4}, {6, 7}})
        PripremiSerije(s(linija), s(oznaka), graf_, oznake, OpisMjerenja);
    for (int n : {9, 10, 11})
        s(n).Isprazni();
}

// With daily data on, daily points go to series 1–2 in red and hourly points to 3–4 in blue. With
// it off, the daily pass still runs into 1–2, in white when hourly data follows or no monthly
// series is chosen, otherwise markers only; hourly points then also use 1–2. reset is passed on to
// the drawing routines, and in a run of years only the first drawn year passes true.
void TForm_graf::NacrtajGodinu(bool reset, const TPodaciGodine &podaci)
{
    const TOpisMjerenja &o = OpisMjerenja;
    // Hourly data counts only when the year has it and its switch is checked.
    const bool satne = podaci.ImaSatnih() && CheckBox2()->isChecked();
    if (CheckBox1()->isChecked()) {
        CrtajDnevne(reset, BojaCrvena, o, podaci, graf_, s(2), s(1));
        if (satne)
            CrtajSatne(reset, BojaPlava, o, podaci, graf_, s(4), s(3));
    } else {
        const bool mjesecne = CheckBox3()->isChecked() || CheckBox4()->isChecked() || CheckBox5()->isChecked();
        CrtajDnevne(reset, satne || !mjesecne ? BojaBijela : BojaSamoOznake, o, podaci, graf_, s(2), s(1));
        if (satne)
            CrtajSatne(reset, BojaPlava, o, podaci, graf_, s(2), s(1));
    }
    // Monthly maxima, means and minima each go to their own series (9, 10, 11) in their own
    // colour.
    if (CheckBox3()->isChecked())
        CrtajMjesecne(MjesecnaStatistika::Maksimum, BojaCrvena, o, podaci, graf_, s(9));
    if (CheckBox4()->isChecked())
        CrtajMjesecne(MjesecnaStatistika::Srednjak, BojaNarancasta, o, podaci, graf_, s(10));
    if (CheckBox5()->isChecked())
        CrtajMjesecne(MjesecnaStatistika::Minimum, BojaZelena, o, podaci, graf_, s(11));
    prikaziPorukeGresaka();
}

void TForm_graf::prikaziPorukeGresaka()
{
    // Taken out first: a message box pumps events, and a redraw behind it may queue more.
    const std::vector<std::string> poruke = std::move(graf_.PorukeGresaka);
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    graf_.PorukeGresaka.clear();
    for (const std::string &p : poruke)
        dijalozi_.showMessage(QString::fromUtf8(NaslovPorukeGreske), QString::fromStdString(p));
}

// Redraws everything. It draws the current year, or, with the year-range switch on and rows
// present, loads each year of the range into the same series, then copies the series and axes to
// the chart. AutomatskoUcitavanje is lowered during the run, so the refresh signal does not redraw
// the single year meanwhile, and it is raised again afterwards.
void TForm_graf::OsvjeziGraf()
{
    const int y0 = PodaciGodine.Godina();
    ZahtjevPodatakaGodine &zahtjev = dm_.ZahtjevPodataka;
    ClientDataSet &podaci = dm_.A_Podaci;

    CheckBox8()->setChecked(false);
    CheckBox8Click();
    pripremiParove();
    // The axis bounds are taken only for a valid date; otherwise the earlier bounds stay.
    if (JeIspravanDatum(y0, 6, 30)) {
        graf_.VremenskaOs.Minimum = DanIzDatuma(y0, 6, 30);
        graf_.VremenskaOs.Maksimum = DanIzDatuma(y0, 7, 31);
    }

    const QString godinaPolje = QStringLiteral("GODINA");
    auto jednaGodina = [&] {
        naslovGodine(int(podaci.asInt(godinaPolje)), false);
        NacrtajGodinu(true, PodaciGodine);
    };

    if (!CheckBox6()->isChecked() || podaci.isEmpty()) {
        zahtjev.AutomatskoUcitavanje = true;
        // The after-scroll handler is run directly for the current row before drawing.
        dm_.A_PodaciAfterScroll(&podaci);
        jednaGodina();
    } else {
        zahtjev.AutomatskoUcitavanje = false;
        // The years of the first and last rows bound the range.
        const int prva = int(podaci.asInt(0, godinaPolje));
        const int zadnja = int(podaci.asInt(podaci.recordCount() - 1, godinaPolje));
        bool broj = false;
        // A non-numeric start takes the current year and a non-numeric end the last row's year;
        // both are clamped and written back. For example, with rows 1990–2020, the edits 1985 and
        // blank become 1990 and 2020.
        int od = edit1_->text().trimmed().toInt(&broj);
        if (!broj) {
            od = y0;
            edit1_->setText(QString::number(od));
        }
        if (od < prva) {
            od = prva;
            edit1_->setText(QString::number(od));
        }
        int doGodine = edit2_->text().trimmed().toInt(&broj);
        if (!broj) {
            doGodine = zadnja;
            edit2_->setText(QString::number(doGodine));
        }
        if (doGodine > zadnja) {
            doGodine = zadnja;
            edit2_->setText(QString::number(doGodine));
        }

        // A range of one year is drawn as a single year.
        if (doGodine == od) {
            zahtjev.AutomatskoUcitavanje = true;
            jednaGodina();
        } else {
            const TOpisMjerenja &o = OpisMjerenja;
            setWindowTitle(QStringLiteral("Podaci stanice ") + imePostaje() + QStringLiteral("  za godine ") +
                           QString::number(od) + QStringLiteral(" - ") + QString::number(doGodine) +
                           QStringLiteral(",  ") + QString::fromStdString(o.Kratica) + QStringLiteral("  (") +
                           QString::fromStdString(o.Jedinica) + QStringLiteral(")"));
            // The run is loaded only for descriptor types 5 to 599; otherwise only the title
            // changes.
            if (o.Tip >= 5 && o.Tip <= 599) {
                const qint64 tip = podaci.asInt(QStringLiteral("tip_mjerenja"));
                // The descriptor is reloaded when the current row's measurement type differs from
                // it.
                if (tip != o.Tip)
                    dm_.UcitajOpisMjerenja(tip);
                prekiniNiz_ = false;
                prekini_->setVisible(true);
                label3_->setVisible(true);
                // The chart is hidden and the controls are disabled, because processEvents in the
                // loop lets clicks through.
                chart_->setVisible(false);
                postaviZauzeto(true);
                uNizu_ = true;
                // Room for the whole run is reserved at once: 1990 to 1992 gives 3 times the
                // per-year maximum. With daily data off, hourly points go to series 1, as in
                // NacrtajGodinu.
                const std::size_t godina = std::size_t(std::max(0, doGodine - od + 1));
                const bool satne = CheckBox2()->isChecked();
                if (CheckBox1()->isChecked()) {
                    s(1).Rezerviraj(godina * NajviseDnevnihTocaka);
                    if (satne)
                        s(3).Rezerviraj(godina * NajviseSatnihTocaka);
                } else if (satne) {
                    s(1).Rezerviraj(godina * NajviseSatnihTocaka);
                }
                // The rows are read where they are, so the current year row never moves.
                bool prviNacrtan = false;
                // For each year, the first row with that year is fetched into PodaciDodatne and
                // drawn. A year with no row or a failed fetch is skipped, and only the first drawn
                // year resets the series, so later years append.
                for (int y = od; y <= doGodine; ++y) {
                    label3_->setText(QString::number(y));
                    // Lets the progress label repaint and Prekini be clicked between years.
                    QCoreApplication::processEvents();
                    for (int r = 0; r < podaci.recordCount(); ++r) {
                        if (podaci.asInt(r, godinaPolje) != y)
                            continue;
                        if (zahtjev.DohvatiPodatkeGodine(std::int32_t(podaci.asInt(r, QStringLiteral("KOD"))), true,
                                                         podaci.asFloat(r, QStringLiteral("TERMIN_PROMJENE_ZAPISA")))) {
                            NacrtajGodinu(!prviNacrtan, PodaciDodatne);
                            prviNacrtan = true;
                        }
                        break;
                    }
                    QCoreApplication::processEvents();
                    // Prekini sets prekiniNiz_, so the run stops after the current year.
                    if (prekiniNiz_)
                        break;
                }
                uNizu_ = false;
                postaviZauzeto(false);
                chart_->setVisible(true);
                prekini_->setVisible(false);
                label3_->setVisible(false);
                prekiniNiz_ = false;
            }
            zahtjev.AutomatskoUcitavanje = true;
        }
    }
    // Both branches end by copying the series and axes to the chart.
    prenesiNaGraf();
    prenesiOsi();
    chart_->replot();
}

// Slot for the data module's signal. The title always follows the current year, but the chart is
// redrawn only while automatic loading is on, so not during a run of years in OsvjeziGraf.
void TForm_graf::OsvjeziPrikazePodataka()
{
    naslovGodine(PodaciGodine.Godina(), false);
    if (!dm_.ZahtjevPodataka.AutomatskoUcitavanje)
        return;
    CheckBox8()->setChecked(false);
    CheckBox8Click();
    pripremiParove();
    NacrtajGodinu(true, PodaciGodine);
    prenesiNaGraf();
    prenesiOsi();
    chart_->replot();
}

void TForm_graf::CheckBox1Click() { OsvjeziGraf(); }

void TForm_graf::CheckBox2Click() { OsvjeziGraf(); }

// The second unit and the absolute display (switch 9) exclude each other: turning one on unchecks
// the other, whose toggled handler then runs as well.
void TForm_graf::CheckBox7Click()
{
    const bool druga = CheckBox7()->isChecked();
    OpisMjerenja.PrikazDrugaJedinica = druga;
    naslovGodine(PodaciGodine.Godina(), druga);
    if (druga) {
        OpisMjerenja.PrikazApsolutno = false;
        CheckBox9()->setChecked(false);
    }
    pripremiParove();
    OsvjeziGraf();
}

void TForm_graf::CheckBox9Click()
{
    const bool apsolutno = CheckBox9()->isChecked();
    naslovGodine(PodaciGodine.Godina(), apsolutno);
    OpisMjerenja.PrikazApsolutno = apsolutno;
    if (apsolutno) {
        OpisMjerenja.PrikazDrugaJedinica = false;
        CheckBox7()->setChecked(false);
    }
    pripremiParove();
    OsvjeziGraf();
}

// Only the label flag of the daily and hourly lines changes, so recopying to the chart is enough.
void TForm_graf::CheckBox10Click()
{
    s(1).OznakeTocaka = CheckBox10()->isChecked();
    s(3).OznakeTocaka = CheckBox10()->isChecked();
    prenesiNaGraf();
    chart_->replot();
}

// Redraws also call this with the box unchecked. It shows or hides the search controls and resets
// the extra-station state. It empties both extra line/marker pairs (5/8, 12/13), takes them out of
// the legend, closes the search query and returns to slot #1.
void TForm_graf::CheckBox8Click()
{
    const bool ukljuceno = CheckBox8()->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edit3_, edit4_, trazi_, dodaj_})
        w->setVisible(ukljuceno);
    edit3_->clear();
    edit4_->clear();
    trazi_->setText(QStringLiteral("Traži"));
    dodaj_->setEnabled(false);
    dodaj_->setText(QStringLiteral("Dodaj graf #1"));
    for (int n : {5, 8, 12, 13})
        s(n).Isprazni();
    for (int n : {5, 12}) {
        s(n).Naslov = " ";
        s(n).ULegendi = false;
    }
    chart_->legend->setVisible(ukljuceno);
    dm_.A_upit_trazi.close();
    brojDodatnog_ = 1;
    prenesiNaGraf();
    chart_->replot();
}

// Sets the edit's background through the Base role of its palette.
void TForm_graf::oboji(QLineEdit *edit, const QColor &boja)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, boja);
    edit->setPalette(p);
}

// The first click opens the station query for the current basin's KOD and the typed text. Later
// clicks step through the open query until Edit3Change or a failure closes it.
void TForm_graf::SpeedButton2Click()
{
    ClientDataSet &upit = dm_.A_upit_trazi;
    const QString tekst = edit3_->text().trimmed();
    auto nijeNadena = [&] {
        oboji(edit3_, QColor(255, 106, 106));
        edit4_->setText(QStringLiteral("Stanica nije nađena !"));
        upit.close();
        trazi_->setText(QStringLiteral("Traži"));
        dodaj_->setEnabled(false);
    };
    // Empty text counts as not found without querying.
    if (tekst.isEmpty()) {
        nijeNadena();
        return;
    }
    if (upit.isActive()) {
        // Past the last match the search starts over; the last match itself is shown in
        // yellow to say that nothing follows.
        if (izaZadnjeg_) {
            upit.first();
            izaZadnjeg_ = false;
            oboji(edit3_, QColor(213, 255, 255));
        } else if (!upit.next()) {
            izaZadnjeg_ = true;
            oboji(edit3_, QColor(255, 255, 128));
        }
    } else {
        PostaviUpitDodatnihPostaja(upit, dm_.A_Sliv.asInt(QStringLiteral("KOD")), tekst);
        izaZadnjeg_ = false;
        dm_.TraziGotov = false;
        if (!upit.open()) {
            // The error text is read before nijeNadena closes the query.
            const QString greska = upit.errorString();
            nijeNadena();
            dijalozi_.showMessage(QString::fromUtf8(NaslovPorukeGreske), greska);
            return;
        }
    }
    if (upit.isEmpty()) {
        nijeNadena();
        return;
    }
    // Shows the match as its name and river name and enables adding it.
    edit4_->setText(upit.asString(QStringLiteral("IME")) + QStringLiteral(", ") +
                    upit.asString(QStringLiteral("IME_VODOTOKA")));
    trazi_->setText(QStringLiteral("Slijedeća"));
    dodaj_->setEnabled(true);
}

// Any edit of the search text drops the open query, so the next click searches anew.
void TForm_graf::Edit3Change()
{
    dm_.A_upit_trazi.close();
    dodaj_->setEnabled(false);
    trazi_->setText(QStringLiteral("Traži"));
}

// Looks up the station's record for one year, type and subtype, then fetches that record's data.
// It returns false when the query fails (with a message), finds nothing, or the fetch fails. It
// reuses the search query object, so an open search result is replaced.
bool TForm_graf::dohvatiDodatnu(qint64 kodPostaje, qint64 tip, qint64 podtip, int godina)
{
    ClientDataSet &upit = dm_.A_upit_trazi;
    PostaviUpitGodineDodatne(upit, kodPostaje, tip, podtip, godina);
    dm_.TraziGotov = false;
    if (!upit.open()) {
        dijalozi_.showMessage(QString::fromUtf8(NaslovPorukeGreske), upit.errorString());
        return false;
    }
    if (upit.isEmpty()) {
        upit.close();
        return false;
    }
    const qint64 kod = upit.asInt(QStringLiteral("KOD"));
    const double termin = upit.asFloat(QStringLiteral("TERMIN_PROMJENE_ZAPISA"));
    upit.close();
    return dm_.ZahtjevPodataka.DohvatiPodatkeGodine(std::int32_t(kod), true, termin);
}

// Adds the station chosen in the search as an extra line. The first goes to series 5/8 in green
// and the second to 12/13 in purple, after which the slots alternate. With the year-range switch
// on, each year of the range is fetched and appended. Otherwise only the current row's year is
// fetched, and it replaces the slot's line only when the fetch succeeds.
void TForm_graf::SpeedButton3Click()
{
    ClientDataSet &upit = dm_.A_upit_trazi;
    // A current row in the search result is required.
    if (!upit.isActive() || upit.currentRow() < 0)
        return;
    const TOpisMjerenja &o = OpisMjerenja;
    const qint64 postaja = upit.asInt(QStringLiteral("KOD"));
    const qint64 tip = o.Tip;
    // A subtype of 0 falls back to the type.
    const qint64 podtip = o.Podtip != 0 ? o.Podtip : o.Tip;
    const int n = brojDodatnog_;
    TSerijaGrafa &linija = s(n == 1 ? 5 : 12);
    TSerijaGrafa &oznake = s(n == 1 ? 8 : 13);
    const Boja boja = n == 1 ? BojaZelena : BojaLjubicasta;
    const std::string naslov = edit4_->text().toStdString();
    // The year of the main dataset's current row, used for blank range ends.
    const int tekuca = int(dm_.A_Podaci.asInt(QStringLiteral("GODINA")));
    auto nacrtaj = [&] {
        if (CheckBox2()->isChecked())
            CrtajSatne(false, boja, o, PodaciDodatne, graf_, oznake, linija);
        else
            CrtajDnevne(false, boja, o, PodaciDodatne, graf_, oznake, linija);
        prikaziPorukeGresaka();
    };

    // Unlike in OsvjeziGraf, both blank ends default to the current year, and the range is not
    // clamped to the main dataset's years.
    if (CheckBox6()->isChecked()) {
        bool broj = false;
        int od = edit1_->text().trimmed().toInt(&broj);
        if (!broj) {
            od = tekuca;
            edit1_->setText(QString::number(od));
        }
        int doGodine = edit2_->text().trimmed().toInt(&broj);
        if (!broj) {
            doGodine = tekuca;
            edit2_->setText(QString::number(doGodine));
        }
        // Closed because dohvatiDodatnu reopens the same query for each year.
        upit.close();
        info_.PrikaziOdmah();
        linija.Isprazni();
        oznake.Isprazni();
        linija.Rezerviraj(std::size_t(std::max(0, doGodine - od + 1)) *
                          (CheckBox2()->isChecked() ? NajviseSatnihTocaka : NajviseDnevnihTocaka));
        postaviZauzeto(true);
        for (int y = od; y <= doGodine; ++y)
            if (dohvatiDodatnu(postaja, tip, podtip, y))
                nacrtaj();
        postaviZauzeto(false);
        dm_.ZahtjevPodataka.AutomatskoUcitavanje = true;
        info_.close();
    } else {
        upit.close();
        if (dohvatiDodatnu(postaja, tip, podtip, tekuca)) {
            linija.Isprazni();
            oznake.Isprazni();
            nacrtaj();
        }
    }
    // Drawing keeps a line out of the legend, so the station's name goes in afterwards.
    linija.Naslov = naslov;
    linija.ULegendi = true;

    // The next add goes to the other slot: #1, then #2, then #1 again.
    brojDodatnog_ = n == 1 ? 2 : 1;
    dodaj_->setText(QStringLiteral("Dodaj graf #") + QString::number(brojDodatnog_));
    prenesiNaGraf();
    prenesiOsi();
    chart_->replot();
}

// Refused on the first row, with no row, or while a run of years loads.
void TForm_graf::SpeedButton4Click()
{
    ClientDataSet &podaci = dm_.A_Podaci;
    if (podaci.currentRow() <= 0 || uNizu_)
        return;
    dm_.ZahtjevPodataka.PodaciStigli = false;
    prethodna_->setEnabled(false);
    sljedeca_->setEnabled(false);
    podaci.prior();
    prethodna_->setEnabled(true);
    sljedeca_->setEnabled(true);
}

// Refused on the last row, with no row, or while a run of years loads.
void TForm_graf::SpeedButton6Click()
{
    ClientDataSet &podaci = dm_.A_Podaci;
    if (podaci.currentRow() < 0 || podaci.currentRow() >= podaci.recordCount() - 1 || uNizu_)
        return;
    dm_.ZahtjevPodataka.PodaciStigli = false;
    prethodna_->setEnabled(false);
    sljedeca_->setEnabled(false);
    podaci.next();
    prethodna_->setEnabled(true);
    sljedeca_->setEnabled(true);
}

void TForm_graf::SpeedButton7Click() { prekiniNiz_ = true; }

void TForm_graf::postaviZauzeto(bool zauzeto)
{
    // Only "Prekini" acts while years load: every other control would start a second
    // drawing or request inside this one.
    for (QCheckBox *c : okvir_)
        if (c)
            c->setEnabled(!zauzeto);
    for (QWidget *w : std::initializer_list<QWidget *>{edit1_, edit2_, edit3_, trazi_, prethodna_, sljedeca_,
                                                        ispis_, spremi_})
        w->setEnabled(!zauzeto);
    // Dodaj is re-enabled only while a search query is still open.
    dodaj_->setEnabled(!zauzeto && dm_.A_upit_trazi.isActive());
}

// Each show reads the axis direction again.
void TForm_graf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// The value axis is reversed when the current A_HM row's KOD is 2.
void TForm_graf::FormActivate()
{
    graf_.LijevaOs.Obrnuta = dm_.A_HM.asInt(QStringLiteral("KOD")) == 2;
    chart_->yAxis->setRangeReversed(graf_.LijevaOs.Obrnuta);
    chart_->replot();
}

// After a zoom by the user, core picks the date label format from the visible range, converted
// back from the axis's seconds to day numbers.
void TForm_graf::Chart1Zoom()
{
    const QCPRange r = chart_->xAxis->range();
    auto ticker = chart_->xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>();
    if (ticker)
        ticker->setDateTimeFormat(FormatDatuma(FormatVremenaNakonZumiranja(UDan(r.lower), UDan(r.upper))));
}

// Copies each series into its graph; series 2, 4, 7, 8 and 13 draw points only.
void TForm_graf::prenesiNaGraf()
{
    for (int n = 1; n <= BrojSerija; ++n)
        PrenesiSeriju(*chart_, linije_[std::size_t(n)], dodatneTocke_[std::size_t(n)], s(n), JeSerijaOznaka(n));
}

// The flag keeps this range change out of Chart1Zoom.
void TForm_graf::prenesiOsi()
{
    programskiRaspon_ = true;
    PrenesiOsi(*chart_, graf_);
    programskiRaspon_ = false;
}

// Puts the title element in a new top row of the plot layout with the current window title, or
// takes it out and drops the emptied row with simplify. A call that matches the current state only
// replots.
void TForm_graf::prikaziNaslov(bool vidljiv)
{
    QCPLayoutGrid *raspored = chart_->plotLayout();
    const bool postavljen = raspored->hasElement(0, 0) && raspored->element(0, 0) == naslov_;
    if (vidljiv && !postavljen) {
        naslov_->setText(windowTitle());
        raspored->insertRow(0);
        raspored->addElement(0, 0, naslov_);
    } else if (!vidljiv && postavljen) {
        raspored->take(naslov_);
        raspored->simplify();
    }
    chart_->replot();
}

// The format follows the file suffix: svg and pdf are vector output, and any other suffix is saved
// as PNG. The title is in the plot only while the file is written.
bool TForm_graf::SpremiGraf(const QString &put)
{
    prikaziNaslov(true);
    const QString nastavak = QFileInfo(put).suffix().toLower();
    bool uspjeh = false;
    if (nastavak == QStringLiteral("svg")) {
        // The SVG is rendered to memory and written through QSaveFile, so a failed write leaves
        // any existing file unchanged, and an empty rendering counts as failure.
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(chart_->size());
        generator.setViewBox(chart_->rect());
        generator.setTitle(windowTitle());
        QCPPainter slikar;
        if (slikar.begin(&generator)) {
            chart_->toPainter(&slikar, chart_->width(), chart_->height());
            slikar.end();
        }
        QSaveFile datoteka(put);
        uspjeh = !svg.data().isEmpty() && datoteka.open(QIODevice::WriteOnly) &&
                 datoteka.write(svg.data()) == svg.data().size() && datoteka.commit();
    } else if (nastavak == QStringLiteral("pdf")) {
        // A width and height of 0 use the chart's current size.
        uspjeh = chart_->savePdf(put, 0, 0, QCP::epAllowCosmetic, QString(), windowTitle());
    } else {
        uspjeh = chart_->savePng(put);
    }
    prikaziNaslov(false);
    return uspjeh;
}

// When ImeDatotekeZaSpremanje is set, it supplies the path instead of the dialog; an empty name
// cancels.
void TForm_graf::SpeedButton1Click()
{
    QString ime;
    if (ImeDatotekeZaSpremanje) {
        ime = ImeDatotekeZaSpremanje();
    } else {
        QFileDialog dijalog(this, QStringLiteral("Spremi graf podataka"));
        dijalog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList filtri{QStringLiteral("Grafička datoteka (SVG) (*.svg)"),
                                 QStringLiteral("Dokument (PDF) (*.pdf)"), QStringLiteral("Slika (PNG) (*.png)")};
        dijalog.setNameFilters(filtri);
        dijalog.selectNameFilter(filtri.first());
        dijalog.setDefaultSuffix(QStringLiteral("svg"));
        // Choosing a filter switches the default suffix to match; an unknown filter maps to svg
        // because indexOf's −1 is raised to 0.
        connect(&dijalog, &QFileDialog::filterSelected, &dijalog, [&dijalog, filtri](const QString &filtar) {
            static const char *nastavci[] = {"svg", "pdf", "png"};
            dijalog.setDefaultSuffix(QString::fromLatin1(nastavci[std::max<qsizetype>(0, filtri.indexOf(filtar))]));
        });
        if (dijalog.exec() == QDialog::Accepted && !dijalog.selectedFiles().isEmpty())
            ime = dijalog.selectedFiles().first();
    }
    if (ime.isEmpty())
        return;
    if (!SpremiGraf(ime))
        dijalozi_.showMessage(QString::fromUtf8(NaslovPorukeGreske),
                              QStringLiteral("Graf nije spremljen u datoteku ") + QDir::toNativeSeparators(ime));
}

// Scales the chart at its screen size to fit the page, keeping its proportions. For example, a
// 700×500 chart on a 4000×6000-pixel page uses min(5.71, 12) = 5.71.
void TForm_graf::nacrtajNaPisac(QPrinter *pisac)
{
    QCPPainter slikar(pisac);
    const QRectF stranica = pisac->pageRect(QPrinter::DevicePixel);
    const int sirina = chart_->width();
    const int visina = chart_->height();
    const double mjerilo = std::min(stranica.width() / sirina, stranica.height() / visina);
    // setMode adds each flag without clearing the other, so both modes apply.
    slikar.setMode(QCPPainter::pmVectorized);
    slikar.setMode(QCPPainter::pmNoCaching);
    slikar.scale(mjerilo, mjerilo);
    chart_->toPainter(&slikar, sirina, visina);
}

// The title is in the plot only while the preview is open; the preview calls nacrtajNaPisac for
// each rendering.
void TForm_graf::SpeedButton5Click()
{
    prikaziNaslov(true);
    QPrintPreviewDialog pregled(this);
    pregled.setWindowTitle(QStringLiteral("Ispis grafa"));
    connect(&pregled, &QPrintPreviewDialog::paintRequested, this, &TForm_graf::nacrtajNaPisac);
    pregled.exec();
    prikaziNaslov(false);
}

// Finds the point nearest the mouse within 6 pixels in the daily, hourly and monthly series,
// searched in that order. The first series with a hit wins, even if a later one has a closer
// point. Gaps and hidden graphs are skipped.
QString TForm_graf::TekstOznakeGrafa(const QPoint &pozicija) const
{
    constexpr double Dohvat = 6.0; // pixels around a point that still count as on it
    const bool drugaJedinica = CheckBox7()->isChecked() || CheckBox9()->isChecked();
    for (auto [n, mjesecna] : {std::pair{1, false}, {3, false}, {9, true}, {10, true}, {11, true}}) {
        const QCPGraph *g = linije_[std::size_t(n)];
        const TSerijaGrafa &serija = serije_[std::size_t(n)];
        if (!g->visible() || serija.Tocke.empty())
            continue;
        const TTockaGrafa *najbliza = nullptr;
        double najmanje = Dohvat * Dohvat;
        for (const TTockaGrafa &t : serija.Tocke) {
            if (t.prazna)
                continue;
            // Points farther than the reach horizontally are dropped before the vertical distance
            // is computed.
            const double dx = g->keyAxis()->coordToPixel(USekunde(t.x)) - pozicija.x();
            if (std::fabs(dx) > Dohvat)
                continue;
            const double dy = g->valueAxis()->coordToPixel(t.y) - pozicija.y();
            // Distances are compared squared: a point 3 px right and 4 px down gives 25 ≤ 36 and
            // counts.
            if (dx * dx + dy * dy <= najmanje) {
                najmanje = dx * dx + dy * dy;
                najbliza = &t;
            }
        }
        if (najbliza)
            return QString::fromStdString(
                rivomar::TekstOznakeGrafa(najbliza->x, najbliza->y, mjesecna, OpisMjerenja, drugaJedinica));
    }
    return {};
}

// Runs when the timer expires, 200 ms after the last mouse move; the tip stays up to 4 seconds.
void TForm_graf::prikaziOznaku()
{
    QString tekst = TekstOznakeGrafa(pozicijaMisa_);
    if (tekst.isEmpty())
        return;
    // The tip's line break is a line feed and a carriage return; a tooltip wants one.
    tekst.remove(QLatin1Char('\r'));
    QToolTip::showText(chart_->mapToGlobal(pozicijaMisa_), tekst, chart_, {}, 4000);
}

// Every mouse move over the chart restarts the timer, so the tip appears only once the mouse
// rests; the event is still passed on.
bool TForm_graf::eventFilter(QObject *objekt, QEvent *dogadaj)
{
    if (objekt == chart_ && dogadaj->type() == QEvent::MouseMove) {
        pozicijaMisa_ = static_cast<QMouseEvent *>(dogadaj)->position().toPoint();
        odgodaOznake_.start();
    }
    return QDialog::eventFilter(objekt, dogadaj);
}

} // namespace rivomar
