#include "skin/fonts.h"

#include <QFile>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <future>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

std::future<void>& warmUp() {
    static std::future<void> f;
    return f;
}

} // namespace

// Loading the configuration (parsing its files and mapping the font caches)
// is most of what the first font costs, and it needs nothing from Qt, so it
// runs beside the start of the application.
void startFontWarmUp() {
    if (!warmUp().valid())
        warmUp() = std::async(std::launch::async, [] { FcInit(); });
}

void loadFonts() {
    static bool done = false;
    if (done)
        return;
    done = true;
    if (warmUp().valid())
        warmUp().wait();
    if (QFontDatabase::hasFamily(u"Tahoma"_s))
        return;
    for (const QString& path : {u"/usr/share/wine/fonts/tahoma.ttf"_s,
                                u"/usr/share/wine/fonts/tahomabd.ttf"_s})
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
}

} // namespace vq
