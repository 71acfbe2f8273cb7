#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/agents/Canal.h"
#include "base/agents/RelvoProject.h"
#include "base/agents/Runner.h"
#include "base/agents/Sessions.h"
#include "base/config/Config.h"
#include "base/history/History.h"
#include "base/history/PreviousDictation.h"
#include "base/intake/Destinations.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

struct PedidoNativo;

// What the pipeline reads of the machine: the settings, the clock, the live sessions, the
// projects and the history.
class AmbienteDoPipeline
{
public:
    virtual ~AmbienteDoPipeline() = default;

    virtual Config carregarConfig() = 0;
    virtual QDateTime agora() = 0;
    // The routing destinations: the live sessions and projects, with the configured overrides.
    virtual QList<Destination> destinos(const QList<Destination> &overrides) = 0;
    // Projects without a live session that the router may ask to start.
    virtual QStringList iniciaveis() = 0;
    virtual QList<LiveSession> sessoesVivas() = 0;
    virtual QList<History::Entry> recentes(int limit) = 0;
    virtual std::optional<ListaDeProjetos::Resumo> registroDoProjeto(const QString &nome) = 0;
    virtual QList<QJsonObject> registroBruto() = 0;
    virtual std::optional<MarcaDoProjeto> marcaDoProjeto(const QString &pasta) = 0;
    virtual std::optional<RelvoProject> projetoDoRelvo(const QString &nome) = 0;
    // The pick a resend names (Destinations::pick over Destinations::picks).
    virtual std::optional<Destinations::Pick> destinoDoReenvio(const QString &project) = 0;
    // The link of a thread (Links::daThread).
    virtual QString linkDaThread(const QString &thread) = 0;
    // The port the local API answers on (0 while it is not listening). The agent is told to
    // report there, which differs from the setting when that is 0.
    virtual quint16 portaDaApi() = 0;
};

// The agents' own channel, for delivering a request straight into a running session.
class CanalDoPipeline
{
public:
    virtual ~CanalDoPipeline() = default;

    virtual QList<Canal::Anuncio> anuncios() = 0;
    virtual std::optional<QString> socketDoCanal(qint32 pid) = 0;
    // Blocking; called off the main thread.
    virtual Canal::Entrega entregarNoCanal(const QString &texto,
                                           const QString &demanda,
                                           const QString &thread,
                                           const QString &socket)
        = 0;
    // Blocking; called off the main thread.
    virtual void esperarCanal(const QString &sessao, double limite) = 0;
    virtual QStringList argumentosDoCanal() = 0;
};

// Sessions and the session daemon, for starting a project's session.
class SessoesDoPipeline
{
public:
    virtual ~SessoesDoPipeline() = default;

    virtual std::optional<QString> tmux() = 0;
    virtual std::optional<QString> abrirSessao(const QString &pasta, const QString &flags) = 0;
    virtual bool relvoAtivo() = 0;
    virtual bool trocarProjeto(const QString &nome) = 0;
    // Blocking; called off the main thread.
    virtual std::optional<LiveSession>
    esperarSessao(const QString &pasta, double limite, double intervalo) = 0;
};

// The command-line runs: the router, the native agents and the project suggestion.
class AgentesDoPipeline
{
public:
    using Opcional = std::optional<QString>;

    virtual ~AgentesDoPipeline() = default;

    virtual void
    rodarClaude(const Config &config, const Runner::Pedido &pedido, Runner::Completion completion)
        = 0;
    // Native agents (DespachoNativo::despacharNativo) under `config`: `aoTerminar` gets
    // "OK <project>" or "FALHOU <reason>" once, on the main thread.
    virtual void
    despacharNativo(const Config &config, const PedidoNativo &pedido, Runner::Completion aoTerminar)
        = 0;
    // Asks the command line for a project that fits a request no project took; `aoSugerir`
    // gets the suggestion's record text, or none, once.
    virtual void sugestaoDeProjeto(const QString &pedido,
                                   const QString &demanda,
                                   const Config &config,
                                   std::function<void(const Opcional &textoDaSugestao)> aoSugerir)
        = 0;
};

// What the pipeline tells the person and asks of them.
class AvisosDoPipeline
{
public:
    using Opcional = std::optional<QString>;

    virtual ~AvisosDoPipeline() = default;

    virtual void notificar(const QString &title, const QString &body, bool sound) = 0;
    // The dictation controller's failure reporters.
    virtual void showFailure(const QString &mensagem) = 0;
    virtual void reportFailure(const QString &mensagem) = 0;
    // The thread chooser: `aoEscolher` gets the chosen key (none for a new thread) once, and
    // is never called when the user dismisses it.
    virtual void perguntarThread(const QString &projeto,
                                 const QString &texto,
                                 std::function<void(const Opcional &)> aoEscolher)
        = 0;
};

// Everything the pipeline reaches outside itself. Its blocking calls run on the thread pool,
// so an implementation is shared with the work in flight and must be safe there.
class ServicosDoPipeline : public AmbienteDoPipeline,
                           public CanalDoPipeline,
                           public SessoesDoPipeline,
                           public AgentesDoPipeline,
                           public AvisosDoPipeline
{
public:
    using Opcional = std::optional<QString>;
};

// The application's own services: the real machine, no chooser (a record opens a thread of
// its own), a failed run only logged, and the configured API port. The application overrides
// what its windows add.
class ServicosPadraoDoPipeline : public ServicosDoPipeline
{
public:
    Config carregarConfig() override;
    QDateTime agora() override;
    QList<Destination> destinos(const QList<Destination> &overrides) override;
    QStringList iniciaveis() override;
    QList<LiveSession> sessoesVivas() override;
    QList<History::Entry> recentes(int limit) override;
    std::optional<ListaDeProjetos::Resumo> registroDoProjeto(const QString &nome) override;
    QList<QJsonObject> registroBruto() override;
    std::optional<MarcaDoProjeto> marcaDoProjeto(const QString &pasta) override;
    std::optional<RelvoProject> projetoDoRelvo(const QString &nome) override;
    std::optional<Destinations::Pick> destinoDoReenvio(const QString &project) override;
    QString linkDaThread(const QString &thread) override;
    quint16 portaDaApi() override;

    QList<Canal::Anuncio> anuncios() override;
    std::optional<QString> socketDoCanal(qint32 pid) override;
    Canal::Entrega entregarNoCanal(const QString &texto,
                                   const QString &demanda,
                                   const QString &thread,
                                   const QString &socket) override;
    void esperarCanal(const QString &sessao, double limite) override;
    QStringList argumentosDoCanal() override;

    std::optional<QString> tmux() override;
    std::optional<QString> abrirSessao(const QString &pasta, const QString &flags) override;
    bool relvoAtivo() override;
    bool trocarProjeto(const QString &nome) override;
    std::optional<LiveSession>
    esperarSessao(const QString &pasta, double limite, double intervalo) override;

    void rodarClaude(const Config &config,
                     const Runner::Pedido &pedido,
                     Runner::Completion completion) override;
    void despacharNativo(const Config &config,
                         const PedidoNativo &pedido,
                         Runner::Completion aoTerminar) override;
    void sugestaoDeProjeto(const QString &pedido,
                           const QString &demanda,
                           const Config &config,
                           std::function<void(const Opcional &)> aoSugerir) override;

    void notificar(const QString &title, const QString &body, bool sound) override;
    void showFailure(const QString &mensagem) override;
    void reportFailure(const QString &mensagem) override;
    void perguntarThread(const QString &projeto,
                         const QString &texto,
                         std::function<void(const Opcional &)> aoEscolher) override;
};
