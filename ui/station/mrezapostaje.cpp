/*
 * Shows chosen fields of a ClientDataSet as a read-only table, with one row per record and one
 * column per StupacMreze. data converts each field according to its column's Prikaz. For columns
 * with a colour rule, it has BojeCelijeGodine compute the cell colours from several fields of the
 * record. The delegate asks the same model for the selected-state colours, so a selected cell can
 * keep its own colour instead of the style's highlight. Resets of the dataset are passed on as
 * resets, and any change in it as a change of the whole table.
 */
#include "ui/station/mrezapostaje.h"

#include "core/izgledpostaje.h"
#include "data/clientdataset.h"

#include <QColor>

namespace rivomar {

// QColor takes each component as an integer from 0 to 255.
QColor UBoju(const Boja &boja)
{
    return QColor(boja.r, boja.g, boja.b);
}

ModelMrezePostaje::ModelMrezePostaje(ClientDataSet &skup, std::vector<StupacMreze> stupci, QObject *parent)
    : QAbstractTableModel(parent)
    , skup_(skup)
    , stupci_(std::move(stupci))
{
    // Mirroring the dataset's reset means rows are recounted whenever the dataset reloads.
    connect(&skup_, &QAbstractItemModel::modelAboutToBeReset, this, &ModelMrezePostaje::beginResetModel);
    connect(&skup_, &QAbstractItemModel::modelReset, this, &ModelMrezePostaje::endResetModel);
    // The whole table is marked changed because a cell's colour can depend on other fields of its
    // record. An empty table emits nothing, since index(-1, ...) would be invalid.
    connect(&skup_, &QAbstractItemModel::dataChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

int ModelMrezePostaje::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : skup_.recordCount();
}

int ModelMrezePostaje::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(stupci_.size());
}

BojeCelije ModelMrezePostaje::Boje(const QModelIndex &index, bool odabrana) const
{
    // Invalid indexes, columns past the list and columns without a colour rule get no colours.
    if (!index.isValid() || index.column() >= int(stupci_.size()) || !stupci_[std::size_t(index.column())].boje)
        return {};
    const int r = index.row();
    // A null field becomes nullopt, so the colour rule can tell a missing value from zero.
    const auto broj = [&](const char *polje) -> std::optional<std::int64_t> {
        const QVariant v = skup_.value(r, QLatin1String(polje));
        return v.isNull() ? std::nullopt : std::optional<std::int64_t>(v.toLongLong());
    };
    const auto tekst = [&](const char *polje) { return skup_.asString(r, QLatin1String(polje)).toStdString(); };
    // These seven fields are read by name from row r, whatever field the column itself shows.
    const RedakGodineZaBoje redak{broj("VERZIJA_ZAPISA"),  tekst("IMA_DNEVNE"), tekst("IMA_SATNE"),
                                  tekst("IMA_KOMENTAR"),   broj("ATRIBUTI_GODINE_DNEVNI"),
                                  broj("ATRIBUTI_GODINE_SATNI"), tekst("_kota_nule")};
    // odabrana picks the selected-state colours. data passes false and the delegate passes true.
    return BojeCelijeGodine(*stupci_[std::size_t(index.column())].boje, redak, odabrana);
}

QVariant ModelMrezePostaje::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= int(stupci_.size()))
        return {};
    const StupacMreze &stupac = stupci_[std::size_t(index.column())];
    const QVariant v = skup_.value(index.row(), stupac.polje);
    switch (role) {
    case Qt::DisplayRole:
        // A null field shows as an empty string in every Prikaz.
        if (v.isNull())
            return QString();
        switch (stupac.prikaz) {
        // Check-box columns show no text. Their value comes through CheckStateRole instead.
        case StupacMreze::Prikaz::Kvacica: return {};
        case StupacMreze::Prikaz::Datum:
            // The time of day is dropped, leaving the date as day, month and year separated by
            // dots.
            return skup_.asDateTime(index.row(), stupac.polje).date().toString(QStringLiteral("dd. MM. yyyy."));
        case StupacMreze::Prikaz::Broj:
            // The number is formatted by TekstPoUzorku with the column's pattern, for example the
            // column's decimal places.
            return QString::fromStdString(TekstPoUzorku(v.toDouble(), stupac.uzorak.toStdString()));
        case StupacMreze::Prikaz::Tekst: return v.toString();
        }
        return {};
    case Qt::CheckStateRole:
        if (stupac.prikaz != StupacMreze::Prikaz::Kvacica)
            return {};
        // Only the exact text D checks the box. N, any other text and null, which becomes an empty
        // string, are all unchecked.
        return v.toString() == QStringLiteral("D") ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        switch (stupac.prikaz) {
        case StupacMreze::Prikaz::Broj: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case StupacMreze::Prikaz::Tekst:
            // Text columns align left, except GODINA in any letter case, which falls through to
            // centre.
            if (stupac.polje.compare(QStringLiteral("GODINA"), Qt::CaseInsensitive) != 0)
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        default: break;
        }
        // Check boxes, dates and the year column end up centred.
        return QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        // These are the unselected colours. Selected cells get theirs from BojeMrezeGodina.
        const BojeCelije boje = Boje(index, false);
        return boje.pozadina ? QVariant(UBoju(*boje.pozadina)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const BojeCelije boje = Boje(index, false);
        return boje.slova ? QVariant(UBoju(*boje.slova)) : QVariant();
    }
    default: return {};
    }
}

QVariant ModelMrezePostaje::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and section numbers outside the column list get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(stupci_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return stupci_[std::size_t(section)].naslov;
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ModelMrezePostaje::flags(const QModelIndex &index) const
{
    // No editable flag is given, so views cannot start an edit.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void BojeMrezeGodina::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *model = qobject_cast<const ModelMrezePostaje *>(index.model());
    // Unselected cells already get their colours from data, so the delegate only changes selected
    // ones.
    if (!model || !(option->state & QStyle::State_Selected))
        return;
    const BojeCelije boje = model->Boje(index, true);
    // Without a selected-state colour, the style's normal highlight stays.
    if (!boje.pozadina)
        return;
    // Clearing the selected flag stops the style from painting its highlight over the background
    // brush.
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = UBoju(*boje.pozadina);
    if (boje.slova)
        option->palette.setColor(QPalette::Text, UBoju(*boje.slova));
}

} // namespace rivomar
