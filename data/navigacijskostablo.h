#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <vector>

namespace rivomar {

class ClientDataSet;
class TRIVODM;

// The navigation tree as an item model over the data module's chain: measurement kinds,
// basins, watercourses, stations and measurement types. A node's children are read from
// the detail dataset when the node is chosen or expanded, which moves the chain to it, as
// a data-aware tree does. Node texts follow the templates of their measurement kind.
class NavigacijskoStablo : public QAbstractItemModel {
    Q_OBJECT

public:
    static constexpr int BrojRazina = 5;
    static constexpr int RazinaRole = Qt::UserRole + 1;
    static constexpr int KljucRole = Qt::UserRole + 2;
    // Measurement kind whose templates show stations by code and object designation.
    static constexpr int VrstaPodzemne = 2;

    explicit NavigacijskoStablo(TRIVODM &dm, QObject *parent = nullptr);
    ~NavigacijskoStablo() override;

    // Reads the kinds from the opened chain; the tree is empty before the login.
    void Napuni();

    static int Razina(const QModelIndex &index);
    // Moves every dataset of the chain down to the node's row and reads its children.
    // False when a row is gone from the database since the node was read.
    bool OdaberiCvor(const QModelIndex &index);
    // The node of the chain's current rows down to the given level, read where needed;
    // invalid when a dataset on the way has no current row.
    QModelIndex CvorLanca(int razina);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Cvor;

    Cvor *cvor(const QModelIndex &index) const;
    QModelIndex indeksCvora(const Cvor *c) const;
    ClientDataSet &skup(int razina) const;
    void napuniDjecu(Cvor *c);
    void posloziPostajePoVrsti();

    TRIVODM &dm_;
    std::unique_ptr<Cvor> korijen_;
};

} // namespace rivomar
