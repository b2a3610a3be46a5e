#include "ui/main/dijaloziporuka.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace rivomar {

void DijaloziPoruka::showMessage(const QString &caption, const QString &text)
{
    QMessageBox okvir(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    okvir.exec();
}

void DijaloziPoruka::endProgram()
{
    // Queued, so the handler that asked for it returns first.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

} // namespace rivomar
