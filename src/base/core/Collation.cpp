#include "base/core/Collation.h"

#include <QCollator>
#include <QLocale>

namespace Utils::Strings {

int compareLocalizedCaseInsensitive(const QString &a, const QString &b)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(a, b);
}

} // namespace Utils::Strings
