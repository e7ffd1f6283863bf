// The money line of a long game: drawn from a summary that keeps every
// trough and peak of the whole history, whether it was on screen or not.

#include "charts/moneyseries.h"
#include "support/questions.h"
#include "tracking/game.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTest>

#include <algorithm>
#include <cmath>

class TestMoneySeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeGameDrawn_data();
    void wholeGameDrawn();
};

void TestMoneySeries::wholeGameDrawn_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("hiddenFirst"); // the spins come while the chart is hidden
    for (bool hidden : {false, true}) {
        const char* when = hidden ? "hidden, then shown" : "on screen";
        for (int n : {1, 2 * vq::MoneySeries::LineColumns, 2 * vq::MoneySeries::LineColumns + 1,
                      vq::MoneySeries::BucketBudget, vq::MoneySeries::BucketBudget + 1,
                      5 * vq::MoneySeries::BucketBudget + 77})
            QTest::addRow("%d points, %s", n, when) << n << hidden;
    }
}

void TestMoneySeries::wholeGameDrawn() {
    QFETCH(int, points);
    QFETCH(bool, hiddenFirst);
    vq::Game game;
    vq::test::FakeQuestions questions; // the balances come from the field
    QChartView view(new QChart);
    view.resize(640, 320);
    vq::MoneySeries money(&view, game);
    if (!hiddenFirst)
        view.show();

    // A wavy balance with one deep trough and one high peak inside the game.
    const int trough = points / 3, peak = (2 * points) / 3;
    double low = 0, high = 0;
    for (int k = 0; k < points; ++k) {
        double y = 100 * std::sin(k * 0.01) + k % 7;
        if (points > 2 && k == trough)
            y = -5000;
        if (points > 2 && k == peak)
            y = 9000;
        low = k == 0 ? y : std::min(low, y);
        high = k == 0 ? y : std::max(high, y);
        game.spin(vq::SpinInput{.number = k % 37, .currentBalance = y, .typedStartBalance = {}},
                  questions);
        money.append(k + 1, y);
    }
    QCOMPARE(money.count(), points);
    if (hiddenFirst) {
        QCOMPARE(money.series()->count(), 0); // the chart was left alone
        view.show();
    }

    const QList<QPointF> drawn = money.series()->points();
    QVERIFY(drawn.size() <= 2 * vq::MoneySeries::LineColumns + 2);
    if (points <= 2 * vq::MoneySeries::LineColumns)
        QCOMPARE(drawn.size(), points); // every point as it is
    QCOMPARE(drawn.front().x(), 1.0);
    QCOMPARE(drawn.back().x(), double(points));
    QVERIFY(std::is_sorted(drawn.begin(), drawn.end(),
                           [](QPointF a, QPointF b) { return a.x() < b.x(); }));
    const auto [lo, hi] = std::minmax_element(
        drawn.begin(), drawn.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    QCOMPARE(lo->y(), low);
    QCOMPARE(hi->y(), high);
    if (points > 2) {
        QCOMPARE(*lo, QPointF(trough + 1, -5000));
        QCOMPARE(*hi, QPointF(peak + 1, 9000));
    }
    for (int k : {0, points / 2, points - 1})
        QCOMPARE(money.at(k), QPointF(k + 1, game.moneyAt(std::size_t(k))));
}

QTEST_MAIN(TestMoneySeries)
#include "tst_moneyseries.moc"
