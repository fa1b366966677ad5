#include "formats/amsdos_file.h"

#include <gtest/gtest.h>

namespace tessel::formats {
namespace {

TEST(AmsdosHeader, ChecksumIsTheSumOfTheFirst67Bytes) {
    const AmsdosHeader header = makeAmsdosHeader();
    EXPECT_EQ(header[67], 0x15);
    EXPECT_EQ(header[68], 0x06);
}

}  // namespace
}  // namespace tessel::formats
