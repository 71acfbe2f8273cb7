#pragma once

#include <chrono>
#include <functional>

#include <QString>

class QObject;

// What the application reaches outside the process: timers, the system's uptime, the notices
// and the services started with it. The system's own is AmbienteDoSistema; tests put a
// stand-in in its place.
class AmbienteDaAplicacao
{
public:
    virtual ~AmbienteDaAplicacao() = default;

    // Runs `fazer` once after the delay, on the main loop.
    virtual void agendar(std::chrono::milliseconds atraso, std::function<void()> fazer) = 0;
    // Tells a start with the session from a later one.
    virtual double segundosDesdeOArranque() = 0;
    // The process-wide log capture.
    virtual void instalarCaptura() = 0;
    // A modal warning: message and informative text.
    virtual void alerta(const QString &mensagem, const QString &informativo) = 0;
    // The same warning shown without holding anything: the caller goes on at once.
    virtual void aviso(const QString &mensagem, const QString &informativo) = 0;
    // A notice that offers one thing to do: the button's text and what it does once the person
    // chose it.
    virtual void perguntar(const QString &mensagem,
                           const QString &informativo,
                           const QString &botao,
                           std::function<void()> aoAceitar)
        = 0;
    // Whether the desktop shows tray icons.
    virtual bool bandejaDisponivel() = 0;
    // Puts the desktop entry in place.
    virtual void instalarEntradaDoDesktop() = 0;
    // Makes the sync key present in both keychain places; runs once at launch and must not
    // block.
    virtual void garantirChaveDaSincronia() = 0;
    // The daily installation ping, started while the status item is built.
    virtual void iniciarInstalacao() = 0;
    // The 60 s scan of the projects' references.
    virtual void vigiarReferencias() = 0;
    // The encrypted sync, started with the phone inbox; what it waits for ends with `contexto`.
    virtual void iniciarSincronia(QObject *contexto) = 0;
    // The desktop's beep, for every refusal.
    virtual void bipe() = 0;
    // The stall probe and the hang watchdog.
    virtual void vigiarEngasgos() = 0;
    virtual void iniciarVigia() = 0;
};

// The machine's own: a main-loop timer, /proc/uptime, the shared services; its notices are
// only logged (the application with a screen shows them in its own).
class AmbienteDoSistema : public AmbienteDaAplicacao
{
public:
    void agendar(std::chrono::milliseconds atraso, std::function<void()> fazer) override;
    double segundosDesdeOArranque() override;
    void instalarCaptura() override;
    void alerta(const QString &mensagem, const QString &informativo) override;
    // The alert's.
    void aviso(const QString &mensagem, const QString &informativo) override;
    // The notice alone.
    void perguntar(const QString &mensagem,
                   const QString &informativo,
                   const QString &botao,
                   std::function<void()> aoAceitar) override;
    bool bandejaDisponivel() override;
    void instalarEntradaDoDesktop() override;
    void garantirChaveDaSincronia() override;
    void iniciarInstalacao() override;
    void vigiarReferencias() override;
    void iniciarSincronia(QObject *contexto) override;
    void bipe() override;
    void vigiarEngasgos() override;
    void iniciarVigia() override;
};
