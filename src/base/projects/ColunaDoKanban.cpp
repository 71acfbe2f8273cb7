#include "base/projects/ColunaDoKanban.h"

#include <QJsonArray>

QString ColunaDoKanban::textoDoTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::execucao:
        return QStringLiteral("execucao");
    case Tipo::referencia:
        return QStringLiteral("referencia");
    case Tipo::concluidas:
        return QStringLiteral("concluidas");
    }
    return QStringLiteral("execucao");
}

std::optional<ColunaDoKanban::Tipo> ColunaDoKanban::tipoDoTexto(const QString &texto)
{
    for (const Tipo tipo : todosOsTipos()) {
        if (textoDoTipo(tipo) == texto)
            return tipo;
    }
    return std::nullopt;
}

std::optional<ColunaDoKanban> ColunaDoKanban::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue nome = o.value(QLatin1String("nome"));
    const QJsonValue tipo = o.value(QLatin1String("tipo"));
    if (!nome.isString() || !tipo.isString())
        return std::nullopt;
    const auto kind = tipoDoTexto(tipo.toString());
    if (!kind)
        return std::nullopt;
    ColunaDoKanban coluna;
    coluna.nome = nome.toString();
    coluna.tipo = *kind;
    const QJsonValue agente = o.value(QLatin1String("agente"));
    if (agente.isString())
        coluna.agente = agente.toString();
    else if (!agente.isUndefined() && !agente.isNull())
        return std::nullopt;
    return coluna;
}

QJsonObject ColunaDoKanban::toJson() const
{
    QJsonObject o{{QStringLiteral("nome"), nome}, {QStringLiteral("tipo"), textoDoTipo(tipo)}};
    if (agente)
        o.insert(QStringLiteral("agente"), *agente);
    return o;
}

std::optional<QList<ColunaDoKanban>> ColunaDoKanban::lista(const QJsonValue &doCampo)
{
    if (!doCampo.isArray())
        return std::nullopt;
    const QJsonArray itens = doCampo.toArray();
    for (const QJsonValue item : itens) {
        if (!item.isObject())
            return std::nullopt;
    }
    QList<ColunaDoKanban> out;
    for (const QJsonValue item : itens) {
        const QJsonObject o = item.toObject();
        const QJsonValue nome = o.value(QLatin1String("nome"));
        if (!nome.isString())
            continue;
        ColunaDoKanban coluna;
        coluna.nome = nome.toString();
        const QString tipo = o.value(QLatin1String("tipo")).toString();
        if (tipo == QLatin1String("concluidas"))
            coluna.tipo = Tipo::concluidas;
        else if (tipo == QLatin1String("referencia"))
            coluna.tipo = Tipo::referencia;
        const QJsonValue agente = o.value(QLatin1String("agente"));
        if (agente.isString())
            coluna.agente = agente.toString();
        out.append(coluna);
    }
    return out;
}

QList<ColunaDoKanban> ColunaDoKanban::doLayoutAntigo(const QStringList &deNomes,
                                                     const std::optional<QString> &concluidas)
{
    if (deNomes.isEmpty())
        return {};
    QString feito;
    if (concluidas && deNomes.contains(*concluidas)) {
        feito = *concluidas;
    } else {
        feito = deNomes.last();
        for (const QString &nome : deNomes) {
            const QString lower = nome.toLower();
            if (lower == QLatin1String("feito") || lower == QLatin1String("done")) {
                feito = nome;
                break;
            }
        }
    }
    QList<ColunaDoKanban> out;
    out.reserve(deNomes.size());
    for (const QString &nome : deNomes) {
        ColunaDoKanban coluna;
        coluna.nome = nome;
        coluna.tipo
            = nome == feito ? ColunaDoKanban::Tipo::concluidas : ColunaDoKanban::Tipo::execucao;
        out.append(coluna);
    }
    return out;
}
