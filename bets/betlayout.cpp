/*
 * Builds the text shown for bets: each family's caption, a bet's short name and the list of its
 * pockets. Pocket masks become names through numbersOf, which puts the zeros before the numbers.
 * betName picks a format by family. For columns, dozens, even chances and sectors it uses the
 * bet's position within its family, not its index in the layout.
 */
#include "bets/betlayout.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The pockets of a mask by name, in table order: the zeros first (0 before
// 00), then the numbers.
QStringList numbersOf(Wheel wheel, std::uint64_t mask) {
    QStringList out;
    // Splitting the set against the zeros, then the numbers, is what puts 0 and 00 ahead of the
    // numbers.
    const PocketSet pockets(mask);
    (pockets & wheel.zeros()).forEach([&](int p) { out << wheel.name(p); });
    (pockets & Wheel::numbers()).forEach([&](int p) { out << wheel.name(p); });
    return out;
}

// "1-18", "19-36": the table's caption of a range of numbers.
QString rangeName(PocketSet range) {
    return QString::number(range.first()) + u'-' + QString::number(range.last());
}

} // namespace

QString familyName(BetFamily f) {
    switch (f) {
    case BetFamily::Straight:
        return u"Straight up"_s;
    case BetFamily::Split:
        return u"Splits"_s;
    case BetFamily::Street:
        return u"Streets"_s;
    case BetFamily::Corner:
        return u"Corners"_s;
    case BetFamily::SixLine:
        return u"Six lines"_s;
    case BetFamily::Column:
        return u"Columns"_s;
    case BetFamily::Dozen:
        return u"Dozens"_s;
    case BetFamily::EvenChance:
        return u"Even chances"_s;
    case BetFamily::Sector:
        return u"Sectors"_s;
    }
    // Returns an empty string when f matches none of the cases.
    return {};
}

QString betName(int index, const BetLayout& layout) {
    const Bet& b = layout.bet(index);
    // This is the bet's offset inside its family; for example, the layout's second dozen gives
    // within = 1.
    const int within = index - layout.firstBet(b.family);
    switch (b.family) {
    case BetFamily::Straight:
    case BetFamily::Split:
    case BetFamily::Street:
    case BetFamily::Corner:
        return numbersOf(layout.wheel, b.numbers).join(u'-');
    case BetFamily::SixLine: {
        const QStringList n = numbersOf(layout.wheel, b.numbers);
        // Six pocket names would be too long, so only the first and last are shown, as a range.
        return n.first() + u'-' + n.last();
    }
    case BetFamily::Column:
        return Wheel::columnName(within);
    case BetFamily::Dozen:
        return Wheel::dozenName(within);
    case BetFamily::EvenChance: {
        // Built once, on the first call. The order must match the layout's order of even-chance
        // bets, since within (0 to 5) indexes it.
        static const std::array<QString, 6> chances{u"Black"_s,
                                                    u"Red"_s,
                                                    u"Even"_s,
                                                    u"Odd"_s,
                                                    rangeName(LowNumbers),
                                                    rangeName(HighNumbers)};
        return chances[std::size_t(within)];
    }
    case BetFamily::Sector:
        return Wheel::sectorName(layout.wheel.sectorAt(within));
    }
    return {};
}

QString betNumbers(int index, const BetLayout& layout) {
    return numbersOf(layout.wheel, layout.bet(index).numbers).join(u", "_s);
}

} // namespace vq
