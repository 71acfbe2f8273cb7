#include "base/intake/DespachoNativo.h"

#include <QCoreApplication>
#include <QFile>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/history/PreviousDictation.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

struct Entrega
{
    QString texto, projeto, pasta, flags, demanda, thread;
};

class DespachoNativoTest : public HomeTest
{
protected:
    DespachoNativoTest()
    {
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   R"([{"name":"Site","directory":"/p/site","flags":"--model opus"},)"
                   R"({"name":"Blog","directory":"/p/blog"}])");
        config.claudePath = home.makeExecutable(QStringLiteral("bin/claude"));
    }

    // The registry and the flags are the real ones; the run is recorded, and the choice run
    // answers `resposta` unless it is the real one.
    class ServicosDeTeste final : public DespachoNativo::Servicos
    {
    public:
        ServicosDeTeste(DespachoNativoTest &t, bool escolhaReal)
            : m_t(t)
            , m_escolhaReal(escolhaReal)
        {}
        QList<RelvoProject> projetos() override { return m_doSistema->projetos(); }
        QString flags(const QString &pasta) override { return m_doSistema->flags(pasta); }
        void entregar(const AgenteNativo::Pedido &p) override
        {
            m_t.entregas.append({p.texto, p.projeto, p.pasta, p.flags, p.demanda, p.thread});
        }
        void escolher(const Config &config,
                      const Runner::Pedido &escolha,
                      Runner::Completion completion) override
        {
            if (m_escolhaReal) {
                m_doSistema->escolher(config, escolha, std::move(completion));
                return;
            }
            m_t.escolhas.append(escolha.transcript);
            completion(m_t.resposta);
        }

    private:
        DespachoNativoTest &m_t;
        bool m_escolhaReal;
        std::shared_ptr<DespachoNativo::Servicos> m_doSistema
            = DespachoNativo::Servicos::doSistema();
    };

    DespachoNativo despacho(bool escolhaReal = false)
    {
        return DespachoNativo([this] { return config; },
                              std::make_shared<ServicosDeTeste>(*this, escolhaReal));
    }

    Runner::Outcome despachar(const std::optional<QString> &forced,
                              const QList<Destination> &destinos,
                              bool escolhaReal = false)
    {
        std::optional<Result<Runner::Outcome>> got;
        int vezes = 0;
        despacho(escolhaReal)
            .despacharNativo({QStringLiteral("mude o topo"),
                              QStringLiteral("[de Ana] mude o topo"),
                              forced,
                              QStringLiteral("site-1a2b.1"),
                              QStringLiteral("site-1a2b"),
                              destinos,
                              std::nullopt},
                             [&](Result<Runner::Outcome> r) {
                                 ++vezes;
                                 got.emplace(std::move(r));
                             });
        ateQue([&got] { return got.has_value(); });
        QCoreApplication::processEvents();
        EXPECT_EQ(vezes, 1);
        if (!got || !*got) {
            ADD_FAILURE() << "no outcome";
            return {};
        }
        return got->value();
    }

    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    const QList<Destination> dois{{QStringLiteral("Site"), QStringLiteral("o site"), std::nullopt},
                                  {QStringLiteral("Blog"), QStringLiteral("o blog"), std::nullopt}};
    Config config;
    Result<Runner::Outcome> resposta
        = Runner::Outcome{{QStringLiteral("claude"), QStringLiteral("-p")}, 0, {}, {}};
    QList<Entrega> entregas;
    QStringList escolhas;
};

const QString kSemProjeto = QStringLiteral(
    "FALHOU não sei para qual projeto vai. Escolha o projeto na thread e reenvie.");
const QString kNaoEscolheu
    = QStringLiteral("FALHOU não consegui escolher o projeto. Escolha na thread e reenvie.");

} // namespace

TEST_F(DespachoNativoTest, AForcedProjectIsFoundInAnyCaseAndQueuedWithItsFlags)
{
    const Runner::Outcome o = despachar(QStringLiteral("site"), dois);
    EXPECT_EQ(o.stdoutText, QStringLiteral("OK Site"));
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(o.stderrText.isEmpty());
    EXPECT_EQ(o.command,
              (QStringList{QStringLiteral("→"),
                           QStringLiteral("agente nativo"),
                           QStringLiteral("/p/site")}));
    ASSERT_EQ(entregas.size(), 1);
    EXPECT_EQ(entregas[0].texto, QStringLiteral("[de Ana] mude o topo"));
    EXPECT_EQ(entregas[0].projeto, QStringLiteral("Site"));
    EXPECT_EQ(entregas[0].pasta, QStringLiteral("/p/site"));
    EXPECT_EQ(entregas[0].flags, QStringLiteral("--model opus"));
    EXPECT_EQ(entregas[0].demanda, QStringLiteral("site-1a2b.1"));
    EXPECT_EQ(entregas[0].thread, QStringLiteral("site-1a2b"));
    EXPECT_TRUE(escolhas.isEmpty());

    // A project without flags in the registry gets the default ones.
    EXPECT_EQ(despachar(QStringLiteral("BLOG"), {}).stdoutText, QStringLiteral("OK Blog"));
    EXPECT_EQ(entregas.last().flags, QStringLiteral("--dangerously-skip-permissions"));

    const Runner::Outcome nada = despachar(QStringLiteral("Loja"), dois);
    EXPECT_EQ(nada.stdoutText, QStringLiteral("FALHOU o projeto Loja não existe."));
    EXPECT_TRUE(nada.command.isEmpty());
    EXPECT_EQ(entregas.size(), 2);
}

TEST_F(DespachoNativoTest, OneDestinationNeedsNoChoiceAndNoneAsksForAProject)
{
    config.dryRun = true;
    EXPECT_EQ(despachar(std::nullopt, dois.mid(1, 1)).stdoutText, QStringLiteral("OK Blog"));
    EXPECT_TRUE(escolhas.isEmpty());

    const Runner::Outcome vazio = despachar(std::nullopt, {});
    EXPECT_EQ(vazio.stdoutText,
              QStringLiteral("FALHOU ainda não há projeto. Crie um e mande o pedido para ele."));
    EXPECT_TRUE(vazio.command.isEmpty());
    EXPECT_EQ(entregas.size(), 1);
}

TEST_F(DespachoNativoTest, ADryRunChoiceNamesNoProject)
{
    config.dryRun = true;
    const Runner::Outcome o = despachar(std::nullopt, dois);
    EXPECT_EQ(o.stdoutText, kSemProjeto);
    ASSERT_FALSE(o.command.isEmpty());
    EXPECT_EQ(o.command.first(), config.claudePath);
    EXPECT_EQ(o.command.mid(1),
              Runner::arguments(config,
                                {.transcript = QStringLiteral("mude o topo"),
                                 .destinations = dois,
                                 .soEscolher = true}));
    EXPECT_TRUE(escolhas.isEmpty());
    EXPECT_TRUE(entregas.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral(
        "roteamento nativo: sem projeto para o pedido ([dry run] comando não executado) em ")));
}

TEST_F(DespachoNativoTest, TheChoiceRunsLastLineNamesTheProject)
{
    struct Caso
    {
        const char *saida;
        qint32 status;
        QString esperado;
        bool comComando;
    } casos[] = {
        {"Vejamos: o pedido fala do blog.\n\n  blog  \n\n", 0, QStringLiteral("OK Blog"), true},
        {"iniciar Site", 0, QStringLiteral("OK Site"), true},
        {"INICIARSite", 0, kSemProjeto, true},
        {"NENHUM\n", 0, kSemProjeto, true},
        {"", 0, kSemProjeto, true},
        {"Site", 2, kNaoEscolheu, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.saida);
        resposta = Runner::Outcome{{QStringLiteral("claude"), QStringLiteral("-p")},
                                   caso.status,
                                   QString::fromUtf8(caso.saida),
                                   {}};
        const Runner::Outcome o = despachar(std::nullopt, dois);
        EXPECT_EQ(o.stdoutText, caso.esperado);
        if (!caso.comComando) {
            EXPECT_TRUE(o.command.isEmpty());
            continue;
        }
        ASSERT_GE(o.command.size(), 2);
        EXPECT_EQ(o.command.first(), config.claudePath);
        const bool foi = caso.esperado.startsWith(QLatin1String("OK "));
        EXPECT_EQ(o.command.contains(QStringLiteral("agente nativo")), foi);
    }
    EXPECT_EQ(escolhas.size(), 6);
    EXPECT_EQ(escolhas.first(), QStringLiteral("mude o topo"));
    EXPECT_EQ(entregas.size(), 2);

    const QString logged = log();
    EXPECT_TRUE(logged.contains(QStringLiteral("roteamento nativo: escolheu Blog em ")));
    EXPECT_TRUE(logged.contains(
        QStringLiteral("roteamento nativo: sem projeto para o pedido (NENHUM) em ")));
    EXPECT_TRUE(logged.contains(QStringLiteral("roteamento nativo: a escolha falhou em ")));

    resposta = Error{int(Runner::RunnerError::launchFailed), QStringLiteral("não rodou")};
    EXPECT_EQ(despachar(std::nullopt, dois).stdoutText, kNaoEscolheu);
}

TEST_F(DespachoNativoTest, AChosenProjectGoneFromTheRegistryFailsWithTheRunsCommand)
{
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name":"Blog","directory":"/p/blog"}])");
    resposta = Runner::Outcome{{}, 0, QStringLiteral("Site"), {}};
    const Runner::Outcome o = despachar(std::nullopt, dois);
    EXPECT_EQ(o.stdoutText, QStringLiteral("FALHOU o projeto Site não existe."));
    EXPECT_EQ(o.command.value(0), config.claudePath);
    EXPECT_TRUE(entregas.isEmpty());
}

TEST_F(DespachoNativoTest, WithoutACommandLineTheChoiceFailsAtOnce)
{
    for (const QString &path : {QString(), home.file(QStringLiteral("nada/claude"))}) {
        config.claudePath = path;
        const Runner::Outcome o = despachar(std::nullopt, dois);
        EXPECT_EQ(o.stdoutText, kNaoEscolheu);
        EXPECT_TRUE(o.command.isEmpty());
    }
    EXPECT_TRUE(escolhas.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("roteamento nativo: a escolha falhou em ")));
}

TEST_F(DespachoNativoTest, TheRealChoiceRunAnswersOnTheMainThread)
{
    qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path()));
    config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez");
    home.write(QStringLiteral("saida"), "Site\n");
    const Runner::Outcome o = despachar(std::nullopt, dois, true);
    qunsetenv("FAKE_CLAUDE_DIR");
    EXPECT_EQ(o.stdoutText, QStringLiteral("OK Site"));
    EXPECT_EQ(o.command.mid(o.command.size() - 3),
              (QStringList{QStringLiteral("→"),
                           QStringLiteral("agente nativo"),
                           QStringLiteral("/p/site")}));
    ASSERT_EQ(entregas.size(), 1);
}
