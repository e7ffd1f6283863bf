#include "maps/views/historygrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>
#include <climits>

namespace vq {

const QColor HistoryGrid::BtnFace{0xF0, 0xF0, 0xF0};
const QColor HistoryGrid::HeaderLineColour{0x80, 0x80, 0x80};

namespace {
constexpr int ColumnPitch = HistoryGrid::ColumnWidth + HistoryGrid::LineWidth;
constexpr int RowPitch = HistoryGrid::RowHeight + HistoryGrid::LineWidth;
constexpr int DataTop = HistoryGrid::HeaderHeight + HistoryGrid::LineWidth;
constexpr int TextMargin = 2;

int toInt(std::size_t n) {
    return static_cast<int>(std::min<std::size_t>(n, INT_MAX));
}
} // namespace

HistoryGrid::HistoryGrid(const MapSource& source, HistoryGridStyle style, QWidget* parent)
    : QAbstractScrollArea(parent), m_source(source), m_style(std::move(style)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // 3-D, 2 pixels a side
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every pixel of the viewport is painted here; the background moves with
    // the grid, not with its rows, so scrolling repaints rather than blits.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(ColumnPitch);
}

void HistoryGrid::insertTopRow() {
    ++m_inserted;
    // The scroll bar counts rows from the top, so its value (the first visible
    // row) is kept as the range grows.
    updateScrollBars();
    viewport()->update();
}

void HistoryGrid::removeTopRow() {
    if (m_inserted == 0)
        return;
    --m_inserted;
    updateScrollBars();
    viewport()->update();
}

void HistoryGrid::showAllRows() {
    m_inserted = m_source.itemCount();
    updateScrollBars();
    viewport()->update();
}

HistoryCell HistoryGrid::cellAt(std::size_t row, int column) const {
    if (row < 1 || row > m_inserted || column < 0 || column >= columnCount())
        return {};
    const MapCell cell = m_source.cell(m_inserted - row, column);
    return {cell.painted ? QColor::fromRgb(cell.rgb) : QColor(), cell.text};
}

int HistoryGrid::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

int HistoryGrid::visibleRowCount() const {
    return std::max(1, (viewport()->height() - DataTop) / RowPitch);
}

int HistoryGrid::contentWidth() const {
    return columnCount() * ColumnPitch;
}

QColor HistoryGrid::backgroundAt(int y) const {
    const int span = std::max(1, height());
    const double t = std::clamp(static_cast<double>(y) / span, 0.0, 1.0);
    const auto mix = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(mix(m_style.topColour.red(), BtnFace.red()),
                  mix(m_style.topColour.green(), BtnFace.green()),
                  mix(m_style.topColour.blue(), BtnFace.blue()));
}

void HistoryGrid::updateScrollBars() {
    QScrollBar* v = verticalScrollBar();
    const int visible = visibleRowCount();
    v->setPageStep(visible);
    const int max = std::max(0, toInt(rowCount()) - visible);
    {
        // A range change makes the scroll area lay out its bars again on the
        // next turn of the event loop. With a bar that was needed and still
        // is, nothing would move, and a long game would pay for it on every
        // row; the bar itself still repaints with its new range.
        const bool unchanged = v->maximum() > 0 && max > 0;
        const QSignalBlocker quiet(unchanged ? v : nullptr);
        v->setRange(0, max);
    }

    QScrollBar* h = horizontalScrollBar();
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, contentWidth() - viewport()->width()));
}

void HistoryGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void HistoryGrid::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    updateScrollBars();
}

void HistoryGrid::scrollContentsBy(int, int) {
    viewport()->update();
}

void HistoryGrid::paintHeader(QPainter& p, int xOffset) {
    p.setFont(font());
    for (int c = 0; c < columnCount(); ++c) {
        const QRect r(xOffset + c * ColumnPitch, 0, ColumnWidth, HeaderHeight);
        QStyleOptionHeader opt;
        opt.initFrom(viewport());
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        opt.rect = r;
        opt.orientation = Qt::Horizontal;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, viewport());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(TextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   m_style.headers[c]);
        p.fillRect(r.right() + 1, 0, LineWidth, HeaderHeight + LineWidth, HeaderLineColour);
        p.fillRect(r.left(), HeaderHeight, ColumnPitch, LineWidth, HeaderLineColour);
    }
}

void HistoryGrid::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QRect dirty = event->rect();

    // The gradient is laid over the whole grid, frame included, so each cell
    // shows the slice at its own height and the colour runs on across rows.
    const int top = -viewport()->y();
    QLinearGradient gradient(0, top, 0, top + height());
    gradient.setColorAt(0, m_style.topColour);
    gradient.setColorAt(1, BtnFace);
    p.fillRect(dirty, gradient);

    const int xOffset = -horizontalScrollBar()->value();
    if (dirty.top() < DataTop)
        paintHeader(p, xOffset);

    // Only the rows that meet the dirty area.
    const int first = firstVisibleRow();
    const int rows = toInt(rowCount());
    const int fromK = std::max(0, (dirty.top() - DataTop) / RowPitch);
    const int toK = std::max(0, (dirty.bottom() - DataTop) / RowPitch);
    p.setFont(m_style.textFont);
    for (int k = fromK; k <= toK && first + k < rows; ++k) {
        const std::size_t row = static_cast<std::size_t>(first + k) + 1;
        const int y = DataTop + k * RowPitch;
        for (int c = 0; c < columnCount(); ++c) {
            const int x = xOffset + c * ColumnPitch;
            const QRect cellRect(x, y, ColumnWidth, RowHeight);
            const HistoryCell cell = cellAt(row, c);
            if (cell.colour.isValid())
                p.fillRect(cellRect, cell.colour);
            if (!cell.text.isEmpty()) {
                p.setPen(m_style.textColour);
                p.drawText(cellRect.adjusted(TextMargin, TextMargin, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop, cell.text);
            }
            p.fillRect(x + ColumnWidth, y, LineWidth, RowPitch, m_style.lineColour);
            p.fillRect(x, y + RowHeight, ColumnPitch, LineWidth, m_style.lineColour);
        }
    }
}

} // namespace vq
