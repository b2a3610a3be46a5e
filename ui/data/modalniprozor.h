#pragma once

#include <QWidget>

class QEventLoop;

namespace rivomar {

// A window that lives for the whole program and is shown modally over the others: the
// call returns when the user closes (hides) it.
class ModalniProzor : public QWidget {
    Q_OBJECT

public:
    explicit ModalniProzor(QWidget *parent = nullptr);

    void PrikaziModalno();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QEventLoop *petlja_ = nullptr;
};

} // namespace rivomar
