#pragma once

#include <optional>

#include <QString>

namespace Utils::Strings {

// The value of one hexadecimal digit, either case; -1 for any other character.
inline int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The same for a UTF-16 character: -1 beyond ASCII.
inline int valorHex(QChar c)
{
    return c.unicode() < 0x80 ? valorHex(char(c.unicode())) : -1;
}

// Nothing for an empty text, otherwise the text unchanged (no trimming).
inline std::optional<QString> nilSeVazio(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// The text without the characters at either end for which `strip` is true.
template <typename Predicate>
QString trimmedBy(const QString &text, Predicate strip)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && strip(text.at(start)))
        ++start;
    while (end > start && strip(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// The characters of `set` off both ends.
inline QString trimmedOf(const QString &text, QStringView set)
{
    return trimmedBy(text, [set](QChar c) { return set.contains(c); });
}

// Spaces and tabs off both ends; line breaks stay.
inline QString trimmedSpacesAndTabs(const QString &text)
{
    return trimmedBy(text, [](QChar c) { return c == u' ' || c == u'\t'; });
}

// The same shared data (a copy, or what one read left in two places), told without looking at
// the elements.
template <typename Lista>
bool mesmaPartilha(const Lista &a, const Lista &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// The same contents: the same shared data, or equal elements.
template <typename Lista>
bool mesmosDados(const Lista &a, const Lista &b)
{
    return mesmaPartilha(a, b) || a == b;
}

inline bool mesmoTexto(const QString &a, const QString &b)
{
    return mesmosDados(a, b);
}

// Line feed, vertical tab, form feed, carriage return, U+0085, U+2028 and U+2029.
inline bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Blanks, tabs and the other space separators off both ends; line breaks stay.
inline QString trimmedWhitespace(const QString &text)
{
    return trimmedBy(text,
                     [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

// The number in at most `digitos` significant digits, with ".0" after a whole one.
QString decimalComPonto(double valor, int digitos);

// User-perceived characters: extended grapheme clusters.
qsizetype graphemeCount(const QString &text);

// The text with its first character (a whole grapheme) upper-cased, which may make it
// longer ("ß" gives "SS"); the rest unchanged.
QString capitalizedFirst(const QString &text);

// The text with every control character (line feed, carriage return, tab, escape...) and the
// Unicode line and paragraph separators turned into a space, so it stays on one line.
QString umaLinha(const QString &text);

} // namespace Utils::Strings
