#include "server/vezabaze.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Windows are drawn without a display, and their waits run this application's loops.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    rivomar::server::ZaustaviFirebird();
    return status;
}
