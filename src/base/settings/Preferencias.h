#pragma once

#include <functional>
#include <optional>

#include <QObject>

#include "base/config/Config.h"

// The current settings, shared by every window. Reading is from memory; every write starts
// from config.json read afresh, changes what was asked, saves and then publishes, so a key
// edited by hand meanwhile survives. A file that exists but does not decode is never written
// over, and a write that fails publishes nothing.
class Preferencias final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Preferencias)

public:
    // Why a write left config.json as it was.
    enum class Falha { ilegivel, escrita };
    Q_ENUM(Falha)

    // Starts from Config::load().
    explicit Preferencias(QObject *parent = nullptr);

    // The application's one instance, created on first use.
    static Preferencias &shared();

    const Config &config() const { return m_config; }
    // Publishes without writing anything.
    void setConfig(const Config &config);

    // The config.json keys of the hot keys the desktop did not take: their combinations are
    // kept, but pressing them does nothing in this session.
    const QStringList &atalhosSemEfeito() const { return m_atalhosSemEfeito; }
    void setAtalhosSemEfeito(const QStringList &chaves);

    // Run after each write made through the model; the application reloads its settings here.
    std::function<void()> aoGravar;

    // The one write: config.json read afresh, `mudar` applied to it, saved, published, then
    // aoGravar. Returns the failure when nothing was written (and so nothing published).
    std::optional<Falha> gravar(const std::function<void(Config &)> &mudar);
    // The first three steps only: for writers that publish themselves (the hot-key capture).
    // The config written, or the failure.
    static std::optional<Falha> gravarNoArquivo(const std::function<void(Config &)> &mudar,
                                                Config *gravada = nullptr);
    // A writer outside the model tells the windows its write was refused.
    void recusou(Falha falha);

    // One field of the settings, for one control: reads from memory, writes that one key.
    template <typename T>
    class Ligacao
    {
    public:
        Ligacao(Preferencias &preferencias, T Config::*campo)
            : m_preferencias(&preferencias)
            , m_campo(campo)
        {}
        T valor() const { return m_preferencias->config().*m_campo; }
        // False when the write was refused; the published value is then unchanged.
        bool definir(const T &valor) const
        {
            T Config::*campo = m_campo;
            return !m_preferencias->gravar([campo, valor](Config &c) { c.*campo = valor; });
        }
        Preferencias &preferencias() const { return *m_preferencias; }

    private:
        Preferencias *m_preferencias;
        T Config::*m_campo;
    };

    template <typename T>
    Ligacao<T> ligado(T Config::*campo)
    {
        return Ligacao<T>(*this, campo);
    }

signals:
    // The published settings changed (or were published again).
    void configMudou();
    // A write was refused or failed; the controls should show the published value again.
    void gravacaoFalhou(Preferencias::Falha falha);

private:
    Config m_config;
    QStringList m_atalhosSemEfeito;
};
