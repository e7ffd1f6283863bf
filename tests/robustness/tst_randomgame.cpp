// A long random game through the real windows: clicks on the table, numbers
// and balances typed with random text, Enter in every field, WIN and LOOSE,
// every check box and toggle of both windows, the view operations, roll-up,
// random answers to the questions, random jumps of the clock, and spins taken
// back and brought back (keys and menu). After every event the enabled
// states, and after every spin, undo and redo every figure of the game, are
// compared with a reference model kept here from the rules of the game:
// tallies, differences and their extremes, meters, per-number counts, the
// maps grids, the money history, the win/loss record and the turn.
//
// Each game is played at a single-zero table and at a double-zero one (set
// as the player sets it, before the first spin), where 00 is a zero like 0
// wherever the figures count zero. 00 is clicked when the table offers its
// button (in the table's button group, as every number), and typed: the
// field's "00" records it.
//
// The seed is printed; VELQUARD_SEED=<n> replays the random-seed game and
// VELQUARD_RANDOMGAME_EVENTS=<n> sets the length of the fixed-seed game (the
// random-seed game plays a tenth of it).

#include "support/fakes.h"

#include "charts/moneyseries.h"
#include "maps/views/historygrid.h"
#include "tracking/views/meter.h"
#include "charts/tallychart.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <tuple>

using namespace Qt::StringLiterals;
using vq::test::bets;
using vq::test::money;
using vq::test::overlay;
using vq::test::tally;
using vq::test::App;

Q_DECLARE_METATYPE(vq::Wheel)

namespace {

constexpr double Limit = 1e15; // the largest balance a field holds

// ---- The reading rules of the fields, written anew from the rules ----

// A field's text: blanks around are ignored; negative when it starts with "-",
// or with "(" and ends with ")"; digits, ".", E, e and a "-" right after E or e
// are kept; what is kept converts, or the text reads as 0.
struct Reading {
    double value = 0;
    bool number = false;
};

double pulled(double v) {
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -Limit, Limit);
}

std::optional<double> convert(const QString& kept) {
    static const QRegularExpression form(u"^(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"_s);
    if (!form.match(kept).hasMatch())
        return std::nullopt;
    return pulled(std::strtod(kept.toLatin1().constData(), nullptr));
}

Reading readField(const QString& text) {
    const QString t = text.trimmed();
    Reading r;
    if (t.isEmpty())
        return r;
    const bool negative = t.startsWith(u'-') || (t.startsWith(u'(') && t.endsWith(u')'));
    QString kept;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool exponentMinus =
            c == u'-' && i > 0 && (t[i - 1] == u'e' || t[i - 1] == u'E');
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if (c == u'.' || c == u'e' || c == u'E' || exponentMinus)
            kept += c;
    }
    if (const auto v = convert(kept)) {
        r.number = true;
        r.value = negative ? -*v : *v;
    }
    return r;
}

// The answer to the balance question: blanks, an optional sign, digits with
// "." and an optional exponent, nothing else.
std::optional<double> readAnswer(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const auto v = convert(t);
    if (!v)
        return std::nullopt;
    return negative ? -*v : *v;
}

// Enter in the number field records the whole value of a number above -1 and
// below 37 whose whole value is 0..36.
std::optional<int> typedNumber(const QString& text) {
    const Reading r = readField(text);
    if (!r.number || !(r.value > -1 && r.value < 37))
        return std::nullopt;
    const double whole = std::nearbyint(r.value); // half to even
    if (whole < 0 || whole > 36)
        return std::nullopt;
    return int(whole);
}

// ---- The categories, from the betting table ----

constexpr std::array<int, 18> Reds{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
bool isRed(int n) { return std::find(Reds.begin(), Reds.end(), n) != Reds.end(); }

// For number n (1..36), the category (bar and grid column) in each family, in
// the order colour, parity, halves, columns, dozens.
std::array<int, 5> categoriesOf(int n) {
    return {isRed(n) ? 1 : 0,              // (Black), (Red)
            n % 2 == 1 ? 1 : 0,            // (Even), (Odd)
            n <= 18 ? 0 : 1,               // (1-18), (19-36)
            n % 3 == 0 ? 0 : n % 3 == 2 ? 1 : 2, // column 1 is 3, 6, ..., 36
            (n - 1) / 12};                 // 1st, 2st, 3st 12
}

// Cell colours of the category grids, [family][category].
const std::array<std::array<QRgb, 3>, 5> CellColours{{
    {0xFF000000, 0xFFFF0000, 0},
    {0xFF008080, 0xFF000080, 0},
    {0xFFFFFF00, 0xFF800000, 0},
    {0xFF800080, 0xFFE33CF7, 0xFFF9D0FD},
    {0xFF808000, 0xFFC0C50A, 0xFFEBE605},
}};

// Meter names by [family][category].
const std::array<std::array<const char16_t*, 3>, 5> MeterNames{{
    {u"blackmeter", u"Redmeter", nullptr},
    {u"Evenmeter", u"Oddmeter", nullptr},
    {u"Smallermeter", u"Biggermeter", nullptr},
    {u"col1meter", u"col2meter", u"col3meter"},
    {u"D1meter", u"D2meter", u"D3meter"},
}};

// ---- The reference model ----

// What the spins make of a game: every figure a spin changes, and undo and
// redo take back or bring back.
struct SpinFigures {
    qint64 turn = 0;
    int lastNumber = 0;
    int pressed = -1; // the table button of the last clicked spin
    std::array<std::array<qint64, 3>, 5> tallies{};
    std::array<std::array<int, 3>, 5> meters{};
    std::array<qint64, vq::Wheel::MaxPockets> hits{};
    std::array<qint64, 3> minDiff{}, maxDiff{};
    std::array<bool, 3> minNew{}, maxNew{};
    int pending = 0; // 0 none, 1 won, 2 lost
    qint64 wins = 0, losses = 0;
    qint64 winLossRows = 0;
    int lastDecided = 0;
    double lastMoney = 0;
};

struct Model : SpinFigures {
    vq::Wheel wheel;
    int balanceAsked = 0, errorsShown = 0, wonAsked = 0;

    // Enabled and checked states of the bankroll controls.
    bool startChecked = true, startEnabled = true, field1Enabled = true;
    bool currentChecked = false, currentEnabled = true, field2Enabled = false;
    bool winLossChecked = false;

    qint64 difference(int i) const { return tallies[std::size_t(i)][1] - tallies[std::size_t(i)][0]; }

    void spin(int n, double balance, bool winLossAnswer, bool clicked) {
        ++turn;
        lastNumber = n;
        if (clicked)
            pressed = n;
        lastMoney = balance;
        ++hits[std::size_t(n)];
        if (!wheel.isZero(n)) {
            for (auto& family : meters)
                for (int& m : family)
                    m = std::min(m + 1, 10);
            const auto cats = categoriesOf(n);
            for (std::size_t f = 0; f < 5; ++f) {
                ++tallies[f][std::size_t(cats[f])];
                meters[f][std::size_t(cats[f])] = 0;
            }
        }
        if (winLossChecked) {
            if (pending == 0) {
                ++wonAsked;
                pending = winLossAnswer ? 1 : 2;
            }
            (pending == 1 ? wins : losses) += 1;
            ++winLossRows;
            lastDecided = pending;
        }
        pending = 0;
        for (int i = 0; i < 3; ++i) {
            const qint64 d = difference(i);
            maxNew[std::size_t(i)] = d > maxDiff[std::size_t(i)];
            if (maxNew[std::size_t(i)])
                maxDiff[std::size_t(i)] = d;
            minNew[std::size_t(i)] = d < minDiff[std::size_t(i)];
            if (minNew[std::size_t(i)])
                minDiff[std::size_t(i)] = d;
        }
    }
};

// A recorded spin as undo and redo see it: the figures before and after it,
// what the current-balance field held before it, and whether it locked the
// balance controls (with the enabled states it found).
struct Recorded {
    SpinFigures before, after;
    double fieldBefore = 0;
    bool locked = false;
    std::array<bool, 4> unlocked{}; // start box, start field, current box, current field
};

QString randomText(std::mt19937_64& rng, const QString& alphabet, int maxLength) {
    const int length = int(rng() % std::uint64_t(maxLength + 1));
    QString s;
    for (int i = 0; i < length; ++i)
        s += alphabet[qsizetype(rng() % std::uint64_t(alphabet.size()))];
    return s;
}

template <class T>
QString shown(const T& v) {
    if constexpr (std::is_same_v<T, QString>)
        return u'"' + v + u'"';
    else if constexpr (std::is_same_v<T, QPointF>)
        return u"(%1, %2)"_s.arg(v.x(), 0, 'g', 17).arg(v.y(), 0, 'g', 17);
    else if constexpr (std::is_same_v<T, QColor>)
        return v.name();
    else if constexpr (std::is_floating_point_v<T>)
        return QString::number(v, 'g', 17);
    else
        return QString::number(v);
}

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace

class TestRandomGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The offscreen platform complains at every raise(); thousands of lines say nothing.
        s_previousHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith(u"This plugin does not support"))
                    s_previousHandler(type, context, message);
            });
        m_system = QLocale();
        QLocale::setDefault(QLocale(u"en_US"_s)); // balances typed with a period
    }
    void cleanupTestCase() { QLocale::setDefault(m_system); }

    void fixedSeed_data() { wheels(); }
    // The long game: always the same events.
    void fixedSeed() {
        QFETCH(vq::Wheel, wheel);
        playGame(20261213, envInt("VELQUARD_RANDOMGAME_EVENTS", 100000), wheel);
    }
    void randomSeed_data() { wheels(); }
    // A new game at every run, a tenth as long; its seed is printed.
    void randomSeed() {
        QFETCH(vq::Wheel, wheel);
        bool ok = false;
        const auto given = qEnvironmentVariable("VELQUARD_SEED").toULongLong(&ok);
        playGame(ok ? given : std::random_device{}() * 65536ULL + std::random_device{}(),
                 envInt("VELQUARD_RANDOMGAME_EVENTS", 100000) / 10, wheel);
    }

private:
    static void wheels() {
        QTest::addColumn<vq::Wheel>("wheel");
        QTest::newRow("single zero") << vq::Wheel();
        QTest::newRow("double zero") << vq::Wheel(vq::WheelKind::DoubleZero);
    }
    void playGame(std::uint64_t seed, int events, vq::Wheel wheel);
    // The table's button of pocket `n`; null where the table has none.
    QAbstractButton* button(int n) { return form().numberGroup()->button(n); }
    void step(int event); // one random event
    void spinBy(const std::function<void()>& trigger, std::optional<int> number,
                bool clicked = false);
    void undoOrRedo(bool undo);
    void checkControls();
    void checkGame(); // every figure the spins make
    void checkField2(double expected);
    void fail(const QString& what);

    TForm2& form() { return *m_app->form2; }
    TForm3& maps() { return *m_app->form3; }
    vq::test::FakeQuestions& questions() { return m_app->questions; }
    void typeInto(vq::NumericEdit* field, const QString& text, bool retype);

    static inline QtMessageHandler s_previousHandler = nullptr;
    QLocale m_system;
    std::unique_ptr<App> m_app;
    std::mt19937_64 m_rng;
    Model m_model;
    std::vector<Recorded> m_done;   // the spins recorded, oldest first
    std::vector<Recorded> m_undone; // taken back, the last taken back last
    // The current field before the start balance was fixed, while it is.
    std::optional<double> m_fixedFrom;
    std::optional<std::array<bool, 4>> m_locking; // the next spin locks; the states before
    std::uint64_t m_seed = 0;
    int m_event = 0;
    QString m_what;      // the current event, for the failure message
    bool m_failed = false;
    qint64 m_checks = 0; // figures compared
    std::array<vq::Meter*, 12> m_meters{};
};

void TestRandomGame::fail(const QString& what) {
    if (m_failed)
        return;
    m_failed = true;
    // The events follow from the seed alone; the random-seed game replays them
    // when it is long enough to reach this one.
    qWarning("seed %llu, event %d (%s): %s\nreplay: VELQUARD_SEED=%llu "
             "VELQUARD_RANDOMGAME_EVENTS=%d tst_randomgame \"randomSeed:%s\"",
             (unsigned long long)m_seed, m_event, qPrintable(m_what), qPrintable(what),
             (unsigned long long)m_seed, std::max(m_event * 10, 100000), QTest::currentDataTag());
}

#define EXPECT_EQ(actual, expected, what)                                                          \
    do {                                                                                           \
        ++m_checks;                                                                                \
        const auto a_ = (actual);                                                                  \
        const auto e_ = (expected);                                                                \
        if (!(a_ == e_))                                                                           \
            fail(QStringLiteral("%1: %2 instead of %3")                                            \
                     .arg(what, shown(a_), shown(e_)));                                           \
    } while (false)

void TestRandomGame::typeInto(vq::NumericEdit* field, const QString& text, bool retype) {
    field->setFocus(Qt::TabFocusReason);
    if (!retype)
        return;
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Runs an event that may record a spin of `number` (nullopt: none expected),
// with fresh random answers ready for both questions.
void TestRandomGame::spinBy(const std::function<void()>& trigger, std::optional<int> number,
                            bool clicked) {
    static const QStringList answers{u"480"_s, u"12.5"_s, u" -3.25 "_s, u"1e3"_s, u"+7"_s,
                                     u"abc"_s, u""_s, u"1,000"_s, u"12,5"_s, u"5e"_s,
                                     u"99999999999999999999"_s, u"0"_s};
    QString answer;
    if (m_rng() % 8 == 0)
        answer = QString(); // Cancel
    else if (m_rng() % 3 == 0)
        answer = randomText(m_rng, u"0123456789.-+e, x"_s, 6);
    else
        answer = answers[qsizetype(m_rng() % std::uint64_t(answers.size()))];
    const bool won = m_rng() % 2;
    questions().balanceAnswers = QStringList{answer};
    questions().wonAnswers = {won};

    // The balance the spin samples: the current-balance field as it reads now.
    double balance = 0;
    bool asks = false;
    if (number) {
        const Reading field2 = readField(form().RzNumericEdit2->text());
        asks = m_model.currentChecked && field2.value == 0;
        if (!asks) {
            balance = field2.value;
        } else if (!answer.isNull()) {
            const auto v = readAnswer(answer);
            if (!v)
                ++m_model.errorsShown;
            balance = v.value_or(0);
        }
    }
    const qint64 turnBefore = form().game().currentTurn();
    trigger();
    if (!number) {
        EXPECT_EQ(form().game().currentTurn(), turnBefore, u"turn after an event that records nothing"_s);
        return;
    }
    Recorded r;
    r.before = m_model;
    r.fieldBefore = asks ? 0.0 : balance;
    if (m_locking) {
        r.locked = true;
        r.unlocked = *m_locking;
        m_locking.reset();
    }
    m_model.balanceAsked += asks;
    m_model.spin(*number, balance, won, clicked);
    r.after = m_model;
    m_done.push_back(r);
    m_undone.clear();
    checkGame();
    checkField2(0);
}

// Ctrl+Z or Ctrl+Shift+Z / Ctrl+Y in the window, or the menu's item.
void TestRandomGame::undoOrRedo(bool undo) {
    TForm2& f = form();
    const std::uint64_t how = m_rng() % 3;
    m_what = undo ? u"undo"_s : u"redo"_s;
    if (how == 0 || QApplication::activeWindow() != &f) {
        (undo ? f.program().undoAction() : f.program().redoAction())->trigger();
    } else {
        QWidget* target = f.focusWidget() ? f.focusWidget() : &f;
        const QKeyCombination k = undo ? QKeyCombination(Qt::CTRL, Qt::Key_Z)
                                  : how == 1 ? QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)
                                             : QKeyCombination(Qt::CTRL, Qt::Key_Y);
        m_what += u" by key"_s;
        QTest::keyClick(target, k.key(), k.keyboardModifiers());
    }
    std::vector<Recorded>& from = undo ? m_done : m_undone;
    std::vector<Recorded>& to = undo ? m_undone : m_done;
    if (from.empty()) {
        EXPECT_EQ(f.game().currentTurn(), m_model.turn, u"turn after nothing to take back or bring"_s);
        // Before the first spin, undo takes back a start balance fixed:
        // the field and its option take input again, the current field
        // holds what it did before.
        if (undo && m_model.turn == 0 && m_fixedFrom) {
            m_model.startEnabled = m_model.field1Enabled = true;
            checkGame();
            checkField2(*m_fixedFrom);
            m_fixedFrom.reset();
        }
        return;
    }
    const Recorded r = from.back();
    from.pop_back();
    to.push_back(r);
    static_cast<SpinFigures&>(m_model) = undo ? r.before : r.after;
    if (r.locked) {
        Model& m = m_model;
        if (undo)
            std::tie(m.startEnabled, m.field1Enabled, m.currentEnabled, m.field2Enabled) =
                std::tuple(r.unlocked[0], r.unlocked[1], r.unlocked[2], r.unlocked[3]);
        else
            m.startEnabled = m.field1Enabled = m.currentEnabled = m.field2Enabled = false;
    }
    checkGame();
    checkField2(undo ? r.fieldBefore : 0.0);
}

void TestRandomGame::checkField2(double expected) {
    EXPECT_EQ(readField(form().RzNumericEdit2->text()).value, expected, u"current balance field"_s);
}

void TestRandomGame::checkControls() {
    TForm2& f = form();
    EXPECT_EQ(f.StartBalCheckBox->isChecked(), m_model.startChecked, u"start option checked"_s);
    EXPECT_EQ(f.StartBalCheckBox->isEnabled(), m_model.startEnabled, u"start option enabled"_s);
    EXPECT_EQ(f.RzNumericEdit1->isEnabled(), m_model.field1Enabled, u"start field enabled"_s);
    EXPECT_EQ(f.CurrBalCheckBox->isChecked(), m_model.currentChecked, u"current option checked"_s);
    EXPECT_EQ(f.CurrBalCheckBox->isEnabled(), m_model.currentEnabled, u"current option enabled"_s);
    EXPECT_EQ(f.RzNumericEdit2->isEnabled(), m_model.field2Enabled, u"current field enabled"_s);
    EXPECT_EQ(f.WLCheckbox->isChecked(), m_model.winLossChecked, u"win/loss option"_s);
    EXPECT_EQ(f.RzButton1->isEnabled(), m_model.winLossChecked, u"WIN enabled"_s);
    EXPECT_EQ(f.RzButton2->isEnabled(), m_model.winLossChecked, u"LOOSE enabled"_s);
    EXPECT_EQ(int(f.game().pendingResult()), m_model.pending, u"PendingResult"_s);
    EXPECT_EQ(questions().balanceAsked, m_model.balanceAsked, u"balance questions"_s);
    EXPECT_EQ(questions().errorsShown, m_model.errorsShown, u"error boxes"_s);
    EXPECT_EQ(questions().wonAsked, m_model.wonAsked, u"won? questions"_s);
}

void TestRandomGame::checkGame() {
    TForm2& f = form();
    const vq::Game& g = f.game();
    const Model& m = m_model;
    const int n = m.lastNumber;

    EXPECT_EQ(g.currentTurn(), m.turn, u"CurrentTurn"_s);
    EXPECT_EQ(f.CurrTurnLabel->text(),
              m.turn == 0 ? u"Current turn: 0"_s : u"Current Turn: "_s + QString::number(m.turn),
              u"CurrTurnLabel"_s);
    EXPECT_EQ(f.RzLabel14->text(), m.wheel.name(n), u"number display"_s);
    if (n != vq::Wheel::DoubleZero) // how the number field holds 00 is the field's own
        EXPECT_EQ(readField(f.RzNumericEdit3->text()).value, double(n), u"number field"_s);
    for (int b = 0; b < m.wheel.pocketCount(); ++b)
        if (QAbstractButton* pocket = button(b); pocket && pocket->isChecked() != (b == m.pressed))
            EXPECT_EQ(pocket->isChecked(), b == m.pressed, u"pressed state of %1"_s.arg(b));

    // Tallies, in the core and on the bars.
    for (int c = 0; c < 5; ++c)
        for (int b = 0; b < (c < 3 ? 2 : 3); ++b) {
            const qint64 t = m.tallies[std::size_t(c)][std::size_t(b)];
            EXPECT_EQ(g.tally(vq::ChartId(c), b), t, u"tally %1/%2"_s.arg(c).arg(b));
            EXPECT_EQ(tally(f.chart(vq::ChartId(c)))->barValue(b), double(t), u"bar %1/%2"_s.arg(c).arg(b));
        }
    EXPECT_EQ(g.wins(), m.wins, u"win tally"_s);
    EXPECT_EQ(g.losses(), m.losses, u"loss tally"_s);
    EXPECT_EQ(tally(f.WLChart)->barValue(0), double(m.wins), u"WIN bar"_s);
    EXPECT_EQ(tally(f.WLChart)->barValue(1), double(m.losses), u"LOOSE bar"_s);
    EXPECT_EQ(f.Label4->text(), QString::number(m.wins), u"Label4"_s);
    EXPECT_EQ(f.Label5->text(), QString::number(m.losses), u"Label5"_s);

    // Differences and their extremes, maroon exactly when this spin pushed them.
    const QColor maroon(0x80, 0, 0), black(0, 0, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.difference(int(i)), m.difference(int(i)), u"difference %1"_s.arg(i));
        EXPECT_EQ(f.differenceLabels[i]->text(),
                  m.turn == 0 ? u"Difference"_s : u"Diff: "_s + QString::number(m.difference(int(i))),
                  u"difference label %1"_s.arg(i));
        EXPECT_EQ(f.maxLabels[i]->text(), QString::number(m.maxDiff[i]), u"max label %1"_s.arg(i));
        EXPECT_EQ(f.minLabels[i]->text(), QString::number(m.minDiff[i]), u"min label %1"_s.arg(i));
        EXPECT_EQ(f.maxLabels[i]->palette().color(QPalette::WindowText), m.maxNew[i] ? maroon : black,
                  u"max colour %1"_s.arg(i));
        EXPECT_EQ(f.minLabels[i]->palette().color(QPalette::WindowText), m.minNew[i] ? maroon : black,
                  u"min colour %1"_s.arg(i));
        EXPECT_EQ(g.extremes(int(i)).max, m.maxDiff[i], u"max %1"_s.arg(i));
        EXPECT_EQ(g.extremes(int(i)).min, m.minDiff[i], u"min %1"_s.arg(i));
    }

    // Meters, by their names on the table.
    for (std::size_t fam = 0, k = 0; fam < 5; ++fam)
        for (std::size_t c = 0; c < 3 && MeterNames[fam][c]; ++c, ++k)
            EXPECT_EQ(m_meters[k]->value(), m.meters[fam][c],
                      QString::fromUtf16(MeterNames[fam][c]));

    // The per-number count of the number, on its button while "Turns hisory" is down.
    EXPECT_EQ(g.hits(n), m.hits[std::size_t(n)], u"hits of %1"_s.arg(n));
    if (f.SpeedButton38->isChecked() && button(n))
        EXPECT_EQ(button(n)->text(), QString::number(m.hits[std::size_t(n)]),
                  u"count caption of %1"_s.arg(n));

    // The maps grids: one row per spin, the newest on top.
    const bool zero = m.wheel.isZero(n);
    const auto cats = zero ? std::array<int, 5>{-1, -1, -1, -1, -1} : categoriesOf(n);
    for (std::size_t fam = 0; fam < 5; ++fam) {
        const vq::HistoryGrid* grid = maps().grid(vq::Family(fam));
        EXPECT_EQ(grid->rowCount(), std::size_t(m.turn + 1), u"rows of grid %1"_s.arg(fam));
        for (int col = 0; col < grid->columnCount() && m.turn > 0; ++col) {
            const vq::HistoryCell cell = grid->cellAt(1, col);
            const bool painted = cats[fam] == col;
            EXPECT_EQ(cell.colour.isValid() ? cell.colour.rgba() : QRgb(0),
                      painted ? CellColours[fam][std::size_t(col)] : QRgb(0),
                      u"newest cell %1/%2"_s.arg(fam).arg(col));
            const bool written = fam == 0 && (painted || zero);
            EXPECT_EQ(cell.text, written ? m.wheel.name(n) : QString(),
                      u"newest text %1/%2"_s.arg(fam).arg(col));
        }
    }
    EXPECT_EQ(maps().WLGrid->rowCount(), std::size_t(m.winLossRows + 1), u"rows of WLGrid"_s);
    if (m.winLossRows > 0) {
        const QRgb won = maps().WLGrid->cellAt(1, 0).colour.rgba();
        const QRgb lost = maps().WLGrid->cellAt(1, 1).colour.rgba();
        EXPECT_EQ(m.lastDecided == 1 ? won : lost, m.lastDecided == 1 ? 0xFF008000 : 0xFF808080,
                  u"newest WLGrid cell"_s);
    }

    // The money history: one point per spin, the last at the balance sampled.
    EXPECT_EQ(g.moneyCount(), std::size_t(m.turn), u"money points (core)"_s);
    EXPECT_EQ(money(f)->count(), qsizetype(m.turn), u"money points"_s);
    if (m.turn > 0)
        EXPECT_EQ(money(f)->at(qsizetype(m.turn - 1)), QPointF(double(m.turn), m.lastMoney),
                  u"last money point"_s);
}

void TestRandomGame::step(int event) {
    TForm2& f = form();
    Model& m = m_model;
    const std::uint64_t r = m_rng() % 106;
    auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };

    if (r < 30) { // a number clicked on the table
        int n = int(m_rng() % std::uint64_t(m.wheel.pocketCount()));
        if (!button(n)) // 00 where the table shows no button for it
            n = int(m_rng() % 37);
        m_what = u"click %1"_s.arg(m.wheel.name(n));
        spinBy([&] { click(button(n)); }, n, true);
    } else if (r < 52) { // the number field: random text (or none), then Enter
        QString text;
        const std::uint64_t kind = m_rng() % 10;
        if (kind < 6)
            text = QString::number(m_rng() % 41);
        else if (kind < 7)
            text = u"-"_s + QString::number(m_rng() % 5);
        else
            text = randomText(m_rng, u"0123456789()-+.e a"_s, 5);
        const bool retype = kind != 9;
        m_what = retype ? u"typed \"%1\""_s.arg(text) : u"Enter in the number field"_s;
        typeInto(f.RzNumericEdit3, text, retype);
        // What the field holds is what Enter reads: "00" (blanks around it
        // allowed) is 00 where the table has it, whether typed so or left
        // there by a click on 00.
        const QString held = f.RzNumericEdit3->text();
        const auto n = m.wheel.isPocket(vq::Wheel::DoubleZero) && held.trimmed() == u"00"
                           ? std::optional<int>(vq::Wheel::DoubleZero)
                           : typedNumber(held);
        // A first typed spin without a start balance locks the balance controls.
        if (n && m.turn == 0 && readField(f.RzNumericEdit1->text()).value == 0) {
            m_locking = std::array<bool, 4>{m.startEnabled, m.field1Enabled, m.currentEnabled,
                                            m.field2Enabled};
            m.startEnabled = m.field1Enabled = m.currentEnabled = m.field2Enabled = false;
        }
        spinBy([&] { QTest::keyClick(f.RzNumericEdit3, Qt::Key_Return); }, n);
    } else if (r < 58) { // a balance typed (or not) into one of the two fields, then Enter
        const bool start = m_rng() % 3 == 0;
        vq::NumericEdit* field = start ? f.RzNumericEdit1 : f.RzNumericEdit2;
        const bool retype = m_rng() % 5 != 0;
        const QString text = m_rng() % 2 ? QString::number(double(m_rng() % 100000) / 100, 'f', 2)
                                         : randomText(m_rng, u"0123456789.,()-+eE x"_s, 8);
        m_what = u"%1 field: \"%2\" (%3)"_s.arg(start ? u"start"_s : u"current"_s, text,
                                               retype ? u"typed"_s : u"Enter only"_s);
        if (!field->isEnabled())
            return;
        typeInto(field, text, retype);
        if (start && readField(field->text()).value > 0.01) {
            m.startEnabled = m.field1Enabled = false;
            m_fixedFrom = readField(f.RzNumericEdit2->text()).value;
        }
        spinBy([&] { QTest::keyClick(field, Qt::Key_Return); }, std::nullopt);
        if (start && !m.field1Enabled) // fixed: the current balance takes it
            EXPECT_EQ(readField(f.RzNumericEdit2->text()).value != 0, true, u"current balance after fixing"_s);
    } else if (r < 68) { // WIN or LOOSE
        const bool win = r < 63;
        m_what = win ? u"WIN"_s : u"LOOSE"_s;
        click(win ? f.RzButton1 : f.RzButton2);
        if (m.winLossChecked)
            m.pending = win ? 1 : 2;
    } else if (r < 73) {
        m_what = u"win/loss option"_s;
        click(f.WLCheckbox);
        m.winLossChecked = !m.winLossChecked;
    } else if (r < 75) {
        m_what = u"start-balance option"_s;
        click(f.StartBalCheckBox);
        if (m.startEnabled) {
            m.startChecked = !m.startChecked;
            m.field1Enabled = m.field2Enabled = m.currentEnabled = m.startChecked;
        }
    } else if (r < 79) {
        m_what = u"current-balance option"_s;
        click(f.CurrBalCheckBox);
        if (m.currentEnabled) {
            m.currentChecked = !m.currentChecked;
            if (m.startChecked)
                m.field2Enabled = m.currentChecked;
        }
    } else if (r < 81) {
        m_what = u"Show moves indicator"_s;
        click(f.RzCheckBox3);
        for (vq::Meter* meter : m_meters)
            EXPECT_EQ(meter->isVisibleTo(&f), f.RzCheckBox3->isChecked(), u"meter shown"_s);
    } else if (r < 85) {
        const std::array<QCheckBox*, 6> boxes{maps().RzCheckBox1, maps().RzCheckBox2, maps().RzCheckBox3,
                                              maps().RzCheckBox4, maps().RzCheckBox5, maps().RzCheckBox6};
        const std::array<vq::HistoryGrid*, 6> grids{maps().ColGrid, maps().DGrid, maps().BRGrid,
                                                    maps().EOGrid, maps().BSGrid, maps().WLGrid};
        const std::size_t i = m_rng() % 6;
        m_what = u"maps check box %1"_s.arg(i + 1);
        click(boxes[i]);
        EXPECT_EQ(grids[i]->isVisibleTo(&maps()), boxes[i]->isChecked(), u"grid shown"_s);
    } else if (r < 90) {
        const std::array<vq::SpeedButton*, 4> toggles{f.SpeedButton37, f.SpeedButton38, f.SpeedButton39,
                                                      f.SpeedButton40};
        const std::size_t i = m_rng() % 4;
        m_what = u"toggle SpeedButton%1"_s.arg(37 + i);
        click(toggles[i]);
        if (toggles[i] == f.SpeedButton38 && f.SpeedButton38->isChecked())
            for (int n = 0; n < m.wheel.pocketCount(); ++n)
                if (button(n))
                    EXPECT_EQ(button(n)->text(), QString::number(m.hits[std::size_t(n)]),
                              u"count caption of %1"_s.arg(m.wheel.name(n)));
    } else if (r < 95) {
        const std::array<QAction*, 3> actions{f.CompactView1, f.ShowHidemapspanel1, f.ShowHideDiagramPanel1};
        const std::size_t i = m_rng() % 4;
        m_what = i < 3 ? actions[i]->text() : u"roll-up"_s;
        if (i < 3)
            actions[i]->trigger();
        else
            f.toggleRollUp();
    } else if (r >= 100) { // a spin taken back or brought back
        undoOrRedo(r < 103);
    } else { // the clock jumps, the timer ticks
        m_app->clock.elapsed += qint64(m_rng() % 4000000);
        m_what = u"clock at %1 ms"_s.arg(m_app->clock.elapsed);
        f.Timer1Timer();
        EXPECT_EQ(f.RzLabel13->text().isEmpty(), false, u"game time shown"_s);
    }
    if (event % 512 == 0)
        QCoreApplication::processEvents(); // layouts and paints catch up now and then
    checkControls();
}

void TestRandomGame::playGame(std::uint64_t seed, int events, vq::Wheel wheel) {
    qInfo("seed %llu, %d events, %s", (unsigned long long)seed, events, qPrintable(wheel.title()));
    m_seed = seed;
    m_rng.seed(seed);
    m_model = Model();
    m_model.wheel = wheel;
    m_done.clear();
    m_undone.clear();
    m_locking.reset();
    m_fixedFrom.reset();
    m_failed = false;
    m_checks = 0;
    m_app = std::make_unique<App>();
    QVERIFY(m_app->program.session().setWheel(wheel)); // as "Game details…" sets it
    QVERIFY(m_app->game.wheel() == wheel);
    m_app->game.reserve(std::size_t(events));
    form().show();
    QApplication::setActiveWindow(&form());
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    for (std::size_t fam = 0, k = 0; fam < 5; ++fam)
        for (std::size_t c = 0; c < 3 && MeterNames[fam][c]; ++c, ++k) {
            m_meters[k] = form().findChild<vq::Meter*>(QString::fromUtf16(MeterNames[fam][c]));
            QVERIFY(m_meters[k]);
        }

    QElapsedTimer clock;
    clock.start();
    for (m_event = 1; m_event <= events && !m_failed; ++m_event) {
        step(m_event);
        if (m_event % 25000 == 0)
            qInfo("%d events, %lld spins: %.1f s", m_event, (long long)m_model.turn,
                  double(clock.elapsed()) / 1000);
    }
    qInfo("%d events, %lld spins, %lld figures compared", m_event - 1, (long long)m_model.turn,
          (long long)m_checks);
    m_app.reset();
    QVERIFY2(!m_failed, "the game broke a rule; see the warning above");
}

QTEST_MAIN(TestRandomGame)
#include "tst_randomgame.moc"
