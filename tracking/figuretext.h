#pragma once
// Counts as every window writes them: in the locale's format, with its group
// separator ("1,234" or "1.234"), and with their unit, singular for one.

#include <QString>

#include <cstdint>

class QLocale;

namespace vq {

QString countText(std::int64_t count, const QLocale& locale);
// "1 spin", "2 spins".
QString quantityText(std::int64_t count, const QString& one, const QString& many,
                     const QLocale& locale);

} // namespace vq
