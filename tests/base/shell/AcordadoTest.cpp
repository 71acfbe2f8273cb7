#include "base/shell/Acordado.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/config/Log.h"
#include "fakes/FakeSleepInhibitor.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using namespace std::chrono_literals;

struct TimerFalso
{
    std::chrono::milliseconds intervalo;
    bool repetir;
    std::function<void()> disparar;
    bool vivo = true;
};

class AcordadoTest : public HomeTest
{
protected:
    class Alca final : public Acordado::Temporizador
    {
    public:
        explicit Alca(std::shared_ptr<TimerFalso> t)
            : m_t(std::move(t))
        {}
        ~Alca() override { m_t->vivo = false; }

    private:
        std::shared_ptr<TimerFalso> m_t;
    };

    Acordado &acordado()
    {
        if (!m_acordado) {
            Acordado::Pecas p;
            p.inibidor = inibidor;
            p.agora = [this] { return agora; };
            p.temporizador = [this](std::chrono::milliseconds intervalo,
                                    bool repetir,
                                    std::function<void()> disparar) {
                auto t = std::make_shared<TimerFalso>(
                    TimerFalso{intervalo, repetir, std::move(disparar)});
                timers.push_back(t);
                return std::make_unique<Alca>(t);
            };
            m_acordado = std::make_unique<Acordado>(std::move(p));
            m_acordado->aoMudarPrazo = [this] { ++mudancas; };
        }
        return *m_acordado;
    }

    // The live timer with that interval.
    std::shared_ptr<TimerFalso> timer(std::chrono::milliseconds intervalo)
    {
        for (const auto &t : timers)
            if (t->vivo && t->intervalo == intervalo)
                return t;
        return nullptr;
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    std::shared_ptr<FakeSleepInhibitor> inibidor = std::make_shared<FakeSleepInhibitor>();
    QDateTime agora = QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::LocalTime);
    std::vector<std::shared_ptr<TimerFalso>> timers;
    int mudancas = 0;
    std::unique_ptr<Acordado> m_acordado;
};

} // namespace

TEST_F(AcordadoTest, AHalfHourPeriodHoldsTheScreenThenFallsBackToRunningRequests)
{
    acordado().manter(1800);
    EXPECT_EQ(acordado().forcaSegurada(), Acordado::Forca::tela);
    EXPECT_EQ(inibidor->events, QStringList{"hold display 1"});
    EXPECT_EQ(inibidor->names, QStringList{"Tarvix: mantendo o computador acordado (tela acesa)"});
    EXPECT_EQ(inibidor->lastTimeout, 30s);
    EXPECT_EQ(UserDefaults::value(QStringLiteral("acordadoAte")).toDateTime(), agora.addSecs(1800));
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(acordado().descricaoDoPrazo(), QStringLiteral("até 14:30"));
    const QString linhas = log();
    EXPECT_TRUE(linhas.contains("acordado: prazo do menu de 30 min"));
    EXPECT_TRUE(linhas.contains("acordado: segurando a tela (prazo do menu)\n"));

    // Renewal every 10 s takes the new lock before giving back the old one.
    const auto renovacao = timer(10s);
    ASSERT_TRUE(renovacao);
    EXPECT_TRUE(renovacao->repetir);
    renovacao->disparar();
    EXPECT_EQ(inibidor->events, (QStringList{"hold display 1", "hold display 2", "release 1"}));

    // At the end, a request still in progress keeps the machine (not the screen) awake.
    acordado().setPedidos(1);
    const auto fim = timer(1800s);
    ASSERT_TRUE(fim);
    EXPECT_FALSE(fim->repetir);
    agora = agora.addSecs(1800);
    fim->disparar();
    EXPECT_FALSE(acordado().manualAte());
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("acordadoAte")));
    EXPECT_EQ(acordado().forcaSegurada(), Acordado::Forca::repouso);
    EXPECT_EQ(inibidor->events.mid(3), (QStringList{"hold idle 3", "release 2"}));
    EXPECT_EQ(inibidor->names.last(), QStringLiteral("Tarvix: agente trabalhando"));
    EXPECT_TRUE(log().contains("acordado: prazo do menu acabou\n"));
    EXPECT_TRUE(log().contains("acordado: segurando o repouso (1 em execução)"));
    EXPECT_EQ(mudancas, 2);

    // The count drops to 0 at the next reload: everything is released.
    acordado().setPedidos(0);
    acordado().reavaliar();
    EXPECT_FALSE(acordado().forcaSegurada());
    EXPECT_TRUE(inibidor->held.empty());
    EXPECT_FALSE(acordado().renovando());
    EXPECT_TRUE(log().contains("acordado: nada em execução nem prazo — o computador pode dormir"));
}

TEST_F(AcordadoTest, APeriodWithRequestsRunningSaysSoAndANewPeriodReplacesTheOld)
{
    acordado().setPedidos(2);
    acordado().manter(3600);
    EXPECT_TRUE(log().contains("acordado: segurando a tela (prazo do menu, 2 em execução)"));
    const auto primeiro = timer(3600s);
    acordado().manter(7200);
    EXPECT_FALSE(primeiro->vivo);
    EXPECT_TRUE(timer(7200s));
    EXPECT_EQ(acordado().manualAte(), agora.addSecs(7200));
    // The kind held stayed the same: renewed, not logged again.
    EXPECT_EQ(log().count("segurando a tela"), 1);
    EXPECT_EQ(inibidor->held.size(), 1U);

    acordado().manter(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(log().contains("acordado: prazo do menu até desligar"));
    EXPECT_FALSE(timer(7200s));
    EXPECT_EQ(acordado().descricaoDoPrazo(), QStringLiteral("até você desligar"));

    acordado().manter(std::nullopt);
    EXPECT_FALSE(acordado().descricaoDoPrazo());
    EXPECT_EQ(acordado().forcaSegurada(), Acordado::Forca::repouso);
    EXPECT_EQ(mudancas, 4);
}

TEST_F(AcordadoTest, AnInactiveSessionHoldsNothingEvenDuringAPeriod)
{
    acordado().manter(1800);
    ASSERT_TRUE(inibidor->sessionChanged);
    EXPECT_EQ(inibidor->watchers, 1);
    inibidor->sessionChanged(false);
    EXPECT_TRUE(inibidor->held.empty());
    EXPECT_TRUE(log().contains("acordado: sessão inativa — o computador pode dormir"));
    inibidor->sessionChanged(true);
    EXPECT_EQ(acordado().forcaSegurada(), Acordado::Forca::tela);
    EXPECT_EQ(inibidor->watchers, 1);
}

TEST_F(AcordadoTest, ALockThatCannotBeTakenIsLoggedAndTheOldOneIsKept)
{
    acordado().setPedidos(1);
    acordado().reavaliar();
    inibidor->failWith = 5;
    timer(10s)->disparar();
    EXPECT_TRUE(log().contains("acordado: não consegui segurar (5)"));
    EXPECT_EQ(acordado().forcaSegurada(), Acordado::Forca::repouso);
    EXPECT_EQ(inibidor->held.size(), 1U);
    // Nothing is logged as newly held while nothing could be taken.
    EXPECT_EQ(log().count("segurando o repouso"), 1);

    // A refusal that repeats at every renewal is logged when it starts and when it ends.
    timer(10s)->disparar();
    timer(10s)->disparar();
    EXPECT_EQ(log().count("não consegui segurar"), 1);
    inibidor->failWith = 0;
    timer(10s)->disparar();
    EXPECT_TRUE(log().contains("acordado: voltei a segurar depois de 3 recusas"));
    inibidor->failWith = 5;
    timer(10s)->disparar();
    timer(10s)->disparar();
    acordado().setPedidos(0);
    acordado().reavaliar();
    EXPECT_EQ(log().count("não consegui segurar"), 2);
    EXPECT_TRUE(log().contains("acordado: parei de tentar segurar depois de 2 recusas"));
}

TEST_F(AcordadoTest, AStoredPeriodIsResumedWithTheTimeLeftOrDropped)
{
    struct Caso
    {
        const char *nome;
        QVariant guardado;
        const char *linha;             // expected log line, or nullptr
        std::optional<qint64> restaMs; // the resumed period's end, from now
        bool chaveFica;
    };
    const QDateTime antes = agora;
    const Caso casos[] = {
        {"five minutes after quitting ten minutes into half an hour",
         QVariant(antes.addSecs(15 * 60 - 1)),
         "acordado: prazo retomado ao abrir (faltavam 14 min)",
         (15 * 60 - 1) * 1000,
         true},
        {"until switched off",
         QVariant(Acordado::distantFuture()),
         "acordado: prazo retomado ao abrir (até desligar)",
         std::nullopt,
         true},
        {"five seconds left", QVariant(antes.addSecs(5)), nullptr, std::nullopt, false},
        {"after the end", QVariant(antes.addSecs(-60)), nullptr, std::nullopt, false},
        {"not a date", QVariant(QStringLiteral("amanhã")), nullptr, std::nullopt, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        m_acordado.reset();
        mudancas = 0;
        inibidor->held.clear();
        UserDefaults::setValue(QStringLiteral("acordadoAte"), c.guardado);
        acordado().retomarPrazo();
        EXPECT_EQ(UserDefaults::contains(QStringLiteral("acordadoAte")), c.chaveFica);
        if (c.linha) {
            EXPECT_TRUE(log().contains(c.linha));
            EXPECT_EQ(acordado().forcaSegurada(), Acordado::Forca::tela);
            EXPECT_EQ(mudancas, 1);
            if (c.restaMs)
                EXPECT_EQ(acordado().manualAte(), agora.addMSecs(*c.restaMs));
            else
                EXPECT_EQ(acordado().manualAte(), Acordado::distantFuture());
        } else {
            EXPECT_FALSE(acordado().manualAte());
            EXPECT_TRUE(inibidor->held.empty());
            EXPECT_EQ(mudancas, 0);
        }
    }
}
