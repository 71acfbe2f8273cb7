#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// Reading the members of a JSON file of ours or of a service's answer, where a member of the
// wrong kind spoils the whole entry rather than being read as empty.

// A JSON array read as a list of `T` (each member through `T::fromJson`); one member that
// does not decode fails the whole list, so a half-read list is never taken for the whole.
template <typename T>
std::optional<QList<T>> listaDoJson(const QJsonValue &valor)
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

// An array whose every element is an object (as an agent writes its content blocks); nothing
// when any element is something else.
inline std::optional<QJsonArray> arrayDeObjetos(const QJsonValue &valor)
{
    if (!valor.isArray())
        return std::nullopt;
    const QJsonArray lista = valor.toArray();
    for (const QJsonValue &item : lista) {
        if (!item.isObject())
            return std::nullopt;
    }
    return lista;
}

// A member that must be a string: false when it is missing or of another kind.
inline bool lerTextoDoJson(const QJsonObject &o, const char *chave, QString &campo)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (!v.isString())
        return false;
    campo = v.toString();
    return true;
}

// A member that may be absent or null (then `campo` stays as it is); of any other kind than
// `T` (a string, a boolean or a number) it fails.
template <typename T>
bool lerOpcionalDoJson(const QJsonObject &o, const char *chave, std::optional<T> &campo)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined() || v.isNull())
        return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.isBool())
            return false;
        campo = v.toBool();
    } else if constexpr (std::is_same_v<T, double>) {
        if (!v.isDouble())
            return false;
        campo = v.toDouble();
    } else {
        static_assert(std::is_same_v<T, QString>);
        if (!v.isString())
            return false;
        campo = v.toString();
    }
    return true;
}

// Writes a member only when it has a value.
template <typename T>
void gravarOpcionalNoJson(QJsonObject &o, const char *chave, const std::optional<T> &campo)
{
    if (campo)
        o.insert(QLatin1String(chave), *campo);
}
