#pragma once
// The main window: the betting table, the diagram panel with the tally charts
// and the money/turns overlay, and the bottom panel with the toggles, balances,
// win/loss controls and the number field. It builds and lays out the panels;
// the panels and views of each subsystem show the game.
//
// How a spin flows: a click on a number button (or Enter in the number field
// with 0..36 typed) calls ButtonBet(Number, Sender), which reads the inputs a
// spin needs (the number, the current-balance field, whether it came from the
// table) and hands them to the game: vq::Game::spin runs the sixteen steps of
// a spin in their fixed order, asks the balance and the won? questions through
// vq::SpinQuestions at their steps, and after each step tells its observers
// what changed. The observers show it: this window the number field, the
// number display, the pressed button and the turn label; vq::MetersView the
// meters; vq::PerNumberView the count captions; vq::DiagramPanel the tally
// charts, the "Bet" bars and the difference labels; vq::MoneyHistory the money
// line; vq::BalancesView and vq::WinLossView the balance fields and the
// win/loss counters; the maps window its grids. A spin taken back, or a game
// replaced, goes to the same observers. While the game has a file,
// vq::GameWriter is one more observer: it queues what changed, and its own
// thread writes it. vq::GameSession ties the game to its file: the window
// only asks for names, shows messages and calls it.
//
// Controls keep the names the players' manuals and support use (SpeedButton17,
// RzNumericEdit3, CurrTurnLabel, ...): as member names and as objectName.

#include "storage/gamesession.h"
#include "tracking/game.h"
#include "tracking/gameobserver.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QSettings;
class QTimer;

namespace vq {
class BalancesView;
class ChartSource;
class DiagramPanel;
class FileDialogs;
class FitLabel;
class GameClock;
class GameSession;
class GameWriter;
class Meter;
class MetersView;
class MoneyHistory;
class MoneyLineView;
class Note;
class NumericEdit;
class OverlayChartView;
class PerNumberView;
class RecentGames;
class Shape;
class SpeedButton;
class SpinQuestions;
struct FileProblem;
class SystemFileDialogs;
class TitleBar;
class BetsWindow;
class DossierWindow;
class SystemsWindow;
class WheelWindow;
class WinLossView;
} // namespace vq

class TForm3;

class TForm2 : public QWidget, public vq::GameObserver {
    Q_OBJECT
public:
    TForm2(vq::Game& game, vq::SpinQuestions& questions, vq::GameClock& clock,
           vq::ChartSource& charts, QWidget* parent = nullptr);
    ~TForm2() override;

    // The maps window is made after the main window; the two meet here.
    void setMapsWindow(TForm3* maps) { m_maps = maps; }
    TForm3* mapsWindow() const { return m_maps; }
    // Or it is made when the player first asks for it: its grids read the
    // whole game then, so nothing recorded before is missing.
    void setMapsWindowMaker(std::function<TForm3*()> make) { m_makeMaps = std::move(make); }
    vq::Game& game() { return m_game; }

    // Records one spin. Number is 0..36 and Sender the table button of Number.
    void ButtonBet(int Number, QAbstractButton* Sender);

    // Sets the outer height of the window (frame and title bar included); a
    // rolled-up window unrolls to it.
    void setOuterHeight(int height);
    int outerHeight() const;
    // Roll-up collapses the window to its title bar; again brings back the view.
    void toggleRollUp();
    bool isRolledUp() const { return m_rolledUp; }

    // ---- Betting table (RzPanel3) ----
    QFrame* RzPanel5 = nullptr;
    QFrame* RzPanel3 = nullptr;
    vq::Shape* Shape1 = nullptr;
    std::array<vq::Shape*, 37> numberShapes{};         // Shape2 .. Shape37: [n] is the shape behind n
    std::array<vq::SpeedButton*, 37> numberButtons{};  // SpeedButton0 .. SpeedButton36
    std::array<QLabel*, 12> captions{};                // RzLabel1 .. RzLabel12
    std::array<vq::Meter*, vq::MeterCount> meters{};   // Redmeter .. D3meter, by vq::MeterId
    QLabel* RzLabel14 = nullptr;

    // ---- Diagram panel ----
    // Its charts, labels and overlay exist once the panel is built
    // (ensureDiagram); the charts come from the chart plugin.
    vq::DiagramPanel* DiagPanel = nullptr;
    QWidget* BRChart1 = nullptr;
    QWidget* EOChart = nullptr;
    QWidget* BSChart = nullptr;
    QWidget* ColChart = nullptr;
    QWidget* DChart = nullptr;
    QWidget* WLChart = nullptr;
    std::array<vq::FitLabel*, 3> differenceLabels{};   // BRLabel, EOLabel, BSlabel
    std::array<vq::FitLabel*, 3> minLabels{};          // BRMin, EOMin, BSMin
    std::array<vq::FitLabel*, 3> maxLabels{};          // BRMax, EOMax, BSMax
    // This window's RzPanel1: the money/turns overlay over the diagram panel
    // (the maps window's RzPanel1 is its panel of check boxes).
    QFrame* RzPanel1 = nullptr;
    QWidget* Chart1 = nullptr;
    vq::MoneyLineView* Series2 = nullptr;               // the money history line

    // ---- Bottom panel (RzPanel2) ----
    QFrame* RzPanel2 = nullptr;
    vq::SpeedButton* SpeedButton38 = nullptr;  // "Turns hisory"
    vq::SpeedButton* SpeedButton37 = nullptr;  // "Money history balance"
    vq::SpeedButton* SpeedButton39 = nullptr;  // "Diagramm info"
    vq::SpeedButton* SpeedButton40 = nullptr;  // "Turns info"
    // This window's RzCheckBox3: "Show moves indicator" on the bottom panel
    // (the maps window's RzCheckBox3 is its "Colors" box).
    QCheckBox* RzCheckBox3 = nullptr;
    QLabel* RzLabel13 = nullptr;               // game time
    QLabel* CurrTurnLabel = nullptr;
    QPushButton* RzButton1 = nullptr;          // "WIN"
    QPushButton* RzButton2 = nullptr;          // "LOOSE"
    QLabel* Label4 = nullptr;                  // wins
    QLabel* Label5 = nullptr;                  // losses
    QCheckBox* WLCheckbox = nullptr;
    QCheckBox* StartBalCheckBox = nullptr;
    QCheckBox* CurrBalCheckBox = nullptr;
    vq::NumericEdit* RzNumericEdit1 = nullptr; // start balance
    vq::NumericEdit* RzNumericEdit2 = nullptr; // current balance
    vq::NumericEdit* RzNumericEdit3 = nullptr; // number field

    // ---- Components without a place ----
    QMenu* PopupMenu1 = nullptr;
    QAction* CompactView1 = nullptr;
    QAction* ShowHidemapspanel1 = nullptr;
    QAction* ShowHideDiagramPanel1 = nullptr;
    QAction* Close1 = nullptr;
    QTimer* Timer1 = nullptr;

    QDateTime StartTime; // local date and time the window was made

    // ---- Handlers ----
    void FormCreate();
    // Views and panels
    void CompactView1Click();
    void ShowHideDiagramPanel1Click();
    void ShowHidemapspanel1Click();
    void Close1Click();
    void SpeedButton37Click();
    void SpeedButton39Click();
    void SpeedButton40Click();
    void SpeedButton38Click();
    void RzCheckBox3Click();
    // Win/loss decisions
    void RzButton1Click();
    void RzButton2Click();
    // Keyboard, focus and timer
    void RzNumericEdit1KeyDown();
    void RzNumericEdit2KeyDown();
    void RzNumericEdit3KeyDown();
    void ApplicationEvents1Activate();
    void Timer1Timer();

    // ---- What the program adds to the window ----
    // PopupMenu1 in groups: the view items; the windows ("Show/Hide maps
    // panel", "Show/Hide Diagram Panel", "Show/Hide wheel panel", ...,
    // "Wheel dossier"); undo and redo; the game's files and "Game details…";
    // "Keys and help…" and "About Velquard"; "Close" last. A group's items go
    // in with addToWindowGroup() / addToFileGroup(). The program's keys work
    // wherever the focus is in the main window or a window beside it
    // (shareProgramKeys), the menu closed.
    QAction* undoAction() const { return m_undoAction; }         // "Undo turn 12 (17)", Ctrl+Z
    QAction* redoAction() const { return m_redoAction; }         // "Redo turn 12 (17)", Ctrl+Shift+Z, Ctrl+Y
    QAction* newGameAction() const { return m_newGameAction; }   // "New game", Ctrl+N
    QAction* openGameAction() const { return m_openGameAction; } // "Open game…", Ctrl+O
    QMenu* recentGamesMenu() const { return m_recentGamesMenu; } // "Open recent"
    QAction* saveGameAction() const { return m_saveGameAction; } // "Save game", Ctrl+S
    QAction* saveGameAsAction() const { return m_saveGameAsAction; } // "Save game as…", Ctrl+Shift+S
    QAction* importSpinsAction() const { return m_importSpinsAction; } // "Import spins…", Ctrl+Shift+I
    QAction* exportSpinsAction() const { return m_exportSpinsAction; } // "Export spins…", Ctrl+Shift+E
    QAction* wheelWindowAction() const { return m_wheelWindowAction; } // "Show/Hide wheel panel", Ctrl+Shift+W
    QAction* betsWindowAction() const { return m_betsWindowAction; }   // "Show/Hide bets panel", Ctrl+Shift+B
    QAction* systemsWindowAction() const { return m_systemsWindowAction; } // "Show/Hide systems panel", Ctrl+Shift+Y
    QAction* dossierWindowAction() const { return m_dossierWindowAction; } // "Wheel dossier", Ctrl+Shift+D
    QAction* gameDetailsAction() const { return m_gameDetailsAction; } // "Game details…"
    QAction* keysAndHelpAction() const { return m_keysAndHelpAction; } // "Keys and help…", F1
    QAction* aboutAction() const { return m_aboutAction; }             // "About Velquard"
    QAction* recoverAction() const { return m_recoverAction; } // "Recover unsaved game (…)"
    // Not in the menu: Shift+F10 and the Menu key open it at the focus.
    QAction* programMenuAction() const { return m_programMenuAction; }
    // Every action with a key of the program's, in the menu's order.
    const QList<QAction*>& programKeys() const { return m_programKeys; }
    // The chart of a family, as BRChart1 .. WLChart; null before the diagram is built.
    QWidget* chart(vq::ChartId id) const { return m_charts[std::size_t(id)]; }
    const std::array<QWidget*, vq::ChartCount>& charts() const { return m_charts; }
    // The table's 37 buttons as one group, the number as the id.
    QButtonGroup* numberGroup() const { return m_numberGroup; }

    void undoSpin();
    void redoSpin();
    // The wheel window, made when first asked for, then shown and hidden;
    // it shows beside the window without taking the keyboard from it.
    void toggleWheelWindow();
    vq::WheelWindow* wheelWindow() const { return m_wheel; }
    // The bets and systems windows, likewise.
    void toggleBetsWindow();
    vq::BetsWindow* betsWindow() const { return m_bets; }
    void toggleSystemsWindow();
    vq::SystemsWindow* systemsWindow() const { return m_systems; }
    // The wheel dossier, likewise; it lists the folder of the game's file,
    // else the one it listed last (kept with the recent games).
    void toggleDossierWindow();
    vq::DossierWindow* dossierWindow() const { return m_dossier; }
    // A window beside this one takes the program's keys too, and Esc there
    // hands the keyboard back to the number field.
    void shareProgramKeys(QWidget* window);
    // PopupMenu1 at the focus (Shift+F10, the Menu key).
    void showProgramMenu();
    // "Keys and help…": every key of the program in one list.
    void showKeysAndHelp();
    QWidget* keysAndHelpWindow() const { return m_keysAndHelp; }
    // "About Velquard": version, Qt version, licence.
    static QString aboutText();
    // The note that says what a file operation did ("511 spins imported").
    vq::Note* note() const { return m_note; }

    // With charts built late (setBuildChartsLate before the window is made;
    // the program does),
    // the diagram panel's charts, labels and the overlay are built right after
    // the window's first paint, or earlier when a spin or a view needs them;
    // otherwise (tests) at once. Built at any time, they show the whole game.
    static void setBuildChartsLate(bool late) { s_buildChartsLate = late; }
    void ensureDiagram();

    // ---- The game on disk (files.cpp) ----
    // The menu items ask for a name (and, before spins without a file would
    // be lost, whether to go on), then call the session; a file that cannot
    // be read, imported or written gives a message naming it and why, and
    // the game on screen stays as it was. What was done shows in a note.
    // While the game has a file the caption names it.
    void newGame();
    void openGame();
    // The game in `path` (a recent game, a file dropped), asking first as
    // "Open game…" does.
    void openGameAsking(const QString& path);
    void saveGame();
    void saveGameAs();
    void importSpins();
    void exportSpins();
    // "Game details…": casino, table, wheel and notes of the game on screen,
    // kept by the session and written to its file.
    void editGameDetails();
    // The same with the name given; true when it was done.
    bool openGameFile(const QString& path);
    bool saveGameAsFile(const QString& path);
    bool importSpinsFile(const QString& path);
    bool exportSpinsFile(const QString& path);
    // The file given to the program at its start: a message says so if it
    // cannot be opened, and the program starts with an empty game.
    bool openGameAtStart(const QString& path);
    // The dialogs and messages used from now on (tests give their own);
    // nullptr goes back to the standard dialogs.
    void setFileDialogs(vq::FileDialogs* dialogs);
    // Where the recent games and the last folder are kept (tests give their
    // own); by default the platform's settings place.
    void setSettings(std::unique_ptr<QSettings> settings);
    vq::RecentGames& recentGames() { return *m_recentGames; }
    vq::GameSession& session() { return *m_session; }
    // An unsaved game an earlier program left in the session's recovery
    // folder is looked for once the window is up and offered in the menu.
    void lookForUnsavedGame();
    void recoverUnsavedGame();
    // The game's file, as an absolute name; empty while it has none.
    QString gameFileName() const;
    vq::GameWriter* gameWriter() const;

    // The number field, the number display, the pressed button and the turn
    // label follow the game.
    void spinStep(vq::SpinStep step, int number) override;
    void spinTakenBack(const vq::TakenBack& spin) override;
    void gameReplaced() override;

protected:
    bool event(QEvent* event) override;
    // A game file dropped on the window opens, a list of spins is imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout, one builder per area.
    void buildTable();
    void buildBottom();
    void buildMenu();
    void buildViews();
    void layoutPanels();
    void attachPopupMenu(QWidget* w);
    void addToWindowGroup(QAction* action);
    void addToFileGroup(QAction* action);
    void updateUndoActions();
    void buildFileMenu();
    void fillRecentGamesMenu();
    void writingFailed(const QString& path, const vq::FileProblem& problem);
    void offerUnsavedGame(const std::optional<vq::Recoverable>& found);
    // True when there are no spins without a file, or the player says to go on.
    bool mayLoseUnsavedSpins(const QString& title, const QString& doing);
    bool openGameFile(const QString& path, const QString& otherwise);
    // The caption: "Velquard v2.40", and " — NAME.velquard" while the game has a file.
    void showGameFile();
    void tellNote(const QString& text);
    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y in a numeric field typed in since
    // its last Enter: the field's own undo and redo of the typing.
    bool fieldTakesUndoKey(QObject* watched, QEvent* event);
    // A file a drop brings, if the window takes it: a game, or a list of spins.
    static QString droppedFile(const QMimeData* data);
    void handFocusBack();
    // A window beside this one: shown without taking the keyboard, hidden.
    void toggleToolWindow(QWidget* window);
    // The frame is only known once the window is on screen; the outer height
    // last set is kept and set again then.
    void applyOuterHeight();

    // A spin with the inputs as they are; a typed one with the start balance
    // read for the lock of the balance controls.
    void recordSpin(int number, QAbstractButton* sender, std::optional<double> typedStart);
    void showSpinDisplays();
    void showPressedButton();

    // The focus flow (keyboard.cpp).
    void focusNumberField();
    void focusAfterDecision();

    // The overlay chart's series.
    void setMoneySeriesActive(bool active);
    void setBetSeriesActive(bool active);

    vq::Game& m_game;
    vq::SpinQuestions& m_questions;
    vq::GameClock& m_clock;
    vq::ChartSource& m_chartSource;
    TForm3* m_maps = nullptr;
    std::function<TForm3*()> m_makeMaps;
    vq::TitleBar* m_titleBar = nullptr;
    bool m_rolledUp = false;
    int m_outerHeight = 0;

    vq::MetersView* m_meters = nullptr;
    vq::PerNumberView* m_perNumber = nullptr;
    vq::BalancesView* m_balances = nullptr;
    vq::WinLossView* m_winLoss = nullptr;
    vq::MoneyHistory* m_money = nullptr;
    vq::WheelWindow* m_wheel = nullptr;
    vq::BetsWindow* m_bets = nullptr;
    vq::SystemsWindow* m_systems = nullptr;
    vq::DossierWindow* m_dossier = nullptr;

    std::array<QWidget*, vq::ChartCount> m_charts{}; // by vq::ChartId
    QButtonGroup* m_numberGroup = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_wheelWindowAction = nullptr;
    QAction* m_betsWindowAction = nullptr;
    QAction* m_systemsWindowAction = nullptr;
    QAction* m_dossierWindowAction = nullptr;
    QAction* m_gameDetailsAction = nullptr;
    QAction* m_newGameAction = nullptr;
    QAction* m_openGameAction = nullptr;
    QMenu* m_recentGamesMenu = nullptr;
    QAction* m_saveGameAction = nullptr;
    QAction* m_saveGameAsAction = nullptr;
    QAction* m_importSpinsAction = nullptr;
    QAction* m_exportSpinsAction = nullptr;
    QAction* m_recoverAction = nullptr;
    QAction* m_keysAndHelpAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_programMenuAction = nullptr;
    QList<QAction*> m_programKeys;
    // The separators that end the window group and the file group.
    QAction* m_windowGroupEnd = nullptr;
    QAction* m_fileGroupEnd = nullptr;
    vq::Note* m_note = nullptr;
    QWidget* m_keysAndHelp = nullptr;
    qint64 m_startElapsed = 0; // the monotonic clock's reading at StartTime

    std::unique_ptr<vq::RecentGames> m_recentGames;
    std::unique_ptr<vq::SystemFileDialogs> m_systemFileDialogs;
    vq::FileDialogs* m_fileDialogs = nullptr;
    vq::GameSession* m_session = nullptr; // the game and its file
    std::optional<vq::Recoverable> m_recoverable;
    std::thread m_recoveryFinder;
    static inline bool s_buildChartsLate = false;
    bool m_lookedForUnsaved = false;
};
