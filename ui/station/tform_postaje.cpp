/*
 * Builds the station window: a grid of read-only fields describing the current station, a table of
 * years or measurements beside it, a series tree with an additional-information table, and a side
 * bar of three groups of commands. The fields are not data-bound widgets. Each one is registered
 * in veze_ with a dataset, a field and a format, and osvjeziVeze rewrites its text whenever a
 * watched dataset scrolls, resets or changes. Showing the window opens its datasets and applies
 * the layout for the current measurement type, and a hide by the program closes them again.
 * Side-bar commands either act here (memos, year views, report printing) or call hooks set from
 * outside, and each empty hook is skipped. Query failures are thrown as exceptions through
 * Neuspjeh instead of being reported in the window.
 */
#include "ui/station/tform_postaje.h"

#include "core/topismjerenja.h"
#include "data/odabranagodina.h"
#include "data/rivodm.h"
#include "ui/main/tform_info.h"
#include "ui/main/tglavni_prozor.h"
#include "ui/station/mrezapostaje.h"
#include "ui/station/pregledmemoa.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <stdexcept>

namespace rivomar {

namespace {

// These titles are also the keys into editi_ and labele_, so vezi and postaviIzgledGodina find the
// same edits that napraviOpis created under these names.
const QString KotaNule = QStringLiteral("Kota nule");
const QString KotaTerena = QStringLiteral("Kota terena");
const QString KotaFiltra = QStringLiteral("Kota donjeg ruba filtra");
const QString GkX = QStringLiteral("Gaus-Krueger X");
const QString GkY = QStringLiteral("Gaus-Krueger Y");
// A pattern handed to TekstPoUzorku for elevations and distances. An edit with an empty pattern
// shows the field's text unchanged.
const QString Uzorak3 = QStringLiteral("#0.000");

// Captions of the three side-bar groups. Index g here matches stavkeGrupa[g], gumbiGrupa_[g] and
// stavke_[g].
const char *const naziviGrupa[3] = {"Stanica", "Podaci", "Izvještaji"};
// List rows for each group. A row's position is the stavka number that StavkaKliknuta switches on,
// so reordering these changes which action a click runs. PostaviIzgled overwrites the texts of the
// Podaci rows.
const std::vector<const char *> stavkeGrupa[3] = {
    {"Dodatne informacije", "Komentar", "Historijat", "Podaci o mjerenju", "Brisanje", "Promjena"},
    {"Tabela dnevnih", "Tabela satnih", "Graf podataka", "Komentar", "Vodomjerenja", "Profil", "Krivulje"},
    {"Historijat", "Tehnički zapisnik", " Ispisi"},
};

// Converts plain char literals from UTF-8, such as the group captions and titles with Croatian
// letters.
QString S(const char *tekst)
{
    return QString::fromUtf8(tekst);
}

// Only the Base role is changed, so the edit keeps the rest of its palette. postaviIzgledGodina
// undoes the tint by giving the edit a default QPalette.
void PozadinaEdita(QLineEdit *edit, const QColor &boja)
{
    QPalette paleta = edit->palette();
    paleta.setColor(QPalette::Base, boja);
    edit->setPalette(paleta);
}

// A failed query or fetch is not this window's to handle: it reaches the program's error
// handler, which reports it and ends the program.
[[noreturn]] void Neuspjeh(const ClientDataSet &skup)
{
    throw std::runtime_error((skup.name() + QStringLiteral(": ") + skup.errorString()).toStdString());
}

} // namespace

TForm_Postaje::TForm_Postaje(TRIVODM &dm, TGlavni_prozor &glavni, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
    , glavni_(glavni)
    , serije_(dm)
{
    setWindowTitle(QStringLiteral("Stanica"));
    // The window is application modal, so the rest of the program takes no input while a station
    // is open.
    setWindowModality(Qt::ApplicationModal);
    resize(940, 600);

    auto *okvir = new QHBoxLayout(this);
    auto *lijevo = new QVBoxLayout;
    auto *gore = new QHBoxLayout;
    gore->addWidget(napraviOpis(), 1);
    gore->addWidget(napraviMreze());
    lijevo->addLayout(gore);
    lijevo->addWidget(napraviStabloIDodatne(), 1);
    okvir->addLayout(lijevo, 1);
    okvir->addWidget(napraviBocnuTraku());
    // One memo dialog is reused for every memo. prikaziMemo refills it and titles it before each
    // exec.
    memo_ = new PregledMemoa(this);

    // Only these two datasets feed the edits. A scroll, reset or value change in either one
    // refreshes just the edits bound to that dataset.
    ClientDataSet *const pracenaPolja[] = {&dm_.A_postaje_sve, &dm_.A_Podaci};
    for (ClientDataSet *skup : pracenaPolja) {
        connect(skup, &ClientDataSet::afterScroll, this, [this, skup] { osvjeziVeze(skup); });
        connect(skup, &QAbstractItemModel::modelReset, this, [this, skup] { osvjeziVeze(skup); });
        connect(skup, &QAbstractItemModel::dataChanged, this, [this, skup] { osvjeziVeze(skup); });
    }
    // The title follows the current station. With no current row, the last title stays.
    connect(&dm_.A_postaje_sve, &ClientDataSet::afterScroll, this, [this] {
        if (dm_.A_postaje_sve.currentRow() >= 0)
            setWindowTitle(QStringLiteral("Stanica: ") + dm_.A_postaje_sve.asString(QStringLiteral("IME")));
    });
    // The Šifra edit takes as its tooltip whatever hint the data module signals for the station
    // code.
    connect(&dm_, &TRIVODM::SavjetSifrePostaje, edit(S("Šifra")), &QLineEdit::setToolTip);

    // The window starts with the station's own elevations and coordinates, and with the Stanica
    // group open.
    postaviIzgledGodina(false);
    OtvoriGrupu(GrupaStanica);
}

TForm_Postaje::~TForm_Postaje() = default;

// Does nothing when A_Postaja is inactive or has no current row. A failed UcitajPostaju is
// reported against A_postaje_sve and throws before the window is shown.
void TForm_Postaje::PrikaziPostaju()
{
    if (!dm_.A_Postaja.isActive() || dm_.A_Postaja.currentRow() < 0)
        return;
    if (!dm_.UcitajPostaju())
        Neuspjeh(dm_.A_postaje_sve);
    show();
    raise();
    activateWindow();
}

// Every field edit is created here. Each is read-only, can be found by its title through editi_,
// and gets a Veza that osvjeziVeze uses to fill it. An empty pattern means the field's text is
// shown as it is.
QLineEdit *TForm_Postaje::noviEdit(QWidget *roditelj, const QString &naslov, ClientDataSet *skup,
                                   const QString &polje, const QString &uzorak)
{
    auto *edit = new QLineEdit(roditelj);
    edit->setReadOnly(true);
    editi_.insert(naslov, edit);
    veze_.push_back({edit, skup, polje, uzorak, false});
    return edit;
}

QWidget *TForm_Postaje::napraviOpis()
{
    auto *opis = new QWidget(this);
    auto *mreza = new QGridLayout(opis);
    mreza->setContentsMargins(0, 0, 0, 0);
    ClientDataSet *postaja = &dm_.A_postaje_sve;
    // Labels are stored by title so that PostaviIzgled can hide or show a label together with its
    // edit.
    const auto labela = [this](QWidget *roditelj, const QString &naslov) {
        auto *l = new QLabel(naslov, roditelj);
        labele_.insert(naslov, l);
        return l;
    };
    // Puts a label in column 0 and the edit across the remaining five columns of row r.
    const auto redak = [&](int r, const QString &naslov, const QString &polje, const QString &uzorak = {}) {
        mreza->addWidget(labela(opis, naslov), r, 0);
        QLineEdit *e = noviEdit(opis, naslov, postaja, polje, uzorak);
        mreza->addWidget(e, r, 1, 1, 5);
        return e;
    };

    redak(0, QStringLiteral("Sliv"), QStringLiteral("IME_SLIVA"));
    redak(1, QStringLiteral("Vodotok"), QStringLiteral("IME_VODOTOKA"));
    // Objekt shares row 1 with Vodotok. Its label and edit are hidden at the end of this method,
    // and PostaviIzgled later shows one pair or the other.
    mreza->addWidget(labela(opis, QStringLiteral("Objekt")), 1, 0);
    mreza->addWidget(noviEdit(opis, QStringLiteral("Objekt"), postaja, QStringLiteral("_IME_OBJEKTA")), 1, 1, 1, 5);
    mreza->addWidget(labela(opis, S("Šifra")), 2, 0);
    mreza->addWidget(noviEdit(opis, S("Šifra"), postaja, QStringLiteral("SIFRA")), 2, 1);
    mreza->addWidget(labela(opis, QStringLiteral("Ime")), 2, 2);
    mreza->addWidget(noviEdit(opis, QStringLiteral("Ime"), postaja, QStringLiteral("IME")), 2, 3, 1, 3);
    // noviEdit has just appended this edit's Veza, so back() marks it as a date. In column 0 the
    // edit spans one column; otherwise it spans three, so Kraj rada fills columns 3 to 5.
    const auto datum = [&](int r, int stupac, const QString &naslov, const QString &polje) {
        mreza->addWidget(labela(opis, naslov), r, stupac);
        mreza->addWidget(noviEdit(opis, naslov, postaja, polje), r, stupac + 1, 1, stupac == 0 ? 1 : 3);
        veze_.back().datum = true;
    };
    datum(3, 0, S("Početak rada"), QStringLiteral("POCETAK_RADA"));
    datum(3, 2, QStringLiteral("Kraj rada"), QStringLiteral("KRAJ_RADA"));
    mreza->addWidget(labela(opis, KotaNule), 4, 0);
    mreza->addWidget(noviEdit(opis, KotaNule, postaja, QStringLiteral("KOTA_NULE"), Uzorak3), 4, 1);
    mreza->addWidget(new QLabel(QStringLiteral("m n/m"), opis), 4, 2);

    // Each coordinate is three narrow edits for degrees, minutes and seconds, bound to predmetak
    // plus _STUP, _MIN and _SEK. For SIRINA this gives SIRINA_STUP, SIRINA_MIN and SIRINA_SEK. The
    // minute and second edits are keyed as naslov plus " min" and " sek", because editi_ needs a
    // distinct title for each edit.
    const auto koordinate = [&](int r, const QString &naslov, const char *predmetak) {
        mreza->addWidget(labela(opis, naslov), r, 0);
        auto *red = new QHBoxLayout;
        const char *const dijelovi[3] = {"_STUP", "_MIN", "_SEK"};
        const char *const oznake[3] = {"o", "'", "\""};
        const QString kljucevi[3] = {naslov, naslov + QStringLiteral(" min"), naslov + QStringLiteral(" sek")};
        for (int i = 0; i < 3; ++i) {
            QLineEdit *e = noviEdit(opis, kljucevi[i], postaja, QLatin1String(predmetak) + QLatin1String(dijelovi[i]));
            e->setMaximumWidth(40);
            red->addWidget(e);
            red->addWidget(new QLabel(QLatin1String(oznake[i]), opis));
        }
        red->addStretch();
        mreza->addLayout(red, r, 1, 1, 5);
    };
    koordinate(5, S("Geografska širina"), "SIRINA");
    koordinate(6, S("Geografska dužina"), "DUZINA");
    mreza->addWidget(labela(opis, GkX), 7, 0);
    mreza->addWidget(noviEdit(opis, GkX, postaja, QStringLiteral("_GK_KOORDINATA_X")), 7, 1);
    mreza->addWidget(labela(opis, GkY), 7, 2);
    mreza->addWidget(noviEdit(opis, GkY, postaja, QStringLiteral("_GK_KOORDINATA_Y")), 7, 3, 1, 3);

    // Distances and catchment areas for surface water; in the same place, terrain and
    // filter elevations for groundwater.
    panelPovrsinske_ = new QWidget(opis);
    auto *povrsinska = new QGridLayout(panelPovrsinske_);
    povrsinska->setContentsMargins(0, 0, 0, 0);
    povrsinska->addWidget(labela(panelPovrsinske_, QStringLiteral("Udaljenost")), 0, 0, 1, 3);
    povrsinska->addWidget(labela(panelPovrsinske_, S("Površina sliva")), 0, 3, 1, 3);
    // Puts a label, a formatted edit and a unit in three adjacent columns. Column 3 starts the
    // catchment-area block beside the distances.
    const auto velicina = [&](int r, int stupac, const QString &naslov, const QString &polje, const QString &jedinica) {
        povrsinska->addWidget(labela(panelPovrsinske_, naslov), r, stupac);
        povrsinska->addWidget(noviEdit(panelPovrsinske_, naslov, postaja, polje, Uzorak3), r, stupac + 1);
        povrsinska->addWidget(new QLabel(jedinica, panelPovrsinske_), r, stupac + 2);
    };
    velicina(1, 0, S("od ušća"), QStringLiteral("UDALJ_OD_USCA"), QStringLiteral("km"));
    velicina(2, 0, QStringLiteral("od izvora"), QStringLiteral("UDALJ_OD_IZVORA"), QStringLiteral("km"));
    velicina(1, 3, QStringLiteral("topografska"), QStringLiteral("TOPOGRAFSKA_POVRSINA_SLIVA"), S("km²"));
    velicina(2, 3, S("hidrološka"), QStringLiteral("HIDROLOSKA_POVRSINA_SLIVA"), S("km²"));

    // The groundwater counterpart of the panel above. Both panels sit in the same grid cell, and
    // PostaviIzgled shows one and hides the other.
    panelPodzemne_ = new QWidget(opis);
    auto *podzemna = new QGridLayout(panelPodzemne_);
    podzemna->setContentsMargins(0, 0, 0, 0);
    podzemna->addWidget(labela(panelPodzemne_, KotaTerena), 0, 0);
    podzemna->addWidget(noviEdit(panelPodzemne_, KotaTerena, postaja, QStringLiteral("KOTA_TERENA"), Uzorak3), 0, 1);
    podzemna->addWidget(new QLabel(QStringLiteral("m n/m"), panelPodzemne_), 0, 2);
    podzemna->addWidget(labela(panelPodzemne_, KotaFiltra), 1, 0);
    podzemna->addWidget(noviEdit(panelPodzemne_, KotaFiltra, postaja, QStringLiteral("KOTA_FILTRA"), Uzorak3), 1, 1);
    podzemna->addWidget(new QLabel(QStringLiteral("m n/m"), panelPodzemne_), 1, 2);
    // A label used as a button. The event filter turns a left-button release on it into
    // PrikazClick, which switches between station values and year values.
    prikaz_ = new QLabel(QStringLiteral(" Prikaz "), panelPodzemne_);
    prikaz_->setToolTip(QStringLiteral("Prikaz kota i koordinata za aktivnu ili zadnju godinu"));
    prikaz_->setFrameShape(QFrame::Panel);
    prikaz_->setFrameShadow(QFrame::Raised);
    prikaz_->setCursor(Qt::PointingHandCursor);
    prikaz_->installEventFilter(this);
    podzemna->addWidget(prikaz_, 0, 3, 2, 1);
    // Kept hidden until PostaviIzgled decides, so at first only the surface-water panel shows.
    panelPodzemne_->hide();

    mreza->addWidget(panelPovrsinske_, 8, 0, 1, 6);
    mreza->addWidget(panelPodzemne_, 8, 0, 1, 6);
    // A stretch row below the panels keeps the fields packed at the top.
    mreza->setRowStretch(9, 1);
    labele_.value(QStringLiteral("Objekt"))->hide();
    edit(QStringLiteral("Objekt"))->hide();
    return opis;
}

// Makes a read-only table with single-cell selection on the model, and keeps its current row in
// step with the model's dataset in both directions. Each column's width is its sirina in digit
// widths plus 8 pixels. For example, with a 7-pixel digit, sirina 10 gives 78 pixels. The fixed
// table width is the sum of the columns plus a vertical scroll bar and both frame edges.
QTableView *TForm_Postaje::novaMreza(ModelMrezePostaje *model, bool bojeGodina)
{
    auto *pogled = new QTableView(this);
    pogled->setModel(model);
    pogled->setSelectionMode(QAbstractItemView::SingleSelection);
    pogled->setSelectionBehavior(QAbstractItemView::SelectItems);
    pogled->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pogled->verticalHeader()->hide();
    pogled->verticalHeader()->setDefaultSectionSize(pogled->fontMetrics().height() + 4);
    QFont podebljano = pogled->horizontalHeader()->font();
    podebljano.setBold(true);
    pogled->horizontalHeader()->setFont(podebljano);
    pogled->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int znak = pogled->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int sirina = 0;
    for (int i = 0; i < model->columnCount(); ++i) {
        const int s = model->stupci()[std::size_t(i)].sirina * znak + 8;
        pogled->setColumnWidth(i, s);
        sirina += s;
    }
    pogled->setFixedWidth(sirina + pogled->verticalScrollBar()->sizeHint().width() + 2 * pogled->frameWidth());
    if (bojeGodina)
        pogled->setItemDelegate(new BojeMrezeGodina(pogled));

    ClientDataSet &skup = model->skup();
    // Picking a cell moves the dataset to that row. pomicemGodinu_ blocks this while the handler
    // below moves the selection, so a dataset scroll does not echo back as a second moveTo.
    connect(pogled->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, &skup](const QModelIndex &index) {
                if (!pomicemGodinu_ && index.isValid() && index.row() != skup.currentRow())
                    skup.moveTo(index.row());
            });
    // When the dataset scrolls to another row, the selection follows it. It keeps the current
    // column, or takes column 0 when there is none. If the dataset has no current row, or the
    // selection is already on it, the table is left alone.
    connect(&skup, &ClientDataSet::afterScroll, pogled, [this, pogled, &skup] {
        const QModelIndex sada = pogled->currentIndex();
        if (skup.currentRow() < 0 || (sada.isValid() && sada.row() == skup.currentRow()))
            return;
        pomicemGodinu_ = true;
        pogled->setCurrentIndex(pogled->model()->index(skup.currentRow(), sada.isValid() ? sada.column() : 0));
        pomicemGodinu_ = false;
    });
    return pogled;
}

QWidget *TForm_Postaje::napraviMreze()
{
    using P = StupacMreze::Prikaz;
    auto *mreze = new QWidget(this);
    auto *okvir = new QHBoxLayout(mreze);
    okvir->setContentsMargins(0, 0, 0, 0);
    // Two views of the years in A_Podaci: a plain one, and one with each year's elevation of zero.
    // Only the table that the layout names is enabled.
    modelGodina_ = new ModelMrezePostaje(dm_.A_Podaci,
                                         {{QStringLiteral("Godina"), QStringLiteral("GODINA"), 10, P::Tekst, {}, StupacGodina::Godina},
                                          {QStringLiteral("Dnevni"), QStringLiteral("IMA_DNEVNE"), 9, P::Kvacica, {}, StupacGodina::Dnevni},
                                          {QStringLiteral("Satni"), QStringLiteral("IMA_SATNE"), 9, P::Kvacica, {}, StupacGodina::Satni},
                                          {QStringLiteral("K."), QStringLiteral("IMA_KOMENTAR"), 4, P::Kvacica, {}, StupacGodina::Komentar}},
                                         this);
    modelGodinaSNulom_ = new ModelMrezePostaje(
        dm_.A_Podaci,
        {{QStringLiteral("Godina"), QStringLiteral("GODINA"), 6, P::Tekst, {}, StupacGodina::Godina},
         {QStringLiteral("Kota \"0\""), QStringLiteral("_kota_nule"), 9, P::Tekst, {}, StupacGodina::KotaNule},
         {QStringLiteral("Dnevni"), QStringLiteral("IMA_DNEVNE"), 6, P::Kvacica, {}, StupacGodina::Dnevni},
         {QStringLiteral("Satni"), QStringLiteral("IMA_SATNE"), 4, P::Kvacica, {}, StupacGodina::Satni},
         {QStringLiteral("K."), QStringLiteral("IMA_KOMENTAR"), 2, P::Kvacica, {}, StupacGodina::Komentar}},
        this);
    auto *modelVodomjerenja = new ModelMrezePostaje(
        dm_.A_Vodomjerenja,
        {{QStringLiteral("Datum"), QStringLiteral("DATUM_MJERENJA"), 12, P::Datum, {}, {}},
         {QStringLiteral("Vodostaj"), QStringLiteral("REZULTAT_VODOSTAJ"), 11, P::Broj, QStringLiteral("#0"), {}},
         {QStringLiteral("Protok"), QStringLiteral("REZULTAT_PROTOK"), 10, P::Broj, QStringLiteral("#0.0##"), {}}},
        this);
    auto *modelProfila = new ModelMrezePostaje(
        dm_.A_Profili, {{QStringLiteral("Datum mjerenja"), QStringLiteral("DATUM_MJERENJA"), 35, P::Datum, {}, {}}}, this);
    godine_ = novaMreza(modelGodina_, true);
    godineSNulom_ = novaMreza(modelGodinaSNulom_, true);
    vodomjerenja_ = novaMreza(modelVodomjerenja, false);
    profili_ = novaMreza(modelProfila, false);
    // All four tables start hidden and disabled. PostaviIzgled shows and enables only the one that
    // the layout's mreza names.
    for (QTableView *m : {godine_, godineSNulom_, vodomjerenja_, profili_}) {
        okvir->addWidget(m);
        m->hide();
        m->setEnabled(false);
    }
    return mreze;
}

QWidget *TForm_Postaje::napraviStabloIDodatne()
{
    using P = StupacMreze::Prikaz;
    auto *dio = new QWidget(this);
    auto *okvir = new QHBoxLayout(dio);
    okvir->setContentsMargins(0, 0, 0, 0);
    stablo_ = new QTreeView(dio);
    stablo_->setModel(&serije_);
    stablo_->setHeaderHidden(true);
    stablo_->setMouseTracking(true);
    okvir->addWidget(stablo_, 1);
    // Choosing a node in the tree hands that node to serije_.OdaberiCvor.
    connect(stablo_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TForm_Postaje::odabranCvor);
    // After the series are read, the node of the current type is expanded, so its series show
    // without a click.
    connect(&serije_, &StabloSerija::SerijeProcitane, this, [this] {
        const QModelIndex tip = serije_.CvorTekucegTipa();
        if (tip.isValid())
            stablo_->expand(tip);
    });

    auto *desno = new QVBoxLayout;
    desno->addWidget(new QLabel(QStringLiteral("Dodatne informacije:"), dio));
    auto *model = new ModelMrezePostaje(dm_.A_Dodinfo,
                                        {{QStringLiteral("Opis"), QStringLiteral("OPIS"), 55, P::Tekst, {}, {}},
                                         {QStringLiteral("Tekst"), QStringLiteral("IMA_TEKST"), 5, P::Kvacica, {}, {}},
                                         {QStringLiteral("Slika"), QStringLiteral("IMA_SLIKU"), 5, P::Kvacica, {}, {}}},
                                        this);
    dodatne_ = novaMreza(model, false);
    desno->addWidget(dodatne_, 1);
    okvir->addLayout(desno);
    return dio;
}

// Each group is a button above a list. OtvoriGrupu leaves only the open group's list visible, so
// it takes the free height.
QWidget *TForm_Postaje::napraviBocnuTraku()
{
    auto *traka = new QWidget(this);
    traka->setFixedWidth(130);
    auto *okvir = new QVBoxLayout(traka);
    okvir->setContentsMargins(0, 0, 0, 0);
    okvir->setSpacing(0);
    for (int g = 0; g < 3; ++g) {
        gumbiGrupa_[g] = new QPushButton(S(naziviGrupa[g]), traka);
        stavke_[g] = new QListWidget(traka);
        for (const char *stavka : stavkeGrupa[g])
            stavke_[g]->addItem(S(stavka));
        okvir->addWidget(gumbiGrupa_[g]);
        okvir->addWidget(stavke_[g], 1);
        // g is captured by value, so each button and each list reports its own group index.
        connect(gumbiGrupa_[g], &QPushButton::clicked, this, [this, g] { OtvoriGrupu(g); });
        connect(stavke_[g], &QListWidget::itemClicked, this,
                [this, g](QListWidgetItem *stavka) { StavkaKliknuta(g, stavke_[g]->row(stavka)); });
    }
    return traka;
}

// Shows only the chosen group's list and colours that group's button BojaOtvoreneGrupe and the
// others BojaGrupe. Background filling is turned on so the buttons paint the colour set in their
// palette.
void TForm_Postaje::OtvoriGrupu(int grupa)
{
    for (int g = 0; g < 3; ++g) {
        stavke_[g]->setVisible(g == grupa);
        QPalette paleta = gumbiGrupa_[g]->palette();
        paleta.setColor(QPalette::Button, g == grupa ? BojaOtvoreneGrupe : BojaGrupe);
        gumbiGrupa_[g]->setPalette(paleta);
        gumbiGrupa_[g]->setAutoFillBackground(true);
    }
}

// Maps the layout's enum to its table. Nijedna, and any value not listed, gives nullptr.
QTableView *TForm_Postaje::mreza(MrezaPostaje mreza) const
{
    switch (mreza) {
    case MrezaPostaje::Godine: return godine_;
    case MrezaPostaje::GodineSNulom: return godineSNulom_;
    case MrezaPostaje::Vodomjerenja: return vodomjerenja_;
    case MrezaPostaje::Profili: return profili_;
    case MrezaPostaje::Nijedna: break;
    }
    return nullptr;
}

// Applies the layout for the current OpisMjerenja type and subtype. It renames the data rows,
// swaps the surface and groundwater panels, swaps Vodotok for Objekt, and shows only the chosen
// table. It needs the Podaci list and izgled.stavkePodataka to have at least BrojStavkiPodataka
// entries. PostaviIzgledMjerenja, when set, runs last and so sees the finished layout.
void TForm_Postaje::PostaviIzgled()
{
    const IzgledPostaje izgled = IzgledPostajeZaTip(OpisMjerenja.Tip, OpisMjerenja.Podtip);
    for (int i = 0; i < BrojStavkiPodataka; ++i)
        stavke_[GrupaPodaci]->item(i)->setText(QString::fromStdString(izgled.stavkePodataka[std::size_t(i)]));
    panelPodzemne_->setVisible(izgled.podzemniPanel);
    panelPovrsinske_->setVisible(!izgled.podzemniPanel);
    labele_.value(QStringLiteral("Vodotok"))->setVisible(!izgled.objekt);
    edit(QStringLiteral("Vodotok"))->setVisible(!izgled.objekt);
    labele_.value(QStringLiteral("Objekt"))->setVisible(izgled.objekt);
    edit(QStringLiteral("Objekt"))->setVisible(izgled.objekt);
    for (MrezaPostaje m : {MrezaPostaje::Godine, MrezaPostaje::GodineSNulom, MrezaPostaje::Vodomjerenja,
                           MrezaPostaje::Profili}) {
        mreza(m)->setEnabled(m == izgled.mreza);
        mreza(m)->setVisible(m == izgled.mreza);
    }
    if (PostaviIzgledMjerenja)
        PostaviIzgledMjerenja();
}

// Rebinds the Veza of the edit titled naslov to another dataset, field and pattern. Only the first
// matching Veza changes, and its date flag stays as it was.
void TForm_Postaje::vezi(const QString &naslov, ClientDataSet *skup, const QString &polje, const QString &uzorak)
{
    QLineEdit *e = edit(naslov);
    for (Veza &veza : veze_)
        if (veza.edit == e) {
            veza.skup = skup;
            veza.polje = polje;
            veza.uzorak = uzorak;
            break;
        }
}

// Switches five edits between the station's values in A_postaje_sve and the current year's values
// in A_Podaci. While they show year values, the edits are tinted BojaGodineUIzgledu. Year values
// are shown as stored text, while station elevations go through Uzorak3. The final
// osvjeziVeze(nullptr) refreshes every edit, because the rebound edits now read a dataset whose
// signals have not fired.
void TForm_Postaje::postaviIzgledGodina(bool naGodini)
{
    izgledNaGodini_ = naGodini;
    if (naGodini) {
        ClientDataSet *godina = &dm_.A_Podaci;
        vezi(KotaNule, godina, QStringLiteral("_kota_nule"), {});
        vezi(KotaTerena, godina, QStringLiteral("_kota_terena"), {});
        vezi(KotaFiltra, godina, QStringLiteral("_kota_filtra"), {});
        vezi(GkX, godina, QStringLiteral("_gk_koordinata_x"), {});
        vezi(GkY, godina, QStringLiteral("_gk_koordinata_y"), {});
    } else {
        ClientDataSet *postaja = &dm_.A_postaje_sve;
        vezi(KotaNule, postaja, QStringLiteral("KOTA_NULE"), Uzorak3);
        vezi(KotaTerena, postaja, QStringLiteral("KOTA_TERENA"), Uzorak3);
        vezi(KotaFiltra, postaja, QStringLiteral("KOTA_FILTRA"), Uzorak3);
        vezi(GkX, postaja, QStringLiteral("_GK_KOORDINATA_X"), {});
        vezi(GkY, postaja, QStringLiteral("_GK_KOORDINATA_Y"), {});
    }
    for (const QString &naslov : {KotaNule, KotaTerena, KotaFiltra, GkX, GkY}) {
        if (naGodini)
            PozadinaEdita(edit(naslov), BojaGodineUIzgledu);
        else
            edit(naslov)->setPalette(QPalette());
    }
    osvjeziVeze(nullptr);
}

void TForm_Postaje::PrikazClick()
{
    // Each click on Prikaz flips between the two sources.
    postaviIzgledGodina(!izgledNaGodini_);
}

// Refreshes the edits bound to skup, or every edit when skup is null. An inactive dataset, a
// missing current row or a null field leaves the edit empty. Otherwise the value is shown as a
// Croatian long date, through its pattern, or as plain text, in that order of precedence.
void TForm_Postaje::osvjeziVeze(const ClientDataSet *skup)
{
    static const QLocale hrvatski(QLocale::Croatian, QLocale::Croatia);
    for (const Veza &veza : veze_) {
        if (skup && veza.skup != skup)
            continue;
        const ClientDataSet &s = *veza.skup;
        QString tekst;
        if (s.isActive() && s.currentRow() >= 0 && !s.isNull(veza.polje)) {
            if (veza.datum)
                tekst = hrvatski.toString(s.asDateTime(veza.polje).date(), QStringLiteral("dd. MMMM yyyy."));
            else if (!veza.uzorak.isEmpty())
                tekst = QString::fromStdString(TekstPoUzorku(s.asFloat(veza.polje), veza.uzorak.toStdString()));
            else
                tekst = s.asString(veza.polje);
        }
        // Text is written only when it differs. The cursor then goes to the start, so a long value
        // shows its beginning.
        if (veza.edit->text() != tekst) {
            veza.edit->setText(tekst);
            veza.edit->setCursorPosition(0);
        }
    }
}

// Opens the dataset unless it is already active. A failed open throws through Neuspjeh.
void TForm_Postaje::otvori(ClientDataSet &skup)
{
    if (!skup.isActive() && !skup.open())
        Neuspjeh(skup);
}

// Opens every dataset the window reads, resets to station values, and selects the current type's
// node in the tree. It then does the activation work once.
void TForm_Postaje::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    for (ClientDataSet *skup : {&dm_.A_Mjerenja_1, &dm_.A_postaje_sve, &dm_.A_Podaci, &dm_.A_Vodomjerenja,
                                &dm_.A_Profili, &dm_.A_Dodinfo})
        otvori(*skup);
    postaviIzgledGodina(false);
    const QModelIndex tip = serije_.CvorTekucegTipa();
    if (tip.isValid()) {
        stablo_->expand(tip);
        stablo_->selectionModel()->setCurrentIndex(tip, QItemSelectionModel::ClearAndSelect);
    }
    // The activation that follows this show must not load the descriptor a second time.
    aktiviraj();
    aktivacijaObavljena_ = true;
}

// Each time the window becomes active while visible, the descriptor is reloaded. The first
// activation after showEvent only clears the flag, because showEvent has already done that work.
void TForm_Postaje::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible())
        return;
    if (aktivacijaObavljena_)
        aktivacijaObavljena_ = false;
    else
        aktiviraj();
}

// PostaviIzgled runs here only when there is no current type row or UcitajOpisMjerenja fails. The
// technical-report row is then renamed from the status-bar text and RazvojnoRacunalo.
void TForm_Postaje::aktiviraj()
{
    const ClientDataSet &tipovi = dm_.A_Mjerenja;
    if (!tipovi.isActive() || tipovi.currentRow() < 0 || !dm_.UcitajOpisMjerenja(tipovi.asInt(QStringLiteral("TIP_MJERENJA"))))
        PostaviIzgled();
    stavke_[GrupaIzvjestaji]->item(IzvjestajTehnicki)->setText(QString::fromStdString(NaslovTehnickogZapisnika(
        glavni_.statusnaTraka()->text().toStdString(), RazvojnoRacunalo.toStdString())));
}

// A spontaneous hide, such as one from the window system, changes nothing. A hide by the program
// closes the measurement hook and all datasets, and forgets any pending activation.
void TForm_Postaje::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (ZatvoriMjerenja)
        ZatvoriMjerenja();
    dm_.A_Dodinfo.close();
    dm_.A_Profili.close();
    dm_.A_Vodomjerenja.close();
    dm_.A_Podaci.close();
    dm_.A_Mjerenja_1.close();
    dm_.A_postaje_sve.close();
    // A series filter belongs to this opening: the next station starts with all its years.
    dm_.A_Podaci.clearFilter();
    aktivacijaObavljena_ = false;
}

// Only a left-button release on prikaz_ is consumed. Every other event goes on to the base filter.
bool TForm_Postaje::eventFilter(QObject *objekt, QEvent *dogadaj)
{
    if (objekt == prikaz_ && dogadaj->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(dogadaj)->button() == Qt::LeftButton) {
        PrikazClick();
        return true;
    }
    return QWidget::eventFilter(objekt, dogadaj);
}

void TForm_Postaje::odabranCvor(const QModelIndex &index)
{
    serije_.OdaberiCvor(index);
}

// Runs the action for row stavka of group grupa. Empty hooks are skipped through pozovi, and rows
// with no case here do nothing.
void TForm_Postaje::StavkaKliknuta(int grupa, int stavka)
{
    const auto pozovi = [](const std::function<void()> &kuka) {
        if (kuka)
            kuka();
    };
    switch (grupa) {
    case GrupaStanica:
        switch (stavka) {
        case DodatneInformacije: pozovi(OtvoriDodatneInformacije); break;
        case KomentarStanice: prikaziMemo(MemoPostaje::KomentarStanice); break;
        case HistorijatStanice: prikaziMemo(MemoPostaje::HistorijatStanice); break;
        case PodaciOMjerenju: pozovi(OtvoriMjerenja); break;
        default: break;
        }
        break;
    case GrupaPodaci: {
        // Keeps the cast to StavkaPodataka within the data rows. A row then runs only when
        // StavkaPodatakaDjeluje allows it for the current type and subtype.
        if (stavka < 0 || stavka >= BrojStavkiPodataka)
            break;
        const auto s = StavkaPodataka(stavka);
        if (!StavkaPodatakaDjeluje(s, OpisMjerenja.Tip, OpisMjerenja.Podtip))
            break;
        switch (s) {
        case StavkaPodataka::TabelaDnevnih:
        case StavkaPodataka::TabelaSatnih:
        case StavkaPodataka::GrafPodataka: prikaziGodinu(s); break;
        case StavkaPodataka::Komentar: prikaziMemo(MemoPostaje::KomentarGodine); break;
        case StavkaPodataka::Vodomjerenja: pozovi(OtvoriVodomjerenja); break;
        case StavkaPodataka::Profil: pozovi(OtvoriProfile); break;
        case StavkaPodataka::Krivulje: pozovi(OtvoriKrivulje); break;
        }
        break;
    }
    case GrupaIzvjestaji:
        switch (stavka) {
        case IzvjestajHistorijat: ispisHistorijata(); break;
        case IzvjestajTehnicki: ispisTehnickog(); break;
        case Ispisi:
            // The print dialog's title is built from the station name, its watercourse and the
            // kind of measurement.
            if (OtvoriIspise)
                OtvoriIspise(QString::fromStdString(
                    NaslovIspisa(dm_.A_postaje_sve.asString(QStringLiteral("IME")).toStdString(),
                                 dm_.A_postaje_sve.asString(QStringLiteral("IME_VODOTOKA")).toStdString(),
                                 dm_.A_Mjerenja.asString(QStringLiteral("VRSTA_MJERENJA")).toStdString())));
            break;
        default: break;
        }
        break;
    default: break;
    }
}

// For a graph, PripremiGraf runs before the year is prepared. If PripremiOdabranuGodinu fails, no
// view opens.
void TForm_Postaje::prikaziGodinu(StavkaPodataka stavka)
{
    const bool graf = stavka == StavkaPodataka::GrafPodataka;
    if (graf && PripremiGraf)
        PripremiGraf();
    if (!PripremiOdabranuGodinu(dm_, graf))
        return;
    // Binds a reference to the chosen hook member. The daily table, hourly table and graph each
    // have their own hook.
    const std::function<void()> &otvori = stavka == StavkaPodataka::TabelaDnevnih ? OtvoriTabeluDnevnih
                                          : stavka == StavkaPodataka::TabelaSatnih ? OtvoriSatnePodatke
                                                                                   : OtvoriGraf;
    if (otvori)
        otvori();
}

// For a year comment, the key comes from the current A_Podaci row; for station memos it comes from
// A_Postaja. The method returns silently when that row is missing. IzvorMemoaPostaje gives the
// table, column and condition, the value is fetched through A_postaje_sve, and a failed fetch
// throws. The title joins the memo kind, the station name and, for a year comment, the year.
void TForm_Postaje::prikaziMemo(MemoPostaje memo)
{
    qint64 kljuc = 0;
    QString godina;
    if (memo == MemoPostaje::KomentarGodine) {
        // Without a year row there is no comment to fetch.
        const ClientDataSet &godine = dm_.A_Podaci;
        if (!godine.isActive() || godine.currentRow() < 0)
            return;
        kljuc = godine.asInt(QStringLiteral("KOD"));
        godina = godine.asString(QStringLiteral("GODINA"));
    } else {
        const ClientDataSet &postaja = dm_.A_Postaja;
        if (!postaja.isActive() || postaja.currentRow() < 0)
            return;
        kljuc = postaja.asInt(QStringLiteral("KOD"));
    }
    memo_->tekst()->clear();
    const IzvorMemoa izvor = IzvorMemoaPostaje(memo, kljuc);
    const std::optional<QVariant> tekst =
        dm_.A_postaje_sve.fetchValue(QString::fromStdString(izvor.tablica), QString::fromStdString(izvor.stupac),
                                     QString::fromStdString(izvor.uvjet));
    if (!tekst)
        Neuspjeh(dm_.A_postaje_sve);
    memo_->PostaviMemo(tekst->toString());
    memo_->setWindowTitle(QString::fromStdString(
        NaslovMemoa(memo, dm_.A_postaje_sve.asString(QStringLiteral("IME")).toStdString(), godina.toStdString())));
    // exec blocks until the memo dialog closes.
    memo_->exec();
}

// Shows or closes the Info window. With no Info set, it does nothing.
void TForm_Postaje::prikaziNapredak(bool prikazi)
{
    if (!Info)
        return;
    if (prikazi)
        Info->PrikaziOdmah();
    else
        Info->close();
}

// Closing before reopening forces a fresh query, because otvori skips a dataset that is already
// active.
void TForm_Postaje::ponovoUcitajPostaju()
{
    dm_.A_postaje_sve.close();
    otvori(dm_.A_postaje_sve);
}

void TForm_Postaje::ispisHistorijata()
{
    // Groundwater stations keep no history.
    if (dm_.A_postaje_sve.asInt(QStringLiteral("HIDROLOSKO_MJERENJE")) == 2 || !IspisHistorijata)
        return;
    // The guard's destructor closes the progress window when the block ends, including when
    // ponovoUcitajPostaju throws. Printing then runs after the window has closed.
    struct Napredak {
        TForm_Postaje &p;
        ~Napredak() { p.prikaziNapredak(false); }
    };
    {
        prikaziNapredak(true);
        Napredak kraj{*this};
        ponovoUcitajPostaju();
    }
    IspisHistorijata(QString::fromStdString(NazivOrganizacije(glavni_.statusnaTraka()->text().toStdString())));
}

void TForm_Postaje::ispisTehnickog()
{
    if (!IspisTehnickogZapisnika)
        return;
    // The technical dataset is closed on every exit from this method, including a throw, so it is
    // never left open after printing.
    struct Kraj {
        ClientDataSet &tehnicki;
        ~Kraj() { tehnicki.close(); }
    } zatvori{dm_.A_Tehnicki};
    {
        struct Napredak {
            TForm_Postaje &p;
            ~Napredak() { p.prikaziNapredak(false); }
        };
        prikaziNapredak(true);
        Napredak kraj{*this};
        ponovoUcitajPostaju();
        dm_.A_Tehnicki.close();
        otvori(dm_.A_Tehnicki);
    }
    // The technical dataset is reopened fresh, like the station. If it has no rows, nothing is
    // printed.
    if (!dm_.A_Tehnicki.isEmpty())
        IspisTehnickogZapisnika(QString::fromStdString(NazivOrganizacije(glavni_.statusnaTraka()->text().toStdString())));
}

} // namespace rivomar
