#include "base/intake/InboxEmbutido.h"

namespace {

std::function<QString()> &fonte()
{
    static std::function<QString()> atual;
    return atual;
}

} // namespace

QString InboxEmbutido::pastaMonitorada()
{
    const auto &f = fonte();
    return f ? f() : QString();
}

void InboxEmbutido::definirPastaMonitorada(std::function<QString()> nova)
{
    fonte() = std::move(nova);
}
