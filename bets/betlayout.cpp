#include "bets/betlayout.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The numbers of a mask, lowest first.
QStringList numbersOf(std::uint64_t mask) {
    QStringList out;
    for (; mask != 0; mask &= mask - 1)
        out << QString::number(std::countr_zero(mask));
    return out;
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
    return {};
}

QString betName(int index) {
    const Bet& b = bet(index);
    const int within = index - firstBet(b.family);
    switch (b.family) {
    case BetFamily::Straight:
    case BetFamily::Split:
    case BetFamily::Street:
    case BetFamily::Corner:
        return numbersOf(b.numbers).join(u'-');
    case BetFamily::SixLine: {
        const QStringList n = numbersOf(b.numbers);
        return n.first() + u'-' + n.last();
    }
    case BetFamily::Column:
        return u"column %1"_s.arg(within + 1);
    case BetFamily::Dozen: {
        // The tally chart's captions, as the player knows them.
        static const std::array<QString, 3> dozens{u"1st 12"_s, u"2st 12"_s, u"3st 12"_s};
        return dozens[std::size_t(within)];
    }
    case BetFamily::EvenChance: {
        static const std::array<QString, 6> chances{u"Black"_s, u"Red"_s,  u"Even"_s,
                                                    u"Odd"_s,   u"1-18"_s, u"19-36"_s};
        return chances[std::size_t(within)];
    }
    case BetFamily::Sector: {
        static const std::array<QString, SectorCount> sectors{
            u"Voisins du zéro"_s, u"Tiers du cylindre"_s, u"Orphelins"_s, u"Jeu zéro"_s};
        return sectors[std::size_t(within)];
    }
    }
    return {};
}

QString betNumbers(int index) {
    return numbersOf(bet(index).numbers).join(u", "_s);
}

} // namespace vq
