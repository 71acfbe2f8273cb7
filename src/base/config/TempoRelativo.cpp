#include "base/config/TempoRelativo.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <QHash>

#include "base/config/Idioma.h"

namespace {

struct FormatadorRelativo
{
    QString localidade;
    std::unique_ptr<icu::RelativeDateTimeFormatter> icu;
    // Boards show many cards of the same age: each text is made once.
    QHash<qint64, QString> feitos;
};

FormatadorRelativo &formatadorRelativo()
{
    static FormatadorRelativo formatador;
    const QString localidade = Idioma::localeDaInterface().name();
    if (!formatador.icu || formatador.localidade != localidade) {
        UErrorCode status = U_ZERO_ERROR;
        auto novo = std::make_unique<icu::RelativeDateTimeFormatter>(
            icu::Locale(localidade.toLatin1().constData()),
            nullptr,
            UDAT_STYLE_SHORT,
            UDISPCTX_CAPITALIZATION_NONE,
            status);
        formatador.icu = U_SUCCESS(status) ? std::move(novo) : nullptr;
        formatador.localidade = localidade;
        formatador.feitos.clear();
    }
    return formatador;
}

struct Medida
{
    URelativeDateTimeUnit unidade;
    qint64 quantidade;
};

Medida medidaDoIntervalo(qint64 segundos)
{
    const qint64 s = segundos < 0 ? -segundos : segundos;
    const qint64 sinal = segundos < 0 ? -1 : 1;
    constexpr qint64 minuto = 60, hora = 3600, dia = 86400;
    if (s < minuto)
        return {UDAT_REL_UNIT_SECOND, sinal * s};
    if (s < hora)
        return {UDAT_REL_UNIT_MINUTE, sinal * (s / minuto)};
    if (s < dia)
        return {UDAT_REL_UNIT_HOUR, sinal * (s / hora)};
    if (s < 7 * dia)
        return {UDAT_REL_UNIT_DAY, sinal * (s / dia)};
    if (s < 30 * dia)
        return {UDAT_REL_UNIT_WEEK, sinal * (s / (7 * dia))};
    if (s < 365 * dia)
        return {UDAT_REL_UNIT_MONTH, sinal * (s / (30 * dia))};
    return {UDAT_REL_UNIT_YEAR, sinal * (s / (365 * dia))};
}

QString texto(FormatadorRelativo &formatador, qint64 segundos)
{
    const Medida medida = medidaDoIntervalo(segundos);
    const qint64 chave = medida.quantidade * 16 + qint64(medida.unidade);
    if (const auto feito = formatador.feitos.constFind(chave);
        feito != formatador.feitos.constEnd())
        return *feito;
    QString texto;
    if (formatador.icu) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString saida;
        // Minus zero reads "0 seconds ago", not "in 0 seconds".
        const double quantidade = medida.quantidade == 0 ? -0.0 : double(medida.quantidade);
        formatador.icu->formatNumeric(quantidade, medida.unidade, saida, status);
        if (U_SUCCESS(status))
            texto = QString(reinterpret_cast<const QChar *>(saida.getBuffer()), saida.length());
    }
    formatador.feitos.insert(chave, texto);
    return texto;
}

} // namespace

namespace TempoRelativo {

QStringList curtos(const QList<QDateTime> &momentos, const QDateTime &referencia)
{
    FormatadorRelativo &formatador = formatadorRelativo();
    QStringList textos;
    textos.reserve(momentos.size());
    for (const QDateTime &momento : momentos)
        textos.append(texto(formatador, referencia.secsTo(momento)));
    return textos;
}

} // namespace TempoRelativo
