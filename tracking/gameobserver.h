#pragma once
// How the windows hear of changes to the game. A spin tells its observers
// after each of its steps, in the steps' order, so that whatever a question
// of a later step interrupts shows the earlier steps already.

#include <cstdint>

namespace vq {

// The steps of a spin, in their order.
enum class SpinStep : std::uint8_t {
    Number,      // the number field and the number display show the number
    Turn,        // CurrentTurn rose
    Money,       // the money sample went into the history; the current field is 0
    Count,       // the number's hit count rose
    Meters,      // every meter rose by one (not for 0)
    Family,      // one family: its tally, its maps row and its meter (detail = Family)
    WinLoss,     // a win or a loss was recorded (only while the record is on)
    BetBar,      // the number's "Bet" bar rose
    Pending,     // the decision for the next spin was cleared
    Differences, // the difference labels
    Extremes,    // their lowest and highest values
};

// The last spin has been taken back.
struct TakenBack {
    int number;
    bool clicked;      // it had pressed its table button
    bool winLoss;      // it had recorded a win or a loss
    bool won;          // ... a win
    bool locked;       // it had locked the balance controls
    double fieldValue; // what the current-balance field held before it
};

class GameObserver {
public:
    virtual ~GameObserver() = default;
    // A step of a spin (recorded, or put back by redo) has changed the game;
    // `detail` is the family for SpinStep::Family, else the spin's number.
    virtual void spinStep(SpinStep step, int detail) = 0;
    // The last spin is gone: every figure is as it was before it.
    virtual void spinTakenBack(const TakenBack& spin) = 0;
    // The bankroll options, their enabled states or the start balance changed.
    virtual void controlsChanged() {}
    // WIN or LOOSE set the decision waiting for the next spin.
    virtual void decisionChanged() {}
    // The whole game may be another one: show all of it anew.
    virtual void gameReplaced() = 0;
};

} // namespace vq
