#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "base/config/ArquivoIlegivel.h"

struct PreviousDictation;

// One configured routing destination.
struct Destination
{
    QString session;
    QString about;
    std::optional<QString> title;

    bool operator==(const Destination &) const = default;

    static std::optional<Destination> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
};

// The remote hosting server's settings (no password: that lives in the keychain).
struct Hospedagem
{
    QString endereco;
    QString usuario;
    int porta = 22;
    QString autenticacao; // "chave" or "senha"
    QString chave;
    QString dominio;
    QString notas;
    std::optional<bool> habilitada;

    bool operator==(const Hospedagem &) const = default;

    static std::optional<Hospedagem> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;

    // The rest lives with the hosting settings (base/settings/Hospedagem.cpp).
    static Hospedagem padrao();
    // The settings' record, or the defaults when there is none.
    static Hospedagem atual();
    // Whether the keychain holds the password; the secret itself is dropped at once.
    static bool senhaGuardada();
    bool ligada() const;
    bool configurada() const;
    QString destinoSSH() const;
    // What agents learn of the server: never the password.
    QJsonObject paraAgentes(bool senhaGuardada) const;
};

// The settings: exactly the keys of config.json in the data folder. There is no
// shared instance: load() reads the file at every call; edit a copy and save() it.
struct Config
{
    QString hotkey = QStringLiteral("cmd+f11");
    QString textHotkey = QStringLiteral("cmd+f12");
    QString capturaHotkey = QStringLiteral("alt+space");
    QString anotacaoHotkey = QStringLiteral("cmd+shift+6");
    QString lancadorHotkey = QStringLiteral("ctrl+shift+f9");
    bool autoRoute = true;
    QString session = QStringLiteral("Varnel");
    QList<Destination> destinations;
    QString claudePath;
    QString model = QStringLiteral("haiku");
    QStringList allowedTools;
    QString permissionMode = QStringLiteral("bypassPermissions");
    QStringList disallowedTools;
    QString locale = QStringLiteral("pt-BR");
    QString openaiModel = QStringLiteral("gpt-4o-transcribe");
    double minimumSeconds = 3.0;
    QString inputDeviceUID;
    QStringList contextualStrings = defaultContextualStrings();
    QString promptTemplate = defaultPromptTemplate();
    QString routingPromptTemplate = defaultRoutingPromptTemplate();
    bool dryRun = false;
    bool disableMCP = true;
    bool notifyOnDelivery = true;
    bool notifyOnCompletion = true;
    QString senderPreamble;
    QString completionTemplate = defaultCompletionTemplate();
    int debugPort = 8765;
    int inboxPollSeconds = 15;
    int vocabularyDays = 30;
    bool openAtLogin = true;
    bool vimMode = false;
    bool agentesNoTmux = false;
    QString terminalDaSumonada;
    bool entregarPorCanal = true;
    QString transcritor = QStringLiteral("openai");
    std::optional<Hospedagem> hospedagem;
    bool agentesNativos = false;
    bool chavePropria = false;
    QString pastaDoAgentePadrao = QStringLiteral("~/agentes/varnel");
    // The account service: whoever runs it sets these; empty means no service.
    QString issuer;
    QString clientId;
    QString idpGoogle;
    QString idpApple;
    // The maker's sync server; the sync's default base is this followed by "/quenvar".
    // Empty means no default server.
    QString servidorDaSincronia;

    bool operator==(const Config &) const = default;

    // The data folder ~/.quenvar. Not created here; a lone legacy ~/.corvel is moved into place.
    static QString directory();
    // The same for a given home folder (the log resolves the home on the caller's thread).
    static QString directoryFor(const QString &home);
    // Creates the data folder (mode 0700) with any missing parents. Every writer calls this.
    static bool ensureDirectory();
    static QString filePath();

    static Config load();
    // load()'s vim setting, the file read again only once it changed since the last read: a
    // field asks at every update. A change too recent to be settled is read again next time.
    static bool vimModeAtual();
    // The same values as load(), for readers that must leave the disk alone: nothing is
    // created or written, not even the defaults of a first run.
    static Config lerSemGravar();

    // What the last read found when config.json is there and does not decode: why (file, line
    // and column), and whether the settings in use are the last ones that read cleanly (kept
    // by every clean read in `caminhoDaUltimaLida`) or, with none kept, the defaults. Nothing
    // while the file reads (or is missing).
    struct LeituraRecusada
    {
        ArquivoIlegivel::Falha falha;
        bool naUltimaLida = false;

        bool operator==(const LeituraRecusada &) const = default;
    };
    static std::optional<LeituraRecusada> leituraRecusada();
    // The person's notice of it, in the interface's language: the file, why, that it was
    // kept, and which settings are in use.
    static QString aviso(const LeituraRecusada &recusa);
    static QString caminhoDaUltimaLida();
    // Writes config.json atomically; answers whether the file now holds these settings. A
    // file that is there and does not decode holds the person's settings and is never
    // written over (refused and logged once); a failed write is logged.
    bool save() const;
    static Config defaults() { return Config{}; }

    // The routing prompt: the template that autoRoute picks, with its placeholders filled.
    QString prompt(const QString &transcript,
                   const QList<Destination> &destinations,
                   const std::optional<PreviousDictation> &previous,
                   const QStringList &startable) const;

    static std::optional<QString> acharClaude();
    Config resolvingClaudePath() const;

    // Decodes leniently, key by key; fails only when the top level is not an object.
    // `keyFileExists` is chavePropria's fallback: whether openai.key exists.
    static std::optional<Config> fromJson(const QByteArray &json, bool keyFileExists);
    QJsonObject toJson() const;
    QByteArray encoded() const;

    static QStringList defaultContextualStrings();
    static QString defaultPromptTemplate();
    static QString defaultRoutingPromptTemplate();
    static QString defaultCompletionTemplate();

private:
    static Config carregar(bool gravar);
};
