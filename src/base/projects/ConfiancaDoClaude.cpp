#include "base/projects/ConfiancaDoClaude.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "base/core/EdicaoDeJson.h"
#include "base/core/FileIO.h"

namespace {

// The file's text and its top object, when it reads as one.
struct Lido
{
    QByteArray texto;
    QJsonObject objeto;
};

std::optional<Lido> lerObjetoDaConfianca(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Lido lido{file.readAll(), {}};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(lido.texto, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    lido.objeto = doc.object();
    return lido;
}

bool verdadeiro(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isBool() && v.toBool();
}

// Sets the members in the text, leaving every other byte as the agent wrote it (numbers
// past a double's precision, key order, keys this program does not know).
std::optional<QByteArray> comMembros(QByteArray texto,
                                     const QList<std::pair<QStringList, QByteArray>> &membros)
{
    for (const auto &[caminho, valor] : membros) {
        const auto novo = EdicaoDeJson::definir(texto, caminho, valor);
        if (!novo)
            return std::nullopt;
        texto = *novo;
    }
    return texto;
}

// The replacement is atomic, keeps the file's mode (~/.claude.json holds account data)
// and writes through a symlink to its target.
bool gravar(const QByteArray &bytes, const QString &destino)
{
    const Result<void> saved = Utils::IO::saveToFile(destino, bytes);
    if (!saved) {
        Log::write(QStringLiteral("claude: falhei ao gravar ") + QFileInfo(destino).fileName()
                   + QStringLiteral(" (") + saved.message() + QStringLiteral(")"));
        return false;
    }
    return true;
}

} // namespace

namespace ConfiancaDoClaude {

QString arquivo()
{
    return QDir::homePath() + QStringLiteral("/.claude.json");
}

QString arquivoDeAjustes()
{
    return QDir::homePath() + QStringLiteral("/.claude/settings.json");
}

bool confiar(const QString &pasta)
{
    const QString path = arquivo();
    const auto top = lerObjetoDaConfianca(path);
    const QJsonObject entry = top ? top->objeto.value(QLatin1String("projects"))
                                        .toObject()
                                        .value(pasta)
                                        .toObject()
                                  : QJsonObject();
    if (top && verdadeiro(entry, QStringLiteral("hasTrustDialogAccepted")))
        return true;
    const auto bytes = top ? comMembros(top->texto,
                                        {{{QStringLiteral("projects"),
                                           pasta,
                                           QStringLiteral("hasTrustDialogAccepted")},
                                          "true"}})
                           : std::nullopt;
    if (!bytes) {
        Log::write(QStringLiteral(
            "confiança: não consegui ler o ~/.claude.json — a pasta vai pedir confirmação"));
        return false;
    }
    const Result<void> saved = Utils::IO::saveToFile(path, *bytes);
    if (!saved) {
        Log::write(QStringLiteral("confiança: falhei ao gravar o ~/.claude.json (")
                   + saved.message() + QStringLiteral(")"));
        return false;
    }
    Log::write(QStringLiteral("confiança: ") + pasta
               + QStringLiteral(" marcada como confiável no ~/.claude.json"));
    return true;
}

void dispensarPrimeiraVez()
{
    const QString path = arquivo();
    if (const auto top = lerObjetoDaConfianca(path)) {
        if (!verdadeiro(top->objeto, QStringLiteral("hasCompletedOnboarding"))) {
            QList<std::pair<QStringList, QByteArray>> membros{
                {{QStringLiteral("hasCompletedOnboarding")}, "true"}};
            if (!top->objeto.contains(QLatin1String("theme")))
                membros.append({{QStringLiteral("theme")}, "\"dark\""});
            const auto bytes = comMembros(top->texto, membros);
            if (bytes && gravar(*bytes, path))
                Log::write(QStringLiteral(
                    "claude: boas-vindas da primeira vez dispensadas no ~/.claude.json"));
        }
    }

    const QString ajustes = arquivoDeAjustes();
    Lido settings{QByteArrayLiteral("{}"), {}};
    if (QFileInfo::exists(ajustes)) {
        // A damaged settings file keeps the agent's other settings: never rebuild it from
        // nothing.
        const auto read = lerObjetoDaConfianca(ajustes);
        if (!read)
            return;
        settings = *read;
    }
    if (verdadeiro(settings.objeto, QStringLiteral("skipDangerousModePermissionPrompt"))
        && settings.objeto.contains(QLatin1String("tui")))
        return;
    QList<std::pair<QStringList, QByteArray>> membros{
        {{QStringLiteral("skipDangerousModePermissionPrompt")}, "true"}};
    if (!settings.objeto.contains(QLatin1String("tui")))
        membros.append({{QStringLiteral("tui")}, "\"fullscreen\""});
    const auto bytes = comMembros(settings.texto, membros);
    if (!bytes)
        return;
    QDir().mkpath(QFileInfo(ajustes).absolutePath());
    if (gravar(*bytes, ajustes))
        Log::write(QStringLiteral(
            "claude: aviso do modo sem permissões dispensado no ~/.claude/settings.json"));
}

} // namespace ConfiancaDoClaude
