#include "roulette/wheel.h"

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// What the rest of the program counts on, checked once here.
constexpr bool ordersArePermutations() {
    for (WheelKind k : {WheelKind::SingleZero, WheelKind::DoubleZero}) {
        const Wheel w(k);
        if (w.pocketCount() > Wheel::MaxPockets || Wheel::MaxPockets > 64)
            return false;
        std::uint64_t seen = 0;
        for (int p : w.order())
            seen |= std::uint64_t{1} << p;
        if (PocketSet(seen) != w.pockets() || w.pocketAt(0) != 0)
            return false;
        for (int p = 0; p < w.pocketCount(); ++p)
            if (w.pocketAt(w.position(p)) != p)
                return false;
    }
    return true;
}
static_assert(ordersArePermutations());
static_assert(Wheel().pocketCount() == 37 && Wheel(WheelKind::DoubleZero).pocketCount() == 38);
static_assert(Wheel().neighbour(0, -1) == 26 && Wheel().neighbour(26, 1) == 0);
static_assert(Wheel::column(0).contains(3) && Wheel::column(0).contains(36) &&
              Wheel::column(2).contains(1) && Wheel::column(2).contains(34));
static_assert(Wheel().houseEdge(WheelBet::Straight) == Fraction{1, 37});
static_assert(Wheel().houseEdge(WheelBet::EvenChance, ZeroRule::LaPartage) == Fraction{1, 74});

} // namespace

QString Fraction::text() const {
    return QString::number(numerator) + u'/' + QString::number(denominator);
}

QString Wheel::name(int pocket) const {
    if (!isPocket(pocket))
        return {};
    return pocket == DoubleZero ? u"00"_s : QString::number(pocket);
}

std::optional<int> Wheel::pocketNamed(QStringView text) const {
    if (text.isEmpty())
        return std::nullopt;
    if (text == u"00" && isPocket(DoubleZero))
        return DoubleZero;
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
        if (n > HighestNumber)
            return std::nullopt;
    }
    return n;
}

QString Wheel::sectorName(Sector s) {
    switch (s) {
    case Sector::Voisins:
        return u"Voisins du zéro"_s;
    case Sector::Tiers:
        return u"Tiers du cylindre"_s;
    case Sector::Orphelins:
        return u"Orphelins"_s;
    case Sector::JeuZero:
        return u"Jeu zéro"_s;
    }
    return {};
}

} // namespace vq
