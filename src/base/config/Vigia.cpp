#include "base/config/Vigia.h"

#include <chrono>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include "base/config/Log.h"
#include "base/core/Monotonico.h"

namespace {

constexpr double kIntervaloDaVigia = 2.0;
constexpr double kPulsoVelho = 4.0;
constexpr double kLacunaDeRepouso = 8.0;
constexpr qint64 kMaximoDeAvisos = 6;
constexpr qint64 kPassoDosAvisos = 10;

QString segundosDaVigia(double segundos)
{
    return QString::number(qint64(segundos));
}

QString comMemoriaDaVigia(const QString &texto, qint64 memoria)
{
    return texto + QStringLiteral("s · memória ") + QString::number(memoria)
           + QStringLiteral(" MB");
}

} // namespace

// The one field the main thread's pulse and the loop both touch.
struct Vigia::Pulso
{
    std::mutex trava;
    double ultimo = 0;
};

namespace {

class AmbienteDaVigiaNoSistema final : public Vigia::Ambiente
{
public:
    double agora() override { return Monotonico::segundos(); }
    void dormir(double segundos) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
    }
    void naPrincipal(std::function<void()> job) override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
    }
    qint64 memoria() override { return Vigia::memoriaEmMiB(); }
};

} // namespace

std::shared_ptr<Vigia::Ambiente> Vigia::Ambiente::padrao()
{
    return std::make_shared<AmbienteDaVigiaNoSistema>();
}

Vigia &Vigia::shared()
{
    // Never destroyed: its loop runs until the process ends.
    static Vigia *const vigia = new Vigia(Ambiente::padrao());
    return *vigia;
}

Vigia::Vigia(std::shared_ptr<Ambiente> ambiente)
    : m_ambiente(std::move(ambiente))
    , m_pulso(std::make_shared<Pulso>())
{
    m_pulso->ultimo = m_ambiente->agora();
}

Vigia::~Vigia() = default;

void Vigia::iniciar()
{
    std::thread([this] {
        for (;;)
            passar();
    }).detach();
}

void Vigia::passar()
{
    const double agora = m_ambiente->agora();
    const double lacuna = agora - m_inicioDoPasso.value_or(agora);
    m_inicioDoPasso = agora;
    if (lacuna > kLacunaDeRepouso) {
        Log::write(QStringLiteral("VIGIA: o computador esteve parado ") + segundosDaVigia(lacuna)
                   + QStringLiteral("s (repouso) — não conta como trava"));
        {
            const std::lock_guard lock(m_pulso->trava);
            m_pulso->ultimo = agora;
        }
        m_travadaDesde.reset();
    }

    const std::weak_ptr<Pulso> fraco = m_pulso;
    m_ambiente->naPrincipal([fraco, ambiente = m_ambiente] {
        if (const auto pulso = fraco.lock()) {
            const double quando = ambiente->agora();
            const std::lock_guard lock(pulso->trava);
            pulso->ultimo = quando;
        }
    });

    m_ambiente->dormir(kIntervaloDaVigia);

    const double depois = m_ambiente->agora();
    double idade = 0;
    {
        const std::lock_guard lock(m_pulso->trava);
        idade = depois - m_pulso->ultimo;
    }
    if (idade > kPulsoVelho) {
        if (!m_travadaDesde) {
            m_travadaDesde = depois - idade;
            m_avisosNestaTrava = 0;
        }
        const qint64 duracao = qint64(depois - *m_travadaDesde);
        if (m_avisosNestaTrava < kMaximoDeAvisos
            && duracao >= kPassoDosAvisos * m_avisosNestaTrava) {
            ++m_avisosNestaTrava;
            Log::write(comMemoriaDaVigia(QStringLiteral("VIGIA: interface sem responder há ")
                                             + QString::number(duracao),
                                         m_ambiente->memoria()));
        }
    } else if (m_travadaDesde) {
        Log::write(comMemoriaDaVigia(QStringLiteral("VIGIA: interface voltou após ")
                                         + segundosDaVigia(depois - *m_travadaDesde),
                                     m_ambiente->memoria()));
        m_travadaDesde.reset();
    }
}

qint64 Vigia::memoriaEmMiB(const QString &status)
{
    QFile arquivo(status);
    if (!arquivo.open(QIODevice::ReadOnly))
        return -1;
    // /proc files report no size, so the whole text is read before it is split.
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    for (const QByteArray &linha : linhas) {
        if (!linha.startsWith("VmRSS:"))
            continue;
        // "VmRSS:    123456 kB"
        const QList<QByteArray> partes = linha.mid(6).simplified().split(' ');
        bool ok = false;
        const qint64 kib = partes.value(0).toLongLong(&ok);
        if (!ok || partes.value(1) != "kB" || kib < 0)
            return -1;
        return kib >> 10;
    }
    return -1;
}
