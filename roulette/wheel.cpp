/*
 * Checks at compile time that both wheel definitions hold together and that a few known facts
 * about them are true. It also gives the texts the header keeps out of constexpr: pocket names,
 * reading a pocket from digits, and the names of columns, dozens, sectors, kinds, rules and whole
 * wheels.
 */
#include "roulette/wheel.h"

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// What the rest of the program counts on, checked once here.
constexpr bool ordersArePermutations() {
    for (WheelKind k : {WheelKind::SingleZero, WheelKind::DoubleZero}) {
        const Wheel w(k);
        // Keeping the count at 64 or below lets the shift below, and every PocketSet mask, hold
        // each id.
        if (w.pocketCount() > Wheel::MaxPockets || Wheel::MaxPockets > 64)
            return false;
        std::uint64_t seen = 0;
        for (int p : w.order())
            seen |= std::uint64_t{1} << p;
        // The order has pocketCount entries, so a mask covering exactly every id means each id
        // appears once: a permutation that starts at 0.
        if (PocketSet(seen) != w.pockets() || w.pocketAt(0) != 0)
            return false;
        // Checks that position is the inverse of the order, pocket by pocket.
        for (int p = 0; p < w.pocketCount(); ++p)
            if (w.pocketAt(w.position(p)) != p)
                return false;
    }
    return true;
}
static_assert(ordersArePermutations());
static_assert(Wheel().pocketCount() == 37 && Wheel(WheelKind::DoubleZero).pocketCount() == 38);
// Counter-clockwise of 0 wraps round to the last place in the order, 26.
static_assert(Wheel().neighbour(0, -1) == 26 && Wheel().neighbour(26, 1) == 0);
static_assert(Wheel::column(0).contains(3) && Wheel::column(0).contains(36) &&
              Wheel::column(2).contains(1) && Wheel::column(2).contains(34));
static_assert(Wheel().houseEdge(WheelBet::Straight) == Fraction{1, 37});
// For an even chance, 37 − 18 × 2 = 1 unit is lost per 37 spins; half the zero's stake back gives
// 2 × 1 − 1 = 1 over 2 × 37 = 74.
static_assert(Wheel().houseEdge(WheelBet::EvenChance, ZeroRule::LaPartage) == Fraction{1, 74});

} // namespace

QString Fraction::text() const {
    return QString::number(numerator) + u'/' + QString::number(denominator);
}

QString Wheel::name(int pocket) const {
    if (!isPocket(pocket))
        return {};
    // Pocket 37 is named "00" only where it exists; on single zero isPocket has already turned it
    // away.
    return pocket == DoubleZero ? u"00"_s : QString::number(pocket);
}

namespace {

int code(char c) {
    // Cast through unsigned char so that a byte above 127 stays positive and fails the digit test
    // instead of turning negative.
    return static_cast<unsigned char>(c);
}
int code(QChar c) {
    return c.unicode();
}

// Digits alone, leading zeros allowed; "00" for the double zero where there is one.
template <typename Text> std::optional<int> named(const Wheel& wheel, Text text) {
    if (text.isEmpty())
        return std::nullopt;
    // Checked before the digit loop, which would read "00" as 0; on single zero "00" falls through
    // and names 0.
    if (text.size() == 2 && code(text[0]) == '0' && code(text[1]) == '0' &&
        wheel.isPocket(Wheel::DoubleZero))
        return Wheel::DoubleZero;
    int n = 0;
    for (auto ch : text) {
        const int c = code(ch);
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
        // Stops as soon as the value passes 36, so a long run of digits cannot overflow: "0400"
        // fails once it reaches 40.
        if (n > Wheel::HighestNumber)
            return std::nullopt;
    }
    return n;
}

} // namespace

std::optional<int> Wheel::pocketNamed(QStringView text) const {
    return named(*this, text);
}

std::optional<int> Wheel::pocketNamed(QByteArrayView text) const {
    return named(*this, text);
}

QString Wheel::columnName(int i) {
    return u"column %1"_s.arg(i + 1);
}

QString Wheel::dozenName(int i) {
    // As the table prints them.
    static const QString names[] = {u"1st 12"_s, u"2st 12"_s, u"3st 12"_s};
    // Any other index gives an empty text.
    return i >= 0 && i < DozenCount ? names[i] : QString();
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
    // Reached only for a value outside the enum's four sectors.
    return {};
}


QString Wheel::kindName(WheelKind kind) {
    return kind == WheelKind::DoubleZero ? u"Double zero (0 and 00)"_s : u"Single zero"_s;
}

QString Wheel::ruleName(ZeroRule rule) {
    switch (rule) {
    case ZeroRule::ZeroLoses:
        return u"Zero loses"_s;
    case ZeroRule::LaPartage:
        return u"La partage"_s;
    case ZeroRule::EnPrison:
        return u"En prison"_s;
    }
    return {};
}

QString Wheel::title() const {
    if (zeroRule() == ZeroRule::ZeroLoses)
        return kindName(kind());
    // Gives, for example, "Double zero (0 and 00), en prison", with the rule's name lowercased
    // after a comma.
    return kindName(kind()) + u", "_s + ruleName(zeroRule()).toLower();
}

} // namespace vq
