#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "PlanejamentoDeTeste.h"
#include "fakes/FakeAgenda.h"
#include "gui/planner/ConfirmarApagar.h"
#include "gui/planner/MenuDaGrade.h"
#include "gui/planner/SincroniaDoPlano.h"

namespace {

class SincroniaEApagarTest : public PlanejamentoDeTeste
{
protected:
    void SetUp() override
    {
        PlanejamentoDeTeste::SetUp();
        calendariosGravaveis(R"([{"id":"t","summary":"Trabalho","primary":true,"writable":true}])");
    }
    static BlocoPlanejado aCriar(const QString &tarefa, int inicio)
    {
        BlocoPlanejado b = blocoEm(tarefa, inicio);
        b.naAgenda = QString();
        return b;
    }
    static PlanoDoDia comItens(int n)
    {
        PlanoDoDia plano;
        for (int i = 0; i < n; ++i) {
            const QString id = QStringLiteral("plano-0000000%1").arg(i);
            plano.itens.append(ItemDoPlano{id, QStringLiteral("Item %1").arg(i)});
            plano.blocos.append(aCriar(id, 480 + 30 * i));
        }
        return plano;
    }
    SincroniaDoPlano &folha(PlanejamentoModelo &m)
    {
        m.setSincronizando(true);
        vista = std::make_unique<SincroniaDoPlano>(m);
        vista->setAgendar([this](int ms, std::function<void()> f) {
            esperas.append(ms);
            agendado = std::move(f);
        });
        vista->show();
        processar();
        return *vista;
    }
    void TearDown() override
    {
        vista.reset();
        apagar.reset();
        PlanejamentoDeTeste::TearDown();
    }

    FakeAgenda servico;
    std::unique_ptr<SincroniaDoPlano> vista;
    std::unique_ptr<ConfirmarApagar> apagar;
    QList<int> esperas;
    std::function<void()> agendado;
};

} // namespace

TEST_F(SincroniaEApagarTest, TheListGrowsWithTheDifferencesUpTo320)
{
    EXPECT_EQ(SincroniaDoPlano::alturaDaLista(0), 4);
    EXPECT_EQ(SincroniaDoPlano::alturaDaLista(3), 142);
    EXPECT_EQ(SincroniaDoPlano::alturaDaLista(6), 280);
    EXPECT_EQ(SincroniaDoPlano::alturaDaLista(7), 320);
    EXPECT_EQ(SincroniaDoPlano::alturaDaLista(40), 320);

    escreverPlano(comItens(3));
    PlanejamentoModelo &m = abrir();
    SincroniaDoPlano &f = folha(m);
    EXPECT_EQ(f.lista()->height(), 142);
    EXPECT_EQ(f.linhas().size(), 3);
    // Rows that fit show no scroll bar, and every row lies whole inside the list.
    EXPECT_FALSE(f.lista()->verticalScrollBar()->isVisible());
    for (QWidget *linha : f.linhas()) {
        const QRect r(linha->mapTo(f.lista()->viewport(), QPoint(0, 0)), linha->size());
        EXPECT_TRUE(f.lista()->viewport()->rect().contains(r)) << r.y() << "+" << r.height();
    }
    EXPECT_FALSE(f.vazio()->isVisible());
    EXPECT_TRUE(f.botaoSincronizar()->isEnabled());
}

// A long day's name does not run out of the sheet's fixed width.
TEST_F(SincroniaEApagarTest, TheTitleShowsTheWholeDayName)
{
    PlanejamentoModelo &m = abrir(local("2024-12-19 10:00"));
    SincroniaDoPlano &f = folha(m);
    QLabel *titulo = nullptr;
    for (QLabel *l : f.findChildren<QLabel *>())
        if (l->text().startsWith(QStringLiteral("Sincronizar com a agenda")))
            titulo = l;
    ASSERT_TRUE(titulo);
    EXPECT_TRUE(titulo->text().contains(QStringLiteral("19 de dezembro")))
        << titulo->text().toStdString();
    const QRect caixa = titulo->contentsRect();
    const QRect precisa = titulo->fontMetrics().boundingRect(
        caixa.adjusted(0, 0, 0, 10000), Qt::TextWordWrap, titulo->text());
    if (titulo->wordWrap())
        EXPECT_LE(precisa.height(), caixa.height());
    else
        EXPECT_LE(titulo->fontMetrics().horizontalAdvance(titulo->text()), caixa.width());
}

TEST_F(SincroniaEApagarTest, WithNothingToSendTheSheetSaysSoAndCannotSend)
{
    PlanejamentoModelo &m = abrir();
    SincroniaDoPlano &f = folha(m);
    EXPECT_TRUE(f.vazio()->isVisible());
    EXPECT_EQ(f.vazio()->text(), QStringLiteral("Nada a mandar: o plano e a agenda estão iguais."));
    EXPECT_EQ(f.lista()->height(), 4);
    EXPECT_FALSE(f.botaoSincronizar()->isEnabled());
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_FALSE(f.mandando());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(m.sincronizando());
}

TEST_F(SincroniaEApagarTest, FailuresKeepTheSheetOpenAndASendWithoutThemClosesItLater)
{
    falarCom(servico);
    servico.responder("/api/events",
                      {{200, R"({"event":{"id":"ev-a"}})"},
                       {400, R"({"message":"horário inválido"})"},
                       {200, R"({"event":{"id":"ev-c"}})"},
                       {200, R"({"event":{"id":"ev-b"}})"}});
    PlanejamentoModelo &m = abrirDepoisDaBusca(comItens(3));
    SincroniaDoPlano &f = folha(m);

    // Return twice: one send.
    QTest::keyClick(&f, Qt::Key_Return);
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_TRUE(f.mandando());
    EXPECT_FALSE(f.botaoSincronizar()->isEnabled());
    EXPECT_EQ(f.botaoSincronizar()->text(), QStringLiteral("Sincronizando…"));
    ASSERT_TRUE(
        FakeAgenda::esperar([&] { return !f.mandando() && cliente().buscando().isEmpty(); }));
    processar();
    EXPECT_EQ(servico.pedidos("POST").size(), 3u);
    EXPECT_EQ(f.resultado(), (PlanejamentoModelo::Sincronia{2, 1}));
    EXPECT_EQ(f.mensagem()->text(),
              QStringLiteral("Feitas: 2 · com falha: 1, marcada para tentar de novo."));
    EXPECT_TRUE(m.sincronizando());
    EXPECT_TRUE(esperas.isEmpty());
    ASSERT_EQ(f.linhas().size(), 1);
    EXPECT_EQ(f.linhas().first()->findChild<QLabel *>(QStringLiteral("falha"))->text(),
              QStringLiteral("falhou: horário inválido"));

    f.botaoSincronizar()->click();
    ASSERT_TRUE(
        FakeAgenda::esperar([&] { return !f.mandando() && cliente().buscando().isEmpty(); }));
    processar();
    EXPECT_EQ(f.mensagem()->text(), QStringLiteral("Pronto: 1 mudança na agenda."));
    EXPECT_EQ(esperas, QList<int>{900});
    EXPECT_TRUE(m.sincronizando());
    ASSERT_TRUE(agendado);
    agendado();
    EXPECT_FALSE(m.sincronizando());
}

TEST_F(SincroniaEApagarTest, ARefusedDeleteShowsWhyAndLetsTheUserTryAgain)
{
    falarCom(servico);
    servico.responder("/api/events/ev-1", {{500, R"({"message":"fora do ar"})"}, {200, "{}"}});
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Revisão")}};
    BlocoPlanejado b = blocoEm(QStringLiteral("plano-00000001"), 540);
    b.naAgenda = QStringLiteral("ev-1");
    plano.blocos = {b};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    m.setApagando(QStringLiteral("plano-00000001"));
    apagar = std::make_unique<ConfirmarApagar>(m, QStringLiteral("plano-00000001"));
    apagar->show();
    EXPECT_EQ(apagar->descricao()->text(), m.descricaoDoApagar(QStringLiteral("plano-00000001")));
    EXPECT_FALSE(apagar->mensagemDeErro()->isVisible());

    QTest::keyClick(apagar.get(), Qt::Key_Return);
    EXPECT_FALSE(apagar->botaoApagar()->isEnabled());
    ASSERT_TRUE(FakeAgenda::esperar([&] { return !apagar->apagando(); }));
    ASSERT_TRUE(apagar->erro());
    EXPECT_TRUE(apagar->mensagemDeErro()->isVisible());
    EXPECT_TRUE(apagar->mensagemDeErro()->text().startsWith(QStringLiteral("Não deu: ")));
    EXPECT_TRUE(apagar->botaoApagar()->isEnabled());
    EXPECT_TRUE(m.apagando());
    EXPECT_TRUE(m.bloco(QStringLiteral("plano-00000001")));

    apagar->botaoApagar()->click();
    ASSERT_TRUE(FakeAgenda::esperar([&] { return !m.apagando().has_value(); }));
    EXPECT_FALSE(m.bloco(QStringLiteral("plano-00000001")));
}

TEST_F(SincroniaEApagarTest, TheContextMenuShowsEachActionsKeyAndRunsItOnTheItem)
{
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Revisão")}};
    plano.blocos = {blocoEm(QStringLiteral("plano-00000001"), 540)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    QMenu menu;
    MenuDaGrade::preencher(&menu, m, QStringLiteral("plano-00000001"));
    QStringList rotulos;
    int separadores = 0;
    QAction *apagarAcao = nullptr;
    for (QAction *a : menu.actions()) {
        if (a->isSeparator()) {
            ++separadores;
            continue;
        }
        rotulos.append(a->text());
        if (a->text().startsWith(QStringLiteral("Apagar")))
            apagarAcao = a;
    }
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Apagar… (d d)")))
        << rotulos.join(" | ").toStdString();
    int comSeparador = 0;
    for (const PlanejamentoModelo::AcaoDaGrade &a :
         m.acoesDaGrade(QStringLiteral("plano-00000001")))
        comSeparador += a.separada ? 1 : 0;
    EXPECT_EQ(separadores, comSeparador);

    ASSERT_TRUE(apagarAcao);
    m.setFoco(PlanejamentoModelo::Foco::lista);
    apagarAcao->trigger();
    processar();
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-00000001"));
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    EXPECT_EQ(m.apagando(), QStringLiteral("plano-00000001"));
}
