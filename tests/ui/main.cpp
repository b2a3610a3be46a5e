#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Windows are drawn without a display, and their waits run this application's loops.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
