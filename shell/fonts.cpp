/*
 * Makes Tahoma available: loadFonts registers Wine's copies of the regular and bold faces, once
 * per run and only when the system lacks the family, and tahoma builds a font of it at a pixel
 * size.
 */
#include "shell/fonts.h"

#include <QFile>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace vq {

void loadFonts() {
    static bool done = false;
    if (done)
        return;
    done = true;
    if (QFontDatabase::hasFamily(u"Tahoma"_s))
        return;
    for (const QString& path : {u"/usr/share/wine/fonts/tahoma.ttf"_s,
                                u"/usr/share/wine/fonts/tahomabd.ttf"_s})
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
}

QFont tahoma(int pixelSize, bool bold) {
    QFont f(u"Tahoma"_s);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace vq
