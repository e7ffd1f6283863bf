// The win/loss record: the decision for the next spin (PendingResult) through
// clicks, option changes and spins, and what each spin records.

#include "support/fakes.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::PendingResult;
using vq::test::App;
using vq::test::play;

class TestWinLoss : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new App for each row, so the game, the form and the queued answers to the fake questions
    // start fresh.
    void init() { m_app = std::make_unique<App>(); }
    void cleanup() { m_app.reset(); }

    void pending_data();
    void pending();
    void buttonsFollowOption();

private:
    TForm2& form() { return *m_app->form2; }
    std::unique_ptr<App> m_app;
};

void TestWinLoss::pending_data() {
    QTest::addColumn<QStringList>("steps");
    // Each time the question is asked, one reply is taken from this list; an empty list acts as
    // No, as the "No or closed" row records an L.
    QTest::addColumn<QList<bool>>("answers"); // replies to "Press YES if you are WON"
    QTest::addColumn<int>("pending");         // PendingResult after the steps
    QTest::addColumn<QString>("record");      // decided spins, oldest first: W or L
    QTest::addColumn<int>("asked");

    // Each "wl" step flips the option checkbox, as buttonsFollowOption shows.
    const QString wl = u"wl"_s, win = u"win"_s, loose = u"loose"_s, spin = u"spin:9"_s;
    QTest::newRow("win decides") << QStringList{wl, win} << QList<bool>{} << 1 << QString() << 0;
    QTest::newRow("loose after win") << QStringList{wl, win, loose} << QList<bool>{} << 2
                                     << QString() << 0;
    QTest::newRow("unchecking keeps the decision") << QStringList{wl, win, wl} << QList<bool>{}
                                                   << 1 << QString() << 0;
    // With the option off the buttons are disabled, so the first win does nothing; the spin then
    // asks, and Yes records W.
    QTest::newRow("win while option off is no click")
        << QStringList{win, wl, spin} << QList<bool>{true} << 0 << u"W"_s << 1;
    QTest::newRow("no decision, Yes") << QStringList{wl, spin} << QList<bool>{true} << 0 << u"W"_s
                                      << 1;
    QTest::newRow("no decision, No or closed") << QStringList{wl, spin} << QList<bool>{} << 0
                                               << u"L"_s << 1;
    // The first spin records the decided W without asking; the second spin finds no decision,
    // asks, and gets No, so the record is "WL" with one question.
    QTest::newRow("win then spin, next spin asks again")
        << QStringList{wl, win, spin, spin} << QList<bool>{false} << 0 << u"WL"_s << 1;
    // A later loose replaces the win, so the spin records L without asking.
    QTest::newRow("win then loose before the spin")
        << QStringList{wl, win, loose, spin} << QList<bool>{} << 0 << u"L"_s << 0;
    QTest::newRow("zero recorded like any number")
        << QStringList{wl, loose, u"spin:0"_s} << QList<bool>{} << 0 << u"L"_s << 0;
    // Unchecking the option keeps the decision only until the spin, which records nothing and
    // clears it.
    QTest::newRow("option off: nothing recorded, decision cleared")
        << QStringList{wl, win, wl, spin} << QList<bool>{} << 0 << QString() << 0;
    QTest::newRow("option off for one spin, then asked")
        << QStringList{wl, win, wl, spin, wl, spin} << QList<bool>{true} << 0 << u"W"_s << 1;
    QTest::newRow("option toggled before the spin keeps the decision")
        << QStringList{wl, win, wl, wl, spin} << QList<bool>{} << 0 << u"W"_s << 0;
    QTest::newRow("typed spin") << QStringList{wl, win, u"typed:17"_s} << QList<bool>{} << 0
                                << u"W"_s << 0;
}

void TestWinLoss::pending() {
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, answers);
    QFETCH(int, pending);
    QFETCH(QString, record);
    QFETCH(int, asked);
    // Queues this row's replies in the fake questions before the steps run.
    m_app->questions.wonAnswers.assign(answers.begin(), answers.end());
    play(form(), steps);

    const vq::Game& game = m_app->game;
    QCOMPARE(int(game.pendingResult()), pending);
    QCOMPARE(m_app->questions.wonAsked, asked);
    QString actual;
    for (std::size_t k = 0; k < game.winLossCount(); ++k)
        actual += game.winLossAt(k) == PendingResult::Won ? u'W' : u'L';
    QCOMPARE(actual, record);
    const qsizetype wins = record.count(u'W'), losses = record.count(u'L');
    // Label4 shows the win count and Label5 the loss count, and the WinLoss tally holds wins at
    // index 0 and losses at index 1.
    QCOMPARE(form().Label4->text(), QString::number(wins));
    QCOMPARE(form().Label5->text(), QString::number(losses));
    QCOMPARE(game.tally(vq::ChartId::WinLoss, 0), wins);
    QCOMPARE(game.tally(vq::ChartId::WinLoss, 1), losses);
}

void TestWinLoss::buttonsFollowOption() {
    // The option starts off, so the first "wl" turns it on and the second turns it off; both
    // buttons are enabled exactly while the box is checked.
    for (bool on : {true, false}) {
        play(form(), {u"wl"_s});
        QCOMPARE(form().WLCheckbox->isChecked(), on);
        QCOMPARE(form().RzButton1->isEnabled(), on);
        QCOMPARE(form().RzButton2->isEnabled(), on);
    }
}

QTEST_MAIN(TestWinLoss)
#include "tst_winloss.moc"
