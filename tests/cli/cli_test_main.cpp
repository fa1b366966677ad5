// The command line runs inside a QCoreApplication, as the program runs it; no display is needed.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "cli/qt_pictures.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    tessel::cli::setPictureAccessLoader(tessel::cli::qtPictureAccess);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
