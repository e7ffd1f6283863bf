// The dossier's random wheel: its binomial draws follow the binomial
// distribution on both of their methods and across the switch between them,
// its pocket counts are multinomial (each pocket binomial, the counts summing
// to the spins, negatively correlated as they must be), and a seed gives the
// same draws every time. Both wheels: a double-zero wheel draws its 38
// pockets, 00 among them, as evenly as a single-zero wheel its 37.

#include "dossier/wheelsampler.h"
#include "dossiertestsupport.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <QTest>

#include <cmath>
#include <map>
#include <numbers>

using vq::Wheel;
using vq::WheelKind;
using vq::WheelSampler;

Q_DECLARE_METATYPE(vq::WheelKind)

namespace {

// Pearson's goodness-of-fit p-value of draws against Binomial(n, p): the
// support cut into bins that each expect at least 20 draws, the tails going
// into the end bins.
double binomialFit(const std::map<std::int64_t, std::int64_t>& seen, std::int64_t draws,
                   std::int64_t n, double p) {
    const boost::math::binomial b(double(n), p);
    const double sd = std::sqrt(double(n) * p * (1 - p));
    const auto lo = std::max<std::int64_t>(0, std::int64_t(double(n) * p - 8 * sd - 2));
    const auto hi = std::min<std::int64_t>(n, std::int64_t(double(n) * p + 8 * sd + 2));
    std::vector<double> expected, observed;
    double e = lo > 0 ? cdf(b, double(lo - 1)) * double(draws) : 0.0;
    double o = 0;
    for (auto [k, count] : seen)
        if (k < lo)
            o += double(count);
    for (std::int64_t k = lo; k <= hi; ++k) {
        e += pdf(b, double(k)) * double(draws);
        const auto it = seen.find(k);
        o += it == seen.end() ? 0.0 : double(it->second);
        if (e >= 20 && k < hi) {
            expected.push_back(e);
            observed.push_back(o);
            e = o = 0;
        }
    }
    e += hi < n ? cdf(complement(b, double(hi))) * double(draws) : 0.0;
    for (auto [k, count] : seen)
        if (k > hi)
            o += double(count);
    expected.back() += e; // the last bin takes what is left, however little
    observed.back() += o;
    double x2 = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        x2 += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return cdf(complement(boost::math::chi_squared(double(expected.size() - 1)), x2));
}

} // namespace

class TestWheelSampler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stirlingTailIsLogGammasRemainder();
    void binomialFollowsItsDistribution_data();
    void binomialFollowsItsDistribution();
    void pocketsAreEquallyLikely_data();
    void pocketsAreEquallyLikely();
    void countsAreMultinomial_data();
    void countsAreMultinomial();
    void sameSeedSameDraws();
};

void TestWheelSampler::stirlingTailIsLogGammasRemainder() {
    // The acceptance step of the rejection method stands on this remainder:
    // a wrong table entry would bend the distribution near small counts.
    const double halfLog2Pi = 0.5 * std::log(2 * std::numbers::pi);
    for (std::int64_t k : {0, 1, 2, 5, 9, 10, 11, 30, 1000, 1000000}) {
        const double x = double(k);
        const double exact =
            boost::math::lgamma(x + 1) - ((x + 0.5) * std::log(x + 1) - (x + 1) + halfLog2Pi);
        QVERIFY2(std::abs(WheelSampler::stirlingTail(k) - exact) < 1e-9 * std::max(1.0, x),
                 qPrintable(QString::number(k)));
    }
}

void TestWheelSampler::binomialFollowsItsDistribution_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<double>("p");
    QTest::newRow("few successes: waiting times") << qint64(20) << 0.3;
    QTest::newRow("9.9 expected: the last of the waiting times") << qint64(99) << 0.1;
    QTest::newRow("10.1 expected: the first of the rejection") << qint64(101) << 0.1;
    QTest::newRow("p above one half") << qint64(60) << 0.8;
    QTest::newRow("an even chance") << qint64(1000) << 0.5;
    QTest::newRow("a small chance, many trials") << qint64(200000) << 0.0001;
    QTest::newRow("the first pocket of ten million spins") << qint64(10000000) << 1.0 / 37;
    QTest::newRow("the last two pockets") << qint64(540000) << 0.5;
}

void TestWheelSampler::binomialFollowsItsDistribution() {
    QFETCH(qint64, n);
    QFETCH(double, p);
    WheelSampler s(20250101);
    constexpr std::int64_t draws = 200000;
    std::map<std::int64_t, std::int64_t> seen;
    double sum = 0;
    for (std::int64_t i = 0; i < draws; ++i) {
        const auto k = s.binomial(n, p);
        QVERIFY(k >= 0 && k <= n);
        ++seen[k];
        sum += double(k);
    }
    const double mean = sum / draws;
    const double sd = std::sqrt(double(n) * p * (1 - p) / draws);
    QVERIFY2(std::abs(mean - double(n) * p) < 5 * sd, qPrintable(QString::number(mean)));
    const double fit = binomialFit(seen, draws, n, p);
    QVERIFY2(fit > 1e-4, qPrintable(u"goodness of fit p = "_qs + QString::number(fit)));
}

void TestWheelSampler::pocketsAreEquallyLikely_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::newRow("single zero") << WheelKind::SingleZero;
    QTest::newRow("double zero") << WheelKind::DoubleZero;
}

void TestWheelSampler::pocketsAreEquallyLikely() {
    QFETCH(WheelKind, kind);
    const Wheel wheel(kind);
    const int k = wheel.pocketCount();
    WheelSampler s(5, wheel);
    vq::PerPocket<double> seen{};
    const int draws = 10000 * k;
    for (int i = 0; i < draws; ++i) {
        const int p = s.pocket();
        QVERIFY(wheel.isPocket(p));
        ++seen[std::size_t(p)];
    }
    double x2 = 0;
    for (int p = 0; p < k; ++p)
        x2 += (seen[std::size_t(p)] - 10000) * (seen[std::size_t(p)] - 10000) / 10000;
    QVERIFY2(cdf(complement(boost::math::chi_squared(k - 1), x2)) > 1e-4,
             qPrintable(QString::number(x2)));
}

void TestWheelSampler::countsAreMultinomial_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<bool>("fair");
    QTest::addColumn<qint64>("spins");
    QTest::newRow("fair, 1,000 spins") << WheelKind::SingleZero << true << qint64(1000);
    QTest::newRow("fair, 10,000,000 spins") << WheelKind::SingleZero << true << qint64(10000000);
    QTest::newRow("pocket 17 at 1 in 30, 1,000 spins")
        << WheelKind::SingleZero << false << qint64(1000);
    QTest::newRow("double zero, fair, 1,000 spins")
        << WheelKind::DoubleZero << true << qint64(1000);
    QTest::newRow("double zero, pocket 17 at 1 in 30, 1,000 spins")
        << WheelKind::DoubleZero << false << qint64(1000);
}

void TestWheelSampler::countsAreMultinomial() {
    QFETCH(WheelKind, kind);
    QFETCH(bool, fair);
    QFETCH(qint64, spins);
    const Wheel wheel(kind);
    const int k = wheel.pocketCount();
    const auto chances =
        fair ? vq::test::onePocket(0, 1.0 / k, wheel) : vq::test::onePocket(17, 1.0 / 30, wheel);
    WheelSampler s(77, wheel);
    constexpr int wheels = 20000;
    // Pocket 0 is drawn first and the wheel's last pocket (36, or 00 on
    // double zero) is what is left: both must be binomial, and any two
    // counts have covariance −N·pᵢ·pⱼ; no spin lands on an id the wheel lacks.
    const auto z = std::size_t(k - 1);
    std::map<std::int64_t, std::int64_t> first, last, biased;
    double s0 = 0, s36 = 0, s0x36 = 0;
    for (int w = 0; w < wheels; ++w) {
        const auto c = fair ? s.fairCounts(spins) : s.counts(spins, chances);
        QCOMPARE(std::accumulate(c.begin(), c.end(), std::int64_t{0}), spins);
        QCOMPARE(std::accumulate(c.begin(), c.begin() + k, std::int64_t{0}), spins);
        ++first[c[0]];
        ++last[c[z]];
        ++biased[c[17]];
        s0 += double(c[0]);
        s36 += double(c[z]);
        s0x36 += double(c[0]) * double(c[z]);
    }
    QVERIFY(binomialFit(first, wheels, spins, chances[0]) > 1e-4);
    QVERIFY(binomialFit(last, wheels, spins, chances[z]) > 1e-4);
    QVERIFY(binomialFit(biased, wheels, spins, chances[17]) > 1e-4);
    const double covariance = s0x36 / wheels - (s0 / wheels) * (s36 / wheels);
    const double expected = -double(spins) * chances[0] * chances[z];
    // The sample covariance's spread: about √(Var₀·Var₃₆/wheels).
    const double var0 = double(spins) * chances[0] * (1 - chances[0]);
    const double var36 = double(spins) * chances[z] * (1 - chances[z]);
    QVERIFY2(std::abs(covariance - expected) < 5 * std::sqrt(var0 * var36 / wheels),
             qPrintable(u"%1 against %2"_qs.arg(covariance).arg(expected)));
}

void TestWheelSampler::sameSeedSameDraws() {
    WheelSampler a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.fairCounts(100000);
        QCOMPARE(x, b.fairCounts(100000));
        differs |= x != c.fairCounts(100000);
    }
    QVERIFY(differs);
}

QTEST_APPLESS_MAIN(TestWheelSampler)
#include "tst_wheelsampler.moc"
