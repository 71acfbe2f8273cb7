#include "gui/mainwindow/DestinoDeTarefa.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QWidget>

#include "JanelaDeTeste.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/tasks/CaixaDeTarefas.h"

class DestinoDeTarefaTest : public JanelaDeTeste
{
protected:
    QWidget coluna;
};

TEST_F(DestinoDeTarefaTest, ATaskDraggedOntoTheListBecomesANewThread)
{
    Tarefa t;
    t.id = QStringLiteral("tar-1");
    t.titulo = QStringLiteral("Trocar a foto");
    t.criadaEm = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), {t}}}));
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    QStringList migradas;
    portas.agentes.ganchos.aoMigrarTarefa
        = [&](const QString &projeto, const QString &titulo, const QString &) {
              migradas.append(projeto + QStringLiteral(": ") + titulo);
          };
    DestinoDeTarefa destino(DestinoDeTarefa::Alvo::threadNova, modelo->colunaDeTarefas(), &coluna);
    EXPECT_EQ(destino.rotulo(), QStringLiteral("Soltar: vira thread nova"));

    QMimeData dados;
    dados.setText(QStringLiteral("tar-1"));
    EXPECT_TRUE(destino.soltar(dados));
    EXPECT_EQ(migradas, QStringList{QStringLiteral("Site: Trocar a foto")});
    EXPECT_TRUE(noLog(QStringLiteral("arraste: soltou na lista · tipos [\"text/plain\"]")));

    // Text that starts with "/" is a file path, not a task's id.
    migradas.clear();
    dados.setText(QStringLiteral("/tmp/tar-1.txt"));
    EXPECT_TRUE(destino.soltar(dados));
    EXPECT_TRUE(migradas.isEmpty());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Só arquivo Markdown (.md) vira thread."));

    EXPECT_FALSE(destino.soltar(QMimeData())) << "a drop without items is refused";
}

TEST_F(DestinoDeTarefaTest, TheTimelineNamesTheOpenThreadAndTakesMarkdownAsANode)
{
    DestinoDeTarefa destino(DestinoDeTarefa::Alvo::threadAberta, modelo->colunaDeTarefas(), &coluna);
    EXPECT_EQ(destino.rotulo(), QStringLiteral("Nenhuma thread aberta"));
    QMimeData dados;
    dados.setData(QStringLiteral("text/markdown"), QByteArray("# Notas"));
    EXPECT_TRUE(destino.soltar(dados)) << "the model refuses it with its notice";
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Abra uma thread para o arquivo virar um nó dela."));

    ThreadDeDemandas aberta = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"));
    aberta.titulo = QStringLiteral("Foto da capa");
    carregar({aberta});
    modelo->selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
    EXPECT_EQ(destino.rotulo(), QStringLiteral("Soltar: vira nó em Foto da capa"));
}
