// Balances and the money history.
//
// No balance is kept apart from the two fields: the start balance is the value
// of RzNumericEdit1, the current balance that of RzNumericEdit2 when read. A
// value in the current-balance field serves exactly one spin.

#include "bankroll/numericedit.h"
#include "bankroll/rules.h"
#include "shell/chartkit.h"
#include "shell/interaction.h"
#include "shell/overlaychart.h"
#include "shell/tform2.h"
#include "tracking/game.h"

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>

void TForm2::buildBankroll() {
    if (!Chart1)
        return; // the series comes with the charts (ensureDiagram)
    if (!Series2)
        Series2 = m_chartKit->moneySeries(Chart1, m_game);
    m_chartKit->clearMoney(Series2);
}

// Step 4 of a spin; CurrentTurn already holds this spin's turn.
void TForm2::moneySample() {
    double balance = 0;
    if (CurrBalCheckBox->isChecked() && RzNumericEdit2->value() == 0) {
        // Zero in the field's own format, so an answer left as it is (or a
        // cancelled question) reads as 0 on every locale.
        const QString zero = RzNumericEdit2->formatted(0);
        const QString answer = m_questions.askBalance(this, zero).value_or(zero);
        const QString decimal = QLocale().decimalPoint();
        if (const auto v = vq::parseBalanceAnswer(
                answer, decimal.isEmpty() ? QChar(u'.') : decimal.front())) {
            balance = *v;
        } else {
            m_questions.balanceNotValid(this);
        }
    } else {
        balance = RzNumericEdit2->value();
    }
    m_game.addMoneySample(balance);
    if (Series2)
        m_chartKit->appendMoney(Series2, double(m_game.currentTurn()), balance);
    RzNumericEdit2->setValue(0);
}

void TForm2::StartBalCheckBoxClick() {
    const bool on = StartBalCheckBox->isChecked();
    RzNumericEdit1->setEnabled(on);
    RzNumericEdit2->setEnabled(on);
    CurrBalCheckBox->setEnabled(on);
}

void TForm2::CurrBalCheckBoxClick() {
    if (!StartBalCheckBox->isChecked())
        return;
    RzNumericEdit2->setEnabled(CurrBalCheckBox->isChecked());
}

void TForm2::fixStartBalance() {
    const double start = RzNumericEdit1->value();
    if (!vq::fixesStartBalance(start))
        return;
    RzNumericEdit1->setEnabled(false);
    StartBalCheckBox->setEnabled(false);
    RzNumericEdit2->setValue(start);
}

void TForm2::firstTypedSpinLock() {
    if (!vq::typedSpinLocks(RzNumericEdit1->value(), m_game.currentTurn()))
        return;
    RzNumericEdit1->setEnabled(false);
    StartBalCheckBox->setEnabled(false);
    CurrBalCheckBox->setEnabled(false);
    RzNumericEdit2->setEnabled(false);
}

void TForm2::setMoneySeriesActive(bool active) {
    if (Series2)
        m_chartKit->setMoneyActive(Series2, active);
}
