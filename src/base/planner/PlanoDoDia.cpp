#include "base/planner/PlanoDoDia.h"

#include <cmath>
#include <limits>

#include <QJsonArray>
#include <QJsonValue>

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

bool textoDoPlano(const QJsonObject &o, const char *chave, QString &campo)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (!v.isString())
        return false;
    campo = v.toString();
    return true;
}

bool ausenteNoPlano(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull();
}

bool textoOpcionalDoPlano(const QJsonObject &o, const char *chave, std::optional<QString> &campo)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (ausenteNoPlano(v))
        return true;
    if (!v.isString())
        return false;
    campo = v.toString();
    return true;
}

bool logicoOpcionalDoPlano(const QJsonObject &o, const char *chave, std::optional<bool> &campo)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (ausenteNoPlano(v))
        return true;
    if (!v.isBool())
        return false;
    campo = v.toBool();
    return true;
}

template <typename T>
void gravarOpcionalNoPlano(QJsonObject &o, const char *chave, const std::optional<T> &campo)
{
    if (campo)
        o.insert(QLatin1String(chave), *campo);
}

// Every member must decode, or the whole list fails.
template <typename T>
std::optional<QList<T>> listaDoPlano(const QJsonValue &valor)
{
    if (!valor.isArray())
        return std::nullopt;
    QList<T> lista;
    for (const QJsonValue &v : valor.toArray()) {
        std::optional<T> item = T::fromJson(v);
        if (!item)
            return std::nullopt;
        lista.append(std::move(*item));
    }
    return lista;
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
        || !textoOpcionalDoPlano(o, "titulo", a.titulo)
        || !logicoOpcionalDoPlano(o, "livre", a.livre))
        return std::nullopt;
    return a;
}

QJsonObject AjusteDeEvento::toJson() const
{
    QJsonObject o{{QStringLiteral("inicio"), inicio}, {QStringLiteral("duracao"), duracao}};
    gravarOpcionalNoPlano(o, "titulo", titulo);
    gravarOpcionalNoPlano(o, "livre", livre);
    return o;
}

std::optional<BlocoPlanejado> BlocoPlanejado::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    BlocoPlanejado b;
    if (!textoDoPlano(o, "tarefa", b.tarefa) || !inteiroDoPlano(o, "inicio", b.inicio)
        || !inteiroDoPlano(o, "duracao", b.duracao)
        || !textoOpcionalDoPlano(o, "naAgenda", b.naAgenda)
        || !textoOpcionalDoPlano(o, "calendario", b.calendario)
        || !textoOpcionalDoPlano(o, "calendarioSincronizado", b.calendarioSincronizado)
        || !logicoOpcionalDoPlano(o, "privado", b.privado)
        || !logicoOpcionalDoPlano(o, "livre", b.livre)
        || !logicoOpcionalDoPlano(o, "alterado", b.alterado))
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
    gravarOpcionalNoPlano(o, "naAgenda", naAgenda);
    if (sincronizado)
        o.insert(QStringLiteral("sincronizado"), sincronizado->toJson());
    gravarOpcionalNoPlano(o, "calendario", calendario);
    gravarOpcionalNoPlano(o, "calendarioSincronizado", calendarioSincronizado);
    gravarOpcionalNoPlano(o, "privado", privado);
    gravarOpcionalNoPlano(o, "livre", livre);
    gravarOpcionalNoPlano(o, "alterado", alterado);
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
    if (!textoDoPlano(o, "id", item.id) || !textoDoPlano(o, "titulo", item.titulo))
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
        std::optional<QList<BlocoPlanejado>> blocos = listaDoPlano<BlocoPlanejado>(valor);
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
        = listaDoPlano<BlocoPlanejado>(o.value(QLatin1String("blocos")));
    std::optional<QList<ItemDoPlano>> itens
        = listaDoPlano<ItemDoPlano>(o.value(QLatin1String("itens")));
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
