#include "base/history/Texto.h"

#include <QTextBoundaryFinder>

#include "base/core/Strings.h"

namespace {

QString primeirosInteiro(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        position = next;
    }
    return text.left(position);
}

} // namespace

namespace Texto {

qsizetype caracteres(const QString &text)
{
    return Utils::Strings::graphemeCount(text);
}

QString primeiros(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    if (text.size() <= count)
        return text;
    // Below U+0300 nothing joins the unit before it (line feeds after a carriage return
    // aside), so every unit there is a character of its own.
    bool simples = true;
    for (qsizetype i = 0; simples && i <= count; ++i) {
        const char16_t c = text.at(i).unicode();
        simples = c < 0x300 && c != u'\n';
    }
    if (simples)
        return text.left(count);
    // Boundaries depend only on what comes before them, so a window a little longer than
    // the answer gives the same cut without analysing a long text whole.
    const qsizetype window = qMin(text.size(), count * 4 + 16);
    const QString part = window < text.size() ? text.left(window) : text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
    qsizetype position = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return window < text.size() ? primeirosInteiro(text, count) : text;
        position = next;
    }
    if (position >= window && window < text.size())
        return primeirosInteiro(text, count);
    return text.left(position);
}

QString dobrar(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            out += QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out.normalized(QString::NormalizationForm_C);
}

QString aparaEspacos(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == u' ' || text.at(start) == u'\t'))
        ++start;
    while (end > start && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace Texto
