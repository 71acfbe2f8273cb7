#include "base/agents/Sessoes.h"

#include <mutex>

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::mutex g_mutex;
QStringList g_candidatos;

} // namespace

QStringList Sessoes::candidatosDoTmux()
{
    {
        const std::lock_guard lock(g_mutex);
        if (!g_candidatos.isEmpty())
            return g_candidatos;
    }
    QStringList list{QStringLiteral("/opt/homebrew/bin/tmux"),
                     QStringLiteral("/usr/local/bin/tmux"),
                     QStringLiteral("/usr/bin/tmux")};
    // The copy shipped beside our executable.
    if (QCoreApplication::instance())
        list << QCoreApplication::applicationDirPath() + QStringLiteral("/../libexec/quenvar/tmux");
    return list;
}

void Sessoes::definirCandidatosDoTmux(const QStringList &candidatos)
{
    const std::lock_guard lock(g_mutex);
    g_candidatos = candidatos;
}

std::optional<QString> Sessoes::tmux()
{
    for (const QString &candidate : candidatosDoTmux()) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}
