#pragma once
// What the program asks the player and tells the player outside the game's
// own questions: the file dialogs ("Open game…", "Save game as…", "Import
// spins…", "Export spins…"), the messages when a file fails, a question
// before something that cannot be taken back, the dialog of the game's
// details (with the wheel and zero rule of its table) and the wheel
// dossier's folder. The program only goes through
// vq::Dialogs; the windows give dialogs of the platform (shell/), tests give
// the names, details and answers and read the messages without a dialog.

#include "roulette/wheel.h"
#include "storage/gamedetails.h"

#include <QString>
#include <QStringList>

namespace vq {

class Dialogs {
public:
    enum class Purpose { OpenGame, SaveGame, ImportSpins, ExportSpins };
    virtual ~Dialogs() = default;
    // The file the player chose for `purpose`; empty when the dialog was cancelled.
    virtual QString fileName(Purpose purpose) = 0;
    // Something went wrong with a file: `text` names the file and says why.
    virtual void problem(const QString& title, const QString& text) = 0;
    // A question before something that cannot be taken back; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // Spins that no file holds would be lost: save them first, go on
    // without them, or do nothing.
    enum class SaveFirst { Save, Discard, Cancel };
    virtual SaveFirst askUnsaved(const QString& title, const QString& text) = 0;
    // The game's details as the player changes them, and the wheel and zero
    // rule of its table, which the player may change only while `wheelFree`
    // (the game has no spin); false when cancelled.
    virtual bool editDetails(GameDetails& details, Wheel& wheel, bool wheelFree) = 0;
    // The unsaved games earlier programs left, newest first, one line each:
    // the one the player picks (its index) and what to do with it.
    enum class Unsaved { Cancel, Recover, Discard };
    struct UnsavedChoice {
        Unsaved what = Unsaved::Cancel;
        int index = -1;
    };
    virtual UnsavedChoice chooseUnsaved(const QStringList& games) = 0;
    // A folder for the wheel dossier, the dialog opening at `start`; empty
    // when cancelled.
    virtual QString folder(const QString& start) = 0;
};

} // namespace vq
