#include "base/history/RegistroManual.h"

#include <QStringList>

#include "base/history/Texto.h"

namespace {

bool ehMarcaDePalavra(const QString &piece)
{
    const QString folded = Texto::dobrar(piece).toCaseFolded();
    qsizetype start = 0;
    qsizetype end = folded.size();
    while (start < end && !folded.at(start).isLetterOrNumber())
        ++start;
    while (end > start && !folded.at(end - 1).isLetterOrNumber())
        --end;
    return QStringView(folded).mid(start, end - start) == QLatin1String("manual");
}

} // namespace

bool RegistroManual::comecaComMarca(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.at(0) != u'/')
        return false;
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u'/')
        ++i;
    while (i < t.size() && !t.at(i).isSpace()) {
        if (t.at(i) == u'/')
            return false;
        ++i;
    }
    return true;
}

RegistroManual::Deteccao RegistroManual::detectar(const QString &texto)
{
    const QString t = texto.trimmed();
    if (comecaComMarca(t)) {
        qsizetype i = 0;
        while (i < t.size() && t.at(i) == u'/')
            ++i;
        return {true, t.mid(i).trimmed()};
    }
    QStringList pieces = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype looked = qMin<qsizetype>(3, pieces.size());
    for (qsizetype i = 0; i < looked; ++i) {
        if (!ehMarcaDePalavra(pieces.at(i)))
            continue;
        pieces.removeAt(i);
        QString rest = pieces.join(QLatin1Char(' '));
        static const QString leading = QStringLiteral(",.;:-–—");
        while (!rest.isEmpty() && leading.contains(rest.at(0)))
            rest = Texto::aparaEspacos(rest.mid(1));
        return {true, rest.trimmed()};
    }
    return {false, t};
}
