#include "shell/chartloader.h"

#include "tracking/views/chartplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

using namespace Qt::StringLiterals;

namespace vq {

ChartPlugin* PluginCharts::loadFrom(const QString& folder, QString* why) {
    // A full path: the loader looks nowhere else (not in the working folder,
    // nor in a path from the environment).
    QPluginLoader loader(QDir(folder).absoluteFilePath(u"libvelquard_charts.so"_s));
    QObject* instance = loader.instance();
    auto* plugin = qobject_cast<ChartPlugin*>(instance);
    if (!plugin && why)
        *why = instance ? u"%1: not the program's charts"_s.arg(loader.fileName())
                        : loader.errorString();
    // Stays loaded for the rest of the run: the charts made from it live on.
    return plugin;
}

ChartPlugin* PluginCharts::charts(QString* why) {
    if (!m_looked) {
        m_looked = true;
        const QString home = QCoreApplication::applicationDirPath();
        for (const QString& folder : {home, home + u"/../lib/velquard"_s}) {
            QString failed;
            m_plugin = loadFrom(folder, &failed);
            if (m_plugin)
                break;
            m_why += (m_why.isEmpty() ? QString() : u"\n"_s) + failed;
        }
    }
    if (!m_plugin && why)
        *why = m_why;
    return m_plugin;
}

} // namespace vq
