#include "base/kanban/Kanban.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

#include "base/tasks/Tarefa.h"

namespace {

using TipoDeColuna = ColunaDoKanban::Tipo;

QList<TipoDeColuna> tipos(const QList<ColunaDoKanban> &colunas)
{
    QList<TipoDeColuna> out;
    for (const ColunaDoKanban &c : colunas)
        out.append(c.tipo);
    return out;
}

} // namespace

TEST(KanbanTest, LegacyNamesPickTheDoneColumn)
{
    struct Case
    {
        QStringList nomes;
        std::optional<QString> concluidas;
        QList<TipoDeColuna> esperado;
    };
    const Case cases[] = {
        // The named done column wins when it is on the list.
        {{"A", "B", "C"},
         QStringLiteral("B"),
         {TipoDeColuna::execucao, TipoDeColuna::concluidas, TipoDeColuna::execucao}},
        // A done name that is not listed falls back to "feito"/"done", any case.
        {{"A", "DONE", "C"},
         QStringLiteral("X"),
         {TipoDeColuna::execucao, TipoDeColuna::concluidas, TipoDeColuna::execucao}},
        {{"Feito", "B"}, std::nullopt, {TipoDeColuna::concluidas, TipoDeColuna::execucao}},
        // Otherwise the last one.
        {{"A", "B"}, std::nullopt, {TipoDeColuna::execucao, TipoDeColuna::concluidas}},
        // Every column of the chosen name is done.
        {{"A", "B", "A"},
         QStringLiteral("A"),
         {TipoDeColuna::concluidas, TipoDeColuna::execucao, TipoDeColuna::concluidas}},
        {{}, QStringLiteral("A"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nomes.join(QLatin1Char(',')).toStdString());
        const auto colunas = Kanban::colunas(c.nomes, c.concluidas);
        EXPECT_EQ(tipos(colunas), c.esperado);
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            EXPECT_EQ(colunas[i].nome, c.nomes[i]);
            EXPECT_FALSE(colunas[i].agente);
        }
    }
}

TEST(KanbanTest, ColumnDecodingIsStrictAndAgentOptional)
{
    const auto decode = [](const char *json) {
        return ColunaDoKanban::fromJson(QJsonDocument::fromJson(json).object());
    };
    const auto com = decode(R"({"nome":"Revisão","tipo":"referencia","agente":"rev"})");
    ASSERT_TRUE(com);
    EXPECT_EQ(com->tipo, TipoDeColuna::referencia);
    EXPECT_EQ(com->agente, QStringLiteral("rev"));
    EXPECT_EQ(ColunaDoKanban::fromJson(com->toJson()), com);

    const auto sem = decode(R"({"nome":"Fila","tipo":"execucao"})");
    ASSERT_TRUE(sem);
    EXPECT_FALSE(sem->toJson().contains(QStringLiteral("agente")));

    for (const char *bad : {R"({"tipo":"execucao"})",
                            R"({"nome":"A"})",
                            R"({"nome":1,"tipo":"execucao"})",
                            R"({"nome":"A","tipo":"kanban"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(decode(bad));
    }
}

TEST(KanbanTest, ThreadTextJoinsPairsAndCutsTheMiddle)
{
    const QList<Kanban::Trecho> trechos{{QStringLiteral("um"), QStringLiteral("feito")},
                                        {QStringLiteral("dois"), QString()},
                                        {QStringLiteral("três"), std::nullopt}};
    const QString junto = Kanban::textoDaThread(trechos, 1000);
    EXPECT_EQ(junto,
              QStringLiteral("Pedido:\num\n\nRelato:\nfeito\n\n---\n\nPedido:\ndois\n\n---\n\n"
                             "Pedido:\ntrês"));
    EXPECT_EQ(Kanban::textoDaThread(trechos, junto.size()), junto);

    // Eleven characters, limit 5: the first two, the mark, the last two (a limit of 5 halves to 2).
    const QString cortado = Kanban::textoDaThread({{QStringLiteral("abc"), std::nullopt}}, 5);
    EXPECT_EQ(cortado, QStringLiteral("Pe\n\n[…]\n\nbc"));

    // Characters are what the user sees: an emoji is one, never split in half.
    const QString emoji = QString::fromUtf8("😀😀😀😀😀😀😀😀");
    // "Pedido:\n" and eight emoji are sixteen characters; limit 15 keeps seven at each end.
    const QString meio = Kanban::textoDaThread({{emoji, std::nullopt}}, 15);
    EXPECT_EQ(meio, QString::fromUtf8("Pedido:\n\n[…]\n\n") + emoji.mid(2));
}

namespace {

const QDateTime kInicioDosCartoes(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());

Kanban::Cartao cartaoDoQuadro(const QString &id,
                              std::optional<QString> coluna = std::nullopt,
                              bool arquivada = false,
                              int minutos = 0)
{
    Kanban::Cartao c;
    c.id = id;
    c.titulo = id;
    c.arquivada = arquivada;
    c.abertaEm = kInicioDosCartoes.addSecs(qint64(minutos) * 60);
    c.ultimaEm = c.abertaEm;
    c.coluna = std::move(coluna);
    return c;
}

QStringList idsDaColuna(const Kanban::Coluna &coluna)
{
    QStringList out;
    for (const Kanban::Cartao &c : coluna.cartoes)
        out.append(c.id);
    return out;
}

const QList<ColunaDoKanban> kColunasDeTeste{
    {QStringLiteral("Ideias"), TipoDeColuna::referencia, std::nullopt},
    {QStringLiteral("Fazendo"), TipoDeColuna::execucao, std::nullopt},
    {QStringLiteral("Feito"), TipoDeColuna::concluidas, std::nullopt},
    {QStringLiteral("Arquivo"), TipoDeColuna::concluidas, std::nullopt},
};

} // namespace

TEST(KanbanTest, CardsGoToTheirColumnOrFallBackByArchivedFlag)
{
    const QList<Kanban::Coluna> quadro
        = Kanban::montar(kColunasDeTeste,
                         {cartaoDoQuadro("ref", QStringLiteral("Ideias")),
                          cartaoDoQuadro("sumida", QStringLiteral("Não existe")),
                          cartaoDoQuadro("aberta-no-feito", QStringLiteral("Feito")),
                          cartaoDoQuadro("sem-lugar"),
                          cartaoDoQuadro("arq-em-execucao", QStringLiteral("Fazendo"), true),
                          cartaoDoQuadro("arq-no-arquivo", QStringLiteral("Arquivo"), true),
                          cartaoDoQuadro("arq-sem-lugar", std::nullopt, true)});
    ASSERT_EQ(quadro.size(), 4);
    EXPECT_EQ(idsDaColuna(quadro[0]), QStringList{"ref"});
    // Unplaced cards sort newest first; equal opening times by key.
    EXPECT_EQ(idsDaColuna(quadro[1]), (QStringList{"aberta-no-feito", "sem-lugar", "sumida"}));
    EXPECT_EQ(idsDaColuna(quadro[2]), (QStringList{"arq-em-execucao", "arq-sem-lugar"}));
    EXPECT_EQ(idsDaColuna(quadro[3]), QStringList{"arq-no-arquivo"});

    // No done column: archived cards are not shown; no column at all: nothing.
    const QList<ColunaDoKanban> semFeito{kColunasDeTeste[0], kColunasDeTeste[1]};
    const auto sem = Kanban::montar(semFeito, {cartaoDoQuadro("a", std::nullopt, true)});
    EXPECT_TRUE(sem[0].cartoes.isEmpty() && sem[1].cartoes.isEmpty());
    EXPECT_TRUE(Kanban::montar({}, {cartaoDoQuadro("a")}).isEmpty());
}

TEST(KanbanTest, DoneColumnShowsTheTwentyNewestAndCountsTheRest)
{
    for (const int total : {25, 20}) {
        SCOPED_TRACE(total);
        QList<Kanban::Cartao> cartoes;
        for (int i = 0; i < total; ++i) {
            Kanban::Cartao c = cartaoDoQuadro(QStringLiteral("c%1").arg(i), std::nullopt, true);
            c.ultimaEm = kInicioDosCartoes.addSecs(i);
            cartoes.append(c);
        }
        const auto quadro = Kanban::montar(kColunasDeTeste, cartoes);
        EXPECT_EQ(quadro[2].cartoes.size(), 20);
        EXPECT_EQ(quadro[2].escondidas, total - 20);
        EXPECT_EQ(quadro[2].cartoes.first().id, QStringLiteral("c%1").arg(total - 1));
        EXPECT_EQ(quadro[1].escondidas, 0);
    }
}

TEST(KanbanTest, EntryIsTheFirstExecutionColumnElseTheFirstNotDone)
{
    EXPECT_EQ(Kanban::entrada(
                  {TipoDeColuna::concluidas, TipoDeColuna::referencia, TipoDeColuna::execucao}),
              2);
    EXPECT_EQ(Kanban::entrada({TipoDeColuna::concluidas, TipoDeColuna::referencia}), 1);
    EXPECT_EQ(Kanban::entrada({TipoDeColuna::concluidas, TipoDeColuna::concluidas}), 0);
    EXPECT_EQ(Kanban::entrada({}), 0);
}

TEST(KanbanTest, PositionsHalveTheGapAndMovesLeaveTheMovingCardOut)
{
    Kanban::Cartao dez = cartaoDoQuadro("dez");
    dez.posicao = 10;
    Kanban::Cartao vinte = cartaoDoQuadro("vinte");
    vinte.posicao = 20;
    EXPECT_EQ(Kanban::posicao(&dez, &vinte), 15.0);
    Kanban::Cartao quinze = cartaoDoQuadro("quinze");
    quinze.posicao = *Kanban::posicao(&dez, &vinte);
    EXPECT_EQ(Kanban::posicao(&dez, &quinze), 12.5);
    EXPECT_EQ(Kanban::posicao(nullptr, &dez), 0.0);
    EXPECT_EQ(Kanban::posicao(&vinte, nullptr), 30.0);
    EXPECT_FALSE(Kanban::posicao(nullptr, nullptr));
    // An unplaced card's key is minus its opening time in seconds since 2001.
    const Kanban::Cartao solto = cartaoDoQuadro("solto");
    EXPECT_EQ(
        Kanban::posicao(nullptr, &solto),
        -double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).secsTo(solto.abertaEm))
            - 10);

    const auto quadro = Kanban::montar(kColunasDeTeste, {dez, vinte});
    const Kanban::Coluna &fazendo = quadro[1];
    ASSERT_EQ(idsDaColuna(fazendo), (QStringList{"dez", "vinte"}));
    struct Case
    {
        const char *nome;
        QString cartao;
        int coluna;
        std::optional<QString> antesDe;
        Kanban::Destino esperado;
    };
    const Case cases[] = {
        {"between", QString(), 1, QStringLiteral("vinte"), {"Fazendo", 15.0}},
        {"top", QString(), 1, QStringLiteral("dez"), {"Fazendo", 0.0}},
        {"end", QString(), 1, std::nullopt, {"Fazendo", 30.0}},
        {"unknown before means the end", QString(), 1, QStringLiteral("x"), {"Fazendo", 30.0}},
        // "dez" moving below "vinte": only "vinte" is a neighbour.
        {"own column", QStringLiteral("dez"), 1, std::nullopt, {"Fazendo", 30.0}},
        {"own column, before itself",
         QStringLiteral("dez"),
         1,
         QStringLiteral("dez"),
         {"Fazendo", 30.0}},
        {"empty column", QString(), 0, std::nullopt, {"Ideias", std::nullopt}},
        {"done column", QString(), 2, QStringLiteral("dez"), {"Feito", std::nullopt}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Kanban::destino(c.cartao, c.coluna, c.antesDe, quadro), c.esperado);
    }
}

TEST(KanbanTest, CleanNamesAreTrimmedDistinctAndInOrder)
{
    EXPECT_EQ(Kanban::limpas({" Fazer ", "Fazer", "", "Feito\n", "fazer"}),
              (QStringList{"Fazer", "Feito", "fazer"}));
}

TEST(KanbanTest, SidebarRowsDropLonelyHeadersAndFilterLoosely)
{
    const auto linha = [](const char *id, const char *titulo, bool cabecalho, bool feita = false) {
        Tarefa t;
        t.id = QString::fromUtf8(id);
        t.titulo = QString::fromUtf8(titulo);
        if (cabecalho)
            t.tipo = Tarefa::Tipo::cabecalho;
        if (feita)
            t.concluidaEm = kInicioDosCartoes;
        return t;
    };
    const QList<Tarefa> tarefas{linha("h1", "Primeiro", true),
                                linha("h2", "Segundo", true),
                                linha("t1", "Revisar Ação", false),
                                linha("h3", "Terceiro", true),
                                linha("t2", "Feita", false, true),
                                linha("t3", "Outra", false),
                                linha("h4", "Último", true)};
    const auto ids = [](const QList<Tarefa> &rows) {
        QStringList out;
        for (const Tarefa &t : rows)
            out.append(t.id);
        return out;
    };
    // A completed task does not keep its header alive... but an open one after it does.
    EXPECT_EQ(ids(Kanban::linhasDaLateral(tarefas, QString())),
              (QStringList{"h2", "t1", "h3", "t3"}));
    EXPECT_EQ(ids(Kanban::linhasDaLateral(tarefas, QStringLiteral("   "))),
              (QStringList{"h2", "t1", "h3", "t3"}));
    EXPECT_EQ(ids(Kanban::linhasDaLateral(tarefas, QStringLiteral(" acao "))), QStringList{"t1"});
    EXPECT_EQ(ids(Kanban::linhasDaLateral(tarefas, QStringLiteral("eiro"))), QStringList{});
    const QList<Tarefa> soFeita{linha("h", "H", true), linha("f", "F", false, true)};
    EXPECT_TRUE(Kanban::linhasDaLateral(soFeita, QString()).isEmpty());
}

TEST(KanbanTest, ThreadTextLimitKeepsBothEnds)
{
    // "Pedido:\n" and 22 letters are 30 characters.
    const QString letras = QStringLiteral("abcdefghijklmnopqrstuv");
    EXPECT_EQ(Kanban::textoDaThread({{letras, std::nullopt}}, 10),
              QStringLiteral("Pedid\n\n[…]\n\nrstuv"));
    EXPECT_EQ(Kanban::textoDaThread({{letras, std::nullopt}}, 30),
              QStringLiteral("Pedido:\n") + letras);
}

TEST(KanbanTest, LenientListReadsSyncedColumns)
{
    const auto lista = [](const char *json) {
        return ColunaDoKanban::lista(QJsonDocument::fromJson(QByteArray("{\"v\":") + json + "}")
                                         .object()
                                         .value(QLatin1String("v")));
    };
    const auto uma = lista(R"([{"nome":"A","tipo":"x"}])");
    ASSERT_TRUE(uma);
    EXPECT_EQ(*uma, (QList<ColunaDoKanban>{{"A", TipoDeColuna::execucao, std::nullopt}}));
    EXPECT_FALSE(
        ColunaDoKanban::fromJson(QJsonDocument::fromJson(R"({"nome":"A","tipo":"x"})").object()));

    const auto varias = lista(
        R"([{"nome":"B","tipo":"referencia","agente":"@rev"},{"nome":"C","tipo":"concluidas","agente":3},{"nome":2}])");
    ASSERT_TRUE(varias);
    EXPECT_EQ(*varias,
              (QList<ColunaDoKanban>{{"B", TipoDeColuna::referencia, QStringLiteral("@rev")},
                                     {"C", TipoDeColuna::concluidas, std::nullopt}}));
    EXPECT_EQ(lista(R"([{"tipo":"execucao"}])"), QList<ColunaDoKanban>{});
    EXPECT_FALSE(lista(R"({"nome":"A"})"));
    EXPECT_FALSE(lista(R"(["A"])"));
    EXPECT_FALSE(ColunaDoKanban::lista(QJsonValue(QJsonValue::Undefined)));
}
