#include "server/vezabaze.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The socket's waits run nested event loops of this application.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    rivomar::server::ZaustaviFirebird();
    return status;
}
