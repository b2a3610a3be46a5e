#pragma once

#include "core/tabelacelija.h"

#include <QAbstractTableModel>

namespace rivomar {

// A core cell grid as a Qt model: row 0 of the grid becomes the horizontal header and
// column 0 the vertical one, so the month or day headings and the row labels stay in view
// while the values scroll. Only the first vidljivihRedaka rows of the grid are shown; the
// rest is kept for the text layouts that read the grid.
class ModelTabeleCelija : public QAbstractTableModel {
    Q_OBJECT

public:
    ModelTabeleCelija(const TabelaCelija &tabela, int vidljivihRedaka, QObject *parent = nullptr);

    // The grid has been refilled.
    void Osvjezi();

    // What one cell looks like in the role the view asks for.
    static QVariant PodatakCelije(const Celija &celija, int uloga);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const TabelaCelija &tabela_;
    int vidljivihRedaka_;
};

} // namespace rivomar
