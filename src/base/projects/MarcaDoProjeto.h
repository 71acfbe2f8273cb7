#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/config/ArquivoIlegivel.h"
#include "base/projects/ColunaDoKanban.h"

// A project's own settings, in .quenvar.json inside its folder. Read leniently: every key
// falls back to its default on its own, and a few keys of an older layout still read.
struct MarcaDoProjeto
{
    enum class Tipo { projeto, checklist, customView };

    QString objetivo;
    QString descricao;
    QString repositorio;
    int revisao = 0;
    bool favorito = false;
    bool comIA = true;
    bool pedeInformacoes = false;
    bool arquivado = false;
    Tipo tipo = Tipo::projeto;
    QStringList etiquetas;
    // A file without a creation time reads it empty: never reviewed, so due at once.
    QString criadoEm = agora();
    QStringList nomesAnteriores;
    std::optional<QString> revisadoEm;
    std::optional<QStringList> palavrasDaAgenda;
    std::optional<QList<ColunaDoKanban>> colunasDoKanban;

    bool operator==(const MarcaDoProjeto &) const = default;

    static inline const QString arquivo = QStringLiteral(".quenvar.json");

    static QList<Tipo> todosOsTipos();
    static QString valorDoTipo(Tipo tipo);
    static std::optional<Tipo> tipoDoValor(const QString &valor);
    static QString rotulo(Tipo tipo);
    static QString resumo(Tipo tipo);

    // Fails only when the top level is not a JSON object.
    static std::optional<MarcaDoProjeto> fromJson(const QByteArray &json);
    QJsonObject toJson() const;
    QByteArray codificado() const;
    // The file in that folder, decoded; nothing when it is missing, unreadable or not an object.
    static std::optional<MarcaDoProjeto> ler(const QString &pasta);
    // The file in that folder told apart: absent, empty, read or unreadable (and why).
    static ArquivoIlegivel::Leitura lida(const QString &pasta);
    // Writes .quenvar.json into the folder (which is not created); false on any failure, and
    // when a file is there that does not read (it is never written over).
    bool gravar(const QString &em) const;
    // Replaces only the member colunasDoKanban of the folder's file, keeping every other member
    // as it was; a missing file starts as a new record. False when the folder is missing, the
    // file cannot be read or decoded (it is never written over) or the write fails.
    static bool gravarColunasDoKanban(const QString &pasta, const QList<ColunaDoKanban> &colunas);

    // When the project is next due for review; nothing when it is never due.
    std::optional<QDateTime> proximaRevisao() const;

    // The kind of a registered project, by name ("Sem projeto" is a checklist).
    static Tipo tipoDoProjeto(const QString &nome);
    // Whether the registered project is archived.
    static bool estaArquivado(const QString &projeto);

    // Now in the file's time form ("2024-05-01T12:00:00Z").
    static QString agora();
    // Parses only that form; fractional seconds do not parse.
    static std::optional<QDateTime> lerData(const QString &texto);
};
