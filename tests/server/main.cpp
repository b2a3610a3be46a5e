#include "server/vezabaze.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Qt's SQL drivers and image plugins want an application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    rivomar::server::ZaustaviFirebird();
    return status;
}
