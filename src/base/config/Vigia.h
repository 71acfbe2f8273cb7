#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QtGlobal>

// The hang watchdog: every 2 s it checks that the main thread ran a small pulse job
// recently, logs a hang once the pulse is over 4 s old (at most six warnings per hang), logs
// the recovery, and takes a pass gap over 8 s for a machine asleep or a process held.
class Vigia final
{
public:
    // The clock, the sleep and the main thread the watchdog runs on; tests move the clock.
    // Called from the watchdog's thread, and `agora` from the main thread too.
    class Ambiente
    {
    public:
        virtual ~Ambiente() = default;
        // Monotonic time in seconds.
        virtual double agora() = 0;
        // Blocks the watchdog's thread.
        virtual void dormir(double segundos) = 0;
        // Runs the job on the main thread, after what is already queued there.
        virtual void naPrincipal(std::function<void()> job) = 0;
        // The process's footprint in whole MiB, -1 when unreadable.
        virtual qint64 memoria() = 0;

        static std::shared_ptr<Ambiente> padrao();
    };

    static Vigia &shared();

    explicit Vigia(std::shared_ptr<Ambiente> ambiente);
    ~Vigia();
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;

    // Starts the endless loop on a thread of its own; returns at once.
    void iniciar();
    // One pass of the loop: the gap check, a pulse, the sleep and the age check.
    void passar();

    // VmRSS of a /proc status file in whole MiB, -1 when unreadable.
    static qint64 memoriaEmMiB(const QString &status = QStringLiteral("/proc/self/status"));

private:
    struct Pulso;

    std::shared_ptr<Ambiente> m_ambiente;
    std::shared_ptr<Pulso> m_pulso;
    std::optional<double> m_inicioDoPasso;
    std::optional<double> m_travadaDesde;
    qint64 m_avisosNestaTrava = 0;
};
