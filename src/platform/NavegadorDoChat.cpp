#include "platform/NavegadorDoChat.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class SistemaDoNavegador final : public NavegadorDoChat::Backend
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

NavegadorDoChat::Backend *g_navegadorDeTeste = nullptr;

NavegadorDoChat::Backend &backendDoNavegador()
{
    static SistemaDoNavegador sistema;
    return g_navegadorDeTeste ? *g_navegadorDeTeste : sistema;
}

} // namespace

namespace NavegadorDoChat {

std::optional<QString> programa()
{
    return backendDoNavegador().programa({QStringLiteral("google-chrome"),
                                          QStringLiteral("google-chrome-stable"),
                                          QStringLiteral("chromium"),
                                          QStringLiteral("chromium-browser")});
}

bool abrir(const QString &programa, const QUrl &link)
{
    return backendDoNavegador().iniciar(programa, {link.toString(QUrl::FullyEncoded)});
}

void setBackendForTesting(Backend *b)
{
    g_navegadorDeTeste = b;
}

} // namespace NavegadorDoChat
