#pragma once

#include "ui/data/modeltabelecelija.h"

#include <QTableView>

class QLabel;

namespace rivomar {

// The string grid of the data tables: fixed first row and column, cells 55 × 16 pixels,
// per-cell colours, alignment and hint, nothing editable. The top-left cell (the year, or
// "nema" while the grid waits for a record) sits in the corner of the two headers.
class PrikazTabele : public QTableView {
    Q_OBJECT

public:
    PrikazTabele(const TabelaCelija &tabela, int vidljivihRedaka, QWidget *parent = nullptr);

    // Shows the grid as it is filled now.
    void Osvjezi();

    ModelTabeleCelija &modelTabele() { return model_; }
    QLabel *kut() const { return kut_; }

protected:
    void updateGeometries() override;

private:
    const TabelaCelija &tabela_;
    ModelTabeleCelija model_;
    QLabel *kut_;
};

} // namespace rivomar
