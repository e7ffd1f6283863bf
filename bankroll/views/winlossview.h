#pragma once
// The win/loss record of the bottom panel: the option (WLCheckbox), the
// decision buttons WIN and LOOSE, enabled exactly while the option is on, and
// the counters of won and lost spins beside them (Label4, Label5). The
// decision for the next spin is the game's (PendingResult); every spin clears
// it, also while the option is off.

#include "tracking/gameobserver.h"

#include <QObject>

class QAbstractButton;
class QCheckBox;
class QLabel;

namespace vq {

class Game;

struct WinLossWidgets {
    QCheckBox* option;     // WLCheckbox
    QAbstractButton* win;  // RzButton1, "WIN"
    QAbstractButton* loss; // RzButton2, "LOOSE"
    QLabel* wins;          // Label4
    QLabel* losses;        // Label5
};

class WinLossView : public QObject, public GameObserver {
    Q_OBJECT
public:
    WinLossView(Game& game, const WinLossWidgets& widgets, QObject* parent);
    ~WinLossView() override;

    void WLCheckboxClick();

    void spinStep(SpinStep step, int number) override;
    void spinTakenBack(const TakenBack& spin) override;
    void controlsChanged() override;
    void gameReplaced() override;

private:
    void showCounters();

    Game& m_game;
    WinLossWidgets m_w;
};

} // namespace vq
