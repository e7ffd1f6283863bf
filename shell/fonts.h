#pragma once
// The program draws in Tahoma and Arial; where the system has no Tahoma, the
// metric-compatible one shipped with Wine is loaded when it is installed.

#include <QFont>

namespace vq {

void loadFonts();
QFont tahoma(int pixelSize, bool bold = false);

} // namespace vq
