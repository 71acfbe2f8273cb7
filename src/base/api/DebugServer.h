#pragma once

#include <atomic>
#include <memory>

#include <QtGlobal>

#include "base/api/GanchosDoServidor.h"

class QObject;
class QThread;
class RotasDoServidor;

// The local HTTP API on 127.0.0.1. The listener and every connection live on one thread of
// their own, so requests are read, parsed and routed one at a time; the hooks (inherited)
// are set on the main thread, all before start().
class DebugServer final : public GanchosDoServidor
{
public:
    explicit DebugServer(std::shared_ptr<ServicosDoServidor> servicos = nullptr,
                         LimitesDoServidor limites = {});
    ~DebugServer();
    DebugServer(const DebugServer &) = delete;
    DebugServer &operator=(const DebugServer &) = delete;

    // (Re)starts listening; 0 takes any free port. The outcome is only logged.
    void start(quint16 port);
    // The port being listened on; 0 until a listener has started.
    quint16 port() const { return m_porta; }

    // The configured port as a port number: out of range falls back to 8765, logged.
    static quint16 portaDaConfig(int valor);

    RotasDoServidor &rotas() { return *m_rotas; }

    class Ouvinte;

private:
    std::unique_ptr<QObject> m_principal;
    std::unique_ptr<RotasDoServidor> m_rotas;
    std::unique_ptr<QThread> m_thread;
    Ouvinte *m_ouvinte = nullptr;
    std::atomic<quint16> m_porta{0};
};
