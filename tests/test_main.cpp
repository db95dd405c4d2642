// SPDX-License-Identifier: MIT
// Widget tests run headless, on one application for the whole binary.
#include <cstdlib>

#include <gtest/gtest.h>

#include "Application.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    const int result = RUN_ALL_TESTS();
    Application->Terminate();
    return result;
}
