#include "base/intake/HotKeyManager.h"

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/intake/HotKeyCombo.h"

namespace Alvos {

QList<AlvoDoAtalho> todos()
{
    return {AlvoDoAtalho::ditado,
            AlvoDoAtalho::texto,
            AlvoDoAtalho::captura,
            AlvoDoAtalho::anotacao,
            AlvoDoAtalho::lancador};
}

QString nome(AlvoDoAtalho alvo)
{
    switch (alvo) {
    case AlvoDoAtalho::ditado:
        return tr("Ditar");
    case AlvoDoAtalho::texto:
        return tr("Texto");
    case AlvoDoAtalho::captura:
        return tr("Captura");
    case AlvoDoAtalho::anotacao:
        return tr("Captura de tela");
    case AlvoDoAtalho::lancador:
        return tr("Lançador");
    }
    return {};
}

QString chave(AlvoDoAtalho alvo)
{
    switch (alvo) {
    case AlvoDoAtalho::ditado:
        return QStringLiteral("hotkey");
    case AlvoDoAtalho::texto:
        return QStringLiteral("textHotkey");
    case AlvoDoAtalho::captura:
        return QStringLiteral("capturaHotkey");
    case AlvoDoAtalho::anotacao:
        return QStringLiteral("anotacaoHotkey");
    case AlvoDoAtalho::lancador:
        return QStringLiteral("lancadorHotkey");
    }
    return {};
}

QString padrao(AlvoDoAtalho alvo)
{
    switch (alvo) {
    case AlvoDoAtalho::ditado:
        return QStringLiteral("cmd+f11");
    case AlvoDoAtalho::texto:
        return QStringLiteral("cmd+f12");
    case AlvoDoAtalho::captura:
        return QStringLiteral("alt+space");
    case AlvoDoAtalho::anotacao:
        return QStringLiteral("cmd+shift+6");
    case AlvoDoAtalho::lancador:
        return QStringLiteral("ctrl+shift+f9");
    }
    return {};
}

} // namespace Alvos

HotKeyManager::HotKeyManager(std::unique_ptr<GlobalShortcuts> backend, QObject *parent)
    : QObject(parent)
    , m_backend(backend ? std::move(backend) : GlobalShortcuts::paraEstaSessao())
{
    connect(m_backend.get(), &GlobalShortcuts::acionado, this, &HotKeyManager::pressed);
    connect(m_backend.get(), &GlobalShortcuts::registro, this, [](const QString &texto) {
        Log::write(texto);
    });
    connect(m_backend.get(), &GlobalShortcuts::recusados, this, [this](const QList<quint32> &ids) {
        QList<quint32> nossos;
        for (const quint32 id : ids)
            if (m_registrations.remove(id))
                nossos << id;
        if (!nossos.isEmpty())
            emit recusados(nossos);
    });
}

HotKeyManager::~HotKeyManager()
{
    m_backend->removerTodos();
}

HotKeyManager &HotKeyManager::shared()
{
    static HotKeyManager *manager = new HotKeyManager();
    return *manager;
}

std::optional<QString> HotKeyManager::keysymFor(quint32 keyCode)
{
    static const QHash<QString, QString> named{
        {QStringLiteral("space"), QStringLiteral("space")},
        {QStringLiteral("return"), QStringLiteral("Return")},
        {QStringLiteral("escape"), QStringLiteral("Escape")},
        {QStringLiteral("tab"), QStringLiteral("Tab")},
        {QStringLiteral("delete"), QStringLiteral("BackSpace")},
        {QStringLiteral("grave"), QStringLiteral("grave")},
        {QStringLiteral("-"), QStringLiteral("minus")},
        {QStringLiteral("="), QStringLiteral("equal")},
        {QStringLiteral("["), QStringLiteral("bracketleft")},
        {QStringLiteral("]"), QStringLiteral("bracketright")},
        {QStringLiteral(";"), QStringLiteral("semicolon")},
        {QStringLiteral("'"), QStringLiteral("apostrophe")},
        {QStringLiteral(","), QStringLiteral("comma")},
        {QStringLiteral("."), QStringLiteral("period")},
        {QStringLiteral("/"), QStringLiteral("slash")},
        {QStringLiteral("\\"), QStringLiteral("backslash")},
    };
    // Named keys first, then the one-character names (letters, digits).
    QString name = HotKeyCombo::name(keyCode, true);
    if (name.startsWith(u'#')) {
        name = HotKeyCombo::name(keyCode, false).toLower();
        if (name.startsWith(u'#'))
            return std::nullopt;
    }
    if (const auto it = named.constFind(name); it != named.constEnd())
        return *it;
    if (name.size() > 1 && name.startsWith(u'f'))
        return QStringLiteral("F") + name.mid(1);
    return name;
}

std::optional<QString> HotKeyManager::aceleradorGtk(const QString &spec)
{
    const auto combo = HotKeyCombo::parse(spec);
    if (!combo)
        return std::nullopt;
    const auto keysym = keysymFor(combo->keyCode);
    if (!keysym)
        return std::nullopt;
    QString teclas;
    if (combo->modifiers & HotKeyCombo::Control)
        teclas += QStringLiteral("<Control>");
    if (combo->modifiers & HotKeyCombo::Option)
        teclas += QStringLiteral("<Alt>");
    if (combo->modifiers & HotKeyCombo::Shift)
        teclas += QStringLiteral("<Shift>");
    if (combo->modifiers & HotKeyCombo::Command)
        teclas += QStringLiteral("<Super>");
    return teclas + *keysym;
}

bool HotKeyManager::registerHotKey(const QString &spec, std::function<void()> action)
{
    const auto combo = HotKeyCombo::parse(spec);
    if (!combo)
        return false;
    // The identifier is used up even when the binding fails.
    const quint32 id = m_nextIdentifier++;
    const auto keysym = keysymFor(combo->keyCode);
    if (!keysym)
        return false;
    GlobalShortcuts::Atalho atalho;
    atalho.id = id;
    atalho.keysym = *keysym;
    atalho.super = combo->modifiers & HotKeyCombo::Command;
    atalho.shift = combo->modifiers & HotKeyCombo::Shift;
    atalho.alt = combo->modifiers & HotKeyCombo::Option;
    atalho.control = combo->modifiers & HotKeyCombo::Control;
    atalho.descricao = HotKeyCombo::display(spec);
    if (!m_backend->registrar(atalho))
        return false;
    m_registrations.insert(id, std::move(action));
    return true;
}

void HotKeyManager::unregisterAll()
{
    m_backend->removerTodos();
    m_registrations.clear();
}

void HotKeyManager::pressed(quint32 id)
{
    // A press whose key was unregistered meanwhile does nothing.
    const auto it = m_registrations.constFind(id);
    if (it != m_registrations.constEnd() && *it) {
        const auto action = *it;
        action();
    }
}
