#pragma once
// The systems window's settings as the program keeps them from one run to
// the next (a map of plain values in the settings file). The file is outside
// input: a value that is missing, of another type or out of its range reads
// as the default of its field, so a damaged file gives a window that works.

#include "systems/systemsettings.h"

#include <QVariantMap>

namespace vq {

QVariantMap storedSettings(const SystemSettings& settings);
SystemSettings systemSettingsFrom(const QVariantMap& stored);

} // namespace vq
