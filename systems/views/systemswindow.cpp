/*
 * Shows what a betting system would do: the settings and the system replayed over the current game
 * on the left, its figures, the house edge and the final-bankroll plot on the right. A form change
 * reaches settingsChanged(), which stores the settings, rebuilds the system, cancels both jobs and
 * clears the figures. A settle timer, setSettings() or showEvent() then runs the analysis on m_job
 * for showAnalysis(). With exact figures shown, the cross-check runs a simulation on m_check and
 * showCrossCheck() counts the exact figures inside its intervals. As the game's observer the
 * window follows spins, taken-back spins and replaced games.
 */
#include "systems/views/systemswindow.h"

#include "jobs/job.h"
#include "program/program.h"
#include "program/settings.h"
#include "skin/fonts.h"
#include "systems/storedsettings.h"
#include "systems/systemreplay.h"
#include "systems/views/distributionplot.h"
#include "systems/views/gameplot.h"
#include "systems/views/settingsform.h"
#include "systems/views/systemstext.h"
#include "text/wordtext.h"
#include "tracking/game.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The client area's fixed size; every widget is placed at absolute coordinates inside it.
constexpr int Width = 960;
constexpr int ClientHeight = 650;
// The figures' work waits this long after a change, so that typing a value
// starts one solve, not one per key.
constexpr int SettleMs = 250;
// The expected spins played are written with one decimal.
constexpr int SpinsDecimals = 1;

// Places a tool label at `rect` with its text at the top left; `stands` is handed to toolLabel as
// given.
QLabel* label(QWidget* parent, const char16_t* name, const QRect& rect, bool stands = false) {
    QLabel* l = toolLabel(parent, name, stands);
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* caption(QWidget* parent, const char16_t* name, const QString& text, const QRect& rect) {
    QLabel* l = label(parent, name, rect, true);
    setLabelText(l, text);
    return l;
}

// Indexed by Figure. The first EndingCount entries must follow the order of Ending, because the
// chance loops write m_figureLabels[e] and m_checkLabels[e] by ending.
const char16_t* const FigureNames[SystemsWindow::FigureCount] = {
    u"Goal", u"Ruin", u"TableMaximum", u"SpinsSpent", u"Result", u"Spread", u"Staked", u"Spins"};
// Same order as FigureNames; each caption is also the accessible name or description of its row's
// labels.
const char16_t* const FigureCaptions[SystemsWindow::FigureCount] = {
    u"Chance of reaching the goal",
    u"Chance of ruin or the stop-loss",
    u"Chance of stopping at the table maximum",
    u"Chance of neither within the spins",
    u"Expected result",
    u"Spread of the result (standard deviation)",
    u"Expected amount staked",
    u"Expected spins played"};

// The mean of the spins played, with the half-width of its 95 % interval.
QString spinsMargin(const Figures& f, const QLocale& locale) {
    // An interval from 120.0 to 124.0 spins gives a margin of 2.0 beside the mean.
    const Interval i = f.meanSpinsInterval();
    return marginText(f.meanSpins, (i.high - i.low) / 2, SpinsDecimals, locale);
}

} // namespace

SystemsWindow::SystemsWindow(Program& program, QWidget* parent)
    : ToolWindow(u"SystemsWindow"_s, u"Systems"_s, {Width, ClientHeight}, parent),
      m_game(program.game()), m_settingsStore(program.settings()) {
    // Only the stored settings are read here; the wheel is replaced by the game's on the next
    // line, so a stored wheel never applies.
    m_settings = systemSettingsFrom(m_settingsStore.roomValue(RoomId, u"settings"_s).toMap());
    m_settings.wheel = m_game.wheel();
    // m_kept mirrors what the store holds, so settingsChanged() writes only when the player's
    // settings really differ.
    m_kept = m_settings;
    m_choice = systemOf(m_settings);
    // The replay hears the game before the window, so a spin is played
    // before the window shows it.
    m_replay = std::make_unique<SystemReplay>(m_game, m_choice.system, m_choice.winning);
    // Two jobs, one for the figures and one for the cross-check, so either can run or be cancelled
    // without the other.
    m_job = new Job(this);
    m_check = new Job(this);
    build();

    // Single-shot and restarted by every change, it fires only 250 ms after the last one: three
    // keys 100 ms apart start one analysis, 250 ms after the third.
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(SettleMs);
    connect(settle, &QTimer::timeout, this, [this] {
        // A hidden window leaves the work to showEvent(); m_stale is false when setSettings() has
        // started the analysis already.
        if (isVisible() && m_stale)
            startAnalysis();
    });
    connect(m_form, &SettingsForm::changed, this, [this, settle] {
        settingsChanged();
        settle->start();
    });
    // Both jobs drive the one progress bar and status; a cancel refreshes it too, which hides the
    // bar once nothing runs.
    for (Job* job : {m_job, m_check}) {
        connect(job, &Job::progressed, this, &SystemsWindow::showProgress);
        connect(job, &Job::cancelled, this, &SystemsWindow::showProgress);
    }
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // Read before cancelling, as cancel() ends the running state. Cancelling only a
        // cross-check keeps the exact figures shown.
        const bool figures = m_job->isRunning();
        m_job->cancel();
        m_check->cancel();
        if (figures)
            clearFigures(u"Cancelled. Change a setting, or show the window again, to work "
                         "the figures out."_s);
    });
    connect(m_crossCheckButton, &QPushButton::clicked, this, &SystemsWindow::startCrossCheck);

    // Fills the units sentence and the replay and clears the figures; m_stale stays true, so the
    // analysis waits for the settle timer or the window being shown.
    settingsChanged();
    // Registered last, so the game's calls find every widget built.
    m_game.addObserver(this);
}

SystemsWindow::~SystemsWindow() {
    m_game.removeObserver(this);
    // The plot reads the replay; it goes first.
    delete m_content;
}

QString SystemsWindow::figureName(Figure figure) {
    return QString::fromUtf16(FigureNames[figure]);
}

// Left column from x 10, 300 wide; right column from x 330 to 10 short of the width. Heights below
// the form follow its size hint.
void SystemsWindow::build() {
    m_content = new QWidget(this);
    m_content->setObjectName(u"SystemsContent"_s);
    setContent(m_content);
    QWidget* c = m_content;

    // Left: the settings, and the system over this game.
    const int left = 10, leftWidth = 300;
    caption(c, u"SettingsCaption", u"System"_s, {left, 6, leftWidth, 18});
    m_form = new SettingsForm(c);
    // The form gets the wheel before the settings, so the bets it offers are the wheel's when the
    // stored bet is set.
    m_form->setWheel(m_settings.wheel);
    m_form->setSettings(m_settings);
    const int formHeight = m_form->sizeHint().height();
    m_form->setGeometry(left, 26, leftWidth, formHeight);
    // The units sentence gets 48 px under the form; the zero rule starts at 78 + formHeight, below
    // it.
    m_unitsLabel = label(c, u"UnitsLabel", {left, 30 + formHeight, leftWidth, 48});
    m_unitsLabel->setWordWrap(true);
    m_unitsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_zeroRuleLabel = label(c, u"ZeroRuleLabel", {left, 78 + formHeight, leftWidth, 18});
    // The game's caption, legend and plot start without a place; showZeroRule() sets them once the
    // zero rule's height is known.
    m_gameCaption = caption(c, u"GameCaption", u"This game"_s, {});
    m_gameLegend = label(c, u"GameLegend", {});
    m_gameLegend->setWordWrap(true);
    setLabelText(m_gameLegend, u"Grey: the game's balance. Blue: the system's from the same start. "
                               "Dashed, in its band: what the house edge expects."_s);
    m_gamePlot = new GamePlot(m_game, *m_replay, c);
    // 650 - 84 = 566: the replay sentence starts 4 px lower and its 76 px end at 646, the bottom
    // of the left column.
    const int plotBottom = ClientHeight - 84;
    m_replayLabel = label(c, u"ReplayLabel", {left, plotBottom + 4, leftWidth, 76});
    m_replayLabel->setWordWrap(true);
    // Needs the zero-rule, replay and plot widgets made above, so it comes last on the left.
    showZeroRule();

    // Right: how the figures came, the figures, the house edge, the plot.
    const int right = 330, rightWidth = Width - right - 10;
    m_statusLabel = label(c, u"StatusLabel", {right, 6, rightWidth, 34});
    m_statusLabel->setWordWrap(true);
    m_progressBar = new QProgressBar(c);
    m_progressBar->setObjectName(u"ProgressBar"_s);
    // 0 to 1000, matching the per-mille progress the jobs report.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setAccessibleName(u"Progress"_s);
    m_progressBar->setGeometry(right, 46, rightWidth - 130, 14);
    m_cancelButton = new QPushButton(u"Cancel"_s, c);
    m_cancelButton->setObjectName(u"CancelButton"_s);
    m_cancelButton->setGeometry(Width - 10 - 120, 41, 120, 24);

    QWidget* figures = buildFigures(c, rightWidth);
    figures->setGeometry(right, 72, rightWidth, figures->sizeHint().height());
    // The house edge sentence starts 8 px under the figures grid, whose height comes from its own
    // rows.
    const int edgeTop = figures->geometry().bottom() + 8;
    constexpr int twoLines = 2 * 18; // a label's height for two lines of text
    m_houseEdgeLabel = label(c, u"HouseEdgeLabel", {right, edgeTop, rightWidth, twoLines}, true);
    m_houseEdgeLabel->setWordWrap(true);
    m_crossCheckButton =
        new QPushButton(u"Simulate %1 games"_s.arg(countText(SimulatedGames, QLocale())), c);
    m_crossCheckButton->setObjectName(u"CrossCheckButton"_s);
    m_crossCheckButton->setGeometry(right, edgeTop + 42, 200, 24);
    m_crossCheckLabel =
        label(c, u"CrossCheckLabel", {right + 210, edgeTop + 40, rightWidth - 210, twoLines});
    m_crossCheckLabel->setWordWrap(true);
    // Leaves room for the two-line house edge sentence and the cross-check row at edgeTop + 40 to
    // + 66.
    const int plotTop = edgeTop + 82;
    caption(c, u"DistributionCaption", u"Final bankroll of one session"_s,
            {right, plotTop, rightWidth, 18});
    m_distribution = new DistributionPlot(c);
    // Fills the rest: top at plotTop + 20, height 650 - plotTop - 30, so the plot ends 10 px above
    // the bottom.
    m_distribution->setGeometry(right, plotTop + 20, rightWidth, ClientHeight - plotTop - 30);
}

// One header row, then one row per figure: its caption, the main figure and the cross-check
// figure, in columns of at least 250 and 150 px with the third taking the rest.
QWidget* SystemsWindow::buildFigures(QWidget* parent, int width) {
    auto* w = new QWidget(parent);
    w->setObjectName(u"FiguresGrid"_s);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(0, 250);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnStretch(2, 1);
    // Its text, "Exact" or "Simulated", is written by clearFigures() and showAnalysis().
    m_methodHeader = label(w, u"MethodHeader", {}, true);
    m_checkHeader = label(w, u"CheckHeader", {}, true);
    setLabelText(m_checkHeader, u"Cross-check"_s);
    grid->addWidget(m_methodHeader, 0, 1);
    grid->addWidget(m_checkHeader, 0, 2);
    for (int i = 0; i < FigureCount; ++i) {
        const QString name = figureName(Figure(i));
        const QString said = QString::fromUtf16(FigureCaptions[i]);
        auto* cap = new QLabel(said, w);
        cap->setObjectName(name + u"Caption"_s);
        cap->setAccessibleName(said);
        m_figureLabels[i] = new QLabel(w);
        m_figureLabels[i]->setObjectName(name + u"Label"_s);
        // The value labels carry no name of their own; screen readers get the row's caption, with
        // ", simulated" for the cross-check column.
        m_figureLabels[i]->setAccessibleDescription(said);
        m_figureLabels[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_checkLabels[i] = new QLabel(w);
        m_checkLabels[i]->setObjectName(name + u"CheckLabel"_s);
        m_checkLabels[i]->setAccessibleDescription(said + u", simulated"_s);
        grid->addWidget(cap, i + 1, 0);
        grid->addWidget(m_figureLabels[i], i + 1, 1);
        grid->addWidget(m_checkLabels[i], i + 1, 2);
    }
    // Sized to the given width so the caller can read the height it needs from sizeHint().
    w->resize(width, w->sizeHint().height());
    return w;
}

// Unlike a change in the form, this starts at once when visible, without the settle delay.
void SystemsWindow::setSettings(const SystemSettings& settings) {
    m_form->setSettings(settings);
    settingsChanged();
    if (isVisible())
        startAnalysis();
}

void SystemsWindow::showZeroRule() {
    // The zero rule's sentence takes the height it needs, at least a line's;
    // at a single-zero table where a zero loses, one line as ever. This
    // game's plot gives up the height.
    const bool asEver = m_settings.wheel == Wheel();
    setLabelText(m_zeroRuleLabel, zeroRuleText(m_settings.wheel));
    m_zeroRuleLabel->setWordWrap(!asEver);
    QRect at = m_zeroRuleLabel->geometry();
    // heightForWidth() counts wrapped lines, so a two-line sentence takes 36 px or so, never less
    // than 18.
    at.setHeight(asEver ? 18 : std::max(18, m_zeroRuleLabel->heightForWidth(at.width())));
    m_zeroRuleLabel->setGeometry(at);
    const int left = at.left(), width = at.width(), gameTop = at.bottom() + 8;
    // The game plot takes what is left between the legend and 4 px above the replay sentence:
    // height plotBottom - gameTop - 50.
    const int plotBottom = m_replayLabel->geometry().top() - 4;
    m_gameCaption->setGeometry(left, gameTop, width, 18);
    m_gameLegend->setGeometry(left, gameTop + 18, width, 30);
    m_gamePlot->setGeometry(left, gameTop + 50, width, plotBottom - gameTop - 50);
}

void SystemsWindow::settingsChanged() {
    m_settings = m_form->settings();
    // The wheel and its zero rule are the game's, not a setting kept.
    m_settings.wheel = m_game.wheel();
    // Copying the game's wheel into m_kept first means a wheel change alone never counts as the
    // player's and never rewrites the store.
    m_kept.wheel = m_settings.wheel;
    if (!(m_settings == m_kept)) { // the player's change: kept for the next run
        m_kept = m_settings;
        m_settingsStore.setRoomValue(RoomId, u"settings"_s, storedSettings(m_settings));
    }
    m_choice = systemOf(m_settings);
    // An unreadable line in the form overrides whatever problem systemOf() found.
    if (const QString line = m_form->lineProblem(); !line.isEmpty())
        m_choice.problem = line;
    // Any figure being worked belongs to the old settings; m_stale marks that new ones are due.
    m_job->cancel();
    m_check->cancel();
    m_stale = true;
    const QLocale locale;
    // With a problem the replay and plot keep the last playable system; only the sentences change.
    if (!m_choice.problem.isEmpty()) {
        setLabelText(m_unitsLabel, m_choice.problem);
        clearFigures(u"The settings cannot be played: "_s + m_choice.problem);
        return;
    }
    const System& s = m_choice.system;
    // goal 0 and stop-loss 0 read "none"; a goal of 50 units reads "+50".
    const auto units = [&locale](std::int64_t n) { return countText(n, locale); };
    setLabelText(m_unitsLabel,
                 u"In units of %1: bankroll %2, stakes %3 to %4, goal %5, stop-loss %6, at "
                 "most %7 spins."_s.arg(
                     moneyText(m_settings.unit, locale), units(s.bankroll), units(s.tableMinimum),
                     units(s.tableMaximum), s.goal > 0 ? u"+"_s + units(s.goal) : u"none"_s,
                     s.stopLoss > 0 ? units(s.stopLoss) : u"none"_s, units(s.spins)));
    // The replay is reset only when the system or its winning pockets differ, because setSystem()
    // replays the whole game.
    if (!(m_replay->system() == s) || m_replay->winning() != m_choice.winning)
        m_replay->setSystem(s, m_choice.winning); // plays the whole game again
    m_gamePlot->setUnit(m_settings.unit);
    figuresChanged();
    clearFigures(u"Working out the figures…"_s);
}

// Drops the analysis, which also makes startCrossCheck() and showCrossCheck() do nothing until new
// figures arrive.
void SystemsWindow::clearFigures(const QString& why) {
    m_analysis.reset();
    setLabelText(m_statusLabel, why);
    setLabelText(m_methodHeader, u"Exact"_s);
    for (int i = 0; i < FigureCount; ++i) {
        setLabelText(m_figureLabels[i], NoFigure);
        setLabelText(m_checkLabels[i], NoFigure);
    }
    // A default System with only the wheel and the bet set: the edge does not depend on the
    // progression, so it can be shown before any figure is known.
    System played;
    played.wheel = m_settings.wheel;
    played.bet = betKindOf(m_settings.target);
    const Fraction edge = played.houseEdge();
    setLabelText(m_houseEdgeLabel,
                 u"Whatever the progression, the expected result is −%1 of "
                 "the expected amount staked: the house edge."_s.arg(edge.text()));
    setLabelText(m_crossCheckLabel, u"Not simulated."_s);
    // The cross-check needs exact figures to compare with; showAnalysis() enables it again.
    m_crossCheckButton->setEnabled(false);
    m_distribution->clear();
    // Hides the bar and the cancel button when neither job still runs.
    showProgress();
}

// A cross-check belongs to the figures about to be replaced, so it is cancelled first.
void SystemsWindow::startAnalysis() {
    m_check->cancel();
    // Returns before clearing m_stale, so an unplayable setting stays stale.
    if (!m_choice.problem.isEmpty())
        return;
    m_stale = false;
    const System system = m_choice.system;
    // At least one thread, whatever idealThreadCount() reports.
    const int threads = std::max(1, QThread::idealThreadCount());
    const QString simulating =
        u"Too large to solve exactly in about a second: simulating %1 games…"_s.arg(
            countText(SimulatedGames, QLocale()));
    m_progressBar->setValue(0);
    setLabelText(m_statusLabel, u"Working out the exact figures…"_s);
    // The work captures copies of the system and the text, not the window; the window hears the
    // result only through the second function, showAnalysis().
    m_job->start(
        [system, threads, simulating](const Progress& progress) {
            AnalysisOptions options;
            options.games = SimulatedGames;
            options.seed = Seed;
            options.threads = threads;
            // Called when the analysis turns to simulating; the phase text then replaces the
            // status in showProgress().
            options.simulating = [&progress, simulating] { progress.setPhase(simulating); };
            return analyse(system, options, progress);
        },
        [this](const Analysis& a) { showAnalysis(a); });
}

void SystemsWindow::startCrossCheck() {
    // The button is enabled only with exact figures, but a click may still arrive after they were
    // cleared.
    if (!m_analysis || !m_choice.problem.isEmpty())
        return;
    const System system = m_choice.system;
    const int threads = std::max(1, QThread::idealThreadCount());
    m_check->start(
        [system, threads](const Progress& progress) {
            // Only the figures and the cancel state of the outcome are taken; every other field of
            // the Analysis stays default.
            const Simulator::Outcome o =
                Simulator::simulate(system, SimulatedGames, Seed, threads, progress);
            Analysis a;
            a.figures = o.figures;
            a.cancelled = o.cancelled;
            return a;
        },
        [this](const Analysis& a) { showCrossCheck(a); });
}

// When both jobs run, the figures' job has the bar and the status; the cross-check's text is
// written only when it runs alone.
void SystemsWindow::showProgress() {
    const bool running = m_job->isRunning() || m_check->isRunning();
    m_progressBar->setVisible(running);
    m_cancelButton->setVisible(running);
    if (!running)
        return;
    const QLocale locale;
    const QString games = countText(SimulatedGames, locale);
    if (m_job->isRunning()) {
        const Progress progress = m_job->progress();
        m_progressBar->setValue(progress.permille());
        // An empty phase means the exact solve is still running.
        setLabelText(m_statusLabel, progress.phase().isEmpty() ? u"Working out the exact figures…"_s
                                                               : progress.phase());
    } else {
        m_progressBar->setValue(m_check->progress().permille());
        setLabelText(m_crossCheckLabel, u"Simulating %1 games…"_s.arg(games));
    }
}

void SystemsWindow::showAnalysis(const Analysis& a) {
    m_analysis = std::make_unique<Analysis>(a);
    const QLocale locale;
    const Figures& f = a.figures;
    const double unit = m_settings.unit;
    const bool exact = f.method == Figures::Method::Exact;
    if (exact) {
        setLabelText(m_statusLabel,
                     u"Exact: the session's Markov chain solved over %1 spins (%2 states of "
                     "the progression)."_s.arg(countText(a.exact.spinsSolved, locale),
                                               countText(a.exact.states, locale)));
        setLabelText(m_methodHeader, u"Exact"_s);
    } else {
        // The larger of the projected and the work done is reported, so the sentence states at
        // least what was met.
        setLabelText(m_statusLabel,
                     u"Simulated, not exact: the exact chain would need more than %1 steps of "
                     "work (%2 states met), about a second's worth or more. %3 games, seed %4; "
                     "ranges are 95 % intervals."_s.arg(
                         countText(std::max(a.exact.projected, a.exact.work), locale),
                         countText(a.exact.states, locale), countText(f.games, locale),
                         QString::number(Seed)));
        setLabelText(m_methodHeader, u"Simulated"_s);
    }
    // The first EndingCount labels are the chances, in the order of Ending.
    for (int e = 0; e < EndingCount; ++e) {
        QString text = chanceText(f.chance[std::size_t(e)], locale);
        if (!exact) {
            const Interval i = f.chanceInterval(Ending(e));
            text += u" ("_s + chanceRangeText(i.low, i.high, locale) + u')';
        }
        setLabelText(m_figureLabels[e], text);
    }
    // Exact means are plain money; simulated ones carry their half-width, so -37.78 units at a
    // unit of 0.5 read -18.89 with the margin scaled alike.
    const auto mean = [&](double m, const Interval& i) {
        return exact ? moneyText(m * unit, locale)
                     : moneyMarginText(m * unit, (i.high - i.low) / 2 * unit, locale);
    };
    setLabelText(m_figureLabels[Result], mean(f.meanResult, f.meanResultInterval()));
    // The spread has no interval in either case.
    setLabelText(m_figureLabels[Spread], moneyText(f.sdResult * unit, locale));
    setLabelText(m_figureLabels[Staked], mean(f.meanStaked, f.meanStakedInterval()));
    setLabelText(m_figureLabels[Spins],
                 exact ? decimalText(f.meanSpins, SpinsDecimals, locale) : spinsMargin(f, locale));
    setLabelText(m_houseEdgeLabel, houseEdgeText(f, unit, locale));
    // The plot gets the bankroll and the unit in money, not in units.
    m_distribution->showFigures(f, double(m_choice.system.bankroll) * unit, unit);
    // Simulated figures have nothing exact to check against, so the button is enabled only for
    // exact ones.
    m_crossCheckButton->setEnabled(exact);
    setLabelText(m_crossCheckLabel,
                 exact ? u"Not simulated."_s : u"The figures are simulated already."_s);
    showProgress();
    Q_EMIT figuresShown();
}

void SystemsWindow::showCrossCheck(const Analysis& check) {
    // Figures cleared while the simulation ran leave nothing to compare.
    if (!m_analysis)
        return;
    const QLocale locale;
    const Figures& exact = m_analysis->figures;
    const Figures& sim = check.figures;
    const double unit = m_settings.unit;
    int inside = 0, compared = 0;
    // Each exact figure is checked against the simulation's interval: the four chances, the
    // result, the stake and the spins make seven; the spread is shown but not compared.
    const auto count = [&](double value, const Interval& i) {
        ++compared;
        inside += i.contains(value);
    };
    for (int e = 0; e < EndingCount; ++e) {
        const Interval i = sim.chanceInterval(Ending(e));
        setLabelText(m_checkLabels[e], chanceText(sim.chance[std::size_t(e)], locale) + u" ("_s +
                                           chanceRangeText(i.low, i.high, locale) + u')');
        count(exact.chance[std::size_t(e)], i);
    }
    const auto mean = [&](int label, double m, const Interval& i, double exactValue) {
        setLabelText(m_checkLabels[label],
                     moneyMarginText(m * unit, (i.high - i.low) / 2 * unit, locale));
        count(exactValue, i);
    };
    mean(Result, sim.meanResult, sim.meanResultInterval(), exact.meanResult);
    setLabelText(m_checkLabels[Spread], moneyText(sim.sdResult * unit, locale));
    mean(Staked, sim.meanStaked, sim.meanStakedInterval(), exact.meanStaked);
    setLabelText(m_checkLabels[Spins], spinsMargin(sim, locale));
    count(exact.meanSpins, sim.meanSpinsInterval());
    QString said = u"%1 of %2 exact figures within the 95 % intervals of %3 simulated games "
                   "(seed %4)."_s.arg(countText(inside, locale), countText(compared, locale),
                                      countText(sim.games, locale), QString::number(Seed));
    // With 6 of 7 inside, the note explains that one miss in twenty is expected at 95 %.
    if (inside < compared)
        said += u" At 95 %, about one figure in twenty falls outside by chance."_s;
    setLabelText(m_crossCheckLabel, said);
    showProgress();
    Q_EMIT crossCheckShown();
}

// Only the Count step asks for new replay figures; every other step is ignored.
void SystemsWindow::spinStep(SpinStep step, int) {
    if (step == SpinStep::Count)
        figuresChanged();
}

void SystemsWindow::spinTakenBack(const TakenBack&) {
    figuresChanged();
}

// A different wheel changes the bets offered, the system and the zero rule, so the form is told
// first, the settings read again and the left column laid out anew.
void SystemsWindow::gameReplaced() {
    // A new game may be at another wheel or under another rule: its figures anew.
    if (!(m_game.wheel() == m_settings.wheel)) {
        m_form->setWheel(m_game.wheel());
        settingsChanged();
        showZeroRule();
        // settingsChanged() has set m_stale; a visible window starts at once instead of waiting
        // for the settle timer.
        if (isVisible())
            startAnalysis();
        return;
    }
    figuresChanged();
}

// Work deferred while hidden starts when the window is shown, unless figures are already being
// worked out.
void SystemsWindow::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    if (m_stale && !m_job->isRunning())
        startAnalysis();
}

// The plot is refreshed in every case; the sentence then covers an unplayable system, a game with
// no spins, or the replay's state now.
void SystemsWindow::showFigures() {
    m_gamePlot->refresh();
    const QLocale locale;
    const SystemReplay& r = *m_replay;
    if (!m_choice.problem.isEmpty()) {
        setLabelText(m_replayLabel, u"No system to play over this game."_s);
        return;
    }
    if (r.spins() == 0) {
        setLabelText(m_replayLabel, u"No spins in this game yet: the system is played over them as "
                                    "they come."_s);
        return;
    }
    const double unit = m_settings.unit;
    const SystemReplay::Cursor& c = r.now();
    // The house edge's expectation for the stake so far, with the replay's band as its margin,
    // both scaled to money.
    const double expected = r.expectedResult(c.totals);
    QString text =
        u"Over this game's %1 the system would have staked %2 and be at %3; "
        "the house edge expects %4."_s.arg(
            spinCountText(r.spins(), locale), moneyText(double(c.totals.staked) * unit, locale),
            moneyText(double(c.totals.result) * unit, locale),
            moneyMarginText(expected * unit, r.band(c.totals) * unit, locale));
    if (c.ended)
        text += u" The session ended after spin %1: %2."_s.arg(countText(c.endedAfter, locale),
                                                               endingName(c.ending).toLower());
    else if (c.held) // en prison: the next spin decides it, nothing new is staked
        text += u" A stake of %1 is held for the next spin."_s.arg(
            moneyText(double(c.stake) * unit, locale));
    else
        text += u" Next stake: %1."_s.arg(moneyText(double(c.stake) * unit, locale));
    setLabelText(m_replayLabel, text);
}

} // namespace vq
