#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "base/missions/ClienteDoOrvessa.h"
#include "base/missions/RegistrosDoTobrin.h"

class QTimer;

// The research agent's questions, missions and today's answers, as the missions panel shows
// them. Both lists come from the messaging service on the loopback address; they refresh every
// 60 s while at least one card list is on screen, at once when one appears, and after every
// successful action. Everything here runs on the main thread; every completion is called there.
class PendenciasDoTobrin final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PendenciasDoTobrin)

public:
    using ValorLivre = RegistrosDoTobrin::ValorLivre;
    using Pendencia = RegistrosDoTobrin::Pendencia;
    using Missao = RegistrosDoTobrin::Missao;
    using Resposta = RegistrosDoTobrin::Resposta;
    using Falha = RegistrosDoTobrin::Falha;
    using Alvo = RegistrosDoTobrin::Alvo;
    using MensagemDoChat = RegistrosDoTobrin::MensagemDoChat;

    using Relogio = std::function<QDateTime()>;

    // Where the day's answers are kept (the user defaults, by default).
    struct Defaults
    {
        // A pair of calls, so a test keeps the answers in a map of its own.
        std::function<std::optional<QByteArray>(const QString &chave)> ler;
        // False when nothing was stored.
        std::function<bool(const QString &chave, const QByteArray &valor)> gravar;

        static Defaults doUsuario();
    };

    // One open thread of a project, as the hand-over lists it.
    struct ThreadDoProjeto
    {
        QString chave;
        QString titulo;

        bool operator==(const ThreadDoProjeto &) const = default;
    };

    // A completion of the actions: no text on success, else the failure text.
    using Concluir = std::function<void(const std::optional<QString> &falha)>;

    static inline const QString kBase = QStringLiteral("http://127.0.0.1:8090");
    static inline const QString kChaveDoDia = QStringLiteral("tobrin.respondidas");

    // Reads today's answers from `defaults` now.
    PendenciasDoTobrin(const QUrl &base,
                       Relogio relogio,
                       Defaults defaults,
                       ClienteDoOrvessa::Prazos prazos = {},
                       QObject *parent = nullptr);
    ~PendenciasDoTobrin() override;

    // The process's model, over "http://127.0.0.1:8090", the system clock and the user
    // defaults; made on first use and kept for the life of the process.
    static PendenciasDoTobrin &shared();

    const QList<Pendencia> &pendencias() const { return m_pendencias; }
    const QList<Missao> &missoes() const { return m_missoes; }
    // Answers given, oldest first; those of an earlier day stay until the next launch.
    const QList<Resposta> &respondidas() const { return m_respondidas; }
    const QUrl &base() const { return m_base; }
    int vistas() const { return m_vistas; }
    // The refresh timer while card lists are on screen, else none.
    const QTimer *relogio() const { return m_relogio; }
    QDateTime agora() const;

    // The project's open threads, most recently active first (set by the application).
    std::function<QList<ThreadDoProjeto>(const QString &projeto)> threadsDoProjeto;
    // Writes `texto` as a manual record into the thread `thread` of `projeto`, or into a new
    // thread titled `titulo` when none is given; the key of the thread written to, or none
    // (set by the application).
    std::function<std::optional<QString>(const QString &projeto,
                                         const std::optional<QString> &thread,
                                         const QString &titulo,
                                         const QString &texto)>
        registrarNaThread;

    // A card list appeared: refresh at once and keep refreshing every 60 s.
    void apareceu();
    // A card list left the screen; the refresh stops when none is left.
    void sumiu();

    // Posts the answer unchanged; the completion gets no failure on success.
    void responder(const Pendencia &pendencia,
                   const QString &texto,
                   std::function<void(const std::optional<Falha> &)> concluir);
    // Posts `corpo` (texts and booleans) to `rota`; after a success both lists refresh.
    void acao(const QString &rota, const QJsonObject &corpo, Concluir concluir);
    // Closes a mission, with or without the agent's farewell.
    void encerrar(const Alvo &alvo, bool despedida, Concluir concluir);
    // Hands the agent a piece of information about the mission: to the conversation whose
    // `numero` is `para`, or to all active ones when `para` is empty. The text is trimmed; an
    // empty one sends nothing.
    void
    informar(const QString &missaoId, const QString &texto, const QString &para, Concluir concluir);

    // The mission's chat history; an empty list when there is none or it cannot be read.
    void carregarChat(const QString &missaoId,
                      std::function<void(const QList<MensagemDoChat> &)> concluir);
    // Starts a new exchange; true exactly when the service answered 200.
    void limparChat(const QString &missaoId, std::function<void(bool)> concluir);
    // Asks the agent about the mission: the answer, or the failure text.
    void perguntar(const QString &missaoId,
                   const QString &pergunta,
                   std::function<void(const std::optional<QString> &resposta,
                                      const std::optional<QString> &falha)> concluir);

    void buscarPendencias();
    void buscarMissoes();

    // The day's answers stored under `chave`: those of today, in their stored order; none when
    // nothing readable is stored.
    QList<Resposta> lerRespondidas(const QString &chave) const;
    void gravarRespondidas();

    // How a body shows in the log: ["k": "texto", "b": true].
    static QString renderizar(const QJsonObject &corpo);

signals:
    void pendenciasMudaram();
    void missoesMudaram();
    void respondidasMudaram();

private:
    void setPendencias(const QList<Pendencia> &pendencias);
    void setMissoes(const QList<Missao> &missoes);
    void tirarPendencia(const QString &id);
    bool hoje(const QDateTime &quando) const;

    QUrl m_base;
    Relogio m_agora;
    Defaults m_defaults;
    ClienteDoOrvessa::Prazos m_prazos;
    QList<Pendencia> m_pendencias;
    QList<Missao> m_missoes;
    QList<Resposta> m_respondidas;
    QTimer *m_relogio = nullptr;
    int m_vistas = 0;
};
