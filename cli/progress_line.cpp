/*
 * Draws a batch's progress over itself on one terminal line, limiting how often it is redrawn.
 * Whether the line is currently visible decides both if an update must wait and if there is
 * anything to wipe.
 */
#include "cli/progress_line.h"

#include <utility>

namespace tessel::cli {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr char kBackToLineStart[] = "\r\033[K";  // carriage return, erase to the line's end

}  // namespace

ProgressLine::ProgressLine(std::ostream& stream, QString label, std::size_t total,
                           Clock::duration delay)
    : stream_(stream), label_(std::move(label)), total_(total), showFrom_(Clock::now() + delay) {}

void ProgressLine::update(std::size_t done, std::size_t refused) {
    const Clock::time_point now = Clock::now();
    // The interval holds only while the line is visible: after a wipe, the next update draws at
    // once.
    if (now < showFrom_ || (shown_ && now - drawnAt_ < kRedrawEvery)) return;
    QString text = QStringLiteral("%1: %2/%3 files").arg(label_).arg(done).arg(total_);
    if (refused > 0) text += QStringLiteral(", %1 refused").arg(refused);
    // Flushed explicitly because the text has no newline.
    stream_ << kBackToLineStart << text.toLocal8Bit().toStdString() << std::flush;
    shown_ = true;
    drawnAt_ = now;
}

void ProgressLine::wipe() {
    if (!shown_) return;
    stream_ << kBackToLineStart << std::flush;
    shown_ = false;
}

}  // namespace tessel::cli
