/*
 * Shows a cell grid read-only in a table view through its cell model, and lays a label over the
 * corner where the two headers meet, holding the text of the grid's top-left cell. Osvjezi
 * refreshes the model and the label together, and updateGeometries keeps the label sized to the
 * headers.
 */
#include "ui/data/prikaztabele.h"

#include <QHeaderView>
#include <QLabel>

namespace rivomar {

PrikazTabele::PrikazTabele(const TabelaCelija &tabela, int vidljivihRedaka, QWidget *parent)
    : QTableView(parent), tabela_(tabela), model_(tabela, vidljivihRedaka), kut_(new QLabel(this))
{
    // model_ is a member, so the view gets its address and does not own it.
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(55);
    horizontalHeader()->setMinimumSectionSize(16);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(16);
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    kut_->setAlignment(Qt::AlignCenter);
    kut_->setAutoFillBackground(true);
    kut_->setBackgroundRole(QPalette::Button);
    Osvjezi();
}

void PrikazTabele::Osvjezi()
{
    model_.Osvjezi();
    kut_->setText(QString::fromStdString(tabela_(0, 0).tekst));
}

void PrikazTabele::updateGeometries()
{
    QTableView::updateGeometries();
    // Placed after the base layout so the header sizes are current; raise keeps the label above
    // the headers it overlaps.
    kut_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    kut_->raise();
}

} // namespace rivomar
