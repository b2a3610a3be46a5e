// Start-up of the viewer to a visible login panel, against a minimal widget window of the
// same build, both measured in this process after the application object exists (the
// process start and Qt's own start-up are the same for both). Reported as a ratio.

#include "data/prijava.h"
#include "data/rivodm.h"
#include "data/userdialogs.h"
#include "ui/main/aplikacija.h"
#include "ui/main/tform_obavjest.h"
#include "ui/main/tglavni_prozor.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace rivomar;

namespace {

class BezPoruka : public UserDialogs {
public:
    void showMessage(const QString &, const QString &) override {}
    void endProgram() override {}
};

// Shown and painted once: offscreen, a window is exposed at once, so the paint is what counts.
bool prikazan(QWidget *prozor)
{
    prozor->show();
    const bool izlozen = QTest::qWaitForWindowExposed(prozor);
    prozor->repaint();
    return izlozen;
}

template <typename Pokreni> double medijanMs(int ponavljanja, Pokreni pokreni)
{
    std::vector<double> vremena;
    for (int i = 0; i < ponavljanja; ++i) {
        QElapsedTimer sat;
        sat.start();
        pokreni();
        vremena.push_back(double(sat.nsecsElapsed()) / 1e6);
    }
    std::sort(vremena.begin(), vremena.end());
    return vremena[vremena.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplikacija aplikacija(argc, argv);
    constexpr int Ponavljanja = 30;

    const double minimalna = medijanMs(Ponavljanja, [] {
        auto prozor = std::make_unique<QLabel>(QStringLiteral("RIVOMAR"));
        prozor->resize(788, 553);
        if (!prikazan(prozor.get()))
            std::fprintf(stderr, "the window was not shown\n");
    });
    const double preglednik = medijanMs(Ponavljanja, [] {
        BezPoruka dijalozi;
        TRIVODM dm;
        Prijava prijava(dm, dijalozi, {QStringLiteral("LOK")});
        TForm_Obavjest obavjest;
        TGlavni_prozor glavni(dm, prijava, obavjest);
        if (!prikazan(&glavni) || !glavni.Edit1()->isVisible())
            std::fprintf(stderr, "the login panel is not visible\n");
    });
    std::printf("minimal widget window       %8.2f ms (median of %d)\n", minimalna, Ponavljanja);
    std::printf("viewer to its login panel   %8.2f ms (median of %d)\n", preglednik, Ponavljanja);
    std::printf("ratio viewer / minimal      %8.2f\n", preglednik / minimalna);
    return 0;
}
