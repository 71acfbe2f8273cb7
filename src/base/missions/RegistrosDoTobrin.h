#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What travels between the panel and the research agent's messaging service, and what the
// panel keeps for itself. Reading is strict: a required key missing, null or of the wrong kind,
// or an optional key of the wrong kind, makes the record unreadable, and with it the whole
// answer that holds it. Unknown keys are ignored; a missing or null optional key is absent.
namespace RegistrosDoTobrin {

// A value a conversation found out, always held as text.
struct ValorLivre
{
    QString texto;

    // Never fails: a string, a whole number, any other number (shortest text that reads back),
    // "sim"/"não" for a boolean, the empty text for anything else.
    static ValorLivre fromJson(const QJsonValue &valor);
    // Always a JSON string.
    QJsonValue toJson() const { return texto; }

    bool operator==(const ValorLivre &) const = default;
};

// A question on which one of the agent's conversations waits for the user.
struct Pendencia
{
    QString id;
    QString com;
    QString objetivo;
    QString pergunta;
    std::optional<QString> resumo;
    std::optional<QStringList> sugestoes;
    std::optional<QString> desde;
    std::optional<QString> abrir;

    static std::optional<Pendencia> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;

    bool operator==(const Pendencia &) const = default;
};

// One mission of the agent with the conversations it runs.
struct Missao
{
    // One conversation of a mission.
    struct Item
    {
        QString id;
        QString com;
        QString status;
        std::optional<QString> resumo;
        std::optional<QString> atualizadoEm;
        std::optional<QMap<QString, ValorLivre>> apurado;
        std::optional<QString> abrir;
        std::optional<QString> slug;
        std::optional<QString> numero;

        static std::optional<Item> fromJson(const QJsonValue &valor);
        QJsonObject toJson() const;

        bool operator==(const Item &) const = default;
    };

    // One piece of information the user gave the agent about the mission.
    struct Informacao
    {
        std::optional<QString> texto;
        std::optional<QString> em;
        std::optional<QString> para;
        std::optional<QString> avaliacao;

        // `em`, "|", the first 30 characters of `texto` (each empty when absent).
        QString id() const;

        static std::optional<Informacao> fromJson(const QJsonValue &valor);
        QJsonObject toJson() const;

        bool operator==(const Informacao &) const = default;
    };

    QString missao;
    std::optional<QString> pedido;
    std::optional<QMap<QString, qint64>> contagem;
    QList<Item> itens;
    // Written and read under the key "id".
    std::optional<QString> grupo;
    std::optional<QString> status;
    std::optional<QList<Informacao>> informacoes;

    // The mission's identity and what every mission action sends: `grupo`, else `pedido`,
    // else the title `missao`.
    QString id() const;

    static std::optional<Missao> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;

    bool operator==(const Missao &) const = default;
};

// An answer the user gave, kept by the panel for the day; never sent.
struct Resposta
{
    QString id;
    QString com;
    QString objetivo;
    QString resposta;
    // Kept to the millisecond; written as seconds since 2001-01-01T00:00:00Z.
    QDateTime em;

    static std::optional<Resposta> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;

    bool operator==(const Resposta &) const = default;
};

// Why an answer was not taken.
struct Falha
{
    enum class Tipo {
        NaoExiste, // 404: the service no longer has the question
        NaoEspera, // 409: the conversation no longer waits for an answer
        Outra,
    };

    Tipo tipo = Tipo::Outra;
    // Only for `Outra`: the transport's text, else "HTTP " and the status.
    QString mensagem;

    static Falha naoExiste() { return {Tipo::NaoExiste, {}}; }
    static Falha naoEspera() { return {Tipo::NaoEspera, {}}; }
    static Falha outra(const QString &mensagem) { return {Tipo::Outra, mensagem}; }

    bool operator==(const Falha &) const = default;
};

// The target of a closing action: a mission by its identity.
struct Alvo
{
    QString missao;

    static Alvo missaoComId(const QString &id) { return {id}; }
    // {"missao": id}; the closing action adds its own keys.
    QJsonObject corpo() const { return {{QStringLiteral("missao"), missao}}; }

    bool operator==(const Alvo &) const = default;
};

// One line of a mission's chat with the agent.
struct MensagemDoChat
{
    // "halvorn" for the user; anything else is the agent.
    QString de;
    QString texto;
    // The service's stamp, kept as text and never read.
    std::optional<QString> em;

    // `em`, "|", `de`, "|", the first 40 characters of `texto`.
    QString id() const;

    static std::optional<MensagemDoChat> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;

    bool operator==(const MensagemDoChat &) const = default;
};

// The answers of the list routes: {"pendencias": [...]}, {"missoes": [...]} and the chat's
// {"mensagens": [...]}. Nothing when the body is not such an object or one element is
// unreadable.
std::optional<QList<Pendencia>> lerPendencias(const QByteArray &corpo);
std::optional<QList<Missao>> lerMissoes(const QByteArray &corpo);
std::optional<QList<MensagemDoChat>> lerMensagens(const QByteArray &corpo);

// The stored day's answers: a JSON array of `Resposta`; nothing when any element is unreadable.
std::optional<QList<Resposta>> lerRespostas(const QByteArray &corpo);
QByteArray escreverRespostas(const QList<Resposta> &respostas);

} // namespace RegistrosDoTobrin
