#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QVariant>

// The desktop's colour preference, as the settings portal tells it
// (org.freedesktop.portal.Settings, namespace org.freedesktop.appearance, key color-scheme):
// read once and followed through its change signal.
namespace Platform {

class PreferenciaDeCores final : public QObject
{
    Q_OBJECT

public:
    // The portal's values: 0 no preference, 1 dark, 2 light.
    enum class Esquema { semPreferencia = 0, escuro = 1, claro = 2 };

    // Listens on the session bus, or on the connection of that name a test opened.
    explicit PreferenciaDeCores(QObject *parent = nullptr, const QString &conexao = {});

    // Asks the portal and waits for its answer when it runs already; nothing when there is
    // no portal, it keeps no such setting or answers with something else. A portal that is
    // not running yet is started and answers later, through `mudou`.
    std::optional<Esquema> ler();
    // The last value heard.
    std::optional<Esquema> atual() const { return m_atual; }

    // A value the portal gives (a number, possibly inside one or two variants) as a scheme.
    static std::optional<Esquema> doValor(const QVariant &valor);

signals:
    void mudou(Platform::PreferenciaDeCores::Esquema esquema);

private:
    class Ouvinte;
    friend class Ouvinte;
    void pedirSemEsperar();
    void ouvir(const std::optional<Esquema> &esquema);

    QString m_conexao;
    Ouvinte *m_ouvinte = nullptr;
    std::optional<Esquema> m_atual;
};

} // namespace Platform
