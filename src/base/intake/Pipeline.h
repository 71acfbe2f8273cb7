#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "base/agents/Canal.h"
#include "base/agents/RelvoProject.h"
#include "base/agents/Runner.h"
#include "base/agents/Sessions.h"
#include "base/config/Config.h"
#include "base/core/Result.h"
#include "base/history/PreviousDictation.h"
#include "base/intake/Destinations.h"
#include "base/intake/PedidoDeEntrega.h"
#include "base/intake/ServicosDoPipeline.h"

class ModeloDoPipeline;

// The road of a request: records it, routes it, delivers it and handles the outcome;
// manual records, journal days, API records and resends. Main thread only.
class Pipeline final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pipeline)

public:
    using Opcional = std::optional<QString>;
    using Completion = std::function<void(const QString &session, bool delivered)>;

    // The request context a route hands back with its result.
    struct PedidoEmCurso
    {
        QPointer<Pipeline> delegate;
        bool allowStart = true;
        Opcional forcedSession;
        QString transcript;
        Opcional audio;
        QString source;
        Opcional parent;
        QString thread;
        Opcional triagem;
        Completion completion;
        QList<Destination> destinations;
        Opcional audioName;
        QDateTime start;
        QString demandaId;
        Opcional titulo;
        std::optional<PreviousDictation> previous;
        QStringList startable;
    };

    // What a routing run's output asks to open.
    struct PedidoDeAbertura
    {
        enum class Tipo { nada, projeto, inexistente };
        Tipo tipo = Tipo::nada;
        std::optional<RelvoProject> projeto;
        QString nome;
    };

    // A destination the user picked: a live session, or a project to start.
    struct AlvoDireto
    {
        QString name;
        QString directory;
        Opcional session;
        Opcional rotulo;
        bool semIA = false;

        QString rotuloOuNome() const;
    };

    struct ResultadoDaEntrega
    {
        QString session;
        bool delivered = false;
        QString detail;

        bool operator==(const ResultadoDaEntrega &) const = default;
    };

    struct Registro
    {
        QString thread;
        QString demanda;
        // Whether the history line was written.
        bool gravado = false;
    };

    // Where a manual record goes besides its project: the session it names, the request it
    // answers (whose thread it joins), else the thread named, else a new one; its thread's
    // title and its audio.
    struct Manual
    {
        Opcional forcedSession;
        Opcional parent;
        Opcional thread;
        Opcional titulo;
        Opcional audio;
    };

    struct RespostaDaApi
    {
        QString status;
        QJsonObject corpo;
    };

    // Without `servicos`, the application's own (ServicosPadraoDoPipeline).
    explicit Pipeline(std::shared_ptr<ServicosDoPipeline> servicos = {},
                      ModeloDoPipeline *modelo = nullptr,
                      QObject *parent = nullptr);
    ~Pipeline() override;

    // The settings the pipeline reads; the application replaces them on reload.
    const Config &config() const { return m_config; }
    void setConfig(const Config &config) { m_config = config; }
    void setModelo(ModeloDoPipeline *modelo) { m_modelo = modelo; }
    ModeloDoPipeline *modelo() const { return m_modelo; }
    ServicosDoPipeline &servicos() { return *m_servicos; }

    // --- the road of a request

    void execute(const PedidoDeEntrega &pedido);

    void concluirEntrega(const Result<Runner::Outcome> &resultado, const PedidoEmCurso &pedido);

    // --- direct delivery and session start

    // Its transcript, audio, source, parent, thread and title; the session is the target's.
    void deliverDirect(const PedidoDeEntrega &pedido, const AlvoDireto &to);
    // Waits for the target's session (and its channel, `comCanal`) and delivers there, or keeps
    // the request in the project's timeline, telling why (`motivo`).
    void esperarESeguir(const AlvoDireto &pick,
                        const PedidoDeEntrega &pedido,
                        bool comCanal,
                        const QString &motivo);
    QString flagsDoProjeto(const QString &pasta) const;

    // --- routing helpers

    ResultadoDaEntrega deliveryResult(const Runner::Outcome &outcome,
                                      const QList<Destination> &among,
                                      const QString &fallback) const;
    static std::optional<std::pair<QString, QString>>
    entregaNarrada(const QString &text, const QList<Destination> &among);
    static QString nomeDaOrigem(const QString &source);
    PedidoDeAbertura startRequest(const Runner::Outcome &outcome) const;
    // Its transcript, audio, source, parent, thread, triage and completion go on to the
    // project's session.
    void startProject(const RelvoProject &project, const PedidoEmCurso &pedido);
    void sugerirProjeto(const QString &pedido, const QString &demanda, const QString &thread);
    QString instrucaoDeAgente(const QString &texto,
                              const Opcional &forcedSession,
                              const QString &thread) const;

    // --- manual records, journal, API and resend

    Registro
    gravarManual(const QString &texto, const QString &projeto, const Manual &manual, bool aoFundo);
    // Without a project, the forced session's, the window's filter or the configured session.
    void registrarManual(const QString &texto,
                         const Manual &manual,
                         const Opcional &triagem,
                         const Opcional &projeto);
    // `avisar` off: the application wrote it on its own, and only a failure is told.
    bool registrarNoDia(const QString &texto, const QDate &em, bool focar, bool avisar = true);
    RespostaDaApi registrarPelaAPI(const QString &projeto,
                                   const QString &texto,
                                   const Opcional &thread,
                                   const Opcional &pai,
                                   const Opcional &titulo);
    // Sends a recorded request again to the project it names (`pedido.projeto`).
    void resend(const PedidoDeEntrega &pedido);

    // The hooks of the local API: each holds the pipeline weakly and answers the neutral
    // value once it is gone.
    void onDictate(const QString &text,
                   const QString &source,
                   const QString &thread,
                   const Opcional &titulo);
    // Answers whether the record was written. Called on the local server's thread: the record
    // is written there and the window hears of it on the pipeline's thread.
    bool onRegistroDoDia(const QString &texto);
    // The open threads of a project, newest activity first, as (key, title).
    QList<std::pair<QString, QString>> threadsDoProjeto(const QString &projeto) const;
    Opcional registrarNaThread(const QString &projeto,
                               const Opcional &thread,
                               const QString &titulo,
                               const QString &texto);

    // "dia-" and the day as yyyy-MM-dd; the day's title with its first letter in capitals.
    static QString chaveDoDia(const QDate &dia);
    static QString tituloDoDia(const QDate &dia);
    static QString diario() { return QStringLiteral("Diário"); }

private:
    // A manual record numbered and appended, from any thread; the model is left alone.
    Registro
    escreverManual(const QString &texto, const QString &projeto, const Manual &manual) const;
    // What the window shows of a record just written.
    void mostrarRegistro(const Registro &registro, bool aoFundo);
    // The whole route under the settings now, or under `config` (those a request came in with).
    void rotaCompleta(const PedidoEmCurso &pedido, const QString &entregue);
    void rotaCompleta(const PedidoEmCurso &pedido, const QString &entregue, const Config &config);
    void rotearEscolhendo(const PedidoEmCurso &pedido,
                          const QString &entregue,
                          const QString &pedidoPeloCanal);
    void despacharNativo(const PedidoEmCurso &pedido, const QString &entregue);
    void rodadaNaSessao(const PedidoEmCurso &pedido,
                        const QString &entregue,
                        const QString &sessao,
                        const Config &config);
    void logDoCanal(const QString &sessao, const QString &demanda, const Canal::Entrega &e) const;
    void
    guardarEAvisar(const AlvoDireto &alvo, const PedidoDeEntrega &pedido, const QString &motivo);
    bool esperarPeloCanal() const;
    std::function<std::optional<LiveSession>()> esperaDaSessao(const QString &pasta,
                                                               bool comCanal) const;

    // Runs `trabalho` on the thread pool and hands its value to `depois` on the main thread;
    // nothing arrives once the pipeline is gone.
    template <typename T>
    void emSegundoPlano(std::function<T()> trabalho, std::function<void(T)> depois)
    {
        auto valor = std::make_shared<std::optional<T>>();
        rodarAoFundo([valor, trabalho = std::move(trabalho)] { *valor = trabalho(); },
                     [valor, depois = std::move(depois)] { depois(std::move(**valor)); });
    }
    void rodarAoFundo(std::function<void()> trabalho, std::function<void()> depois);
    void entregarPeloCanal(const PedidoEmCurso &pedido,
                           const QString &entregue,
                           const QString &pedidoPeloCanal,
                           const QString &socket);
    Runner::Completion aoTerminar(const PedidoEmCurso &pedido);
    // The request in flight once more, to `sessao` (none: routed anew), starting no project.
    void executarSemAbrir(const PedidoEmCurso &pedido, const Opcional &sessao);
    QString fallbackName(const QList<Destination> &among) const;
    static QString tituloDaSessao(const QString &session, const QList<Destination> &among);
    QDateTime agora() const;
    // The journal day the window names: its open day, else its pending day, else today.
    QDate diaDaJanela() const;
    void notificar(const QString &title, const QString &body, bool sound) const;

    // Shared with the blocking work on the thread pool, which may outlive the pipeline.
    std::shared_ptr<ServicosDoPipeline> m_servicos;
    ModeloDoPipeline *m_modelo;
    Config m_config;
};
