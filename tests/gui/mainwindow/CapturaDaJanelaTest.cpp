#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include "JanelaDeTeste.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/list/ModeloDaLista.h"
#include "gui/mainwindow/tasks/ColunaDasTarefas.h"
#include "gui/mainwindow/tasks/LinhaDeAdiamento.h"
#include "support/PortasDeTeste.h"

// The full window over a small history. With QUENVAR_CAPTURA set to a file name the window
// is saved there (tests/gui/mainwindow/captura-da-janela.sh runs it under Xvfb).
TEST(CapturaDaJanelaTest, TheListShowsItsGroupsAndRows)
{
    TestHome home;
    QList<ThreadDeDemandas> threads;
    const auto mais = [&](const QString &chave,
                          const QString &projeto,
                          const QString &titulo,
                          EstadoDemanda estado,
                          int minutos) {
        ThreadDeDemandas t = threadDeTeste(chave, projeto, QStringLiteral("voz"), minutos);
        t.titulo = titulo;
        t.demandas[0].estado = estado;
        threads.append(t);
    };
    mais(QStringLiteral("site-0001"),
         QStringLiteral("Site"),
         QStringLiteral("Trocar a foto da capa"),
         EstadoDemanda::emRevisao,
         5);
    mais(QStringLiteral("site-0002"),
         QStringLiteral("Site"),
         QStringLiteral("Página de contato"),
         EstadoDemanda::aguardando,
         40);
    mais(QStringLiteral("app-0003"),
         QStringLiteral("Aplicativo"),
         QStringLiteral("Erro ao salvar o perfil"),
         EstadoDemanda::reprovado,
         90);
    mais(QStringLiteral("app-0004"),
         QStringLiteral("Aplicativo"),
         QStringLiteral("Ícone novo"),
         EstadoDemanda::aprovado,
         60 * 30);
    ThreadDeDemandas manual = threadDeTeste(
        QStringLiteral("casa-0005"), QStringLiteral("Casa"), QStringLiteral("manual"), 200);
    manual.titulo = QStringLiteral("Conserto do aquecedor");
    threads.append(manual);

    DemandsModel::Ambiente ambiente;
    ambiente.lerThreads = [threads] { return threads; };
    ambiente.assinatura = [] { return QStringLiteral("a"); };
    ambiente.aoFundo = [](QObject *,
                          std::function<DemandsModel::Leitura()> trabalho,
                          std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    PortasDeTeste portas;
    DemandsWindowController janela(DemandsWindowController::Modo::completa(), portas, ambiente);
    janela.modelo().leitura().recarregar();
    janela.modelo().selecionar(QStringLiteral("site-0001"), QStringLiteral("captura"));
    janela.show();
    janela.window()->resize(1180, 820);
    QCoreApplication::processEvents();

    ModeloDaLista *linhas = janela.view()->colunaDaLista()->modeloDaLista();
    int cabecalhos = 0;
    for (int i = 0; i < linhas->rowCount(); ++i)
        cabecalhos += linhas->linha(i).tipo == ModeloDaLista::Tipo::cabecalho;
    EXPECT_EQ(cabecalhos, 3);
    EXPECT_EQ(linhas->rowCount(), 3 + 5);

    const QPixmap imagem = janela.window()->grab();
    EXPECT_FALSE(imagem.isNull());
    if (const QString destino = qEnvironmentVariable("QUENVAR_CAPTURA"); !destino.isEmpty()) {
        EXPECT_TRUE(imagem.save(destino));
    }
}

// The three columns with a project's tasks, one of them being postponed. The image is saved
// beside the test executable, and also next to QUENVAR_CAPTURA's file when that is set.
TEST(CapturaDaJanelaTest, TheTasksColumnShowsAProjectsTasksWithOnePostponed)
{
    TestHome home;
    const auto tarefa = [](const QString &id, const QString &titulo, qint64 ordem) {
        Tarefa t;
        t.id = id;
        t.titulo = titulo;
        t.ordem = ordem;
        t.criadaEm = QDateTime::currentDateTimeUtc().addDays(-2);
        return t;
    };
    Tarefa vencida = tarefa(QStringLiteral("tar-2"), QStringLiteral("Enviar o orçamento"), 2);
    vencida.vence = QDateTime::currentDateTime().addDays(-1);
    vencida.tags = QStringList{QStringLiteral("cliente")};
    Tarefa secao = tarefa(QStringLiteral("tar-3"), QStringLiteral("Depois do lançamento"), 3);
    secao.tipo = Tarefa::Tipo::cabecalho;
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Site"),
          {tarefa(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto da capa"), 1),
           vencida,
           secao,
           tarefa(QStringLiteral("tar-4"), QStringLiteral("Medir as visitas"), 4)}}}));

    ThreadDeDemandas thread = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"));
    thread.titulo = QStringLiteral("Trocar a foto da capa");
    DemandsModel::Ambiente ambiente;
    ambiente.lerThreads = [thread] { return QList<ThreadDeDemandas>{thread}; };
    ambiente.assinatura = [] { return QStringLiteral("a"); };
    ambiente.aoFundo = [](QObject *,
                          std::function<DemandsModel::Leitura()> trabalho,
                          std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    PortasDeTeste portas;
    DemandsWindowController janela(DemandsWindowController::Modo::completa(), portas, ambiente);
    DemandsModel &modelo = janela.modelo();
    modelo.leitura().recarregar();
    modelo.setFiltroProjeto(QStringLiteral("Site"));
    modelo.selecionar(QStringLiteral("site-0001"), QStringLiteral("captura"));
    modelo.cargaDasTarefas().carregarTarefas();
    modelo.setFoco(DemandsModel::Foco::tarefas);
    modelo.setTarefaEmFoco(QStringLiteral("tar-2"));
    modelo.colunaDeTarefas().abrirAdiamento();
    janela.show();
    janela.window()->resize(1180, 820);
    QCoreApplication::processEvents();

    ColunaDasTarefas *coluna = janela.view()->conteudoDasTarefas();
    ASSERT_TRUE(coluna);
    ASSERT_TRUE(coluna->isVisible());
    EXPECT_TRUE(janela.view()->colunaDaLista()->isVisible());
    EXPECT_TRUE(janela.view()->colunaDaThread()->isVisible());
    LinhaDeAdiamento *banda = coluna->linhaDeAdiamento();
    ASSERT_TRUE(banda->isVisible());
    QWidget *tela = janela.window();
    const QRect naJanela(banda->mapTo(tela, QPoint()), banda->size());
    const QRect daColuna(coluna->mapTo(tela, QPoint()), coluna->size());
    EXPECT_TRUE(daColuna.contains(naJanela)) << "the band lies inside the tasks column";

    const QImage imagem = tela->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    const qreal px = imagem.devicePixelRatio();
    const auto ponto = [px](const QPoint &p) { return QPoint(int(p.x() * px), int(p.y() * px)); };
    // The band's accent bar against the column's own tone a little further down.
    const QColor barra
        = imagem.pixelColor(ponto(naJanela.topLeft() + QPoint(1, naJanela.height() / 2)));
    const QColor fundo
        = imagem.pixelColor(ponto(QPoint(daColuna.right() - 4, daColuna.bottom() - 4)));
    EXPECT_NE(barra.rgb(), fundo.rgb());
    EXPECT_GT(barra.blue(), barra.red()) << "the bar is drawn in the accent colour";

    const QString pasta = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/captura-das-tarefas.png")));
    if (const QString destino = qEnvironmentVariable("QUENVAR_CAPTURA"); !destino.isEmpty()) {
        const QFileInfo f(destino);
        EXPECT_TRUE(imagem.save(f.path() + QLatin1Char('/') + f.completeBaseName()
                                + QStringLiteral("-tarefas.") + f.suffix()));
    }
}
