#pragma once
// Test doubles: questions answered from a script, and a clock the test moves.

#include "maps/tform3.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "tracking/game.h"

#include "bankroll/numericedit.h"
#include "tracking/fitlabel.h"
#include "tracking/speedbutton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

namespace vq::test {

class FakeQuestions final : public SpinQuestions {
public:
    // Answers to the balance question: a text (OK), or a null QString (Cancel).
    QStringList balanceAnswers;
    std::deque<bool> wonAnswers; // empty: answered No
    QStringList balanceInitials;  // the text each balance question was opened with
    int balanceAsked = 0;
    int errorsShown = 0;
    int wonAsked = 0;
    std::function<void()> onWonAsked;     // runs while the question is "open"
    std::function<void()> onBalanceAsked; // likewise

    std::optional<QString> askBalance(QWidget*, const QString& initial) override {
        ++balanceAsked;
        if (onBalanceAsked)
            onBalanceAsked();
        balanceInitials << initial;
        const QString a = balanceAnswers.isEmpty() ? QString() : balanceAnswers.takeFirst();
        if (a.isNull())
            return std::nullopt;
        return a;
    }
    void balanceNotValid(QWidget*) override { ++errorsShown; }
    bool askWon(QWidget*) override {
        ++wonAsked;
        if (onWonAsked)
            onWonAsked();
        if (wonAnswers.empty())
            return false;
        const bool a = wonAnswers.front();
        wonAnswers.pop_front();
        return a;
    }
};

class FakeClock final : public GameClock {
public:
    QDateTime start = QDateTime(QDate(2026, 3, 28), QTime(21, 0, 0));
    qint64 elapsed = 0;
    QDateTime now() const override { return start.addMSecs(elapsed); }
    qint64 elapsedMs() const override { return elapsed; }
};

// A whole program as main() builds it, with the test doubles plugged in.
struct App {
    Game game;
    FakeQuestions questions;
    FakeClock clock;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;

    App() {
        form2 = std::make_unique<TForm2>(game, questions, clock);
        form3 = std::make_unique<TForm3>(game);
        form2->setMapsWindow(form3.get());
    }
    ~App() {
        form2->setMapsWindow(nullptr);
        form3.reset();
        form2.reset();
    }
};

// Plays steps on the main window the way a player does, with clicks and keys:
//   "start", "current", "wl"          click the start-balance, current-balance or
//                                     win/loss option box
//   "win", "loose"                    click WIN or LOOSE
//   "spin:N"                          click number N on the table
//   "balance:T", "cur:T", "typed:T"   type T over the whole text of the start
//                                     balance, current balance or number field
//                                     ("typed:" empties it), then press Enter
// The field takes the focus first; a disabled one cannot, so typing into it
// does nothing.
inline void play(TForm2& form, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString arg = step.section(u':', 1);
        NumericEdit* field = nullptr;
        if (step == u"start")
            QTest::mouseClick(form.StartBalCheckBox, Qt::LeftButton);
        else if (step == u"current")
            QTest::mouseClick(form.CurrBalCheckBox, Qt::LeftButton);
        else if (step == u"wl")
            QTest::mouseClick(form.WLCheckbox, Qt::LeftButton);
        else if (step == u"win")
            QTest::mouseClick(form.RzButton1, Qt::LeftButton);
        else if (step == u"loose")
            QTest::mouseClick(form.RzButton2, Qt::LeftButton);
        else if (step.startsWith(u"spin:"))
            QTest::mouseClick(form.numberButtons[std::size_t(arg.toInt())], Qt::LeftButton);
        else if (step.startsWith(u"balance:"))
            field = form.RzNumericEdit1;
        else if (step.startsWith(u"cur:"))
            field = form.RzNumericEdit2;
        else if (step.startsWith(u"typed:"))
            field = form.RzNumericEdit3;
        else
            qFatal("unknown step %s", qPrintable(step));
        if (!field || !field->isEnabled())
            continue;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (arg.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, arg);
        QTest::keyClick(field, Qt::Key_Return);
    }
}

} // namespace vq::test
