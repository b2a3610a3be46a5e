/*
 * Presents a TabelaCelija as a Qt table model. Grid row 0 and column 0 serve as the headers, and
 * the data cells are shifted by one in both directions. The grid is only referenced, never copied,
 * so it must outlive the model, and Osvjezi must be called after each refill so that views reread
 * it. Each cell's text, hint, colours and alignment are turned into Qt roles by PodatakCelije.
 */
#include "ui/data/modeltabelecelija.h"

#include <QBrush>
#include <QColor>

namespace rivomar {

namespace {

QColor boja(const Boja &b) { return QColor(b.r, b.g, b.b); }

Qt::Alignment poravnanje(Poravnanje p)
{
    switch (p) {
    case Poravnanje::Lijevo:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Poravnanje::Desno:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Poravnanje::Sredina:
        break;
    }
    return Qt::AlignCenter;
}

} // namespace

ModelTabeleCelija::ModelTabeleCelija(const TabelaCelija &tabela, int vidljivihRedaka, QObject *parent)
    : QAbstractTableModel(parent), tabela_(tabela), vidljivihRedaka_(std::min(vidljivihRedaka, tabela.Redaka()))
{
}

void ModelTabeleCelija::Osvjezi()
{
    // An empty reset is enough because the model holds nothing of its own; views drop everything
    // and read the grid again.
    beginResetModel();
    endResetModel();
}

QVariant ModelTabeleCelija::PodatakCelije(const Celija &celija, int uloga)
{
    switch (uloga) {
    case Qt::DisplayRole:
        return QString::fromStdString(celija.tekst);
    case Qt::ToolTipRole: {
        if (celija.napomena.empty())
            return {};
        // Hint lines end in line feed and carriage return; a tooltip wants line feeds only.
        QString napomena = QString::fromStdString(celija.napomena);
        napomena.remove(QLatin1Char('\r'));
        return napomena;
    }
    case Qt::BackgroundRole:
        return QBrush(boja(celija.pozadina));
    case Qt::ForegroundRole:
        return QBrush(boja(celija.slova));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(poravnanje(celija.poravnanje));
    default:
        return {};
    }
}

int ModelTabeleCelija::rowCount(const QModelIndex &parent) const
{
    // Grid row 0 is the header, so the data rows are one fewer. With 13 visible rows, the model
    // has 12, and model row 0 is grid row 1.
    return parent.isValid() ? 0 : vidljivihRedaka_ - 1;
}

int ModelTabeleCelija::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : tabela_.Stupaca() - 1;
}

QVariant ModelTabeleCelija::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The grid is indexed column first, then row, both shifted past the header row and column.
    return PodatakCelije(tabela_(index.column() + 1, index.row() + 1), role);
}

QVariant ModelTabeleCelija::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The fixed cells keep the header's own look; only their texts and hints come from the grid.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section + 1 < tabela_.Stupaca() ? PodatakCelije(tabela_(section + 1, 0), role) : QVariant();
    // Vertical section s reads grid cell (0, s+1), limited to the visible rows.
    return section + 1 < vidljivihRedaka_ ? PodatakCelije(tabela_(0, section + 1), role) : QVariant();
}

Qt::ItemFlags ModelTabeleCelija::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace rivomar
