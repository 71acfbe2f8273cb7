#include "base/projects/ConfiancaDoClaude.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "base/core/FileIO.h"

namespace {

std::optional<QJsonObject> lerObjetoDaConfianca(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

bool verdadeiro(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isBool() && v.toBool();
}

// The replacement is atomic, keeps the file's mode (~/.claude.json holds account data)
// and writes through a symlink to its target.
bool gravar(const QJsonObject &object, const QString &destino)
{
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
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
    auto top = lerObjetoDaConfianca(path);
    if (!top) {
        Log::write(QStringLiteral(
            "confiança: não consegui ler o ~/.claude.json — a pasta vai pedir confirmação"));
        return false;
    }
    const QJsonValue projectsValue = top->value(QLatin1String("projects"));
    QJsonObject projects = projectsValue.isObject() ? projectsValue.toObject() : QJsonObject();
    const QJsonValue entryValue = projects.value(pasta);
    QJsonObject entry = entryValue.isObject() ? entryValue.toObject() : QJsonObject();
    if (verdadeiro(entry, QStringLiteral("hasTrustDialogAccepted")))
        return true;

    entry.insert(QStringLiteral("hasTrustDialogAccepted"), true);
    projects.insert(pasta, entry);
    top->insert(QStringLiteral("projects"), projects);

    const QByteArray bytes = QJsonDocument(*top).toJson(QJsonDocument::Compact);
    const Result<void> saved = Utils::IO::saveToFile(path, bytes);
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
    if (auto top = lerObjetoDaConfianca(path)) {
        if (!verdadeiro(*top, QStringLiteral("hasCompletedOnboarding"))) {
            top->insert(QStringLiteral("hasCompletedOnboarding"), true);
            if (!top->contains(QLatin1String("theme")))
                top->insert(QStringLiteral("theme"), QStringLiteral("dark"));
            if (gravar(*top, path))
                Log::write(QStringLiteral(
                    "claude: boas-vindas da primeira vez dispensadas no ~/.claude.json"));
        }
    }

    const QString ajustes = arquivoDeAjustes();
    QJsonObject settings;
    if (QFileInfo::exists(ajustes)) {
        // A damaged settings file keeps the agent's other settings: never rebuild it from
        // nothing.
        const auto read = lerObjetoDaConfianca(ajustes);
        if (!read)
            return;
        settings = *read;
    }
    if (verdadeiro(settings, QStringLiteral("skipDangerousModePermissionPrompt"))
        && settings.contains(QLatin1String("tui")))
        return;
    settings.insert(QStringLiteral("skipDangerousModePermissionPrompt"), true);
    if (!settings.contains(QLatin1String("tui")))
        settings.insert(QStringLiteral("tui"), QStringLiteral("fullscreen"));
    QDir().mkpath(QFileInfo(ajustes).absolutePath());
    if (gravar(settings, ajustes))
        Log::write(QStringLiteral(
            "claude: aviso do modo sem permissões dispensado no ~/.claude/settings.json"));
}

} // namespace ConfiancaDoClaude
