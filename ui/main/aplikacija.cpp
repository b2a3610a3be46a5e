/*
 * Catches a standard exception thrown from any event handler and passes its text, decoded in the
 * local encoding, to AppException. If no handler is set, the exception keeps propagating.
 */
#include "ui/main/aplikacija.h"

#include <exception>

namespace rivomar {

Aplikacija::Aplikacija(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Aplikacija::notify(QObject *primatelj, QEvent *dogadaj)
{
    try {
        return QApplication::notify(primatelj, dogadaj);
    } catch (const std::exception &e) {
        if (!AppException)
            throw;
        AppException(QString::fromLocal8Bit(e.what()));
    }
    // Reached only after a handled exception, so the event counts as not handled.
    return false;
}

} // namespace rivomar
