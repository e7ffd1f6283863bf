// The game timer: RzLabel13 shows the time since the main window was made,
// and from the third hour on a red warning. The time is measured with the
// monotonic clock, so changes of the wall clock (daylight saving, a clock set
// back or forward) do not move it; the hours count on past 23, so once the
// warning has come it stays, and the red never goes.

#include "program/clock.h"
#include "shell/tform2.h"

#include <QLabel>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The separator that follows the hours in the locale's time format ("H.mm" in
// Finnish); ':' where the format has none that fits.
QChar timeSeparator(const QLocale& locale) {
    const QString f = locale.timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < f.size() && f[i] != u'h' && f[i] != u'H')
        ++i;
    while (i < f.size() && (f[i] == u'h' || f[i] == u'H'))
        ++i;
    if (i < f.size() && !f[i].isLetterOrNumber() && !f[i].isSpace() && f[i] != u'\'')
        return f[i];
    return u':';
}

QString twoDigits(qint64 v) { return QString::number(v).rightJustified(2, u'0'); }

} // namespace

void TForm2::Timer1Timer() {
    const qint64 seconds = std::max<qint64>(0, m_clock.elapsedMs() - m_startElapsed) / 1000;
    const QChar sep = timeSeparator(QLocale());
    const qint64 hours = seconds / 3600;
    const QString time = twoDigits(hours) + sep + twoDigits(seconds / 60 % 60) + sep
                         + twoDigits(seconds % 60);
    if (hours < 3) {
        RzLabel13->setText(u"Time in game: "_s + time);
        return;
    }
    QPalette pal = RzLabel13->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    RzLabel13->setPalette(pal);
    RzLabel13->setText(u"Too much time in game!: "_s + time);
}
