#include "systems/exactsolver.h"

#include "systems/progression.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

#if defined(__x86_64__) || defined(__SSE2__)
#include <xmmintrin.h>
#define VQ_HAS_MXCSR 1
#endif

namespace vq {

namespace {

// Chances below the smallest normal double become 0 while the solver runs
// (flush to zero, denormals are zero): arithmetic on denormals is some
// hundred times slower, and they stand for less than 10^-307 each.
class FlushDenormals {
public:
#ifdef VQ_HAS_MXCSR
    FlushDenormals() : m_saved(_mm_getcsr()) {
        _mm_setcsr(m_saved | 0x8040);
    }
    ~FlushDenormals() {
        _mm_setcsr(m_saved);
    }

private:
    unsigned m_saved;
#endif
};

// The two passes of a spin over a row's cells, each a multiply-add into the
// next spin's row or an ending: the win's pass adds up what it reads (the
// row's chance), the loss's pass clears it (the row is done with). dst and
// src never overlap: each row and each ending has storage of its own. Built
// for AVX2 too where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__)
#define VQ_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VQ_CLONES
#endif

VQ_CLONES double addScaledSum(double* __restrict dst, const double* __restrict src, std::int64_t n,
                              double q) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    std::int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const double a = src[i], b = src[i + 1], c = src[i + 2], d = src[i + 3];
        dst[i] += q * a;
        dst[i + 1] += q * b;
        dst[i + 2] += q * c;
        dst[i + 3] += q * d;
        s0 += a;
        s1 += b;
        s2 += c;
        s3 += d;
    }
    for (; i < n; ++i) {
        dst[i] += q * src[i];
        s0 += src[i];
    }
    return (s0 + s1) + (s2 + s3);
}

VQ_CLONES void addScaledClear(double* __restrict dst, double* __restrict src, std::int64_t n,
                              double q) {
    for (std::int64_t i = 0; i < n; ++i) {
        dst[i] += q * src[i];
        src[i] = 0.0;
    }
}

// Chances over a run of results: addressable over [base, base + size),
// zero outside [lo, hi].
struct Cells {
    std::vector<double> v;
    std::int64_t base = 0;
    std::int64_t lo = 1, hi = 0; // empty while lo > hi

    // Room on both sides, so a run that drifts a few cells a spin moves its
    // storage seldom.
    static std::int64_t sizeFor(std::int64_t width) { return width + 2 * (width / 2 + 16); }

    bool empty() const { return lo > hi; }
    std::int64_t width() const { return empty() ? 0 : hi - lo + 1; }
    double* at(std::int64_t r) { return v.data() + (r - base); }

    // [from, to] joins the live run, addressable, its values kept.
    void cover(std::int64_t from, std::int64_t to) {
        const std::int64_t newLo = empty() ? from : std::min(lo, from);
        const std::int64_t newHi = empty() ? to : std::max(hi, to);
        if (v.empty() || newLo < base || newHi >= base + std::int64_t(v.size())) {
            const std::int64_t w = newHi - newLo + 1;
            std::vector<double> grown(std::size_t(sizeFor(w)), 0.0);
            const std::int64_t newBase = newLo - (sizeFor(w) - w) / 2;
            if (!empty())
                std::copy(at(lo), at(hi) + 1, grown.data() + (lo - newBase));
            v.swap(grown);
            base = newBase;
        }
        lo = newLo;
        hi = newHi;
    }
    void clear() {
        if (!empty())
            std::fill(at(lo), at(hi) + 1, 0.0);
        lo = 1;
        hi = 0;
    }
    // Drops the cells that hold no chance (flushed to zero) from both ends.
    void trim() {
        while (!empty() && *at(lo) == 0.0)
            ++lo;
        while (!empty() && *at(hi) == 0.0)
            --hi;
        if (empty()) {
            lo = 1;
            hi = 0;
        }
    }
};

// The spins the chain will still take, from how fast the chance in play
// (live[t] before spin t) has been leaving it over the last 32 spins: until
// it falls below the smallest double, at most the spins left.
std::int64_t spinsLeft(const std::vector<double>& live, std::int64_t left) {
    constexpr std::size_t span = 32;
    if (live.size() <= span)
        return left;
    const double now = live.back(), then = live[live.size() - 1 - span];
    if (!(now > 0) || !(now < then))
        return left;
    const double rate = std::log(now / then) / double(span); // < 0
    const double needed = std::log(1e-308 / now) / rate;
    return needed < double(left) ? std::int64_t(needed) + 1 : left;
}

struct KeyHash {
    std::size_t operator()(const std::vector<std::int64_t>& k) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ k.size();
        for (std::int64_t x : k) {
            h ^= std::uint64_t(x) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
        }
        return std::size_t(h ^ (h >> 31));
    }
};

struct Row {
    ProgressionState state;
    std::int64_t stake = 0;
    bool stops = false; // the stake passes the maximum and the session stops there
    bool held = false;  // en prison: the stake is held; the next spin decides it
    int win = -1;       // the rows after a win and a loss, once met
    int loss = -1;
    int prison = -1; // en prison: the row with this row's stake held
    int push = -1;   // a held row's: the row the stake comes back to
    Cells cells[2]; // this spin's and the next one's
};

class Chain {
public:
    explicit Chain(const System& s)
        : m_system(s), m_progression(s), m_rule(s.zeroRule()), m_scale(s.resultScale()),
          m_payout(s.payout() * m_scale), m_risk(s.risk() * m_scale), m_goal(s.goal * m_scale),
          m_pWin(s.winChance()), m_pZero(s.zeroChance()),
          m_pLoss(1.0 - s.winChance() - s.zeroChance()) {}

    ExactSolver::Outcome run(const ExactSolver::Limits& limits, const Progress& progress);

private:
    int rowOf(const ProgressionState& s);
    int heldRowOf(int row);
    void successors(int row);
    void step(int row);
    // Returns the chance read when `clear` is false; clears what it read when true.
    double spread(double* src, std::int64_t lo, std::int64_t n, std::int64_t shift, double q,
                  int target, bool clear);
    double absorb(Ending e, double* src, std::int64_t from, std::int64_t n, double q, bool clear);
    Figures figures() const;
    // Whether `c` may grow to take [from, to]: the cells held in all (both
    // spins' runs, their room to grow, the endings) stay within three times
    // the limit of live cells. Results far apart, as large stakes at 35:1
    // make them, would take more memory than a solve may; it stops instead.
    bool fits(const Cells& c, std::int64_t from, std::int64_t to) {
        const std::int64_t lo = c.empty() ? from : std::min(c.lo, from);
        const std::int64_t hi = c.empty() ? to : std::max(c.hi, to);
        if (!c.v.empty() && lo >= c.base && hi < c.base + std::int64_t(c.v.size()))
            return true;
        const std::int64_t grown = Cells::sizeFor(hi - lo + 1);
        if (m_held - std::int64_t(c.v.size()) + grown <= m_mostHeld) {
            m_held += grown - std::int64_t(c.v.size());
            m_allocated += grown;
            return true;
        }
        m_tooWide = true;
        return false;
    }
    static double move(double* dst, double* src, std::int64_t n, double q, bool clear);

    const System& m_system;
    Progression m_progression;
    ZeroRule m_rule;
    std::int64_t m_scale; // cells per unit of result
    std::int64_t m_payout;
    std::int64_t m_risk;
    std::int64_t m_goal;
    double m_pWin;
    double m_pZero; // where the zero rule takes a zero apart
    double m_pLoss;

    std::deque<Row> m_rows; // stable while rows are added
    std::unordered_map<std::vector<std::int64_t>, int, KeyHash> m_index;
    std::vector<std::int64_t> m_key;
    std::vector<int> m_live, m_nextLive;
    int m_gen = 0;
    std::array<Cells, EndingCount> m_ended; // final results, by ending
    double m_staked = 0;
    double m_spins = 0; // Σ over spins of the chance in play: E[spins]
    double m_spinsBefore = 0;
    std::int64_t m_allocated = 0; // cells given storage, all told
    std::int64_t m_held = 0;      // cells held in all
    std::int64_t m_mostHeld = 0;  // ... at most
    bool m_tooWide = false;
};

int Chain::rowOf(const ProgressionState& s) {
    m_progression.key(s, m_key);
    const auto [it, added] = m_index.try_emplace(m_key, int(m_rows.size()));
    if (added) {
        Row& r = m_rows.emplace_back();
        r.state = s;
        if (m_progression.kind() == ProgressionKind::Labouchere) {
            r.state.line = m_key; // the live line alone
            r.state.front = 0;
        }
        r.stake = m_progression.stake(r.state);
        r.stops = m_progression.overMaximum(r.state);
    }
    return it->second;
}

int Chain::heldRowOf(int row) {
    // The state's key and a mark no key holds (every number of a line is at
    // least one; the other kinds' keys are of one length).
    m_progression.key(m_rows[std::size_t(row)].state, m_key);
    m_key.push_back(std::numeric_limits<std::int64_t>::min());
    const auto [it, added] = m_index.try_emplace(m_key, int(m_rows.size()));
    if (added) {
        const Row& from = m_rows[std::size_t(row)];
        Row& h = m_rows.emplace_back();
        h.state = from.state;
        h.stake = from.stake;
        h.held = true;
        h.push = row;
    }
    return it->second;
}

void Chain::successors(int row) {
    Row& r = m_rows[std::size_t(row)];
    ProgressionState next = r.state;
    m_progression.settle(next, false, r.stake);
    const int loss = rowOf(next);
    r.loss = loss;
    if (r.held) {
        r.win = r.push;
        return;
    }
    next = r.state;
    m_progression.settle(next, true, r.stake);
    const int win = rowOf(next);
    r.win = win;
    if (m_rule == ZeroRule::EnPrison) {
        const int prison = heldRowOf(row);
        r.prison = prison;
    }
}

double Chain::absorb(Ending e, double* src, std::int64_t from, std::int64_t n, double q,
                     bool clear) {
    Cells& c = m_ended[endingIndex(e)];
    if (!fits(c, from, from + n - 1))
        return 0;
    c.cover(from, from + n - 1);
    return move(c.at(from), src, n, q, clear);
}

double Chain::move(double* dst, double* src, std::int64_t n, double q, bool clear) {
    if (!clear)
        return addScaledSum(dst, src, n, q);
    addScaledClear(dst, src, n, q);
    return 0;
}

// The chances src[0..n) of results lo.. go to results lo + shift.. with
// factor q, into `target`'s row for the next spin, or to an ending.
double Chain::spread(double* src, std::int64_t lo, std::int64_t n, std::int64_t shift, double q,
                     int target, bool clear) {
    std::int64_t from = lo + shift;
    std::int64_t to = lo + n - 1 + shift;
    const auto source = [&](std::int64_t r) { return src + (r - shift - lo); };
    double read = 0;
    if (m_goal > 0 && to >= m_goal) {
        const std::int64_t g = std::max(from, m_goal);
        read += absorb(Ending::Goal, source(g), g, to - g + 1, q, clear);
        to = g - 1;
    }
    if (from > to)
        return read;
    Row& t = m_rows[std::size_t(target)];
    if (t.stops)
        return read + absorb(Ending::TableMaximum, source(from), from, to - from + 1, q, clear);
    // Results below this cannot cover the row's stake.
    const std::int64_t covers = t.stake * m_scale - m_risk;
    if (from < covers) {
        const std::int64_t r = std::min(to, covers - 1);
        read += absorb(Ending::Ruin, source(from), from, r - from + 1, q, clear);
        from = r + 1;
    }
    if (from > to)
        return read;
    Cells& dst = t.cells[1 - m_gen];
    if (!fits(dst, from, to))
        return read;
    if (dst.empty())
        m_nextLive.push_back(target);
    dst.cover(from, to);
    return read + move(dst.at(from), source(from), to - from + 1, q, clear);
}

void Chain::step(int row) {
    Row& r = m_rows[std::size_t(row)];
    if (r.win < 0)
        successors(row);
    Cells& c = r.cells[m_gen];
    const std::int64_t n = c.width(), lo = c.lo;
    double* src = c.at(lo);
    const std::int64_t stake = r.stake * m_scale;
    c.lo = 1;
    c.hi = 0;
    if (r.held) { // back with the win's chance, else lost; no new stake
        const double mass = spread(src, lo, n, 0, m_pWin, r.push, false);
        spread(src, lo, n, -stake, 1.0 - m_pWin, r.loss, true);
        m_spins += mass;
        return;
    }
    // The win's pass reads the row and adds up its chance; the loss's pass
    // reads it again and leaves it clear for the spin after next.
    const double mass = spread(src, lo, n, m_payout * r.stake, m_pWin, r.win, false);
    if (m_rule == ZeroRule::LaPartage)
        spread(src, lo, n, -stake / 2, m_pZero, r.loss, false);
    else if (m_rule == ZeroRule::EnPrison)
        spread(src, lo, n, 0, m_pZero, r.prison, false);
    spread(src, lo, n, -stake, m_pLoss, r.loss, true);
    m_staked += double(r.stake) * mass;
    m_spins += mass;
}

ExactSolver::Outcome Chain::run(const ExactSolver::Limits& limits, const Progress& progress) {
    const FlushDenormals flush;
    ExactSolver::Outcome out;
    m_mostHeld = 3 * limits.cells;
    const int start = rowOf(m_progression.start());
    {
        Cells& c = m_rows[std::size_t(start)].cells[0];
        c.cover(0, 0);
        *c.at(0) = 1.0;
        m_live.push_back(start);
    }
    const std::int64_t spins = m_system.spins;
    std::vector<double> live; // the chance still in play before each spin
    std::int64_t allocatedBefore = 0;
    std::int64_t t = 0;
    for (; t < spins && !m_live.empty(); ++t) {
        std::int64_t cells = 0;
        for (int row : m_live)
            cells += m_rows[std::size_t(row)].cells[m_gen].width();
        out.peakCells = std::max(out.peakCells, cells);
        const std::int64_t newStates = std::int64_t(m_rows.size()) - out.states;
        out.states = std::int64_t(m_rows.size());
        out.work += newStates * ExactLimits::StateCost +
                    (m_allocated - allocatedBefore) * ExactLimits::StorageCost;
        allocatedBefore = m_allocated;
        live.push_back(t == 0 ? 1.0 : m_spins - m_spinsBefore);
        const std::int64_t perSpin = cells + std::int64_t(m_live.size()) * ExactLimits::RowCost;
        const std::int64_t projected = out.work + perSpin * spinsLeft(live, spins - t);
        // Clearly beyond the limit: give up now. Near it: go on while the
        // work done stays within it, since chances leave the chain and the
        // projection may be too high.
        if (projected > 4 * limits.work || out.work > limits.work || cells > limits.cells ||
            out.states > limits.states || m_tooWide) {
            out.status = ExactSolver::Status::TooLarge;
            out.projected = std::max(projected, out.work);
            out.spinsSolved = t;
            return out;
        }
        if (progress.stopped()) {
            out.status = ExactSolver::Status::Cancelled;
            out.spinsSolved = t;
            return out;
        }
        if ((t & 63) == 0)
            progress.report(double(out.work) / double(std::max<std::int64_t>(1, projected)));

        m_nextLive.clear();
        m_spinsBefore = m_spins;
        for (std::size_t i = 0; i < m_live.size(); ++i)
            step(m_live[i]);
        out.work += perSpin;
        out.cellSteps += cells;
        out.rowSteps += std::int64_t(m_live.size());
        m_gen = 1 - m_gen;
        m_live.clear();
        for (int row : m_nextLive) {
            Cells& c = m_rows[std::size_t(row)].cells[m_gen];
            c.trim();
            if (!c.empty())
                m_live.push_back(row);
        }
    }
    if (m_tooWide) {
        out.status = ExactSolver::Status::TooLarge;
        out.projected = out.work;
        out.spinsSolved = t;
        return out;
    }
    // What is still live has spent its spins, but a held stake first takes
    // its spin, and the endings after it as after any other.
    m_nextLive.clear();
    for (int row : m_live) {
        Cells& c = m_rows[std::size_t(row)].cells[m_gen];
        if (m_rows[std::size_t(row)].held)
            step(row);
        else
            absorb(Ending::SpinsSpent, c.at(c.lo), c.lo, c.width(), 1.0, true);
    }
    m_gen = 1 - m_gen;
    for (int row : m_nextLive) {
        Cells& c = m_rows[std::size_t(row)].cells[m_gen];
        c.trim();
        if (!c.empty())
            absorb(Ending::SpinsSpent, c.at(c.lo), c.lo, c.width(), 1.0, true);
        c.lo = 1;
        c.hi = 0;
    }
    out.work += (std::int64_t(m_rows.size()) - out.states) * ExactLimits::StateCost;
    out.states = std::int64_t(m_rows.size());
    out.spinsSolved = t;
    out.figures = figures();
    progress.report(1.0);
    return out;
}

Figures Chain::figures() const {
    Figures f;
    f.method = Figures::Method::Exact;
    f.houseEdge = m_system.houseEdge();
    f.resultScale = m_scale;
    std::int64_t lo = 0, hi = -1;
    bool any = false;
    for (const Cells& c : m_ended) {
        if (c.empty())
            continue;
        lo = any ? std::min(lo, c.lo) : c.lo;
        hi = any ? std::max(hi, c.hi) : c.hi;
        any = true;
    }
    for (std::int64_t r = lo; any && r <= hi; ++r) {
        ResultChance rc;
        rc.result = r;
        for (int e = 0; e < EndingCount; ++e) {
            const Cells& c = m_ended[std::size_t(e)];
            if (!c.empty() && r >= c.lo && r <= c.hi)
                rc.chance[std::size_t(e)] = c.v[std::size_t(r - c.base)];
        }
        if (rc.total() > 0)
            f.distribution.push_back(rc);
    }
    double mean = 0;
    for (const ResultChance& rc : f.distribution) {
        for (int e = 0; e < EndingCount; ++e)
            f.chance[std::size_t(e)] += rc.chance[std::size_t(e)];
        mean += double(rc.result) / double(m_scale) * rc.total();
    }
    double var = 0;
    for (const ResultChance& rc : f.distribution) {
        const double d = double(rc.result) / double(m_scale) - mean;
        var += d * d * rc.total();
    }
    f.meanResult = mean;
    f.sdResult = std::sqrt(std::max(0.0, var));
    f.meanStaked = m_staked;
    f.meanSpins = m_spins;
    return f;
}

} // namespace

ExactSolver::Outcome ExactSolver::solve(const System& system, const Limits& limits,
                                        const Progress& progress) {
    Chain chain(system);
    return chain.run(limits, progress);
}

} // namespace vq
