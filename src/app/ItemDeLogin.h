#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

// Starting by itself when the user logs in: an XDG autostart entry, kept in line with the
// `openAtLogin` setting and pointed again at the executable when an installed copy moved.
class ItemDeLogin final
{
public:
    // The desktop's list of programs started at login, for our one entry.
    class Servico
    {
    public:
        virtual ~Servico() = default;
        virtual bool ligado() const = 0;
        // nullopt when done, else why not.
        virtual std::optional<QString> registrar(const QString &executavel) = 0;
        virtual std::optional<QString> desregistrar() = 0;
    };

    struct Pecas
    {
        std::shared_ptr<Servico> servico; // the autostart entry when unset
        QString executavel;               // this process's executable when empty
        // A modal warning: message and informative text.
        std::function<void(const QString &, const QString &)> alerta;
    };

    explicit ItemDeLogin(Pecas pecas);

    // ~/.config/autostart/quenvar.desktop (under $XDG_CONFIG_HOME when set).
    static QString caminhoDoAutostart();
    // The autostart entry as the desktop reads it.
    static std::shared_ptr<Servico> autostart();
    // Installed copies live under these prefixes; a build tree is never one of them.
    static bool instalado(const QString &executavel);
    // What the entry starts: the installed executable, else the program by its name.
    static QString programaDoItem(const QString &executavel);

    bool ligado() const { return m_pecas.servico->ligado(); }
    void applyLoginItem(bool ligar);
    void reapontarItemDeLogin(bool openAtLogin);
    // Re-points, then applies the setting when it differs from the desktop's state.
    void reconciliar(bool openAtLogin);

private:
    Pecas m_pecas;
};
