#include "shell/chartkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace vq {

const ChartKit* chartKitIn(const QString& folder, QString* why) {
    // Only the program's own folders are searched, never the working folder
    // or a path from the environment.
    QLibrary library(QDir(folder).filePath(u"velquard_charts"_s));
    auto* entry = reinterpret_cast<VelquardChartKitEntry*>(library.resolve(VelquardChartKitSymbol));
    if (!entry) {
        if (why)
            *why = library.errorString();
        return nullptr;
    }
    // Stays loaded for the rest of the run: the charts made from it live on.
    return entry();
}

const ChartKit* chartKit(QString* why) {
    static const ChartKit* kit = nullptr;
    static QString reason;
    static bool looked = false;
    if (!looked) {
        looked = true;
        // Linked in already (the tests and benchmarks are).
        if (auto* entry = reinterpret_cast<VelquardChartKitEntry*>(
                dlsym(RTLD_DEFAULT, VelquardChartKitSymbol)))
            kit = entry();
        const QString home = QCoreApplication::applicationDirPath();
        for (const QString& folder : {home, home + u"/../lib/velquard"_s}) {
            if (kit)
                break;
            QString failed;
            kit = chartKitIn(folder, &failed);
            if (!kit)
                reason += (reason.isEmpty() ? QString() : u"\n"_s) + failed;
        }
    }
    if (!kit && why)
        *why = reason;
    return kit;
}

} // namespace vq
