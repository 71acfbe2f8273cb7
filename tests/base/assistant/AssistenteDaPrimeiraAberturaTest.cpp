#include "base/assistant/AssistenteDaPrimeiraAbertura.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "base/config/Log.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/projects/CriadorDeProjeto.h"
#include "fakes/PecasFalsasDoAssistente.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

using namespace std::chrono_literals;
using Assistente = AssistenteDaPrimeiraAbertura;
using Passo = Assistente::Passo;
using Situacao = Assistente::Situacao;

namespace {

class AssistenteTest : public HomeTest
{
protected:
    Assistente &assistente()
    {
        if (!m_assistente) {
            m_assistente = std::make_unique<Assistente>(falsas.pecas());
            QObject::connect(m_assistente.get(),
                             &Assistente::projetoCriado,
                             [this](const QString &nome) { criados << nome; });
            QObject::connect(m_assistente.get(), &Assistente::concluido, [this] { ++terminou; });
        }
        return *m_assistente;
    }

    // An agent whose `--version` prints the script's text; every run leaves a line in "runs".
    QString instalar(const QString &onde = QStringLiteral(".local/bin/claude"),
                     const QByteArray &versao = "echo '2.0.14 (Claude Code)'")
    {
        return home.makeExecutable(
            onde, "#!/bin/sh\necho run >> '" + home.file("runs").toUtf8() + "'\n" + versao + "\n");
    }
    void entrarNoClaude(const QByteArray &email = "eu@exemplo.org")
    {
        home.write(QStringLiteral(".claude.json"),
                   R"({"oauthAccount":{"emailAddress":")" + email + R"("}})");
    }
    int execucoes() const { return int(home.read(QStringLiteral("runs")).count("run\n")); }
    void ateOClaude()
    {
        assistente().continuarDaConta();
        ASSERT_EQ(assistente().passo(), Passo::claude);
    }
    void ateOFim()
    {
        instalar();
        entrarNoClaude();
        ateOClaude();
        assistente().continuarDoClaude();
        ASSERT_EQ(assistente().passo(), Passo::fim);
    }

    PecasFalsasDoAssistente falsas;
    QStringList criados;
    int terminou = 0;
    std::unique_ptr<Assistente> m_assistente;
};

} // namespace

TEST_F(AssistenteTest, TheStepsFollowTheirTableAndNoneCanBeSkipped)
{
    Assistente &a = assistente();
    EXPECT_EQ(a.passo(), Passo::conta);
    EXPECT_TRUE(a.podeContinuarDaConta());
    a.escolher(Assistente::Escolha::comConta);
    EXPECT_FALSE(a.podeContinuarDaConta());
    a.continuarDaConta();
    EXPECT_EQ(a.passo(), Passo::conta);
    // A signed-in account goes on whatever card is selected.
    falsas.conta->setSessao(ContaFalsa::sessaoDeTeste());
    EXPECT_TRUE(a.podeContinuarDaConta());
    a.continuarDaConta();
    EXPECT_EQ(a.passo(), Passo::claude);

    // Not installed: no way on; back keeps the choice.
    EXPECT_FALSE(a.podeContinuarDoClaude());
    a.continuarDoClaude();
    EXPECT_EQ(a.passo(), Passo::claude);
    a.voltarDoClaude();
    EXPECT_EQ(a.passo(), Passo::conta);
    EXPECT_EQ(a.estado().escolha, Assistente::Escolha::comConta);
    a.continuarDoClaude();
    EXPECT_EQ(a.passo(), Passo::conta);

    // Installed but not signed in is not enough either.
    instalar();
    a.continuarDaConta();
    EXPECT_TRUE(a.estado().claude.caminho.has_value());
    EXPECT_FALSE(a.podeContinuarDoClaude());
    entrarNoClaude();
    falsas.relogio->avancar(2s);
    a.continuarDoClaude();
    EXPECT_EQ(a.passo(), Passo::fim);
    a.voltarDoClaude();
    EXPECT_EQ(a.passo(), Passo::fim);
}

TEST_F(AssistenteTest, TheTickNoticesAnInstallAndASignInOnlyOnTheAgentStep)
{
    Assistente &a = assistente();
    instalar();
    entrarNoClaude();
    falsas.relogio->avancar(10s);
    EXPECT_EQ(a.estado().claude, EstadoDoClaude{}) << "the tick acts only on the agent's step";

    QFile::remove(home.file(QStringLiteral(".local/bin/claude")));
    QFile::remove(home.file(QStringLiteral(".claude.json")));
    ateOClaude();
    EXPECT_FALSE(a.estado().claude.caminho);

    const QString caminho = instalar();
    falsas.relogio->avancar(1999ms);
    EXPECT_FALSE(a.estado().claude.caminho);
    falsas.relogio->avancar(1ms);
    EXPECT_EQ(a.estado().claude.caminho, caminho);
    EXPECT_FALSE(a.podeContinuarDoClaude());

    entrarNoClaude();
    falsas.relogio->avancar(2s);
    EXPECT_TRUE(a.podeContinuarDoClaude());
    EXPECT_EQ(a.estado().claude.conta, QStringLiteral("eu@exemplo.org"));
}

TEST_F(AssistenteTest, TheVersionArrivesFromOneRunAndIsDroppedWhenTheProgramMoves)
{
    Assistente &a = assistente();
    const QString primeiro = instalar();
    ateOClaude();
    EXPECT_EQ(a.estado().claude.versao, std::nullopt);
    ASSERT_TRUE(ateQue([&] { return a.estado().claude.versao.has_value(); }));
    EXPECT_EQ(a.estado().claude.versao, QStringLiteral("2.0.14"));
    EXPECT_EQ(a.versoesEmAndamento(), 0);
    // Known: the ticks run it no more.
    falsas.relogio->avancar(6s);
    EXPECT_EQ(execucoes(), 1);

    // Moved to another of the places: the old version goes and the same tick runs the new one.
    QFile::remove(primeiro);
    const QString segundo = instalar(QStringLiteral(".claude/local/claude"), "echo 3.1");
    falsas.relogio->avancar(2s);
    EXPECT_EQ(a.estado().claude.caminho, segundo);
    EXPECT_EQ(a.estado().claude.versao, std::nullopt);
    EXPECT_EQ(a.versoesEmAndamento(), 1);
    ASSERT_TRUE(ateQue([&] { return a.estado().claude.versao.has_value(); }));
    EXPECT_EQ(a.estado().claude.versao, QStringLiteral("3.1"));

    // Removed: nothing is left of it.
    QFile::remove(segundo);
    falsas.relogio->avancar(2s);
    EXPECT_EQ(a.estado().claude, EstadoDoClaude{});
}

TEST_F(AssistenteTest, AVersionRunThatNeverEndsIsStoppedAfterTenSecondsAndNeverDoubled)
{
    Assistente &a = assistente();
    instalar(QStringLiteral(".local/bin/claude"), "exec sleep 600");
    ateOClaude();
    ASSERT_TRUE(ateQue([&] { return execucoes() == 1; }));
    // Four ticks while it waits: still the one run.
    for (int tique = 0; tique < 4; ++tique) {
        falsas.relogio->avancar(2s);
        EXPECT_EQ(a.versoesEmAndamento(), 1);
    }
    EXPECT_EQ(execucoes(), 1);

    falsas.relogio->avancar(1999ms);
    EXPECT_EQ(a.versoesEmAndamento(), 1);
    falsas.relogio->avancar(1ms);
    ASSERT_TRUE(ateQue([&] { return a.versoesEmAndamento() == 0; }));
    EXPECT_EQ(a.estado().claude.versao, std::nullopt);
    EXPECT_EQ(execucoes(), 1);

    // The next tick may try again.
    falsas.relogio->avancar(2s);
    EXPECT_EQ(a.versoesEmAndamento(), 1);
    ASSERT_TRUE(ateQue([&] { return execucoes() == 2; }));
}

TEST_F(AssistenteTest, AProgramThatPrintsNothingOrCannotRunGivesNoVersion)
{
    Assistente &a = assistente();
    instalar(QStringLiteral(".local/bin/claude"), "echo '   '");
    ateOClaude();
    ASSERT_TRUE(ateQue([&] { return execucoes() == 1 && a.versoesEmAndamento() == 0; }));
    EXPECT_EQ(a.estado().claude.versao, std::nullopt);

    // Executable, but no interpreter to run it.
    home.makeExecutable(QStringLiteral(".local/bin/claude"), "#!/nao/existe\n");
    falsas.relogio->avancar(2s);
    ASSERT_TRUE(ateQue([&] { return a.versoesEmAndamento() == 0; }));
    EXPECT_EQ(a.estado().claude.versao, std::nullopt);
}

TEST_F(AssistenteTest, EntrarOpensANewScriptEachTimeAndCopyingKeepsItsWord)
{
    Assistente &a = assistente();
    a.entrarNoClaude();
    EXPECT_TRUE(falsas.programas->aberturas.isEmpty()) << "nothing to run without the program";

    instalar();
    ateOClaude();
    a.entrarNoClaude();
    a.entrarNoClaude();
    ASSERT_EQ(falsas.programas->aberturas.size(), 2);
    EXPECT_NE(falsas.programas->aberturas[0], falsas.programas->aberturas[1]);
    for (const QString &roteiro : std::as_const(falsas.programas->aberturas)) {
        QFile arquivo(roteiro);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << roteiro.toStdString();
        EXPECT_TRUE(
            arquivo.readAll().endsWith("'" + home.file(".local/bin/claude").toUtf8() + "'\n"));
    }

    a.abrirTerminal();
    EXPECT_EQ(falsas.programas->aberturas.last(), QStringLiteral("terminal"));

    a.copiarInstalacao();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), EstadoDoClaude::comandoDeInstalacao());
    EXPECT_TRUE(EstadoDoClaude::comandoDeInstalacao().startsWith(QLatin1String("curl -fsSL ")));
    EXPECT_TRUE(EstadoDoClaude::comandoDeInstalacao().endsWith(QLatin1String(" | bash")));
    a.voltarDoClaude();
    a.continuarDaConta();
    EXPECT_TRUE(a.estado().copiado);
}

TEST_F(AssistenteTest, ASignInStartsTheSyncOnceAndOnlyARefusalLeavesAMessage)
{
    Assistente &a = assistente();
    a.escolher(Assistente::Escolha::comConta);
    a.entrar(ContaDoVexhall::Modo::google, false);
    EXPECT_TRUE(a.estado().entrando);
    // A second press while the first is under way starts nothing.
    a.entrar(ContaDoVexhall::Modo::apple, false);
    ASSERT_EQ(falsas.conta->entradas.size(), 1U);

    falsas.conta->responder(ContaDoVexhall::falha(ContaDoVexhall::Falha::cancelado));
    EXPECT_FALSE(a.estado().entrando);
    EXPECT_EQ(a.estado().aviso, std::nullopt);
    EXPECT_EQ(falsas.conta->sincroniasIniciadas, 0);

    a.entrar(ContaDoVexhall::Modo::entrar, true);
    falsas.conta->responder(ContaDoVexhall::falha(ContaDoVexhall::Falha::semAcesso));
    ASSERT_TRUE(a.estado().aviso);
    EXPECT_EQ(*a.estado().aviso, ContaDoVexhall::falha(ContaDoVexhall::Falha::semAcesso).message);
    a.escolher(Assistente::Escolha::local);
    EXPECT_EQ(a.estado().aviso, std::nullopt);

    a.entrar(ContaDoVexhall::Modo::criarConta, true);
    falsas.conta->responder(Result<void>::success());
    EXPECT_EQ(falsas.conta->sincroniasIniciadas, 1);
    EXPECT_FALSE(a.estado().entrando);
    EXPECT_EQ(a.situacao(), Situacao::nosOutrosAparelhos);
    EXPECT_EQ(falsas.conta->entradas.back(),
              std::make_pair(ContaDoVexhall::Modo::criarConta, true));

    // Signing out shows the cards with the choice as it was.
    a.escolher(Assistente::Escolha::comConta);
    a.trocarConta();
    EXPECT_EQ(a.situacao(), Situacao::comConta);
    EXPECT_FALSE(a.podeContinuarDaConta());
}

TEST_F(AssistenteTest, TheProjectIsCreatedTrimmedMarkedNewAndHandedOver)
{
    ateOFim();
    Assistente &a = assistente();
    struct Previa
    {
        QString nome;
        std::optional<QString> previa;
    };
    const Previa previas[] = {
        {QStringLiteral("Site da Loja"), QStringLiteral("~/projects/site-da-loja")},
        {QStringLiteral("  Ação Já "), QStringLiteral("~/projects/acao-ja")},
        {QStringLiteral(" \t "), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Previa &p : previas) {
        SCOPED_TRACE(p.nome.toStdString());
        a.setNomeDoProjeto(p.nome);
        EXPECT_EQ(a.previaDaPasta(), p.previa);
        EXPECT_EQ(a.podeCriarProjeto(), p.previa.has_value());
    }
    a.criarProjeto();
    EXPECT_TRUE(falsas.criados.empty()) << "a blank name creates nothing";

    falsas.erroAoCriar = QStringLiteral("Já existe uma pasta em ~/projects/site.");
    a.setNomeDoProjeto(QStringLiteral("Site "));
    a.setObjetivoDoProjeto(QStringLiteral("  vender \n"));
    a.setDescricaoDoProjeto(QStringLiteral("\nloja de cerâmica  "));
    a.criarProjeto();
    EXPECT_EQ(a.estado().erroDoProjeto, falsas.erroAoCriar);
    EXPECT_TRUE(a.mostrandoFormulario());
    EXPECT_EQ(a.estado().nomeDoProjeto, QStringLiteral("Site "));
    EXPECT_TRUE(criados.isEmpty());
    EXPECT_FALSE(ProjetosNovos::contem(QStringLiteral("Site")));

    falsas.erroAoCriar.reset();
    a.criarProjeto();
    ASSERT_EQ(falsas.criados.size(), 2U);
    const ProjetoNovo &feito = falsas.criados.back();
    EXPECT_EQ(feito.titulo, QStringLiteral("Site"));
    EXPECT_EQ(feito.objetivo, QStringLiteral("vender"));
    EXPECT_EQ(feito.descricao, QStringLiteral("loja de cerâmica"));
    EXPECT_EQ(feito.icone, QString());
    EXPECT_EQ(feito.repositorio, QString());
    EXPECT_EQ(feito.revisao, 7);
    EXPECT_EQ(feito.tipo, MarcaDoProjeto::Tipo::projeto);
    EXPECT_TRUE(feito.etiquetas.isEmpty());
    EXPECT_FALSE(feito.favorito);
    EXPECT_TRUE(feito.comIA);
    EXPECT_EQ(criados, QStringList{QStringLiteral("Site")});
    EXPECT_TRUE(ProjetosNovos::contem(QStringLiteral("Site")));
    EXPECT_EQ(a.estado().projeto, feito);
    EXPECT_FALSE(a.mostrandoFormulario());

    // Once made there is no way back to the form.
    a.voltarAoFormulario();
    a.comecarSemProjeto();
    EXPECT_FALSE(a.mostrandoFormulario());
    EXPECT_FALSE(a.estado().semProjeto);
}

TEST_F(AssistenteTest, AnExistingFolderIsTheCreatorsOwnMessageAndTheFormStaysFilled)
{
    ateOFim();
    AssistenteDaPrimeiraAbertura real([this] {
        PecasDoAssistente p = falsas.pecas();
        p.criarProjeto = &CriadorDeProjeto::criar;
        return p;
    }());
    QDir().mkpath(home.file(QStringLiteral("projects/site-da-loja")));
    instalar();
    real.continuarDaConta();
    real.continuarDoClaude();
    ASSERT_EQ(real.passo(), Passo::fim);
    real.setNomeDoProjeto(QStringLiteral("Site da Loja"));
    real.setObjetivoDoProjeto(QStringLiteral("vender"));
    real.criarProjeto();
    EXPECT_EQ(real.estado().erroDoProjeto,
              QStringLiteral("Já existe uma pasta em ~/projects/site-da-loja."));
    EXPECT_EQ(real.estado().nomeDoProjeto, QStringLiteral("Site da Loja"));
    EXPECT_EQ(real.estado().objetivoDoProjeto, QStringLiteral("vender"));
    EXPECT_TRUE(real.mostrandoFormulario());
}

TEST_F(AssistenteTest, FinishingRecordsTheFlagAndOneLineAndClosesTheWindow)
{
    ateOFim();
    Assistente &a = assistente();
    a.comecarSemProjeto();
    a.concluir();
    EXPECT_EQ(UserDefaults::boolean(Assistente::kConcluida), true);
    EXPECT_EQ(terminou, 1);
    EXPECT_TRUE(home.linhasDoLog().contains(
        QStringLiteral("primeira abertura: concluída (local, claude pronto, projeto nenhum)")));

    // With an account, a project, and an agent gone meanwhile.
    falsas.conta->setSessao(ContaFalsa::sessaoDeTeste());
    a.voltarAoFormulario();
    a.setNomeDoProjeto(QStringLiteral(" Horta "));
    a.criarProjeto();
    QFile::remove(home.file(QStringLiteral(".claude.json")));
    a.atualizarClaude();
    a.concluir();
    EXPECT_TRUE(home.linhasDoLog().contains(
        QStringLiteral("primeira abertura: concluída (com conta, claude ausente, projeto Horta)")));
}

TEST_F(AssistenteTest, TheColumnFollowsTheStepTheChoiceTheAccountAndTheFinalCard)
{
    Assistente &a = assistente();
    const auto segmentos = [&a] {
        return int(a.segmentoAceso(0)) + int(a.segmentoAceso(1)) + int(a.segmentoAceso(2));
    };
    EXPECT_EQ(a.situacao(), Situacao::local);
    EXPECT_EQ(a.ilustracao(), Assistente::Ilustracao{});
    EXPECT_EQ(Assistente::itensDaSituacao(Situacao::local).size(), 2);
    EXPECT_EQ(segmentos(), 1);

    a.escolher(Assistente::Escolha::comConta);
    EXPECT_EQ(a.situacao(), Situacao::comConta);
    EXPECT_EQ(a.ilustracao(), (Assistente::Ilustracao{false, true, false, true, false}));
    EXPECT_EQ(Assistente::itensDaSituacao(Situacao::comConta).size(), 3);
    a.escolher(Assistente::Escolha::local);
    EXPECT_EQ(a.situacao(), Situacao::local);

    // Signed in, whichever card is selected.
    a.escolher(Assistente::Escolha::comConta);
    falsas.conta->setSessao(ContaFalsa::sessaoDeTeste());
    EXPECT_EQ(a.situacao(), Situacao::nosOutrosAparelhos);
    EXPECT_EQ(a.ilustracao(), (Assistente::Ilustracao{true, true, true, false, false}));
    falsas.conta->setSessao(std::nullopt);

    instalar();
    entrarNoClaude();
    a.escolher(Assistente::Escolha::local);
    ateOClaude();
    EXPECT_EQ(a.situacao(), Situacao::claude);
    EXPECT_EQ(a.ilustracao(), (Assistente::Ilustracao{false, false, false, false, true}));
    EXPECT_EQ(segmentos(), 2);

    a.continuarDoClaude();
    EXPECT_EQ(a.situacao(), Situacao::comoFunciona);
    EXPECT_EQ(a.ilustracao(), std::nullopt);
    EXPECT_EQ(Assistente::etapas().size(), 3);
    EXPECT_EQ(segmentos(), 3);
    a.comecarSemProjeto();
    EXPECT_EQ(a.situacao(), Situacao::ondeEncontrar);
    a.voltarAoFormulario();
    EXPECT_EQ(a.situacao(), Situacao::comoFunciona);
    a.setNomeDoProjeto(QStringLiteral("Horta"));
    a.criarProjeto();
    EXPECT_EQ(a.situacao(), Situacao::ondeEncontrar);
}

TEST_F(AssistenteTest, TheFirstShortcutRowNamesTheProjectOnlyWhenThereIsOne)
{
    EXPECT_EQ(Assistente::textoDoDitado(std::nullopt),
              QStringLiteral("fala um pedido; Enter envia"));
    EXPECT_EQ(Assistente::textoDoDitado(QStringLiteral("Horta")),
              QStringLiteral("aperte, fale \"Horta, cria um README explicando o projeto\" e tecle "
                             "Enter para enviar"));
    EXPECT_EQ(Assistente::atalhoDoDitado(), QStringLiteral("cmd+f11"));
    EXPECT_EQ(Assistente::atalhoDoTexto(), QStringLiteral("cmd+f12"));
}
