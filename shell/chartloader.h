#pragma once
// Where the window gets its charts: the chart plugin, loaded when the diagram
// is first built. The program loads libvelquard_charts from its own folder
// (the build) or from ../lib/velquard (installed), never from anywhere else;
// tests hand the window charts linked into them, or none.

#include <QString>

class QPluginLoader;

namespace vq {

class ChartPlugin;

class ChartSource {
public:
    virtual ~ChartSource() = default;
    // The charts, or null with the reason in `why`.
    virtual ChartPlugin* charts(QString* why) = 0;
};

class PluginCharts final : public ChartSource {
public:
    // Looked for once; the plugin stays loaded for the rest of the run.
    ChartPlugin* charts(QString* why) override;

    // The plugin from one folder alone; what charts() tries in turn.
    static ChartPlugin* loadFrom(const QString& folder, QString* why);

private:
    bool m_looked = false;
    ChartPlugin* m_plugin = nullptr;
    QString m_why;
};

} // namespace vq
