/*
 * Builds a fixed-size yellow status window whose labels and progress bar are filled in by callers
 * through accessors. PrikaziOdmah forces it onto the screen before a blocking load starts. Hiding
 * it restores the first line, empties the second and hides the bar, so every showing starts from
 * the same state.
 */
#include "ui/main/tform_info.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace rivomar {

// These window flags keep only a title bar, with no close, minimise or maximise buttons.
TForm_info::TForm_info(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , label1_(new QLabel(PrviRedak, this))
    , label2_(new QLabel(this))
    , traka_(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(336, 70);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(255, 255, 128));
    setPalette(paleta);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    // The bar stays hidden until a caller shows it, and hideEvent hides it again.
    traka_->setVisible(false);
    auto *raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(6, 4, 6, 4);
    raspored->addWidget(label1_);
    raspored->addWidget(label2_);
    raspored->addWidget(traka_);
}

void TForm_info::PrikaziOdmah()
{
    show();
    raise();
    repaint();
    // Pending paint events run now, while user input stays queued, so clicks cannot start actions
    // in the middle of the load.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_info::hideEvent(QHideEvent *event)
{
    // Resetting on hide means that a caller who changed the labels for one load does not leave
    // that text for the next.
    label1_->setText(PrviRedak);
    label2_->clear();
    traka_->setVisible(false);
    QDialog::hideEvent(event);
}

} // namespace rivomar
