#include "base/config/Engasgos.h"

#include <deque>

#include <gtest/gtest.h>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

// The probe's two sides as queues the test runs by hand, on a clock it moves itself.
class EngasgosTest : public HomeTest
{
protected:
    class AmbienteDeTeste final : public Engasgos::Ambiente
    {
    public:
        explicit AmbienteDeTeste(EngasgosTest &t)
            : m_t(t)
        {}
        quint64 agoraNs() const override { return m_t.agoraNs; }
        void naPrincipal(std::function<void()> job) const override
        {
            m_t.principal.push_back(std::move(job));
        }
        void naFila(int ms, std::function<void()> job) const override
        {
            m_t.atrasos.push_back(ms);
            m_t.fila.push_back(std::move(job));
        }

    private:
        EngasgosTest &m_t;
    };

    std::shared_ptr<const Engasgos::Ambiente> ambiente()
    {
        return std::make_shared<const AmbienteDeTeste>(*this);
    }

    static void rodarUm(std::deque<std::function<void()>> &jobs)
    {
        ASSERT_FALSE(jobs.empty());
        const auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }

    // One whole ping whose main-thread side waited `ms`.
    void pingQueEsperou(double ms)
    {
        rodarUm(fila);
        agoraNs += quint64(ms * 1'000'000.0);
        rodarUm(principal);
    }

    QString logDoEngasgo() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    quint64 agoraNs = 5'000'000'000ULL;
    std::deque<std::function<void()>> principal;
    std::deque<std::function<void()>> fila;
    std::vector<int> atrasos;
};

} // namespace

TEST_F(EngasgosTest, OnlyAPingOverSixtyMillisecondsIsLoggedRoundedToTheMillisecond)
{
    Engasgos::vigiar(ambiente());
    pingQueEsperou(60.0);
    pingQueEsperou(12.0);
    EXPECT_EQ(logDoEngasgo(), QString());

    pingQueEsperou(60.4);
    pingQueEsperou(1499.6);
    const QString log = logDoEngasgo();
    EXPECT_TRUE(log.contains(QStringLiteral("  engasgo: tela parada 60 ms\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("  engasgo: tela parada 1500 ms\n")));
    EXPECT_EQ(log.count(QLatin1Char('\n')), 2);
}

TEST_F(EngasgosTest, TheNextPingIsArmedOnlyAfterTheMainThreadMeasuredTheLastOne)
{
    Engasgos::vigiar(ambiente());
    EXPECT_EQ(atrasos, (std::vector<int>{0}));
    for (int i = 0; i < 3; ++i) {
        rodarUm(fila);
        // While the main thread has not answered, nothing else is pending on either side.
        EXPECT_TRUE(fila.empty());
        EXPECT_EQ(principal.size(), 1U);
        rodarUm(principal);
        EXPECT_TRUE(principal.empty());
        EXPECT_EQ(fila.size(), 1U);
    }
    EXPECT_EQ(atrasos, (std::vector<int>{0, 100, 100, 100}));
}
