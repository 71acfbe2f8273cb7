#include "base/missions/RegrasDoPainel.h"

#include <gtest/gtest.h>

#include "support/TestHome.h"

namespace RegrasDoPainelTeste {

using RegrasDoPainel::EntradaDoPlacar;
using RegrasDoPainel::Item;
using RegrasDoPainel::Missao;
using RegrasDoPainel::OpcaoDaConversa;
namespace {

Item conversa(const QString &id, const QString &status, bool comNumero = true)
{
    Item i;
    i.id = id;
    i.com = QStringLiteral("Loja ") + id;
    i.status = status;
    i.slug = QStringLiteral("s-") + id;
    if (comNumero)
        i.numero = QStringLiteral("55") + id;
    return i;
}

Missao missao(const std::optional<QString> &status, const QList<Item> &itens)
{
    Missao m;
    m.missao = QStringLiteral("Tinta");
    m.status = status;
    m.itens = itens;
    return m;
}

} // namespace

TEST(RegrasDoPainelTest, TheScoreTakesTheServicesCountsOrCountsTheConversations)
{
    Missao m = missao(
        std::nullopt,
        {conversa("1", "ativo"), conversa("2", "ativo"), conversa("3", "aguardando-halvorn")});
    m.contagem = QMap<QString, qint64>{
        {"ativo", 2}, {"aguardando-halvorn", 1}, {"pausado", 0}, {"zeta", 1}, {"alfa", 4}};
    EXPECT_EQ(RegrasDoPainel::placar(m),
              (QList<EntradaDoPlacar>{
                  {"aguardando-halvorn", 1}, {"ativo", 2}, {"alfa", 4}, {"zeta", 1}}));
    // The service's counts win even where they disagree with the conversations.
    m.contagem = QMap<QString, qint64>{{"concluido", 7}};
    EXPECT_EQ(RegrasDoPainel::placar(m), (QList<EntradaDoPlacar>{{"concluido", 7}}));
    m.contagem.reset();
    EXPECT_EQ(RegrasDoPainel::placar(m),
              (QList<EntradaDoPlacar>{{"aguardando-halvorn", 1}, {"ativo", 2}}));
}

TEST(RegrasDoPainelTest, LabelsUseTheSingularForOneAndKeepUnknownStatusesAsSent)
{
    const TestHome home;
    EXPECT_EQ(RegrasDoPainel::rotulo("pausado", 1), QStringLiteral("1 pausada"));
    EXPECT_EQ(RegrasDoPainel::rotulo("pausado", 2), QStringLiteral("2 pausadas"));
    EXPECT_EQ(RegrasDoPainel::rotulo("aguardando-halvorn", 1), QStringLiteral("1 esperando você"));
    EXPECT_EQ(RegrasDoPainel::rotulo("aguardando-halvorn", 5), QStringLiteral("5 esperando você"));
    EXPECT_EQ(RegrasDoPainel::rotulo("revisar", 3), QStringLiteral("3 revisar"));
}

TEST(RegrasDoPainelTest, TheConversationMenuFollowsTheMissionAndTheConversation)
{
    const auto rotulos = [](const Missao &m, const Item &i) {
        QStringList r;
        for (const OpcaoDaConversa &o : RegrasDoPainel::menuDaConversa(m, i))
            r << o.rotulo + u'=' + o.status;
        return r;
    };
    const Item ativo = conversa("1", "ativo");
    const Item pausado = conversa("2", "pausado");
    const Item encerrado = conversa("3", "encerrado");
    const Item esperando = conversa("4", "aguardando-halvorn");
    const Missao pausada = missao(QStringLiteral("pausado"), {ativo, encerrado});
    EXPECT_EQ(rotulos(pausada, ativo), QStringList{"Encerrar conversa=encerrada"});
    EXPECT_EQ(rotulos(pausada, encerrado), QStringList{"Desfazer encerramento=ativa"});
    EXPECT_TRUE(rotulos(missao(QStringLiteral("concluido"), {ativo}), ativo).isEmpty());
    const Missao ativa = missao(std::nullopt, {ativo});
    EXPECT_EQ(rotulos(ativa, ativo),
              (QStringList{"Pausar conversa=pausada", "Encerrar conversa=encerrada"}));
    EXPECT_EQ(rotulos(ativa, esperando),
              (QStringList{"Pausar conversa=pausada", "Encerrar conversa=encerrada"}));
    EXPECT_EQ(rotulos(ativa, pausado),
              (QStringList{"Retomar conversa=ativa", "Encerrar conversa=encerrada"}));
    EXPECT_EQ(rotulos(ativa, encerrado),
              (QStringList{"Retomar conversa=ativa", "Pausar conversa=pausada"}));
}

TEST(RegrasDoPainelTest, TheFooterOffersWhatTheMissionAllows)
{
    using R = RegrasDoPainel::Rodape;
    const Item ativo = conversa("1", "ativo");
    const Item fim = conversa("2", "concluido");
    EXPECT_EQ(RegrasDoPainel::rodape(missao(QStringLiteral("pausado"), {ativo})),
              (R{true, false, true}));
    EXPECT_EQ(RegrasDoPainel::rodape(missao(QStringLiteral("ativo"), {ativo, fim})),
              (R{false, true, true}));
    EXPECT_EQ(RegrasDoPainel::rodape(missao(std::nullopt, {fim, conversa("3", "encerrado")})),
              (R{false, false, false}));
    EXPECT_EQ(
        RegrasDoPainel::emCursoN(missao(std::nullopt, {ativo, fim, conversa("4", "pausado")})), 2);
}

TEST(RegrasDoPainelTest, OnlyActiveConversationsWithANumberCanBeInformed)
{
    const Missao m = missao(std::nullopt,
                            {conversa("1", "ativo"),
                             conversa("2", "ativo", false),
                             conversa("3", "aguardando-halvorn"),
                             conversa("4", "pausado")});
    QStringList ids;
    for (const Item &i : RegrasDoPainel::ativas(m))
        ids << i.id;
    EXPECT_EQ(ids, (QStringList{"1", "3"}));
}

TEST(RegrasDoPainelTest, RowsPointAtTheirCardByTheirSlugElseTheirId)
{
    Item i = conversa("1", "aguardando-halvorn");
    EXPECT_TRUE(RegrasDoPainel::respostaNoCartao(i, {"s-1"}));
    EXPECT_FALSE(RegrasDoPainel::respostaNoCartao(i, {"1"}));
    i.slug.reset();
    EXPECT_TRUE(RegrasDoPainel::respostaNoCartao(i, {"1"}));
    i.status = QStringLiteral("ativo");
    EXPECT_FALSE(RegrasDoPainel::respostaNoCartao(i, {"1"}));
}

TEST(RegrasDoPainelTest, InstantsReadWithAndWithoutFractionsAndRowsPickTheirTimeForm)
{
    EXPECT_EQ(RegrasDoPainel::lerInstante("2025-03-04T09:30:00Z"),
              QDateTime(QDate(2025, 3, 4), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(RegrasDoPainel::lerInstante("2025-03-04T09:30:00.250Z"),
              QDateTime(QDate(2025, 3, 4), QTime(9, 30, 0, 250), Qt::UTC));
    EXPECT_EQ(RegrasDoPainel::lerInstante("2025-03-04T12:30:00+03:00"),
              QDateTime(QDate(2025, 3, 4), QTime(9, 30), Qt::UTC));
    for (const char *ruim : {"ontem", "2025-03-04", "2025-03-04T09:30Z", "2025-03-04T09:30:00", ""})
        EXPECT_FALSE(RegrasDoPainel::lerInstante(QString::fromUtf8(ruim))) << ruim;

    const QDateTime agora(QDate(2026, 6, 10), QTime(15, 0));
    using F = RegrasDoPainel::FormaDaHora;
    EXPECT_EQ(RegrasDoPainel::formaDaHora(agora.addSecs(-3600), agora), F::hora);
    EXPECT_EQ(RegrasDoPainel::formaDaHora(agora.addDays(-40), agora), F::diaEHora);
    EXPECT_EQ(RegrasDoPainel::formaDaHora(agora.addYears(-1), agora), F::diaNoAno);
}

} // namespace RegrasDoPainelTeste
