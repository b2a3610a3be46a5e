#pragma once

#include "core/izgledpostaje.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace rivomar {

class ClientDataSet;

// One column of a station-window grid: its title, the field it shows and how.
struct StupacMreze {
    QString naslov;
    QString polje;
    int sirina = 10; // characters
    enum class Prikaz { Tekst, Kvacica, Datum, Broj } prikaz = Prikaz::Tekst;
    QString uzorak; // number pattern of Prikaz::Broj
    std::optional<StupacGodina> boje; // colouring rule of the year grids
};

// A few fields of a dataset as a read-only grid: check boxes for "D"/"N" columns and the
// year grids' cell colours, which core computes from the row.
class ModelMrezePostaje : public QAbstractTableModel {
    Q_OBJECT

public:
    ModelMrezePostaje(ClientDataSet &skup, std::vector<StupacMreze> stupci, QObject *parent = nullptr);

    const std::vector<StupacMreze> &stupci() const { return stupci_; }
    ClientDataSet &skup() const { return skup_; }
    // The colours of a year-grid cell in the given state; none for other grids.
    BojeCelije Boje(const QModelIndex &index, bool odabrana) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ClientDataSet &skup_;
    std::vector<StupacMreze> stupci_;
};

// Paints a year grid's cells in core's colours, the selected one included where core
// keeps a colour for it (the year column).
class BojeMrezeGodina : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

QColor UBoju(const Boja &boja);

} // namespace rivomar
