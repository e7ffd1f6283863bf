#include "systems/views/settingsform.h"

#include "systems/views/systemstext.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

QDoubleSpinBox* money(QWidget* parent, const char16_t* name, double lowest, const QString& none) {
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QString::fromUtf16(name));
    b->setDecimals(2);
    b->setRange(lowest, 1e11);
    b->setGroupSeparatorShown(true);
    b->setKeyboardTracking(false); // one change per value typed, not per key
    if (!none.isEmpty())
        b->setSpecialValueText(none); // at the lowest value
    return b;
}

} // namespace

SettingsForm::SettingsForm(QWidget* parent) : QWidget(parent) {
    setObjectName(u"SettingsForm"_s);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft);
    const auto row = [this, form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        field->setAccessibleName(caption);
        form->addRow(label, field);
    };

    betBox = new QComboBox(this);
    betBox->setObjectName(u"BetBox"_s);
    for (int t = 0; t < BetTargetCount; ++t)
        betBox->addItem(betName(BetTarget(t)), t);
    row(u"Bet"_s, betBox);
    numberBox = new QSpinBox(this);
    numberBox->setObjectName(u"NumberBox"_s);
    numberBox->setRange(0, Wheel::HighestNumber);
    row(u"Number"_s, numberBox);

    progressionBox = new QComboBox(this);
    progressionBox->setObjectName(u"ProgressionBox"_s);
    for (int k = 0; k < ProgressionCount; ++k)
        progressionBox->addItem(progressionName(ProgressionKind(k)), k);
    row(u"Progression"_s, progressionBox);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(u"LineEdit"_s);
    row(u"Line (units)"_s, lineEdit);

    unitBox = money(this, u"UnitBox", 0.01, {});
    row(u"Unit"_s, unitBox);
    bankrollBox = money(this, u"BankrollBox", 0, {});
    row(u"Bankroll"_s, bankrollBox);
    minimumBox = money(this, u"MinimumBox", 0, {});
    row(u"Table minimum"_s, minimumBox);
    maximumBox = money(this, u"MaximumBox", 0, {});
    row(u"Table maximum"_s, maximumBox);
    atMaximumBox = new QComboBox(this);
    atMaximumBox->setObjectName(u"AtMaximumBox"_s);
    atMaximumBox->addItem(u"Stop the session"_s, int(AtMaximum::Stop));
    atMaximumBox->addItem(u"Start the progression again"_s, int(AtMaximum::Restart));
    row(u"Past the maximum"_s, atMaximumBox);
    goalBox = money(this, u"GoalBox", 0, u"none"_s);
    row(u"Goal (ahead by)"_s, goalBox);
    stopLossBox = money(this, u"StopLossBox", 0, u"none"_s);
    row(u"Stop-loss"_s, stopLossBox);
    spinsBox = new QSpinBox(this);
    spinsBox->setObjectName(u"SpinsBox"_s);
    spinsBox->setRange(1, int(System::MaxSpins));
    spinsBox->setGroupSeparatorShown(true);
    spinsBox->setKeyboardTracking(false);
    row(u"Spins at most"_s, spinsBox);

    setSettings(SystemSettings());

    const auto tell = [this] {
        enableFields();
        if (!m_setting)
            Q_EMIT changed();
    };
    for (QComboBox* b : {betBox, progressionBox, atMaximumBox})
        connect(b, &QComboBox::currentIndexChanged, this, tell);
    for (QSpinBox* b : {numberBox, spinsBox})
        connect(b, &QSpinBox::valueChanged, this, tell);
    for (QDoubleSpinBox* b : {unitBox, bankrollBox, minimumBox, maximumBox, goalBox, stopLossBox})
        connect(b, &QDoubleSpinBox::valueChanged, this, tell);
    connect(lineEdit, &QLineEdit::editingFinished, this, tell);
}

SystemSettings SettingsForm::settings() const {
    SystemSettings s;
    s.target = BetTarget(betBox->currentData().toInt());
    s.number = numberBox->value();
    s.progression = ProgressionKind(progressionBox->currentData().toInt());
    if (const auto line = parseLine(lineEdit->text()))
        s.line = *line;
    else
        s.line = m_lastLine;
    s.unit = unitBox->value();
    s.bankroll = bankrollBox->value();
    s.tableMinimum = minimumBox->value();
    s.tableMaximum = maximumBox->value();
    s.atMaximum = AtMaximum(atMaximumBox->currentData().toInt());
    s.goal = goalBox->value();
    s.stopLoss = stopLossBox->value();
    s.spins = spinsBox->value();
    return s;
}

void SettingsForm::setSettings(const SystemSettings& s) {
    m_setting = true;
    betBox->setCurrentIndex(betBox->findData(int(s.target)));
    numberBox->setValue(s.number);
    progressionBox->setCurrentIndex(progressionBox->findData(int(s.progression)));
    m_lastLine = s.line;
    lineEdit->setText(lineText(s.line));
    unitBox->setValue(s.unit);
    bankrollBox->setValue(s.bankroll);
    minimumBox->setValue(s.tableMinimum);
    maximumBox->setValue(s.tableMaximum);
    atMaximumBox->setCurrentIndex(atMaximumBox->findData(int(s.atMaximum)));
    goalBox->setValue(s.goal);
    stopLossBox->setValue(s.stopLoss);
    spinsBox->setValue(int(s.spins));
    m_setting = false;
    enableFields();
}

QString SettingsForm::lineProblem() const {
    if (progressionBox->currentData().toInt() != int(ProgressionKind::Labouchere) ||
        parseLine(lineEdit->text()))
        return {};
    return u"The line must be whole numbers of units, at least one each, such as 1-2-3-4."_s;
}

void SettingsForm::enableFields() {
    numberBox->setEnabled(betBox->currentData().toInt() == int(BetTarget::Number));
    lineEdit->setEnabled(progressionBox->currentData().toInt() == int(ProgressionKind::Labouchere));
}

} // namespace vq
