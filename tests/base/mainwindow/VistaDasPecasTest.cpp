#include "base/mainwindow/VistaDasPecas.h"

#include <gtest/gtest.h>

#include "base/mainwindow/TextoEmEscrita.h"
#include "support/TestHome.h"

using VistaDasPecas::Botao;
using Acao = Botao::Acao;
using TipoDeEscrita = DemandsModel::TipoDeEscrita;

namespace {

// Texts are read under the test home's interface language.
class VistaDasPecasTest : public HomeTest
{};

QList<Acao> acoes(const QList<Botao> &botoes)
{
    QList<Acao> lista;
    for (const Botao &b : botoes)
        lista.append(b.acao);
    return lista;
}

ThreadDeDemandas threadDe(const QString &origem)
{
    ThreadDeDemandas t;
    t.chave = QStringLiteral("site-0001");
    t.projeto = QStringLiteral("Site");
    t.origem = origem;
    return t;
}

} // namespace

TEST_F(VistaDasPecasTest, AgentBarButtonsFollowTheRequestState)
{
    struct Caso
    {
        EstadoDemanda estado;
        QList<Acao> botoes;
    };
    const QList<Caso> casos{
        {EstadoDemanda::emRevisao,
         {Acao::aprovar, Acao::retrabalho, Acao::adendo, Acao::acompanhar, Acao::arquivar}},
        {EstadoDemanda::aguardando, {Acao::adendo, Acao::parar, Acao::arquivar, Acao::reenviar}},
        {EstadoDemanda::aprovado, {Acao::adendo, Acao::acompanhar, Acao::arquivar, Acao::reenviar}},
        {EstadoDemanda::reprovado,
         {Acao::adendo, Acao::acompanhar, Acao::arquivar, Acao::reenviar}},
        {EstadoDemanda::naoEntregue,
         {Acao::adendo, Acao::acompanhar, Acao::arquivar, Acao::reenviar}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.estado));
        EXPECT_EQ(acoes(VistaDasPecas::botoesDoAgente(c.estado, false, false)), c.botoes);
    }
    const QList<Botao> revisao
        = VistaDasPecas::botoesDoAgente(EstadoDemanda::emRevisao, false, false);
    EXPECT_EQ(revisao.at(0).titulo, QStringLiteral("Aprovar"));
    EXPECT_TRUE(revisao.at(0).proeminente);
    EXPECT_EQ(revisao.at(0).dica, QStringLiteral("Aprovar (a)"));
    EXPECT_EQ(revisao.at(1).titulo, QStringLiteral("Reply"));
    EXPECT_FALSE(revisao.at(1).proeminente);
    EXPECT_EQ(revisao.at(4).dica, QStringLiteral("Tira da vista sem apagar (e)"));
}

TEST_F(VistaDasPecasTest, StopButtonArmsThenStops)
{
    const auto parar = [](bool armada, bool parando) {
        return VistaDasPecas::botoesDoAgente(EstadoDemanda::aguardando, armada, parando).at(1);
    };
    const Botao ocioso = parar(false, false);
    EXPECT_EQ(ocioso.titulo, QStringLiteral("Parar"));
    EXPECT_EQ(ocioso.simbolo, QStringLiteral("stop.circle"));
    EXPECT_TRUE(ocioso.habilitado);
    EXPECT_FALSE(ocioso.vermelho);

    const Botao armado = parar(true, false);
    EXPECT_EQ(armado.titulo, QStringLiteral("Parar mesmo?"));
    EXPECT_TRUE(armado.habilitado);
    EXPECT_TRUE(armado.vermelho);

    // Stopping wins over an arming left behind.
    const Botao parando = parar(true, true);
    EXPECT_EQ(parando.titulo, QStringLiteral("Parando…"));
    EXPECT_EQ(parando.simbolo, QStringLiteral("hourglass"));
    EXPECT_FALSE(parando.habilitado);
    EXPECT_FALSE(parando.vermelho);
}

TEST_F(VistaDasPecasTest, RecordBarHasRewriteArchiveAndDelete)
{
    const QList<Botao> b = VistaDasPecas::botoesDoRegistro();
    EXPECT_EQ(acoes(b), (QList<Acao>{Acao::editar, Acao::arquivar, Acao::apagar}));
    EXPECT_EQ(b.at(0).dica, QStringLiteral("Reescrever este registro (c)"));
    EXPECT_EQ(b.at(2).dica, QStringLiteral("Apaga este registro e o que desce dele (dd)"));
}

TEST_F(VistaDasPecasTest, TitlesShowFromTheThresholdOnAfterIndentation)
{
    struct Caso
    {
        double largura;
        int nivel;
        bool registro;
        bool agente;
    };
    const QList<Caso> casos{
        {700, 0, true, false},
        {699.5, 0, false, false},
        {736, 2, true, false},
        {735, 2, false, false},
        {900, 0, true, true},
        {918, 1, true, true},
        {917, 1, true, false},
        {954, 3, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.largura).arg(c.nivel).toStdString());
        EXPECT_EQ(VistaDasPecas::rotulosNaBarraDoRegistro(c.largura, c.nivel), c.registro);
        EXPECT_EQ(VistaDasPecas::rotulosNaBarraDoAgente(c.largura, c.nivel), c.agente);
    }
}

TEST_F(VistaDasPecasTest, LevelBarsAndRecordingClock)
{
    EXPECT_DOUBLE_EQ(VistaDasPecas::alturaDaBarra(4, 0.5), 14.0);
    EXPECT_NEAR(VistaDasPecas::alturaDaBarra(13, 0.5), 4.2, 1e-9);
    for (const double nivel : {0.0, 0.12, -1.0}) {
        for (int i = 0; i < VistaDasPecas::kBarras; ++i)
            EXPECT_DOUBLE_EQ(VistaDasPecas::alturaDaBarra(i, nivel), 4.0) << nivel << " bar " << i;
    }
    EXPECT_DOUBLE_EQ(VistaDasPecas::alturaDaBarra(4, 1.0), 28.0);
    EXPECT_DOUBLE_EQ(VistaDasPecas::alturaDaBarra(4, 3.0), 28.0) << "full scale caps at 1";
    EXPECT_DOUBLE_EQ(VistaDasPecas::alturaDaBarra(7, 0.5), 0.5 * 28 * 0.9);

    EXPECT_EQ(VistaDasPecas::tempoDaGravacao(0), QStringLiteral("0:00"));
    EXPECT_EQ(VistaDasPecas::tempoDaGravacao(75), QStringLiteral("1:15"));
    EXPECT_EQ(VistaDasPecas::tempoDaGravacao(600), QStringLiteral("10:00"));
    EXPECT_EQ(VistaDasPecas::tempoDaGravacao(3599), QStringLiteral("59:59"));
}

TEST_F(VistaDasPecasTest, EditorPromptAndSendTitle)
{
    EXPECT_EQ(VistaDasPecas::perguntaDaEscrita(false, TipoDeEscrita::retrabalho, "ab.2"),
              QStringLiteral("O que precisa ser refeito na demanda ab.2"));
    EXPECT_EQ(VistaDasPecas::perguntaDaEscrita(false, TipoDeEscrita::adendo, "ab.2"),
              QStringLiteral("O que acrescentar à demanda ab.2"));
    EXPECT_EQ(VistaDasPecas::perguntaDaEscrita(true, TipoDeEscrita::retrabalho, "ab.2"),
              QStringLiteral("O que anotar embaixo de ab.2"))
        << "a manual thread wins over the kind";
    EXPECT_EQ(VistaDasPecas::envioDaEscrita(TipoDeEscrita::adendo),
              QStringLiteral("Enviar adendo"));
    EXPECT_EQ(VistaDasPecas::envioDaEscrita(TipoDeEscrita::retrabalho),
              QStringLiteral("Enviar retrabalho"));
    EXPECT_EQ(VistaDasPecas::destinoDaEscrita(TipoDeEscrita::adendo, "ab.2"),
              QStringLiteral("adendo de ab.2"));
}

TEST_F(VistaDasPecasTest, ComposerModesPlaceholdersAndSendRule)
{
    const ThreadDeDemandas agente = threadDe(QStringLiteral("voz"));
    const ThreadDeDemandas manual = threadDe(QStringLiteral("manual"));
    using Modo = VistaDasPecas::ModoDoCompositor;
    EXPECT_EQ(VistaDasPecas::modoDoCompositor(manual, true, "/ x"), Modo::registro);
    EXPECT_EQ(VistaDasPecas::modoDoCompositor(agente, false, "faz isso"), Modo::pedido);
    EXPECT_EQ(VistaDasPecas::modoDoCompositor(agente, true, "faz isso"), Modo::comentario);
    EXPECT_EQ(VistaDasPecas::modoDoCompositor(agente, false, "/ anotado"), Modo::comentario);
    EXPECT_EQ(VistaDasPecas::modoDoCompositor(agente, false, "/usr/bin/x quebrou"), Modo::pedido)
        << "a path is not the marker";
    EXPECT_EQ(VistaDasPecas::envioDoCompositor(Modo::comentario), QStringLiteral("Comentar"));
    EXPECT_EQ(VistaDasPecas::envioDoCompositor(Modo::registro), QStringLiteral("Enviar"));
    EXPECT_EQ(VistaDasPecas::envioDoCompositor(Modo::pedido), QStringLiteral("Enviar"));

    EXPECT_EQ(VistaDasPecas::marcadorDoCompositor(manual, false),
              QStringLiteral("Escreva um registro…"));
    EXPECT_EQ(VistaDasPecas::marcadorDoCompositor(agente, false),
              QStringLiteral("Escreva para o agente de Site…"));
    EXPECT_EQ(VistaDasPecas::marcadorDoCompositor(agente, true),
              QStringLiteral("Escreva um comentário (fica só aqui, não vai ao agente)…"));

    struct Caso
    {
        QString texto;
        bool anexos;
        bool pode;
    };
    const QList<Caso> casos{
        {"a", false, false},
        {"ab", false, true},
        {"a", true, true},
        {"", true, true},
        {"", false, false},
        {"  a\t ", false, false},
        {"a\n", false, true},
        {"e\u0301", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(VistaDasPecas::podeEnviarNoCompositor(c.texto, c.anexos), c.pode);
    }
}

TEST_F(VistaDasPecasTest, MentionListHeightAndRows)
{
    EXPECT_EQ(VistaDasPecas::alturaDasMencoes(2), 56);
    EXPECT_EQ(VistaDasPecas::alturaDasMencoes(7), 140);
    EXPECT_EQ(VistaDasPecas::alturaDasMencoes(0), 0);
    AgenteComFuncao revisor;
    revisor.nome = QStringLiteral("Revisor de Código");
    EXPECT_EQ(VistaDasPecas::arrobaDe(revisor), QStringLiteral("@revisor-de-codigo"));
    EXPECT_EQ(VistaDasPecas::primeiraLinha(QStringLiteral("\n  \r\nRevisa PRs\nsegunda")),
              QStringLiteral("Revisa PRs"));
    EXPECT_EQ(VistaDasPecas::primeiraLinha({}), QString());
}

TEST_F(VistaDasPecasTest, TextHolderAnnouncesOnlyEmptinessAndOutsideVersions)
{
    TextoEmEscrita texto;
    QList<bool> vazio;
    QList<int> versao;
    QObject::connect(&texto, &TextoEmEscrita::vazioChanged, [&vazio](bool v) { vazio.append(v); });
    QObject::connect(
        &texto, &TextoEmEscrita::versaoDeForaChanged, [&versao](int v) { versao.append(v); });
    texto.digitado(QStringLiteral(" "));
    EXPECT_EQ(vazio.count(), 0) << "blanks are still empty";
    texto.digitado(QStringLiteral("a"));
    texto.digitado(QStringLiteral("ab"));
    texto.digitado(QStringLiteral("abc\n"));
    EXPECT_EQ(vazio.count(), 1);
    EXPECT_FALSE(texto.vazio());
    EXPECT_EQ(texto.texto(), QStringLiteral("abc\n"));
    texto.digitado(QStringLiteral("\n\t"));
    EXPECT_EQ(vazio.count(), 2);
    EXPECT_EQ(versao.count(), 0) << "typing never raises the outside version";

    texto.definirDeFora({});
    EXPECT_EQ(versao.count(), 1);
    EXPECT_EQ(texto.versaoDeFora(), 1);
    EXPECT_EQ(vazio.count(), 2);
}
