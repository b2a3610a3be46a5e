// rivomar: the desktop viewer. Command line: rivomar [HOST or LOK] [PORT]

#include "core/vrijednosti.h"
#include "data/prijava.h"
#include "data/rivodm.h"
#include "data/yearrecordcache.h"
#include "ui/data/tform_graf.h"
#include "ui/data/tform_satnipodaci.h"
#include "ui/data/tform_tabelapodataka.h"
#include "ui/main/aplikacija.h"
#include "ui/main/dijaloziporuka.h"
#include "ui/main/slikeprograma.h"
#include "ui/main/tform_info.h"
#include "ui/main/tform_obavjest.h"
#include "ui/main/tglavni_prozor.h"
#include "ui/station/tform_postaje.h"

#include <QDir>
#include <QScreen>
#include <QLocale>

using namespace rivomar;

int main(int argc, char **argv)
{
    Aplikacija aplikacija(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rivomar"));
    QApplication::setApplicationDisplayName(QStringLiteral("RIVOMAR Pregled"));
    QApplication::setWindowIcon(IkonaPrograma());
    // The formatter's decimal separator follows the system locale, taking the first character of
    // its decimal point as a Latin-1 byte.
    PostaviDecimalniZnak(QLocale().decimalPoint().at(0).toLatin1());

    // The data module comes before the windows: every window binds to its datasets.
    TRIVODM dm;
    DijaloziPoruka dijalozi;
    // Prijava gets the command-line arguments after the program name.
    Prijava prijava(dm, dijalozi, QApplication::arguments().mid(1));
    // Exceptions reported by the application object are handed to Prijava.
    aplikacija.AppException = [&prijava](const QString &poruka) { prijava.AppException(poruka); };
    // Creates the cache directory up front; mkpath also succeeds when it already exists.
    QDir().mkpath(YearRecordCache::defaultBase());

    TForm_Obavjest obavjest;
    TGlavni_prozor glavni(dm, prijava, obavjest);
    TForm_Postaje postaje(dm, glavni);
    TForm_tabelapodataka tabelapodataka(dm, prijava, dijalozi);
    TForm_satnipodaci satnipodaci(dm, prijava, dijalozi);
    TForm_info info(&glavni);
    TForm_graf graf(dm, info, dijalozi, &glavni);
    // The station window reaches the other windows only through these pointers and callbacks. They
    // capture locals of main, and those live until exec returns.
    postaje.Info = &info;
    postaje.OtvoriTabeluDnevnih = [&tabelapodataka] { tabelapodataka.PrikaziModalno(); };
    postaje.OtvoriSatnePodatke = [&satnipodaci] { satnipodaci.PrikaziModalno(); };
    postaje.PripremiGraf = [&graf] { graf.PocetnoStanje(); };
    postaje.OtvoriGraf = [&graf] { graf.exec(); };
    dm.OknoPodatakaVidljivo = [&] {
        return graf.isVisible() || tabelapodataka.isVisible() || satnipodaci.isVisible();
    };
    dm.OknoPostajeVidljivo = [&postaje] { return postaje.isVisible(); };
    dm.PostaviIzgled = [&postaje] { postaje.PostaviIzgled(); };
    // Only a level of 3 or more opens the station view.
    glavni.Prikaz = [&postaje](int razina) {
        if (razina >= 3)
            postaje.PrikaziPostaju();
    };
    // Centres the main window on the available area of its screen.
    glavni.move(glavni.screen()->availableGeometry().center() - glavni.rect().center());
    glavni.show();
    return aplikacija.exec();
}
