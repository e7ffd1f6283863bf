/*
 * Gives screen readers a named frame for the program's top-level windows and a caption-named combo
 * box, through a factory Qt asks for each object's accessible interface. For any other object the
 * factory returns null, so Qt falls back to its own interface. installAccessibility registers the
 * factory once per process; later calls do nothing.
 */
#include "skin/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        // An accessible name set on the window wins; only without one does the title stand in.
        // Every other text comes from the base class.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// The combo box with its list as its one child, as Qt's own, but named by
// its caption.
class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(u"activated(int)"_s);
    }
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return box()->accessibleName();
        case QAccessible::Value:
            // An editable box reports what is typed in its line edit, which may differ from any
            // item; a plain box reports the current item's text.
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        // Index 0 is the popup list and any other index gives null, which matches the child count
        // of one.
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded follows whether the popup list is on screen at the moment of the question.
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        // Show-menu and press both open the popup; they come ahead of the base class's actions.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    // The class name is checked together with isWindow, so such a widget placed inside another
    // keeps Qt's default interface.
    if ((className == u"TForm2"_s || className == u"TForm3"_s ||
         className == u"vq::ToolWindow"_s) &&
        w->isWindow())
        return new WindowAccessible(w);
    if (className == u"QComboBox"_s)
        return new ComboAccessible(static_cast<QComboBox*>(w));
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The lambda runs only on the first call; C++ initializes a function-local static once, even
    // across threads.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace vq
