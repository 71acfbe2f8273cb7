#include "base/core/Strings.h"

#include <QTextBoundaryFinder>

namespace Utils::Strings {

QString decimalComPonto(double valor, int digitos)
{
    QString texto = QString::number(valor, 'g', digitos);
    if (!texto.contains(u'.') && !texto.contains(u'e'))
        texto += QStringLiteral(".0");
    return texto;
}

QString capitalizedFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = finder.toNextBoundary();
    if (end <= 0)
        end = text.size();
    return text.left(end).toUpper() + text.mid(end);
}

QString umaLinha(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const QChar::Category categoria = c.category();
        if (categoria == QChar::Other_Control || categoria == QChar::Separator_Line
            || categoria == QChar::Separator_Paragraph)
            c = u' ';
    }
    return out;
}

} // namespace Utils::Strings

qsizetype Utils::Strings::graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}
