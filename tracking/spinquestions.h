#pragma once
// What a spin may have to ask the player: the balance (when the current-balance
// option is on and the field holds 0) and whether the spin was won (when the
// win/loss record is on and nothing was decided). The windows answer with
// dialogs; tests answer from a script.

#include <QString>

#include <optional>

namespace vq {

class SpinQuestions {
public:
    virtual ~SpinQuestions() = default;
    // "Enter Your Current Balance": the edited text after OK, nullopt after
    // Cancel or when the box was closed.
    virtual std::optional<QString> askBalance(const QString& initial) = 0;
    // "Balance is not valid. Try again"
    virtual void balanceNotValid() = 0;
    // "Press YES if you are WON": true only when the player answers Yes.
    virtual bool askWon() = 0;
};

} // namespace vq
