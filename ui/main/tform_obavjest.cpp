/*
 * Shows a modal notice whose text is put in through PrikaziMemo. On each showing the Zatvori
 * button is disabled, and a single-shot timer enables it again after VrijemeCitanjaMs. Until then,
 * reject drops every close request.
 */
#include "ui/main/tform_obavjest.h"

#include "ui/main/prikazrtf.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace rivomar {

TForm_Obavjest::TForm_Obavjest(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , tekst_(new QTextEdit(this))
    , zatvori_(new QPushButton(QStringLiteral("Zatvori"), this))
{
    setWindowTitle(QStringLiteral("Obavjest korisniku"));
    setModal(true);
    setFixedSize(460, 300);
    tekst_->setReadOnly(true);
    tekst_->setStyleSheet(QStringLiteral("QTextEdit { background-color: rgb(221, 255, 255); }"));
    auto *raspored = new QVBoxLayout(this);
    raspored->addWidget(tekst_);
    raspored->addWidget(zatvori_, 0, Qt::AlignHCenter);
    // accept does not go through reject's check, so the button is the only way out, and it is
    // disabled during the wait.
    connect(zatvori_, &QPushButton::clicked, this, &QDialog::accept);
    Timer1_.setSingleShot(true);
    // A coarse timer may fire up to a twentieth early, and the reading time is a minimum.
    Timer1_.setTimerType(Qt::PreciseTimer);
    Timer1_.setInterval(VrijemeCitanjaMs);
    // The lambda only enables the button. Closing still needs a click or a later reject.
    connect(&Timer1_, &QTimer::timeout, this, [this] { zatvori_->setEnabled(true); });
}

void TForm_Obavjest::PostaviTekst(const QString &obavijest) { PrikaziMemo(tekst_, obavijest); }

void TForm_Obavjest::showEvent(QShowEvent *event)
{
    // The button is disabled before the timer starts, so each showing, not only the first, waits
    // the full interval. start also restarts a timer that is still running.
    zatvori_->setEnabled(false);
    Timer1_.start();
    QDialog::showEvent(event);
}

void TForm_Obavjest::reject()
{
    // The button's enabled state is the only record of whether the reading time has passed.
    if (zatvori_->isEnabled())
        QDialog::reject();
}

} // namespace rivomar
