#pragma once

#include "data/userdialogs.h"

namespace rivomar {

// The data layer's messages as modal message boxes with an OK button.
class DijaloziPoruka : public UserDialogs {
public:
    void showMessage(const QString &caption, const QString &text) override;
    void endProgram() override;
};

} // namespace rivomar
