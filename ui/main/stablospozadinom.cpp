/*
 * Provides a tree view that paints a stored pixmap across its viewport before the rows. A delegate
 * tints level-1 rows navy. The pixmap is stretched to the viewport's current size on every paint.
 */
#include "ui/main/stablospozadinom.h"

#include "data/navigacijskostablo.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace rivomar {

namespace {

class CrtacCvorova : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcija, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(opcija, index);
        // Selected rows keep the style's highlighted text colour, so only unselected level-1 rows
        // turn navy.
        if (NavigacijskoStablo::Razina(index) == 1 && !(opcija->state & QStyle::State_Selected))
            opcija->palette.setColor(QPalette::Text, QColor(0, 0, 128));
    }
};

} // namespace

StabloSPozadinom::StabloSPozadinom(QWidget *parent)
    : QTreeView(parent)
{
    setItemDelegate(new CrtacCvorova(this));
    // Both the viewport's auto-fill and the style-sheet background must be off, or either would
    // paint over the pixmap.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTreeView { background: transparent; }"));
}

void StabloSPozadinom::PostaviPozadinu(const QPixmap &pozadina)
{
    pozadina_ = pozadina;
    // Only a repaint is requested, and the new picture appears on the next paintEvent.
    viewport()->update();
}

void StabloSPozadinom::paintEvent(QPaintEvent *event)
{
    {
        QPainter s(viewport());
        s.drawPixmap(viewport()->rect(), pozadina_);
    }
    // The scoped painter ends before the base class opens its own painter on the same viewport,
    // because two active painters on one device conflict.
    QTreeView::paintEvent(event);
}

} // namespace rivomar
