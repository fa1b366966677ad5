/*
 * Creates the conditions that make a write to an output path fail, and checks what an interrupted
 * write leaves. prepareOutput() changes the file system before the write, and its caller has to
 * give back the permissions that ReadOnlyFolder takes away. For FileSizeLimit it does nothing: the
 * caller holds a FileSizeLimit object around the write, and its destructor restores the limit and
 * signal handler of the whole process.
 */
#include "tests/reliability/write_faults.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "formats/amsdos_file.h"
#include "tests/reliability/bad_files.h"
#include "tests/support/test_files.h"

namespace tessel::reliability {

std::string nameOf(WriteFault fault) {
    switch (fault) {
        case WriteFault::FullDisc:
            return "FullDisc";
        case WriteFault::MissingFolder:
            return "MissingFolder";
        case WriteFault::OutputIsAFolder:
            return "OutputIsAFolder";
        case WriteFault::OutputIsANamedPipe:
            return "OutputIsANamedPipe";
        case WriteFault::ReadOnlyFolder:
            return "ReadOnlyFolder";
        case WriteFault::FileSizeLimit:
            return "FileSizeLimit";
    }
    return "?";
}

bool permissionsHold(const std::filesystem::path& folder) {
    // Tells something only once the write permission has been taken away, so it is called after
    // prepareOutput().
    return ::access(folder.c_str(), W_OK) != 0;
}

void prepareOutput(WriteFault fault, const std::filesystem::path& folder,
                   const std::filesystem::path& output) {
    namespace fs = std::filesystem;
    switch (fault) {
        case WriteFault::FullDisc:
            fs::remove(output);
            // /dev/full can be opened but refuses the bytes, so this fault appears at the write
            // and not at the opening.
            fs::create_symlink("/dev/full", output);
            break;
        case WriteFault::OutputIsAFolder:
            fs::remove(output);
            fs::create_directory(output);
            // With a file inside, the folder cannot be removed or replaced as an empty one could
            // be.
            writeBytes(output / "inside", {1, 2, 3});
            break;
        case WriteFault::OutputIsANamedPipe:
            fs::remove(output);
            makeFifo(output);
            break;
        case WriteFault::ReadOnlyFolder:
            fs::permissions(output.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                      fs::perms::group_read |
                                                      fs::perms::group_exec);
            break;
        case WriteFault::MissingFolder:
            fs::remove_all(folder);
            break;
        case WriteFault::FileSizeLimit:
            break;
    }
}

FileSizeLimit::FileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Ignored before the limit drops and restored after it is raised again, so the signal cannot
    // end the process in between.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
    // without privileges.
    limit.rlim_cur = kBytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
}

void expectOverwrittenInPlace(const std::filesystem::path& output, const Bytes& old) {
    const Bytes now = test::readFile(output);
    ASSERT_EQ(now.size(), old.size());
    const auto header = formats::makeAmsdosHeader();
    EXPECT_TRUE(std::equal(header.begin(), header.end(), now.begin()));
    // `old` must be longer than 4096 bytes. With 20000, bytes 4096 to 19999 have to be the old
    // ones; those between the header and 4096 are not compared.
    EXPECT_TRUE(std::equal(now.begin() + FileSizeLimit::kBytes, now.end(),
                           old.begin() + FileSizeLimit::kBytes));
}

}  // namespace tessel::reliability
