// The win/loss record: the option, the decision buttons WIN and LOOSE, and the
// win/loss step of a spin. The decision for the next spin (PendingResult) is
// kept by the game; every spin clears it, also while the option is off.

#include "bankroll/numericedit.h"
#include "maps/tform3.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "tracking/game.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// Step 12 of a spin. With the option off nothing happens and the decision is
// not looked at.
void TForm2::winLossStep() {
    if (!WLCheckbox->isChecked())
        return;
    if (m_game.pendingResult() == vq::PendingResult::None)
        m_game.setPendingResult(m_questions.askWon(this) ? vq::PendingResult::Won
                                                         : vq::PendingResult::Lost);
    const bool won = m_game.pendingResult() == vq::PendingResult::Won;
    m_game.recordWinLoss(m_game.pendingResult());
    RaiseTally(vq::ChartId::WinLoss, won ? 0 : 1);
    if (m_maps)
        m_maps->insertWinLossRow();
    if (won)
        Label4->setText(QString::number(m_game.wins()));
    else
        Label5->setText(QString::number(m_game.losses()));
}

void TForm2::WLCheckboxClick() {
    const bool on = WLCheckbox->isChecked();
    RzButton1->setEnabled(on);
    RzButton2->setEnabled(on);
}

void TForm2::RzButton1Click() {
    m_game.setPendingResult(vq::PendingResult::Won);
    focusAfterDecision();
}

void TForm2::RzButton2Click() {
    m_game.setPendingResult(vq::PendingResult::Lost);
    focusAfterDecision();
}
