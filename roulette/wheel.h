#pragma once
// A roulette wheel and the table that goes with it, as one small value: the
// pockets and their names, the order round the wheel, where each pocket stands
// on the table and which pockets touch there, the colours, the named sectors,
// and each bet's payout and house edge. Every core takes its facts from the
// game's Wheel rather than from numbers of its own.
//
// A Wheel is a pointer to one of a few fixed definitions, so it is copied for
// nothing, compared by kind, and every lookup a spin needs (position, colour,
// sector, table place) is an array read. Everything but the texts is
// constexpr, so tables built from a wheel can be built by the compiler.
//
// Pocket ids: 0 to 36 are the numbers, 37 is "00"; a third zero would take 38.
// Every id is below Wheel::MaxPockets, and below 64, since a game keeps a
// spin's number in 6 bits and a set of pockets in one 64-bit mask.
//
// The table is three rows of twelve numbers. Row 0 is the row drawn on top,
// 3, 6, ..., 36, which the table captions "column 1"; row 2 is 1, 4, ..., 34,
// "column 3". Table column c holds 3c + 1, 3c + 2, 3c + 3 (a street). The
// zeros stand at the head of the table, each beside some of the rows of its
// first column: the single zero beside all three, on the double-zero table
// 00 beside 3 and 2 and 0 beside 2 and 1, with 0 and 00 beside each other.
// The inside bets follow from who touches whom there.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace vq {

// SingleZero is the European wheel the program plays; DoubleZero the American.
enum class WheelKind : std::uint8_t { SingleZero, DoubleZero };
inline constexpr int WheelKindCount = 2;

// What a zero does to an even-chance bet: it loses (the default), half the
// stake comes back (la partage), or the stake stays for the next spin and
// comes back if that spin wins it (en prison, once: a zero then loses it).
enum class ZeroRule : std::uint8_t { ZeroLoses, LaPartage, EnPrison };

enum class PocketColour : std::uint8_t { Green, Red, Black };

// The French sectors, named after the single-zero wheel's order.
enum class Sector : std::uint8_t { Voisins, Tiers, Orphelins, JeuZero };
inline constexpr int SectorCount = 4; // the most any wheel has
inline constexpr std::array<Sector, SectorCount> Sectors{Sector::Voisins, Sector::Tiers,
                                                         Sector::Orphelins, Sector::JeuZero};

// The bets a table takes. FiveNumber (0-00-1-2-3) exists on double zero only.
enum class WheelBet : std::uint8_t {
    Straight,
    Split,
    Street,
    Corner,
    SixLine,
    FiveNumber,
    Column,
    Dozen,
    EvenChance
};
inline constexpr int WheelBetCount = 9;

// Pockets as a mask, bit p for pocket p. Any int may be asked about: none
// outside 0..63 is in a set.
class PocketSet {
public:
    constexpr PocketSet() = default;
    constexpr explicit PocketSet(std::uint64_t mask) : m_mask(mask) {}
    constexpr bool contains(int p) const { return p >= 0 && p < 64 && ((m_mask >> p) & 1u) != 0; }
    constexpr int size() const { return std::popcount(m_mask); }
    constexpr bool empty() const { return m_mask == 0; }
    constexpr std::uint64_t mask() const { return m_mask; }
    constexpr PocketSet with(int p) const { return PocketSet(m_mask | std::uint64_t{1} << p); }
    constexpr PocketSet operator|(PocketSet o) const { return PocketSet(m_mask | o.m_mask); }
    constexpr PocketSet operator&(PocketSet o) const { return PocketSet(m_mask & o.m_mask); }
    // The lowest pocket, -1 when empty.
    constexpr int first() const { return m_mask ? std::countr_zero(m_mask) : -1; }
    // The highest pocket, -1 when empty.
    constexpr int last() const { return m_mask ? 63 - std::countl_zero(m_mask) : -1; }
    // Calls f(p) for each pocket, lowest first.
    template <typename F> constexpr void forEach(F&& f) const {
        for (std::uint64_t m = m_mask; m != 0; m &= m - 1)
            f(std::countr_zero(m));
    }
    friend constexpr bool operator==(PocketSet, PocketSet) = default;

private:
    std::uint64_t m_mask = 0;
};

// An exact fraction, kept as written (2/38 stays 2/38); equal by value.
struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    constexpr double value() const { return double(numerator) / double(denominator); }
    friend constexpr bool operator==(Fraction a, Fraction b) {
        return a.numerator * b.denominator == b.numerator * a.denominator;
    }
    QString text() const; // "1/37"
};

// Where a pocket stands on the table: a number in one row and one table
// column; a zero in column -1, beside rows firstRow..lastRow.
struct TablePlace {
    int column = -1;
    int firstRow = -1;
    int lastRow = -1;
    friend constexpr bool operator==(TablePlace, TablePlace) = default;
};

namespace detail {

inline constexpr int MostPockets = 38;
inline constexpr int MostZeros = 2;
inline constexpr int LongestSector = 17;

struct SectorFacts {
    Sector sector = Sector::Voisins;
    int size = 0;
    std::array<std::uint8_t, LongestSector> pockets{}; // in wheel order
    PocketSet set;
};

struct ZeroFacts {
    int pocket = 0;
    int firstRow = 0; // the table rows it stands beside
    int lastRow = 0;
};

struct WheelFacts {
    WheelKind kind = WheelKind::SingleZero;
    int pocketCount = 0;
    int zeroCount = 0;
    std::array<ZeroFacts, MostZeros> zeros{};
    PocketSet zeroSet;
    std::array<std::uint8_t, MostPockets> order{};    // clockwise from 0
    std::array<std::uint8_t, MostPockets> position{}; // order[position[p]] == p
    int sectorCount = 0;
    std::array<SectorFacts, SectorCount> sectors{};
};

template <std::size_t N>
constexpr SectorFacts sectorOf(Sector s, const std::array<int, N>& pockets) {
    SectorFacts f;
    f.sector = s;
    f.size = int(N);
    for (std::size_t i = 0; i < N; ++i) {
        f.pockets[i] = std::uint8_t(pockets[i]);
        f.set = f.set.with(pockets[i]);
    }
    return f;
}

template <std::size_t N>
constexpr WheelFacts wheelFacts(WheelKind kind, const std::array<int, N>& order,
                                std::initializer_list<ZeroFacts> zeros) {
    WheelFacts f;
    f.kind = kind;
    f.pocketCount = int(N);
    for (const ZeroFacts& z : zeros) {
        f.zeros[std::size_t(f.zeroCount++)] = z;
        f.zeroSet = f.zeroSet.with(z.pocket);
    }
    for (std::size_t i = 0; i < N; ++i) {
        f.order[i] = std::uint8_t(order[i]);
        f.position[std::size_t(order[i])] = std::uint8_t(i);
    }
    return f;
}

// The European wheel, clockwise from 0, and its sectors in wheel order.
inline constexpr WheelFacts SingleZeroFacts = [] {
    constexpr std::array<int, 37> order{0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6, 27, 13,
                                        36, 11, 30, 8,  23, 10, 5,  24, 16, 33, 1, 20, 14,
                                        31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
    WheelFacts f = wheelFacts(WheelKind::SingleZero, order, {{0, 0, 2}});
    f.sectorCount = 4;
    f.sectors = {
        sectorOf(Sector::Voisins, std::array<int, 17>{22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15,
                                                      19, 4, 21, 2, 25}),
        sectorOf(Sector::Tiers, std::array<int, 12>{27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33}),
        sectorOf(Sector::Orphelins, std::array<int, 8>{17, 34, 6, 1, 20, 14, 31, 9}),
        sectorOf(Sector::JeuZero, std::array<int, 7>{12, 35, 3, 26, 0, 32, 15})};
    return f;
}();

// The American wheel, clockwise from 0 (37 is 00); it has no named sectors.
inline constexpr WheelFacts DoubleZeroFacts = [] {
    constexpr std::array<int, 38> order{0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34,
                                        15, 3,  24, 36, 13, 1,  37, 27, 10, 25, 29, 12, 8,
                                        19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2};
    return wheelFacts(WheelKind::DoubleZero, order, {{37, 0, 1}, {0, 1, 2}});
}();

inline constexpr PocketSet RedSet = [] {
    PocketSet s;
    for (int n : {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36})
        s = s.with(n);
    return s;
}();

} // namespace detail

class Wheel {
public:
    static constexpr int MaxPockets = detail::MostPockets; // every pocket id is below it
    static constexpr int HighestNumber = 36;               // 1 to 36 on every wheel
    static constexpr int DoubleZero = 37;                  // the id of "00"
    static constexpr int TableRows = 3;
    static constexpr int TableColumns = 12;
    static constexpr int ColumnCount = 3; // the column bets
    static constexpr int DozenCount = 3;

    constexpr Wheel() noexcept : Wheel(WheelKind::SingleZero) {}
    constexpr explicit Wheel(WheelKind kind, ZeroRule rule = ZeroRule::ZeroLoses) noexcept
        : m_facts(kind == WheelKind::DoubleZero ? &detail::DoubleZeroFacts
                                                : &detail::SingleZeroFacts),
          m_rule(rule) {}

    constexpr WheelKind kind() const { return m_facts->kind; }
    // What a zero does to an even chance at this wheel's table.
    constexpr ZeroRule zeroRule() const { return m_rule; }
    // "Single zero", "Double zero (0 and 00)"; "Zero loses", "La partage",
    // "En prison"; and the two as one, the rule left out when a zero loses
    // ("Single zero, la partage").
    static QString kindName(WheelKind kind);
    static QString ruleName(ZeroRule rule);
    QString title() const;
    friend constexpr bool operator==(Wheel a, Wheel b) {
        return a.kind() == b.kind() && a.zeroRule() == b.zeroRule();
    }

    // ---- Pockets ----
    constexpr int pocketCount() const { return m_facts->pocketCount; }
    // The ids run from 0 without a gap: 0..36, and 37 on double zero.
    constexpr bool isPocket(int p) const { return p >= 0 && p < pocketCount(); }
    constexpr PocketSet pockets() const {
        return PocketSet((std::uint64_t{1} << pocketCount()) - 1);
    }
    constexpr int zeroCount() const { return m_facts->zeroCount; }
    constexpr PocketSet zeros() const { return m_facts->zeroSet; }
    // Whether a pocket is a zero: 0, and every id past the numbers (00, ...).
    static constexpr bool isZero(int pocket) { return pocket == 0 || pocket > HighestNumber; }
    // The pockets first..last.
    static constexpr PocketSet range(int first, int last) {
        return PocketSet(((std::uint64_t{1} << (last + 1)) - 1) &
                         ~((std::uint64_t{1} << first) - 1));
    }
    static constexpr PocketSet numbers() { return range(1, HighestNumber); }

    // "0", "17", "00"; empty for no pocket of this wheel.
    QString name(int pocket) const;
    // The pocket a text names: digits alone, leading zeros allowed ("007" is
    // 7), and on a wheel with 00 the text "00"; nothing for anything else.
    std::optional<int> pocketNamed(QStringView text) const;
    std::optional<int> pocketNamed(QByteArrayView text) const; // the same in ASCII

    // ---- The wheel's order, clockwise from 0 ----
    constexpr std::span<const std::uint8_t> order() const {
        return {m_facts->order.data(), std::size_t(pocketCount())};
    }
    // The pocket at a place in the order; any whole number, taken round the wheel.
    constexpr int pocketAt(int position) const {
        const int n = pocketCount();
        return m_facts->order[std::size_t((position % n + n) % n)];
    }
    // Where a pocket stands in the order: pocketAt(position(p)) == p; -1 for none.
    constexpr int position(int pocket) const {
        return isPocket(pocket) ? m_facts->position[std::size_t(pocket)] : -1;
    }
    // The pocket `steps` places clockwise of `pocket` (counter-clockwise when negative).
    constexpr int neighbour(int pocket, int steps) const {
        return pocketAt(position(pocket) + steps);
    }

    // ---- The table ----
    constexpr TablePlace place(int pocket) const {
        for (int z = 0; z < zeroCount(); ++z)
            if (m_facts->zeros[std::size_t(z)].pocket == pocket)
                return {-1, m_facts->zeros[std::size_t(z)].firstRow,
                        m_facts->zeros[std::size_t(z)].lastRow};
        if (pocket < 1 || pocket > HighestNumber)
            return {};
        const int row = 2 - (pocket - 1) % 3;
        return {(pocket - 1) / 3, row, row};
    }
    static constexpr int numberAt(int row, int column) { return 3 * column + 3 - row; }
    // The pockets that share a side with `pocket` on the table: a split with each.
    constexpr PocketSet tableNeighbours(int pocket) const {
        PocketSet out;
        const TablePlace at = place(pocket);
        if (at.firstRow < 0)
            return out;
        if (at.column < 0) {
            for (int r = at.firstRow; r <= at.lastRow; ++r)
                out = out.with(numberAt(r, 0));
            return out | PocketSet(zeros().mask() & ~PocketSet().with(pocket).mask());
        }
        const int row = at.firstRow, column = at.column;
        if (row > 0)
            out = out.with(numberAt(row - 1, column));
        if (row < TableRows - 1)
            out = out.with(numberAt(row + 1, column));
        if (column > 0)
            out = out.with(numberAt(row, column - 1));
        if (column < TableColumns - 1)
            out = out.with(numberAt(row, column + 1));
        if (column == 0)
            for (int z = 0; z < zeroCount(); ++z) {
                const detail::ZeroFacts& f = m_facts->zeros[std::size_t(z)];
                if (row >= f.firstRow && row <= f.lastRow)
                    out = out.with(f.pocket);
            }
        return out;
    }
    // The zeros in the order they head the table, top first.
    constexpr int zeroAt(int i) const { return m_facts->zeros[std::size_t(i)].pocket; }

    // The column bet the table captions "column i + 1" is its row i: column 1
    // is 3, 6, ..., 36 and column 3 is 1, 4, ..., 34.
    static constexpr PocketSet column(int i) {
        PocketSet s;
        for (int c = 0; c < TableColumns; ++c)
            s = s.with(numberAt(i, c));
        return s;
    }
    // Dozen i + 1: 12i + 1 to 12i + 12.
    static constexpr PocketSet dozen(int i) { return range(12 * i + 1, 12 * i + 12); }
    // The table's captions: "column 1", ...; "1st 12", "2st 12", "3st 12".
    static QString columnName(int i);
    static QString dozenName(int i);
    static constexpr PocketSet reds() { return detail::RedSet; }
    static constexpr PocketSet blacks() { return PocketSet(numbers().mask() & ~reds().mask()); }
    static constexpr PocketSet odds() {
        return PocketSet(numbers().mask() & 0xAAAAAAAAAAAAAAAAull);
    }
    static constexpr PocketSet evens() {
        return PocketSet(numbers().mask() & 0x5555555555555555ull);
    }
    static constexpr PocketSet lows() { return range(1, HighestNumber / 2); }
    static constexpr PocketSet highs() { return range(HighestNumber / 2 + 1, HighestNumber); }

    constexpr PocketColour colour(int pocket) const {
        return isZero(pocket)                    ? PocketColour::Green
               : detail::RedSet.contains(pocket) ? PocketColour::Red
                                                 : PocketColour::Black;
    }

    // ---- Sectors ----
    // The named sectors of this wheel (none on double zero), in their order.
    constexpr int sectorCount() const { return m_facts->sectorCount; }
    constexpr Sector sectorAt(int i) const { return m_facts->sectors[std::size_t(i)].sector; }
    constexpr bool hasSector(Sector s) const {
        return int(s) < sectorCount() && sectorAt(int(s)) == s;
    }
    constexpr PocketSet sectorPockets(Sector s) const { return facts(s).set; }
    // A sector's pockets in wheel order, clockwise.
    constexpr std::span<const std::uint8_t> sectorOrder(Sector s) const {
        return {facts(s).pockets.data(), std::size_t(facts(s).size)};
    }
    // "Voisins du zéro", "Tiers du cylindre", "Orphelins", "Jeu zéro".
    static QString sectorName(Sector s);

    // ---- Bets ----
    constexpr bool offers(WheelBet bet) const {
        return bet != WheelBet::FiveNumber || zeroCount() == 2;
    }
    // Units paid per unit staked on a win: 35 to 1 for a number ... 1 to 1 for an even chance.
    static constexpr int payout(WheelBet bet) {
        constexpr int paid[] = {35, 17, 11, 8, 5, 6, 2, 2, 1};
        return paid[int(bet)];
    }
    // The pockets a bet covers.
    static constexpr int betSize(WheelBet bet) {
        constexpr int size[] = {1, 2, 3, 4, 6, 5, 12, 12, 18};
        return size[int(bet)];
    }
    constexpr Fraction winChance(WheelBet bet) const { return {betSize(bet), pocketCount()}; }
    // The share of the stake a bet loses on average: on single zero 1/37 for
    // every bet, on double zero 2/38 (3/38 for the five-number bet). The zero
    // rule touches the even chances only: under la partage a zero costs half
    // the stake (1/74 on single zero); en prison the stake comes back if the
    // next spin wins it. The first form takes the wheel's own rule.
    constexpr Fraction houseEdge(WheelBet bet) const { return houseEdge(bet, m_rule); }
    constexpr Fraction houseEdge(WheelBet bet, ZeroRule rule) const {
        const std::int64_t n = pocketCount(), k = betSize(bet), z = zeroCount();
        const std::int64_t lost = n - k * (payout(bet) + 1); // per n spins of one unit
        if (bet != WheelBet::EvenChance || rule == ZeroRule::ZeroLoses)
            return {lost, n};
        if (rule == ZeroRule::LaPartage)
            return {2 * lost - z, 2 * n}; // each zero gives half a unit back
        // En prison: each zero's stake is lost unless the next spin wins it.
        return {(lost - z) * n + z * (n - k), n * n};
    }

private:
    constexpr const detail::SectorFacts& facts(Sector s) const {
        return m_facts->sectors[std::size_t(s)];
    }

    const detail::WheelFacts* m_facts;
    ZeroRule m_rule;
};

// One value for each pocket of any wheel, by pocket id; a wheel with fewer
// pockets leaves the last ones alone.
template <typename T> using PerPocket = std::array<T, Wheel::MaxPockets>;

} // namespace vq
