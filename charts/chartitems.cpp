/*
 * Keeps a process-wide registry from each chart view to the ChartItems providers added for it, and
 * installs an accessibility factory that gives registered views a ChartAccessible interface. That
 * interface lists the providers' items, joined in adding order, as ItemAccessible children made on
 * first request and cached by index. Each child resolves its index through locate at query time,
 * so names and places follow the providers' current counts. accessibleItemsChanged sends
 * name-change events for cached children still in range.
 */
#include "charts/chartitems.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace vq {

namespace {

struct Provider {
    const ChartItems* items;
    // Once this pointer goes null the provider is skipped, so a dead provider's items are never
    // called.
    QPointer<const QObject> alive; // the view itself, or the object that draws the items
};

QHash<const QWidget*, std::vector<Provider>>& providers() {
    static QHash<const QWidget*, std::vector<Provider>> all;
    return all;
}

// Item i of the view, across its providers in the order they were added.
std::pair<const ChartItems*, int> locate(const QWidget* view, int i) {
    const auto it = providers().constFind(view);
    if (it == providers().cend() || i < 0)
        return {nullptr, -1};
    for (const Provider& p : *it) {
        if (!p.alive || !p.items)
            continue;
        const int n = p.items->itemCount();
        if (i < n)
            return {p.items, i};
        i -= n;
    }
    return {nullptr, -1};
}

// Counts only providers that are alive and have items; an unregistered view has none.
int itemCount(const QWidget* view) {
    const auto it = providers().constFind(view);
    if (it == providers().cend())
        return 0;
    int n = 0;
    for (const Provider& p : *it)
        if (p.alive && p.items)
            n += p.items->itemCount();
    return n;
}

// One drawn item: a read-only text at its place on screen.
class ItemAccessible final : public QAccessibleInterface {
public:
    ItemAccessible(QWidget* view, int index) : m_view(view), m_index(index) {}

    // A cached child stays registered when items shrink, but reports itself invalid until its
    // index is in range again.
    bool isValid() const override { return m_view && m_index < itemCount(m_view); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_view ? m_view->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !m_view)
            return {};
        const auto [items, i] = locate(m_view, m_index);
        return items ? items->itemText(i) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!m_view)
            return {};
        const auto [items, i] = locate(m_view, m_index);
        if (!items)
            return {};
        const QRect r = items->itemRect(i);
        // Providers give view coordinates; accessibility rects are in screen coordinates.
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_view || !m_view->isVisible();
        return s;
    }

private:
    QPointer<QWidget> m_view;
    int m_index;
};

// A chart view: its children are the items it draws.
class ChartAccessible final : public QAccessibleWidget {
public:
    explicit ChartAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Chart) {}
    ~ChartAccessible() override {
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return itemCount(widget()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Children are cached per index so repeated requests return the same registered interface.
        if (const auto it = m_children.constFind(index); it != m_children.cend())
            return QAccessible::accessibleInterface(*it);
        auto* item = new ItemAccessible(widget(), index);
        m_children.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = m_children.cbegin(); it != m_children.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Returns the first child whose screen rect holds the point; this creates interfaces for
        // every item.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

    void itemsChanged() {
        for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
            // Children beyond the current count have no name to report.
            if (it.key() >= childCount())
                continue;
            QAccessibleEvent event(QAccessible::accessibleInterface(it.value()),
                                   QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    // Mutable because the const child() fills the cache.
    mutable QHash<int, QAccessible::Id> m_children;
};

QAccessibleInterface* chartAccessible(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* view = static_cast<QWidget*>(object);
    // Unregistered widgets get null, leaving them to Qt's other factories.
    return providers().contains(view) ? new ChartAccessible(view) : nullptr;
}

} // namespace

void addAccessibleItems(QWidget* view, const ChartItems* items) {
    // The static's initializer installs the factory exactly once, on the first call.
    static const bool installed = (QAccessible::installFactory(chartAccessible), true);
    Q_UNUSED(installed);
    auto& list = providers()[view];
    // Connected only with the view's first provider, so the entry is removed once when the view is
    // destroyed.
    if (list.empty())
        QObject::connect(view, &QObject::destroyed, [view] { providers().remove(view); });
    // Items that are a QObject live as long as that object; otherwise, or when items is null, the
    // view stands in.
    const auto* owner = dynamic_cast<const QObject*>(items);
    list.push_back({items, owner ? owner : view});
}

void accessibleItemsChanged(QWidget* view) {
    // Without a listening tool no interface is queried, so none is created just to send events.
    if (!QAccessible::isActive())
        return;
    if (auto* iface = dynamic_cast<ChartAccessible*>(QAccessible::queryAccessibleInterface(view)))
        iface->itemsChanged();
}

} // namespace vq
