/*
 * Writes counts in the locale's number format, adding a unit that is singular only for exactly
 * one.
 */
#include "tracking/figuretext.h"

#include <QLocale>

namespace vq {

QString countText(std::int64_t count, const QLocale& locale) {
    return locale.toString(qlonglong(count));
}

QString quantityText(std::int64_t count, const QString& one, const QString& many,
                     const QLocale& locale) {
    // Any count but 1, zero and negatives included, takes the plural: 0 gives "0 spins".
    return countText(count, locale) + u' ' + (count == 1 ? one : many);
}

} // namespace vq
