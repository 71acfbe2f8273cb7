#include "base/core/Datas.h"

#include <QRegularExpression>

namespace Utils::Dates {

std::optional<QDateTime> lerInstante(const QString &texto)
{
    // Date, "T", time to the second and a zone: no fractions, no missing parts.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}(:?\d{2})?)\z)"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    const QDateTime data = QDateTime::fromString(texto, Qt::ISODate);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

} // namespace Utils::Dates
