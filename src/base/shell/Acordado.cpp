#include "base/shell/Acordado.h"

#include <cmath>
#include <limits>

#include <QPointer>
#include <QTimer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Datas.h"
#include "platform/SleepInhibitor.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveDoAcordado = QStringLiteral("acordadoAte");
constexpr std::chrono::seconds kValidade{30};
constexpr std::chrono::seconds kRenovacao{10};
constexpr double kCemAnos = 3153600000.0;

class TemporizadorDoLaco final : public Acordado::Temporizador
{
public:
    TemporizadorDoLaco(std::chrono::milliseconds intervalo,
                       bool repetir,
                       std::function<void()> aoDisparar)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(!repetir);
        m_timer->setInterval(intervalo);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(aoDisparar));
        m_timer->start();
    }
    // A timer is often dropped from inside its own timeout, so it goes later.
    ~TemporizadorDoLaco() override
    {
        m_timer->stop();
        m_timer->disconnect();
        m_timer->deleteLater();
    }

private:
    QTimer *m_timer;
};

} // namespace

Acordado::Acordado(Pecas pecas)
    : m_pecas(std::move(pecas))
{
    if (!m_pecas.inibidor)
        m_pecas.inibidor = SleepInhibitor::forThisSession();
    if (!m_pecas.agora)
        m_pecas.agora = [] { return QDateTime::currentDateTime(); };
    if (!m_pecas.temporizador) {
        m_pecas.temporizador = [](std::chrono::milliseconds intervalo,
                                  bool repetir,
                                  std::function<void()> aoDisparar) {
            return std::make_unique<TemporizadorDoLaco>(intervalo, repetir, std::move(aoDisparar));
        };
    }
}

Acordado::~Acordado()
{
    m_renovacao.reset();
    m_relogioDoPrazo.reset();
    if (m_forcaSegurada)
        m_pecas.inibidor->release(m_assercao);
}

Acordado &Acordado::shared()
{
    static Acordado acordado;
    return acordado;
}

QDateTime Acordado::distantFuture()
{
    return Utils::Dates::distantFuture();
}

QString Acordado::nome(Forca forca)
{
    return forca == Forca::tela ? QStringLiteral("Tarvix: mantendo o computador acordado (tela acesa)")
                                : QStringLiteral("Tarvix: agente trabalhando");
}

bool Acordado::prazoCorrendo() const
{
    return m_manualAte && *m_manualAte > m_pecas.agora();
}

std::optional<Acordado::Forca> Acordado::forcaNecessaria() const
{
    if (!m_sessaoAtiva)
        return std::nullopt;
    if (prazoCorrendo())
        return Forca::tela;
    if (m_pedidos > 0)
        return Forca::repouso;
    return std::nullopt;
}

std::optional<QString> Acordado::descricaoDoPrazo() const
{
    if (!prazoCorrendo())
        return std::nullopt;
    if (*m_manualAte >= distantFuture())
        return traduzido(QStringLiteral("até você desligar"));
    return ::tr(QStringLiteral("até %@"),
                m_manualAte->toLocalTime().toString(QStringLiteral("HH:mm")));
}

void Acordado::reavaliar()
{
    if (!m_observando) {
        m_observando = true;
        m_pecas.inibidor->watchSession([this](bool ativa) { setSessaoAtiva(ativa); });
    }
    const std::optional<Forca> necessaria = forcaNecessaria();
    if (necessaria) {
        const std::optional<Forca> antes = m_forcaSegurada;
        renovar(*necessaria);
        if (!m_renovacao)
            m_renovacao = m_pecas.temporizador(kRenovacao, true, [this] { tique(); });
        if (m_forcaSegurada && m_forcaSegurada != antes) {
            if (*m_forcaSegurada == Forca::tela) {
                QString linha = QStringLiteral("acordado: segurando a tela (prazo do menu");
                if (m_pedidos >= 1)
                    linha += QStringLiteral(", %1 em execução").arg(m_pedidos);
                Log::write(linha + u')');
            } else {
                Log::write(QStringLiteral("acordado: segurando o repouso (%1 em execução)")
                               .arg(m_pedidos));
            }
        }
        return;
    }
    if (!m_forcaSegurada)
        return;
    soltar();
    Log::write(m_sessaoAtiva
                   ? QStringLiteral("acordado: nada em execução nem prazo — o computador pode dormir")
                   : QStringLiteral("acordado: sessão inativa — o computador pode dormir"));
}

void Acordado::tique()
{
    if (const std::optional<Forca> necessaria = forcaNecessaria())
        renovar(*necessaria);
    else
        soltar();
}

void Acordado::renovar(Forca forca)
{
    const SleepInhibitor::Hold nova = m_pecas.inibidor->hold(
        forca == Forca::tela ? SleepInhibitor::Kind::Display : SleepInhibitor::Kind::Idle,
        nome(forca),
        kValidade);
    if (!nova.ok()) {
        // The lock held before, if any, runs out on its own.
        if (m_forcaSegurada || m_pedidos > 0 || prazoCorrendo()) {
            if (m_recusasSeguidas == 0)
                Log::write(QStringLiteral("acordado: não consegui segurar (%1)").arg(nova.code));
            ++m_recusasSeguidas;
        }
        return;
    }
    if (m_recusasSeguidas > 0) {
        Log::write(QStringLiteral("acordado: voltei a segurar depois de %1 recusas")
                       .arg(m_recusasSeguidas));
        m_recusasSeguidas = 0;
    }
    // The new lock exists before the old one goes, so the hold never lapses.
    if (m_forcaSegurada)
        m_pecas.inibidor->release(m_assercao);
    m_assercao = nova.id;
    m_forcaSegurada = forca;
}

void Acordado::soltar()
{
    if (m_recusasSeguidas > 0) {
        Log::write(QStringLiteral("acordado: parei de tentar segurar depois de %1 recusas")
                       .arg(m_recusasSeguidas));
        m_recusasSeguidas = 0;
    }
    m_renovacao.reset();
    if (m_forcaSegurada)
        m_pecas.inibidor->release(m_assercao);
    m_forcaSegurada.reset();
}

void Acordado::setSessaoAtiva(bool ativa)
{
    m_sessaoAtiva = ativa;
    reavaliar();
}

void Acordado::manter(std::optional<double> segundos)
{
    m_relogioDoPrazo.reset();
    if (!segundos) {
        m_manualAte.reset();
    } else if (std::isinf(*segundos)) {
        m_manualAte = distantFuture();
        Log::write(QStringLiteral("acordado: prazo do menu até desligar"));
    } else {
        const auto ms = std::chrono::milliseconds(qint64(std::llround(*segundos * 1000.0)));
        m_manualAte = m_pecas.agora().addMSecs(ms.count());
        m_relogioDoPrazo = m_pecas.temporizador(ms, false, [this] {
            Log::write(QStringLiteral("acordado: prazo do menu acabou"));
            manter(std::nullopt);
        });
        Log::write(
            QStringLiteral("acordado: prazo do menu de %1 min").arg(qint64(*segundos / 60.0)));
    }
    if (m_manualAte)
        UserDefaults::setValue(kChaveDoAcordado, *m_manualAte);
    else
        UserDefaults::remove(kChaveDoAcordado);
    reavaliar();
    if (aoMudarPrazo)
        aoMudarPrazo();
}

void Acordado::retomarPrazo()
{
    const QVariant guardado = UserDefaults::value(kChaveDoAcordado);
    if (guardado.typeId() != QMetaType::QDateTime)
        return;
    const double restam = double(m_pecas.agora().msecsTo(guardado.toDateTime())) / 1000.0;
    if (restam > kCemAnos) {
        Log::write(QStringLiteral("acordado: prazo retomado ao abrir (até desligar)"));
        manter(std::numeric_limits<double>::infinity());
    } else if (restam > 5.0) {
        Log::write(QStringLiteral("acordado: prazo retomado ao abrir (faltavam %1 min)")
                       .arg(qint64(restam / 60.0)));
        manter(restam);
    } else {
        UserDefaults::remove(kChaveDoAcordado);
    }
}
