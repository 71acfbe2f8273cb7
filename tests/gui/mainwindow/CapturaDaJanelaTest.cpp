#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>

#include "JanelaDeTeste.h"
#include "gui/mainwindow/ColunaDaLista.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/ModeloDaLista.h"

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
    DemandsWindowController janela(DemandsWindowController::Modo::completa(), ambiente);
    janela.modelo().recarregar();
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
    if (const QString destino = qEnvironmentVariable("QUENVAR_CAPTURA"); !destino.isEmpty())
        EXPECT_TRUE(imagem.save(destino));
}
