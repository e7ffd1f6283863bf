// Keyboard entry and the focus flow between the fields. Enter chains the
// start balance, WIN/LOOSE, the current balance and the number field, so a
// whole game can be played from the keyboard:
//   start balance, Enter; WIN (or Tab, LOOSE) by Enter; current balance,
//   Enter; number, Enter; from then on a number and Enter per spin.
// Every move of the focus follows one table, tested from the top:
//   program becomes active: start-balance field if enabled; else WIN while the
//     win/loss option is on; else the current-balance field while its option
//     is checked and enabled; else the number field, selected.
//   Enter in the start balance (after fixing): WIN while the win/loss option is
//     on; else the current-balance field while its option is checked and
//     enabled and it holds more than 0; else the number field, selected.
//   Enter in the current balance: the number field.
//   Enter in the number field: stays there, selected.
//   WIN or LOOSE: the current-balance field if enabled, else the number field,
//     either selected.
// A numeric field that gains the focus other than by the mouse selects its
// text by itself; the handlers select it as well, since the focus may already
// be there (or have got there early, when the field it left was disabled), so
// the target's text is always selected. The Enter beep comes from the field
// (vq::NumericEdit).

#include "bankroll/rules.h"
#include "bankroll/views/balancesview.h"
#include "bankroll/views/numericedit.h"
#include "shell/tform2.h"
#include "tracking/views/speedbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace {

void focusField(vq::NumericEdit* field, Qt::FocusReason reason = Qt::OtherFocusReason) {
    field->setFocus(reason);
    field->selectAll();
}

} // namespace

void TForm2::focusNumberField() { focusField(RzNumericEdit3); }

void TForm2::RzButton1Click() {
    m_game.decide(vq::PendingResult::Won);
    focusAfterDecision();
}

void TForm2::RzButton2Click() {
    m_game.decide(vq::PendingResult::Lost);
    focusAfterDecision();
}

void TForm2::focusAfterDecision() {
    if (RzNumericEdit2->isEnabled())
        focusField(RzNumericEdit2);
    else
        focusNumberField();
}

void TForm2::RzNumericEdit1KeyDown() {
    m_balances->fixStartBalance();
    if (WLCheckbox->isChecked())
        RzButton1->setFocus(Qt::OtherFocusReason);
    else if (CurrBalCheckBox->isChecked() && CurrBalCheckBox->isEnabled()
             && RzNumericEdit2->value() > 0)
        focusField(RzNumericEdit2);
    else
        focusNumberField();
}

// The value waits in the field for the next spin's money sample.
void TForm2::RzNumericEdit2KeyDown() { focusNumberField(); }

// A field without a number (empty, or no digit) records nothing and keeps its
// text, like a number out of range; the lock of the balance fields applies
// only to a spin that is recorded.
void TForm2::RzNumericEdit3KeyDown() {
    if (const auto n =
            vq::typedSpin(RzNumericEdit3->reading(), RzNumericEdit3->text(), m_game.wheel()))
        recordSpin(*n, numberButton(*n), RzNumericEdit1->value());
    // Also after a question the spin asked: the next number goes in here.
    focusNumberField();
}

// The program became the active application (not a switch between its own
// windows): the focus goes where the next input is due, in the main window.
// While a question of a spin is open the player comes back to the question:
// the spin is not over, and its own focus move comes when it is.
void TForm2::ApplicationEvents1Activate() {
    if (QWidget* question = QApplication::activeModalWidget()) {
        question->raise();
        question->activateWindow();
        return;
    }
    activateWindow();
    if (RzNumericEdit1->isEnabled())
        focusField(RzNumericEdit1, Qt::ActiveWindowFocusReason);
    else if (WLCheckbox->isChecked())
        RzButton1->setFocus(Qt::ActiveWindowFocusReason);
    else if (CurrBalCheckBox->isChecked() && CurrBalCheckBox->isEnabled())
        focusField(RzNumericEdit2, Qt::ActiveWindowFocusReason);
    else
        focusNumberField();
}
