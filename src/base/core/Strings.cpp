#include "base/core/Strings.h"

#include <QTextBoundaryFinder>

namespace Utils::Strings {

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

} // namespace Utils::Strings
