#pragma once

#include <QPixmap>
#include <QTreeView>

namespace rivomar {

// A tree view with a picture stretched behind its rows, and basin nodes in navy.
class StabloSPozadinom : public QTreeView {
    Q_OBJECT

public:
    explicit StabloSPozadinom(QWidget *parent = nullptr);
    void PostaviPozadinu(const QPixmap &pozadina);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap pozadina_;
};

} // namespace rivomar
