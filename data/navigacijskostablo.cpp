/*
 * Builds a lazily read tree model over five chained datasets of the data module, one per level,
 * whose current rows form a master-detail chain. napuniDjecu turns every record of a level's
 * dataset into a child node keyed by that level's key field and labelled by a template chosen by
 * the node's measurement kind. OdaberiCvor first moves each dataset on the path from the top down
 * to the node's key, so that the next dataset holds exactly that node's children. fetchMore and
 * CvorLanca rely on the same pair, and posloziPostajePoVrsti rewrites the station query's ordering
 * whenever the kinds dataset scrolls.
 */
#include "data/navigacijskostablo.h"

#include "core/predlozak.h"
#include "data/rivodm.h"

#include <array>

namespace rivomar {

namespace {

// Key field per level, indexed by razina: the first four levels are matched on KOD, the last one
// on TIP_MJERENJA.
const char *const kljucRazine[NavigacijskoStablo::BrojRazina] = {"KOD", "KOD", "KOD", "KOD", "TIP_MJERENJA"};

// Templates per level: the groundwater kind, then every other kind.
const std::array<std::array<const char *, 2>, NavigacijskoStablo::BrojRazina> predlosci{{
    {"\"IME\"", "\"IME\""},
    {"\"IME\"     stanica: \"BROJ_POSTAJA\"", "\"IME\"     vodotokova: \"BROJ_VODOTOKOVA\", stanica: \"BROJ_POSTAJA\""},
    {"\"IME\"    stanica: \"BROJ_POSTAJA\"", "\"IME\"    stanica: \"BROJ_POSTAJA\""},
    {"\"SIFRA\"   \"IME\"     [\"_IME_OBJEKTA\"]    \"_AKTIVNA\"", "\"IME\"  \"_AKTIVNA\""},
    {"\"VRSTA_MJERENJA\"   \"GODINE_MJERENJA\"", "\"VRSTA_MJERENJA\"   \"GODINE_MJERENJA\""},
}};

} // namespace

struct NavigacijskoStablo::Cvor {
    // -1 marks the invisible root; real nodes have levels 0 to BrojRazina - 1.
    int razina = -1;
    QVariant kljuc;
    QString tekst;
    Cvor *roditelj = nullptr;
    std::vector<std::unique_ptr<Cvor>> djeca;
    // Set once the children have been read, even when none were found, so an empty level is not
    // read again on expansion.
    bool procitan = false;

    // Walks up to the level-0 ancestor, whose key is the measurement kind; on a level-0 node the
    // loop does not run and its own key is returned.
    int vrsta() const
    {
        const Cvor *c = this;
        while (c->razina > 0)
            c = c->roditelj;
        return c->kljuc.toInt();
    }
    // Linear search of the parent's children, so it needs a parent; indeksCvora never calls it for
    // the root.
    int red() const
    {
        for (std::size_t i = 0; i < roditelj->djeca.size(); ++i)
            if (roditelj->djeca[i].get() == this)
                return int(i);
        return -1;
    }
};

NavigacijskoStablo::NavigacijskoStablo(TRIVODM &dm, QObject *parent)
    : QAbstractItemModel(parent)
    , dm_(dm)
    , korijen_(std::make_unique<Cvor>())
{
    // Each move of the kinds dataset checks the station ordering again for the new current kind.
    connect(&dm_.A_HM, &ClientDataSet::afterScroll, this, &NavigacijskoStablo::posloziPostajePoVrsti);
}

NavigacijskoStablo::~NavigacijskoStablo() = default;

ClientDataSet &NavigacijskoStablo::skup(int razina) const
{
    // Order matches the levels 0 to 4, so razina must lie in that range.
    ClientDataSet *skupovi[BrojRazina] = {&dm_.A_HM, &dm_.A_Sliv, &dm_.A_Vodotok, &dm_.A_Postaja, &dm_.A_Mjerenja};
    return *skupovi[razina];
}

void NavigacijskoStablo::Napuni()
{
    // The reset drops every old node at once so that no view keeps an index into them; the top
    // level is then inserted as ordinary rows.
    beginResetModel();
    korijen_ = std::make_unique<Cvor>();
    endResetModel();
    napuniDjecu(korijen_.get());
}

// Stations are listed by code under the groundwater kind and by name under the others.
void NavigacijskoStablo::posloziPostajePoVrsti()
{
    ClientDataSet &postaje = dm_.A_Postaja;
    // The ordering is expected on the third CRLF-separated line of the SQL; a text with fewer
    // lines is left alone.
    QStringList linije = postaje.sqlText().split(QStringLiteral("\r\n"));
    if (linije.size() < 3)
        return;
    const QString poredak = dm_.A_HM.asInt(QStringLiteral("KOD")) == VrstaPodzemne
                                ? QStringLiteral("  order by  SIFRA")
                                : QStringLiteral("  order by  IME  COLLATE PXW_SLOV");
    // An unchanged ordering means no reopen, so scrolling within one kind does not reread the
    // stations.
    if (linije[2] == poredak)
        return;
    linije[2] = poredak;
    // Activity is noted before closing so that only what was open is reopened, and the
    // measurements only after the stations reopened successfully.
    const bool postajeOtvorene = postaje.isActive();
    const bool mjerenjaOtvorena = dm_.A_Mjerenja.isActive();
    postaje.close();
    postaje.setSqlText(linije.join(QStringLiteral("\r\n")));
    if (postajeOtvorene && postaje.open() && mjerenjaOtvorena)
        dm_.A_Mjerenja.open();
}

void NavigacijskoStablo::napuniDjecu(Cvor *c)
{
    // Children sit one level below their node: the root's -1 gives level 0, and a node at the last
    // level gets none.
    const int razina = c->razina + 1;
    if (razina >= BrojRazina)
        return;
    ClientDataSet &d = skup(razina);
    std::vector<std::unique_ptr<Cvor>> djeca;
    // An inactive dataset yields no children, yet the node is still marked as read.
    if (d.isActive()) {
        // Nodes below level 0 inherit the kind of their level-0 ancestor, while a level-0 child is
        // itself a kind, so its own key picks the template.
        const int vrsta = razina == 0 ? 0 : c->vrsta();
        for (int r = 0; r < d.recordCount(); ++r) {
            auto dijete = std::make_unique<Cvor>();
            dijete->razina = razina;
            dijete->roditelj = c;
            dijete->kljuc = d.value(r, QString::fromLatin1(kljucRazine[razina]));
            const int vrstaDjeteta = razina == 0 ? dijete->kljuc.toInt() : vrsta;
            // For example, a station (level 3) under kind 2 gets the first template with SIFRA,
            // IME, _IME_OBJEKTA and _AKTIVNA; under any other kind only IME and _AKTIVNA are
            // shown. Each field the template names is read as a string from row r.
            const char *predlozak = predlosci[std::size_t(razina)][vrstaDjeteta == VrstaPodzemne ? 0 : 1];
            dijete->tekst = QString::fromStdString(PopuniPredlozak(predlozak, [&](std::string_view polje) {
                return d.asString(r, QString::fromUtf8(polje.data(), qsizetype(polje.size()))).toStdString();
            }));
            djeca.push_back(std::move(dijete));
        }
    }
    // The old children are removed and the new ones inserted as two separate notifications, each
    // wrapping the actual change of the vector.
    const QModelIndex roditelj = indeksCvora(c);
    if (!c->djeca.empty()) {
        beginRemoveRows(roditelj, 0, int(c->djeca.size()) - 1);
        c->djeca.clear();
        endRemoveRows();
    }
    c->procitan = true;
    if (!djeca.empty()) {
        beginInsertRows(roditelj, 0, int(djeca.size()) - 1);
        c->djeca = std::move(djeca);
        endInsertRows();
    }
}

bool NavigacijskoStablo::OdaberiCvor(const QModelIndex &index)
{
    // The root, reached through an invalid index, cannot be chosen.
    Cvor *c = cvor(index);
    if (!c || c == korijen_.get())
        return false;
    // The path is collected bottom-up and put in top-down order by inserting at the front, because
    // a dataset can only be positioned after its master above it.
    std::vector<Cvor *> put;
    for (Cvor *p = c; p != korijen_.get(); p = p->roditelj)
        put.insert(put.begin(), p);
    for (Cvor *p : put) {
        ClientDataSet &d = skup(p->razina);
        // If a dataset cannot be opened or the key is no longer found, the datasets stay where
        // they got to and false is returned.
        if (!d.isActive() && !d.open())
            return false;
        const QString polje = QString::fromLatin1(kljucRazine[p->razina]);
        // locate is skipped when the current row already has the key, so a dataset that is already
        // in place is not moved.
        if (d.value(polje) != p->kljuc && !d.locate(polje, p->kljuc))
            return false;
    }
    // Children are read only once here; CvorLanca reads them again when a key is missing.
    if (!c->procitan)
        napuniDjecu(c);
    return true;
}

// Matches each level's current key among the children of the node above. For example, razina 2
// walks kinds, basins and watercourses and returns the node of the watercourse dataset's current
// row.
QModelIndex NavigacijskoStablo::CvorLanca(int razina)
{
    Cvor *c = korijen_.get();
    // A razina past the last level stops at level 4; a negative one skips the loop and returns the
    // root's invalid index.
    for (int r = 0; r <= razina && r < BrojRazina; ++r) {
        if (!c->procitan)
            napuniDjecu(c);
        ClientDataSet &d = skup(r);
        if (!d.isActive() || d.currentRow() < 0)
            return {};
        const QVariant kljuc = d.value(QString::fromLatin1(kljucRazine[r]));
        Cvor *sljedeci = nullptr;
        // If a key occurs more than once, the last match is taken.
        for (const auto &dijete : c->djeca)
            if (dijete->kljuc == kljuc)
                sljedeci = dijete.get();
        if (!sljedeci) {
            // The node was read before the rows changed: read its children again.
            napuniDjecu(c);
            for (const auto &dijete : c->djeca)
                if (dijete->kljuc == kljuc)
                    sljedeci = dijete.get();
        }
        if (!sljedeci)
            return {};
        c = sljedeci;
    }
    return indeksCvora(c);
}

int NavigacijskoStablo::Razina(const QModelIndex &index)
{
    // Read through RazinaRole; an invalid index gives -1, the root's level.
    return index.isValid() ? index.data(RazinaRole).toInt() : -1;
}

NavigacijskoStablo::Cvor *NavigacijskoStablo::cvor(const QModelIndex &index) const
{
    // An invalid index stands for the root, so calls with a default parent address the top level.
    return index.isValid() ? static_cast<Cvor *>(index.internalPointer()) : korijen_.get();
}

QModelIndex NavigacijskoStablo::indeksCvora(const Cvor *c) const
{
    if (c == korijen_.get())
        return {};
    return createIndex(c->red(), 0, const_cast<Cvor *>(c));
}

QModelIndex NavigacijskoStablo::index(int row, int column, const QModelIndex &parent) const
{
    const Cvor *c = cvor(parent);
    // Only one column; rows out of range give an invalid index instead of reaching into the
    // vector.
    if (column != 0 || row < 0 || row >= int(c->djeca.size()))
        return {};
    return createIndex(row, 0, c->djeca[std::size_t(row)].get());
}

QModelIndex NavigacijskoStablo::parent(const QModelIndex &index) const
{
    const Cvor *c = cvor(index);
    // Top-level nodes have the root as parent, which is returned as an invalid index.
    if (!index.isValid() || c->roditelj == korijen_.get())
        return {};
    return indeksCvora(c->roditelj);
}

int NavigacijskoStablo::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    return parent.column() > 0 ? 0 : int(cvor(parent)->djeca.size());
}

int NavigacijskoStablo::columnCount(const QModelIndex &) const { return 1; }

QVariant NavigacijskoStablo::data(const QModelIndex &index, int role) const
{
    const Cvor *c = cvor(index);
    // The root carries no data.
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return c->tekst;
    case RazinaRole: return c->razina;
    case KljucRole: return c->kljuc;
    default: return {};
    }
}

bool NavigacijskoStablo::hasChildren(const QModelIndex &parent) const
{
    const Cvor *c = cvor(parent);
    // Before reading, every node above the last level reports children so that views show an
    // expander; after reading, only real children count.
    return c->procitan ? !c->djeca.empty() : c->razina < BrojRazina - 1;
}

bool NavigacijskoStablo::canFetchMore(const QModelIndex &parent) const
{
    const Cvor *c = cvor(parent);
    // The root passes this check too while unread, since its razina of -1 is below the last level.
    return !c->procitan && c->razina < BrojRazina - 1;
}

void NavigacijskoStablo::fetchMore(const QModelIndex &parent)
{
    // A real node is fetched by choosing it, which also moves the datasets; the root needs no
    // positioning.
    if (parent.isValid())
        OdaberiCvor(parent);
    else
        napuniDjecu(korijen_.get());
}

} // namespace rivomar
