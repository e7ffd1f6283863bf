#pragma once
// A window beside the main window (the wheel, bets and systems windows):
// the program's own title bar with close, which only hides it, and
// minimise; a size the player may change with a grip in the corner: larger
// where the content gains from room, smaller down to a least size, what it
// shows scrolling then (the program makes it smaller too where the screen
// has no room beside the other windows); the program's icon and font. It never ends the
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
class QScrollArea;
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
    // The size it has with room for all it shows (or the larger size the
    // player gave it), title bar included.
    QSize wholeSize() const;
    // The least size of what it shows that it may be made (that far it
    // may be made smaller by the program, to share the screen).
    static constexpr QSize LeastClient{300, 176};

protected:
    // Under the title bar, the whole width.
    QRect clientRect() const;
    // What the window shows, at its whole size; in a smaller window it
    // scrolls. Called again with new content, the old one is gone.
    void setContent(QWidget* content);
    // The player may make the window larger too: `content`, laid out, fills
    // the window as it changes, down to `minimumClient`; below that it scrolls.
    void setResizable(const QSize& minimumClient, QWidget* content);
    void resizeEvent(QResizeEvent* event) override;
    // Shows the figures now, or once the window shows.
    void figuresChanged();
    virtual void showFigures() = 0;
    void showEvent(QShowEvent* event) override;

private:
    void showGrip();

    bool m_behind = false;
    bool m_grows = false;
    QSize m_wholeClient;
    QScrollArea* m_scroll = nullptr;
    QSizeGrip* m_grip = nullptr;
};

} // namespace vq
