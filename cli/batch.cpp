#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "cli/progress_line.h"

namespace tessel::cli {

namespace {

// The outcomes as the threads finish them, handed to the reporting thread in order. The reporter
// looks again every few milliseconds instead of being woken for every file (a wake-up per file
// cost more than writing its name); only the batch's last outcome wakes it, so it ends at once.
class Outcomes {
public:
    explicit Outcomes(std::size_t count) : outcomes_(count) {}

    void put(std::size_t index, Outcome<QString> outcome) {
        bool last = false;
        {
            const std::lock_guard lock(mutex_);
            outcomes_[index].emplace(std::move(outcome));
            last = ++arrived_ == outcomes_.size();
        }
        if (last) allArrived_.notify_one();
    }

    // The outcome of `index` once it is there; nothing when it has not come within `wait`.
    std::optional<Outcome<QString>> take(std::size_t index, std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        if (!allArrived_.wait_for(lock, wait, [&] { return outcomes_[index].has_value(); }))
            return std::nullopt;
        return std::exchange(outcomes_[index], std::nullopt);
    }

private:
    std::mutex mutex_;
    std::condition_variable allArrived_;
    std::vector<std::optional<Outcome<QString>>> outcomes_;
    std::size_t arrived_ = 0;
};

// How long a finished outcome may wait before it is reported.
constexpr auto kReportDelay = std::chrono::milliseconds(5);

}  // namespace

int runBatch(const std::vector<Conversion>& conversions, const ConvertFile& convert,
             const BatchSettings& settings, Console& console) {
    const std::size_t count = conversions.size();
    if (count == 0) return 0;
    Outcomes outcomes(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            const Conversion& conversion = conversions[i];
            outcomes.put(i, conversion.refused ? Outcome<QString>(*conversion.refused)
                                               : convert(conversion));
        }
    };
    const auto threads = std::clamp<std::size_t>(static_cast<std::size_t>(settings.jobs), 1, count);
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);

    std::optional<ProgressLine> progress;
    if (console.errIsTerminal)
        progress.emplace(console.err, settings.label, count, settings.progressDelay);
    std::size_t refused = 0;
    for (std::size_t reported = 0; reported < count;) {
        std::optional<Outcome<QString>> outcome = outcomes.take(reported, kReportDelay);
        if (outcome) {
            if (progress && (!*outcome || console.outIsTerminal || !outcome->warnings().isEmpty()))
                progress->wipe();
            for (const QString& warning : outcome->warnings()) writeLine(console.err, warning);
            if (*outcome) {
                writeLine(console.out, **outcome);
                if (console.outIsTerminal) console.out.flush();
            } else {
                writeLine(console.err, outcome->refusal().message);
                ++refused;
            }
            ++reported;
        }
        if (progress) progress->update(reported, refused);
    }
    return refused == 0 ? 0 : 1;
}

}  // namespace tessel::cli
