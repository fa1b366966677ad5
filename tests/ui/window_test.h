// A fresh main window over a temporary folder and a scripted platform, for each test.
#pragma once

#include <gtest/gtest.h>

#include "tests/ui/cpc_files.h"
#include "tests/ui/window_fixture.h"

namespace tessel::ui::test {

class WindowTest : public ::testing::Test, public WindowFixture {};

}  // namespace tessel::ui::test
