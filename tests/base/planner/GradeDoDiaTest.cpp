#include "base/planner/GradeDoDia.h"

#include "PlanoDeTeste.h"
#include "base/planner/RespostaDoEvento.h"

namespace {

class GradeDoDiaTest : public PlanoDeTeste
{
protected:
    // Grid id, lane and lane count of each item, in the grid's order.
    static QList<std::tuple<QString, int, int>> raias(const PlanejamentoModelo &m)
    {
        QList<std::tuple<QString, int, int>> r;
        for (const GradeDoDia::Item &i : GradeDoDia::itens(m))
            r.append({i.id, i.raia, i.raias});
        return r;
    }
    PlanejamentoModelo &dia(const QList<BlocoPlanejado> &blocos, const QList<Evento> &eventos)
    {
        PlanoDoDia plano;
        plano.blocos = blocos;
        escreverPlano(plano);
        PlanejamentoModelo &m = abrir();
        naAgenda(eventos);
        return m;
    }
    using R = std::tuple<QString, int, int>;
    static R r(const char *id, int raia, int raias)
    {
        return {QString::fromLatin1(id), raia, raias};
    }
};

} // namespace

TEST_F(GradeDoDiaTest, OverlappingItemsShareLanesFirstFitAndTheirGroupsWidth)
{
    EXPECT_TRUE(GradeDoDia::itens(dia({}, {})).isEmpty());

    // b ends at 14:30, so c takes its lane again; all three are one group.
    EXPECT_EQ(raias(dia({},
                        {eventoAs(QStringLiteral("a"), "14:00", "16:00"),
                         eventoAs(QStringLiteral("b"), "14:00", "14:30"),
                         eventoAs(QStringLiteral("c"), "15:00", "15:30")})),
              QList<R>({r("e-a", 0, 2), r("e-b", 1, 2), r("e-c", 1, 2)}));

    // At one minute the block comes first; touching items start a new group.
    EXPECT_EQ(raias(dia({blocoEm(QStringLiteral("tar-1"), 540, 60)},
                        {eventoAs(QStringLiteral("x"), "09:00", "10:00"),
                         eventoAs(QStringLiteral("y"), "10:00", "10:30")})),
              QList<R>({r("b-tar-1", 0, 2), r("e-x", 1, 2), r("e-y", 0, 1)}));

    // A chain stays one group though its ends do not meet.
    EXPECT_EQ(raias(dia({blocoEm(QStringLiteral("tar-2"), 615, 45)},
                        {eventoAs(QStringLiteral("p"), "09:00", "10:00"),
                         eventoAs(QStringLiteral("q"), "09:30", "10:30")})),
              QList<R>({r("e-p", 0, 2), r("e-q", 1, 2), r("b-tar-2", 0, 2)}));

    // An event with no readable time is left off; a block's end is its start plus its length.
    Evento semHora = eventoAs(QStringLiteral("z"), "09:00", "10:00");
    semHora.start = QStringLiteral("amanhã");
    const QList<GradeDoDia::Item> itens
        = GradeDoDia::itens(dia({blocoEm(QStringLiteral("tar-3"), 1400, 60)}, {semHora}));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens.first().fim, 1460);
    ASSERT_TRUE(itens.first().bloco());
    EXPECT_EQ(itens.first().chaveNoModelo(), QStringLiteral("tar-3"));
    EXPECT_EQ(GradeDoDia::idNaGrade(QStringLiteral("evento:ab")), QStringLiteral("e-ab"));
    EXPECT_EQ(GradeDoDia::idNaGrade(QStringLiteral("tar-3")), QStringLiteral("b-tar-3"));
}

TEST_F(GradeDoDiaTest, AnEventsCaptionIsItsTimesThenWhatThePlanDidToIt)
{
    PlanejamentoModelo &m = dia({},
                                {eventoAs(QStringLiteral("a"), "10:15", "11:30"),
                                 eventoAs(QStringLiteral("tarde"), "23:50", "23:55")});
    const auto legenda = [&m](const char *id) {
        for (const GradeDoDia::Item &i : GradeDoDia::itens(m)) {
            if (i.id == QString::fromLatin1(id))
                return GradeDoDia::horarioDoEvento(m, *i.evento(), i);
        }
        return QStringLiteral("(fora da grade)");
    };
    EXPECT_EQ(legenda("e-a"), QStringLiteral("10:15–11:30"));
    // The 15-minute least length runs past midnight: captioned to 24:00, the box keeps it all.
    EXPECT_EQ(legenda("e-tarde"), QStringLiteral("23:50–24:00"));
    EXPECT_EQ(GradeDoDia::itens(m).last().fim, 1445);

    // Someone else's invitation, changed in the plan.
    m.mover(QStringLiteral("evento:a"), 1);
    EXPECT_EQ(legenda("e-a"), QStringLiteral("10:45–12:00 · só no plano (r volta)"));

    // The user's own event, changed, freed, refused by the calendar and under length editing.
    Evento meu = eventoAs(QStringLiteral("meu"), "09:00", "10:00");
    meu.selfResponseStatus = QStringLiteral("organizer");
    PlanoDoDia plano;
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:meu"), {570, 45, std::nullopt, true}}};
    plano.falhas
        = QMap<QString, QString>{{QStringLiteral("evento:meu"), QStringLiteral("HTTP 500")}};
    escreverPlano(plano);
    PlanejamentoModelo &n = abrir();
    naAgenda({meu});
    n.setEditandoDuracao(QStringLiteral("evento:meu"));
    const GradeDoDia::Item item = GradeDoDia::itens(n).first();
    EXPECT_EQ(GradeDoDia::horarioDoEvento(n, meu, item),
              QStringLiteral("09:30–10:15 · não sincronizado (S manda, r volta) · livre"
                             " · não sincronizou: HTTP 500 · 45 min · j k ajusta"));
}

TEST_F(GradeDoDiaTest, ResponseBadgesFollowTheExactReply)
{
    using RespostaDoEvento::Cor;
    const struct
    {
        const char *resposta;
        std::optional<RespostaDoEvento::Aparencia> esperada;
    } casos[] = {
        {"accepted",
         RespostaDoEvento::Aparencia{
             QStringLiteral("checkmark.circle.fill"), Cor::verde, QStringLiteral("Aceito")}},
        {"declined",
         RespostaDoEvento::Aparencia{
             QStringLiteral("xmark.circle.fill"), Cor::vermelho, QStringLiteral("Recusado")}},
        {"tentative",
         RespostaDoEvento::Aparencia{
             QStringLiteral("questionmark.circle.fill"), Cor::laranja, QStringLiteral("Talvez")}},
        {"needsAction",
         RespostaDoEvento::Aparencia{
             QStringLiteral("circle.dashed"), Cor::laranja, QStringLiteral("Sem resposta")}},
        {"Accepted", std::nullopt},
        {"organizer", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RespostaDoEvento::aparencia(QString::fromLatin1(c.resposta)), c.esperada)
            << c.resposta;
    EXPECT_FALSE(RespostaDoEvento::aparencia(std::nullopt));
}
