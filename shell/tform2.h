#pragma once
// The main window: the betting table, the diagram panel with the tally charts
// and the money/turns overlay, and the bottom panel with the toggles, balances,
// win/loss controls and the number field.
//
// How a spin flows: a click on a number button (or Enter in the number field
// with 0..36 typed) calls ButtonBet(Number, Sender). ButtonBet runs the sixteen
// steps of a spin in their fixed order; each step asks the core (vq::Game) to
// change the state of the game, then shows the change in the widgets that
// display it: number field and display, turn label, money history, per-number
// count, meters, the five category families (tally bar, maps grid row, meter),
// the win/loss record, the per-number chart, the difference labels and their
// extremes. The two questions a spin may ask go through vq::SpinQuestions.
//
// Controls keep the names the players' manuals and support use (SpeedButton17,
// RzNumericEdit3, CurrTurnLabel, ...): as member names and as objectName.

#include "tracking/game.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QChartView;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace vq {
class ChartKit;
class FitLabel;
class Game;
class GameClock;
class Meter;
class MoneySeries;
class NumericEdit;
class Shape;
class SpeedButton;
class SpinQuestions;
class TallyChart;
class TitleBar;
class OverlayChart;
} // namespace vq

class TForm3;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(vq::Game& game, vq::SpinQuestions& questions, vq::GameClock& clock,
           QWidget* parent = nullptr);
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
    std::array<vq::Shape*, 37> numberShapes{};         // [n] is the shape behind n; [0] unused
    std::array<vq::SpeedButton*, 37> numberButtons{};  // SpeedButton0 .. SpeedButton36
    QButtonGroup* numberGroup = nullptr;
    std::array<QLabel*, 12> captions{};                // RzLabel1 .. RzLabel12
    std::array<vq::Meter*, vq::MeterCount> meters{};   // indexed by vq::MeterId
    QLabel* RzLabel14 = nullptr;

    // ---- Diagram panel ----
    QFrame* DiagPanel = nullptr;
    std::array<vq::TallyChart*, 6> charts{};           // indexed by vq::ChartId
    vq::TallyChart* BRChart1 = nullptr;
    vq::TallyChart* EOChart = nullptr;
    vq::TallyChart* BSChart = nullptr;
    vq::TallyChart* ColChart = nullptr;
    vq::TallyChart* DChart = nullptr;
    vq::TallyChart* WLChart = nullptr;
    std::array<vq::FitLabel*, 3> differenceLabels{};   // BRLabel, EOLabel, BSlabel
    std::array<vq::FitLabel*, 3> minLabels{};          // BRMin, EOMin, BSMin
    std::array<vq::FitLabel*, 3> maxLabels{};          // BRMax, EOMax, BSMax
    QFrame* RzPanel1 = nullptr;                         // the money/turns overlay
    vq::OverlayChart* Chart1 = nullptr;

    // ---- Bottom panel (RzPanel2) ----
    QFrame* RzPanel2 = nullptr;
    vq::SpeedButton* SpeedButton38 = nullptr;  // "Turns hisory"
    vq::SpeedButton* SpeedButton37 = nullptr;  // "Money history balance"
    vq::SpeedButton* SpeedButton39 = nullptr;  // "Diagramm info"
    vq::SpeedButton* SpeedButton40 = nullptr;  // "Turns info"
    QCheckBox* RzCheckBox3 = nullptr;          // "Show moves indicator"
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
    // Statistics
    void SpeedButton38Click();
    void RzCheckBox3Click();
    void RaiseTally(vq::ChartId chart, int bar);
    void UpdateDifferenceLabels();
    void UpdateDifferenceExtremes();
    // Bankroll and win/loss
    void StartBalCheckBoxClick();
    void CurrBalCheckBoxClick();
    void WLCheckboxClick();
    void RzButton1Click();
    void RzButton2Click();
    // Keyboard, focus and timer
    void RzNumericEdit1KeyDown();
    void RzNumericEdit2KeyDown();
    void RzNumericEdit3KeyDown();
    void ApplicationEvents1Activate();
    void Timer1Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout, one builder per area.
    void buildTable();
    void buildDiagram();
    void buildOverlay();
    void buildBottom();
    void buildMenu();
    void layoutPanels();
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Steps of a spin whose effects belong to their own areas.
    void moneySample();                       // step 4
    void countStep(int number, QAbstractButton* sender); // step 5
    void meterStep(int number);               // step 6
    void familyStep(vq::Family f, int number); // steps 7-11
    void winLossStep();                       // step 12
    void betChartStep(int number);            // step 13

    // Overlay chart series
    void setMoneySeriesActive(bool active);
    void setBetSeriesActive(bool active);

    vq::Game& m_game;
    vq::SpinQuestions& m_questions;
    vq::GameClock& m_clock;
    TForm3* m_maps = nullptr;
    std::function<TForm3*()> m_makeMaps;
    vq::TitleBar* m_titleBar = nullptr;
    bool m_rolledUp = false;

public:
    QDateTime StartTime;       // local date and time the window was made
    qint64 m_startElapsed = 0; // the monotonic clock's reading at StartTime

    // ---- maps area (views) ----
protected:
    void showEvent(QShowEvent* event) override;

private:
    // The frame is only known once the window is on screen; the outer height
    // last set is kept and set again then.
    void applyOuterHeight();
    int m_outerHeight = 0;

    // ---- statistics area ----
public:
    // The "Bet" bars of Chart1, one per number (tracking/betchart.h).
    class BetChart;
    BetChart* betChart() const { return m_betChart; }

private:
    void buildBetChart();
    void showStatistics();
    void showDifferenceLabels();
    void showExtremes(int i);
    void showCountCaptions(bool counts);
    void turnsHistoryToggled(bool down);
    BetChart* m_betChart = nullptr;

    // ---- bankroll, keyboard and timer area ----
public:
    vq::MoneySeries* Series2 = nullptr; // the money history line of Chart1

private:
    void buildBankroll();       // the money series (empty); Enter clicks WIN and LOOSE
    void fixStartBalance();     // Enter in the start-balance field
    void firstTypedSpinLock();  // a typed first spin without a start balance
    void focusNumberField();    // focus and select all in the number field
    void focusAfterDecision();  // after WIN or LOOSE

    // ---- performance area ----
public:
    // With buildChartsLate set before the window is made (the program does),
    // the diagram panel's charts, labels and the overlay are built right after
    // the window's first paint, or earlier when a spin or a view needs them;
    // otherwise (tests) at once. Built at any time, they show the whole game.
    static inline bool buildChartsLate = false;
    void ensureDiagram();
    // Where the charts come from (vq::chartKit, the charts library); a null
    // kit leaves the diagram without charts, saying why, and the game goes on.
    static inline const vq::ChartKit* (*chartSource)(QString* why) = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void buildDiagramContent();
    void attachPopupMenu(QWidget* w);
    const vq::ChartKit* m_chartKit = nullptr;
    bool m_diagramBuilt = false;
    QString m_noCharts; // why there are no charts, when there are none
};
