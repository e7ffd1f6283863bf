#pragma once
// The systems window ("Systems"): a betting system tried without money. The
// player sets a bet, a progression and the session's limits (SettingsForm);
// the window works out, for one session, the chance of reaching the goal,
// of ruin (or the stop-loss), of stopping at the table maximum and of
// neither within the spins, the expected result and its spread, the expected
// amount staked and spins, and draws the distribution of the final bankroll,
// always beside the one sentence that no system escapes: the expected result
// is minus the wheel's house edge times the expected amount staked, and
// the zero rule they follow (the game's wheel and rule: at a single-zero
// table where a zero loses, it loses every outside bet its whole stake;
// la partage and en prison change the even chances). The wheel is taken
// afresh when the game is replaced. The figures are exact (the
// session's Markov chain solved) or, where the chain is too large for about
// a second's work, simulated and marked so; a million simulated games can
// be set beside exact figures as a cross-check. Below the settings, the
// system played over this game's spins, drawn over the game's money history
// with the house edge's band.
//
// The work runs on Qt's thread pool (a Job) with its progress shown and
// a Cancel button; the window's thread only starts it and shows what comes
// back, so the window stays painted and answers, and a spin at the table
// never waits for it. A spin costs the replay the same at any length of the
// game; a hidden window only notes that it is behind. The settings are the
// program's (kept from one run to the next under the room's id); closing it
// only hides it, and showing it never takes the focus from the main window.

#include "systems/analysis.h"
#include "systems/systemsettings.h"
#include "tracking/gameobserver.h"

#include "skin/toolwindow.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vq {

class DistributionPlot;
class Game;
class Program;
class Settings;
class GamePlot;
class Job;
class SettingsForm;
class SystemReplay;

class SystemsWindow final : public ToolWindow, public GameObserver {
    Q_OBJECT
public:
    // Games of the cross-check, and of the simulation standing in for
    // exact figures.
    static constexpr std::int64_t SimulatedGames = 1'000'000;
    static constexpr std::uint64_t Seed = 20260328;
    // Its name among the program's rooms, under which its settings are kept.
    static inline const QString RoomId = QStringLiteral("systems");

    explicit SystemsWindow(Program& program, QWidget* parent = nullptr);
    ~SystemsWindow() override;

    const SystemSettings& settings() const { return m_settings; }
    void setSettings(const SystemSettings& settings);
    const SystemReplay& replay() const { return *m_replay; }
    // The figures shown, once worked out.
    const Analysis* analysis() const { return m_analysis ? m_analysis.get() : nullptr; }

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

    // The figures, in the order of Figure; each label's text is the figure.
    enum Figure {
        Goal,
        Ruin,
        TableMaximum,
        SpinsSpent,
        Result,
        Spread,
        Staked,
        Spins,
        FigureCount
    };
    // The name of a figure, which names its widgets: NAMELabel (the figure),
    // NAMECheckLabel (its cross-check), NAMECaption.
    static QString figureName(Figure figure);

Q_SIGNALS:
    // The figures of the settings shown are on screen.
    void figuresShown();
    void crossCheckShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildFigures(QWidget* parent, int width);
    void settingsChanged();
    // Says the game's zero rule and lays out this game's part below it.
    void showZeroRule();
    void startAnalysis();
    void startCrossCheck();
    void showProgress();
    void showAnalysis(const Analysis& analysis);
    void showCrossCheck(const Analysis& check);
    void clearFigures(const QString& why);
    // The game's replay moved on: shown now, or when the window shows.
    void showFigures() override;

    Game& m_game;
    Settings& m_settingsStore;
    SystemSettings m_settings;
    SystemSettings m_kept; // as the program keeps them
    SystemChoice m_choice;
    std::unique_ptr<SystemReplay> m_replay;
    std::unique_ptr<Analysis> m_analysis;
    Job* m_job = nullptr;   // the figures
    Job* m_check = nullptr; // the cross-check
    QWidget* m_content = nullptr;
    bool m_stale = true; // the figures shown are not those of the settings
    SettingsForm* m_form = nullptr;
    QLabel* m_unitsLabel = nullptr;  // the settings in units, or why they cannot be played
    QLabel* m_zeroRuleLabel = nullptr; // what a zero does to the bets, as the figures take it
    QLabel* m_gameCaption = nullptr;
    QLabel* m_gameLegend = nullptr;
    QLabel* m_statusLabel = nullptr; // exact, simulated and why, working, cancelled
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_methodHeader = nullptr; // "Exact" or "Simulated"
    QLabel* m_checkHeader = nullptr;  // the cross-check's column
    QLabel* m_figureLabels[FigureCount] = {};
    QLabel* m_checkLabels[FigureCount] = {};
    QLabel* m_houseEdgeLabel = nullptr;
    QPushButton* m_crossCheckButton = nullptr;
    QLabel* m_crossCheckLabel = nullptr;
    DistributionPlot* m_distribution = nullptr;
    GamePlot* m_gamePlot = nullptr;
    QLabel* m_replayLabel = nullptr;
};

} // namespace vq
