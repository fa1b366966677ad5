/*
 * Starts a child with its streams sent to files, polls until it ends or the limit passes, then
 * gathers what it left behind. The child learns from an environment variable where to write its
 * peak memory. peakMemoryKb() measures the calling process instead.
 */
#include "tests/reliability/process_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace tessel::reliability {

namespace {

// A missing file gives an empty string.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProcessRun runProcess(const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder, std::chrono::seconds limit) {
    // Deleted on return, so the output and the peak must be read before then.
    test::TempDir streams;
    const auto out = streams / "out";
    const auto err = streams / "err";
    const auto peak = streams / "peak";
    const std::string peakVariable = "TESSEL_PEAK_MEMORY_FILE=" + peak.string();
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(peakVariable.c_str()));
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Files, unlike pipes, cannot fill up and block the child while the parent just polls.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    std::vector<char*> argv;
    // The pointers borrow from `arguments`, which must not be empty. posix_spawn does not search
    // PATH, so the first has to be a path.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + arguments.front());

    ProcessRun run;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            run.finished = true;
            break;
        }
        // The second wait blocks until the killed child is reaped; `finished` stays false and
        // `status` -1.
        if (std::chrono::steady_clock::now() - start > limit) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal counts as finished but keeps status -1.
    if (run.finished && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::ifstream reported(peak);
    // Without a report the peak stays 0.
    reported >> run.peakMemoryKb;
    run.out = readText(out);
    run.err = readText(err);
    return run;
}

long peakMemoryKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace tessel::reliability
