#pragma once
// What a chart draws that a screen reader reads as objects of their own: each
// bar with its label, tally and mark, the money line's marked points. A chart
// view is one widget to assistive tools; these become its children, each named
// by the text a player reads there and placed where it is drawn. Their texts
// are asked for when a tool wants them, so a spin costs nothing for them while
// no tool listens.

#include <QRect>
#include <QString>

class QWidget;

namespace vq {

class ChartItems {
public:
    virtual ~ChartItems() = default;
    virtual int itemCount() const = 0;
    virtual QString itemText(int i) const = 0;
    virtual QRect itemRect(int i) const = 0; // in the coordinates of the view
};

// The items become accessible children of the view, after those added before.
// A view must be known here before anything asks for its accessible interface
// (items may be null: the view is known, its items come later). The items end
// with the object that implements them, or with the view.
void addAccessibleItems(QWidget* view, const ChartItems* items);

// Tells a listening tool that the texts of the view's items have changed.
void accessibleItemsChanged(QWidget* view);

} // namespace vq
