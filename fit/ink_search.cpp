#include "fit/ink_search.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tessel::fit {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The sums run over four interleaved lanes so the compiler can vectorise them; the lane order is
// fixed, so the result does not depend on the machine.
constexpr std::size_t kLanes = 4;

// Above this many ways to choose the free inks the local search takes over.
constexpr std::uint64_t kMostSetsTried = 20000;

// How many bins the branch and bound may visit: about 40 ms, some 80 times what the measured
// pictures needed.
constexpr std::uint64_t kBranchAndBoundBins = 8'000'000;

double sumOfMinima(const double* x, const double* y, std::size_t n) {
    double s[kLanes] = {};
    for (std::size_t k = 0; k < n; k += kLanes)
        for (std::size_t l = 0; l < kLanes; ++l) s[l] += std::min(x[k + l], y[k + l]);
    return (s[0] + s[1]) + (s[2] + s[3]);
}

double sumOf(const double* x, std::size_t n) {
    double s[kLanes] = {};
    for (std::size_t k = 0; k < n; k += kLanes)
        for (std::size_t l = 0; l < kLanes; ++l) s[l] += x[k + l];
    return (s[0] + s[1]) + (s[2] + s[3]);
}

void minima(const double* x, const double* y, double* out, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) out[k] = std::min(x[k], y[k]);
}

std::uint64_t choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i) c = c * static_cast<std::uint64_t>(n - k + i) / i;
    return c;
}

// The problem as the searches see it. cost[i][k]: the error of bin k drawn in ink i; base[k]: its
// error in the nearest fixed ink (infinity when none is fixed). The error of a choice is the sum
// over the bins of the least of base and the chosen inks' rows. Bins are padded to a multiple of
// the lanes with bins that cost 0 in every ink.
struct Problem {
    std::size_t n = 0;
    std::vector<double> cost;
    std::vector<double> base;
    std::vector<int> candidates;  // the inks the free pens may take, ascending
    int free = 0;                 // how many of them to choose

    const double* row(int candidate) const { return cost.data() + candidates[candidate] * n; }
};

Problem problemOf(const ColourHistogram& histogram, std::span<const std::uint8_t> fixedInks,
                  int free) {
    Problem p;
    p.n = (histogram.size() + kLanes - 1) / kLanes * kLanes;
    p.free = free;
    const auto& ink = firmwareInkOklab();
    p.cost.assign(codec::kInkCount * p.n, 0.0);
    for (int i = 0; i < codec::kInkCount; ++i)
        for (std::size_t k = 0; k < histogram.size(); ++k)
            p.cost[i * p.n + k] = histogram[k].count *
                                  static_cast<double>(squaredDistance(histogram[k].mean, ink[i]));
    p.base.assign(p.n, 0.0);
    std::fill_n(p.base.begin(), histogram.size(), kInfinity);
    bool isFixed[codec::kInkCount] = {};
    for (std::uint8_t f : fixedInks) {
        isFixed[f] = true;
        minima(p.base.data(), p.cost.data() + f * p.n, p.base.data(), p.n);
    }
    for (int i = 0; i < codec::kInkCount; ++i)
        if (!isFixed[i]) p.candidates.push_back(i);
    return p;
}

// Every choice of the free inks, in lexicographic order; the first of the least error wins. The
// minima of the first inks of a choice are shared by all choices that start with them.
std::vector<int> searchAll(const Problem& p) {
    const int m = static_cast<int>(p.candidates.size());
    std::vector<int> chosen(p.free), best(p.free);
    std::iota(best.begin(), best.end(), 0);
    if (p.free == 0) return best;
    std::vector<std::vector<double>> levels(p.free, std::vector<double>(p.n));
    levels[0] = p.base;
    double bestError = kInfinity;
    auto visit = [&](auto&& self, int depth, int start) -> void {
        const double* prefix = levels[depth].data();
        if (depth == p.free - 1) {
            for (int c = start; c < m; ++c) {
                const double error = sumOfMinima(prefix, p.row(c), p.n);
                if (error < bestError) {
                    bestError = error;
                    chosen[depth] = c;
                    best = chosen;
                }
            }
            return;
        }
        for (int c = start; c <= m - (p.free - depth); ++c) {
            minima(prefix, p.row(c), levels[depth + 1].data(), p.n);
            chosen[depth] = c;
            self(self, depth + 1, c + 1);
        }
    };
    visit(visit, 0, 0);
    return best;
}

// For every bin its least error in the base or a chosen ink (`c1`, with the candidate in `n1`, -1
// for the base) and the next least (`c2`).
struct Nearest {
    std::vector<double> c1, c2;
    std::vector<int> n1;
    double total = 0;
};

Nearest nearestOf(const Problem& p, const std::vector<bool>& in) {
    Nearest r{p.base, std::vector<double>(p.n, kInfinity), std::vector<int>(p.n, -1), 0};
    for (int c = 0; c < static_cast<int>(in.size()); ++c) {
        if (!in[c]) continue;
        const double* row = p.row(c);
        for (std::size_t k = 0; k < p.n; ++k) {
            if (row[k] < r.c1[k]) {
                r.c2[k] = r.c1[k];
                r.c1[k] = row[k];
                r.n1[k] = c;
            } else if (row[k] < r.c2[k]) {
                r.c2[k] = row[k];
            }
        }
    }
    r.total = sumOf(r.c1.data(), p.n);
    return r;
}

// Chooses the inks one at a time, each the one that lowers the error most.
std::vector<bool> addedOneByOne(const Problem& p) {
    const int m = static_cast<int>(p.candidates.size());
    std::vector<bool> in(m, false);
    std::vector<double> current = p.base;
    for (int step = 0; step < p.free; ++step) {
        int pick = -1;
        double least = kInfinity;
        for (int c = 0; c < m; ++c) {
            if (in[c]) continue;
            const double error = sumOfMinima(current.data(), p.row(c), p.n);
            if (pick < 0 || error < least) least = error, pick = c;
        }
        in[pick] = true;
        minima(current.data(), p.row(pick), current.data(), p.n);
    }
    return in;
}

// Starts from every ink and leaves out one at a time, each the one whose loss raises the error
// least.
std::vector<bool> removedOneByOne(const Problem& p) {
    const int m = static_cast<int>(p.candidates.size());
    std::vector<bool> in(m, true);
    std::vector<double> loss(m);
    for (int left = m; left > p.free; --left) {
        const Nearest near = nearestOf(p, in);
        std::fill(loss.begin(), loss.end(), 0.0);
        for (std::size_t k = 0; k < p.n; ++k)
            if (near.n1[k] >= 0) loss[near.n1[k]] += near.c2[k] - near.c1[k];
        int pick = -1;
        for (int c = 0; c < m; ++c)
            if (in[c] && (pick < 0 || loss[c] < loss[pick])) pick = c;
        in[pick] = false;
    }
    return in;
}

// Exchanges one chosen ink for one left out, the exchange that lowers the error most, until none
// does. Returns the error reached.
double improvedByExchanges(const Problem& p, std::vector<bool>& in) {
    const int m = static_cast<int>(p.candidates.size());
    Nearest near = nearestOf(p, in);
    std::vector<double> change(m);
    for (;;) {
        // Swapping out i for j changes a bin by d_j - c1 if j is nearer than c1 (whatever i is);
        // otherwise only the bins nearest to i change, by min(d_j, c2) - c1.
        int bestOut = -1, bestIn = -1;
        double bestChange = 0;
        for (int j = 0; j < m; ++j) {
            if (in[j]) continue;
            const double* row = p.row(j);
            double gain = 0;
            std::fill(change.begin(), change.end(), 0.0);
            for (std::size_t k = 0; k < p.n; ++k) {
                if (row[k] < near.c1[k])
                    gain += row[k] - near.c1[k];
                else if (near.n1[k] >= 0)
                    change[near.n1[k]] += std::min(row[k], near.c2[k]) - near.c1[k];
            }
            for (int i = 0; i < m; ++i)
                if (in[i] && gain + change[i] < bestChange)
                    bestChange = gain + change[i], bestOut = i, bestIn = j;
        }
        if (bestOut < 0) return near.total;
        in[bestOut] = false;
        in[bestIn] = true;
        Nearest next = nearestOf(p, in);
        if (!(next.total < near.total)) {  // rounding: the exchange gained nothing after all
            in[bestOut] = true;
            in[bestIn] = false;
            return near.total;
        }
        near = std::move(next);
    }
}

// Proves or improves a choice by branch and bound over the inks left out. Leaving out an ink
// raises the error by its loss (the bins nearest to it move to their next nearest), and an ink's
// loss only grows as others are left out, so a choice that leaves out r more inks costs at least
// the error so far plus the r least losses of the inks that may still go. Each step either leaves
// out the ink of least loss or keeps it for good. Gives up after `budget` bins visited, keeping
// the best choice found by then.
class BranchAndBound {
public:
    BranchAndBound(const Problem& p, std::uint64_t budget) : p_(p), budget_(budget) {
        const int m = static_cast<int>(p.candidates.size());
        // Each bin's candidates nearer than its base, nearest first (the lower ink on a tie),
        // ended by -1 for the base.
        order_.resize(p.n);
        std::vector<int> all(m);
        std::iota(all.begin(), all.end(), 0);
        for (std::size_t k = 0; k < p.n; ++k) {
            std::vector<int>& o = order_[k];
            for (int c : all)
                if (p.row(c)[k] < p.base[k]) o.push_back(c);
            std::stable_sort(o.begin(), o.end(),
                             [&](int x, int y) { return p.row(x)[k] < p.row(y)[k]; });
            o.push_back(-1);
        }
        loss_.resize(m);
    }

    // `chosen`: the free inks of the best choice known, which the search improves if it can.
    // Returns false when the budget ran out before the search was complete.
    bool improve(std::vector<int>& chosen) {
        const int m = static_cast<int>(p_.candidates.size());
        std::uint32_t left = (1u << m) - 1;
        for (int c : chosen) left &= ~(1u << c);
        best_ = errorWithout(left);
        bestLeft_ = left;
        complete_ = true;
        search(0, 0, m - p_.free);
        chosen.clear();
        for (int c = 0; c < m; ++c)
            if (!(bestLeft_ >> c & 1)) chosen.push_back(c);
        return complete_;
    }

private:
    double cost(int entry, std::size_t k) const {
        return entry < 0 ? p_.base[k] : p_.row(entry)[k];
    }

    // The error with the inks of `left` left out, and every kept ink's loss into loss_.
    double errorWithout(std::uint32_t left) {
        std::fill(loss_.begin(), loss_.end(), 0.0);
        double error = 0;
        for (std::size_t k = 0; k < p_.n; ++k) {
            const std::vector<int>& o = order_[k];
            std::size_t i = 0;
            while (o[i] >= 0 && (left >> o[i] & 1)) ++i;
            const double c1 = cost(o[i], k);
            error += c1;
            if (o[i] < 0) continue;
            std::size_t j = i + 1;
            while (o[j] >= 0 && (left >> o[j] & 1)) ++j;
            loss_[o[i]] += cost(o[j], k) - c1;
        }
        spent_ += p_.n;
        return error;
    }

    void search(std::uint32_t left, std::uint32_t kept, int toLeave) {
        if (spent_ > budget_) {
            complete_ = false;
            return;
        }
        const double error = errorWithout(left);
        if (toLeave == 0) {
            if (error < best_) best_ = error, bestLeft_ = left;
            return;
        }
        const int m = static_cast<int>(p_.candidates.size());
        std::vector<std::pair<double, int>> open;
        for (int c = 0; c < m; ++c)
            if (!((left | kept) >> c & 1)) open.push_back({loss_[c], c});
        std::sort(open.begin(), open.end());
        // Branch on the ink of least loss: leave it out, then keep it and go on with the next.
        for (std::size_t first = 0; first + toLeave <= open.size(); ++first) {
            double bound = error;
            for (std::size_t i = first; i < first + toLeave; ++i) bound += open[i].first;
            if (!(bound < best_)) return;
            search(left | 1u << open[first].second, kept, toLeave - 1);
            kept |= 1u << open[first].second;
        }
    }

    const Problem& p_;
    std::uint64_t budget_;
    std::vector<std::vector<int>> order_;
    std::vector<double> loss_;
    double best_ = 0;
    std::uint32_t bestLeft_ = 0;
    bool complete_ = true;
    std::uint64_t spent_ = 0;
};

std::vector<int> searchLocally(const Problem& p) {
    std::vector<int> best;
    double bestError = kInfinity;
    for (std::vector<bool> in : {addedOneByOne(p), removedOneByOne(p)}) {
        const double error = improvedByExchanges(p, in);
        std::vector<int> chosen;
        for (int c = 0; c < static_cast<int>(in.size()); ++c)
            if (in[c]) chosen.push_back(c);
        if (error < bestError || (error == bestError && chosen < best))
            bestError = error, best = std::move(chosen);
    }
    BranchAndBound(p, kBranchAndBoundBins).improve(best);
    // Among equal errors the lower inks: an ink that no bin needs more than a lower one left out
    // gives way to it.
    std::vector<bool> in(p.candidates.size(), false);
    for (int c : best) in[c] = true;
    bestError = nearestOf(p, in).total;
    for (int high = static_cast<int>(in.size()) - 1; high >= 0; --high) {
        if (!in[high]) continue;
        for (int low = 0; low < high; ++low) {
            if (in[low]) continue;
            in[high] = false;
            in[low] = true;
            if (nearestOf(p, in).total <= bestError) break;
            in[high] = true;
            in[low] = false;
        }
    }
    best.clear();
    for (int c = 0; c < static_cast<int>(in.size()); ++c)
        if (in[c]) best.push_back(c);
    return best;
}

}  // namespace

const std::array<Oklab, codec::kInkCount>& firmwareInkOklab() {
    static const std::array<Oklab, codec::kInkCount> table = [] {
        std::array<Oklab, codec::kInkCount> labs{};
        for (int n = 0; n < codec::kInkCount; ++n) labs[n] = oklabOf(codec::firmwareColourRgb(n));
        return labs;
    }();
    return table;
}

double histogramError(const ColourHistogram& histogram, const InkSet& inks) {
    return histogramErrorOf(histogram, inks);
}

double histogramErrorOf(const ColourHistogram& histogram, std::span<const std::uint8_t> inks) {
    const auto& ink = firmwareInkOklab();
    double sum = 0;
    for (const HistogramBin& bin : histogram) {
        float nearest = std::numeric_limits<float>::infinity();
        for (std::uint8_t n : inks) nearest = std::min(nearest, squaredDistance(bin.mean, ink[n]));
        sum += bin.count * static_cast<double>(nearest);
    }
    return sum;
}

InkSet bestInks(const ColourHistogram& histogram) {
    const std::vector<std::uint8_t> inks = bestInksOf(histogram, codec::kWorkingPenCount);
    InkSet set{};
    std::copy(inks.begin(), inks.end(), set.begin());
    return set;
}

std::vector<std::uint8_t> bestInksOf(const ColourHistogram& histogram, int count,
                                     std::span<const std::optional<std::uint8_t>> fixed) {
    if (count < 1 || count > codec::kInkCount) return {};
    std::vector<std::uint8_t> fixedInks;
    std::vector<int> freePens;
    for (int pen = 0; pen < count; ++pen) {
        if (pen < static_cast<int>(fixed.size()) && fixed[pen]) {
            if (*fixed[pen] >= codec::kInkCount) return {};
            fixedInks.push_back(*fixed[pen]);
        } else {
            freePens.push_back(pen);
        }
    }
    const Problem p = problemOf(histogram, fixedInks, static_cast<int>(freePens.size()));
    const std::vector<int> chosen =
        choose(static_cast<int>(p.candidates.size()), p.free) <= kMostSetsTried ? searchAll(p)
                                                                                : searchLocally(p);
    std::vector<std::uint8_t> inks(count);
    for (int pen = 0; pen < count; ++pen)
        inks[pen] = pen < static_cast<int>(fixed.size()) && fixed[pen] ? *fixed[pen] : 0;
    for (std::size_t i = 0; i < freePens.size(); ++i)
        inks[freePens[i]] = static_cast<std::uint8_t>(p.candidates[chosen[i]]);
    return inks;
}

}  // namespace tessel::fit
