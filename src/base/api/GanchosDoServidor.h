#pragma once

#include <chrono>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

#include "base/api/Gancho.h"
#include "base/api/ServicosDoServidor.h"
#include "base/history/History.h"

// A hook's whole answer: the status text ("200 OK") and the JSON body.
struct RespostaDoGancho
{
    QString status;
    QJsonObject corpo;
};

struct RespostaDoAgente
{
    QString status;
    QJsonValue corpo; // an object or an array
    // Seconds to wait before asking again ("Retry-After"), for an answer that is not yet known.
    std::optional<int> tenteDepois = std::nullopt;
};

struct LigacoesDoServidor;

// The local server's hooks, set by the application (all at once, `ligar`) and read on the
// server's thread; tests set the few they drive. Every one is absent until set; a route whose hook is absent answers as if it did nothing,
// except the routes that write: they answer that nothing was written. A hook that writes
// answers whether its write reached the file.
struct GanchosDoServidor
{
    using Opcional = std::optional<QString>;

    Gancho<void(const QString &nome)> onRetranscribe;
    Gancho<void(
        const QString &texto, const QString &origem, const QString &thread, const Opcional &titulo)>
        onDictate;
    Gancho<QJsonObject()> inboxSnapshot;
    Gancho<void(const QString &texto, const QString &destino, const Opcional &sessao)> onResend;
    Gancho<void(const QString &referencia)> onAcompanhar;
    // Called on the server's thread, never on the main one: it writes there and queues what
    // the window does with it.
    Gancho<bool(const QString &demanda, const Opcional &thread, const Opcional &projeto)> onAck;
    // Called on the server's thread, like onAck.
    Gancho<bool(const QString &texto)> onRegistroDoDia;
    Gancho<RespostaDoGancho(const QString &projeto,
                            const QString &texto,
                            const Opcional &thread,
                            const Opcional &pai,
                            const Opcional &titulo)>
        onRegistro;
    Gancho<void(const Opcional &projeto)> onFiltro;
    // As ModeloDoPipeline::apagarRegistro: a failure's code is its HTTP status.
    Gancho<Result<void>(const QString &referencia)> onApagarRegistro;
    Gancho<void(const QString &tecla, bool shift, bool cmd, bool alt)> onTecla;
    Gancho<QJsonObject()> estadoDaLista;
    Gancho<void(const AlvoDoLink &alvo)> onLink;
    Gancho<void(const QString &pasta, const QString &texto, bool acompanhar)> onConversa;
    Gancho<RespostaDoAgente(const QString &metodo,
                            const QString &rota,
                            const QMap<QString, QString> &consulta,
                            const QJsonObject &corpo)>
        onAgente;
    // The agent's task calls (GET and POST /api/tarefas), kept off the main thread: called on
    // the server's thread in the order the requests came, it takes the call's place in the
    // task file's line and gives what waits for the answer, which runs beside the server.
    Gancho<std::function<RespostaDoAgente()>(
        const QString &metodo, const QMap<QString, QString> &consulta, const QJsonObject &corpo)>
        onTarefasDoAgente;
    Gancho<bool(const History::Relato &relato)> onReport;

    // Sets every hook: what the application's wiring calls once.
    void ligar(LigacoesDoServidor ligacoes);
};

// A hook the wiring must give: it has no default, so a LigacoesDoServidor made with one left
// out does not build.
template <typename Funcao>
class Exigido
{
public:
    template <typename F>
        requires std::constructible_from<Funcao, F &&>
                 && (!std::same_as<std::remove_cvref_t<F>, Exigido>)
    Exigido(F &&funcao)
        : m_funcao(std::forward<F>(funcao))
    {}
    Funcao tirar() && { return std::move(m_funcao); }

private:
    Funcao m_funcao;
};

// Every hook of the server, given at once by the application's wiring (designated
// initialisers, in this order).
struct LigacoesDoServidor
{
    template <typename G>
    using De = Exigido<typename std::remove_cvref_t<G>::Funcao>;

    De<decltype(GanchosDoServidor::onRetranscribe)> onRetranscribe;
    De<decltype(GanchosDoServidor::onDictate)> onDictate;
    De<decltype(GanchosDoServidor::inboxSnapshot)> inboxSnapshot;
    De<decltype(GanchosDoServidor::onResend)> onResend;
    De<decltype(GanchosDoServidor::onAcompanhar)> onAcompanhar;
    De<decltype(GanchosDoServidor::onAck)> onAck;
    De<decltype(GanchosDoServidor::onRegistroDoDia)> onRegistroDoDia;
    De<decltype(GanchosDoServidor::onRegistro)> onRegistro;
    De<decltype(GanchosDoServidor::onFiltro)> onFiltro;
    De<decltype(GanchosDoServidor::onApagarRegistro)> onApagarRegistro;
    De<decltype(GanchosDoServidor::onTecla)> onTecla;
    De<decltype(GanchosDoServidor::estadoDaLista)> estadoDaLista;
    De<decltype(GanchosDoServidor::onLink)> onLink;
    De<decltype(GanchosDoServidor::onConversa)> onConversa;
    De<decltype(GanchosDoServidor::onAgente)> onAgente;
    De<decltype(GanchosDoServidor::onTarefasDoAgente)> onTarefasDoAgente;
    De<decltype(GanchosDoServidor::onReport)> onReport;
};

// A hook added to one of the two and not to the other (and to `ligar`) fails here.
inline constexpr int kGanchosDoServidor = 17;
static_assert(sizeof(GanchosDoServidor) == kGanchosDoServidor * sizeof(Gancho<void()>),
              "every hook of GanchosDoServidor is in LigacoesDoServidor and set by ligar");
static_assert(sizeof(LigacoesDoServidor)
                  == kGanchosDoServidor * sizeof(Exigido<std::function<void()>>),
              "every hook of LigacoesDoServidor is in GanchosDoServidor and set by ligar");

inline void GanchosDoServidor::ligar(LigacoesDoServidor l)
{
    onRetranscribe = std::move(l.onRetranscribe).tirar();
    onDictate = std::move(l.onDictate).tirar();
    inboxSnapshot = std::move(l.inboxSnapshot).tirar();
    onResend = std::move(l.onResend).tirar();
    onAcompanhar = std::move(l.onAcompanhar).tirar();
    onAck = std::move(l.onAck).tirar();
    onRegistroDoDia = std::move(l.onRegistroDoDia).tirar();
    onRegistro = std::move(l.onRegistro).tirar();
    onFiltro = std::move(l.onFiltro).tirar();
    onApagarRegistro = std::move(l.onApagarRegistro).tirar();
    onTecla = std::move(l.onTecla).tirar();
    estadoDaLista = std::move(l.estadoDaLista).tirar();
    onLink = std::move(l.onLink).tirar();
    onConversa = std::move(l.onConversa).tirar();
    onAgente = std::move(l.onAgente).tirar();
    onTarefasDoAgente = std::move(l.onTarefasDoAgente).tirar();
    onReport = std::move(l.onReport).tirar();
}

// The server's limits; tests shorten them and drive the clock.
struct LimitesDoServidor
{
    // Every wait for the main thread but the window snapshot's: the agent API, manual
    // records, deletions, acknowledgements, reports and journal records.
    std::chrono::milliseconds agente{10'000};
    std::chrono::milliseconds interface {
        2'000
    };                                        // the window snapshot
    std::chrono::milliseconds ocioso{60'000}; // a connection that sends nothing
    // A kept connection that sends no next request after its answer.
    std::chrono::milliseconds entrePedidos{5'000};
    // Requests one connection may carry; the last is answered with "Connection: close".
    int pedidosPorConexao = 1'000;
    // Open connections beyond which an answer closes its connection, so idle clients cannot
    // hold the server's descriptors.
    int conexoesMantidas = 64;
    std::chrono::milliseconds varredura{1'000}; // how often idle connections are looked at
    // Tests move the clock to age idle connections without waiting.
    std::function<qint64()> relogio;            // monotonic milliseconds; a steady clock if unset
};
