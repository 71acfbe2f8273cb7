#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>

#include "base/api/GanchosDoServidor.h"
#include "base/api/Http.h"

class QObject;

// The local API's routes: each request value becomes exactly one answer. Runs on the
// server's thread; work that belongs to the main thread is queued or waited for there.
class RotasDoServidor final
{
public:
    // Called exactly once per request, possibly from the main thread (the sync relay).
    using Responder = std::function<void(const DebugHttp::Resposta &)>;

    RotasDoServidor(GanchosDoServidor &ganchos,
                    std::shared_ptr<ServicosDoServidor> servicos,
                    QObject *principal,
                    LimitesDoServidor limites);
    ~RotasDoServidor();
    RotasDoServidor(const RotasDoServidor &) = delete;
    RotasDoServidor &operator=(const RotasDoServidor &) = delete;

    // The agent paths go to the gate, the rest to the route table.
    void atender(const DebugHttp::Pedido &pedido, const Responder &responder);
    void respond(const DebugHttp::Pedido &pedido, const Responder &responder);
    void atenderAgente(const DebugHttp::Pedido &pedido, const Responder &responder);

    // The port the server listens on: the only origin a browser page may post from.
    void definirPorta(quint16 porta) { m_porta = porta; }
    // Withdraws the calls still queued for the main thread (the server is going away).
    void parar() { m_parando = true; }

    QByteArray state();
    static QStringList logTail(int lines);
    static bool caminhoDoAgente(const QString &caminho);

private:
    DebugHttp::Resposta rotaDoTexto(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDoRegistro(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDeApagar(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDoRecebimento(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDoRelato(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDaConversa(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDoReenvio(const QJsonObject &corpo);
    DebugHttp::Resposta rotaDoLink(const QString &caminho);
    DebugHttp::Resposta rotaDaInterface();
    DebugHttp::Resposta rotaDoAudio(const QString &caminho);
    void rotaDasMudancas(const QJsonObject &corpo, const Responder &responder);

    // Queues a call on the main thread that reads the hook there (absent: nothing happens).
    template <typename G, typename... Args>
    void enfileirar(G &gancho, Args... args);
    // Runs `funcao` on the main thread within `limite`; nothing when the call was withdrawn
    // unrun (the limit passed first, or the server is going away).
    template <typename T>
    std::optional<T> naPrincipal(std::function<T()> funcao, std::chrono::milliseconds limite);
    // The answer for a withdrawn call: 504 (nothing was done), or 503 while shutting down.
    DebugHttp::Resposta semResposta(const QString &tipo) const;
    // Runs `espera` beside the server, which is not held while it waits: on an idle thread of
    // the routes' pool, or a new one when every thread is waiting (a wait for the main thread
    // must not hold up a read behind it).
    void aoLado(std::function<void()> espera);
    // Runs a route that reads or writes the history beside the server, which goes on reading
    // the next requests while the disk is waited on; answered from there. On the main thread
    // (the sync relay, tests) it runs at once.
    void foraDoServidor(std::function<DebugHttp::Resposta()> rota, const Responder &responder);
    // A write that the main thread makes: "ok" only once it is in its file.
    DebugHttp::Resposta gravarNaPrincipal(std::function<bool()> escrita);

    GanchosDoServidor &m_ganchos;
    std::shared_ptr<ServicosDoServidor> m_servicos;
    QPointer<QObject> m_principal;
    LimitesDoServidor m_limites;
    std::atomic<quint16> m_porta{0};
    std::atomic<bool> m_parando{false};
    std::mutex m_mutexDasEsperas;
    std::condition_variable m_semEsperas;
    int m_esperas = 0;
    // Last, so its threads are gone before anything they touch.
    QThreadPool m_pool;
};
