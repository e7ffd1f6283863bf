// The diagram panel: six tally charts, and on the three even-money charts the
// difference of their two tallies with its lowest and highest value.

#include "shell/chartkit.h"
#include "shell/fonts.h"
#include "shell/overlaychart.h"
#include "shell/tform2.h"
#include "tracking/fitlabel.h"
#include "tracking/game.h"
#include "tracking/meter.h"
#include "tracking/tallychart.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A label at (x, y) of a chart, counted from the chart's top-left corner. It
// stands on the panel over the chart rather than inside the chart's view, so
// that screen readers find it there like any other label of the window.
vq::FitLabel* chartLabel(QWidget* chart, const char16_t* name, const QString& text, int x, int y) {
    auto* l = new vq::FitLabel(text, chart->parentWidget());
    l->setObjectName(QString::fromUtf16(name));
    l->setFont(vq::tahoma(13, true));
    l->move(chart->pos() + QPoint(x, y));
    l->adjustSize();
    return l;
}

} // namespace

void TForm2::buildDiagram() {
    DiagPanel = new QFrame(RzPanel5);
    DiagPanel->setObjectName(u"DiagPanel"_s);
    DiagPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (!buildChartsLate)
        buildDiagramContent();
}

// The charts, their labels and the overlay: the costly part of the window,
// hidden in the compact view the program starts in.
void TForm2::buildDiagramContent() {

    using vq::BarSpec;
    using vq::ChartId;
    struct ChartSpec {
        ChartId id;
        const char16_t* name;
        QString title;
        QRect rect;
        QColor end;
        std::vector<BarSpec> bars;
    };
    const QColor moneyGreen(0xC0, 0xDC, 0xC0), infoBk(0xFF, 0xFF, 0xE1), skyBlue(0xA6, 0xCA, 0xF0);
    const ChartSpec specs[] = {
        {ChartId::Columns, u"ColChart", u"Columns"_s, {10, 10, 343, 103}, QColor(0xF3, 0xF3, 0xF3),
         {{u"(column 1)"_s, QColor(0x80, 0x00, 0x80)},
          {u"(column 2)"_s, QColor(0xC9, 0x1C, 0xF4)},
          {u"(column 3)"_s, QColor(0xFF, 0xD7, 0xFF)}}},
        {ChartId::Dozens, u"DChart", u"Dozens"_s, {10, 118, 343, 103}, QColor(0xCC, 0xFF, 0xFF),
         {{u"(1st 12)"_s, QColor(0x80, 0x80, 0x00)},
          {u"(2st 12)"_s, QColor(0xCA, 0xCA, 0x00)},
          {u"(3st 12)"_s, QColor(0xFB, 0xFB, 0x00)}}},
        {ChartId::WinLoss, u"WLChart", u"Win and Loose"_s, {10, 227, 343, 103}, QColor(0xFF, 0xFF, 0x00),
         {{u"WIN"_s, QColor(0x00, 0x80, 0x40)}, {u"LOOSE"_s, QColor(0xC0, 0xC0, 0xC0)}}},
        {ChartId::BlackRed, u"BRChart1", u"Black and Red"_s, {359, 10, 292, 103}, moneyGreen,
         {{u"(Black)"_s, QColor(0x4F, 0x5B, 0x55)}, {u"(Red)"_s, QColor(0xC1, 0x00, 0x00)}}},
        {ChartId::EvenOdd, u"EOChart", u"Even and Odd"_s, {359, 118, 292, 103}, infoBk,
         {{u"(Even)"_s, QColor(0x00, 0x80, 0x80)}, {u"(Odd)"_s, QColor(0x00, 0x40, 0x80)}}},
        {ChartId::Halves, u"BSChart", u"(1 to 18) or (19 to 36)"_s, {359, 227, 292, 103}, skyBlue,
         {{u"(1-18)"_s, QColor(0xFF, 0xFF, 0x80)}, {u"(19-36)"_s, QColor(0x80, 0x00, 0x40)}}},
    };
    m_diagramBuilt = true; // once, charts or not
    m_chartKit = chartSource ? chartSource(&m_noCharts) : vq::chartKit(&m_noCharts);
    // Without the charts library, sunken panels stand where the charts would
    // and hold the difference labels, which still follow the game.
    std::array<QWidget*, vq::ChartCount> hosts{};
    for (const ChartSpec& s : specs) {
        QWidget* host = nullptr;
        if (m_chartKit) {
            vq::TallyChart* chart =
                m_chartKit->tallyChart(m_game, s.id, s.title, s.end, s.bars, DiagPanel);
            charts[static_cast<std::size_t>(s.id)] = chart;
            host = chart;
        } else {
            auto* panel = new QFrame(DiagPanel);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            host = panel;
        }
        host->setObjectName(QString::fromUtf16(s.name));
        host->setGeometry(s.rect);
        hosts[static_cast<std::size_t>(s.id)] = host;
    }
    if (!m_chartKit) {
        qWarning("velquard: no charts: %s", qPrintable(m_noCharts));
        auto* why = new QLabel(u"The charts could not be loaded.\n"_s + m_noCharts, DiagPanel);
        why->setObjectName(u"NoChartsLabel"_s);
        why->setWordWrap(true);
        why->setGeometry(12, 335, 640, 40);
    }
    BRChart1 = charts[static_cast<std::size_t>(ChartId::BlackRed)];
    EOChart = charts[static_cast<std::size_t>(ChartId::EvenOdd)];
    BSChart = charts[static_cast<std::size_t>(ChartId::Halves)];
    ColChart = charts[static_cast<std::size_t>(ChartId::Columns)];
    DChart = charts[static_cast<std::size_t>(ChartId::Dozens)];
    WLChart = charts[static_cast<std::size_t>(ChartId::WinLoss)];

    auto host = [&hosts](ChartId id) { return hosts[static_cast<std::size_t>(id)]; };
    struct DiffSpec {
        QWidget* chart;
        const char16_t* diff;
        int diffTop;
        const char16_t* minCaption;
        const char16_t* min;
        const char16_t* maxCaption;
        const char16_t* max;
    };
    const DiffSpec diffs[3] = {
        {host(ChartId::BlackRed), u"BRLabel", 52, u"Label6", u"BRMin", u"Label7", u"BRMax"},
        {host(ChartId::EvenOdd), u"EOLabel", 52, u"Label8", u"EOMin", u"Label9", u"EOMax"},
        {host(ChartId::Halves), u"BSlabel", 51, u"Label10", u"BSMin", u"Label11", u"BSMax"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const DiffSpec& d = diffs[i];
        differenceLabels[i] = chartLabel(d.chart, d.diff, u"Difference"_s, 208, d.diffTop);
        chartLabel(d.chart, d.minCaption, u"Min:"_s, 209, 67);
        minLabels[i] = chartLabel(d.chart, d.min, u"0"_s, 240, 67);
        chartLabel(d.chart, d.maxCaption, u"Max:"_s, 209, 83);
        maxLabels[i] = chartLabel(d.chart, d.max, u"0"_s, 240, 83);
    }

    buildOverlay();
    buildBetChart();
    showStatistics();
}

void TForm2::ensureDiagram() {
    if (m_diagramBuilt)
        return;
    buildDiagramContent();
    attachPopupMenu(Chart1);
    buildBankroll(); // the money series, empty as the game begins
}

bool TForm2::event(QEvent* event) {
    // Built late, the charts come right after the window's first paint, so
    // the player sees the window first and finds them ready at the first spin.
    if (event->type() == QEvent::Paint && !m_diagramBuilt)
        QTimer::singleShot(0, this, &TForm2::ensureDiagram);
    return QWidget::event(event);
}

// The statistics shown as the game holds them, so that a window made at any
// point of a game shows all of it. The charts have read their tallies already.
void TForm2::showStatistics() {
    for (int i = 0; i < vq::MeterCount; ++i)
        meters[static_cast<std::size_t>(i)]->setValue(m_game.meter(static_cast<vq::MeterId>(i)));
    if (m_game.differencesShown())
        showDifferenceLabels();
    for (int i = 0; i < vq::DifferenceCount; ++i)
        showExtremes(i);
}

// The core has raised the tally already; the chart shows its new value, and
// with it all its marks (the total has changed) and its legend.
void TForm2::RaiseTally(vq::ChartId chart, int bar) {
    if (vq::TallyChart* c = charts[static_cast<std::size_t>(chart)])
        m_chartKit->showTally(c, bar);
}

void TForm2::UpdateDifferenceLabels() {
    m_game.updateDifferences();
    showDifferenceLabels();
}

void TForm2::showDifferenceLabels() {
    for (int i = 0; i < vq::DifferenceCount; ++i) {
        differenceLabels[static_cast<std::size_t>(i)]->setFittedText(
            u"Diff: "_s + QString::number(m_game.difference(i)));
    }
}

void TForm2::UpdateDifferenceExtremes() {
    m_game.updateExtremes();
    for (int i = 0; i < vq::DifferenceCount; ++i)
        showExtremes(i);
}

// An extreme the last spin has pushed further shows in maroon until the next spin.
void TForm2::showExtremes(int i) {
    const vq::Extremes& e = m_game.extremes(i);
    // Most spins change neither: only what changed is set again.
    auto show = [](vq::FitLabel* l, std::int64_t value, bool isNew) {
        l->setFittedText(QString::number(value));
        const QColor colour = isNew ? QColor(0x80, 0x00, 0x00) : QColor(0, 0, 0);
        if (l->palette().color(QPalette::WindowText) != colour) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, colour);
            l->setPalette(p);
        }
    };
    show(maxLabels[static_cast<std::size_t>(i)], e.max, e.maxNew);
    show(minLabels[static_cast<std::size_t>(i)], e.min, e.minNew);
}
