// Selecting a file opens it once: the kind, the header, the memory layout and the screen all come
// from one opening, so a command cannot act on parts of two different files. Counted with strace
// on the built program; skipped where strace cannot trace.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/reliability/bad_files.h"
#include "tests/reliability/process_run.h"
#include "tests/support/temp_dir.h"

namespace tessel::reliability {
namespace {

constexpr const char* kStrace = "/usr/bin/strace";

bool canTrace(const fs::path& folder) {
    if (!fs::exists(kStrace)) return false;
    const ProcessRun run = runProcess({kStrace, "-f", "-qq", "-o", "/dev/null", "true"}, folder,
                                      std::chrono::seconds(10));
    return run.finished && run.status == 0;
}

// How often the traced command opened `name`, given by that relative name.
int openingsOf(const fs::path& trace, const std::string& name) {
    std::ifstream in(trace);
    int count = 0;
    const std::string quoted = "\"" + name + "\"";
    for (std::string line; std::getline(in, line);)
        if (line.find("openat(") != std::string::npos && line.find(quoted) != std::string::npos)
            ++count;
    return count;
}

struct Case {
    const char* label;
    const char* name;
    Bytes (*file)();
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

const Case kFiles[] = {
    {"PlainSnapshot", "game.sna", [] { return plainSnapshot(3); }},
    {"SnapshotInChunks", "game.sna", [] { return chunkedSnapshot(compressedMemoryChunk(3)); }},
    {"ScreenFile", "title.scr", [] { return screenFile(3); }},
};

class OneOpening : public ::testing::TestWithParam<Case> {};

TEST_P(OneOpening, EveryCommandOpensTheSelectedFileOnce) {
    test::TempDir dir;
    if (!canTrace(dir.path())) GTEST_SKIP() << "strace cannot trace here";
    const Case& c = GetParam();
    writeBytes(dir / c.name, c.file());
    const std::vector<std::vector<std::string>> commands = {
        {"render", c.name, "-o", "out.bmp"}, {"render", c.name, "--mode", "2", "-o", "out.png"},
        {"info", "--json", c.name},          {"bin", c.name, "-o", "out.bin"},
        {"txt", c.name, "-o", "out.txt"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front());
        // LeakSanitizer cannot run under a tracer; the other tests look for leaks.
        std::vector<std::string> arguments{kStrace,        "-f", "-qq",      "-e",
                                           "trace=openat", "-o", "trace.txt"};
        arguments.insert(arguments.end(),
                         {"-E", "ASAN_OPTIONS=detect_leaks=0", TESSEL_PEAK_MEMORY_DRIVER});
        arguments.insert(arguments.end(), command.begin(), command.end());
        const ProcessRun run = runProcess(arguments, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(openingsOf(dir / "trace.txt", c.name), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OneOpening, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessel::reliability
