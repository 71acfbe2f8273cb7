#include <gtest/gtest.h>

#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

class OrquestradorTest : public ModelTest
{
protected:
    static Tarefa linhaDoOrquestrador(const QString &id, const QString &titulo, qint64 ordem)
    {
        Tarefa t;
        t.id = id;
        t.titulo = titulo;
        t.ordem = ordem;
        t.criadaEm = QDateTime(QDate(2025, 3, 7), QTime(14, 30), Qt::UTC);
        return t;
    }
    static Tarefa cabecalhoDoOrquestrador(const QString &id, const QString &titulo, qint64 ordem)
    {
        Tarefa t = linhaDoOrquestrador(id, titulo, ordem);
        t.tipo = Tarefa::Tipo::cabecalho;
        return t;
    }

    // "Site": a task above the first header, a header, a task under it.
    std::unique_ptr<DemandsModel> comLista()
    {
        CaixaDeTarefas::Mapa mapa;
        mapa.insert(QStringLiteral("Site"),
                    {linhaDoOrquestrador(QStringLiteral("tar-0001"), QStringLiteral("Solta"), 0),
                     cabecalhoDoOrquestrador(QStringLiteral("tar-0002"), QStringLiteral("Loja"), 1),
                     linhaDoOrquestrador(QStringLiteral("tar-0003"), QStringLiteral("Preço"), 2)});
        EXPECT_TRUE(CaixaDeTarefas::gravar(mapa));
        auto m = criar();
        m->setFiltroProjeto(QStringLiteral("Site"));
        m->cargaDasTarefas().carregarTarefas();
        portas.pipeline.ganchos.aoEnviarAoOrquestrador
            = [this](const QString &texto, const QString &titulo) {
                  enviados.append({texto, titulo});
              };
        return m;
    }

    QList<QPair<QString, QString>> enviados;
};

} // namespace

TEST_F(OrquestradorTest, TheTextCarriesEveryFieldInOrder)
{
    Tarefa t
        = linhaDoOrquestrador(QStringLiteral("tar-ab12"), QStringLiteral("Trocar o banner"), 0);
    t.vence = QDateTime(QDate(2025, 3, 10), QTime(0, 0)); // a Monday, no time of day
    t.repeticaoPadrao = Repeticao::Padrao::dias(1).json();
    t.tags = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    t.link = QStringLiteral(" https://exemplo.com ");
    t.concluidaEm = t.criadaEm.addDays(1);
    t.notas = QStringLiteral("\n  primeira\nsegunda  \n");
    EXPECT_EQ(
        ModeloDasTarefasDaJanela::pedidoAoOrquestrador(
            t, QStringLiteral("Site"), QStringLiteral("Loja"), QStringLiteral("  veja isto \n")),
        QStringLiteral("veja isto\n"
                       "\n"
                       "--- Tarefa (dados completos)\n"
                       "Título: Trocar o banner\n"
                       "Projeto: Site\n"
                       "Seção: Loja\n"
                       "Id: tar-ab12\n"
                       "Criada em: 2025-03-07T14:30:00Z\n"
                       "Vence: 10/03/25 - Seg\n"
                       "Repete: todo dia\n"
                       "Etiquetas: #a #b\n"
                       "Link:  https://exemplo.com \n"
                       "Situação: concluída\n"
                       "Nota:\n"
                       "primeira\nsegunda"));
}

TEST_F(OrquestradorTest, OptionalLinesStayOutAndAttachmentsCloseTheText)
{
    Tarefa t = linhaDoOrquestrador(QStringLiteral("tar-ab12"), QStringLiteral("T"), 0);
    t.link = QString();
    t.notas = QStringLiteral(" \n\t ");
    t.tags = QStringList{};
    const QString base = QStringLiteral("Tarefa enviada ao orquestrador.\n\n"
                                        "--- Tarefa (dados completos)\n"
                                        "Título: T\nProjeto: P\nId: tar-ab12\n"
                                        "Criada em: 2025-03-07T14:30:00Z");
    for (const QString &vazio : {QString(), QStringLiteral(" \n \n")}) {
        SCOPED_TRACE(vazio.size());
        EXPECT_EQ(ModeloDasTarefasDaJanela::pedidoAoOrquestrador(
                      t, QStringLiteral("P"), std::nullopt, vazio),
                  base);
    }

    t.vence = QDateTime(QDate(2025, 3, 10), QTime(9, 15), Qt::UTC);
    t.comHora = true;
    t.anexos = QStringList{QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b c.png")};
    EXPECT_EQ(
        ModeloDasTarefasDaJanela::pedidoAoOrquestrador(t, QStringLiteral("P"), std::nullopt, {}),
        base
            + QStringLiteral("\nVence: 2025-03-10T09:15:00Z"
                             "\n\nArquivos anexados (leia-os antes de responder):\n"
                             "- /tmp/a.pdf\n- /tmp/b c.png"));
}

TEST_F(OrquestradorTest, RequestingTheSheetFocusesTheTaskAndHeadersOnlyBeep)
{
    auto m = comLista();
    m->colunaDeTarefas().pedirEnvioAoOrquestrador(QStringLiteral("tar-0002"));
    m->colunaDeTarefas().pedirEnvioAoOrquestrador(QStringLiteral("tar-9999"));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(m->enviandoAoOrquestrador(), std::nullopt);

    m->colunaDeTarefas().pedirEnvioAoOrquestrador(QStringLiteral("tar-0003"));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("tar-0003"));
    EXPECT_EQ(m->enviandoAoOrquestrador(), QStringLiteral("tar-0003"));
}

TEST_F(OrquestradorTest, SendingClosesTheSheetHandsOverLogsAndTells)
{
    auto m = comLista();
    m->colunaDeTarefas().pedirEnvioAoOrquestrador(QStringLiteral("tar-0003"));
    m->colunaDeTarefas().enviarAoOrquestrador(QStringLiteral("tar-0003"),
                                              QStringLiteral("  olhe  "));
    EXPECT_EQ(m->enviandoAoOrquestrador(), std::nullopt);
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].second, QStringLiteral("Preço"));
    EXPECT_TRUE(enviados[0].first.startsWith(QStringLiteral("olhe\n\n")));
    EXPECT_TRUE(enviados[0].first.contains(QStringLiteral("\nProjeto: Site\nSeção: Loja\n")));
    // The count is of what was typed, blanks included.
    EXPECT_TRUE(log().contains(
        QStringLiteral("orquestrador: tarefa tar-0003 de Site enviada (8 chars de contexto)")));
    EXPECT_EQ(m->aviso(), QStringLiteral("“Preço” foi para o orquestrador."));

    // Above the first header there is no section.
    m->colunaDeTarefas().enviarAoOrquestrador(QStringLiteral("tar-0001"), QString());
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_FALSE(enviados[1].first.contains(QStringLiteral("Seção:")));
    EXPECT_TRUE(log().contains(QStringLiteral("tarefa tar-0001 de Site enviada (0 chars")));

    // Without the hook the line and the notice still come; an unknown task only beeps.
    portas.pipeline.ganchos.aoEnviarAoOrquestrador = nullptr;
    m->colunaDeTarefas().enviarAoOrquestrador(QStringLiteral("tar-0003"), QStringLiteral("x"));
    EXPECT_TRUE(log().contains(QStringLiteral("tarefa tar-0003 de Site enviada (1 chars")));
    m->setEnviandoAoOrquestrador(QStringLiteral("tar-9999"));
    m->colunaDeTarefas().enviarAoOrquestrador(QStringLiteral("tar-9999"), QString());
    EXPECT_EQ(m->enviandoAoOrquestrador(), std::nullopt);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(enviados.size(), 2);
}
