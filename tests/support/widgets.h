#pragma once
// A window's widget as the tests find it: by its object name, as screen
// readers and the player's tools know it, never through a member. A widget
// that is not there ends the test at once, naming what was looked for.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace vq::test {

template <typename W> W* find(const QObject& in, const QString& name) {
    W* w = in.findChild<W*>(name);
    if (!w)
        qFatal("%s has no %s named %s", qPrintable(in.objectName()),
               W::staticMetaObject.className(), qPrintable(name));
    return w;
}

} // namespace vq::test
