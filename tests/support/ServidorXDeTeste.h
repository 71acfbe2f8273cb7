#pragma once

#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "support/AteQue.h"

// Runs the event loop until the condition holds or the time is up.
inline bool esperarNoX11(const std::function<bool()> &condicao, int ms = kPrazoDeTesteMs)
{
    return ateQue(condicao, ms);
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
        if (!m_servidor.waitForStarted(kPrazoDeTesteMs))
            return QStringLiteral("Xvfb did not start");
        QByteArray numero;
        const QDeadlineTimer prazo(kPrazoDeTesteMs);
        while (!numero.contains('\n') && !prazo.hasExpired()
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
            m_servidor.waitForFinished(kPrazoDeTesteMs);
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

    struct Rodada
    {
        bool terminou = false;
        int codigo = -1;
        QString saida;
    };
    // This test executable run again on the scratch server (platform xcb, the variable `marca`
    // set), only the tests the gtest filter picks; it gets two minutes.
    Rodada rodarDeNovo(const QString &filtro, const char *marca) const
    {
        QProcessEnvironment env = ambiente();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(marca), QStringLiteral("1"));
        return rodarNumFilho(env, filtro);
    }

    // This test executable run again in a process of its own with `env`, only the tests the
    // gtest filter picks; it gets two minutes. Needs no X server.
    static Rodada rodarNumFilho(QProcessEnvironment env, const QString &filtro)
    {
        QProcess filho;
        // The suite's shard of this run would leave the child with no test to run.
        for (const char *shard :
             {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(shard));
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=") + filtro, QStringLiteral("--gtest_brief=1")});
        Rodada r;
        if (!filho.waitForStarted(kPrazoDeTesteMs))
            return r;
        r.terminou = filho.waitForFinished(120000);
        r.saida = QString::fromUtf8(filho.readAll());
        r.codigo = r.terminou ? filho.exitCode() : -1;
        return r;
    }

    // xdotool's exit code; its output, trimmed, into `saida` when given.
    int xdotool(const QStringList &argumentos, QString *saida = nullptr) const
    {
        QProcess tool;
        tool.setProcessEnvironment(ambiente());
        tool.start(m_xdotool.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdotool"))
                                       : m_xdotool,
                   argumentos);
        tool.waitForFinished(kPrazoDeTesteMs);
        if (saida)
            *saida = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

private:
    QProcess m_servidor;
    QString m_display;
    QString m_xdotool;
};
