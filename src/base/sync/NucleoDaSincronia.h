#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

// The pure core of the sync: the changes between the agreed base and the local entities,
// applying one change, and the field-by-field merge of an entity that came from the server.
// Nothing here touches files or the network.
namespace NucleoDaSincronia {

// Field name -> JSON value; a JSON null in a change stands for a removed field.
using Campos = QJsonObject;
// Entity kind ("etiqueta", "projeto", "referencia", "tarefa") -> entity id -> fields.
using Entidades = QMap<QString, QMap<QString, Campos>>;
// Entity kind -> when that kind's local data was last written.
using Tempos = QMap<QString, QDateTime>;

struct Mudanca
{
    QString id;
    QString entidade;
    QString entidadeId;
    Campos campos; // empty for a deletion
    bool apagar = false;
    QDateTime em;

    bool operator==(const Mudanca &) const = default;

    // The wire form: a deletion carries "apagar": true and no "campos", any other change
    // "campos" and no "apagar"; "em" in UTC with milliseconds.
    QJsonObject paraJson() const;
};

// "mud-" and a lower-case UUID.
QString novoIdDeMudanca();
// ISO 8601 in UTC with milliseconds, "2026-12-16T05:40:00.250Z".
QString textoDoInstante(const QDateTime &instante);

// Kinds in ascending order; within a kind updates and creations by id, then deletions by
// id. A kind missing from `em` takes the current time, read once for that kind.
QList<Mudanca> diferenca(const Entidades &base,
                         const Entidades &local,
                         const Tempos &em,
                         const std::function<QString()> &novoId = &novoIdDeMudanca,
                         const std::function<QDateTime()> &agora = {});

// The entity's fields after the change, or none when the change deletes it.
std::optional<Campos> aplicar(const Mudanca &mudanca, const std::optional<Campos> &campos);

// (fields to keep locally, fields to keep as the new base); none means the entity must not
// exist there. Local edits win over remote edits of the same field, remote edits win on
// every field left alone here, and the new base is always the remote fields.
std::pair<std::optional<Campos>, std::optional<Campos>>
mesclar(const std::optional<Campos> &local,
        const std::optional<Campos> &base,
        const std::optional<Campos> &remoto);

// Absent equals only absent; numbers compare by value (3 equals 3.0), lists in order, maps
// by keys and values at any depth, null only to null.
bool igual(const std::optional<QJsonValue> &a, const std::optional<QJsonValue> &b);

} // namespace NucleoDaSincronia
