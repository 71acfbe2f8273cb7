#include "base/sync/NucleoDaSincronia.h"

#include <QSet>
#include <QTimeZone>
#include <QUuid>

namespace NucleoDaSincronia {

namespace {

std::optional<QJsonValue> campoDaEntidade(const Campos &campos, const QString &nome)
{
    const auto it = campos.constFind(nome);
    if (it == campos.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<QJsonValue> campoDaEntidade(const std::optional<Campos> &campos, const QString &nome)
{
    return campos ? campoDaEntidade(*campos, nome) : std::nullopt;
}

QStringList nomesEmUniao(std::initializer_list<const Campos *> lados)
{
    QSet<QString> nomes;
    for (const Campos *campos : lados) {
        if (!campos)
            continue;
        for (auto it = campos->constBegin(); it != campos->constEnd(); ++it)
            nomes.insert(it.key());
    }
    QStringList lista(nomes.cbegin(), nomes.cend());
    lista.sort();
    return lista;
}

} // namespace

QJsonObject Mudanca::paraJson() const
{
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("entidade"), entidade},
                     {QStringLiteral("entidadeId"), entidadeId},
                     {QStringLiteral("em"), textoDoInstante(em)}};
    if (apagar)
        json.insert(QStringLiteral("apagar"), true);
    else
        json.insert(QStringLiteral("campos"), campos);
    return json;
}

QString novoIdDeMudanca()
{
    return QStringLiteral("mud-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString textoDoInstante(const QDateTime &instante)
{
    return instante.toTimeZone(QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

bool igual(const std::optional<QJsonValue> &a, const std::optional<QJsonValue> &b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

QList<Mudanca> diferenca(const Entidades &base,
                         const Entidades &local,
                         const Tempos &em,
                         const std::function<QString()> &novoId,
                         const std::function<QDateTime()> &agora)
{
    QStringList tipos = base.keys();
    for (const QString &tipo : local.keys())
        if (!base.contains(tipo))
            tipos << tipo;
    tipos.sort();

    QList<Mudanca> mudancas;
    for (const QString &tipo : std::as_const(tipos)) {
        const QMap<QString, Campos> daBase = base.value(tipo);
        const QMap<QString, Campos> daqui = local.value(tipo);
        const QDateTime quando = em.contains(tipo)
                                     ? em.value(tipo)
                                     : (agora ? agora() : QDateTime::currentDateTimeUtc());

        for (auto it = daqui.constBegin(); it != daqui.constEnd(); ++it) {
            const auto naBase = daBase.constFind(it.key());
            if (naBase == daBase.constEnd()) {
                mudancas.append({novoId(), tipo, it.key(), it.value(), false, quando});
                continue;
            }
            Campos mudados;
            for (const QString &nome : nomesEmUniao({&it.value(), &naBase.value()})) {
                const std::optional<QJsonValue> valor = campoDaEntidade(it.value(), nome);
                if (igual(valor, campoDaEntidade(naBase.value(), nome)))
                    continue;
                mudados.insert(nome, valor.value_or(QJsonValue(QJsonValue::Null)));
            }
            if (!mudados.isEmpty())
                mudancas.append({novoId(), tipo, it.key(), mudados, false, quando});
        }
        for (auto it = daBase.constBegin(); it != daBase.constEnd(); ++it)
            if (!daqui.contains(it.key()))
                mudancas.append({novoId(), tipo, it.key(), {}, true, quando});
    }
    return mudancas;
}

std::optional<Campos> aplicar(const Mudanca &mudanca, const std::optional<Campos> &campos)
{
    if (mudanca.apagar)
        return std::nullopt;
    Campos resultado = campos.value_or(Campos());
    for (auto it = mudanca.campos.constBegin(); it != mudanca.campos.constEnd(); ++it) {
        if (it.value().isNull())
            resultado.remove(it.key());
        else
            resultado.insert(it.key(), it.value());
    }
    return resultado;
}

std::pair<std::optional<Campos>, std::optional<Campos>> mesclar(const std::optional<Campos> &local,
                                                                const std::optional<Campos> &base,
                                                                const std::optional<Campos> &remoto)
{
    if (!remoto)
        return {std::nullopt, std::nullopt};
    if (!local)
        return {base ? std::nullopt : remoto, remoto};

    Campos resultado = *local;
    const Campos *daBase = base ? &*base : nullptr;
    for (const QString &nome : nomesEmUniao({&*remoto, daBase, &*local})) {
        if (!igual(campoDaEntidade(local, nome), campoDaEntidade(base, nome)))
            continue;
        if (const std::optional<QJsonValue> valor = campoDaEntidade(remoto, nome))
            resultado.insert(nome, *valor);
        else
            resultado.remove(nome);
    }
    return {resultado, remoto};
}

} // namespace NucleoDaSincronia
