#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/tasks/Repeticao.h"

// One row of a project's task list: a task or a section header. The fields are also the
// row's JSON keys; absent fields are left out of the JSON, never written as null.
struct Tarefa
{
    enum class Tipo { tarefa, cabecalho };

    QString id;
    QString titulo;
    std::optional<Tipo> tipo;
    qint64 ordem = 0;
    std::optional<qint64> nivel;
    QDateTime criadaEm;
    std::optional<QDateTime> concluidaEm;
    std::optional<QDateTime> vence;
    std::optional<bool> comHora;
    std::optional<QString> repeticaoTipo;
    std::optional<QString> repeticaoPadrao;
    std::optional<QString> link;
    std::optional<QString> notas;
    std::optional<QStringList> tags;
    std::optional<QStringList> anexos;
    std::optional<QDateTime> migradaEm;
    std::optional<QString> thread;

    bool operator==(const Tarefa &) const = default;
    // The same answer as ==, cheaply for an unchanged copy: a field that is the same shared
    // data (texts, lists, a time's word) is equal without looking at its contents.
    bool mesma(const Tarefa &outra) const;

    bool concluida() const { return concluidaEm.has_value(); }
    bool ehCabecalho() const { return tipo == Tipo::cabecalho; }
    std::optional<Repeticao> repeticao() const;
    QList<QUrl> urlsDosAnexos() const;

    // A web address or a file path ("/..." or "~/...") as an openable URL, or nothing.
    static std::optional<QUrl> endereco(const QString &texto);
    // A new row from one typed line, read by the one-line grammar.
    static Tarefa nova(const QString &texto, qint64 ordem, Tipo tipo);
    // The request that hands this task to an agent's thread.
    QString pedidoDeThread(const QString &projeto, bool comAgente) const;

    // "tar-" and lower-case hexadecimal digits (four for a new row) from a fresh UUID.
    static QString novoId(int digitos = 4);

    static QString textoDoTipo(Tipo tipo);
    // Strict: a missing required key, a wrong type or an unknown kind gives nothing.
    static std::optional<Tarefa> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;

    // The current time for every row the task code creates or completes; tests replace it.
    static QDateTime agora();
    static void definirRelogio(std::function<QDateTime()> relogio);
};

// Where two lists of rows differ, when by one row at most: its place, and whether a row of the
// first went from there and one of the second came in (both: the row changed). The rows
// around it are told equal cheaply (`mesma`). Nothing when more rows differ.
struct FilaDiferente
{
    qsizetype em = 0;
    bool saiu = false;
    bool entrou = false;
};
std::optional<FilaDiferente> filaDiferente(const QList<Tarefa> &antes, const QList<Tarefa> &depois);

// Dates in the task files: UTC, whole seconds, "yyyy-MM-ddTHH:mm:ssZ".
namespace DatasDasTarefas {
QString texto(const QDateTime &data);
std::optional<QDateTime> ler(const QString &texto);
} // namespace DatasDasTarefas
