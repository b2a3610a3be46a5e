#pragma once

#include <QString>

namespace rivomar {

// What the data layer asks of the windows when it must speak to the user: a modal box
// with an OK button, and the end of the program. The viewer supplies message boxes and
// its application's exit; tests record the calls.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Returns when the user has closed the box.
    virtual void showMessage(const QString &caption, const QString &text) = 0;
    // Ends the program after the handler that asks for it has returned.
    virtual void endProgram() = 0;
};

} // namespace rivomar
