#pragma once
// The program draws in Tahoma and Arial; where the system has no Tahoma, the
// metric-compatible one shipped with Wine is loaded when it is installed.

#include <QFont>

namespace vq {

// Reads the system's font configuration on another thread, so that it is
// ready when the first window needs its fonts. Called first thing in main;
// loadFonts() waits for it.
void startFontWarmUp();
void loadFonts();

inline QFont tahoma(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace vq
