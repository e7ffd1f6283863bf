/*
 * Builds the pieces every tool window shares: labels whose accessible name follows their text,
 * read-only tables that sort from the keyboard and show cut-off cells whole as tooltips, and the
 * ToolWindow base itself. A ToolWindow puts a TitleBar at its top, a scroll area holding its
 * content in clientRect() below it, and a size grip in its bottom-right corner; resizeEvent keeps
 * both placed. setContent, or setResizable, which sets m_grows first, derives the size limits from
 * the whole client size. figuresChanged either calls showFigures at once or sets m_behind, which
 * showEvent clears before calling showFigures.
 */
#include "skin/toolwindow.h"

#include "skin/accessibility.h"
#include "skin/fonts.h"
#include "skin/titlebar.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSizeGrip>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

// Returns early on an unchanged text, so neither setText nor setAccessibleName runs again for it.
void setLabelText(QLabel* label, const QString& text) {
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleName(text);
}

// Without `stands` the label keeps the font it inherits from its parent.
QLabel* toolLabel(QWidget* parent, const char16_t* name, bool stands) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf16(name));
    if (stands)
        l->setFont(tahoma(12, true));
    return l;
}

namespace {

// Space in a sortable table sorts by the column of the current cell.
class KeyboardSort final : public QObject {
public:
    // Parented to the table, so it is deleted with it; it sees the table's key presses and every
    // change of the sort indicator, whether from Space or from a click on the header.
    explicit KeyboardSort(QTableView* table) : QObject(table), m_table(table) {
        table->installEventFilter(this);
        connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                &KeyboardSort::describe);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only an unmodified Space is taken, and only while sorting is enabled; every other event
        // goes on to the table.
        if (event->type() != QEvent::KeyPress || !m_table->isSortingEnabled())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        const QModelIndex at = m_table->currentIndex();
        // With no current cell the first column is sorted.
        const int column = at.isValid() ? at.column() : 0;
        const QHeaderView* header = m_table->horizontalHeader();
        // Only Space on the column already sorted ascending turns it descending; e.g. column 2
        // ascending: Space on 2 gives descending, Space again ascending, Space on 3 ascending.
        const Qt::SortOrder order =
            header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
                ? Qt::DescendingOrder
                : Qt::AscendingOrder;
        m_table->sortByColumn(column, order);
        // Returning true keeps the table from handling the Space as well.
        return true;
    }

private:
    void describe(int column, Qt::SortOrder order) {
        // The column sorted by takes the room of its arrow too: its
        // caption is never cut by it.
        QHeaderView* header = m_table->horizontalHeader();
        // The last column is skipped because it stretches over the rest; a section is only widened
        // to its hint, never narrowed.
        if (column != header->count() - 1 &&
            header->sectionSize(column) < header->sectionSizeHint(column))
            header->resizeSection(column, header->sectionSizeHint(column));
        const QString name =
            m_table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        m_table->setAccessibleDescription(
            u"Sorted by %1, %2. Left and Right choose a column, Space sorts by it."_s.arg(
                name, order == Qt::AscendingOrder ? u"ascending"_s : u"descending"_s));
        // The DescriptionChanged event makes screen readers notice the new description while focus
        // stays on the table.
        QAccessibleEvent changed(m_table, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }

    QTableView* m_table;
};

// A cell too narrow for its text shows the whole text as its tooltip (a
// screen reader reads it whole already: a cell's name is its text).
class WholeTextTips final : public QObject {
public:
    explicit WholeTextTips(QTableView* table) : QObject(table), m_table(table) {
        // Tooltip events for the cells arrive at the viewport, with positions in its coordinates,
        // which indexAt expects.
        table->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = m_table->indexAt(help->pos());
        const QString text = at.data(Qt::DisplayRole).toString();
        // E.g. a 60-pixel cell leaves 52 pixels of room, so a text 53 pixels wide gets the tip.
        const int room = m_table->visualRect(at).width() - 8; // the cell's margins
        // A point outside any cell, a cell whose model gives its own tooltip, or a text that fits
        // goes on to the default tooltip handling.
        if (!at.isValid() || at.data(Qt::ToolTipRole).isValid() ||
            m_table->fontMetrics().horizontalAdvance(text) <= room) {
            return false;
        }
        // Passing the cell's rectangle makes the tip go away once the mouse leaves that cell.
        QToolTip::showText(help->globalPos(), text, m_table->viewport(), m_table->visualRect(at));
        return true;
    }

private:
    QTableView* m_table;
};

} // namespace

QTableView* toolTable(QWidget* parent, const QString& name, const QString& said,
                      QAbstractItemModel* model, std::initializer_list<int> widths) {
    auto* t = new QTableView(parent);
    t->setTabKeyNavigation(false);
    // Both helpers are children of the table and live as long as it does.
    new KeyboardSort(t);
    new WholeTextTips(t);
    t->setObjectName(name);
    t->setAccessibleName(said);
    t->setModel(model);
    t->verticalHeader()->hide();
    // Rows are a fixed ToolRowHeight high and cannot be resized by the player.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(ToolRowHeight);
    QHeaderView* header = t->horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(24);
    header->setDefaultSectionSize(24); // the last column may be narrower than the default
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setWordWrap(false);
    // Widths go to the columns in order from the first; columns past the list keep the default of
    // 24.
    int c = 0;
    for (int w : widths)
        t->setColumnWidth(c++, w);
    // Set after the widths, so the last column takes whatever width is left.
    header->setStretchLastSection(true);
    return t;
}

ToolWindow::ToolWindow(const QString& name, const QString& title, const QSize& client,
                       QWidget* parent)
    : QWidget(parent), m_wholeClient(client) {
    installAccessibility();
    loadFonts();
    setObjectName(name);
    setWindowTitle(title);
    setFont(tahoma(11));
    // Closing it only hides it; only the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window that has the keyboard keeps it; setVisible handles platforms that activate the
    // window anyway.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(programIcon());
    // A client of 300 by 176 makes a window of 300 by 200.
    setFixedSize(client.width(), TitleBar::Height + client.height());
    auto* titleBar = new TitleBar(this, TitleBar::Close | TitleBar::Minimise);
    // Close hides the window, in line with WA_QuitOnClose being off.
    connect(titleBar, &TitleBar::closeClicked, this, &QWidget::hide);
    connect(titleBar, &TitleBar::minimiseClicked, this, &QWidget::showMinimized);
}

QRect ToolWindow::clientRect() const {
    return QRect(0, TitleBar::Height, width(), height() - TitleBar::Height);
}

QSize ToolWindow::wholeSize() const {
    const QSize whole(m_wholeClient.width(), TitleBar::Height + m_wholeClient.height());
    // A resizable window the player enlarged reports its present size wherever larger; e.g. whole
    // 400x224 and size 500x200 give 500x224.
    return m_grows ? whole.expandedTo(size()) : whole;
}

void ToolWindow::setContent(QWidget* content) {
    // The scroll area is made on the first call and reused after.
    if (!m_scroll) {
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(u"ContentScroll"_s);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to what it shows
        m_scroll->setGeometry(clientRect());
    }
    // The same widget is not put in again, since setWidget on a new one deletes the old.
    if (m_scroll->widget() != content)
        m_scroll->setWidget(content);
    // A fixed window keeps its content at its whole size so the area scrolls it; a resizable one
    // lets the area stretch the content down to the minimum set in setResizable.
    m_scroll->setWidgetResizable(m_grows);
    if (!m_grows)
        content->setFixedSize(m_wholeClient);
    const QSize whole = wholeSize();
    // Each direction takes the smaller of the whole and LeastClient, plus the title bar; e.g. a
    // whole client of 250x400 gives a minimum of 250x200.
    setMinimumSize(std::min(whole.width(), LeastClient.width()),
                   TitleBar::Height + std::min(m_wholeClient.height(), LeastClient.height()));
    // A fixed window cannot grow past its whole size; a resizable one has no maximum.
    if (m_grows)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        setMaximumSize(whole);
    showGrip();
}

void ToolWindow::setResizable(const QSize& minimumClient, QWidget* content) {
    // Set before setContent, which reads it to choose stretching content and no maximum.
    m_grows = true;
    content->setMinimumSize(minimumClient);
    content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setContent(content);
}

void ToolWindow::showGrip() {
    if (!m_grip) {
        m_grip = new QSizeGrip(this);
        m_grip->setObjectName(u"SizeGrip"_s);
        m_grip->setAccessibleName(u"Resize"_s);
        m_grip->resize(m_grip->sizeHint());
    }
    // Placed in the bottom-right corner and raised so its sibling, the scroll area, never covers
    // it.
    m_grip->move(width() - m_grip->width(), height() - m_grip->height());
    m_grip->raise();
}

void ToolWindow::resizeEvent(QResizeEvent* event) {
    if (m_scroll)
        m_scroll->setGeometry(clientRect());
    if (m_grip)
        showGrip();
    QWidget::resizeEvent(event);
}

void ToolWindow::setVisible(bool visible) {
    // The previous window is noted only when a hidden window is shown while another is active;
    // otherwise nothing follows the show. QPointer turns null if that window is deleted while
    // events are processed.
    const QPointer<QWidget> active = visible && !isVisible() && QApplication::activeWindow() != this
                                         ? QApplication::activeWindow()
                                         : nullptr;
    QWidget::setVisible(visible);
    if (!active)
        return;
    // Non-input events are processed so a platform that activates the new window does so now; if
    // it did, the earlier window is activated again and its events processed, all before
    // setVisible returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (isActiveWindow() && active && active->isVisible()) {
        active->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void ToolWindow::figuresChanged() {
    // A hidden window only notes it is behind, so showFigures does no work nobody would see.
    if (isVisible())
        showFigures();
    else
        m_behind = true;
}

void ToolWindow::showEvent(QShowEvent* event) {
    // The window catches up once, before the base class handles the show.
    if (m_behind) {
        m_behind = false;
        showFigures();
    }
    QWidget::showEvent(event);
}

} // namespace vq
