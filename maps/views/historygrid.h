#pragma once
// A history grid of the maps window: a header row over one row per recorded
// item, newest on top, and the empty start row at the bottom.
//
// The grid keeps no cells. It knows only how many rows went into it; a cell is
// asked from its source when it comes into view. With R rows inserted, data
// row r (1 = newest) shows item R - r of the source (0 = the oldest), and row
// R + 1 is the start row, which is never written. Inserting a row therefore
// costs the same whatever the length of the game, and a paint touches only the
// rows on screen.

#include "maps/historysources.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace vq {

struct HistoryCell {
    QColor colour; // invalid: no colour of its own, the background shows
    QString text;
};

struct HistoryGridStyle {
    QStringList headers; // one per column
    QColor topColour;    // the background gradient runs from this to BtnFace
    QColor lineColour;   // lines between data cells
    QFont textFont;
    QColor textColour;
};

class HistoryGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 15;
    static constexpr int RowHeight = 22;
    static constexpr int ColumnWidth = 26;
    static constexpr int LineWidth = 1;
    static const QColor BtnFace;
    static const QColor HeaderLineColour;

    HistoryGrid(const MapSource& source, HistoryGridStyle style, QWidget* parent = nullptr);

    // Rows inserted so far (the start row not counted).
    std::size_t insertedRows() const { return m_inserted; }
    // Data rows shown, the start row included: insertedRows() + 1.
    std::size_t rowCount() const { return m_inserted + 1; }
    int columnCount() const { return static_cast<int>(m_style.headers.size()); }
    QString headerText(int column) const { return m_style.headers.value(column); }

    // A new row 1 for the newest item; every older row moves down by one. The
    // first visible row keeps its index.
    void insertTopRow();
    // The newest row goes (its spin was taken back); every older row moves up.
    void removeTopRow();
    // Takes as many rows as the source has items: a grid made after the game
    // began, or a game replaced.
    void showAllRows();

    // The content of data row `row` (1 = newest); the start row and rows past
    // it are empty.
    HistoryCell cellAt(std::size_t row, int column) const;

    // Index of the first visible data row, 0 for row 1.
    int firstVisibleRow() const;
    // Data rows that fit fully below the header.
    int visibleRowCount() const;

    // The background behind a point at height y of the grid (0 = its top edge).
    QColor backgroundAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    int contentWidth() const;
    void paintHeader(QPainter& p, int xOffset);

    const MapSource& m_source;
    HistoryGridStyle m_style;
    std::size_t m_inserted = 0;
};

} // namespace vq
