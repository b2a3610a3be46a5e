/*
 * Builds the main window from three panels made in code and switches it from the login layout to
 * the navigator when Prijava reports success. Selecting a node in the tree sets razina_, which
 * chooses the action bar's title, an icon, and which actions respond. The actions themselves are
 * callbacks set from outside. Search edits feed PretragaPostaja, and a hit at level 2 or deeper
 * selects that node of the chain in the tree. The edit's colour then reports the outcome.
 */
#include "ui/main/tglavni_prozor.h"

#include "data/prijava.h"
#include "data/rivodm.h"
#include "ui/main/slikeprograma.h"
#include "ui/main/stablospozadinom.h"
#include "ui/main/tform_obavjest.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace rivomar {

namespace {

// This is the tree's height before login. PrijavljenIzgled lifts the limit so the tree fills the
// column.
constexpr int VisinaStabla = 426;
// The order must match the button ids, because traziClick casts a button id straight to
// PretragaPostaja::Nacin.
const char *const naziviNacina[3] = {"vodotok", "ime stanice", "šifra stanice"};

} // namespace

QString NaslovAkcija(int razina, int hidroloskoMjerenje)
{
    switch (razina) {
    case 0: return QStringLiteral("Tip mjerenja");
    case 1: return QStringLiteral("Slivno područje");
    case 2:
        return hidroloskoMjerenje == 1   ? QStringLiteral("Vodotok")
               : hidroloskoMjerenje == 2 ? QStringLiteral("Područje")
                                         : QStringLiteral("???");
    case 3: return QStringLiteral("Stanica");
    case 4: return QStringLiteral("Mjerenje");
    default: return {};
    }
}

// dm, prijava and obavjest are held by reference and must outlive the window. The tree model and
// the search are built on the same dm. Zvuk starts out as the system beep until someone reassigns
// it.
TGlavni_prozor::TGlavni_prozor(TRIVODM &dm, Prijava &prijava, TForm_Obavjest &obavjest, QWidget *parent)
    : QMainWindow(parent)
    , Zvuk([] { QApplication::beep(); })
    , dm_(dm)
    , prijava_(prijava)
    , obavjest_(obavjest)
    , stablo_(dm)
    , pretraga_(dm)
{
    setWindowTitle(QStringLiteral("RIVOMAR"));
    setWindowIcon(IkonaPrograma());
    resize(788, 553);

    auto *sredina = new QWidget(this);
    auto *okvir = new QHBoxLayout(sredina);
    okvir->setContentsMargins(0, 0, 0, 0);
    okvir->setSpacing(0);
    lijevo_ = new QVBoxLayout;
    lijevo_->setSpacing(0);
    trakaPretrage_ = napraviTrakuPretrage();
    auto *stablo = new StabloSPozadinom(sredina);
    // The plain background is shown until login. The lighter one replaces it afterwards.
    stablo->PostaviPozadinu(PozadinaStabla(false));
    stablo1_ = stablo;
    // stablo_ is a member, so the model lives exactly as long as this window and its view.
    stablo1_->setModel(&stablo_);
    stablo1_->setHeaderHidden(true);
    stablo1_->setIndentation(19);
    stablo1_->setRootIsDecorated(true);
    stablo1_->setMouseTracking(true);
    stablo1_->setFixedHeight(VisinaStabla);
    panelPrijave_ = napraviPanelPrijave();
    lijevo_->addWidget(trakaPretrage_);
    // Top alignment keeps the fixed-height tree directly under the search bar instead of centring
    // it in the spare height.
    lijevo_->addWidget(stablo1_, 1, Qt::AlignTop);
    lijevo_->addWidget(panelPrijave_);
    okvir->addLayout(lijevo_, 1);
    trakaAkcija_ = napraviTrakuAkcija();
    okvir->addWidget(trakaAkcija_);
    setCentralWidget(sredina);

    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    // The search and action bars exist from the start but stay hidden until PrijavljenIzgled shows
    // them.
    trakaPretrage_->hide();
    trakaAkcija_->hide();

    // The selection model exists only after setModel, so this connection has to follow that call.
    connect(stablo1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { odabranCvor(index); });
    connect(&prijava_, &Prijava::StatusnaTrakaPromijenjena, status_, &QLabel::setText);
    connect(&prijava_, &Prijava::PrijavaUspjela, this, &TGlavni_prozor::PrijavljenIzgled);
    // exec runs a nested event loop, so this slot returns only when the notice is closed, which is
    // at least VrijemeCitanjaMs later.
    connect(&prijava_, &Prijava::PrikaziObavijest, this, [this](const QString &obavijest) {
        obavjest_.PostaviTekst(obavijest);
        obavjest_.exec();
    });
}

QWidget *TGlavni_prozor::napraviPanelPrijave()
{
    auto *panel = new QWidget(this);
    panel->setFixedHeight(71);
    auto *mreza = new QGridLayout(panel);
    mreza->addWidget(new QLabel(QStringLiteral("Prijava na poslužitelj baze podataka"), panel), 0, 0, 1, 5);
    mreza->addWidget(new QLabel(QStringLiteral("Korisnik:"), panel), 1, 0);
    korisnik_ = new QLineEdit(panel);
    mreza->addWidget(korisnik_, 1, 1);
    mreza->addWidget(new QLabel(QStringLiteral("Šifra:"), panel), 1, 2);
    lozinka_ = new QLineEdit(panel);
    lozinka_->setEchoMode(QLineEdit::Password);
    lozinka_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    mreza->addWidget(lozinka_, 1, 3);
    ok_ = new QPushButton(QStringLiteral("OK"), panel);
    ok_->setDefault(true);
    mreza->addWidget(ok_, 1, 4);
    // The credentials go to Prijava exactly as typed. The outcome comes back through the Prijava
    // signals connected in the constructor.
    connect(ok_, &QPushButton::clicked, this, [this] { prijava_.BitBtn1Click(korisnik_->text(), lozinka_->text()); });
    // Return in the password edit clicks OK, so both take the same path.
    connect(lozinka_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
    return panel;
}

QWidget *TGlavni_prozor::napraviTrakuPretrage()
{
    auto *traka = new QWidget(this);
    auto *red = new QHBoxLayout(traka);
    red->setContentsMargins(4, 2, 4, 2);
    izbor_ = new QButtonGroup(traka);
    auto *gumbi = new QVBoxLayout;
    gumbi->setSpacing(0);
    auto *gumbiRed = new QHBoxLayout;
    auto *editi = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *gumb = new QRadioButton(QString::fromUtf8(naziviNacina[i]), traka);
        izbor_->addButton(gumb, i);
        gumbiRed->addWidget(gumb);
        editiPretrage_[i] = new QLineEdit(traka);
        editi->addWidget(editiPretrage_[i]);
        // textEdited fires only when the user types, not on setText, so traziClick writing a
        // corrected text back does not close the search.
        connect(editiPretrage_[i], &QLineEdit::textEdited, this, [this] { pretraga_.Zatvori(); });
        connect(editiPretrage_[i], &QLineEdit::returnPressed, this, &TGlavni_prozor::traziClick);
    }
    editiPretrage_[2]->setMaxLength(4);
    gumbi->addLayout(gumbiRed);
    gumbi->addLayout(editi);
    red->addLayout(gumbi, 1);
    trazi_ = new QPushButton(QStringLiteral("Traži"), traka);
    red->addWidget(trazi_);
    connect(trazi_, &QPushButton::clicked, this, &TGlavni_prozor::traziClick);
    connect(izbor_, &QButtonGroup::idClicked, this, &TGlavni_prozor::promijenjenNacin);
    // setChecked does not emit idClicked, so the starting mode is applied by calling
    // promijenjenNacin directly. This enables only the name edit.
    izbor_->button(1)->setChecked(true);
    promijenjenNacin(1);
    // Two rows, the modes over their edits, as tall as they need to be.
    traka->setFixedHeight(traka->sizeHint().height());
    return traka;
}

QWidget *TGlavni_prozor::napraviTrakuAkcija()
{
    auto *traka = new QWidget(this);
    traka->setFixedWidth(84);
    auto *stupac = new QVBoxLayout(traka);
    stupac->setContentsMargins(0, 0, 0, 0);
    naslovAkcija_ = new QPushButton(QStringLiteral("Slivno područje"), traka);
    stupac->addWidget(naslovAkcija_);
    akcije_ = new QListWidget(traka);
    akcije_->setViewMode(QListView::IconMode);
    akcije_->setMovement(QListView::Static);
    akcije_->setFlow(QListView::TopToBottom);
    akcije_->setWordWrap(true);
    akcije_->setGridSize(QSize(80, 64));
    akcije_->setIconSize(QSize(32, 32));
    // Each item's row is the number AkcijaKliknuta switches on: 0 is Prikaz, 1 is all stations and
    // 2 is active stations. Rows 3 to 5 fall to its default and do nothing.
    const std::pair<const char *, QIcon> stavke[] = {
        {"Prikaz", IkonaPrikaza()},           {"Popis svih stanica", IkonaPopisa()},
        {"Popis   aktivnih stanica", IkonaPopisa()}, {"Brisanje", IkonaNeaktivno()},
        {"Promjena", IkonaNeaktivno()},       {"Korisnici", IkonaNeaktivno()},
    };
    for (const auto &[tekst, ikona] : stavke)
        akcije_->addItem(new QListWidgetItem(ikona, QString::fromUtf8(tekst)));
    stupac->addWidget(akcije_, 1);
    connect(akcije_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *stavka) { AkcijaKliknuta(akcije_->row(stavka)); });
    return traka;
}

QRadioButton *TGlavni_prozor::izborPretrage(int nacin) const
{
    // qobject_cast gives null when the id has no button or the button is not a radio button.
    return qobject_cast<QRadioButton *>(izbor_->button(nacin));
}

void TGlavni_prozor::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Focus moves to the user edit only while the login panel is still shown.
    if (korisnik_->isVisible())
        korisnik_->setFocus();
}

void TGlavni_prozor::PrijavljenIzgled(const QString &korisnik)
{
    // The cast holds because the constructor always creates stablo1_ as a StabloSPozadinom.
    static_cast<StabloSPozadinom *>(stablo1_)->PostaviPozadinu(PozadinaStabla(true));
    panelPrijave_->hide();
    trakaAkcija_->show();
    trakaPretrage_->show();
    // Clearing both size limits undoes setFixedHeight. Together with the empty alignment, this
    // lets the tree stretch into the space the hidden login panel leaves.
    stablo1_->setMinimumHeight(0);
    stablo1_->setMaximumHeight(QWIDGETSIZE_MAX);
    lijevo_->setAlignment(stablo1_, Qt::Alignment());
    // The name is appended to whatever title is current, so RIVOMAR becomes RIVOMAR [name].
    setWindowTitle(windowTitle() + QStringLiteral(" [") + korisnik + QStringLiteral("]"));
    // The tree model is filled only here, once the user is logged in.
    stablo_.Napuni();
}

void TGlavni_prozor::odabranCvor(const QModelIndex &index)
{
    // If stablo_.OdaberiCvor refuses the node, razina_, the title and the icons all stay as they
    // were.
    if (!index.isValid() || !stablo_.OdaberiCvor(index))
        return;
    razina_ = NavigacijskoStablo::Razina(index);
    // At level 2 the title depends on the basin kind, read from A_Sliv's current record.
    naslovAkcija_->setText(NaslovAkcija(razina_, int(dm_.A_Sliv.asInt(QStringLiteral("HIDROLOSKO_MJERENJE")))));
    // The icon changes at level 2. Levels up to 1 show the list picture, and deeper levels show
    // the unavailable one.
    akcije_->item(1)->setIcon(razina_ <= 1 ? IkonaPopisa() : IkonaNedostupno());
    // An open station window follows the station chosen here.
    if (razina_ == 3 && dm_.OknoPostajeVidljivo && dm_.OknoPostajeVidljivo())
        dm_.UcitajPostaju();
}

void TGlavni_prozor::AkcijaKliknuta(int stavka)
{
    switch (stavka) {
    case 0:
        // razina_ starts at -1, so nothing opens before the first selection.
        if (razina_ >= 2 && Prikaz)
            Prikaz(razina_);
        break;
    case 1:
        // Every level except 1, including -1 before any selection, gives the beep instead.
        if (razina_ != 1)
            Zvuk();
        else if (PopisSvihStanica)
            PopisSvihStanica();
        break;
    case 2:
        // When A_Sliv is open and its kind is 1, the active list opens at any level. Otherwise the
        // item behaves like the all-stations item.
        if (dm_.A_Sliv.isActive() && dm_.A_Sliv.asInt(QStringLiteral("HIDROLOSKO_MJERENJE")) == 1) {
            if (PopisAktivnihStanica)
                PopisAktivnihStanica();
        } else if (razina_ == 1) {
            if (PopisSvihStanica)
                PopisSvihStanica();
        } else {
            Zvuk();
        }
        break;
    default: break;
    }
}

void TGlavni_prozor::obojiEdite(const QColor &boja)
{
    for (QLineEdit *edit : editiPretrage_) {
        QPalette paleta = edit->palette();
        paleta.setColor(QPalette::Base, boja);
        edit->setPalette(paleta);
    }
}

void TGlavni_prozor::promijenjenNacin(int nacin)
{
    obojiEdite(BojaNormalna);
    for (int i = 0; i < 3; ++i) {
        // Only the chosen mode's edit is enabled and keeps its text. The others are cleared.
        editiPretrage_[i]->setEnabled(i == nacin);
        if (i != nacin)
            editiPretrage_[i]->clear();
    }
    // Changing mode also closes the current search.
    pretraga_.Zatvori();
}

void TGlavni_prozor::odaberiCvorLanca(int razina)
{
    const QModelIndex cvor = stablo_.CvorLanca(razina);
    if (!cvor.isValid())
        return;
    // scrollTo brings the node into view. setCurrentIndex then fires currentChanged, which runs
    // odabranCvor as a click would.
    stablo1_->scrollTo(cvor);
    stablo1_->setCurrentIndex(cvor);
}

void TGlavni_prozor::traziClick()
{
    // checkedId is -1 only when no button in the group is checked.
    const int nacin = izbor_->checkedId();
    if (nacin < 0)
        return;
    // Colours left from an earlier result are reset before the new search.
    obojiEdite(BojaNormalna);
    QLineEdit *edit = editiPretrage_[nacin];
    QString tekst = edit->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PretragaPostaja::Ishod ishod = pretraga_.Trazi(static_cast<PretragaPostaja::Nacin>(nacin), tekst);
    // Trazi may rewrite tekst, and the edit is updated only when it did.
    if (tekst != edit->text())
        edit->setText(tekst);
    // Only a hit at level 2 or deeper moves the selection in the tree, and that runs odabranCvor
    // while the wait cursor is still shown.
    if (ishod != PretragaPostaja::Ishod::NistaNePronadeno && pretraga_.RazinaPogotka() >= 2)
        odaberiCvorLanca(pretraga_.RazinaPogotka());
    // This restore pairs with the setOverrideCursor above. An unmatched set would leave the wait
    // cursor on the stack.
    QApplication::restoreOverrideCursor();
    QPalette paleta = edit->palette();
    // On a hit the edit keeps the normal colour set above. Nothing found turns it BojaNistaNadeno,
    // and no further hits turn it BojaNemaDaljnjih.
    if (ishod == PretragaPostaja::Ishod::NistaNePronadeno)
        paleta.setColor(QPalette::Base, BojaNistaNadeno);
    else if (ishod == PretragaPostaja::Ishod::NemaDaljnjih)
        paleta.setColor(QPalette::Base, BojaNemaDaljnjih);
    edit->setPalette(paleta);
}

} // namespace rivomar
