#include "gui/mainwindow/thread/PecasDaThread.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/strips/FaixaDeVoz.h"
#include "gui/mainwindow/thread/BarrasDaThread.h"
#include "gui/mainwindow/thread/ColunaDaThread.h"
#include "gui/mainwindow/thread/CompositorDaThread.h"
#include "gui/mainwindow/thread/EditoresDaThread.h"
#include "gui/widgets/CampoDeTexto.h"

namespace {

class PecasDaThreadTest : public JanelaDeTeste
{
protected:
    void TearDown() override
    {
        coluna.reset();
        JanelaDeTeste::TearDown();
    }

    // One request of the Site project in the given state, with the thread open.
    void abrir(EstadoDemanda estado, const QString &origem = QStringLiteral("voz"))
    {
        ThreadDeDemandas t
            = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"), origem);
        t.demandas[0].estado = estado;
        t.demandas[0].texto = QStringLiteral("arrume o rodapé");
        if (estado != EstadoDemanda::aguardando)
            t.demandas[0].relato = QStringLiteral("feito");
        carregar({t});
        modelo->setSelecionada(t.chave);
        modelo->setPainelCompleto(true);
        modelo->setFoco(DemandsModel::Foco::demandas);
        modelo->setDemandaEmFoco(t.demandas[0].chave);
        coluna = std::make_unique<ColunaDaThread>(modelo->daThread(), *acoes, 1.0);
        coluna->resize(1000, 700);
        coluna->show();
        QApplication::setActiveWindow(coluna.get());
        coluna->atualizar();
    }

    QWidget *barraDoAgente()
    {
        QWidget *sob = coluna->peca(QStringLiteral("relato-site-0001.1"));
        return sob ? sob->findChild<QWidget *>(QStringLiteral("barraDoAgente")) : nullptr;
    }
    static QStringList nomes(QWidget *barra)
    {
        QStringList lista;
        for (QPushButton *b : barra->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            lista.append(b->objectName());
        return lista;
    }
    QPushButton *botao(const QString &nome)
    {
        QWidget *barra = barraDoAgente();
        return barra ? barra->findChild<QPushButton *>(nome) : nullptr;
    }
    CompositorDaThread *compositor()
    {
        return coluna->compositor()->findChild<CompositorDaThread *>();
    }
    static void digitar(CampoDeTexto *campo, const QString &texto)
    {
        campo->campoVim()->setFocus();
        QTest::keyClicks(campo->campoVim(), texto);
    }

    struct Despacho
    {
        QString texto;
        QString origem;
        QString thread;
    };
    QList<Despacho> despachos;
    void gravarDespachos()
    {
        portas.pipeline.ganchos.aoDespachar = [this](const QString &,
                                                     const QString &,
                                                     const QString &texto,
                                                     const std::optional<QString> &,
                                                     const QString &origem,
                                                     const QString &thread,
                                                     const std::optional<QUrl> &) {
            despachos.append({texto, origem, thread});
        };
    }

    std::unique_ptr<ColunaDaThread> coluna;
};

} // namespace

TEST_F(PecasDaThreadTest, AgentBarShowsTheButtonsOfTheStateAndTitlesFromNineHundred)
{
    abrir(EstadoDemanda::emRevisao);
    // The report's part sits one step in: 918 − 18 leaves exactly 900.
    modelo->daThread().setLarguraDaThread(918);
    coluna->atualizar();
    QWidget *barra = barraDoAgente();
    ASSERT_TRUE(barra);
    EXPECT_EQ(nomes(barra),
              (QStringList{"aprovar", "retrabalho", "adendo", "acompanhar", "arquivar"}));
    EXPECT_EQ(botao("aprovar")->text(), QStringLiteral("Aprovar"));
    EXPECT_EQ(botao("retrabalho")->text(), QStringLiteral("Reply"));
    EXPECT_TRUE(botao("aprovar")->property("proeminente").toBool());

    modelo->daThread().setLarguraDaThread(917);
    coluna->atualizar();
    EXPECT_TRUE(botao("aprovar")->text().isEmpty()) << "icons alone below the threshold";
    EXPECT_EQ(botao("aprovar")->toolTip(), QStringLiteral("Aprovar (a)"));
    EXPECT_TRUE(botao("aprovar")->property("proeminente").toBool());

    // Archive only asks; the confirmation under the record does the archiving.
    botao("arquivar")->click();
    EXPECT_EQ(modelo->daThread().confirmandoArquivamento(), QStringLiteral("site-0001.1"));
    EXPECT_FALSE(modelo->threads().at(0).demandas.at(0).arquivada);

    // Approving goes through the model.
    modelo->daThread().setConfirmandoArquivamento(std::nullopt);
    coluna->atualizar();
    botao("aprovar")->click();
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Demanda site-0001.1 aprovada."));
}

TEST_F(PecasDaThreadTest, StopArmsTurnsRedAndThenWaitsDisabled)
{
    QDir().mkpath(home.file(QStringLiteral("p/site")));
    home.write(
        QStringLiteral(".config/quenvar/projects.json"),
        QJsonDocument(QJsonArray{QJsonObject{
                          {QStringLiteral("name"), QStringLiteral("Site")},
                          {QStringLiteral("directory"), home.file(QStringLiteral("p/site"))}}})
            .toJson());
    abrir(EstadoDemanda::aguardando);
    ModeloDaThread::ServicosDaParada s = ModeloDaThread::ServicosDaParada::padrao();
    QList<std::function<void()>> depois;
    s.interromper
        = [](const QString &) -> std::optional<QString> { return QStringLiteral("site"); };
    s.relato
        = [](const QString &, const QString &, const QDateTime &) { return QStringLiteral("r"); };
    s.esperar = [] {};
    s.aoFundo = [&depois](std::function<void()> f) { depois.append(std::move(f)); };
    s.naPrincipal = [](std::function<void()> f) { f(); };
    modelo->daThread().setServicosDaParada(s);

    ASSERT_TRUE(barraDoAgente());
    EXPECT_EQ(nomes(barraDoAgente()), (QStringList{"adendo", "parar", "arquivar", "reenviar"}));
    EXPECT_EQ(botao("parar")->property("titulo").toString(), QStringLiteral("Parar"));
    EXPECT_FALSE(botao("parar")->property("vermelho").toBool());

    botao("parar")->click();
    coluna->atualizar();
    QPushButton *armado = botao("parar");
    ASSERT_TRUE(armado);
    EXPECT_EQ(armado->property("titulo").toString(), QStringLiteral("Parar mesmo?"));
    EXPECT_TRUE(armado->property("vermelho").toBool());
    EXPECT_TRUE(armado->isEnabled());

    armado->click();
    coluna->atualizar();
    QPushButton *parando = botao("parar");
    ASSERT_TRUE(parando);
    EXPECT_EQ(parando->property("titulo").toString(), QStringLiteral("Parando…"));
    EXPECT_EQ(parando->property("simbolo").toString(), QStringLiteral("hourglass"));
    EXPECT_FALSE(parando->isEnabled());
    for (const auto &f : std::exchange(depois, {}))
        f();
}

TEST_F(PecasDaThreadTest, ReworkEditorFollowsTheHolderWithoutRedrawingTheWindow)
{
    abrir(EstadoDemanda::emRevisao);
    // The composer took the keyboard when the window came up; a field never takes it from
    // another field.
    if (QWidget *campo = QApplication::focusWidget())
        campo->clearFocus();
    botao("retrabalho")->click();
    coluna->atualizar();
    auto *editor
        = coluna->peca(QStringLiteral("relato-site-0001.1"))->findChild<EditorDaEscrita *>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->pergunta()->text(),
              QStringLiteral("O que precisa ser refeito na demanda site-0001.1"));
    EXPECT_EQ(editor->enviar()->text(), QStringLiteral("Enviar retrabalho"));
    EXPECT_FALSE(editor->enviar()->isEnabled());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor->campo()->campoVim())
        << "the field takes the keyboard";

    const int blocos = coluna->blocosMontados();
    QSignalSpy mudancas(modelo.get(), &DemandsModel::mudou);
    QSignalSpy mudancasDaThread(&modelo->daThread(), &ModeloDaThread::mudou);
    QSignalSpy vazio(modelo->daThread().escrita(), &TextoEmEscrita::vazioChanged);
    digitar(editor->campo(), QStringLiteral(" "));
    EXPECT_FALSE(editor->enviar()->isEnabled());
    digitar(editor->campo(), QStringLiteral("faltou o icone"));
    EXPECT_TRUE(editor->enviar()->isEnabled());
    QApplication::processEvents();
    EXPECT_EQ(mudancas.count(), 0) << "typing publishes nothing";
    EXPECT_EQ(mudancasDaThread.count(), 0) << "typing publishes nothing";
    EXPECT_EQ(vazio.count(), 1);
    EXPECT_EQ(coluna->blocosMontados(), blocos);
    EXPECT_EQ(modelo->daThread().escrita()->texto(), QStringLiteral(" faltou o icone"));

    // A text the model puts in reloads the field.
    modelo->daThread().escrita()->definirDeFora(QStringLiteral("outro"));
    EXPECT_EQ(editor->campo()->texto(), QStringLiteral("outro"));

    // A dictation for this editor turns its icon red and shows the strip.
    modelo->setDestinoDaVoz(DemandsModel::DestinoDaVoz{DemandsModel::DestinoDaVoz::Tipo::thread,
                                                       QStringLiteral("site-0001")});
    modelo->setGravando(true);
    EXPECT_EQ(editor->ditar()->property("simbolo").toString(), QStringLiteral("mic.fill"));
    EXPECT_FALSE(editor->faixa()) << "a dictation for the composer leaves the editor alone";
    modelo->setGravando(false);
    modelo->setDestinoDaVoz(DemandsModel::DestinoDaVoz{DemandsModel::DestinoDaVoz::Tipo::escrita,
                                                       QStringLiteral("site-0001.1")});
    modelo->setGravando(true);
    EXPECT_EQ(editor->ditar()->property("simbolo").toString(), QStringLiteral("stop.circle.fill"));
    ASSERT_TRUE(editor->faixa());
    EXPECT_EQ(editor->faixa()->destino()->text(), QStringLiteral("retrabalho de site-0001.1"));
    modelo->setGravando(false);
    EXPECT_FALSE(editor->faixa());

    gravarDespachos();
    editor->enviar()->click();
    QApplication::processEvents();
    ASSERT_EQ(despachos.size(), 1);
    EXPECT_EQ(despachos.at(0).origem, QStringLiteral("retrabalho"));
    EXPECT_TRUE(despachos.at(0).texto.endsWith(QStringLiteral("\n\noutro")));
    EXPECT_EQ(modelo->escrevendoEm(), std::nullopt);
}

TEST_F(PecasDaThreadTest, AreaUnderAManualRecordHoldsTheNoteEditorAndHalvesWhenArchived)
{
    abrir(EstadoDemanda::aprovado, QStringLiteral("manual"));
    QWidget *sob = coluna->peca(QStringLiteral("relato-site-0001.1"));
    ASSERT_TRUE(sob);
    QWidget *area = sob->findChild<QWidget *>(QStringLiteral("areaSobORegistro"));
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->findChild<EditorDaEscrita *>());
    EXPECT_FALSE(area->graphicsEffect());

    modelo->daThread().abrirEscrita(DemandsModel::TipoDeEscrita::adendo,
                                    modelo->threads().at(0).demandas.at(0));
    coluna->atualizar();
    auto *editor
        = coluna->peca(QStringLiteral("relato-site-0001.1"))->findChild<EditorDaEscrita *>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->pergunta()->text(), QStringLiteral("O que anotar embaixo de site-0001.1"));
    EXPECT_EQ(editor->enviar()->text(), QStringLiteral("Enviar adendo"));
    editor->findChild<QPushButton *>(QStringLiteral("cancelar"))->click();
    EXPECT_EQ(modelo->escrevendoEm(), std::nullopt);

    ThreadDeDemandas t = modelo->threads().at(0);
    t.demandas[0].arquivada = true;
    carregar({t});
    modelo->setMostrarArquivadas(true);
    coluna->atualizar();
    area = coluna->peca(QStringLiteral("relato-site-0001.1"))
               ->findChild<QWidget *>(QStringLiteral("areaSobORegistro"));
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->graphicsEffect());
}

TEST_F(PecasDaThreadTest, RecordBarOfAFocusedCommentOnlyAsks)
{
    ThreadDeDemandas t = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"));
    Demanda comentario = t.demandas[0];
    comentario.chave = QStringLiteral("site-0001.2");
    comentario.referencia = comentario.chave;
    comentario.tipo = TipoDeDemanda::manual;
    comentario.texto = QStringLiteral("/ lembrar do logo");
    t.demandas.append(comentario);
    carregar({t});
    modelo->setSelecionada(t.chave);
    modelo->setFoco(DemandsModel::Foco::demandas);
    modelo->setDemandaEmFoco(comentario.chave);
    modelo->daThread().setLarguraDaThread(700);
    coluna = std::make_unique<ColunaDaThread>(modelo->daThread(), *acoes, 1.0);
    coluna->show();
    QApplication::setActiveWindow(coluna.get());
    coluna->atualizar();
    QWidget *linha = coluna->peca(QStringLiteral("pedido-site-0001.2"));
    ASSERT_TRUE(linha);
    QWidget *barra = linha->findChild<QWidget *>(QStringLiteral("barraDoRegistro"));
    ASSERT_TRUE(barra);
    EXPECT_EQ(nomes(barra), (QStringList{"editar", "arquivar", "apagar"}));
    EXPECT_EQ(barra->findChild<QPushButton *>("editar")->text(), QStringLiteral("Editar"));

    barra->findChild<QPushButton *>("apagar")->click();
    EXPECT_EQ(modelo->daThread().confirmandoExclusaoDoNo(), comentario.chave);
    EXPECT_EQ(modelo->threads().at(0).demandas.size(), 2) << "nothing deleted yet";

    modelo->daThread().setConfirmandoExclusaoDoNo(std::nullopt);
    modelo->daThread().setLarguraDaThread(699);
    coluna->atualizar();
    barra = coluna->peca(QStringLiteral("pedido-site-0001.2"))
                ->findChild<QWidget *>(QStringLiteral("barraDoRegistro"));
    ASSERT_TRUE(barra);
    EXPECT_TRUE(barra->findChild<QPushButton *>("editar")->text().isEmpty());
    EXPECT_EQ(barra->findChild<QPushButton *>("editar")->toolTip(),
              QStringLiteral("Reescrever este registro (c)"));
}

TEST_F(PecasDaThreadTest, TheComposerGrowsWithItsTextFromOneToFourLines)
{
    abrir(EstadoDemanda::aprovado);
    CompositorDaThread *c = compositor();
    ASSERT_TRUE(c);
    CampoVim *texto = c->campo()->campoVim();
    QApplication::processEvents();
    const int linha = QFontMetrics(texto->font()).lineSpacing();
    const int umaLinha = c->campo()->height();
    const auto alturaCom = [&](int linhas) {
        QStringList partes;
        for (int i = 0; i < linhas; ++i)
            partes.append(QStringLiteral("linha %1").arg(i));
        texto->setFocus();
        texto->setPlainText(partes.join(QLatin1Char('\n')));
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        return c->campo()->height();
    };
    EXPECT_LT(umaLinha, 2 * linha + 14) << "one line high when empty";
    const int tres = alturaCom(3);
    EXPECT_GE(tres, umaLinha + 2 * linha - 1) << "grown by the two lines typed";
    const int quatro = alturaCom(4);
    EXPECT_GT(quatro, tres);
    EXPECT_EQ(alturaCom(9), quatro) << "four lines at most; the rest scrolls";
    EXPECT_EQ(alturaCom(1), umaLinha);
    // The whole field is drawn: its row is as tall as it is.
    EXPECT_GE(c->campo()->parentWidget()->height(), c->campo()->height());
}

TEST_F(PecasDaThreadTest, ComposerSendsARequestACommentAndARecord)
{
    abrir(EstadoDemanda::aprovado);
    gravarDespachos();
    CompositorDaThread *c = compositor();
    ASSERT_TRUE(c);
    EXPECT_EQ(coluna->compositor()->findChild<CampoDeTexto *>(QStringLiteral("campoDoCompositor")),
              c->campo());
    EXPECT_EQ(c->marcador(), QStringLiteral("Escreva para o agente de Site…"));
    EXPECT_FALSE(c->enviar()->isEnabled());

    digitar(c->campo(), QStringLiteral("f"));
    EXPECT_FALSE(c->enviar()->isEnabled()) << "one character is too short";
    digitar(c->campo(), QStringLiteral("aca o deploy"));
    EXPECT_TRUE(c->enviar()->isEnabled());
    EXPECT_EQ(c->enviar()->text(), QStringLiteral("Enviar"));
    c->enviar()->click();
    EXPECT_TRUE(despachos.isEmpty()) << "handed over on the next turn";
    QApplication::processEvents();
    coluna->atualizar();
    ASSERT_EQ(despachos.size(), 1);
    EXPECT_EQ(despachos.at(0).texto,
              QStringLiteral(
                  "Demanda nova na thread site-0001, sobre o mesmo assunto.\n\nfaca o deploy"));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Demanda enviada em site-0001."));
    EXPECT_TRUE(c->campo()->texto().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), c->campo()->campoVim())
        << "the composer keeps the focus";

    // The comment switch: "/ " goes in front, nothing reaches the agent's envelope.
    c->comentario()->click();
    EXPECT_TRUE(modelo->daThread().comentarioNoRodape());
    EXPECT_EQ(c->marcador(),
              QStringLiteral("Escreva um comentário (fica só aqui, não vai ao agente)…"));
    digitar(c->campo(), QStringLiteral("lembrar do logo"));
    EXPECT_EQ(c->enviar()->text(), QStringLiteral("Comentar"));
    c->enviar()->click();
    QApplication::processEvents();
    ASSERT_EQ(despachos.size(), 2);
    EXPECT_EQ(despachos.at(1).texto, QStringLiteral("/ lembrar do logo"));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Comentário guardado."));
    EXPECT_FALSE(modelo->daThread().comentarioNoRodape());
    EXPECT_FALSE(c->comentario()->isChecked()) << "the switch is off after the send";

    // A slash at the start makes a comment without the switch.
    digitar(c->campo(), QStringLiteral("/ so aqui"));
    EXPECT_EQ(c->enviar()->text(), QStringLiteral("Comentar"));
}

TEST_F(PecasDaThreadTest, ComposerOfAManualThreadKeepsTheTextAlone)
{
    abrir(EstadoDemanda::aprovado, QStringLiteral("manual"));
    gravarDespachos();
    CompositorDaThread *c = compositor();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->comentario()) << "no comment switch in a manual thread";
    EXPECT_EQ(c->marcador(), QStringLiteral("Escreva um registro…"));
    digitar(c->campo(), QStringLiteral("comprar cafe"));
    c->enviar()->click();
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Registro guardado."));
    const QList<Demanda> todas = modelo->threads().at(0).todas();
    EXPECT_EQ(todas.last().texto, QStringLiteral("comprar cafe"));
    QApplication::processEvents();
    ASSERT_EQ(despachos.size(), 1);
    EXPECT_EQ(despachos.at(0).texto, QStringLiteral("/comprar cafe"))
        << "the marker tells the pipeline to keep it";
}

TEST_F(PecasDaThreadTest, MentionListSizesItsRowsAndAppliesAClick)
{
    abrir(EstadoDemanda::aprovado);
    CompositorDaThread *c = compositor();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->agentes()->isVisibleTo(c));

    QList<AgenteComFuncao> agentes;
    for (int i = 0; i < 7; ++i) {
        AgenteComFuncao a;
        a.nome = QStringLiteral("Agente %1").arg(i);
        a.descricao = QStringLiteral("\nfaz %1\nmais").arg(i);
        a.arquivo = QStringLiteral("/a/%1.md").arg(i);
        agentes.append(a);
    }
    modelo->daThread().setAgentesSugeridos(agentes);
    EXPECT_TRUE(c->agentes()->isVisibleTo(c));
    EXPECT_EQ(c->agentes()->height(), 140);
    ASSERT_EQ(c->agentes()->linhas().size(), 7);
    EXPECT_EQ(
        c->agentes()->linhas().at(0)->findChild<QLabel *>(QStringLiteral("descricao"))->text(),
        QStringLiteral("faz 0"));
    modelo->daThread().setAgentesSugeridos(agentes.mid(0, 2));
    EXPECT_EQ(c->agentes()->height(), 56);

    // A click applies the row's agent to the mention being typed.
    modelo->setCompositorNoFoco(true);
    digitar(c->campo(), QStringLiteral("veja @ag"));
    modelo->daThread().setAgentesSugeridos(agentes.mid(0, 2));
    QTest::mouseClick(c->agentes()->linhas().at(1), Qt::LeftButton);
    EXPECT_EQ(modelo->daThread().novaNaThread(), QStringLiteral("veja @agente-1 "));
    EXPECT_EQ(c->campo()->texto(), QStringLiteral("veja @agente-1 "));
    EXPECT_TRUE(modelo->daThread().agentesSugeridos().isEmpty());
    EXPECT_FALSE(c->agentes()->isVisibleTo(c));
}

TEST_F(PecasDaThreadTest, VoiceStripShowsLevelsTimeAndItsTwoForms)
{
    FaixaDeVoz faixa(modelo->daThread(), QStringLiteral("em site-0001"));
    modelo->setGravando(true);
    modelo->daThread().medidor()->setNivel(0.5f);
    modelo->daThread().medidor()->setSegundos(75);
    EXPECT_TRUE(faixa.gravando());
    EXPECT_DOUBLE_EQ(faixa.barras()->alturas().at(4), 14.0);
    EXPECT_NEAR(faixa.barras()->alturas().at(13), 4.2, 1e-6);
    EXPECT_EQ(faixa.barras()->tempo()->text(), QStringLiteral("1:15"));
    int alternadas = 0;
    int canceladas = 0;
    portas.pipeline.ganchos.aoAlternarGravacao = [&] { ++alternadas; };
    portas.pipeline.ganchos.aoCancelarGravacao = [&] { ++canceladas; };
    faixa.enviar()->click();
    faixa.cancelar()->click();
    EXPECT_EQ(alternadas, 1);
    EXPECT_EQ(canceladas, 1);

    modelo->setGravando(false);
    modelo->setTranscrevendo(true);
    faixa.show();
    EXPECT_FALSE(faixa.gravando());
    EXPECT_FALSE(faixa.enviar()->isVisible());
    EXPECT_TRUE(faixa.findChild<QLabel *>(QStringLiteral("transcrevendo"))->isVisible());
    EXPECT_EQ(faixa.destino()->text(), QStringLiteral("em site-0001"));

    modelo->daThread().medidor()->setNivel(0);
    for (const double altura : faixa.barras()->alturas())
        EXPECT_DOUBLE_EQ(altura, 4.0);
}

TEST_F(PecasDaThreadTest, InPlaceEditorRewritesThroughTheModel)
{
    abrir(EstadoDemanda::aprovado, QStringLiteral("manual"));
    modelo->daThread().iniciarEdicaoDoNo();
    ASSERT_EQ(modelo->editandoNo(), QStringLiteral("site-0001.1"));
    coluna->atualizar();
    QApplication::processEvents();
    QWidget *linha = coluna->peca(QStringLiteral("pedido-site-0001.1"));
    ASSERT_TRUE(linha);
    auto *campo = linha->findChild<CampoDeTexto *>(QStringLiteral("campoDaReescrita"));
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->texto(), QStringLiteral("arrume o rodapé"));
    EXPECT_EQ(QApplication::focusWidget(), campo->campoVim()) << "the raised token focuses it";
    EXPECT_GE(campo->sizeHint().height(),
              2 * QFontMetrics(campo->campoVim()->font()).lineSpacing());

    const int blocos = coluna->blocosMontados();
    digitar(campo, QStringLiteral(" logo"));
    EXPECT_EQ(modelo->daThread().reescrita()->texto(), QStringLiteral("arrume o rodapé logo"));
    EXPECT_EQ(coluna->blocosMontados(), blocos);
    linha->findChild<QPushButton *>(QStringLiteral("cancelar"))->click();
    EXPECT_EQ(modelo->editandoNo(), std::nullopt);
    EXPECT_EQ(modelo->threads().at(0).demandas.at(0).texto, QStringLiteral("arrume o rodapé"));
}

TEST_F(PecasDaThreadTest, ComposerTakesTheHintOnFocusAndShowsItsOwnDictation)
{
    abrir(EstadoDemanda::aprovado);
    CompositorDaThread *c = compositor();
    ASSERT_TRUE(c);
    if (QWidget *campo = QApplication::focusWidget())
        campo->clearFocus();
    EXPECT_FALSE(modelo->compositorNoFoco());
    modelo->daThread().setDicaDoCompositor(QStringLiteral("⏎ envia"));
    c->campo()->campoVim()->setFocus();
    EXPECT_TRUE(modelo->compositorNoFoco());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("⏎ envia"));
    EXPECT_EQ(modelo->daThread().dicaDoCompositor(), std::nullopt) << "the hint is shown once";
    c->campo()->campoVim()->clearFocus();
    EXPECT_FALSE(modelo->compositorNoFoco());

    // A dictation into another thread leaves this composer as it is.
    using Tipo = DemandsModel::DestinoDaVoz::Tipo;
    modelo->setDestinoDaVoz(DemandsModel::DestinoDaVoz{Tipo::thread, QStringLiteral("outra-0001")});
    modelo->setGravando(true);
    EXPECT_FALSE(c->faixa());
    EXPECT_EQ(c->ditar()->property("simbolo").toString(), QStringLiteral("mic.fill"));
    modelo->setGravando(false);

    modelo->setDestinoDaVoz(DemandsModel::DestinoDaVoz{Tipo::thread, QStringLiteral("site-0001")});
    modelo->setGravando(true);
    ASSERT_TRUE(c->faixa());
    EXPECT_EQ(c->faixa()->destino()->text(), QStringLiteral("em site-0001"));
    EXPECT_EQ(c->ditar()->property("simbolo").toString(), QStringLiteral("stop.circle.fill"));
    modelo->setGravando(false);
    modelo->setTranscrevendo(true);
    ASSERT_TRUE(c->faixa()) << "the strip stays while the text is transcribed";
    EXPECT_FALSE(c->faixa()->gravando());
    EXPECT_EQ(c->ditar()->property("simbolo").toString(), QStringLiteral("mic.fill"));
    modelo->setTranscrevendo(false);
    EXPECT_FALSE(c->faixa());
}

TEST_F(PecasDaThreadTest, ComposerShowsItsAttachmentsAndSendsOneLetterWithAFile)
{
    abrir(EstadoDemanda::aprovado);
    CompositorDaThread *c = compositor();
    ASSERT_TRUE(c);
    home.write(QStringLiteral("nota.txt"), "x");
    digitar(c->campo(), QStringLiteral("a"));
    EXPECT_FALSE(c->enviar()->isEnabled());
    EXPECT_FALSE(c->findChild<QScrollArea *>(QStringLiteral("fichasDeAnexo")));

    modelo->daThread().setAnexosDoCompositor(
        {QUrl::fromLocalFile(home.file(QStringLiteral("nota.txt")))});
    EXPECT_TRUE(c->enviar()->isEnabled()) << "one letter goes with a file";
    EXPECT_TRUE(c->findChild<QScrollArea *>(QStringLiteral("fichasDeAnexo")));

    modelo->daThread().setAnexosDoCompositor({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c->enviar()->isEnabled());
    EXPECT_FALSE(c->findChild<QScrollArea *>(QStringLiteral("fichasDeAnexo")));
}
