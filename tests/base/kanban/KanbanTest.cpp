#include "base/kanban/Kanban.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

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
