#pragma once

#include <QApplication>

#include <functional>

namespace rivomar {

// The viewer's application object: an exception that escapes an event handler reaches the
// program-wide error handler instead of ending the process unannounced.
class Aplikacija : public QApplication {
    Q_OBJECT

public:
    Aplikacija(int &argc, char **argv);

    std::function<void(const QString &poruka)> AppException;

    bool notify(QObject *primatelj, QEvent *dogadaj) override;
};

} // namespace rivomar
