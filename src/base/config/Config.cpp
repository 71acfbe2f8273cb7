#include "base/config/Config.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include <time.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/ProgramaDoTmux.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "platform/AssinaturaDoArquivo.h"
#include "platform/SpeechRecognizer.h"

namespace {

std::optional<QString> readString(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

std::optional<bool> readBool(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isBool())
        return v.toBool();
    return std::nullopt;
}

std::optional<double> readDouble(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

// An integer key accepts only a JSON number with no fractional part that fits an int.
std::optional<int> readInt(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

std::optional<QStringList> readStringList(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue item : v.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

template <typename T>
void take(T &field, const std::optional<T> &value)
{
    if (value)
        field = *value;
}

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

// ---- Destination ---------------------------------------------------------------

std::optional<Destination> Destination::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto session = readString(o, "session");
    const auto about = readString(o, "about");
    if (!session || !about)
        return std::nullopt;
    Destination d{*session, *about, std::nullopt};
    const QJsonValue title = o.value(QLatin1String("title"));
    if (title.isString())
        d.title = title.toString();
    else if (!title.isUndefined() && !title.isNull())
        return std::nullopt;
    return d;
}

QJsonObject Destination::toJson() const
{
    QJsonObject o{{QStringLiteral("session"), session}, {QStringLiteral("about"), about}};
    if (title)
        o.insert(QStringLiteral("title"), *title);
    return o;
}

// ---- Hospedagem ----------------------------------------------------------------

std::optional<Hospedagem> Hospedagem::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto endereco = readString(o, "endereco");
    const auto usuario = readString(o, "usuario");
    const auto porta = readInt(o.value(QLatin1String("porta")));
    const auto autenticacao = readString(o, "autenticacao");
    const auto chave = readString(o, "chave");
    const auto dominio = readString(o, "dominio");
    const auto notas = readString(o, "notas");
    if (!endereco || !usuario || !porta || !autenticacao || !chave || !dominio || !notas)
        return std::nullopt;
    if (*autenticacao != QLatin1String("chave") && *autenticacao != QLatin1String("senha"))
        return std::nullopt;
    Hospedagem h{*endereco, *usuario, *porta, *autenticacao, *chave, *dominio, *notas, {}};
    const QJsonValue habilitada = o.value(QLatin1String("habilitada"));
    if (habilitada.isBool())
        h.habilitada = habilitada.toBool();
    else if (!habilitada.isUndefined() && !habilitada.isNull())
        return std::nullopt;
    return h;
}

QJsonObject Hospedagem::toJson() const
{
    QJsonObject o{{QStringLiteral("endereco"), endereco},
                  {QStringLiteral("usuario"), usuario},
                  {QStringLiteral("porta"), porta},
                  {QStringLiteral("autenticacao"), autenticacao},
                  {QStringLiteral("chave"), chave},
                  {QStringLiteral("dominio"), dominio},
                  {QStringLiteral("notas"), notas}};
    if (habilitada)
        o.insert(QStringLiteral("habilitada"), *habilitada);
    return o;
}

// ---- Config: folder -------------------------------------------------------------

QString Config::directoryFor(const QString &home)
{
    const QString folder = home + QStringLiteral("/.quenvar");
    const QString legacy = home + QStringLiteral("/.corvel");
    if (!QFileInfo::exists(folder) && QFileInfo(legacy).isDir())
        QDir().rename(legacy, folder); // a failed move leaves it to whoever writes first
    return folder;
}

QString Config::directory()
{
    return directoryFor(QDir::homePath());
}

bool Config::ensureDirectory()
{
    return Utils::IO::ensureFolder(directory());
}

QString Config::filePath()
{
    return directory() + QStringLiteral("/config.json");
}

// ---- Config: agent command line -------------------------------------------------

std::optional<QString> Config::acharClaude()
{
    const QString home = QDir::homePath();
    const QStringList candidates{home + QStringLiteral("/.local/bin/claude"),
                                 QStringLiteral("/opt/homebrew/bin/claude"),
                                 QStringLiteral("/usr/local/bin/claude"),
                                 home + QStringLiteral("/.claude/local/claude"),
                                 QStringLiteral("/usr/bin/claude")};
    for (const QString &candidate : candidates) {
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

Config Config::resolvingClaudePath() const
{
    Config copy = *this;
    if (!claudePath.isEmpty() && isExecutableFile(claudePath))
        return copy;
    copy.claudePath = acharClaude().value_or(QString());
    return copy;
}

// ---- Config: coding --------------------------------------------------------------

std::optional<Config> Config::fromJson(const QByteArray &json, bool keyFileExists)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();

    Config c;
    take(c.hotkey, readString(o, "hotkey"));
    take(c.textHotkey, readString(o, "textHotkey"));
    take(c.capturaHotkey, readString(o, "capturaHotkey"));
    take(c.anotacaoHotkey, readString(o, "anotacaoHotkey"));
    take(c.lancadorHotkey, readString(o, "lancadorHotkey"));
    take(c.autoRoute, readBool(o, "autoRoute"));
    take(c.session, readString(o, "session"));
    if (const QJsonValue v = o.value(QLatin1String("destinations")); v.isArray()) {
        QList<Destination> list;
        bool whole = true;
        for (const QJsonValue item : v.toArray()) {
            const auto d = Destination::fromJson(item);
            if (!d) {
                whole = false;
                break;
            }
            list.append(*d);
        }
        if (whole)
            c.destinations = list;
    }
    take(c.claudePath, readString(o, "claudePath"));
    take(c.model, readString(o, "model"));
    take(c.allowedTools, readStringList(o, "allowedTools"));
    take(c.permissionMode, readString(o, "permissionMode"));
    take(c.disallowedTools, readStringList(o, "disallowedTools"));
    take(c.locale, readString(o, "locale"));
    take(c.openaiModel, readString(o, "openaiModel"));
    take(c.minimumSeconds, readDouble(o, "minimumSeconds"));
    take(c.inputDeviceUID, readString(o, "inputDeviceUID"));
    take(c.contextualStrings, readStringList(o, "contextualStrings"));
    take(c.promptTemplate, readString(o, "promptTemplate"));
    take(c.routingPromptTemplate, readString(o, "routingPromptTemplate"));
    take(c.dryRun, readBool(o, "dryRun"));
    take(c.disableMCP, readBool(o, "disableMCP"));
    take(c.notifyOnDelivery, readBool(o, "notifyOnDelivery"));
    take(c.notifyOnCompletion, readBool(o, "notifyOnCompletion"));
    take(c.senderPreamble, readString(o, "senderPreamble"));
    take(c.completionTemplate, readString(o, "completionTemplate"));
    take(c.debugPort, readInt(o.value(QLatin1String("debugPort"))));
    take(c.inboxPollSeconds, readInt(o.value(QLatin1String("inboxPollSeconds"))));
    take(c.vocabularyDays, readInt(o.value(QLatin1String("vocabularyDays"))));
    take(c.openAtLogin, readBool(o, "openAtLogin"));
    take(c.vimMode, readBool(o, "vimMode"));
    take(c.agentesNoTmux, readBool(o, "agentesNoTmux"));
    take(c.terminalDaSumonada, readString(o, "terminalDaSumonada"));
    take(c.entregarPorCanal, readBool(o, "entregarPorCanal"));
    take(c.transcritor, readString(o, "transcritor"));
    c.hospedagem = Hospedagem::fromJson(o.value(QLatin1String("hospedagem")));
    take(c.agentesNativos, readBool(o, "agentesNativos"));
    c.chavePropria = readBool(o, "chavePropria").value_or(keyFileExists);
    take(c.pastaDoAgentePadrao, readString(o, "pastaDoAgentePadrao"));
    take(c.issuer, readString(o, "issuer"));
    take(c.clientId, readString(o, "clientId"));
    take(c.idpGoogle, readString(o, "idpGoogle"));
    take(c.idpApple, readString(o, "idpApple"));
    take(c.servidorDaSincronia, readString(o, "servidorDaSincronia"));
    return c;
}

QJsonObject Config::toJson() const
{
    QJsonArray destinationArray;
    for (const Destination &d : destinations)
        destinationArray.append(d.toJson());

    QJsonObject o{
        {QStringLiteral("hotkey"), hotkey},
        {QStringLiteral("textHotkey"), textHotkey},
        {QStringLiteral("capturaHotkey"), capturaHotkey},
        {QStringLiteral("anotacaoHotkey"), anotacaoHotkey},
        {QStringLiteral("lancadorHotkey"), lancadorHotkey},
        {QStringLiteral("autoRoute"), autoRoute},
        {QStringLiteral("session"), session},
        {QStringLiteral("destinations"), destinationArray},
        {QStringLiteral("claudePath"), claudePath},
        {QStringLiteral("model"), model},
        {QStringLiteral("allowedTools"), toArray(allowedTools)},
        {QStringLiteral("permissionMode"), permissionMode},
        {QStringLiteral("disallowedTools"), toArray(disallowedTools)},
        {QStringLiteral("locale"), locale},
        {QStringLiteral("openaiModel"), openaiModel},
        {QStringLiteral("minimumSeconds"), minimumSeconds},
        {QStringLiteral("inputDeviceUID"), inputDeviceUID},
        {QStringLiteral("contextualStrings"), toArray(contextualStrings)},
        {QStringLiteral("promptTemplate"), promptTemplate},
        {QStringLiteral("routingPromptTemplate"), routingPromptTemplate},
        {QStringLiteral("dryRun"), dryRun},
        {QStringLiteral("disableMCP"), disableMCP},
        {QStringLiteral("notifyOnDelivery"), notifyOnDelivery},
        {QStringLiteral("notifyOnCompletion"), notifyOnCompletion},
        {QStringLiteral("senderPreamble"), senderPreamble},
        {QStringLiteral("completionTemplate"), completionTemplate},
        {QStringLiteral("debugPort"), debugPort},
        {QStringLiteral("inboxPollSeconds"), inboxPollSeconds},
        {QStringLiteral("vocabularyDays"), vocabularyDays},
        {QStringLiteral("openAtLogin"), openAtLogin},
        {QStringLiteral("vimMode"), vimMode},
        {QStringLiteral("agentesNoTmux"), agentesNoTmux},
        {QStringLiteral("terminalDaSumonada"), terminalDaSumonada},
        {QStringLiteral("entregarPorCanal"), entregarPorCanal},
        {QStringLiteral("transcritor"), transcritor},
        {QStringLiteral("agentesNativos"), agentesNativos},
        {QStringLiteral("chavePropria"), chavePropria},
        {QStringLiteral("pastaDoAgentePadrao"), pastaDoAgentePadrao},
        {QStringLiteral("issuer"), issuer},
        {QStringLiteral("clientId"), clientId},
        {QStringLiteral("idpGoogle"), idpGoogle},
        {QStringLiteral("idpApple"), idpApple},
        {QStringLiteral("servidorDaSincronia"), servidorDaSincronia},
    };
    if (hospedagem)
        o.insert(QStringLiteral("hospedagem"), hospedagem->toJson());
    return o;
}

QByteArray Config::encoded() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

// ---- Config: load and save ------------------------------------------------------

Config Config::load()
{
    return carregar(true);
}

bool Config::vimModeAtual()
{
    struct Lido
    {
        QString caminho;
        // None when there was no file.
        std::optional<AssinaturaDoArquivo> assinatura;
        bool vim = false;
    };
    static std::mutex trava;
    static std::optional<Lido> guardado;

    const QString caminho = filePath();
    // Taken before the read, so a write meanwhile is seen at the next call.
    std::optional<AssinaturaDoArquivo> assinatura
        = AssinaturaDoArquivo::de(QFile::encodeName(caminho));
    if (assinatura && !assinatura->existe)
        assinatura.reset();
    const std::lock_guard<std::mutex> travado(trava);
    if (guardado && guardado->caminho == caminho && guardado->assinatura == assinatura)
        return guardado->vim;
    const bool vim = load().vimMode;
    timespec agora{};
    clock_gettime(CLOCK_REALTIME, &agora);
    const auto idadeNs = [&] {
        return (qint64(agora.tv_sec) - qint64(assinatura->mudado.tv_sec)) * 1'000'000'000
               + (qint64(agora.tv_nsec) - qint64(assinatura->mudado.tv_nsec));
    };
    // A change within the file system's tick of the status could leave it as it was.
    if (!assinatura || idadeNs() >= Utils::IO::assentadoNs(caminho))
        guardado = Lido{caminho, assinatura, vim};
    else
        guardado.reset();
    return vim;
}

Config Config::lerSemGravar()
{
    return carregar(false);
}

namespace {

std::mutex g_travaDaRecusa;
std::optional<Config::LeituraRecusada> g_recusa;
// What the last clean read kept, and where, so an unchanged file is not copied again.
QString g_ultimaGuardadaEm;
QByteArray g_ultimaGuardada;

// Whether the copy kept is already these bytes, owner-only: a start with an unchanged file
// then writes and syncs nothing before the local API listens.
bool copiaIgual(const QString &copia, const QByteArray &bytes)
{
    const QFileInfo info(copia);
    if (!info.isFile() || info.size() != bytes.size()
        || (info.permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)))
        return false;
    const auto guardada = Utils::IO::readFile(copia);
    return guardada && *guardada == bytes;
}

void definirRecusa(std::optional<Config::LeituraRecusada> recusa)
{
    bool nova = false;
    {
        const std::lock_guard travado(g_travaDaRecusa);
        nova = recusa && recusa != g_recusa;
        g_recusa = recusa;
    }
    if (nova)
        Log::write(recusa->naUltimaLida
                       ? QStringLiteral("config: sigo na última configuração lida sem erro (%1)")
                             .arg(Config::caminhoDaUltimaLida())
                       : QStringLiteral("config: nenhuma configuração anterior guardada — "
                                        "sigo nos padrões"));
}

} // namespace

std::optional<Config::LeituraRecusada> Config::leituraRecusada()
{
    const std::lock_guard travado(g_travaDaRecusa);
    return g_recusa;
}

QString Config::aviso(const LeituraRecusada &recusa)
{
    return ArquivoIlegivel::aviso(recusa.falha) + QLatin1Char(' ')
           + (recusa.naUltimaLida
                  ? ::tr(QStringLiteral("Sigo com a última configuração que abriu sem erro."))
                  : ::tr(QStringLiteral("Sigo com os ajustes padrão até que ele seja corrigido.")));
}

QString Config::caminhoDaUltimaLida()
{
    return directory() + QStringLiteral("/config.ultima-lida.json");
}

Config Config::carregar(bool gravar)
{
    if (gravar)
        ensureDirectory();
    const QString folder = directory();
    const QString path = folder + QStringLiteral("/config.json");
    const bool keyFileExists = QFileInfo::exists(folder + QStringLiteral("/openai.key"));

    const auto bytes = Utils::IO::readFile(path);
    if (bytes) {
        if (const auto decoded = fromJson(*bytes, keyFileExists)) {
            definirRecusa(std::nullopt);
            // Kept for the day the file stops reading: the person's settings, not defaults,
            // stay in use then. Owner-only, as the file may hold keys.
            if (gravar) {
                const QString copia = caminhoDaUltimaLida();
                const std::lock_guard travado(g_travaDaRecusa);
                if ((g_ultimaGuardadaEm != copia || g_ultimaGuardada != *bytes)
                    && (copiaIgual(copia, *bytes)
                        || Utils::IO::saveToPrivateFile(copia, *bytes).ok())) {
                    g_ultimaGuardadaEm = copia;
                    g_ultimaGuardada = *bytes;
                }
            }
            const Config resolved = decoded->resolvingClaudePath();
            if (gravar && resolved.claudePath != decoded->claudePath)
                resolved.save();
            return resolved;
        }
    }
    // There and unreadable: told where the person looks (once per fault), never written over,
    // and what it set stays as it last read cleanly.
    if ((bytes && !bytes->isEmpty()) || (!bytes && bytes.code() != ENOENT)) {
        const ArquivoIlegivel::Leitura lida
            = ArquivoIlegivel::ler(path, [keyFileExists](const QByteArray &b) {
                  return fromJson(b, keyFileExists).has_value();
              });
        if (lida.ilegivel()) {
            ArquivoIlegivel::recusar(QStringLiteral("config"), *lida.falha);
            const auto guardada = Utils::IO::readFile(caminhoDaUltimaLida());
            const auto anterior = guardada ? fromJson(*guardada, keyFileExists) : std::nullopt;
            definirRecusa(Config::LeituraRecusada{*lida.falha, anterior.has_value()});
            if (anterior)
                return anterior->resolvingClaudePath();
        }
    }

    Config config = defaults().resolvingClaudePath();
    if (!QFileInfo::exists(path)) {
        definirRecusa(std::nullopt);
        const bool tmux = ProgramaDoTmux::caminho().has_value();
        config.agentesNoTmux = tmux;
        config.agentesNativos = !tmux;
        // The recognizer on this machine when it has a model for the new file's language.
        if (!SpeechRecognizer::modeloPara(config.locale).isEmpty())
            config.transcritor = QStringLiteral("apple");
        if (gravar)
            config.save();
    }
    // An unreadable file is left exactly as it is until the next save().
    return config;
}

bool Config::save() const
{
    if (!ArquivoIlegivel::podeGravar(QStringLiteral("config"), filePath(), [](const QByteArray &b) {
            return fromJson(b, false).has_value();
        }))
        return false;
    ensureDirectory();
    const auto written = Utils::IO::saveToFile(filePath(), encoded());
    if (!written)
        Log::write(
            QStringLiteral("config: falhei ao gravar o config.json (%1)").arg(written.message()));
    return written.ok();
}
