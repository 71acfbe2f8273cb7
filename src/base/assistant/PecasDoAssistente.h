#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/sync/ContaDoVexhall.h"

struct ProjetoNovo;

// What the first-run assistant reaches outside itself, each behind an interface a test
// replaces: the clock of its tick, the account with its sync, project creation and the
// programs it runs or opens.

class RelogioDoAssistente
{
public:
    virtual ~RelogioDoAssistente();
    // Runs `fazer` every `intervalo` on the main thread until `contexto` goes.
    virtual void
    aCada(std::chrono::milliseconds intervalo, QObject *contexto, std::function<void()> fazer)
        = 0;
    // Runs `fazer` once after `espera`, unless `contexto` goes first.
    virtual void
    depois(std::chrono::milliseconds espera, QObject *contexto, std::function<void()> fazer)
        = 0;
};

// The main loop's timers.
std::shared_ptr<RelogioDoAssistente> relogioDoLaco();

// The account as the assistant sees it; `mudou` after every change of what it answers.
class ContaDoAssistente : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ContaDoAssistente() override;

    virtual std::optional<ContaDoVexhall::Sessao> sessao() const = 0;
    virtual bool tentativaInterrompida() const = 0;
    virtual void entrar(ContaDoVexhall::Modo modo, bool limpo, ContaDoVexhall::AoEntrar pronto) = 0;
    virtual void sair() = 0;
    virtual void iniciarSincronia() = 0;
    // The sync key is in the keychain.
    virtual bool chaveCriada() const = 0;
    // The sync engine runs and this machine's data belongs to the signed-in account.
    virtual bool sincroniaLigada() const = 0;

signals:
    void mudou();
};

// The shared account and sync engine.
std::shared_ptr<ContaDoAssistente> contaDoSistema();

// A program started by the assistant; `parar` ends it (its answer then comes as none).
class ExecucaoDoAssistente
{
public:
    virtual ~ExecucaoDoAssistente();
    virtual void parar() = 0;
};

class ProgramasDoAssistente
{
public:
    virtual ~ProgramasDoAssistente();
    // Starts the program with its standard error discarded; `pronto` gets on the main thread
    // all of its standard output once it exited, or none when it could not start or was
    // stopped. `contexto` going first drops the answer.
    virtual std::unique_ptr<ExecucaoDoAssistente>
    rodar(const QString &programa,
          const QStringList &argumentos,
          QObject *contexto,
          std::function<void(const std::optional<QByteArray> &)> pronto)
        = 0;
    // The desktop's terminal with nothing to run.
    virtual void abrirTerminal() = 0;
    // The desktop's terminal running the script.
    virtual void abrirNoTerminal(const QString &roteiro) = 0;
};

// Child processes and the desktop's default terminal.
class ProgramasDoSistema : public ProgramasDoAssistente
{
public:
    std::unique_ptr<ExecucaoDoAssistente>
    rodar(const QString &programa,
          const QStringList &argumentos,
          QObject *contexto,
          std::function<void(const std::optional<QByteArray> &)> pronto) override;
    void abrirTerminal() override;
    void abrirNoTerminal(const QString &roteiro) override;
};

struct PecasDoAssistente
{
    std::shared_ptr<RelogioDoAssistente> relogio;
    std::shared_ptr<ContaDoAssistente> conta;
    // Creates the project; nothing on success, else the message for the user.
    std::function<std::optional<QString>(const ProjetoNovo &)> criarProjeto;
    std::shared_ptr<ProgramasDoAssistente> programas;

    // The application's own: timers, the shared account, CriadorDeProjeto and the system's
    // programs.
    static PecasDoAssistente doSistema();
};
