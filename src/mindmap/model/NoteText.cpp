#include "mindmap/model/NoteText.h"

#include <QChar>

#include "base/core/Strings.h"

bool NoteText::isNoteWhitespace(char32_t c)
{
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString NoteText::trimmedNoteWhitespace(const QString &text)
{
    // Every character of the set is in the BMP.
    return Utils::Strings::trimmedBy(text, [](QChar c) { return isNoteWhitespace(c.unicode()); });
}

qsizetype NoteText::characterCount(const QString &text)
{
    return Utils::Strings::graphemeCount(text);
}

namespace {

int valorDoBase64(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

// The number of "=" at the end of well-formed standard base64, or -1.
int preenchimentoDoBase64(const QString &text)
{
    const qsizetype n = text.size();
    if (n % 4 != 0)
        return -1;
    int padding = 0;
    if (n > 0 && text.at(n - 1) == u'=')
        padding = (n > 1 && text.at(n - 2) == u'=') ? 2 : 1;
    for (qsizetype i = 0; i < n - padding; ++i) {
        if (valorDoBase64(text.at(i).unicode()) < 0)
            return -1;
    }
    return padding;
}

} // namespace

std::optional<qint64> NoteText::strictBase64DecodedSize(const QString &text)
{
    const int padding = preenchimentoDoBase64(text);
    if (padding < 0)
        return std::nullopt;
    return qint64(text.size() / 4 * 3 - padding);
}

std::optional<QByteArray> NoteText::decodeStrictBase64(const QString &text)
{
    const int padding = preenchimentoDoBase64(text);
    if (padding < 0)
        return std::nullopt;
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; i += 4) {
        const bool last = i + 4 == n;
        const int a = valorDoBase64(text.at(i).unicode());
        const int b = valorDoBase64(text.at(i + 1).unicode());
        const int c = last && padding == 2 ? 0 : valorDoBase64(text.at(i + 2).unicode());
        const int d = last && padding >= 1 ? 0 : valorDoBase64(text.at(i + 3).unicode());
        const quint32 v = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
        out.append(char(v >> 16));
        if (!(last && padding == 2))
            out.append(char((v >> 8) & 0xFF));
        if (!(last && padding >= 1))
            out.append(char(v & 0xFF));
    }
    return out;
}
