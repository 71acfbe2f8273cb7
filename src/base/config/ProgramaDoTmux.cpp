#include "base/config/ProgramaDoTmux.h"

#include <mutex>

#include <QCoreApplication>
#include <QFileInfo>

namespace ProgramaDoTmux {

namespace {

std::mutex g_mutex;
QStringList g_candidatos;

} // namespace

QStringList candidatos()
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

void definirCandidatos(const QStringList &lista)
{
    const std::lock_guard lock(g_mutex);
    g_candidatos = lista;
}

std::optional<QString> caminho()
{
    for (const QString &candidate : candidatos()) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

} // namespace ProgramaDoTmux
