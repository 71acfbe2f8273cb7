#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Points HOME and every XDG folder (the system's data and configuration folders included) into
// `raiz`: the test executables do it for the whole run before anything else, so even a test
// without a scratch home of its own sees nothing of the machine, and each TestHome again.
void isolarDaMaquina(const QString &raiz);
// `env` for a program of the machine that a test runs for real (a window manager, the
// accessibility bus), which reads its own data and settings from the system's folders: with
// the machine's XDG_DATA_DIRS and XDG_CONFIG_DIRS as they were before the run isolated itself.
QProcessEnvironment comPastasDoSistema(QProcessEnvironment env);

// Points HOME and every XDG folder at a fresh scratch folder for the life of the object,
// and resets the process-wide choices a test may have changed (date order, localisation,
// tmux candidates, the task store's file location and cache, the tasks' clock, the channel
// helper's place, the polling clock). Destroying it waits for the thread pool's work and
// queued log lines before the folder goes.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString dataFolder() const { return path() + QStringLiteral("/.quenvar"); }
    QString file(const QString &relative) const { return path() + QLatin1Char('/') + relative; }

    void write(const QString &relative, const QByteArray &content) const;
    QByteArray read(const QString &relative) const;
    // The application log's lines so far, without their time stamps.
    QStringList linhasDoLog() const;
    // Makes an executable script at the path (relative to the home folder).
    QString makeExecutable(const QString &relative, const QByteArray &script = "#!/bin/sh\n") const;

private:
    static void esquecerOQueVeioDaCasa();

    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

// A test whose every case runs in its own scratch home.
class HomeTest : public ::testing::Test
{
protected:
    TestHome home;
};
