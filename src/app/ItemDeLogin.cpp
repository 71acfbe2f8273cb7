#include "app/ItemDeLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/EntradaDoDesktop.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "platform/UserDefaults.h"

namespace {

const QString kCaminhoGuardado = QStringLiteral("caminhoDoItemDeLogin");

class Autostart final : public ItemDeLogin::Servico
{
public:
    bool ligado() const override
    {
        const QString caminho = ItemDeLogin::caminhoDoAutostart();
        if (!QFileInfo::exists(caminho))
            return false;
        // The desktop skips an entry hidden or switched off in its own settings.
        const Result<QByteArray> lido = Utils::IO::readFile(caminho);
        if (!lido.ok())
            return false;
        bool naEntrada = false;
        for (const QString &bruta : QString::fromUtf8(lido.value()).split(u'\n')) {
            const QString linha = bruta.trimmed();
            if (linha.startsWith(u'[')) {
                naEntrada = linha == QLatin1String("[Desktop Entry]");
                continue;
            }
            if (!naEntrada)
                continue;
            const QString chave = linha.section(u'=', 0, 0).trimmed();
            const QString valor = linha.section(u'=', 1).trimmed();
            if ((chave == QLatin1String("Hidden") && valor == QLatin1String("true"))
                || (chave == QLatin1String("X-GNOME-Autostart-enabled")
                    && valor == QLatin1String("false")))
                return false;
        }
        return true;
    }

    std::optional<QString> registrar(const QString &executavel) override
    {
        const QString caminho = ItemDeLogin::caminhoDoAutostart();
        if (!Utils::IO::ensureFolder(QFileInfo(caminho).absolutePath()))
            return ::tr("Não consegui criar a pasta %@.", QFileInfo(caminho).absolutePath());
        QString texto;
        texto += QStringLiteral("[Desktop Entry]\n");
        texto += QStringLiteral("Type=Application\n");
        texto += QStringLiteral("Name=Tarvix\n");
        texto += QStringLiteral("Exec=") + EntradaDoDesktop::argumentoDoExec(executavel) + u'\n';
        texto += QStringLiteral("Terminal=false\n");
        texto += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
        const Result<void> gravado = Utils::IO::saveToFile(caminho, texto.toUtf8());
        if (!gravado.ok())
            return gravado.message();
        return std::nullopt;
    }

    std::optional<QString> desregistrar() override
    {
        const QString caminho = ItemDeLogin::caminhoDoAutostart();
        QFile arquivo(caminho);
        if (arquivo.exists() && !arquivo.remove())
            return arquivo.errorString();
        return std::nullopt;
    }
};

} // namespace

ItemDeLogin::ItemDeLogin(Pecas pecas)
    : m_pecas(std::move(pecas))
{
    if (!m_pecas.servico)
        m_pecas.servico = autostart();
    if (m_pecas.executavel.isEmpty())
        m_pecas.executavel = QCoreApplication::applicationFilePath();
}

QString ItemDeLogin::caminhoDoAutostart()
{
    return UserDefaults::configHome() + QStringLiteral("/autostart/quenvar.desktop");
}

std::shared_ptr<ItemDeLogin::Servico> ItemDeLogin::autostart()
{
    return std::make_shared<Autostart>();
}

bool ItemDeLogin::instalado(const QString &executavel)
{
    const QString caminho = QDir::cleanPath(executavel);
    const QStringList prefixos{QStringLiteral("/usr/"),
                               QStringLiteral("/opt/"),
                               QDir::homePath() + QStringLiteral("/.local/")};
    // /usr/local/ is under /usr/.
    return std::any_of(prefixos.cbegin(), prefixos.cend(), [&](const QString &prefixo) {
        return caminho.startsWith(prefixo);
    });
}

QString ItemDeLogin::programaDoItem(const QString &executavel)
{
    return instalado(executavel) ? QDir::cleanPath(executavel) : QStringLiteral("quenvar");
}

void ItemDeLogin::applyLoginItem(bool ligar)
{
    const std::optional<QString> falha
        = ligar ? m_pecas.servico->registrar(programaDoItem(m_pecas.executavel))
                : m_pecas.servico->desregistrar();
    if (!falha) {
        Log::write(ligar ? QStringLiteral("abertura no login: ativada")
                         : QStringLiteral("abertura no login: desativada"));
        return;
    }
    Log::write(QStringLiteral("falha na abertura no login: ") + *falha);
    if (m_pecas.alerta)
        m_pecas.alerta(traduzido(QStringLiteral("Não consegui alterar a abertura no login")),
                       *falha + QStringLiteral("\n\n")
                           + traduzido(QStringLiteral("Dá para ajustar à mão em Ajustes › Geral › "
                                                      "Itens de Início de Sessão.")));
}

void ItemDeLogin::reapontarItemDeLogin(bool openAtLogin)
{
    const QString caminho = QDir::cleanPath(m_pecas.executavel);
    if (!instalado(caminho))
        return;
    const std::optional<QString> antes = UserDefaults::string(kCaminhoGuardado);
    if (antes == caminho)
        return;
    if (openAtLogin && m_pecas.servico->ligado()) {
        (void)m_pecas.servico->desregistrar();
        if (const auto falha = m_pecas.servico->registrar(caminho)) {
            Log::write(QStringLiteral("abertura no login: falhou ao registrar de novo em ")
                       + caminho + QStringLiteral(": ") + *falha);
        } else {
            Log::write(QStringLiteral("abertura no login: registrada de novo em ") + caminho
                       + QStringLiteral(" (antes: ")
                       + antes.value_or(QStringLiteral("sem registro")) + u')');
        }
    }
    UserDefaults::setString(kCaminhoGuardado, caminho);
}

void ItemDeLogin::reconciliar(bool openAtLogin)
{
    reapontarItemDeLogin(openAtLogin);
    if (openAtLogin != m_pecas.servico->ligado())
        applyLoginItem(openAtLogin);
}
