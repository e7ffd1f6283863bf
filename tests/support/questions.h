#pragma once
// Questions answered from a script, for the core and the windows alike.

#include "tracking/spinquestions.h"

#include <QStringList>

#include <deque>
#include <functional>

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

    std::optional<QString> askBalance(const QString& initial) override {
        ++balanceAsked;
        if (onBalanceAsked)
            onBalanceAsked();
        balanceInitials << initial;
        const QString a = balanceAnswers.isEmpty() ? QString() : balanceAnswers.takeFirst();
        if (a.isNull())
            return std::nullopt;
        return a;
    }
    void balanceNotValid() override { ++errorsShown; }
    bool askWon() override {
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

} // namespace vq::test
