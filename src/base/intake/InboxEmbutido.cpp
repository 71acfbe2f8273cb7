#include "base/intake/InboxEmbutido.h"

namespace {

std::function<QString()> &fonte()
{
    static std::function<QString()> atual;
    return atual;
}

std::function<bool()> &fonteDoConfigurado()
{
    static std::function<bool()> atual;
    return atual;
}

QString &atalho()
{
    static QString texto;
    return texto;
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

bool InboxEmbutido::configurado()
{
    const auto &f = fonteDoConfigurado();
    return f && f();
}

void InboxEmbutido::definirConfigurado(std::function<bool()> nova)
{
    fonteDoConfigurado() = std::move(nova);
}

QString InboxEmbutido::atalhoDaCaptura()
{
    return atalho();
}

void InboxEmbutido::setAtalhoDaCaptura(const QString &texto)
{
    atalho() = texto;
}
