#include "base/history/ProjetoPadrao.h"

namespace ProjetoPadrao {

QString normalizado(const QString &name, const QString &fallback)
{
    if (fallback.isEmpty())
        return name;
    if (name == fallback)
        return fallback;
    const QString lowerName = name.toLower();
    const QString lowerFallback = fallback.toLower();
    if (lowerName == lowerFallback || lowerName.startsWith(lowerFallback + QLatin1Char('-')))
        return fallback;
    return name;
}

} // namespace ProjetoPadrao
