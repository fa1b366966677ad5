/*
 * Checks the expansion of run-length packed bytes against a table of inputs, output limits and
 * expected results. Each row goes through expandRunLength and must give either the exact bytes or
 * the exact error, reason and offset together. A separate test fixes the text that describe makes
 * of such an error.
 */
#include "pack/run_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tessel::pack {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The rows need this to differ from the bytes they use as plain ones, such as 0x00, 0x41 and 0xFF,
// which would otherwise start a token.
constexpr std::uint8_t M = kRunLengthMarker;

struct Case {
    const char* what = "";
    Bytes packed;
    std::size_t limit = 0;
    // An empty Bytes is a success with no output, as in the first row, and differs from none.
    std::optional<Bytes> expanded;  // none: refused with `error`
    // The offset is where the failing token starts in the packed data, not where the data or the
    // room runs out: 0x41, 0x42, M, 0x10 gives 2, the marker's index, though the data ends at 4.
    Error error{};
};

const Case kCases[] = {
    {"nothing", {}, 0, Bytes{}},
    {"bytes that are not the marker stand for themselves",
     {0x00, 0x41, 0xFF},
     3,
     Bytes{0x00, 0x41, 0xFF}},
    {"marker then 0 is one marker", {M, 0x00}, 1, Bytes{M}},
    {"a run", {M, 0x03, 0x7F}, 3, Bytes{0x7F, 0x7F, 0x7F}},
    {"a run of the marker itself", {M, 0x02, M}, 2, Bytes{M, M}},
    {"a run of 0 after an escaped marker", {M, 0x00, M, 0x02, 0x00}, 3, Bytes{M, 0x00, 0x00}},
    {"the longest run", {M, 0xFF, 0x5A}, 255, Bytes(255, 0x5A)},
    {"tokens one after another",
     {0x41, M, 0x00, 0x42, M, 0x03, 0x7F, M, 0x02, M, M, 0x00},
     100,
     Bytes{0x41, M, 0x42, 0x7F, 0x7F, 0x7F, M, M, M}},
    {"a marker cut off by the end", {0x41, M}, 100, std::nullopt, {Reason::EndsEarly, 1}},
    {"a run cut off after its length",
     {0x41, 0x42, M, 0x10},
     100,
     std::nullopt,
     {Reason::EndsEarly, 2}},
    {"a run that fills the limit exactly", {0x01, M, 0x04, 0x09}, 5, Bytes{0x01, 9, 9, 9, 9}},
    {"a run one past the limit",
     {0x01, M, 0x05, 0x09},
     5,
     std::nullopt,
     {Reason::OutputOverLimit, 1}},
    {"a byte past the limit", {0x01, 0x02, 0x03}, 2, std::nullopt, {Reason::OutputOverLimit, 2}},
    {"an escaped marker past the limit",
     {0x01, M, 0x00},
     1,
     std::nullopt,
     {Reason::OutputOverLimit, 1}},
    {"anything past a limit of 0", {0x01}, 0, std::nullopt, {Reason::OutputOverLimit, 0}},
};

TEST(RunLength, ExpandsOrRefusesWithWhereWithoutReadingPastTheEnd) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the data's size, so that the sanitizers catch any read past its end.
        const auto heap = std::make_unique<std::uint8_t[]>(c.packed.size());
        // The empty row gets an array of length zero, so reading even one byte of it is already
        // past the end.
        std::copy(c.packed.begin(), c.packed.end(), heap.get());
        const auto expanded = expandRunLength({heap.get(), c.packed.size()}, c.limit);
        // A mismatch ends the test here, because value() and error() below each fit only one of
        // the two outcomes.
        ASSERT_EQ(expanded.ok(), c.expanded.has_value());
        if (c.expanded) {
            EXPECT_EQ(expanded.value(), *c.expanded);
        } else {
            EXPECT_EQ(expanded.error(), c.error);
        }
    }
}

// The errors are built by hand, so the wording is checked independently of the expansion.
TEST(RunLength, RefusalsSayWhyAndWhere) {
    EXPECT_EQ(describe(Error{Reason::EndsEarly, 12}), "the packed data ends early, at offset 12");
    EXPECT_EQ(describe(Error{Reason::OutputOverLimit, 0}),
              "the packed data unpacks to more bytes than allowed, at offset 0");
}

}  // namespace
}  // namespace tessel::pack
