#pragma once
// Test doubles: questions answered from a script, and a clock the test moves.

#include "maps/tform3.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "tracking/game.h"

#include <QStringList>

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
    std::function<void()> onWonAsked; // runs while the question is "open"

    std::optional<QString> askBalance(QWidget*, const QString& initial) override {
        ++balanceAsked;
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

} // namespace vq::test
