#pragma once
// The keyboard handed back where it was. Made before a dialog, a message or
// a progress takes the keyboard, it gives the keyboard back, when it goes,
// to the widget that had it, at once: its window becomes the active one in
// the program's own state as well as being asked of the desktop, so the
// next key the player presses (queued behind the dialog on a slow machine)
// goes to that widget, not to nowhere.

#include <QPointer>
#include <QWidget>

namespace vq {

class KeyboardBack {
public:
    KeyboardBack();
    ~KeyboardBack();
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

    // The keyboard back now.
    void giveBack();

private:
    QPointer<QWidget> m_had;
};

} // namespace vq
