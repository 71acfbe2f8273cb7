#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>

class SleepInhibitor;

// Keeps the machine awake while agents work on requests (the screen may still go dark) and
// during a period the user chose (the screen stays on too). Each lock is taken for 30 s and
// renewed every 10 s, so a crashed or hung application never holds one for longer.
// Main thread only.
class Acordado final
{
public:
    enum class Forca { repouso, tela };

    // A running timer; destroying it stops it.
    class Temporizador
    {
    public:
        virtual ~Temporizador() = default;
    };
    using CriarTemporizador = std::function<std::unique_ptr<Temporizador>(
        std::chrono::milliseconds intervalo, bool repetir, std::function<void()> aoDisparar)>;

    struct Pecas
    {
        std::shared_ptr<SleepInhibitor> inibidor; // the desktop's locks when unset
        // Tests inject the clock; the app's is the system's.
        std::function<QDateTime()> agora;         // the system clock when unset
        CriarTemporizador temporizador;           // a main-loop timer when unset
    };

    explicit Acordado(Pecas pecas = {});
    ~Acordado();
    Acordado(const Acordado &) = delete;
    Acordado &operator=(const Acordado &) = delete;

    static Acordado &shared();

    // The end of a period that lasts until switched off.
    static QDateTime distantFuture();
    static QString nome(Forca forca);

    // Requests agents are working on; the main window's model sets it after each reload.
    int pedidos() const { return m_pedidos; }
    void setPedidos(int pedidos) { m_pedidos = pedidos; }
    std::optional<QDateTime> manualAte() const { return m_manualAte; }
    bool sessaoAtiva() const { return m_sessaoAtiva; }
    std::optional<Forca> forcaSegurada() const { return m_forcaSegurada; }
    quint32 assercao() const { return m_assercao; }
    bool renovando() const { return m_renovacao != nullptr; }

    // Called after every change of the user's period (the tray redraws its icon).
    std::function<void()> aoMudarPrazo;

    // Starts (seconds; infinity lasts until switched off) or ends (nullopt) the user's period.
    void manter(std::optional<double> segundos);
    // Resumes the period stored at the last run, if any time is left.
    void retomarPrazo();
    // Takes, renews or releases what must be held now.
    void reavaliar();
    // "até 14:30", "até você desligar", or nothing when no period runs.
    std::optional<QString> descricaoDoPrazo() const;
    std::optional<Forca> forcaNecessaria() const;

private:
    bool prazoCorrendo() const;
    void renovar(Forca forca);
    void soltar();
    void tique();
    void setSessaoAtiva(bool ativa);

    Pecas m_pecas;
    int m_pedidos = 0;
    std::optional<QDateTime> m_manualAte;
    bool m_sessaoAtiva = true;
    std::optional<Forca> m_forcaSegurada;
    quint32 m_assercao = 0;
    // Renewals refused in a row: the log says when the refusals start and when they end,
    // not at every renewal.
    int m_recusasSeguidas = 0;
    std::unique_ptr<Temporizador> m_renovacao;
    std::unique_ptr<Temporizador> m_relogioDoPrazo;
    bool m_observando = false;
};
