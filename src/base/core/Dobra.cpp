#include "base/core/Dobra.h"

#include <QLocale>

namespace Dobra {

namespace {

// An ASCII character other than A-Z folds to itself in every locale (no marks, no case), which
// is most of what the search and the palettes fold; the rest goes through the whole rule.
bool dobraEmSiMesmo(char16_t c)
{
    return c < 0x80 && !(c >= u'A' && c <= u'Z');
}

void dobrarEm(const QString &texto,
              QString &dobrado,
              QList<qsizetype> *origem,
              QList<qsizetype> *fim)
{
    dobrado.reserve(texto.size());
    if (origem) {
        origem->reserve(texto.size());
        fim->reserve(texto.size());
    }
    const QLocale locale;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype inicio = i;
        if (dobraEmSiMesmo(texto.at(i).unicode())) {
            dobrado.append(texto.at(i));
            ++i;
            if (origem) {
                origem->append(inicio);
                fim->append(i);
            }
            continue;
        }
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
        dobrado.append(base);
        if (origem) {
            for (qsizetype k = 0; k < base.size(); ++k) {
                origem->append(inicio);
                fim->append(i);
            }
        }
    }
}

} // namespace

Texto dobrar(const QString &texto)
{
    Texto out;
    dobrarEm(texto, out.dobrado, &out.origem, &out.fim);
    return out;
}

QString simples(const QString &texto)
{
    QString out;
    dobrarEm(texto, out, nullptr, nullptr);
    return out;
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
