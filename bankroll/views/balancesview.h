#pragma once
// The balance controls of the bottom panel: the start-balance option and
// field, the current-balance option and field. The options and which controls
// take input are the game's (vq::BalanceControls); this view passes the
// player's clicks on and shows the result. The balances themselves are the
// fields' values: the start balance that of RzNumericEdit1, the current
// balance that of RzNumericEdit2 when a spin reads it; a value in the current
// field serves exactly one spin.

#include "tracking/gameobserver.h"

#include <QObject>

#include <optional>

class QCheckBox;

namespace vq {

class Game;
class NumericEdit;

struct BalanceWidgets {
    QCheckBox* startOption;   // StartBalCheckBox
    NumericEdit* start;       // RzNumericEdit1
    QCheckBox* currentOption; // CurrBalCheckBox
    NumericEdit* current;     // RzNumericEdit2
};

class BalancesView : public QObject, public GameObserver {
    Q_OBJECT
public:
    BalancesView(Game& game, const BalanceWidgets& widgets, QObject* parent);
    ~BalancesView() override;

    void StartBalCheckBoxClick();
    void CurrBalCheckBoxClick();
    // Enter in the start-balance field: above one cent the start balance is
    // fixed and the current-balance field takes it.
    void fixStartBalance();

    void spinStep(SpinStep step, int number) override;
    void spinTakenBack(const TakenBack& spin) override;
    void controlsChanged() override;
    void gameReplaced() override;

private:
    Game& m_game;
    BalanceWidgets m_w;
    // What the current field held before the start balance was fixed into
    // it, while that fixing can be taken back.
    std::optional<double> m_currentBeforeFix;
};

} // namespace vq
