#include "base/mainwindow/VistaDasTarefas.h"

#include <gtest/gtest.h>

#include "base/config/OrdemDaData.h"
#include "support/TestHome.h"

// The view's names are brought in only inside this file's own namespace, so they reach no
// other test compiled in the same batch.
namespace TestesDaVistaDasTarefas {
using namespace VistaDasTarefas;
using Tipo = Linha::Tipo;

namespace {

class VistaDasTarefasTest : public HomeTest
{
protected:
    void SetUp() override { OrdemDaData::definirParaTeste(false); }
    void TearDown() override { OrdemDaData::definirParaTeste(std::nullopt); }

    static Tarefa tarefa(const QString &id, std::optional<qint64> nivel = std::nullopt)
    {
        Tarefa t;
        t.id = id;
        t.titulo = QStringLiteral("título ") + id;
        t.nivel = nivel;
        return t;
    }
    static Tarefa secao(const QString &id)
    {
        Tarefa t = tarefa(id);
        t.tipo = Tarefa::Tipo::cabecalho;
        return t;
    }
    static QList<Tipo> tipos(const QList<Linha> &linhas)
    {
        QList<Tipo> out;
        for (const Linha &l : linhas)
            out.append(l.tipo);
        return out;
    }

    // Wednesday 12 November 2025, 10:00 local time.
    const QDateTime agora = QDateTime(QDate(2025, 11, 12), QTime(10, 0));
};

} // namespace

TEST_F(VistaDasTarefasTest, DueTextsAndColoursFollowTheDayFromNow)
{
    struct Caso
    {
        QDateTime vence;
        bool comHora;
        bool feita;
        QString texto;
        Cor cor;
    };
    const QList<Caso> casos{
        {QDateTime(QDate(2025, 11, 11), QTime(0, 0)), false, false, "ontem", Cor::vermelho},
        {QDateTime(QDate(2025, 11, 12), QTime(8, 0)), true, false, "hoje 08:00", Cor::laranja},
        {QDateTime(QDate(2025, 11, 12), QTime(18, 0)), false, false, "hoje", Cor::laranja},
        {QDateTime(QDate(2025, 11, 13), QTime(0, 0)), false, false, "amanhã", Cor::secundaria},
        {QDateTime(QDate(2025, 11, 19), QTime(0, 0)), false, false, "19/11", Cor::secundaria},
        // A past date never shows a weekday.
        {QDateTime(QDate(2025, 11, 9), QTime(0, 0)), false, false, "9/11", Cor::vermelho},
        {QDateTime(QDate(2024, 12, 30), QTime(0, 0)), false, false, "30/12/2024", Cor::vermelho},
        {QDateTime(QDate(2026, 1, 20), QTime(9, 5)),
         true,
         false,
         "20/01/2026 09:05",
         Cor::secundaria},
        // A done task is never red nor orange.
        {QDateTime(QDate(2025, 11, 11), QTime(0, 0)), false, true, "ontem", Cor::secundaria},
        {QDateTime(QDate(2025, 11, 12), QTime(8, 0)), false, true, "hoje", Cor::secundaria},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.vence.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(quandoVence(c.vence, c.comHora, agora), c.texto);
        EXPECT_EQ(corDoVencimento(c.vence, c.feita, agora), c.cor);
    }
    // Two to six days ahead: the weekday's short name, not a date.
    const QString sexta = quandoVence(QDateTime(QDate(2025, 11, 14), QTime(0, 0)), false, agora);
    EXPECT_FALSE(sexta.contains(QLatin1Char('/')));
    EXPECT_FALSE(sexta.isEmpty());
}

TEST_F(VistaDasTarefasTest, MonthFirstOrderSwapsDayAndMonth)
{
    OrdemDaData::definirParaTeste(true);
    EXPECT_EQ(quandoVence(QDateTime(QDate(2025, 11, 19), QTime(0, 0)), false, agora),
              QStringLiteral("11/19"));
    EXPECT_EQ(textoDoDia(QDateTime(QDate(2025, 11, 14), QTime(0, 0))),
              QStringLiteral("11/14/25 - Sex"));
}

TEST_F(VistaDasTarefasTest, TheHintNamesTheEarliestHourAndItsButton)
{
    Tarefa hoje = tarefa(QStringLiteral("tar-1"));
    hoje.vence = QDateTime(QDate(2025, 11, 12), QTime(15, 30));
    Tarefa amanha = tarefa(QStringLiteral("tar-2"));
    amanha.vence = QDateTime(QDate(2025, 11, 13), QTime(9, 5));
    EXPECT_FALSE(dicaDaHora({}, false));

    const auto escondidas = dicaDaHora({amanha, hoje}, false);
    ASSERT_TRUE(escondidas);
    EXPECT_EQ(escondidas->texto, QStringLiteral("2 aparecem mais tarde · a próxima às 15:30"));
    EXPECT_EQ(escondidas->botao, QStringLiteral("mostrar"));

    const auto vistas = dicaDaHora({amanha, hoje}, true);
    ASSERT_TRUE(vistas);
    EXPECT_EQ(vistas->texto, QStringLiteral("2 com hora mais tarde, à vista"));
    EXPECT_EQ(vistas->botao, QStringLiteral("esconder"));
}

TEST_F(VistaDasTarefasTest, EmptyStatesQuoteTheSearch)
{
    EXPECT_EQ(
        textoDoVazio(QString()),
        QStringLiteral("Nada aqui ainda. `o` abre uma tarefa nova; `m` migra para uma thread."));
    EXPECT_EQ(textoDoVazio(QStringLiteral("pão")), QStringLiteral("Nenhuma tarefa com “pão”."));
}

TEST_F(VistaDasTarefasTest, RowsOfTheColumn)
{
    Entrada semAssunto;
    EXPECT_EQ(tipos(linhas(semAssunto)), QList<Tipo>{Tipo::vazio});

    Entrada e;
    e.assunto = QStringLiteral("Site");
    e.tarefas = {tarefa(QStringLiteral("a")), tarefa(QStringLiteral("b"))};
    EXPECT_EQ(tipos(linhas(e)), (QList<Tipo>{Tipo::tarefa, Tipo::tarefa, Tipo::fim}));

    // The line opens under the focused task; questions and the postpone band under theirs.
    e.criandoTarefa = true;
    e.tarefaEmFoco = QStringLiteral("a");
    e.confirmandoExclusao = QStringLiteral("a");
    e.adiandoTarefa = QStringLiteral("b");
    EXPECT_EQ(tipos(linhas(e)),
              (QList<Tipo>{
                  Tipo::tarefa, Tipo::confirmacao, Tipo::criacao, Tipo::tarefa, Tipo::adiamento}));

    // A focused task the search hides sends the line to the end.
    e.confirmandoExclusao.reset();
    e.adiandoTarefa.reset();
    e.tarefaEmFoco = QStringLiteral("oculta");
    e.filtro = QStringLiteral("título");
    EXPECT_EQ(tipos(linhas(e)), (QList<Tipo>{Tipo::tarefa, Tipo::tarefa, Tipo::criacao}));

    // With search text there is no end row; without a match the empty state quotes it.
    e.criandoTarefa = false;
    e.tarefas.clear();
    const QList<Linha> nada = linhas(e);
    EXPECT_EQ(tipos(nada), QList<Tipo>{Tipo::vazio});
    EXPECT_EQ(nada.first().texto, QStringLiteral("Nenhuma tarefa com “título”."));

    // Projects of a gathered list get their header; the hint comes last.
    Entrada juntas;
    juntas.assunto = QStringLiteral("#casa");
    juntas.tarefas = {tarefa(QStringLiteral("a")), tarefa(QStringLiteral("b"))};
    juntas.comecoDeProjeto = comecoDeProjeto(juntas.tarefas,
                                             {{QStringLiteral("a"), QStringLiteral("Site")},
                                              {QStringLiteral("b"), QStringLiteral("Site")}});
    juntas.esperando = {tarefa(QStringLiteral("c"))};
    const QList<Linha> l = linhas(juntas);
    EXPECT_EQ(
        tipos(l),
        (QList<Tipo>{
            Tipo::cabecalhoDeProjeto, Tipo::tarefa, Tipo::tarefa, Tipo::fim, Tipo::dicaDaHora}));
    EXPECT_EQ(l.first().texto, QStringLiteral("Site"));
    EXPECT_TRUE(comecoDeProjeto(juntas.tarefas, {}).isEmpty());
}

TEST_F(VistaDasTarefasTest, ThreadLineAndIndentButtons)
{
    const QList<Tarefa> lista{tarefa(QStringLiteral("a")),
                              tarefa(QStringLiteral("b")),
                              secao(QStringLiteral("s")),
                              tarefa(QStringLiteral("c"))};
    EXPECT_TRUE(temFioAbaixo(lista, QStringLiteral("a")));
    EXPECT_FALSE(temFioAbaixo(lista, QStringLiteral("b")));
    EXPECT_FALSE(temFioAbaixo(lista, QStringLiteral("c")));
    EXPECT_FALSE(temFioAbaixo(lista, QStringLiteral("nenhuma")));

    EXPECT_EQ(recuo(tarefa(QStringLiteral("x"), 5)), 3);
    EXPECT_EQ(recuo(tarefa(QStringLiteral("x"), -2)), 0);
    EXPECT_EQ(recuo(tarefa(QStringLiteral("x"))), 0);
    EXPECT_TRUE(mostrarRecuar(tarefa(QStringLiteral("x"), 0), 1));
    EXPECT_FALSE(mostrarRecuar(tarefa(QStringLiteral("x"), 5), 3));
    EXPECT_FALSE(mostrarRecuar(tarefa(QStringLiteral("x")), 0));
    EXPECT_FALSE(mostrarRecuar(tarefa(QStringLiteral("x")), std::nullopt));
    EXPECT_FALSE(mostrarRecuar(secao(QStringLiteral("s")), 2));
    EXPECT_TRUE(mostrarDesfazerRecuo(tarefa(QStringLiteral("x"), 1)));
    EXPECT_FALSE(mostrarDesfazerRecuo(tarefa(QStringLiteral("x"))));
}

TEST_F(VistaDasTarefasTest, HeaderButtonsDependOnTheSubjectAndTheWindow)
{
    using B = BotaoDoCabecalho::Tipo;
    const auto quais = [](const QList<BotaoDoCabecalho> &botoes) {
        QList<B> out;
        for (const BotaoDoCabecalho &b : botoes)
            out.append(b.tipo);
        return out;
    };
    EXPECT_EQ(quais(botoesDoCabecalho(QStringLiteral("Site"), false, false, {}, true)),
              (QList<B>{B::busca, B::secao, B::tarefa, B::recolher}));
    const QList<BotaoDoCabecalho> diario
        = botoesDoCabecalho(QStringLiteral("Diário"), false, true, QStringLiteral("x"), false);
    EXPECT_EQ(quais(diario), (QList<B>{B::busca, B::agenda, B::secao, B::tarefa}));
    EXPECT_EQ(diario.at(0).cor, Cor::destaque);
    EXPECT_EQ(diario.at(1).simbolo, QStringLiteral("calendar.badge.minus"));
    EXPECT_EQ(diario.at(1).ajuda, QStringLiteral("Mostrar a agenda do Google"));
    // A tag window never offers the agenda.
    EXPECT_FALSE(quais(botoesDoCabecalho(QStringLiteral("Diário"), true, false, {}, true))
                     .contains(B::agenda));
}

TEST_F(VistaDasTarefasTest, TheMenuOfASectionAndOfATask)
{
    using A = ItemDoMenu::Acao;
    const auto acoes = [](const QList<ItemDoMenu> &itens) {
        QList<A> out;
        for (const ItemDoMenu &i : itens) {
            if (i.acao != A::divisor)
                out.append(i.acao);
        }
        return out;
    };
    EXPECT_EQ(acoes(itensDoMenu(secao(QStringLiteral("s")))),
              (QList<A>{A::editar, A::subir, A::descer, A::apagar}));

    Tarefa t = tarefa(QStringLiteral("t"));
    QList<A> semData = acoes(itensDoMenu(t));
    EXPECT_FALSE(semData.contains(A::tirarData));
    EXPECT_FALSE(semData.contains(A::abrirLink));
    t.vence = agora;
    t.link = QStringLiteral("não é endereço");
    t.concluidaEm = agora;
    const QList<ItemDoMenu> itens = itensDoMenu(t);
    EXPECT_TRUE(acoes(itens).contains(A::tirarData));
    // The menu offers the link even when it makes no URL.
    EXPECT_TRUE(acoes(itens).contains(A::abrirLink));
    EXPECT_FALSE(enderecoDoLink(t));
    EXPECT_EQ(itens.at(2).titulo, QStringLiteral("Desmarcar"));
}

TEST_F(VistaDasTarefasTest, PostponePreviews)
{
    // Thursday 13 November 2025.
    const QDateTime quinta(QDate(2025, 11, 13), QTime(11, 0));
    EXPECT_EQ(previaDoPopover(QStringLiteral("amanhã 9h"), std::nullopt, quinta),
              (Previa{QStringLiteral("Para 14/11/25 - Sex"), Cor::secundaria}));
    EXPECT_EQ(previaDaLinha(QStringLiteral("amanhã 9h"), quinta),
              (Previa{QStringLiteral("14/11/25 - Sex · 09:00"), Cor::destaque}));
    for (const QString &vazio : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(previaDaLinha(vazio, quinta),
                  (Previa{QStringLiteral("vazio tira a data"), Cor::terciaria}));
        EXPECT_EQ(previaDoPopover(vazio, std::nullopt, quinta),
                  (Previa{QStringLiteral("Vazio tira a data."), Cor::terciaria}));
    }
    EXPECT_EQ(previaDaLinha(QStringLiteral("quando der"), quinta),
              (Previa{QStringLiteral("não reconhecido — a data fica como está"), Cor::laranja}));
    EXPECT_EQ(previaDoPopover(QStringLiteral("quando der"), std::nullopt, quinta),
              (Previa{QStringLiteral("Não reconhecido ainda."), Cor::terciaria}));
    // The model's message wins while it stands.
    EXPECT_EQ(
        previaDoPopover(QStringLiteral("amanhã"), QStringLiteral("Tarefa não encontrada."), quinta),
        (Previa{QStringLiteral("Tarefa não encontrada."), Cor::vermelho}));
}

TEST_F(VistaDasTarefasTest, TheProjectFilterFoldsAndKeepsTheOrder)
{
    const QStringList projetos{QStringLiteral("São Paulo"),
                               QStringLiteral("Web"),
                               QStringLiteral("webapp"),
                               QStringLiteral("Outro")};
    EXPECT_EQ(filtrarProjetos(QStringLiteral(" web "), projetos),
              (QStringList{QStringLiteral("Web"), QStringLiteral("webapp")}));
    EXPECT_EQ(filtrarProjetos(QStringLiteral("SAO"), projetos),
              QStringList{QStringLiteral("São Paulo")});
    EXPECT_EQ(filtrarProjetos(QStringLiteral("\t"), projetos), projetos);
    EXPECT_TRUE(filtrarProjetos(QStringLiteral("xyz"), projetos).isEmpty());
}

TEST_F(VistaDasTarefasTest, DroppedTextAndTheDropLabel)
{
    EXPECT_EQ(lerTextoSolto(QStringLiteral("/tmp/nota.md")).arquivo,
              QUrl::fromLocalFile(QStringLiteral("/tmp/nota.md")));
    EXPECT_EQ(lerTextoSolto(QStringLiteral("file:///tmp/a.md")).arquivo,
              QUrl(QStringLiteral("file:///tmp/a.md")));
    EXPECT_FALSE(lerTextoSolto(QStringLiteral("tar-1a2b")).arquivo);

    EXPECT_EQ(rotuloDoDestino(Alvo::threadNova, QStringLiteral("x")),
              QStringLiteral("Soltar: vira thread nova"));
    EXPECT_EQ(rotuloDoDestino(Alvo::threadAberta, QStringLiteral("Obra")),
              QStringLiteral("Soltar: vira nó em Obra"));
    EXPECT_EQ(rotuloDoDestino(Alvo::threadAberta, std::nullopt),
              QStringLiteral("Nenhuma thread aberta"));
    EXPECT_EQ(
        linhaDoArraste(Alvo::threadAberta,
                       {QStringLiteral("text/plain"), QStringLiteral("text/uri-list")}),
        QStringLiteral("arraste: soltou na thread · tipos [\"text/plain\", \"text/uri-list\"]"));
}

} // namespace TestesDaVistaDasTarefas
