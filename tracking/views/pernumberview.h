#pragma once
// The count view: while "Turns hisory" is down, each number button of the
// table (00 too at a double-zero game) shows its number's hit count instead
// of the number. The counts live
// in the game; the buttons show them exactly while the toggle is down, and
// their numbers otherwise, also when another toggle of its group releases it
// without its click handler. (The counts as the "Bet" bars: DiagramPanel.)

#include "tracking/gameobserver.h"
#include "tracking/views/speedbutton.h"

#include <QObject>

#include <array>

namespace vq {

class Game;

class PerNumberView : public QObject, public GameObserver {
    Q_OBJECT
public:
    // numberButtons: a button for each pocket of every wheel the game may be on.
    PerNumberView(Game& game, const NumberButtons& numberButtons, SpeedButton* turnsHistory,
                  QObject* parent);
    ~PerNumberView() override;

    // "Turns hisory" clicked: the counts while it is down, the numbers when up.
    void turnsHistoryClicked();

    void spinStep(SpinStep step, int number) override;
    void spinTakenBack(const TakenBack& spin) override { showCaption(spin.number); }
    void gameReplaced() override { showCaptions(countsShown()); }

private:
    bool countsShown() const;
    void showCaptions(bool counts);
    void showCaption(int number);

    Game& m_game;
    NumberButtons m_buttons;
    SpeedButton* m_turnsHistory;
};

} // namespace vq
