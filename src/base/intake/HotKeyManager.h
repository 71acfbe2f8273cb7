#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QObject>
#include <QString>

#include "platform/GlobalShortcuts.h"

// The five things a global hot key can do, in menu order.
enum class AlvoDoAtalho {
    ditado,
    texto,
    captura,
    anotacao,
    lancador,
};

namespace Alvos {
QList<AlvoDoAtalho> todos();
// The translated display name ("Ditar", "Texto", ...).
QString nome(AlvoDoAtalho alvo);
// The config.json key that holds the target's spec ("hotkey", "textHotkey", ...).
QString chave(AlvoDoAtalho alvo);
QString padrao(AlvoDoAtalho alvo);
} // namespace Alvos

// Registers global hot keys by their spec and runs each one's action on the main thread
// when it is pressed. Identifiers keep counting across unregisterAll().
class HotKeyManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HotKeyManager)

public:
    // Takes the session's backend when none is given.
    explicit HotKeyManager(std::unique_ptr<GlobalShortcuts> backend = {},
                           QObject *parent = nullptr);
    ~HotKeyManager() override;

    static HotKeyManager &shared();

    // False for a spec that does not parse, a key X11 has no symbol for, or a refusal of the
    // desktop (the binding is taken, or there is no way to bind keys in this session).
    bool registerHotKey(const QString &spec, std::function<void()> action);
    void unregisterAll();

    quint32 nextIdentifier() const { return m_nextIdentifier; }
    QList<quint32> identifiers() const { return m_registrations.keys(); }
    GlobalShortcuts *backend() const { return m_backend.get(); }

    // The combination in GTK's accelerator form ("<Super>F11"), for a desktop's own shortcut
    // settings; nothing for a spec that does not parse or a key without a symbol.
    static std::optional<QString> aceleradorGtk(const QString &spec);
    // The X keysym name of a key in the Mac key-code numbering, if the key has one.
    static std::optional<QString> keysymFor(quint32 keyCode);

signals:
    // Registrations the desktop answered later by not binding them; their actions are gone.
    void recusados(const QList<quint32> &ids);

private:
    void pressed(quint32 id);

    std::unique_ptr<GlobalShortcuts> m_backend;
    QHash<quint32, std::function<void()>> m_registrations;
    quint32 m_nextIdentifier = 1;
};
