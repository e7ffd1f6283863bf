// The game timer: the text and colour of RzLabel13 at each tick, with the
// monotonic clock moved by the test.

#include "support/fakes.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::test::App;

class TestTimer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // The default locale at the start of each test is kept, so cleanup can restore it after a
        // test sets another one, as periodTimeSeparator does.
        m_system = QLocale();
        m_app = std::make_unique<App>();
    }
    void cleanup() {
        m_app.reset();
        QLocale::setDefault(m_system);
    }

    void beforeFirstTick();
    void tick_data();
    void tick();
    void periodTimeSeparator();

private:
    TForm2& form() { return *m_app->form2; }
    bool red() const {
        // Only exact pure red (255, 0, 0) in the label's WindowText role counts as red.
        return m_app->form2->RzLabel13->palette().color(QPalette::WindowText)
               == QColor(0xFF, 0x00, 0x00);
    }

    QLocale m_system;
    std::unique_ptr<App> m_app;
};

void TestTimer::beforeFirstTick() {
    QCOMPARE(form().RzLabel13->text(), u"Calculating time..."_s);
    QVERIFY(!red());
    // The start time comes from the fake clock in App, in local time.
    QCOMPARE(form().StartTime, m_app->clock.start);
    QCOMPARE(form().StartTime.timeSpec(), Qt::LocalTime);
}

void TestTimer::tick_data() {
    QTest::addColumn<qint64>("elapsed");     // ms on the monotonic clock
    QTest::addColumn<qint64>("wallShift");   // ms the wall clock was moved
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    // 3 h minus 1 s still shows normal text; exactly 3 h switches to the red warning. Hours do not
    // wrap at 24, so 24 h plus 5 s shows 24:00:05.
    constexpr qint64 s = 1000, h = 3600 * s;
    QTest::newRow("first second") << 999LL << 0LL << u"Time in game: 00:00:00"_s << false;
    QTest::newRow("2:59:59") << 3 * h - s << 0LL << u"Time in game: 02:59:59"_s << false;
    QTest::newRow("3:00:00") << 3 * h << 0LL << u"Too much time in game!: 03:00:00"_s << true;
    QTest::newRow("a day and 5 s") << 24 * h + 5 * s << 0LL << u"Too much time in game!: 24:00:05"_s
                                   << true;
    QTest::newRow("27 hours") << 27 * h << 0LL << u"Too much time in game!: 27:00:00"_s << true;
    // The wall clock does not move the game time.
    QTest::newRow("clock set back") << 5 * s << -2 * h << u"Time in game: 00:00:05"_s << false;
    QTest::newRow("clock set forward") << 5 * s << 5 * h << u"Time in game: 00:00:05"_s << false;
}

void TestTimer::tick() {
    QFETCH(qint64, elapsed);
    QFETCH(qint64, wallShift);
    QFETCH(QString, text);
    QFETCH(bool, red);
    // The wall-clock start moves while the monotonic elapsed is set separately: with -2 h and 5000
    // ms the text must still read 00:00:05.
    m_app->clock.start = m_app->clock.start.addMSecs(wallShift);
    m_app->clock.elapsed = elapsed;
    form().Timer1Timer();
    QCOMPARE(form().RzLabel13->text(), text);
    QCOMPARE(this->red(), red);
}

void TestTimer::periodTimeSeparator() {
    QLocale::setDefault(QLocale(u"fi_FI"_s)); // "H.mm"
    // 5000 ms is 5 s, shown with the locale's period separator as 00.00.05.
    m_app->clock.elapsed = 5000;
    form().Timer1Timer();
    QCOMPARE(form().RzLabel13->text(), u"Time in game: 00.00.05"_s);
}

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
