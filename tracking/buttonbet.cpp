// ButtonBet: the one road of every spin through the program.

#include "bankroll/numericedit.h"
#include "maps/tform3.h"
#include "shell/tform2.h"
#include "tracking/game.h"
#include "tracking/meter.h"

#include <QLabel>

using namespace Qt::StringLiterals;

void TForm2::ButtonBet(int Number, QAbstractButton* Sender) {
    ensureDiagram();
    // 1-2: the number field and the number display show the number.
    RzNumericEdit3->setValue(Number);
    RzLabel14->setText(QString::number(Number));
    // 3: the turn.
    m_game.beginTurn(Number);
    CurrTurnLabel->setText(u"Current Turn: "_s + QString::number(m_game.currentTurn()));
    // 4: the money sample (may ask for the balance).
    moneySample();
    // 5: the per-number count, held for the table button of the number.
    countStep(Number, Sender);
    // 6: every meter moves on, unless the number is 0.
    meterStep(Number);
    // 7-11: colour, parity, halves, columns, dozens.
    for (vq::Family f : vq::Families)
        familyStep(f, Number);
    // 12: the win/loss record (may ask whether the spin was won).
    winLossStep();
    // 13: the per-number bar.
    betChartStep(Number);
    // 14: a decision serves one spin only.
    m_game.clearPending();
    // 15: the difference labels; a failure here must not stop the spin.
    try {
        UpdateDifferenceLabels();
    } catch (...) {
    }
    // 16: their extremes.
    UpdateDifferenceExtremes();
}

void TForm2::meterStep(int number) {
    m_game.raiseMeters(number);
    if (number == 0)
        return;
    for (int i = 0; i < vq::MeterCount; ++i)
        meters[static_cast<std::size_t>(i)]->setValue(m_game.meter(static_cast<vq::MeterId>(i)));
}

// One family of a spin: tally bar, a new top row of the family's maps grid with
// the category's cell painted (and, for colours, the number written), and the
// category's meter back to 0. A zero only adds the (blank) row.
void TForm2::familyStep(vq::Family f, int number) {
    const int category = m_game.recordFamily(f, number);
    if (category >= 0)
        RaiseTally(vq::chartOf(f), category);
    if (m_maps)
        m_maps->insertTopRow(f);
    if (category >= 0) {
        const vq::MeterId m = vq::meterOf(f, category);
        meters[static_cast<std::size_t>(m)]->setValue(m_game.meter(m)); // 0
    }
}

void TForm2::RzCheckBox3Click() {
    const bool show = RzCheckBox3->isChecked();
    for (vq::Meter* m : meters)
        m->setVisible(show);
}
