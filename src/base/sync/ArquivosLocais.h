#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"
#include "base/sync/NucleoDaSincronia.h"

// This machine's synced files loaded as one record for one sync step: the project
// registry, tarefas.json and etiquetas.json as raw JSON, so keys the application does not
// know travel through unchanged. It reads them, makes the entity snapshot the round compares
// and merges into, takes the merged entities back and writes each changed file once.
struct ArquivosLocais
{
    // Held-aside task lists: list key -> project id.
    using Soltos = QMap<QString, QString>;

    struct Retrato
    {
        NucleoDaSincronia::Entidades entidades; // "projeto", "tarefa" and "etiqueta"
        QMap<QString, QStringList> chaves;      // project id -> its list keys, ascending
    };

    QList<QJsonObject> projetos;
    QMap<QString, QList<QJsonObject>> tarefas;
    QStringList etiquetas;
    bool projetosMudaram = false;
    bool tarefasMudaram = false;
    bool etiquetasMudaram = false;

    // The files, or "‹file› ilegível (‹why›)" for the first one (tarefas.json, the registry, a
    // project's metadata, etiquetas.json) that is there and does not read: nothing is synced.
    static Result<ArquivosLocais> ler();
    // Kind -> when its files were last written; a time later than `agora` counts as `agora`.
    static NucleoDaSincronia::Tempos gravadosEm(const QDateTime &agora);

    Retrato retrato(Soltos &soltos) const;
    std::optional<QString> chave(const QString &doProjeto,
                                 const QMap<QString, QStringList> &chaves,
                                 const Soltos &soltos) const;

    // Writers of merged entities (none deletes); each answers whether it applied it. Only
    // project metadata goes to disk at once.
    bool escreverProjeto(const QString &id,
                         const std::optional<QJsonObject> &campos,
                         Retrato &retrato,
                         Soltos &soltos);
    bool escreverTarefa(const QString &id,
                        const std::optional<QJsonObject> &campos,
                        const Retrato &retrato,
                        const Soltos &soltos);
    bool escreverEtiqueta(const QString &id, const std::optional<QJsonObject> &campos);
    // Entity kind ("projeto", "tarefa", "etiqueta") -> why its file was not written.
    using NaoGravados = QMap<QString, QString>;
    // Writes the files whose flags are set; answers the kinds whose file was refused (it went
    // unreadable since `ler`) or whose write failed, which are also logged.
    [[nodiscard]] NaoGravados gravar();

    // "etq-" and the 64-bit FNV-1a hash of the name's UTF-8 bytes in lower-case hexadecimal.
    static QString idDaEtiqueta(const QString &nome);
    // The hash alone, as the tag and reference ids write it.
    static QString fnv1a(const QByteArray &bytes);
    static QStringList etiquetasDaVisao(const QJsonObject &campos);
    // A date with a fraction of a second in the task file's form; anything else unchanged.
    static QString dataSemFracao(const QString &texto);
    static QJsonObject datasNoFormatoDoApp(QJsonObject campos);
    static bool decodificaComoTarefa(const QByteArray &json);

private:
    bool criarProjeto(const QString &id, const QString &nome, const QJsonObject &campos);
};
