/*
 * Shows A_Mjerenja's rows as top-level type nodes and, under the current type only, A_Mjerenja_1's
 * rows as series nodes, copying their texts into two vectors whenever either dataset resets. Type
 * nodes carry internal id 0 and series nodes their type's row plus one, so parent() and JeSerija
 * need no lookup. A reset of A_Mjerenja rebuilds the whole model and then rereads the series,
 * while a reset of A_Mjerenja_1 only swaps the current type's children. OdaberiCvor works the
 * other way, moving the datasets and filtering A_Podaci to match a chosen node.
 */
#include "data/stabloserija.h"

#include "data/rivodm.h"

namespace rivomar {

namespace {

// Series nodes carry their parent's row plus one, so that 0 marks a type node.
quintptr OznakaSerije(int redTipa)
{
    // Example: a series under the type in row 2 gets id 3, and parent() subtracts one to get row 2
    // back.
    return quintptr(redTipa) + 1;
}

} // namespace

StabloSerija::StabloSerija(TRIVODM &dm, QObject *parent)
    : QAbstractItemModel(parent)
    , dm_(dm)
{
    connect(&dm_.A_Mjerenja, &QAbstractItemModel::modelReset, this, &StabloSerija::procitajTipove);
    connect(&dm_.A_Mjerenja_1, &QAbstractItemModel::modelReset, this, &StabloSerija::procitajSerije);
    // Reading once here fills the tree from datasets that were already open before the model was
    // built.
    procitajTipove();
}

void StabloSerija::procitajTipove()
{
    // A full reset because every type row and series index goes stale; tipSerija_ is cleared so
    // that the series read below removes no rows from a model that no longer has them.
    beginResetModel();
    tipovi_.clear();
    serije_.clear();
    tipSerija_ = -1;
    const ClientDataSet &m = dm_.A_Mjerenja;
    for (int r = 0; r < m.recordCount(); ++r)
        tipovi_.push_back(m.asString(r, QStringLiteral("VRSTA_MJERENJA")) + QStringLiteral("   ")
                          + m.asString(r, QStringLiteral("GODINE_MJERENJA")));
    endResetModel();
    procitajSerije();
}

void StabloSerija::procitajSerije()
{
    if (tipSerija_ >= 0 && !serije_.empty()) {
        // Old series are removed as rows of their old parent before the vector is cleared, so
        // views drop their indexes first.
        beginRemoveRows(index(tipSerija_, 0), 0, int(serije_.size()) - 1);
        serije_.clear();
        endRemoveRows();
    }
    tipSerija_ = -1;
    const ClientDataSet &s = dm_.A_Mjerenja_1;
    const int tip = dm_.A_Mjerenja.currentRow();
    // No series are shown when there is no current type, its row lies beyond the list, or
    // A_Mjerenja_1 is closed; SerijeProcitane is then not emitted.
    if (tip < 0 || tip >= int(tipovi_.size()) || !s.isActive())
        return;
    tipSerija_ = tip;
    if (s.recordCount() > 0) {
        beginInsertRows(index(tip, 0), 0, s.recordCount() - 1);
        for (int r = 0; r < s.recordCount(); ++r)
            serije_.push_back(s.asString(r, QStringLiteral("PODVRSTA_MJERENJA")));
        endInsertRows();
    }
    emit SerijeProcitane();
}

bool StabloSerija::OdaberiCvor(const QModelIndex &index)
{
    if (!index.isValid())
        return false;
    ClientDataSet &godine = dm_.A_Podaci;
    if (!JeSerija(index)) {
        if (index.row() >= int(tipovi_.size()))
            return false;
        // The filter goes first: the type's years then arrive unfiltered, newest current.
        const bool bioFiltriran = godine.isFiltered();
        if (bioFiltriran)
            godine.clearFilter();
        // A different type row means a move; last() is called here only when the type stays the
        // same and a filter was just cleared.
        if (dm_.A_Mjerenja.currentRow() != index.row()) {
            if (!dm_.A_Mjerenja.moveTo(index.row()))
                return false;
        } else if (bioFiltriran) {
            godine.last();
        }
        return true;
    }
    // An index made for another type's series, e.g. id 3 while tipSerija_ is 1, is refused as
    // stale.
    if (int(index.internalId()) - 1 != tipSerija_ || index.row() >= int(serije_.size())
        || !dm_.A_Mjerenja_1.moveTo(index.row()))
        return false;
    // Filtering A_Podaci by the series' subtype leaves only that series' year rows, and last()
    // then makes the last of them current.
    godine.setFilter(QStringLiteral("PODTIP_MJERENJA"),
                     QString::number(dm_.A_Mjerenja_1.asInt(QStringLiteral("PODTIP_MJERENJA"))));
    godine.last();
    return true;
}

QModelIndex StabloSerija::CvorTekucegTipa() const
{
    const int tip = dm_.A_Mjerenja.currentRow();
    return tip >= 0 && tip < int(tipovi_.size()) ? index(tip, 0) : QModelIndex();
}

QModelIndex StabloSerija::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(tipovi_.size()) ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    // Only the type whose series were read has children; series nodes never have any.
    if (JeSerija(parent) || parent.row() != tipSerija_ || row >= int(serije_.size()))
        return {};
    return createIndex(row, 0, OznakaSerije(parent.row()));
}

QModelIndex StabloSerija::parent(const QModelIndex &index) const
{
    if (!JeSerija(index))
        return {};
    return createIndex(int(index.internalId()) - 1, 0, quintptr(0));
}

int StabloSerija::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(tipovi_.size());
    if (JeSerija(parent) || parent.row() != tipSerija_)
        return 0;
    return int(serije_.size());
}

int StabloSerija::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant StabloSerija::data(const QModelIndex &index, int role) const
{
    // Display and tooltip return the same text; a type reads as VRSTA_MJERENJA, three spaces, then
    // GODINE_MJERENJA.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (JeSerija(index))
        return index.row() < int(serije_.size()) ? serije_[std::size_t(index.row())] : QString();
    return index.row() < int(tipovi_.size()) ? tipovi_[std::size_t(index.row())] : QString();
}

} // namespace rivomar
