#pragma once
// "Game details…": the casino, the table, the wheel and notes of the game on
// screen, in one small dialog. The wheel's name is what the wheel dossier
// groups games by, so the dialog says so under it. The kind of wheel and the
// zero rule of the table come first: the player sets them while the game has
// no spin (a new game keeps those of the game before it); once a spin is
// recorded they show what the game is played on, disabled, and say why.

#include "roulette/wheel.h"
#include "storage/gamedetails.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vq {

class GameDetailsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit GameDetailsDialog(const GameDetails& details, Wheel wheel = Wheel(),
                               bool wheelFree = true, QWidget* parent = nullptr);
    // What the fields hold, tidied.
    GameDetails details() const;
    // The kind of wheel and zero rule chosen (zero loses on double zero).
    Wheel wheel() const;
    // OK closes the dialog only with details that can be kept whole: a
    // text too long, or holding a NUL character, is said in the dialog.
    void accept() override;

    QComboBox* wheelKindCombo = nullptr;
    QComboBox* zeroRuleCombo = nullptr;
    QLabel* wheelFixedLabel = nullptr; // why the two are disabled; hidden while free
    QLineEdit* casinoEdit = nullptr;
    QLineEdit* tableEdit = nullptr;
    QLineEdit* wheelEdit = nullptr;
    QPlainTextEdit* notesEdit = nullptr;
    QLabel* problemLabel = nullptr;

private:
    void followKind();
    bool m_wheelFree = true;
};

} // namespace vq
