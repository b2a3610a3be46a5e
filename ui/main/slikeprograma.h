#pragma once

#include <QIcon>
#include <QPixmap>

namespace rivomar {

// The program's own pictures, drawn here rather than shipped as files.
QIcon IkonaPrograma();
// Images of the action bar: a list, an item not usable on the current level, a window.
QIcon IkonaPopisa();
QIcon IkonaNedostupno();
QIcon IkonaPrikaza();
QIcon IkonaNeaktivno();
// The tree's background: a river landscape; lighter behind the logged-in navigator.
QPixmap PozadinaStabla(bool posvijetljena);

} // namespace rivomar
