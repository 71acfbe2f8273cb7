#include "mindmap/model/HexColor.h"

#include <algorithm>

#include "mindmap/model/NoteText.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// An unsigned 64-bit number in base 16 with an optional sign; a negative one exists only as 0.
std::optional<quint64> unsignedBase16(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text.at(i));
        if (d < 0)
            return std::nullopt;
        if (value > (~quint64(0) - quint64(d)) / 16)
            return std::nullopt;
        value = value * 16 + quint64(d);
    }
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<HexColor::Digits> HexColor::parse(const QString &hex)
{
    QString text = NoteText::trimmedNoteWhitespace(hex);
    if (text.startsWith(u'#'))
        text.remove(0, 1);
    // Printable ASCII joins into no grapheme cluster: each is a character, counted without a
    // boundary finder, which costs more than the rest of a card's colours.
    const bool printableAscii = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f;
    });
    const qsizetype length = printableAscii ? text.size() : NoteText::characterCount(text);
    if (length != 6 && length != 8)
        return std::nullopt;
    const std::optional<quint64> value = unsignedBase16(text);
    if (!value)
        return std::nullopt;
    return Digits{*value, length == 8};
}

std::optional<QColor> HexColor::color(const QString &hex)
{
    const std::optional<Digits> digits = parse(hex);
    if (!digits)
        return std::nullopt;
    const auto byte = [&](int shift) { return int((digits->value >> shift) & 0xFF); };
    const int alpha = digits->hasAlpha ? byte(24) : 255;
    QColor c = QColor::fromRgb(byte(16), byte(8), byte(0), alpha);
    return c.toRgb();
}
