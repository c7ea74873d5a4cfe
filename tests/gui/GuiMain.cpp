// The gui tests run inside the platform, as the program does, on Qt's offscreen platform.
#include <cstdlib>

#include <gtest/gtest.h>

#include "application/TPlatform.h"

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs the platform too, and no display is needed for either.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TPlatform platform(argc, argv);
    return RUN_ALL_TESTS();
}
