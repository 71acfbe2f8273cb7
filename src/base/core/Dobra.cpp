#include "base/core/Dobra.h"

#include <QLocale>

namespace Dobra {

Texto dobrar(const QString &texto)
{
    Texto out;
    out.dobrado.reserve(texto.size());
    const QLocale locale;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype inicio = i;
        const char32_t cp = QChar::isHighSurrogate(texto.at(i).unicode()) && i + 1 < texto.size()
                                    && QChar::isLowSurrogate(texto.at(i + 1).unicode())
                                ? QChar::surrogateToUcs4(texto.at(i), texto.at(i + 1))
                                : texto.at(i).unicode();
        i += QChar::requiresSurrogates(cp) ? 2 : 1;
        const QString decomposto
            = texto.mid(inicio, i - inicio).normalized(QString::NormalizationForm_KD);
        QString base;
        for (const QChar c : decomposto) {
            const QChar::Category cat = c.category();
            if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing
                || cat == QChar::Mark_SpacingCombining)
                continue;
            base.append(c);
        }
        base = locale.toLower(base);
        for (qsizetype k = 0; k < base.size(); ++k) {
            out.dobrado.append(base.at(k));
            out.origem.append(inicio);
            out.fim.append(i);
        }
    }
    return out;
}

QString simples(const QString &texto)
{
    return dobrar(texto).dobrado;
}

QList<Achado> ocorrencias(const QString &texto, const QString &termo)
{
    QList<Achado> out;
    const QString agulha = simples(termo);
    if (agulha.isEmpty())
        return out;
    const Texto palheiro = dobrar(texto);
    qsizetype de = 0;
    while (true) {
        const qsizetype k = palheiro.dobrado.indexOf(agulha, de);
        if (k < 0)
            break;
        const qsizetype inicio = palheiro.origem.at(k);
        const qsizetype fim = palheiro.fim.at(k + agulha.size() - 1);
        out.append(Achado{inicio, fim - inicio});
        de = k + agulha.size();
    }
    return out;
}

} // namespace Dobra
