#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One configured column of a project's kanban board.
struct ColunaDoKanban
{
    enum class Tipo { execucao, referencia, concluidas };

    QString nome;
    Tipo tipo = Tipo::execucao;
    std::optional<QString> agente;

    bool operator==(const ColunaDoKanban &) const = default;

    static QString textoDoTipo(Tipo tipo);
    static std::optional<Tipo> tipoDoTexto(const QString &texto);

    // Fails when "nome" or "tipo" is missing or mistyped, or "tipo" names no kind.
    static std::optional<ColunaDoKanban> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
};

namespace Kanban {

// The older layout: a list of column names and the optional name of its done column.
QList<ColunaDoKanban> colunas(const QStringList &deNomes, const std::optional<QString> &concluidas);

struct Trecho
{
    QString texto;
    std::optional<QString> relato;
};

// The requests and reports of a thread as one text, cut in the middle beyond `limite` characters.
QString textoDaThread(const QList<Trecho> &trechos, qsizetype limite);

} // namespace Kanban
