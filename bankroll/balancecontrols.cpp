#include "bankroll/balancecontrols.h"

#include "bankroll/rules.h"

namespace vq {

void BalanceControls::clickStart(bool checked) {
    startChecked = checked;
    // Checking the option enables the current-balance field even while its
    // own option is unchecked.
    startFieldEnabled = currentFieldEnabled = currentEnabled = checked;
}

void BalanceControls::clickCurrent(bool checked) {
    currentChecked = checked;
    if (startChecked)
        currentFieldEnabled = checked;
}

bool BalanceControls::fix(double start) {
    if (!fixesStartBalance(start))
        return false;
    startFieldEnabled = false;
    startEnabled = false;
    fixed = true;
    startBalance = start;
    return true;
}

// Fixing needs the field, and so its option, enabled: both were before.
void BalanceControls::unfix() {
    if (!fixed)
        return;
    startFieldEnabled = startEnabled = true;
    fixed = false;
    startBalance = 0;
}

void BalanceControls::lock() {
    startFieldEnabled = startEnabled = currentEnabled = currentFieldEnabled = false;
    locked = true;
}

} // namespace vq
