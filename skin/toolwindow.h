#pragma once
// A window beside the main window (the wheel, bets and systems windows):
// the program's own title bar with close, which only hides it, and
// minimise; a fixed size, or one the player may change (a grip in the
// corner) where the content gains from room; the program's icon and font. It never ends the
// program, and it asks not to take the keyboard when it shows; where a
// platform activates every window it shows regardless, the window that had
// the keyboard gets it back before show() returns, so no key the player
// types is lost.
//
// What it shows lies under the title bar (clientRect()). A window that
// follows something that changes while it is hidden only notes that it is
// behind (figuresChanged) and catches up when it shows (showFigures).

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QSizeGrip;
class QTableView;

namespace vq {

// A label whose accessible name is its text, always: screen readers read
// what the player reads.
void setLabelText(QLabel* label, const QString& text);
// A tool window's label, named; `stands` makes it a caption (a size up, bold).
QLabel* toolLabel(QWidget* parent, const char16_t* name, bool stands = false);

// The height of a row of a tool window's table.
constexpr int ToolRowHeight = 19;
// A tool window's read-only table of `model`: rows of ToolRowHeight without
// their header, a row chosen whole, no horizontal scroll bar, the columns
// `widths` wide and the last one the rest. `said` is its name for screen
// readers. It is one stop of Tab: the arrows move inside it, Tab leaves it.
// Once sorting is enabled, it sorts from the keyboard too: Left and Right
// choose a column, Space sorts by it (again: the other way round), and the
// table's description tells screen readers how it is sorted.
QTableView* toolTable(QWidget* parent, const QString& name, const QString& said,
                      QAbstractItemModel* model, std::initializer_list<int> widths);

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(const QString& name, const QString& title, const QSize& client,
               QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    // Under the title bar, the whole width.
    QRect clientRect() const;
    // The player may make the window larger, or smaller down to
    // `minimumClient`; `content`, laid out, fills clientRect() as it changes.
    void setResizable(const QSize& minimumClient, QWidget* content);
    void resizeEvent(QResizeEvent* event) override;
    // Shows the figures now, or once the window shows.
    void figuresChanged();
    virtual void showFigures() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool m_behind = false;
    QWidget* m_content = nullptr;
    QSizeGrip* m_grip = nullptr;
};

} // namespace vq
