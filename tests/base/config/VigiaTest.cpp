#include "base/config/Vigia.h"

#include <deque>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

// A watchdog on a clock the test moves. While `responde` holds, the main thread runs the
// queued pulses as soon as the watchdog goes to sleep; otherwise they pile up.
class VigiaTest : public HomeTest
{
protected:
    class AmbienteDeTeste final : public Vigia::Ambiente
    {
    public:
        explicit AmbienteDeTeste(VigiaTest &t)
            : m_t(t)
        {}
        double agora() override { return m_t.agora; }
        void dormir(double s) override
        {
            if (m_t.responde)
                m_t.rodarPulsos();
            m_t.agora += s;
        }
        void naPrincipal(std::function<void()> job) override
        {
            m_t.pulsos.push_back(std::move(job));
        }
        qint64 memoria() override { return m_t.memoria; }

    private:
        VigiaTest &m_t;
    };

    std::shared_ptr<Vigia::Ambiente> ambiente() { return std::make_shared<AmbienteDeTeste>(*this); }

    void rodarPulsos()
    {
        while (!pulsos.empty()) {
            const auto job = std::move(pulsos.front());
            pulsos.pop_front();
            job();
        }
    }

    void passes(Vigia &v, int n)
    {
        for (int i = 0; i < n; ++i)
            v.passar();
    }

    QStringList linhasDaVigia() const { return home.linhasDoLog(); }

    static QStringList comPrefixo(const QStringList &linhas, const QString &prefixo)
    {
        return linhas.filter(QRegularExpression(QLatin1Char('^') + prefixo));
    }

    double agora = 1000;
    bool responde = true;
    qint64 memoria = 312;
    std::deque<std::function<void()>> pulsos;
};

} // namespace

TEST_F(VigiaTest, AGapOfExactlyEightSecondsAndAPulseOfExactlyFourAreNeither)
{
    Vigia v(ambiente());
    v.passar();
    // Six more seconds between passes: the gap is 2 + 6 = 8.
    agora += 6;
    v.passar();
    // The main thread stops right after its last pulse: the next check finds it exactly
    // 4 s old, the one after 6 s.
    responde = false;
    v.passar();
    EXPECT_EQ(linhasDaVigia(), QStringList());
    v.passar();
    EXPECT_EQ(linhasDaVigia(),
              QStringList{QStringLiteral("VIGIA: interface sem responder há 6s · memória 312 MB")});
}

TEST_F(VigiaTest, AHundredSecondHangWarnsSixTimesAndRecoversOnce)
{
    Vigia v(ambiente());
    v.passar();
    responde = false;
    passes(v, 50); // the last pulse ran at 1000; checks at 1004, 1006, ... 1102
    responde = true;
    v.passar();
    EXPECT_EQ(linhasDaVigia(),
              (QStringList{
                  QStringLiteral("VIGIA: interface sem responder há 6s · memória 312 MB"),
                  QStringLiteral("VIGIA: interface sem responder há 10s · memória 312 MB"),
                  QStringLiteral("VIGIA: interface sem responder há 20s · memória 312 MB"),
                  QStringLiteral("VIGIA: interface sem responder há 30s · memória 312 MB"),
                  QStringLiteral("VIGIA: interface sem responder há 40s · memória 312 MB"),
                  QStringLiteral("VIGIA: interface sem responder há 50s · memória 312 MB"),
                  QStringLiteral("VIGIA: interface voltou após 104s · memória 312 MB"),
              }));
}

TEST_F(VigiaTest, AShortHangWarnsOnceAndTheFailedMemoryReadShowsMinusOne)
{
    memoria = -1;
    Vigia v(ambiente());
    v.passar();
    responde = false;
    passes(v, 2);
    responde = true;
    v.passar();
    EXPECT_EQ(linhasDaVigia(),
              (QStringList{
                  QStringLiteral("VIGIA: interface sem responder há 6s · memória -1 MB"),
                  QStringLiteral("VIGIA: interface voltou após 8s · memória -1 MB"),
              }));
}

TEST_F(VigiaTest, ASleepEndsAHangWithoutARecoveryAndTheNextHangWarnsAfresh)
{
    Vigia v(ambiente());
    v.passar();
    responde = false;
    passes(v, 10);
    agora += 30; // the machine sleeps between two passes, the interface still hung
    v.passar();
    {
        const QStringList linhas = linhasDaVigia();
        EXPECT_EQ(comPrefixo(linhas, QStringLiteral("VIGIA: interface sem responder")).size(), 3);
        EXPECT_EQ(
            linhas.last(),
            QStringLiteral("VIGIA: o computador esteve parado 32s (repouso) — não conta como trava"));
    }
    // The pulse age counts from the wake-up: the check of that pass finds it 2 s old, and
    // the hang that goes on is a new one, with six warnings of its own.
    passes(v, 40);
    const QStringList linhas = linhasDaVigia();
    EXPECT_EQ(comPrefixo(linhas, QStringLiteral("VIGIA: interface sem responder")).size(), 9);
    EXPECT_EQ(comPrefixo(linhas, QStringLiteral("VIGIA: interface voltou")), QStringList());
    EXPECT_EQ(linhas.at(4),
              QStringLiteral("VIGIA: interface sem responder há 6s · memória 312 MB"));
}

TEST_F(VigiaTest, ASleepWithoutAHangLogsOnlyTheSleep)
{
    Vigia v(ambiente());
    v.passar();
    agora += 3600;
    passes(v, 3);
    EXPECT_EQ(linhasDaVigia(),
              QStringList{QStringLiteral(
                  "VIGIA: o computador esteve parado 3602s (repouso) — não conta como trava")});
}

TEST(VigiaMemoriaTest, TheFootprintIsVmRSSInWholeMebibytes)
{
    TestHome home;
    home.write(QStringLiteral("status"),
               "Name:\tquenvar\nVmPeak:\t 9999 kB\nVmRSS:\t  3145727 kB\n");
    EXPECT_EQ(Vigia::memoriaEmMiB(home.file(QStringLiteral("status"))), 3071);
    home.write(QStringLiteral("sem"), "Name:\tquenvar\n");
    EXPECT_EQ(Vigia::memoriaEmMiB(home.file(QStringLiteral("sem"))), -1);
    EXPECT_EQ(Vigia::memoriaEmMiB(home.file(QStringLiteral("nada"))), -1);
    EXPECT_GT(Vigia::memoriaEmMiB(), 0);
}
