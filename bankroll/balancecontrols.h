#pragma once
// The bankroll options of the bottom panel and which of its controls take
// input: the start-balance option and field, the current-balance option and
// field, and the win/loss option. The windows show this state; its rules live
// here, so that a spin reads the options from the game and a spin taken back
// can undo what it did to them.
//
// Event                              start box  start field  current box  current field
// start                              on, en.    en.          off, en.     dis.
// start box clicked (now checked)    -          en.          en.          en.
// start box clicked (now unchecked)  -          dis.         dis.         dis.
// current box clicked, start checked -          -            -            en. iff checked
// start balance fixed                dis.       dis.         -            -
// start balance taken back           en.        en.          -            -
// first typed spin locks             dis.       dis.         dis.         dis.
// A control disabled by the last two rows stays so; a disabled box cannot be
// clicked. While the current box is checked and enabled, its field is enabled.

namespace vq {

struct BalanceControls {
    bool startChecked = true;
    bool startEnabled = true;
    bool startFieldEnabled = true;
    bool currentChecked = false;
    bool currentEnabled = true;
    bool currentFieldEnabled = false;
    bool winLossChecked = false;
    bool fixed = false;       // the start balance was fixed
    double startBalance = 0;  // the start balance, once fixed
    bool locked = false;      // the first typed spin locked the balance controls

    friend bool operator==(const BalanceControls&, const BalanceControls&) = default;

    // A click has just set the box's check mark.
    void clickStart(bool checked);
    void clickCurrent(bool checked);

    // Fixes the start balance when it is above one cent; 0.01 itself does not.
    bool fix(double start);
    // Takes a fixed start balance back (a mistake, before the first spin):
    // the field and its option take input again.
    void unfix();

    // A typed first spin with no start balance (rules.h) locks the balance
    // controls for good.
    void lock();
};

} // namespace vq
