#pragma once
// The wheel dossier ("Wheel dossier"): the games of one wheel, pooled and
// tested together. The player picks a folder (at first the folder of the
// game's file, else the one the dossier listed last); the window lists its
// games (anew each time it shows) with casino, table, wheel, spins and their first and last dates,
// grouped by wheel, and apart by the kind of wheel (a double-zero wheel
// listed with its kind); choosing a wheel pools its games (the game on
// screen too when it is of that wheel and kind) and shows, for the pooled spins, the wheel
// window's figures (hits per number and sector, the numbers away longest), the battery of
// tests with Holm's correction and one verdict line, and how many more spins
// the chi-square test needs to find a pocket at 1 in 30. One line says that
// every figure describes the past and advises nothing.
//
// Listing and pooling run on a thread of their own (a Job): the window
// stays painted and answering, shows the progress and offers Cancel. The
// game on screen is copied (its numbers) when pooling starts, so a spin at
// the table never waits for the dossier; the window only notes, at a spin,
// that its row of the game on screen is behind, and brings it up to date a
// moment later while shown.
//
// Like the other windows beside the main window it draws its own title bar,
// has a fixed size, is shown without taking the keyboard (it hands the
// activation back where a platform activates it regardless) and only hides
// when closed.

#include "dossier/dossierrun.h"
#include "dossier/wheelgroups.h"
#include "storage/gamelibrary.h"
#include "tracking/gameobserver.h"

#include <QTimer>
#include "skin/toolwindow.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vq {

class Game;
class GameSession;
class Job;
class Program;

class DossierWindow final : public ToolWindow, public GameObserver {
    Q_OBJECT
public:
    explicit DossierWindow(Program& program, QWidget* parent = nullptr);
    ~DossierWindow() override;

    // The folder listed last, or being listed; empty before the first.
    const QString& folder() const { return m_folder; }
    // Lists `folder` on the worker; the wheels follow.
    void listFolder(const QString& folder);
    // Asks for a folder, then lists it.
    void chooseFolder();
    // Pools the games of the wheel at `index` of wheelBox and tests them.
    void poolWheel(int index);
    bool isWorking() const;
    void cancelWork();

    // The games listed, the game on screen among them, and their wheels.
    const std::vector<LibraryGame>& games() const { return m_games; }
    const std::vector<DossierWheel>& wheels() const { return m_groups; }
    // The last pool's outcome; null before the first.
    const PoolOutcome* outcome() const { return m_outcome ? &*m_outcome : nullptr; }

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

Q_SIGNALS:
    // A folder was listed (the program remembers it for the next run).
    void folderListed(const QString& folder);
    // Listing or pooling ended, done or stopped.
    void workEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QString defaultFolder() const;
    void listed(Listing listing);
    // The games of the folder with the game on screen, grouped anew.
    void regroup();
    LibraryGame gameOnScreen() const;
    void pooled(PoolOutcome outcome, const QString& wheel, const QDateTime& taken, bool withScreen);
    void showFigures() override; // the last pool's, as pools end
    void showProgress();
    void showWorking(bool working);
    void showSentence();
    void gameMoved();

    Program& m_program;
    GameSession& m_session;
    // The program's game, which outlives every window.
    Game& m_game;
    std::unique_ptr<Job> m_job;
    QString m_folder;
    bool m_folderChosen = false; // by the player, in this run
    std::optional<Listing> m_listing;
    std::vector<LibraryGame> m_games;
    std::vector<DossierWheel> m_groups;
    std::optional<PoolOutcome> m_outcome;
    QString m_pooledFolder; // the folder listed when m_outcome was pooled
    bool m_pooling = false;
    QTimer m_catchUp; // the row of the game on screen, a moment after a spin
    QWidget* m_content = nullptr;
    QStandardItemModel* m_gamesModel = nullptr;
    QStandardItemModel* m_numbers = nullptr;
    QStandardItemModel* m_sectors = nullptr;
    QStandardItemModel* m_tests = nullptr;
    QLabel* m_pastLabel = nullptr;   // the figures describe the past
    QLabel* m_folderLabel = nullptr; // "Folder: …"
    QPushButton* m_chooseFolderButton = nullptr;
    QPushButton* m_listAgainButton = nullptr;
    QTableView* m_gamesTable = nullptr;
    QComboBox* m_wheelBox = nullptr;
    QPushButton* m_poolButton = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_statusLabel = nullptr; // what the window is doing, or did last
    QLabel* m_pooledLabel = nullptr; // which games the figures are of
    QTableView* m_numbersTable = nullptr;
    QLabel* m_sleepersLabel = nullptr;
    QTableView* m_sectorsTable = nullptr;
    QTableView* m_testsTable = nullptr;
    QLabel* m_sentenceLabel = nullptr; // what the chosen test says, whole
    QLabel* m_verdictLabel = nullptr;
    QLabel* m_powerLabel = nullptr;
};

} // namespace vq
