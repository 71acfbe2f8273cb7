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
    struct Ambiente
    {
        // Monotonic time in seconds.
        std::function<double()> agora;
        // Blocks the watchdog's thread.
        std::function<void(double segundos)> dormir;
        // Runs the job on the main thread, after what is already queued there.
        std::function<void(std::function<void()>)> naPrincipal;
        // The process's footprint in whole MiB, -1 when unreadable.
        std::function<qint64()> memoria;

        static Ambiente padrao();
    };

    static Vigia &shared();

    explicit Vigia(Ambiente ambiente);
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

    Ambiente m_ambiente;
    std::shared_ptr<Pulso> m_pulso;
    std::optional<double> m_inicioDoPasso;
    std::optional<double> m_travadaDesde;
    qint64 m_avisosNestaTrava = 0;
};
