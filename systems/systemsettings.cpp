/*
 * Turns the systems window's money settings into a System in whole units and a mask of winning
 * pockets, and reads and writes Labouchère's line as text. systemOf checks the amounts in a fixed
 * order and returns at the first problem, with the system only partly filled. Otherwise it
 * converts each amount to cents, then to units, rounded down or up, and leaves the system's own
 * rules to systemProblem. lineText joins with hyphens, which parseLine takes as separators, so a
 * line of numbers from 1 to MaxAmount reads back unchanged.
 */
#include "systems/systemsettings.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

// Dozens and columns share one kind; every target not named here, the six even chances, falls to
// the default.
BetKind betKindOf(BetTarget target) {
    switch (target) {
    case BetTarget::Dozen1:
    case BetTarget::Dozen2:
    case BetTarget::Dozen3:
    case BetTarget::Column1:
    case BetTarget::Column2:
    case BetTarget::Column3:
        return BetKind::DozenOrColumn;
    case BetTarget::Number:
        return BetKind::Straight;
    case BetTarget::FiveNumber:
        return BetKind::FiveNumber;
    default:
        return BetKind::EvenChance;
    }
}

namespace {
std::int64_t cents(double money) {
    // Rounds to the nearest cent rather than truncating: 0.29 × 100 is 28.999999999999996 in a
    // double, which llround makes 29.
    return std::llround(money * 100.0);
}

// Whole units in `money`, rounded down or up.
std::int64_t unitsDown(double money, std::int64_t unitCents) {
    // Integer division of non-negative cents rounds down: 2.50 at a unit of 1.00 is 250 / 100 = 2
    // units.
    return cents(money) / unitCents;
}
std::int64_t unitsUp(double money, std::int64_t unitCents) {
    // Adding unitCents − 1 before dividing rounds up: 2.50 gives (250 + 99) / 100 = 3, while 2.00
    // gives 299 / 100 = 2.
    return (cents(money) + unitCents - 1) / unitCents;
}
} // namespace

std::uint64_t winningMask(BetTarget target, int number, Wheel wheel) {
    switch (target) {
    case BetTarget::Red:
        return Wheel::reds().mask();
    case BetTarget::Black:
        return Wheel::blacks().mask();
    case BetTarget::Even:
        return Wheel::evens().mask();
    case BetTarget::Odd:
        return Wheel::odds().mask();
    case BetTarget::Low:
        return Wheel::lows().mask();
    case BetTarget::High:
        return Wheel::highs().mask();
    case BetTarget::Dozen1:
    case BetTarget::Dozen2:
    case BetTarget::Dozen3:
        // The dozens are consecutive in the enum, so the difference is the dozen's index 0, 1 or
        // 2; the columns below work the same way.
        return Wheel::dozen(int(target) - int(BetTarget::Dozen1)).mask();
    case BetTarget::Column1:
    case BetTarget::Column2:
    case BetTarget::Column3:
        return Wheel::column(int(target) - int(BetTarget::Column1)).mask();
    case BetTarget::Number:
        // A number that is no pocket of the wheel wins nothing; systemOf reports it as a problem.
        return wheel.isPocket(number) ? PocketSet().with(number).mask() : 0;
    case BetTarget::FiveNumber:
        return wheel.offers(WheelBet::FiveNumber) ? (wheel.zeros() | Wheel::range(1, 3)).mask() : 0;
    }
    // Reached only by a value outside the enum.
    return 0;
}

SystemChoice systemOf(const SystemSettings& s) {
    SystemChoice c;
    c.winning = winningMask(s.target, s.number, s.wheel);
    System& sys = c.system;
    sys.wheel = s.wheel;
    sys.bet = betKindOf(s.target);
    sys.progression = s.progression;
    sys.line = s.line;
    sys.atMaximum = s.atMaximum;
    sys.spins = s.spins;
    const std::int64_t unit = cents(s.unit);
    // The bound scales with the unit, and the unit is held at 0.01 or more so that a zero unit
    // still gives a positive bound.
    const double largest = double(System::MaxAmount) * std::max(s.unit, 0.01);
    for (double v : {s.bankroll, s.tableMinimum, s.tableMaximum, s.goal, s.stopLoss})
        if (!std::isfinite(v) || v < 0 || v > largest) {
            c.problem = u"Every amount must be between 0 and a billion units."_s;
            return c;
        }
    if (s.target == BetTarget::Number && !s.wheel.isPocket(s.number)) {
        c.problem = u"The number must be between 0 and %1."_s.arg(s.wheel.pocketCount() - 1);
        return c;
    }
    if (s.target == BetTarget::FiveNumber && !s.wheel.offers(WheelBet::FiveNumber)) {
        c.problem = u"The five-number bet (0, 00, 1, 2 and 3) is a bet of a double-zero table."_s;
        return c;
    }
    // A unit under half a cent rounds to 0 cents; stopping here keeps the divisions by unitCents
    // below from dividing by zero.
    if (unit < 1) {
        c.problem = u"The unit must be at least 0.01."_s;
        return c;
    }
    sys.bankroll = unitsDown(s.bankroll, unit);
    // Never below one unit, so a minimum of 0 still makes the smallest stake one unit.
    sys.tableMinimum = std::max<std::int64_t>(1, unitsUp(s.tableMinimum, unit));
    sys.tableMaximum = unitsDown(s.tableMaximum, unit);
    sys.goal = unitsUp(s.goal, unit);
    sys.stopLoss = unitsDown(s.stopLoss, unit);
    // A stop-loss set below one unit would round to 0, which means none; it is reported instead:
    // 0.50 at a unit of 1 gives 0.
    if (s.stopLoss > 0 && sys.stopLoss == 0) {
        c.problem = u"The stop-loss is less than one unit."_s;
        return c;
    }
    if (sys.tableMaximum < 1) {
        c.problem = u"The table maximum is less than one unit."_s;
        return c;
    }
    c.problem = systemProblem(sys);
    return c;
}

std::optional<std::vector<std::int64_t>> parseLine(const QString& text) {
    // Any run of whitespace, commas, semicolons or hyphens separates two numbers; the expression
    // is static, so it is built once.
    static const QRegularExpression separators(u"[\\s,;\\-]+"_s);
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > System::MaxLine)
        return std::nullopt;
    std::vector<std::int64_t> line;
    for (const QString& p : parts) {
        bool ok = false;
        const qlonglong n = p.toLongLong(&ok);
        // A part like "1.5" or "x" fails toLongLong; a number outside 1 to MaxAmount fails the
        // range check.
        if (!ok || n < 1 || n > System::MaxAmount)
            return std::nullopt;
        line.push_back(n);
    }
    return line;
}

QString lineText(const std::vector<std::int64_t>& line) {
    QStringList parts;
    for (std::int64_t n : line)
        parts << QString::number(n);
    return parts.join(u'-');
}

} // namespace vq
