#pragma once

#include <optional>

#include <QStringList>
#include <QTextBoundaryFinder>

#include "mindmap/model/NoteText.h"
#include "mindmap/notes/SafeMarkdownParser.h"

// The inline scanner step by step as first written: every step searches the rest of the text
// again and counts backslashes backwards. Quadratic on long lines; the tests and the benchmark
// hold the parser to its results.
namespace MarkdownLiteral {

struct Texto
{
    QStringList c; // user-perceived characters

    static Texto de(const QString &s)
    {
        Texto t;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
        qsizetype from = 0;
        qsizetype at;
        while (!s.isEmpty() && (at = finder.toNextBoundary()) != -1) {
            t.c.append(s.mid(from, at - from));
            from = at;
        }
        return t;
    }
    int size() const { return int(c.size()); }
    Texto mid(int a, int b) const { return Texto{c.mid(a, b - a)}; }
    QString junto() const { return c.join(QString()); }
};

inline bool escapado(const Texto &t, int i)
{
    int run = 0;
    for (int k = i - 1; k >= 0 && t.c[k] == QStringLiteral("\\"); --k)
        ++run;
    return run % 2 == 1;
}

inline int achar(const Texto &t, const QStringList &d, int from)
{
    for (int i = std::max(from, 0); i + d.size() <= t.size(); ++i) {
        if (t.c.mid(i, d.size()) == d)
            return i;
    }
    return -1;
}

inline std::optional<std::pair<int, int>> delimitado(const Texto &t, const QStringList &d)
{
    int open = achar(t, d, 0);
    while (open >= 0 && escapado(t, open))
        open = achar(t, d, open + 1);
    if (open < 0)
        return std::nullopt;
    const int from = open + int(d.size());
    int close = achar(t, d, from);
    while (close >= 0 && escapado(t, close))
        close = achar(t, d, close + 1);
    if (close < 0 || close == from)
        return std::nullopt;
    return std::pair{open, close + int(d.size())};
}

struct Ligacao
{
    int begin, end, labelBegin, labelEnd;
    QUrl destination;
};

inline std::optional<Ligacao> ligacao(const Texto &t)
{
    int i = 0;
    while (i < t.size()) {
        if (t.c[i] != QStringLiteral("[") || escapado(t, i)) {
            ++i;
            continue;
        }
        int k = i + 1;
        while (k < t.size() && (t.c[k] != QStringLiteral("]") || escapado(t, k)))
            ++k;
        if (k >= t.size())
            return std::nullopt;
        if (k == t.size() - 1 || t.c[k + 1] != QStringLiteral("(")) {
            ++i;
            continue;
        }
        int depth = 0;
        int j = -1;
        for (int x = k + 2; x < t.size(); ++x) {
            if (escapado(t, x))
                continue;
            if (t.c[x] == QStringLiteral("("))
                ++depth;
            else if (t.c[x] == QStringLiteral(")")) {
                if (depth == 0) {
                    j = x;
                    break;
                }
                --depth;
            }
        }
        if (j < 0)
            return std::nullopt;
        if (k == i + 1) {
            ++i;
            continue;
        }
        const QString raw = SafeMarkdownEscaping::unescapeInlineLiteral(t.mid(k + 2, j).junto());
        const std::optional<QUrl> url
            = SafeMarkdownParser::validatedWebURL(NoteText::trimmedNoteWhitespace(raw));
        if (!url) {
            ++i;
            continue;
        }
        return Ligacao{i, j + 1, i + 1, k, *url};
    }
    return std::nullopt;
}

inline void juntarTexto(const QString &raw, QList<SafeMarkdownInline> &to)
{
    const QString text = SafeMarkdownEscaping::unescapeInlineLiteral(raw);
    if (text.isEmpty())
        return;
    if (!to.isEmpty() && to.last().kind == SafeMarkdownInline::Kind::text)
        to.last().text += text;
    else
        to.append(SafeMarkdownInline::makeText(text));
}

inline QList<SafeMarkdownInline> emLinha(const Texto &text)
{
    QList<SafeMarkdownInline> result;
    int cursor = 0;
    while (cursor < text.size()) {
        const Texto rest = text.mid(cursor, text.size());
        const auto bold = delimitado(rest, {QStringLiteral("*"), QStringLiteral("*")});
        const auto italic = delimitado(rest, {QStringLiteral("_")});
        const auto link = ligacao(rest);
        int first = rest.size();
        if (bold)
            first = std::min(first, bold->first);
        if (italic)
            first = std::min(first, italic->first);
        if (link)
            first = std::min(first, link->begin);
        if (first == rest.size()) {
            juntarTexto(rest.junto(), result);
            return result;
        }
        juntarTexto(rest.mid(0, first).junto(), result);
        int end;
        if (bold && bold->first == first) {
            result.append(
                SafeMarkdownInline::makeBold(emLinha(rest.mid(first + 2, bold->second - 2))));
            end = bold->second;
        } else if (italic && italic->first == first) {
            result.append(
                SafeMarkdownInline::makeItalic(emLinha(rest.mid(first + 1, italic->second - 1))));
            end = italic->second;
        } else {
            result.append(SafeMarkdownInline::makeLink(
                emLinha(rest.mid(link->labelBegin, link->labelEnd)), link->destination));
            end = link->end;
        }
        cursor += end;
    }
    return result;
}

inline QList<SafeMarkdownInline> parseInline(const QString &line)
{
    return emLinha(Texto::de(line));
}

} // namespace MarkdownLiteral
