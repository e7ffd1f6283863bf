#pragma once
// The settings of the systems window: the bet, the progression (with
// Labouchère's line), the unit, the bankroll, the table's minimum and
// maximum and what happens at the maximum, the goal, the stop-loss and the
// spins at most. Each field is named for screen readers by its caption. A
// change of any field tells changed(); what the fields hold is settings(),
// and a line that cannot be read is said in lineProblem().

#include "systems/systemsettings.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace vq {

class SettingsForm final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);

    // The settings but the wheel, which is the game's (SystemSettings::wheel
    // left at its default).
    SystemSettings settings() const;
    void setSettings(const SystemSettings& settings);
    // The bets of this wheel: the five-number bet at a double-zero table
    // only. A bet the wheel does not take becomes red; nothing is told.
    void setWheel(Wheel wheel);
    // Why the line cannot be read; empty when it can (or is not used).
    QString lineProblem() const;

Q_SIGNALS:
    void changed();

private:
    void enableFields();

    bool m_setting = false; // setSettings() is filling the fields
    std::vector<std::int64_t> m_lastLine{1, 2, 3, 4};
    QComboBox* m_betBox = nullptr;
    QSpinBox* m_numberBox = nullptr;
    QComboBox* m_progressionBox = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QDoubleSpinBox* m_unitBox = nullptr;
    QDoubleSpinBox* m_bankrollBox = nullptr;
    QDoubleSpinBox* m_minimumBox = nullptr;
    QDoubleSpinBox* m_maximumBox = nullptr;
    QComboBox* m_atMaximumBox = nullptr;
    QDoubleSpinBox* m_goalBox = nullptr;
    QDoubleSpinBox* m_stopLossBox = nullptr;
    QSpinBox* m_spinsBox = nullptr;
};

} // namespace vq
