#include "support/TmuxScratch.h"

#include <QDir>
#include <QProcess>
#include <QThreadPool>

#include "base/agents/Sessoes.h"
#include "support/AteQue.h"

TmuxScratch::TmuxScratch(const QString &folder)
    : m_savedTmpdir(qgetenv("TMUX_TMPDIR"))
    , m_savedTmux(qgetenv("TMUX"))
{
    QDir().mkpath(folder);
    qputenv("TMUX_TMPDIR", QFile::encodeName(folder));
    qunsetenv("TMUX");
}

TmuxScratch::~TmuxScratch()
{
    // Background pollers of a test may still be talking to this server.
    QThreadPool::globalInstance()->waitForDone(kPrazoDeTesteMs);
    Sessoes::rodar({QStringLiteral("kill-server")});
    auto restore = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("TMUX_TMPDIR", m_savedTmpdir);
    restore("TMUX", m_savedTmux);
}

bool TmuxScratch::available()
{
    return Sessoes::tmux().has_value();
}

bool TmuxScratch::waitForSignal(const QString &channel) const
{
    QProcess wait;
    wait.setStandardErrorFile(QProcess::nullDevice());
    wait.start(*Sessoes::tmux(), {QStringLiteral("wait-for"), channel});
    if (wait.waitForFinished(kPrazoDeTesteMs))
        return wait.exitCode() == 0;
    wait.kill();
    wait.waitForFinished();
    return false;
}
