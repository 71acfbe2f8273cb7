#pragma once

#include <memory>

#include <QByteArray>
#include <QProcess>
#include <QString>

class QThread;

// A session bus of the test's own (dbus-daemon), and on it a stand-in for the desktop portal's
// settings interface (org.freedesktop.portal.Settings): it answers the appearance's
// color-scheme with the value it is given and tells a change with SettingChanged, as the
// portal does. The portal lives on a thread of its own, so a caller on the main thread may
// wait for its answer.
class BarramentoDeTeste final
{
public:
    BarramentoDeTeste();
    ~BarramentoDeTeste();

    // Empty when the bus runs; otherwise why not (no dbus-daemon, it did not start).
    QString iniciar();
    const QString &endereco() const { return m_endereco; }
    // Opens a connection of that name to the bus, for the code under test.
    bool conectar(const QString &nome) const;

private:
    QProcess m_daemon;
    QString m_endereco;
};

class PortalDeConfiguracoesFalso final
{
public:
    // With `soRead`, the portal is an older one that knows Read and not ReadOne.
    explicit PortalDeConfiguracoesFalso(const BarramentoDeTeste &barramento, bool soRead = false);
    ~PortalDeConfiguracoesFalso();

    bool registrado() const { return m_registrado; }
    // The value color-scheme answers from now on (0 none, 1 dark, 2 light), told to the bus.
    void definir(uint esquema);

private:
    class Objeto;
    QString m_conexao;
    std::unique_ptr<QThread> m_linha;
    Objeto *m_objeto = nullptr;
    bool m_registrado = false;
};
