#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <vector>

namespace rivomar {

class TRIVODM;

// The station window's tree of measurement types (A_Mjerenja) and, under the current type,
// its series (A_Mjerenja_1). Choosing a node moves those datasets to it and chooses the year
// rows that the year grids list: every year of a type, or the years of one series.
class StabloSerija : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit StabloSerija(TRIVODM &dm, QObject *parent = nullptr);

    static bool JeSerija(const QModelIndex &index) { return index.isValid() && index.internalId() != 0; }

    // Moves the datasets to the node and filters the year rows by the node: a type node
    // shows all its years, a series node those of its subtype; either way the newest year
    // is then the current one. False for a node that is no longer in the tree.
    bool OdaberiCvor(const QModelIndex &index);
    // The node of the current type.
    QModelIndex CvorTekucegTipa() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    // The current type's series were read again; views expand the type's node.
    void SerijeProcitane();

private:
    void procitajTipove();
    void procitajSerije();

    TRIVODM &dm_;
    std::vector<QString> tipovi_;
    std::vector<QString> serije_;
    // Row of the type whose series are read; -1 when none are.
    int tipSerija_ = -1;
};

} // namespace rivomar
