#pragma once

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Runs the event loop until the condition holds or the time is up.
inline bool esperarNoX11(const std::function<bool()> &condicao, int ms = 10000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// A scratch X server (Xvfb) on a display it chooses itself, and xdotool pointed at it, for the
// few tests that need real X11. A test skips when `iniciar` gives a reason.
class ServidorXDeTeste
{
public:
    ServidorXDeTeste() = default;
    ServidorXDeTeste(const ServidorXDeTeste &) = delete;
    ServidorXDeTeste &operator=(const ServidorXDeTeste &) = delete;
    ~ServidorXDeTeste() { parar(); }

    // Empty once the server runs, else why it does not.
    QString iniciar(const QString &tela = QStringLiteral("640x480x24"))
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || m_xdotool.isEmpty())
            return QStringLiteral("Xvfb or xdotool is not installed");
        // -displayfd makes the server choose a free display and print it once it is ready.
        m_servidor.start(xvfb,
                         {QStringLiteral("-displayfd"),
                          QStringLiteral("1"),
                          QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"),
                          QStringLiteral("-screen"),
                          QStringLiteral("0"),
                          tela});
        if (!m_servidor.waitForStarted(5000))
            return QStringLiteral("Xvfb did not start");
        QByteArray numero;
        QElapsedTimer relogio;
        relogio.start();
        while (!numero.contains('\n') && relogio.elapsed() < 10000
               && m_servidor.state() == QProcess::Running) {
            m_servidor.waitForReadyRead(200);
            numero += m_servidor.readAllStandardOutput();
        }
        if (!numero.contains('\n'))
            return QStringLiteral("Xvfb gave no display");
        m_display = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
        return {};
    }

    void parar()
    {
        if (m_servidor.state() != QProcess::NotRunning) {
            m_servidor.terminate();
            m_servidor.waitForFinished(5000);
        }
    }

    const QString &display() const { return m_display; }

    // This process's environment with DISPLAY on the scratch server (this process's own
    // DISPLAY before `iniciar`).
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!m_display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    // xdotool's exit code; its output, trimmed, into `saida` when given.
    int xdotool(const QStringList &argumentos, QString *saida = nullptr) const
    {
        QProcess tool;
        tool.setProcessEnvironment(ambiente());
        tool.start(m_xdotool.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdotool"))
                                       : m_xdotool,
                   argumentos);
        tool.waitForFinished(10000);
        if (saida)
            *saida = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

private:
    QProcess m_servidor;
    QString m_display;
    QString m_xdotool;
};
