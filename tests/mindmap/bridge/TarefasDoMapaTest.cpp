#include "mindmap/bridge/TarefasDoMapa.h"

#include <QFile>

#include "base/config/OrdemDaData.h"
#include "mindmap/bridge/MapaDeTeste.h"

namespace {

// The tree as text: "title[children]", the done ones marked with "✓".
QString formaDaArvore(const NoDoMapaDeTarefas &no)
{
    QString texto = no.titulo + (no.feita ? QStringLiteral("✓") : QString());
    if (no.filhos.isEmpty())
        return texto;
    QStringList filhos;
    for (const NoDoMapaDeTarefas &filho : no.filhos)
        filhos.append(formaDaArvore(filho));
    return texto + QLatin1Char('[') + filhos.join(QLatin1Char(' ')) + QLatin1Char(']');
}

Tarefa concluidaNoDia(Tarefa t, const QDateTime &em)
{
    t.concluidaEm = em;
    return t;
}

} // namespace

class TarefasDoMapaTest : public MapaDeTeste
{
protected:
    void SetUp() override
    {
        MapaDeTeste::SetUp();
        OrdemDaData::definirParaTeste(false);
    }
    QString montada(const QList<Tarefa> &linhas) const
    {
        return formaDaArvore(TarefasDoMapa::montarArvore(kProjeto, linhas, agoraDasTarefas));
    }
    Tarefa cab(const QString &titulo) const
    {
        return linhaDeTeste(QStringLiteral("tar-") + titulo, titulo, std::nullopt, true);
    }
    Tarefa t(const QString &titulo, std::optional<qint64> nivel = std::nullopt) const
    {
        return linhaDeTeste(QStringLiteral("tar-") + titulo, titulo, nivel);
    }
};

TEST_F(TarefasDoMapaTest, BranchesAndNesting)
{
    const QDateTime haTresDias = agoraDasTarefas.addDays(-3);
    const QDateTime hojeCedo = QDateTime(agoraDasTarefas.date(), QTime(0, 30));
    struct Caso
    {
        const char *nome;
        QList<Tarefa> linhas;
        const char *arvore;
    };
    const QList<Caso> casos = {
        {"empty list", {}, "P[Sem seção]"},
        {"headers only", {cab("H1"), cab("H2")}, "P[H1 H2]"},
        {"tasks before the first header", {t("a"), cab("H"), t("b")}, "P[Sem seção[a] H[b]]"},
        {"levels 0 3 1", {t("a"), t("b", 3), t("c", 1)}, "P[Sem seção[a[b c]]]"},
        {"levels 0 2 2", {t("a"), t("b", 2), t("c", 2)}, "P[Sem seção[a[b[c]]]]"},
        {"levels clamped",
         {t("a"), t("b", 1), t("c", 2), t("d", 5), t("e", 9), t("f", -1)},
         "P[Sem seção[a[b[c[d e]]] f]]"},
        {"a deep task right after a header", {cab("H"), t("a", 2)}, "P[H[a]]"},
        {"done before today", {cab("H"), concluidaNoDia(t("a"), haTresDias), t("b")}, "P[H[b]]"},
        {"done before today with an open subtask",
         {cab("H"), concluidaNoDia(t("a"), haTresDias), t("b", 1)},
         "P[H[a✓[b]]]"},
        {"done today", {concluidaNoDia(t("a"), hojeCedo)}, "P[Sem seção[a✓]]"},
        {"a second row with the same id", {t("a"), t("b"), t("a", 1)}, "P[Sem seção[a b]]"},
        {"a header with a completion time and a level",
         {concluidaNoDia(linhaDeTeste("tar-H", "H", 2, true), haTresDias)},
         "P[H]"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(montada(caso.linhas), QString::fromUtf8(caso.arvore));
    }
}

TEST_F(TarefasDoMapaTest, KeysAndDetails)
{
    Tarefa a = t("a");
    a.tags = QStringList{"a", "b"};
    a.vence = QDateTime(QDate(2026, 11, 15), QTime(9, 0));
    a.comHora = true;
    Tarefa b = t("b");
    b.vence = QDateTime(QDate(2026, 11, 15), QTime(0, 0));
    const NoDoMapaDeTarefas raiz
        = TarefasDoMapa::montarArvore(kProjeto, {a, b, t("c"), cab("H")}, agoraDasTarefas);
    EXPECT_EQ(raiz.chave, QStringLiteral("__raiz"));
    const NoDoMapaDeTarefas &semSecao = raiz.filhos.at(0);
    EXPECT_EQ(semSecao.chave, QStringLiteral("__sem-secao"));
    EXPECT_EQ(semSecao.filhos.at(0).chave, QStringLiteral("tar-a"));
    EXPECT_EQ(semSecao.filhos.at(0).detalhe, QStringLiteral("#a #b ⏲ 15/11 09:00"));
    EXPECT_EQ(semSecao.filhos.at(1).detalhe, QStringLiteral("⏲ 15/11"));
    EXPECT_EQ(semSecao.filhos.at(2).detalhe, std::nullopt);
    EXPECT_EQ(raiz.filhos.at(1).detalhe, std::nullopt);
    EXPECT_EQ(TarefasDoMapa::chavesAbaixo(raiz),
              (QSet<QString>{"__sem-secao", "tar-a", "tar-b", "tar-c", "tar-H"}));
}

TEST_F(TarefasDoMapaTest, TheCheckReloadsOnlyWhenTheFileChanged)
{
    gravarLista({t("a")});
    auto c = controle(TarefasDoMapa::raizVazia(kProjeto));
    TarefasDoMapa tarefas(kProjeto, *c);
    ASSERT_TRUE(tarefas.recarregar());
    EXPECT_EQ(c->versao(), 2);
    EXPECT_EQ(tarefas.assinatura(), CaixaDeTarefas::assinatura());
    EXPECT_EQ(tarefas.mostradas(), (QSet<QString>{"__sem-secao", "tar-a"}));

    EXPECT_FALSE(tarefas.conferirAssinatura());
    EXPECT_FALSE(tarefas.conferirAssinatura());
    EXPECT_EQ(c->versao(), 2);

    ASSERT_TRUE(QFile::remove(CaixaDeTarefas::url()));
    EXPECT_TRUE(tarefas.conferirAssinatura());
    EXPECT_FALSE(tarefas.conferirAssinatura());
    EXPECT_EQ(c->versao(), 3);
    EXPECT_EQ(tarefas.assinatura(), std::nullopt);
    EXPECT_EQ(formaDaArvore(tarefas.arvoreMostrada()), QStringLiteral("P[Sem seção]"));
}

TEST_F(TarefasDoMapaTest, AListRefusedDuringATitleEditIsOfferedAgainAfterIt)
{
    gravarLista({t("a")});
    auto c = controle(TarefasDoMapa::raizVazia(kProjeto));
    TarefasDoMapa tarefas(kProjeto, *c);
    tarefas.recarregar();
    const std::optional<QString> antes = tarefas.assinatura();
    c->store().beginEditing(noDe(*c, "tar-a"));

    gravarLista({t("a"), t("b")});
    EXPECT_FALSE(tarefas.conferirAssinatura());
    EXPECT_EQ(c->versao(), 2);
    EXPECT_EQ(tarefas.assinatura(), antes);
    EXPECT_FALSE(tarefas.mostradas().contains("tar-b"));

    c->store().cancelEditing();
    EXPECT_TRUE(tarefas.conferirAssinatura());
    EXPECT_EQ(c->versao(), 3);
    EXPECT_TRUE(tarefas.mostradas().contains("tar-b"));
}
