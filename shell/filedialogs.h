#pragma once
// The file dialogs and the messages of the game's files ("Open game…",
// "Save game as…", "Import spins…", "Export spins…"), the dialog of the
// game's details and the wheel dossier's folder. The window only goes
// through vq::FileDialogs, so tests give the file names, the details and
// the folder and read the messages without a dialog.

#include "storage/gamedetails.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace vq {

class RecentGames;

class FileDialogs {
public:
    enum class Purpose { OpenGame, SaveGame, ImportSpins, ExportSpins };
    virtual ~FileDialogs() = default;
    // The file the player chose for `purpose`; empty when the dialog was cancelled.
    virtual QString fileName(Purpose purpose) = 0;
    // Something went wrong with a file: `text` names the file and says why.
    virtual void problem(const QString& title, const QString& text) = 0;
    // A question before something that cannot be taken back; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // The game's details as the player changes them; false when cancelled.
    virtual bool editDetails(GameDetails& details) = 0;
    // A folder for the wheel dossier, the dialog opening at `start`; empty
    // when cancelled.
    virtual QString folder(const QString& start) = 0;
};

// Qt's standard file dialogs and a warning box, modal over the main window.
// Each dialog opens in the folder the player last chose a file in, in this
// run or, with `remembered`, in an earlier one.
class SystemFileDialogs final : public FileDialogs {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    void setRemembered(RecentGames* remembered) { m_remembered = remembered; }
    QString fileName(Purpose purpose) override;
    void problem(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    bool editDetails(GameDetails& details) override;
    QString folder(const QString& start) override;

private:
    void backToWindow();

    QPointer<QWidget> m_parent;
    RecentGames* m_remembered = nullptr;
    QString m_folder;
};

} // namespace vq
