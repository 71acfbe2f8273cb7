#include "mindmap/views/CorHex.h"

#include <QRegularExpression>

std::optional<QString> CorHex::digitos(const QString &hex)
{
    static const QRegularExpression forma(QStringLiteral("^(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    QString text = hex.trimmed();
    if (text.startsWith(u'#'))
        text.remove(0, 1);
    if (!forma.match(text).hasMatch())
        return std::nullopt;
    return text;
}

std::optional<QColor> CorHex::ler(const QString &hex)
{
    const std::optional<QString> text = digitos(hex);
    if (!text)
        return std::nullopt;
    const uint value = text->toUInt(nullptr, 16);
    return text->size() == 6 ? QColor::fromRgb(QRgb(0xFF000000u | value)) : QColor::fromRgba(value);
}

QString VuvudiriziNoteInclusions::rawValue(VuvudiriziNoteInclusion inclusion)
{
    switch (inclusion) {
    case VuvudiriziNoteInclusion::visible:
        return QStringLiteral("visible");
    case VuvudiriziNoteInclusion::all:
        return QStringLiteral("all");
    case VuvudiriziNoteInclusion::none:
        return QStringLiteral("none");
    }
    return {};
}

std::optional<VuvudiriziNoteInclusion> VuvudiriziNoteInclusions::fromRawValue(const QString &raw)
{
    for (const VuvudiriziNoteInclusion i : {VuvudiriziNoteInclusion::visible,
                                            VuvudiriziNoteInclusion::all,
                                            VuvudiriziNoteInclusion::none}) {
        if (rawValue(i) == raw)
            return i;
    }
    return std::nullopt;
}
