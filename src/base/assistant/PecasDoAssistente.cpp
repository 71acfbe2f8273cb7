#include "base/assistant/PecasDoAssistente.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtConcurrent>

#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/projects/CriadorDeProjeto.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/Sincronia.h"
#include "platform/UserDefaults.h"

RelogioDoAssistente::~RelogioDoAssistente() = default;
ContaDoAssistente::~ContaDoAssistente() = default;
ExecucaoDoAssistente::~ExecucaoDoAssistente() = default;
ProgramasDoAssistente::~ProgramasDoAssistente() = default;

namespace {

class RelogioDoLaco final : public RelogioDoAssistente
{
public:
    void aCada(std::chrono::milliseconds intervalo,
               QObject *contexto,
               std::function<void()> fazer) override
    {
        auto *timer = new QTimer(contexto);
        timer->setInterval(intervalo);
        QObject::connect(timer, &QTimer::timeout, contexto, std::move(fazer));
        timer->start();
    }
    void depois(std::chrono::milliseconds espera,
                QObject *contexto,
                std::function<void()> fazer) override
    {
        QTimer::singleShot(espera, contexto, std::move(fazer));
    }
};

// The shared account, the shared engine, and the key looked up on a worker (the keychain
// blocks) whenever the session changes or a sync round ends.
class ContaDoSistema final : public ContaDoAssistente
{
public:
    ContaDoSistema(ContaDoVexhall &conta, Sincronia &sincronia)
        : m_conta(conta)
        , m_sincronia(sincronia)
    {
        connect(&conta, &ContaDoVexhall::sessaoMudou, this, [this] {
            procurarChave();
            emit mudou();
        });
        connect(
            &conta, &ContaDoVexhall::tentativaInterrompidaMudou, this, &ContaDoAssistente::mudou);
        connect(&sincronia, &Sincronia::rodadaTerminou, this, [this] {
            procurarChave();
            emit mudou();
        });
        procurarChave();
    }

    std::optional<ContaDoVexhall::Sessao> sessao() const override { return m_conta.sessao(); }
    bool tentativaInterrompida() const override { return m_conta.tentativaInterrompida(); }
    void entrar(ContaDoVexhall::Modo modo, bool limpo, ContaDoVexhall::AoEntrar pronto) override
    {
        m_conta.entrar(modo, limpo, std::move(pronto));
    }
    void sair() override { m_conta.sair(); }
    void iniciarSincronia() override
    {
        m_sincronia.iniciar();
        emit mudou();
    }
    bool chaveCriada() const override { return m_chave; }
    bool sincroniaLigada() const override
    {
        if (!m_sincronia.relogio())
            return false;
        // The engine stays idle while another account owns this machine's data.
        const auto dona = UserDefaults::string(QStringLiteral("contaDaSincronia"));
        const auto sessao = m_conta.sessao();
        return !dona || !sessao || *dona == sessao->sub;
    }

private:
    void procurarChave()
    {
        auto *vigia = new QFutureWatcher<bool>(this);
        connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia] {
            const bool achou = vigia->result();
            vigia->deleteLater();
            if (achou != m_chave) {
                m_chave = achou;
                emit mudou();
            }
        });
        vigia->setFuture(QtConcurrent::run([] { return ChaveDaSincronia::ler().has_value(); }));
    }

    ContaDoVexhall &m_conta;
    Sincronia &m_sincronia;
    bool m_chave = false;
};

class ExecucaoDoSistema final : public ExecucaoDoAssistente
{
public:
    explicit ExecucaoDoSistema(QProcess *processo)
        : m_processo(processo)
    {}
    // A run nobody waits for any more ends here, answering no one.
    ~ExecucaoDoSistema() override
    {
        if (!m_processo || m_processo->state() == QProcess::NotRunning)
            return;
        m_processo->disconnect();
        m_processo->kill();
        m_processo->waitForFinished(1000);
    }
    void parar() override
    {
        if (m_processo && m_processo->state() != QProcess::NotRunning) {
            m_processo->setProperty("parado", true);
            m_processo->kill();
        }
    }

private:
    QPointer<QProcess> m_processo;
};

} // namespace

std::shared_ptr<RelogioDoAssistente> relogioDoLaco()
{
    return std::make_shared<RelogioDoLaco>();
}

std::shared_ptr<ContaDoAssistente> contaDoSistema()
{
    // Lives with the application, as the account and the engine it follows do.
    static const std::shared_ptr<ContaDoAssistente> conta = [] {
        auto *nova = new ContaDoSistema(ContaDoVexhall::shared(), Sincronia::shared());
        nova->setParent(QCoreApplication::instance());
        return std::shared_ptr<ContaDoAssistente>(nova, [](ContaDoAssistente *) {});
    }();
    return conta;
}

std::unique_ptr<ExecucaoDoAssistente>
ProgramasDoSistema::rodar(const QString &programa,
                          const QStringList &argumentos,
                          QObject *contexto,
                          std::function<void(const std::optional<QByteArray> &)> pronto)
{
    auto *processo = new QProcess(contexto);
    processo->setStandardErrorFile(QProcess::nullDevice());
    processo->setProgram(programa);
    processo->setArguments(argumentos);
    const auto responder = std::make_shared<std::function<void(const std::optional<QByteArray> &)>>(
        std::move(pronto));
    QObject::connect(processo,
                     &QProcess::finished,
                     contexto,
                     [processo, responder](int, QProcess::ExitStatus status) {
                         const bool parado = processo->property("parado").toBool();
                         const QByteArray saida = processo->readAllStandardOutput();
                         processo->deleteLater();
                         if (parado || status != QProcess::NormalExit)
                             (*responder)(std::nullopt);
                         else
                             (*responder)(saida);
                     });
    QObject::connect(processo,
                     &QProcess::errorOccurred,
                     contexto,
                     [processo, responder](QProcess::ProcessError erro) {
                         if (erro != QProcess::FailedToStart)
                             return;
                         processo->deleteLater();
                         (*responder)(std::nullopt);
                     });
    processo->start();
    return std::make_unique<ExecucaoDoSistema>(processo);
}

void ProgramasDoSistema::abrirTerminal()
{
    const std::optional<QString> terminal = Sessoes::terminalDoSistema(std::nullopt);
    const QString programa = terminal.value_or(QStringLiteral("x-terminal-emulator"));
    if (!QProcess::startDetached(programa, {}))
        Log::write(QStringLiteral("assistente: não consegui abrir o terminal ") + programa);
}

void ProgramasDoSistema::abrirNoTerminal(const QString &roteiro)
{
    Sessoes::abrirNoTerminal(roteiro, QStringLiteral("assistente: login do claude"));
}

PecasDoAssistente PecasDoAssistente::doSistema()
{
    PecasDoAssistente pecas;
    pecas.relogio = relogioDoLaco();
    pecas.conta = contaDoSistema();
    pecas.criarProjeto = &CriadorDeProjeto::criar;
    pecas.programas = std::make_shared<ProgramasDoSistema>();
    return pecas;
}
