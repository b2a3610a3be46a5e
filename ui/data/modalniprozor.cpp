/*
 * Turns a long-lived window into a modal one on demand: PrikaziModalno shows it application-modal
 * and runs a local event loop. The hide handler quits that loop, so the call returns only once the
 * window is hidden. The first show also centres the window, and each activation calls
 * FormActivate.
 */
#include "ui/data/modalniprozor.h"

#include <QEvent>
#include <QEventLoop>
#include <QScreen>

namespace rivomar {

ModalniProzor::ModalniProzor(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
}

void ModalniProzor::PrikaziModalno()
{
    // A call made while the window is already waiting returns at once instead of nesting a second
    // loop.
    if (petlja_)
        return;
    // Modality takes effect when a window is shown, so one already open is shown again.
    if (isVisible() && !isModal())
        hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop petlja;
    // Stored so hideEvent can quit this loop. The visibility check skips the loop if the window
    // was hidden while being shown or activated.
    petlja_ = &petlja;
    if (isVisible())
        petlja.exec();
    petlja_ = nullptr;
}

bool ModalniProzor::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void ModalniProzor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!centriran_ && screen()) {
        // Centred only on the first show; later shows keep the position the window last had.
        centriran_ = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
}

void ModalniProzor::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (petlja_)
        petlja_->quit();
}

} // namespace rivomar
