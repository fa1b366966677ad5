/*
 * Checks that readAt reads a ten-byte temporary file from a position counted from 1, cuts the
 * count to what the file holds and answers a position past the end with success and no bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "formats/file_access.h"

namespace tessel::formats {
namespace {

class ReadAtLimits : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("tessel-read-at-" + std::to_string(::getpid()) + ".bin");
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before a test reads it.
        std::ofstream(path_, std::ios::binary) << "0123456789";
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::filesystem::path path_;
};

TEST_F(ReadAtLimits, GivesWhatTheFileHoldsFromThePosition) {
    // In the last two cases position plus count would overflow, so the limits must hold without
    // that sum.
    struct Case {
        std::int64_t position;
        std::size_t count;
        std::string expected;
    } const cases[] = {
        {1, 4, "0123"},
        {8, 16383, "789"},
        {10, 5, "9"},
        {11, 5, ""},
        {12, 5, ""},
        {std::int64_t{1} << 40, 16383, ""},
        {std::numeric_limits<std::int64_t>::max(), 16383, ""},
        {3, std::numeric_limits<std::size_t>::max(), "23456789"},
    };
    for (const Case& c : cases) {
        const auto bytes = readAt(path_, c.position, c.count);
        ASSERT_TRUE(bytes.ok()) << "position " << c.position;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.expected)
            << "position " << c.position;
    }
}

}  // namespace
}  // namespace tessel::formats
