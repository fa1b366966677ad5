// A file function's reason is either the file system's or the codec's about the bytes, never both,
// and its text is the text of the reason it holds.
#include "formats/file_error.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessel::formats {
namespace {

// The tables are kept by hand: a reason added to either enum is tested only once it is listed here
// too.
constexpr FileError kFileErrors[] = {
    FileError::NotARegularFile, FileError::CannotOpen, FileError::PositionTooSmall,
    FileError::FileTooShort,    FileError::ReadFailed, FileError::WriteFailed,
    FileError::NoLongPathName,
};
constexpr codec::Error kByteErrors[] = {codec::Error::UnreadableSnapshot,
                                        codec::Error::EmptyPicture,
                                        codec::Error::InkOutOfRange,
                                        codec::Error::NothingDisplayed,
                                        codec::Error::NotStandardScreenSize,
                                        codec::Error::NotAScreenMode,
                                        codec::Error::TooManyInks};

// The set gathers the texts of both kinds, so a text may not repeat within a kind or across the
// two.
TEST(FileError, HoldsOneReasonAndDescribesItAsItsOwnKindDoes) {
    std::set<std::string> texts;
    for (const FileError reason : kFileErrors) {
        // The conversion is implicit on purpose: functions can return a plain reason where an
        // Error is expected.
        const Error error = reason;
        EXPECT_EQ(error.file(), reason);
        EXPECT_FALSE(error.bytes().has_value());
        EXPECT_EQ(describe(error), describe(reason));
        texts.emplace(describe(error));
    }
    for (const codec::Error reason : kByteErrors) {
        const Error error = reason;
        // The optional equals the reason only if it holds one, so this checks presence and value
        // together.
        EXPECT_EQ(error.bytes(), reason);
        EXPECT_FALSE(error.file().has_value());
        EXPECT_EQ(describe(error), codec::describe(reason));
        texts.emplace(describe(error));
    }
    // A set drops duplicates: 7 file reasons and 7 codec reasons must leave 14 texts.
    EXPECT_EQ(texts.size(), std::size(kFileErrors) + std::size(kByteErrors)) << "texts repeat";
    // A reason without a text of its own must not be described by a general fallback.
    EXPECT_EQ(texts.count("unknown error"), 0u);
}

TEST(FileError, EqualOnlyToTheSameReason) {
    EXPECT_EQ(Error(FileError::CannotOpen), FileError::CannotOpen);
    EXPECT_NE(Error(FileError::CannotOpen), FileError::WriteFailed);
    // The two kinds are separate enums whose numbers may coincide, so equality has to compare the
    // kind as well as the value.
    EXPECT_NE(Error(codec::Error::UnreadableSnapshot), FileError::ReadFailed);
    EXPECT_EQ(Error(codec::Error::UnreadableSnapshot), codec::Error::UnreadableSnapshot);
    // A result takes either kind of reason as it is.
    EXPECT_EQ(Status(FileError::WriteFailed).error(), FileError::WriteFailed);
    EXPECT_EQ(Status(codec::Error::UnreadableSnapshot).error(), codec::Error::UnreadableSnapshot);
}

}  // namespace
}  // namespace tessel::formats
