/*
 * Builds the systems window's form, turns its fields into SystemSettings and back, and emits
 * changed() when the user edits. setSettings and setWheel raise m_setting while they set fields,
 * so the signals those fields send do not emit changed(). enableFields runs after each to disable
 * the fields the chosen bet and progression don't use. The five-number bet is in the bet box only
 * while the wheel offers it. A line that does not parse is never taken: settings() falls back to
 * the last line set, and lineProblem gives the reason.
 */
#include "systems/views/settingsform.h"

#include "systems/views/systemstext.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

QDoubleSpinBox* money(QWidget* parent, const char16_t* name, double lowest, const QString& none) {
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QString::fromUtf16(name));
    b->setDecimals(2);
    // The upper bound of 1e11 is far above anything the form needs; systemOf sets the real limits.
    b->setRange(lowest, 1e11);
    b->setGroupSeparatorShown(true);
    b->setKeyboardTracking(false); // one change per value typed, not per key
    if (!none.isEmpty())
        b->setSpecialValueText(none); // at the lowest value
    return b;
}

// A pocket of the game's wheel: 0 to 36, and 00 (written so) on a wheel
// that has it.
class PocketBox final : public QSpinBox {
public:
    explicit PocketBox(QWidget* parent) : QSpinBox(parent) {}
    void setWheel(Wheel wheel) {
        m_wheel = wheel;
        // Read before setRange, which may clamp the value into the new range.
        const int kept = value();
        setRange(0, wheel.pocketCount() - 1);
        // A value that is no pocket of the new wheel becomes 0.
        if (!wheel.isPocket(kept))
            setValue(0); // 00 at a table without it: the zero it has
    }

protected:
    // Shown by the wheel's name for the pocket, so the text need not be the bare value.
    QString textFromValue(int value) const override { return m_wheel.name(value); }
    int valueFromText(const QString& text) const override {
        // A name the wheel does not know reads as 0.
        return m_wheel.pocketNamed(text.trimmed()).value_or(0);
    }
    QValidator::State validate(QString& text, int&) const override {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return QValidator::Intermediate;
        // A pocket's name is accepted; up to two digits that are not yet a name stay Intermediate
        // so typing can go on; anything else is refused.
        return m_wheel.pocketNamed(t) ? QValidator::Acceptable
               : t.size() <= 2 &&
                       std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })
                   ? QValidator::Intermediate
                   : QValidator::Invalid;
    }

private:
    Wheel m_wheel;
};

} // namespace

SettingsForm::SettingsForm(QWidget* parent) : QWidget(parent) {
    setObjectName(u"SettingsForm"_s);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft);
    // The label is the field's buddy for its keyboard shortcut, and the same caption names the
    // field for screen readers.
    const auto row = [this, form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        field->setAccessibleName(caption);
        form->addRow(label, field);
    };

    m_betBox = new QComboBox(this);
    m_betBox->setObjectName(u"BetBox"_s);
    // The five-number bet is left out here; setWheel adds it when the wheel offers it.
    for (int t = 0; t < BetTargetCount; ++t)
        if (BetTarget(t) != BetTarget::FiveNumber)
            m_betBox->addItem(betName(BetTarget(t)), t);
    row(u"Bet"_s, m_betBox);
    m_numberBox = new PocketBox(this);
    m_numberBox->setObjectName(u"NumberBox"_s);
    // This range holds only until setWheel gives the box a wheel's range.
    m_numberBox->setRange(0, Wheel::HighestNumber);
    row(u"Number"_s, m_numberBox);

    m_progressionBox = new QComboBox(this);
    m_progressionBox->setObjectName(u"ProgressionBox"_s);
    for (int k = 0; k < ProgressionCount; ++k)
        m_progressionBox->addItem(progressionName(ProgressionKind(k)), k);
    row(u"Progression"_s, m_progressionBox);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(u"LineEdit"_s);
    row(u"Line (units)"_s, m_lineEdit);

    m_unitBox = money(this, u"UnitBox", 0.01, {});
    row(u"Unit"_s, m_unitBox);
    m_bankrollBox = money(this, u"BankrollBox", 0, {});
    row(u"Bankroll"_s, m_bankrollBox);
    m_minimumBox = money(this, u"MinimumBox", 0, {});
    row(u"Table minimum"_s, m_minimumBox);
    m_maximumBox = money(this, u"MaximumBox", 0, {});
    row(u"Table maximum"_s, m_maximumBox);
    m_atMaximumBox = new QComboBox(this);
    m_atMaximumBox->setObjectName(u"AtMaximumBox"_s);
    m_atMaximumBox->addItem(u"Stop the session"_s, int(AtMaximum::Stop));
    m_atMaximumBox->addItem(u"Start the progression again"_s, int(AtMaximum::Restart));
    row(u"Past the maximum"_s, m_atMaximumBox);
    m_goalBox = money(this, u"GoalBox", 0, u"none"_s);
    row(u"Goal (ahead by)"_s, m_goalBox);
    m_stopLossBox = money(this, u"StopLossBox", 0, u"none"_s);
    row(u"Stop-loss"_s, m_stopLossBox);
    m_spinsBox = new QSpinBox(this);
    m_spinsBox->setObjectName(u"SpinsBox"_s);
    m_spinsBox->setRange(1, int(System::MaxSpins));
    m_spinsBox->setGroupSeparatorShown(true);
    m_spinsBox->setKeyboardTracking(false);
    row(u"Spins at most"_s, m_spinsBox);

    // Set before the signals are connected, so the defaults emit nothing.
    setSettings(SystemSettings());

    // Every change re-enables fields; only a change made by the user, outside m_setting, emits
    // changed().
    const auto tell = [this] {
        enableFields();
        if (!m_setting)
            Q_EMIT changed();
    };
    for (QComboBox* b : {m_betBox, m_progressionBox, m_atMaximumBox})
        connect(b, &QComboBox::currentIndexChanged, this, tell);
    for (QSpinBox* b : {m_numberBox, m_spinsBox})
        connect(b, &QSpinBox::valueChanged, this, tell);
    for (QDoubleSpinBox* b :
         {m_unitBox, m_bankrollBox, m_minimumBox, m_maximumBox, m_goalBox, m_stopLossBox})
        connect(b, &QDoubleSpinBox::valueChanged, this, tell);
    // Fires when editing finishes (Enter or loss of focus), not on each key.
    connect(m_lineEdit, &QLineEdit::editingFinished, this, tell);
}

SystemSettings SettingsForm::settings() const {
    SystemSettings s;
    s.target = BetTarget(m_betBox->currentData().toInt());
    s.number = m_numberBox->value();
    s.progression = ProgressionKind(m_progressionBox->currentData().toInt());
    // A line that does not parse gives way to the last line set, so settings() always carries a
    // usable line.
    if (const auto line = parseLine(m_lineEdit->text()))
        s.line = *line;
    else
        s.line = m_lastLine;
    s.unit = m_unitBox->value();
    s.bankroll = m_bankrollBox->value();
    s.tableMinimum = m_minimumBox->value();
    s.tableMaximum = m_maximumBox->value();
    s.atMaximum = AtMaximum(m_atMaximumBox->currentData().toInt());
    s.goal = m_goalBox->value();
    s.stopLoss = m_stopLossBox->value();
    s.spins = m_spinsBox->value();
    return s;
}

void SettingsForm::setSettings(const SystemSettings& s) {
    m_setting = true;
    // A bet this wheel does not take (the five-number bet kept from a
    // double-zero game) is red.
    const int bet = m_betBox->findData(int(s.target));
    // findData returns −1 for a target that is not in the box.
    m_betBox->setCurrentIndex(bet >= 0 ? bet : m_betBox->findData(int(BetTarget::Red)));
    m_numberBox->setValue(s.number);
    m_progressionBox->setCurrentIndex(m_progressionBox->findData(int(s.progression)));
    // Kept as the fallback for an unreadable line.
    m_lastLine = s.line;
    m_lineEdit->setText(lineText(s.line));
    m_unitBox->setValue(s.unit);
    m_bankrollBox->setValue(s.bankroll);
    m_minimumBox->setValue(s.tableMinimum);
    m_maximumBox->setValue(s.tableMaximum);
    m_atMaximumBox->setCurrentIndex(m_atMaximumBox->findData(int(s.atMaximum)));
    m_goalBox->setValue(s.goal);
    m_stopLossBox->setValue(s.stopLoss);
    m_spinsBox->setValue(int(s.spins));
    m_setting = false;
    enableFields();
}

void SettingsForm::setWheel(Wheel wheel) {
    m_setting = true;
    // The box is made as a PocketBox in the constructor, so the cast holds; m_setting covers the
    // value reset to 0.
    static_cast<PocketBox*>(m_numberBox)->setWheel(wheel);
    m_setting = false;
    const int five = m_betBox->findData(int(BetTarget::FiveNumber));
    const bool offered = wheel.offers(WheelBet::FiveNumber);
    // Nothing to do when the box already matches the wheel.
    if (offered == (five >= 0))
        return;
    m_setting = true;
    if (offered) {
        m_betBox->addItem(betName(BetTarget::FiveNumber), int(BetTarget::FiveNumber));
    } else {
        // The selection moves off the five-number bet to red before the item is removed, all under
        // m_setting, so no changed() is emitted.
        if (m_betBox->currentIndex() == five)
            m_betBox->setCurrentIndex(m_betBox->findData(int(BetTarget::Red)));
        m_betBox->removeItem(five);
    }
    m_setting = false;
    enableFields();
}

QString SettingsForm::lineProblem() const {
    // Only Labouchère uses the line, so under any other progression it is never a problem.
    if (m_progressionBox->currentData().toInt() != int(ProgressionKind::Labouchere) ||
        parseLine(m_lineEdit->text()))
        return {};
    return u"The line must be whole numbers of units, at least one each, such as 1-2-3-4."_s;
}

void SettingsForm::enableFields() {
    // The number matters only for a single-number bet, and the line only for Labouchère.
    m_numberBox->setEnabled(m_betBox->currentData().toInt() == int(BetTarget::Number));
    m_lineEdit->setEnabled(m_progressionBox->currentData().toInt() ==
                           int(ProgressionKind::Labouchere));
}

} // namespace vq
