#pragma once
// What the player notes about a game besides its spins: where it was played
// (casino, table), on which wheel, and free notes. The wheel's name is what
// the wheel dossier groups games by; all four are plain texts the player
// types. They are game state, not spins: undo leaves them alone.
//
// Nothing is ever cut: a text longer than its length, or holding a NUL
// character, is refused where it comes in (the dialog when typed, the
// reader when read from a file, with the reason), never shortened and
// written back. Read from a file the three names are put on one line.

#include <QString>

namespace vq {

struct GameDetails {
    // In characters. A name fits a line of the dialog with room to spare;
    // the notes a few pages.
    static constexpr int MaxName = 120;
    static constexpr int MaxNotes = 10000;

    QString casino;
    QString table;
    QString wheel;
    QString notes;

    friend bool operator==(const GameDetails&, const GameDetails&) = default;
    bool isEmpty() const {
        return casino.isEmpty() && table.isEmpty() && wheel.isEmpty() && notes.isEmpty();
    }

    // The names on one line (line breaks and tabs become spaces) without
    // blanks at their ends; the notes as they are.
    GameDetails tidied() const;
    // Why these details cannot be kept: "the wheel holds a NUL character",
    // "the notes are longer than 10,000 characters"; empty when they can.
    QString problem() const;
    // The same for one text: `what` names it, `limit` is its length.
    static QString textProblem(const QString& text, const QString& what, int limit);
};

} // namespace vq
