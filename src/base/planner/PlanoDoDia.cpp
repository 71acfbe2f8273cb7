#include "base/planner/PlanoDoDia.h"

#include <cmath>
#include <limits>

#include <QJsonArray>
#include <QJsonValue>

#include "base/core/LeituraDoJson.h"

namespace {

// A whole JSON number that fits an int (60.0 is 60; 60.5 is no integer).
bool inteiroDoPlano(const QJsonObject &o, const char *chave, int &campo)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return false;
    campo = static_cast<int>(d);
    return true;
}

bool ausenteNoPlano(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull();
}

template <typename T>
QJsonArray arrayDoPlano(const QList<T> &lista)
{
    QJsonArray a;
    for (const T &item : lista)
        a.append(item.toJson());
    return a;
}

} // namespace

std::optional<AjusteDeEvento> AjusteDeEvento::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    AjusteDeEvento a;
    if (!inteiroDoPlano(o, "inicio", a.inicio) || !inteiroDoPlano(o, "duracao", a.duracao)
        || !lerOpcionalDoJson(o, "titulo", a.titulo) || !lerOpcionalDoJson(o, "livre", a.livre))
        return std::nullopt;
    return a;
}

QJsonObject AjusteDeEvento::toJson() const
{
    QJsonObject o{{QStringLiteral("inicio"), inicio}, {QStringLiteral("duracao"), duracao}};
    gravarOpcionalNoJson(o, "titulo", titulo);
    gravarOpcionalNoJson(o, "livre", livre);
    return o;
}

std::optional<BlocoPlanejado> BlocoPlanejado::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    BlocoPlanejado b;
    if (!lerTextoDoJson(o, "tarefa", b.tarefa) || !inteiroDoPlano(o, "inicio", b.inicio)
        || !inteiroDoPlano(o, "duracao", b.duracao) || !lerOpcionalDoJson(o, "naAgenda", b.naAgenda)
        || !lerOpcionalDoJson(o, "calendario", b.calendario)
        || !lerOpcionalDoJson(o, "calendarioSincronizado", b.calendarioSincronizado)
        || !lerOpcionalDoJson(o, "privado", b.privado) || !lerOpcionalDoJson(o, "livre", b.livre)
        || !lerOpcionalDoJson(o, "alterado", b.alterado))
        return std::nullopt;
    const QJsonValue sincronizado = o.value(QLatin1String("sincronizado"));
    if (!ausenteNoPlano(sincronizado)) {
        b.sincronizado = AjusteDeEvento::fromJson(sincronizado);
        if (!b.sincronizado)
            return std::nullopt;
    }
    return b;
}

QJsonObject BlocoPlanejado::toJson() const
{
    QJsonObject o{{QStringLiteral("tarefa"), tarefa},
                  {QStringLiteral("inicio"), inicio},
                  {QStringLiteral("duracao"), duracao}};
    gravarOpcionalNoJson(o, "naAgenda", naAgenda);
    if (sincronizado)
        o.insert(QStringLiteral("sincronizado"), sincronizado->toJson());
    gravarOpcionalNoJson(o, "calendario", calendario);
    gravarOpcionalNoJson(o, "calendarioSincronizado", calendarioSincronizado);
    gravarOpcionalNoJson(o, "privado", privado);
    gravarOpcionalNoJson(o, "livre", livre);
    gravarOpcionalNoJson(o, "alterado", alterado);
    return o;
}

QString ItemDoPlano::novoId()
{
    return QStringLiteral("plano-")
           + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
}

std::optional<ItemDoPlano> ItemDoPlano::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    ItemDoPlano item;
    if (!lerTextoDoJson(o, "id", item.id) || !lerTextoDoJson(o, "titulo", item.titulo))
        return std::nullopt;
    return item;
}

QJsonObject ItemDoPlano::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("titulo"), titulo}};
}

std::optional<PlanoDoDia> PlanoDoDia::fromJson(const QJsonValue &valor)
{
    if (valor.isArray()) {
        std::optional<QList<BlocoPlanejado>> blocos = listaDoJson<BlocoPlanejado>(valor);
        if (!blocos)
            return std::nullopt;
        PlanoDoDia plano;
        plano.blocos = std::move(*blocos);
        return plano;
    }
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    std::optional<QList<BlocoPlanejado>> blocos
        = listaDoJson<BlocoPlanejado>(o.value(QLatin1String("blocos")));
    std::optional<QList<ItemDoPlano>> itens
        = listaDoJson<ItemDoPlano>(o.value(QLatin1String("itens")));
    const QJsonValue fora = o.value(QLatin1String("foraDeHoje"));
    if (!blocos || !itens || !fora.isArray())
        return std::nullopt;
    PlanoDoDia plano;
    plano.blocos = std::move(*blocos);
    plano.itens = std::move(*itens);
    for (const QJsonValue &id : fora.toArray()) {
        if (!id.isString())
            return std::nullopt;
        plano.foraDeHoje.append(id.toString());
    }
    const QJsonValue ajustes = o.value(QLatin1String("eventosAjustados"));
    if (!ausenteNoPlano(ajustes)) {
        if (!ajustes.isObject())
            return std::nullopt;
        QMap<QString, AjusteDeEvento> mapa;
        const QJsonObject objeto = ajustes.toObject();
        for (auto it = objeto.begin(); it != objeto.end(); ++it) {
            std::optional<AjusteDeEvento> ajuste = AjusteDeEvento::fromJson(it.value());
            if (!ajuste)
                return std::nullopt;
            mapa.insert(it.key(), *ajuste);
        }
        plano.eventosAjustados = std::move(mapa);
    }
    const QJsonValue falhas = o.value(QLatin1String("falhas"));
    if (!ausenteNoPlano(falhas)) {
        if (!falhas.isObject())
            return std::nullopt;
        QMap<QString, QString> mapa;
        const QJsonObject objeto = falhas.toObject();
        for (auto it = objeto.begin(); it != objeto.end(); ++it) {
            if (!it.value().isString())
                return std::nullopt;
            mapa.insert(it.key(), it.value().toString());
        }
        plano.falhas = std::move(mapa);
    }
    return plano;
}

QJsonObject PlanoDoDia::toJson() const
{
    QJsonArray fora;
    for (const QString &id : foraDeHoje)
        fora.append(id);
    QJsonObject o{{QStringLiteral("blocos"), arrayDoPlano(blocos)},
                  {QStringLiteral("itens"), arrayDoPlano(itens)},
                  {QStringLiteral("foraDeHoje"), fora}};
    if (eventosAjustados) {
        QJsonObject mapa;
        for (auto it = eventosAjustados->begin(); it != eventosAjustados->end(); ++it)
            mapa.insert(it.key(), it.value().toJson());
        o.insert(QStringLiteral("eventosAjustados"), mapa);
    }
    if (falhas) {
        QJsonObject mapa;
        for (auto it = falhas->begin(); it != falhas->end(); ++it)
            mapa.insert(it.key(), it.value());
        o.insert(QStringLiteral("falhas"), mapa);
    }
    return o;
}
