#pragma once

#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// One configured column of a project's kanban board. The project's mark file keeps the
// columns, so the type sits beside it; the board reads them.
struct ColunaDoKanban
{
    enum class Tipo { execucao, referencia, concluidas };

    QString nome;
    Tipo tipo = Tipo::execucao;
    std::optional<QString> agente;

    bool operator==(const ColunaDoKanban &) const = default;

    static QList<Tipo> todosOsTipos()
    {
        return {Tipo::execucao, Tipo::referencia, Tipo::concluidas};
    }
    static QString textoDoTipo(Tipo tipo);
    static std::optional<Tipo> tipoDoTexto(const QString &texto);

    // Fails when "nome" or "tipo" is missing or mistyped, or "tipo" names no kind.
    static std::optional<ColunaDoKanban> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;

    // Lenient reading of a synced value: nothing unless it is an array of objects; an object
    // without a textual "nome" is skipped and an unknown "tipo" reads as execution.
    static std::optional<QList<ColunaDoKanban>> lista(const QJsonValue &doCampo);
    // The older layout: a list of column names and the optional name of its done column.
    static QList<ColunaDoKanban> doLayoutAntigo(const QStringList &deNomes,
                                                const std::optional<QString> &concluidas);
};
