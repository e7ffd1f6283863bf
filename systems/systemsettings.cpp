#include "systems/systemsettings.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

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
    default:
        return BetKind::EvenChance;
    }
}

namespace {
constexpr bool isRed(int n) {
    constexpr int red[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int r : red)
        if (r == n)
            return true;
    return false;
}

bool wins(BetTarget t, int number, int n) {
    if (t == BetTarget::Number)
        return n == number;
    if (n == 0)
        return false;
    switch (t) {
    case BetTarget::Red:
        return isRed(n);
    case BetTarget::Black:
        return !isRed(n);
    case BetTarget::Even:
        return n % 2 == 0;
    case BetTarget::Odd:
        return n % 2 == 1;
    case BetTarget::Low:
        return n <= 18;
    case BetTarget::High:
        return n >= 19;
    case BetTarget::Dozen1:
        return n <= 12;
    case BetTarget::Dozen2:
        return n >= 13 && n <= 24;
    case BetTarget::Dozen3:
        return n >= 25;
    case BetTarget::Column1:
        return n % 3 == 1;
    case BetTarget::Column2:
        return n % 3 == 2;
    case BetTarget::Column3:
        return n % 3 == 0;
    case BetTarget::Number:
        break;
    }
    return false;
}

std::int64_t cents(double money) {
    return std::llround(money * 100.0);
}

// Whole units in `money`, rounded down or up.
std::int64_t unitsDown(double money, std::int64_t unitCents) {
    return cents(money) / unitCents;
}
std::int64_t unitsUp(double money, std::int64_t unitCents) {
    return (cents(money) + unitCents - 1) / unitCents;
}
} // namespace

std::uint64_t winningMask(BetTarget target, int number) {
    std::uint64_t mask = 0;
    for (int n = 0; n < WheelPockets; ++n)
        if (wins(target, number, n))
            mask |= std::uint64_t{1} << n;
    return mask;
}

SystemChoice systemOf(const SystemSettings& s) {
    SystemChoice c;
    c.winning = winningMask(s.target, s.number);
    System& sys = c.system;
    sys.bet = betKindOf(s.target);
    sys.progression = s.progression;
    sys.line = s.line;
    sys.atMaximum = s.atMaximum;
    sys.spins = s.spins;
    const std::int64_t unit = cents(s.unit);
    const double largest = double(System::MaxAmount) * std::max(s.unit, 0.01);
    for (double v : {s.bankroll, s.tableMinimum, s.tableMaximum, s.goal, s.stopLoss})
        if (!std::isfinite(v) || v < 0 || v > largest) {
            c.problem = u"Every amount must be between 0 and a billion units."_s;
            return c;
        }
    if (s.target == BetTarget::Number && (s.number < 0 || s.number > 36)) {
        c.problem = u"The number must be between 0 and 36."_s;
        return c;
    }
    if (unit < 1) {
        c.problem = u"The unit must be at least 0.01."_s;
        return c;
    }
    sys.bankroll = unitsDown(s.bankroll, unit);
    sys.tableMinimum = std::max<std::int64_t>(1, unitsUp(s.tableMinimum, unit));
    sys.tableMaximum = unitsDown(s.tableMaximum, unit);
    sys.goal = unitsUp(s.goal, unit);
    sys.stopLoss = unitsDown(s.stopLoss, unit);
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
    static const QRegularExpression separators(u"[\\s,;\\-]+"_s);
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > System::MaxLine)
        return std::nullopt;
    std::vector<std::int64_t> line;
    for (const QString& p : parts) {
        bool ok = false;
        const qlonglong n = p.toLongLong(&ok);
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
