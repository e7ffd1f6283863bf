#pragma once
// "Game details…": the casino, the table, the wheel and notes of the game on
// screen, in one small dialog. The wheel's name is what the wheel dossier
// groups games by, so the dialog says so under it.

#include "storage/gamedetails.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vq {

class GameDetailsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit GameDetailsDialog(const GameDetails& details, QWidget* parent = nullptr);
    // What the fields hold, tidied.
    GameDetails details() const;
    // OK closes the dialog only with details that can be kept whole: a
    // text too long, or holding a NUL character, is said in the dialog.
    void accept() override;

    QLineEdit* casinoEdit = nullptr;
    QLineEdit* tableEdit = nullptr;
    QLineEdit* wheelEdit = nullptr;
    QPlainTextEdit* notesEdit = nullptr;
    QLabel* problemLabel = nullptr;
};

} // namespace vq
