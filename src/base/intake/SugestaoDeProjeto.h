#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QString>
#include <QStringList>

struct Config;

// A new project the coding agent proposes for a request that fits no project.
struct ProjetoSugerido
{
    QString nome;
    QString objetivo;
    QString descricao;
    QString motivo;
    QString pedido;
    QString demanda;
    // The name the project was created under; absent until then.
    std::optional<QString> criadoComo;

    bool operator==(const ProjetoSugerido &) const = default;

    // The first six keys must be strings; "criadoComo" may be missing or null.
    static std::optional<ProjetoSugerido> fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// Asks the coding agent's command line for a project proposal.
namespace SugestaoDeProjeto {

using Completion = std::function<void(std::optional<ProjetoSugerido>)>;

// Returns at once; the completion runs exactly once, on the main thread. The registry is
// read on the caller's thread; the run itself has no time limit.
void gerar(const QString &pedido,
           const QString &demanda,
           const Config &config,
           Completion completion);

// The proposal prompt, naming at most the first 80 existing projects.
QString prompt(const QString &pedido, const QStringList &projetos);
// The proposal in an answer: the JSON object from its first "{" to its last "}", with a
// name that is not blank.
std::optional<ProjetoSugerido>
lerResposta(const QString &resposta, const QString &pedido, const QString &demanda);

} // namespace SugestaoDeProjeto

// A proposal kept in a manual record's text: a hidden comment block with its JSON, then one
// visible line.
namespace SugestaoNoRegistro {

QString texto(const ProjetoSugerido &sugestao);
// The first proposal block in the text; nothing when there is none or it is damaged.
std::optional<ProjetoSugerido> ler(const QString &texto);

} // namespace SugestaoNoRegistro
