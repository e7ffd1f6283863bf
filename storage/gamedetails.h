#pragma once
// What the player notes about a game besides its spins: where it was played
// (casino, table), on which wheel, and free notes. The wheel's name is what
// the wheel dossier groups games by; all four are plain texts the player
// types. They are game state, not spins: undo leaves them alone.
//
// Read from a file they are outside input: each is cut to its length here,
// and the three names to one line.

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

    // Within the lengths above, the names on one line (line breaks and tabs
    // become spaces) without blanks at their ends; the notes as they are.
    GameDetails tidied() const;
};

} // namespace vq
