#include "platform/NavegadorDoChat.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class SystemBackend final : public NavegadorDoChat::Backend
{
public:
    std::optional<QString> programa(const QStringList &nomes) override
    {
        for (const QString &nome : nomes) {
            const QString caminho = QStandardPaths::findExecutable(nome);
            if (!caminho.isEmpty())
                return caminho;
        }
        return std::nullopt;
    }
    bool iniciar(const QString &programa, const QStringList &argumentos) override
    {
        return QProcess::startDetached(programa, argumentos);
    }
};

NavegadorDoChat::Backend *g_backendDeTeste = nullptr;

NavegadorDoChat::Backend &backend()
{
    static SystemBackend sistema;
    return g_backendDeTeste ? *g_backendDeTeste : sistema;
}

} // namespace

namespace NavegadorDoChat {

std::optional<QString> programa()
{
    return backend().programa({QStringLiteral("google-chrome"),
                               QStringLiteral("google-chrome-stable"),
                               QStringLiteral("chromium"),
                               QStringLiteral("chromium-browser")});
}

bool abrir(const QString &programa, const QUrl &link)
{
    return backend().iniciar(programa, {link.toString(QUrl::FullyEncoded)});
}

void setBackendForTesting(Backend *b)
{
    g_backendDeTeste = b;
}

} // namespace NavegadorDoChat
