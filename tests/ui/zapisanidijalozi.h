#pragma once

#include "data/userdialogs.h"

#include <QStringList>

// Message boxes the window would show, kept as "caption|text", and the program's ends.
class ZapisaniDijalozi : public rivomar::UserDialogs {
public:
    void showMessage(const QString &caption, const QString &text) override { poruke << caption + QLatin1Char('|') + text; }
    void endProgram() override { ++krajeva; }
    QStringList poruke;
    int krajeva = 0;
};
