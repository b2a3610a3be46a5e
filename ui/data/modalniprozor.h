#pragma once

#include <QWidget>

class QEventLoop;

namespace rivomar {

// A window that lives for the whole program and is shown modally over the others: the
// call returns when the user closes (hides) it. It opens centred on the screen the first
// time and runs FormActivate whenever it becomes the active window.
class ModalniProzor : public QWidget {
    Q_OBJECT

public:
    explicit ModalniProzor(QWidget *parent = nullptr);

    void PrikaziModalno();
    virtual void FormActivate() = 0;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QEventLoop *petlja_ = nullptr;
    bool centriran_ = false;
};

} // namespace rivomar
