// Ways in which writing a file fails, set up around an output path: a full disc, a folder that is
// gone, a folder or a named pipe where the file should be, a folder the process may not write,
// and a file size limit that stops a write part of the way.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/reliability/bad_files.h"

namespace tessel::reliability {

enum class WriteFault {
    FullDisc,            // the output name is a link to /dev/full
    MissingFolder,       // the output's folder is not there
    OutputIsAFolder,     // a folder has the output's name
    OutputIsANamedPipe,  // a named pipe with no reader has the output's name
    ReadOnlyFolder,      // the output's folder may not be written (does not hold for root)
    FileSizeLimit,       // writes stop at 4 KB, as a disc that fills up would stop them
};

std::string nameOf(WriteFault fault);
inline void PrintTo(WriteFault fault, std::ostream* out) { *out << nameOf(fault); }

// Whether permissions stop this process: false for root, where a read-only folder case is skipped.
bool permissionsHold(const std::filesystem::path& folder);

// Makes `output` (in `folder`) fail to be written as the fault says; MissingFolder removes the
// folder. FileSizeLimit is set up by the caller, around the write.
void prepareOutput(WriteFault fault, const std::filesystem::path& folder,
                   const std::filesystem::path& output);

// The file size limit for as long as it lives; SIGXFSZ is ignored meanwhile, so the write fails
// with an error instead of ending the process.
class FileSizeLimit {
public:
    static constexpr rlim_t kBytes = 4096;
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// An AMSDOS screen file over `old` that the file size limit stopped part of the way: overwritten
// in place from its start as far as the write got, never shortened.
void expectOverwrittenInPlace(const std::filesystem::path& output, const Bytes& old);

}  // namespace tessel::reliability
