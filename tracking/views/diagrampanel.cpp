#include "tracking/views/diagrampanel.h"

#include "skin/fonts.h"
#include "tracking/game.h"
#include "tracking/views/fitlabel.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// A label at (x, y) of a chart, counted from the chart's top-left corner. It
// stands on the panel over the chart rather than inside the chart's view, so
// that screen readers find it there like any other label of the window.
FitLabel* chartLabel(QWidget* chart, const char16_t* name, const QString& text, int x, int y) {
    // The label is a sibling of the chart, so chart->pos() and the label share one coordinate
    // system; created after the chart, it stacks above it.
    auto* l = new FitLabel(text, chart->parentWidget());
    l->setObjectName(QString::fromUtf16(name));
    l->setFont(tahoma(13, true));
    l->move(chart->pos() + QPoint(x, y));
    l->adjustSize();
    return l;
}

// One chart's slot in the per-chart arrays (id), object name, title, place on the panel, gradient
// end colour and its bars from top to bottom.
struct ChartSpec {
    ChartId id;
    const char16_t* name;
    QString title;
    QRect rect;
    QColor end;
    std::vector<BarSpec> bars;
};

// Left column: columns, dozens, win/loss; right column: the three even-money charts; both stacked
// at tops 10, 118 and 227.
std::vector<ChartSpec> chartSpecs() {
    const QColor moneyGreen(0xC0, 0xDC, 0xC0), infoBk(0xFF, 0xFF, 0xE1), skyBlue(0xA6, 0xCA, 0xF0);
    return {
        {ChartId::Columns, u"ColChart", u"Columns"_s, {10, 10, 343, 103}, QColor(0xF3, 0xF3, 0xF3),
         {{u"(column 1)"_s, QColor(0x80, 0x00, 0x80)},
          {u"(column 2)"_s, QColor(0xC9, 0x1C, 0xF4)},
          {u"(column 3)"_s, QColor(0xFF, 0xD7, 0xFF)}}},
        {ChartId::Dozens, u"DChart", u"Dozens"_s, {10, 118, 343, 103}, QColor(0xCC, 0xFF, 0xFF),
         {{u"(1st 12)"_s, QColor(0x80, 0x80, 0x00)},
          {u"(2st 12)"_s, QColor(0xCA, 0xCA, 0x00)},
          {u"(3st 12)"_s, QColor(0xFB, 0xFB, 0x00)}}},
        {ChartId::WinLoss, u"WLChart", u"Win and Loose"_s, {10, 227, 343, 103},
         QColor(0xFF, 0xFF, 0x00),
         {{u"WIN"_s, QColor(0x00, 0x80, 0x40)}, {u"LOOSE"_s, QColor(0xC0, 0xC0, 0xC0)}}},
        {ChartId::BlackRed, u"BRChart1", u"Black and Red"_s, {359, 10, 292, 103}, moneyGreen,
         {{u"(Black)"_s, QColor(0x4F, 0x5B, 0x55)}, {u"(Red)"_s, QColor(0xC1, 0x00, 0x00)}}},
        {ChartId::EvenOdd, u"EOChart", u"Even and Odd"_s, {359, 118, 292, 103}, infoBk,
         {{u"(Even)"_s, QColor(0x00, 0x80, 0x80)}, {u"(Odd)"_s, QColor(0x00, 0x40, 0x80)}}},
        {ChartId::Halves, u"BSChart", u"(1 to 18) or (19 to 36)"_s, {359, 227, 292, 103}, skyBlue,
         {{u"(1-18)"_s, QColor(0xFF, 0xFF, 0x80)}, {u"(19-36)"_s, QColor(0x80, 0x00, 0x40)}}},
    };
}

} // namespace

DiagramPanel::DiagramPanel(Game& game, QWidget* parent) : QFrame(parent), m_game(game) {
    setObjectName(u"DiagPanel"_s);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Registration starts here, before build(), so every observer method must check m_built first.
    m_game.addObserver(this);
}

DiagramPanel::~DiagramPanel() { m_game.removeObserver(this); }

void DiagramPanel::build(ChartPlugin* plugin, const QString& whyNoCharts) {
    if (m_built)
        return;
    m_built = true;
    m_plugin = plugin;
    // Without the charts, sunken panels stand where the charts would and
    // hold the difference labels, which still follow the game.
    std::array<QWidget*, ChartCount> hosts{};
    // Without a plugin m_tallies and charts stay null, which makes showTally a no-op.
    for (const ChartSpec& s : chartSpecs()) {
        QWidget* host = nullptr;
        if (m_plugin) {
            TallyChartView* chart =
                m_plugin->tallyChart(m_game, s.id, s.title, s.end, s.bars, this);
            // Indexed by the spec's id, not by its place in the list.
            m_tallies[static_cast<std::size_t>(s.id)] = chart;
            host = chart->widget();
            charts[static_cast<std::size_t>(s.id)] = host;
        } else {
            auto* panel = new QFrame(this);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            host = panel;
        }
        host->setObjectName(QString::fromUtf16(s.name));
        host->setGeometry(s.rect);
        hosts[static_cast<std::size_t>(s.id)] = host;
    }
    // The reason is both logged and shown below the chart area.
    if (!m_plugin) {
        qWarning("velquard: no charts: %s", qPrintable(whyNoCharts));
        auto* why = new QLabel(u"The charts could not be loaded.\n"_s + whyNoCharts, this);
        why->setObjectName(u"NoChartsLabel"_s);
        why->setWordWrap(true);
        why->setGeometry(12, 335, 640, 40);
    }

    // Position i of this table is the index passed to m_game.difference and m_game.extremes, so
    // reordering it would put figures under the wrong chart.
    struct DiffSpec {
        ChartId chart;
        const char16_t* diff;
        int diffTop;
        const char16_t* minCaption;
        const char16_t* min;
        const char16_t* maxCaption;
        const char16_t* max;
    };
    const DiffSpec diffs[DifferenceCount] = {
        {ChartId::BlackRed, u"BRLabel", 52, u"Label6", u"BRMin", u"Label7", u"BRMax"},
        {ChartId::EvenOdd, u"EOLabel", 52, u"Label8", u"EOMin", u"Label9", u"EOMax"},
        {ChartId::Halves, u"BSlabel", 51, u"Label10", u"BSMin", u"Label11", u"BSMax"},
    };
    for (std::size_t i = 0; i < std::size(diffs); ++i) {
        const DiffSpec& d = diffs[i];
        QWidget* host = hosts[static_cast<std::size_t>(d.chart)];
        differenceLabels[i] = chartLabel(host, d.diff, u"Difference"_s, 208, d.diffTop);
        // The "Min:" and "Max:" captions never change, so they are not kept.
        chartLabel(host, d.minCaption, u"Min:"_s, 209, 67);
        minLabels[i] = chartLabel(host, d.min, u"0"_s, 240, 67);
        chartLabel(host, d.maxCaption, u"Max:"_s, 209, 83);
        maxLabels[i] = chartLabel(host, d.max, u"0"_s, 240, 83);
    }

    // The overlay comes last so that, when shown, it lies above every chart and label; showGame
    // then covers a game already under way.
    buildOverlay();
    showGame();
}

// The overlay lies over the whole panel, hidden at start; its chart shows the
// money line (active at start) or the "Bet" bars.
void DiagramPanel::buildOverlay() {
    RzPanel1 = new QFrame(this);
    RzPanel1->setObjectName(u"RzPanel1"_s);
    RzPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Covers nearly the whole panel.
    RzPanel1->setGeometry(1, 0, 659, 337);
    RzPanel1->hide();
    auto* layout = new QVBoxLayout(RzPanel1);
    layout->setContentsMargins(1, 1, 1, 1);
    // Without a plugin Chart1 and Series3 stay null, which is why every Series3 use is guarded.
    if (!m_plugin) {
        auto* why = new QLabel(u"The charts could not be loaded."_s, RzPanel1);
        why->setAlignment(Qt::AlignCenter);
        layout->addWidget(why);
        return;
    }
    Chart1 = m_plugin->overlayChart(RzPanel1);
    Chart1->widget()->setObjectName(u"Chart1"_s);
    layout->addWidget(Chart1->widget());
    Series3 = m_plugin->betBars(m_game, Chart1);
    // The bars start inactive; setBetActive switches them in for "Turns info".
    Series3->setActive(false);
}

void DiagramPanel::setBetActive(bool active) {
    if (Series3)
        Series3->setActive(active);
}

void DiagramPanel::showGame() {
    if (!m_built)
        return;
    for (int c = 0; c < ChartCount; ++c)
        for (int bar = 0; bar < barCount(ChartId(c)); ++bar)
            showTally(ChartId(c), bar);
    // A replaced game may be on another wheel, so the bars are rebuilt, not just updated.
    if (Series3)
        Series3->showWheel();
    showDifferenceLabels();
    showExtremes();
}

void DiagramPanel::showTally(ChartId chart, int bar) {
    if (TallyChartView* c = m_tallies[static_cast<std::size_t>(chart)])
        c->showTally(bar);
}

void DiagramPanel::spinStep(SpinStep step, int detail) {
    if (!m_built)
        return;
    // Other steps change nothing on this panel.
    switch (step) {
    case SpinStep::Family: {
        const auto f = Family(detail);
        // A negative category means the number raises no bar of that family.
        if (const int category = categoryOf(f, m_game.lastNumber()); category >= 0)
            showTally(chartOf(f), category);
        break;
    }
    case SpinStep::WinLoss: {
        // The newest record is read; this step comes only after one was added. Bar 0 is WIN, any
        // other result bar 1.
        const bool won = m_game.winLossAt(m_game.winLossCount() - 1) == PendingResult::Won;
        showTally(ChartId::WinLoss, won ? 0 : 1);
        break;
    }
    case SpinStep::BetBar:
        // For this step detail is the spin's number.
        if (Series3)
            Series3->showHits(detail);
        break;
    case SpinStep::Differences:
        showDifferenceLabels();
        break;
    case SpinStep::Extremes:
        showExtremes();
        break;
    default:
        break;
    }
}

void DiagramPanel::spinTakenBack(const TakenBack& spin) {
    if (!m_built)
        return;
    // spin.number is used, not the game's last number, which now names the spin before; each chart
    // re-reads the lowered tally.
    for (Family f : Families)
        if (const int category = categoryOf(f, spin.number); category >= 0)
            showTally(chartOf(f), category);
    // spin.won picks the bar that just lost its tally.
    if (spin.winLoss)
        showTally(ChartId::WinLoss, spin.won ? 0 : 1);
    if (Series3)
        Series3->showHits(spin.number);
    // The labels are re-read whole, since the game has already put them back.
    showDifferenceLabels();
    showExtremes();
}

// "Diff: " and bar 1 minus bar 0, once a spin has written them.
void DiagramPanel::showDifferenceLabels() {
    for (int i = 0; i < DifferenceCount; ++i)
        differenceLabels[static_cast<std::size_t>(i)]->setFittedText(
            m_game.differencesShown() ? u"Diff: "_s + QString::number(m_game.difference(i))
                                      : u"Difference"_s);
}

// An extreme the last spin has pushed further shows in maroon until the next spin.
void DiagramPanel::showExtremes() {
    auto show = [](FitLabel* l, std::int64_t value, bool isNew) {
        l->setFittedText(QString::number(value));
        // Most spins change neither colour: only what changed is set again.
        const QColor colour = isNew ? QColor(0x80, 0x00, 0x00) : QColor(0, 0, 0);
        // Skips setPalette when the colour is already right, avoiding a palette change and repaint
        // on most spins.
        if (l->palette().color(QPalette::WindowText) != colour) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, colour);
            l->setPalette(p);
        }
    };
    for (int i = 0; i < DifferenceCount; ++i) {
        const Extremes& e = m_game.extremes(i);
        show(maxLabels[static_cast<std::size_t>(i)], e.max, e.maxNew);
        show(minLabels[static_cast<std::size_t>(i)], e.min, e.minNew);
    }
}

} // namespace vq
