#pragma once
// The main window: the betting table, the diagram panel with the tally charts
// and the money/turns overlay, and the bottom panel with the toggles, balances,
// win/loss controls and the number field. It builds and lays out the panels;
// the panels and views of each subsystem show the game.
//
// How a spin flows: a click on a number button (or Enter in the number field
// with a number of the table typed) calls ButtonBet(Number, Sender), which reads the inputs a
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
// thread writes it.
//
// The game belongs to the program (vq::Program), which outlives the window:
// this is the table window only. Its menu holds the view items of its own
// and the program's actions (the rooms, undo and redo, the game's files,
// help); the program's keys work wherever the focus is in it.
//
// Controls keep the names the players' manuals and support use (SpeedButton17,
// RzNumericEdit3, CurrTurnLabel, ...): as member names and as objectName.

#include "tracking/game.h"
#include "tracking/gameobserver.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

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
class QTimer;

namespace vq {
class BalancesView;
class ChartSource;
class DiagramPanel;
class FitLabel;
class GameClock;
class Meter;
class MetersView;
class MoneyHistory;
class MoneyLineView;
class Note;
class NumericEdit;
class OverlayChartView;
class PerNumberView;
class Program;
class Shape;
class SpeedButton;
class SpinQuestions;
class TitleBar;
class WinLossView;
} // namespace vq

class TForm3;

class TForm2 : public QWidget, public vq::GameObserver {
    Q_OBJECT
public:
    TForm2(vq::Program& program, vq::SpinQuestions& questions, vq::ChartSource& charts,
           QWidget* parent = nullptr);
    ~TForm2() override;

    // The maps window is made after the main window; the two meet here.
    void setMapsWindow(TForm3* maps) { m_maps = maps; }
    TForm3* mapsWindow() const { return m_maps; }
    // Or it is made when the player first asks for it: its grids read the
    // whole game then, so nothing recorded before is missing.
    void setMapsWindowMaker(std::function<TForm3*()> make) { m_makeMaps = std::move(make); }
    vq::Game& game() { return m_game; }
    vq::Program& program() { return m_program; }

    // Records one spin. Number is a number of the table and Sender its button.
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
    vq::SpeedButton* numberButton00 = nullptr;         // 00, shown at a double-zero table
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
    // panel", "Show/Hide Diagram Panel", then the rooms' items); undo and
    // redo; the game's files with "Open recent"; "Keys and help…" and
    // "About Velquard"; "Close" last. The program's keys work wherever the
    // focus is in the main window, the menu closed.
    QMenu* recentGamesMenu() const { return m_recentGamesMenu; } // "Open recent"
    // Not in the menu: Shift+F10 and the Menu key open it at the focus.
    QAction* programMenuAction() const { return m_programMenuAction; }
    // The program's keyed actions and the menu's own key, in the menu's order.
    const QList<QAction*>& programKeys() const { return m_programKeys; }
    // The chart of a family, as BRChart1 .. WLChart; null before the diagram is built.
    QWidget* chart(vq::ChartId id) const { return m_charts[std::size_t(id)]; }
    const std::array<QWidget*, vq::ChartCount>& charts() const { return m_charts; }
    // The table's number buttons as one group, the pocket as the id (37: 00).
    QButtonGroup* numberGroup() const { return m_numberGroup; }
    // The button of a pocket (numberButtons, or numberButton00 for 00); null
    // for no pocket.
    vq::SpeedButton* numberButton(int pocket) const;

    // PopupMenu1 at the focus (Shift+F10, the Menu key).
    void showProgramMenu();
    // The keyboard back to the number field (Esc in a window beside this one).
    void handFocusBack();
    // The note that says what a command did ("511 spins imported").
    vq::Note* note() const { return m_note; }
    void tellNote(const QString& text);

    // With charts built late (setBuildChartsLate before the window is made;
    // the program does),
    // the diagram panel's charts, labels and the overlay are built right after
    // the window's first paint, or earlier when a spin or a view needs them;
    // otherwise (tests) at once. Built at any time, they show the whole game.
    static void setBuildChartsLate(bool late) { s_buildChartsLate = late; }
    void ensureDiagram();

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
    // The zero cell as the game's wheel has it (shell/table.cpp).
    void showTableZeros();
    void buildBottom();
    void buildMenu();
    void buildViews();
    void layoutPanels();
    void attachPopupMenu(QWidget* w);
    void fillRecentGamesMenu();
    // The caption, Program::title(): "Velquard v2.40", " — NAME.velquard" while the game
    // has a file, and the wheel when it is not the default.
    void showGameFile();
    // The program began a new game: the inputs as at the start.
    void newGameBegun();
    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y in a numeric field typed in since
    // its last Enter: the field's own undo and redo of the typing.
    bool fieldTakesUndoKey(QObject* watched, QEvent* event);
    // A file a drop brings, if the window takes it: a game, or a list of spins.
    static QString droppedFile(const QMimeData* data);
    // The frame is only known once the window is on screen; the outer height
    // last set is kept and set again then.
    void applyOuterHeight();

    // A spin with the inputs as they are; a typed one with the start balance
    // read for the lock of the balance controls.
    void recordSpin(int number, QAbstractButton* sender, std::optional<double> typedStart);
    void showSpinDisplays();
    // The number field and the number display show a pocket.
    void showNumber(int number);
    void showPressedButton();

    // The focus flow (keyboard.cpp).
    void focusNumberField();
    void focusAfterDecision();

    // The overlay chart's series.
    void setMoneySeriesActive(bool active);
    void setBetSeriesActive(bool active);

    vq::Program& m_program;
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

    std::array<QWidget*, vq::ChartCount> m_charts{}; // by vq::ChartId
    QButtonGroup* m_numberGroup = nullptr;
    QMenu* m_recentGamesMenu = nullptr;
    QAction* m_programMenuAction = nullptr;
    QList<QAction*> m_programKeys;
    vq::Note* m_note = nullptr;
    qint64 m_startElapsed = 0; // the monotonic clock's reading at StartTime
    static inline bool s_buildChartsLate = false;
    bool m_lookedForUnsaved = false;
};
