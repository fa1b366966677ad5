// The line that tells how far a long batch has come, on a terminal: redrawn in place, shown only
// once the batch has taken a while, and wiped before any other text is written and at the end.
#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <ostream>

namespace tessel::cli {

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // `label` starts the line ("tessel render"); nothing is drawn before `delay` has passed.
    ProgressLine(std::ostream& stream, QString label, std::size_t total, Clock::duration delay);
    ~ProgressLine() { wipe(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Draws the line again if it is not shown or was last drawn a while ago.
    void update(std::size_t done, std::size_t refused);
    // Takes the line off the terminal, so that the next text starts on a clean line.
    void wipe();

private:
    std::ostream& stream_;
    QString label_;
    std::size_t total_;
    Clock::time_point showFrom_;
    Clock::time_point drawnAt_{};
    bool shown_ = false;
};

}  // namespace tessel::cli
