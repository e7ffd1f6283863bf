// libvelquard_charts, the plugin the program loads for its charts: the one way
// in to Qt Charts.

#include "charts/chartfactory.h"

#include <QObject>
#include <QtPlugin>

namespace vq {

class ChartsPlugin final : public QObject, public ChartFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelquardChartPlugin_iid)
    Q_INTERFACES(vq::ChartPlugin)
};

} // namespace vq

#include "chartsplugin.moc"
