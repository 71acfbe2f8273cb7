#pragma once

#include <memory>

#include <QtGlobal>

class ApiDoAgente;
class AppDelegate;
class DebugServer;

// The local API: the server the agents and tools talk to, and the agents' routes behind it.
class FiacaoDaApiLocal final
{
public:
    explicit FiacaoDaApiLocal(AppDelegate &app);
    ~FiacaoDaApiLocal();
    FiacaoDaApiLocal(const FiacaoDaApiLocal &) = delete;
    FiacaoDaApiLocal &operator=(const FiacaoDaApiLocal &) = delete;

    DebugServer &servidor() { return *m_servidor; }
    ApiDoAgente &apiDoAgente() { return *m_apiDoAgente; }

    // Every hook of the server at once; the main window's model gets its hooks here.
    void ligarGanchosDoServidor();
    void ligarApiDoAgente();
    // Listens on the configured port and tells the inbox the port actually taken.
    void iniciar();

private:
    AppDelegate &m_app;
    std::unique_ptr<ApiDoAgente> m_apiDoAgente;
    // Declared last so it stops before the controllers its hooks reach go away.
    std::unique_ptr<DebugServer> m_servidor;
};
