/*
 * Exercises reading, writing and replacing files on a real POSIX file system, checking the
 * returned reason as well as what is left on disc. The tests build their files in temporary
 * folders and read results back through the test helpers, so a fault in the functions under test
 * cannot hide itself. Positions count from 1, so position p is offset p - 1. The failure tests
 * shared by writeAt and replaceFile run from one table of writers. Two guard classes change state
 * of the whole process, the file-size limit and the umask, and put it back at the end of their
 * scope.
 */
#include "formats/file_access.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fifo.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;

// Takes ints so that braced lists need no casts; a value is cut to its low eight bits.
Bytes bytesOf(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

TEST(ReadAt, BytesFromAOneBasedPosition) {
    test::TempDir dir;
    const auto content = test::randomBytes(200, 1);
    test::writeFile(dir / "f", content);
    // A read running past the end is cut short and still succeeds: in 200 bytes, position 191 is
    // offset 190, so asking for 20 gives the 10 that remain. Position 201 is just past the end and
    // gives no bytes, but no error either.
    struct Case {
        std::int64_t position;
        std::size_t count, expectedCount;
    } const cases[] = {
        {1, 200, 200}, {1, 10, 10}, {50, 10, 10}, {191, 20, 10},
        {200, 5, 1},   {201, 5, 0}, {5000, 5, 0}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " count " << c.count);
        const auto got = readAt(dir / "f", c.position, c.count);
        ASSERT_TRUE(got);
        // Position 5000 would put the iterator at offset 4999, beyond end(), which is undefined
        // even for an empty range. The minimum holds it at 200, which is end() itself.
        const auto from = content.begin() + std::min<std::int64_t>(c.position - 1, 200);
        EXPECT_EQ(got.value(), Bytes(from, from + static_cast<std::ptrdiff_t>(c.expectedCount)));
    }
}

TEST(ReadAt, APositionBelowOneIsRefused) {
    test::TempDir dir;
    test::writeFile(dir / "f", test::randomBytes(10, 2));
    // Zero is the nearest refused value, since the first byte is position 1.
    for (std::int64_t position : {0, -1, -129}) {
        const auto got = readAt(dir / "f", position, 4);
        ASSERT_FALSE(got) << position;
        EXPECT_EQ(got.error(), FileError::PositionTooSmall);
    }
}

TEST(ReadAt, AMissingFileCannotBeOpened) {
    test::TempDir dir;
    const auto got = readAt(dir / "missing", 1, 4);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), FileError::CannotOpen);
    // A missing file has no length, which must differ from the length 0 of an empty one.
    EXPECT_FALSE(fileLength(dir / "missing"));
}

TEST(FileLength, IsTheLengthOfARegularFile) {
    test::TempDir dir;
    // An empty file comes first: its length 0 has to arrive as a value, not as a failure.
    for (std::size_t length : {0, 1, 16511, 16512}) {
        test::writeFile(dir / "f", test::randomBytes(length, 3));
        const auto got = fileLength(dir / "f");
        ASSERT_TRUE(got);
        EXPECT_EQ(got.value(), length);
    }
}

// Every part read comes from the file as opened, even once its name is given to another file.
TEST(ReadableFile, ReadsTheFileItOpenedWhateverHappensToItsName) {
    test::TempDir dir;
    test::writeFile(dir / "f", bytesOf({1, 2, 3, 4, 5}));
    auto file = ReadableFile::open(dir / "f");
    ASSERT_TRUE(file);
    test::writeFile(dir / "other", bytesOf({9, 9}));
    // The rename gives the name to the two-byte file. The five-byte one has no name left and lives
    // on only through the open handle, so code that opened the path again would see 9, 9.
    fs::rename(dir / "other", dir / "f");

    EXPECT_EQ(file->length(), 5u);
    // Ten bytes are asked for from offset 3 and two exist, so a short result is accepted here.
    EXPECT_EQ(file->readAt(4, 10).value(), bytesOf({4, 5}));
    // readReaching also accepts fewer bytes than asked for, provided the position itself lies in
    // the file: position 5 is the last byte. Position 6 is refused as too short, where readAt just
    // past the end gives an empty result.
    EXPECT_EQ(file->readReaching(5, 3).value(), bytesOf({5}));
    EXPECT_EQ(file->readReaching(6, 3).error(), FileError::FileTooShort);
    EXPECT_EQ(file->readAt(0, 1).error(), FileError::PositionTooSmall);
    EXPECT_EQ(ReadableFile::open(dir / "missing").error(), FileError::CannotOpen);
    // A folder can be opened for reading on POSIX systems, so a successful open alone does not
    // show that the path is a regular file.
    EXPECT_EQ(ReadableFile::open(dir.path()).error(), FileError::NotARegularFile);
}

TEST(ReadAt, AFolderAFifoAndADeviceAreRefusedWithoutBlocking) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    test::makeFifo(dir / "fifo");
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero supplies bytes without
    // end. Both must be refused by kind before a read is tried, and the calls run under the helper
    // so that a blocking one does not hang the test.
    for (const fs::path& path : {dir / "folder", dir / "fifo", fs::path("/dev/zero")}) {
        SCOPED_TRACE(path);
        const auto got =
            test::withoutBlocking(dir / "fifo", [&] { return readAt(path, 1, 16383); });
        ASSERT_FALSE(got);
        EXPECT_EQ(got.error(), FileError::NotARegularFile);
        const auto length = test::withoutBlocking(dir / "fifo", [&] { return fileLength(path); });
        ASSERT_FALSE(length);
        EXPECT_EQ(length.error(), FileError::NotARegularFile);
    }
}

TEST(WriteAt, CreatesAMissingFile) {
    test::TempDir dir;
    ASSERT_TRUE(writeAt(dir / "new", 1, bytesOf({1, 2, 3})));
    EXPECT_EQ(test::readFile(dir / "new"), bytesOf({1, 2, 3}));
}

TEST(WriteAt, KeepsEverythingOutsideTheBytesWrittenAndGrowsWithZeros) {
    const auto old = test::randomBytes(10, 4);
    const Bytes patch = bytesOf({0xA1, 0xA2, 0xA3});
    struct Case {
        // The patch is 3 bytes and the old file 10. Position 8 covers offsets 7 to 9 and keeps the
        // length; position 9 reaches offset 10, giving 11. Position 11 appends exactly, giving 13.
        // Position 21 starts at offset 20, so offsets 10 to 19 become a gap of zeros and the
        // length is 23.
        std::int64_t position;
        std::size_t expectedLength;
    } const cases[] = {{1, 10}, {5, 10}, {8, 10}, {9, 11}, {11, 13}, {21, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // A new folder for each case makes it start from the old bytes, not from the previous
        // case's result.
        test::TempDir dir;
        test::writeFile(dir / "f", old);
        ASSERT_TRUE(writeAt(dir / "f", c.position, patch));
        const auto now = test::readFile(dir / "f");
        ASSERT_EQ(now.size(), c.expectedLength);
        for (std::size_t i = 0; i < now.size(); ++i) {
            const auto offset = static_cast<std::int64_t>(i);
            const bool patched = offset >= c.position - 1 && offset < c.position - 1 + 3;
            // The order of the choices matters: patched bytes win over old ones, and an offset
            // that is neither lies in the gap and must be zero.
            const std::uint8_t expected = patched          ? patch[offset - (c.position - 1)]
                                          : i < old.size() ? old[i]
                                                           : 0;
            EXPECT_EQ(now[i], expected) << "offset " << i;
        }
    }
}

TEST(WriteAt, APositionBelowOneTouchesNothing) {
    test::TempDir dir;
    const auto old = test::randomBytes(50, 5);
    test::writeFile(dir / "f", old);
    for (std::int64_t position : {0, -1, -49408}) {
        const auto status = writeAt(dir / "f", position, bytesOf({1, 2}));
        ASSERT_FALSE(status) << position;
        EXPECT_EQ(status.error(), FileError::PositionTooSmall);
        // The position has to be checked before the file is opened for writing, because opening
        // would create the missing file. The last assertion of the test looks for exactly that.
        EXPECT_FALSE(writeAt(dir / "missing", position, bytesOf({1, 2})));
    }
    EXPECT_EQ(test::readFile(dir / "f"), old);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

using Writer = std::function<Status(const fs::path&, std::span<const std::uint8_t>)>;

// One way of writing a whole file, with the name that a failure message shows.
struct WriterCase {
    const char* name;
    Writer write;
};

// Fixing writeAt's position at 1 gives both functions the same signature, so the tests below hold
// them to the same failure reasons.
const WriterCase kWriters[] = {
    {"writeAt",
     [](const fs::path& p, std::span<const std::uint8_t> b) { return writeAt(p, 1, b); }},
    {"replaceFile",
     [](const fs::path& p, std::span<const std::uint8_t> b) { return replaceFile(p, b); }},
};

TEST(FileWrites, FailuresAreReported) {
    const Bytes bytes = test::randomBytes(1000, 6);
    for (const WriterCase& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        test::TempDir dir;
        fs::create_directory(dir / "folder");
        // On Linux /dev/full can be opened for writing but each write fails with ENOSPC. That
        // separates WriteFailed from the CannotOpen cases, and it is reached through a link inside
        // the test's own folder.
        fs::create_symlink("/dev/full", dir / "full");
        struct Case {
            fs::path path;
            Error error;
        } const cases[] = {
            {dir / "missing" / "f", FileError::CannotOpen},
            {dir / "folder", FileError::CannotOpen},
            {dir / "full", FileError::WriteFailed},  // ENOSPC
            {"", FileError::CannotOpen},
        };
        for (const Case& c : cases) {
            const auto status = writer.write(c.path, bytes);
            ASSERT_FALSE(status) << c.path;
            EXPECT_EQ(status.error(), c.error) << c.path;
        }
        EXPECT_TRUE(fs::is_directory(dir / "folder"));
        // The exact list of names shows that no temporary file stayed behind and that the missing
        // parent folder was not created.
        EXPECT_EQ(test::entryNames(dir.path()), (std::vector<std::string>{"folder", "full"}));
    }
}

TEST(FileWrites, AReadOnlyFileIsRefusedAndKept) {
    // Root passes over permission bits, so the write would succeed and the test would fail for no
    // fault of the code.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which may write any file";
    const auto old = test::randomBytes(100, 7);
    for (const WriterCase& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        test::TempDir dir;
        test::writeFile(dir / "f", old);
        // Replacing a file by rename needs write permission on its folder, not on the file. The
        // folder here is writable, so replaceFile has to respect the file's own bits to refuse.
        fs::permissions(dir / "f", fs::perms::owner_read | fs::perms::group_read);
        const auto status = writer.write(dir / "f", test::randomBytes(10, 8));
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), FileError::CannotOpen);
        EXPECT_EQ(test::readFile(dir / "f"), old);
        EXPECT_EQ(fs::status(dir / "f").permissions(),
                  fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(test::entryNames(dir.path()), std::vector<std::string>{"f"});
    }
}

TEST(ReplaceFile, WritesExactlyTheNewBytes) {
    // Length 0 stands for no old file at all. The others are shorter than, equal to and longer
    // than the 55366 new bytes; with 100000, writing in place without truncating would leave 44634
    // old bytes at the end.
    for (std::size_t oldLength : {0, 10, 55366, 100000}) {
        SCOPED_TRACE(oldLength);
        test::TempDir dir;
        if (oldLength > 0) test::writeFile(dir / "f", test::randomBytes(oldLength, 9));
        const auto bytes = test::randomBytes(55366, 10);
        ASSERT_TRUE(replaceFile(dir / "f", bytes));
        EXPECT_EQ(test::readFile(dir / "f"), bytes);
        EXPECT_EQ(test::entryNames(dir.path()), std::vector<std::string>{"f"});
    }
}

TEST(ReplaceFile, KeepsThePermissionBitsOfTheOldFile) {
    // The modes both widen and narrow what a usual umask gives a new file: 0755 has execute bits
    // and 0600 shuts out everyone else, so a replacement made with default permissions cannot pass
    // them all.
    for (auto mode : {0640, 0755, 0600, 0604}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        test::writeFile(dir / "f", test::randomBytes(10, 11));
        // chmod is not subject to the umask, so the old file has exactly this mode whatever mask
        // the test runs under.
        ASSERT_EQ(::chmod((dir / "f").c_str(), static_cast<mode_t>(mode)), 0);
        ASSERT_TRUE(replaceFile(dir / "f", test::randomBytes(20, 12)));
        struct stat info {};
        ASSERT_EQ(::stat((dir / "f").c_str(), &info), 0);
        // The mask 07777 drops the file type from st_mode and keeps the set-id and sticky bits
        // along with the permissions.
        EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(mode));
    }
}

TEST(ReplaceFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
    test::TempDir dir;
    test::writeFile(dir / "real", test::randomBytes(300, 13));
    // The target is relative, so it is resolved from the link's folder and not from the current
    // one.
    fs::create_symlink("real", dir / "link");
    const auto bytes = test::randomBytes(30, 14);
    ASSERT_TRUE(replaceFile(dir / "link", bytes));
    // symlink_status looks at the link itself; status would follow it and report a regular file.
    // Renaming a new file over the link would fail here and leave "real" with its old bytes.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link")));
    EXPECT_EQ(test::readFile(dir / "real"), bytes);
    EXPECT_EQ(test::entryNames(dir.path()), (std::vector<std::string>{"link", "real"}));
}

// A file-size limit makes the write itself fail after the temporary file has been made, as a
// full disc would; it holds for root too.
class FileSizeLimit {
public:
    // Exceeding the limit raises SIGXFSZ, whose default action ends the process. Ignoring it first
    // makes the write fail with EFBIG instead, which the code under test can report.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit
        // again, so lowering that would make the restoration fail.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal's old handling returns, so the low limit is never in
    // force together with the default action that ends the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    // A copy would restore the old state a second time, perhaps after something else had changed
    // it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileOrNoneAndNoTemporaryFile) {
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "replacing" : "new file");
        test::TempDir dir;
        const auto old = test::randomBytes(100, 15);
        if (existed) test::writeFile(dir / "f", old);
        // Declared outside the block so that the result outlives the limit.
        Status status = formats::success();
        {
            // At most 4096 of the 55366 bytes fit, so the write fails partway. The limit covers
            // the whole process, so the block ends before the assertions, which may write output
            // of their own.
            FileSizeLimit limit(4096);
            status = replaceFile(dir / "f", test::randomBytes(55366, 16));
        }
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), FileError::WriteFailed);
        if (existed) {
            EXPECT_EQ(test::readFile(dir / "f"), old);
        }
        // With no old file the folder must be empty again: neither a partly written "f" nor a
        // temporary file may remain.
        EXPECT_EQ(test::entryNames(dir.path()),
                  existed ? std::vector<std::string>{"f"} : std::vector<std::string>{});
    }
}

// Restores the process's file-creation mask when it goes out of scope.
class Umask {
public:
    // umask sets the new mask and returns the previous one in the same call, so saving and
    // changing are one step.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

TEST(ReplaceFile, ANewFileGetsTheUmasksPermissions) {
    for (const mode_t mask : {022, 027, 077}) {
        SCOPED_TRACE(mask);
        test::TempDir dir;
        {
            // The mask needs to hold only while the file is created; the block restores it before
            // the checks.
            const Umask umask(mask);
            ASSERT_TRUE(replaceFile(dir / "f", test::randomBytes(20, 17)));
        }
        struct stat info {};
        ASSERT_EQ(::stat((dir / "f").c_str(), &info), 0);
        // The masks 022, 027 and 077 give 0644, 0640 and 0600. A temporary file created as 0600
        // and renamed without adjusting its mode would pass only the last.
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    }
}

TEST(ReplaceFile, ManyNewFilesInOneFolderAtOnceAreEachComplete) {
    test::TempDir dir;
    constexpr int kFiles = 64;
    std::vector<Bytes> contents;
    // Both the length, 1000 to 1063, and the seed differ from file to file, so contents that ended
    // up under the wrong name are noticed.
    for (int i = 0; i < kFiles; ++i)
        contents.push_back(test::randomBytes(1000 + static_cast<std::size_t>(i), 100 + i));
    {
        // The jthreads join when the vector is destroyed at the end of the block, so all writing
        // is over before the folder is examined.
        std::vector<std::jthread> writers;
        for (int t = 0; t < 8; ++t)
            writers.emplace_back([&, t] {
                // Thread t takes t, t + 8, t + 16 and so on: thread 3 writes files 3, 11, up to
                // 59. No target has two writers, so what the threads share is the folder and any
                // temporary names made in it.
                for (int i = t; i < kFiles; i += 8)
                    EXPECT_TRUE(replaceFile(dir / std::to_string(i),
                                            contents[static_cast<std::size_t>(i)]));
            });
    }
    // Exactly 64 entries means no temporary file was left; two writers sharing a temporary name
    // would show as a failed call here or as wrong bytes below.
    EXPECT_EQ(test::entryNames(dir.path()).size(), static_cast<std::size_t>(kFiles));
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(test::readFile(dir / std::to_string(i)), contents[static_cast<std::size_t>(i)])
            << i;
}

}  // namespace
}  // namespace tessel::formats
