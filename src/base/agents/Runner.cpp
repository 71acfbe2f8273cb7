#include "base/agents/Runner.h"

#include <atomic>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QThreadPool>

#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "platform/Processes.h"

namespace {

constexpr int kLimitePadraoMs = 300'000;
constexpr int kCarenciaMs = 2'000;
std::atomic<int> limiteMs{kLimitePadraoMs};

const QStringList kRecusadas{QStringLiteral("Bash"),
                             QStringLiteral("Write"),
                             QStringLiteral("Edit"),
                             QStringLiteral("NotebookEdit"),
                             QStringLiteral("Agent"),
                             QStringLiteral("Task"),
                             QStringLiteral("Workflow")};

QString utf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

bool arquivoExecutavel(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

std::optional<QString> emptyMCPConfigPath()
{
    const QString path = Config::directory() + QStringLiteral("/mcp-vazio.json");
    if (QFileInfo::exists(path))
        return path;
    Config::ensureDirectory();
    if (!Utils::IO::saveToFile(path, QByteArrayLiteral("{\"mcpServers\":{}}")))
        return std::nullopt;
    return path;
}

QString soEscolherPrompt(const Config &config,
                         const QList<Destination> &destinations,
                         const std::optional<PreviousDictation> &previous,
                         const QStringList &startable,
                         const QString &transcript)
{
    QString text = config.prompt(QStringLiteral("{transcript}"), destinations, previous, startable);
    qsizetype cut = -1;
    for (const QString &marker : {QStringLiteral("A mensagem a entregar é TUDO"),
                                  QStringLiteral("<<<MENSAGEM"),
                                  QStringLiteral("Envie a mensagem via SendMessage")}) {
        const qsizetype at = text.indexOf(marker);
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    if (cut >= 0)
        text.truncate(cut);
    text = text.trimmed();
    text += QStringLiteral("\n\nAqui você só escolhe o destino: não envie nada a ninguém e não use "
                           "ferramenta nenhuma. A mensagem é esta:\n\n<<<MENSAGEM\n")
            + transcript
            + QStringLiteral(
                "\nMENSAGEM>>>\n\nSua resposta inteira é UMA linha, sem nada antes ou depois e "
                "sem markdown: o nome exato da sessão escolhida, como aparece na lista de "
                "destinos (exemplo: corvel-d7), ou INICIAR <nome do projeto>.");
    if (config.agentesNativos)
        text += QStringLiteral(
            "\n\nOs destinos aqui são projetos, e não há destino geral. Se o pedido não tiver "
            "relação clara com o assunto de nenhum projeto da lista, responda exatamente "
            "NENHUM — quem escolhe o projeto, então, é a pessoa. Não force um projeto só "
            "porque ele existe.");
    return text;
}

void noPrincipal(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

} // namespace

namespace Runner {

QStringList arguments(const Config &config, const Pedido &pedido)
{
    QString prompt;
    if (pedido.soEscolher) {
        prompt = soEscolherPrompt(
            config, pedido.destinations, pedido.previous, pedido.startable, pedido.transcript);
    } else if (pedido.forcedSession) {
        prompt = config.promptTemplate;
        prompt.replace(QStringLiteral("{session}"), *pedido.forcedSession);
        prompt.replace(QStringLiteral("{transcript}"), pedido.transcript);
    } else {
        prompt = config.prompt(
            pedido.transcript, pedido.destinations, pedido.previous, pedido.startable);
    }

    QStringList args{
        QStringLiteral("-p"), textoDoPrompt(prompt), QStringLiteral("--model"), config.model};
    if (!config.permissionMode.isEmpty())
        args << QStringLiteral("--permission-mode") << config.permissionMode;
    if (!config.allowedTools.isEmpty())
        args << QStringLiteral("--allowedTools") << config.allowedTools;
    args << QStringLiteral("--disallowedTools") << kRecusadas;
    if (pedido.soEscolher)
        args << QStringLiteral("SendMessage") << QStringLiteral("ListAgents");
    for (const QString &tool : config.disallowedTools) {
        if (!kRecusadas.contains(tool))
            args << tool;
    }
    if (config.disableMCP) {
        if (const auto path = emptyMCPConfigPath())
            args << QStringLiteral("--strict-mcp-config") << QStringLiteral("--mcp-config")
                 << *path;
    }
    return args;
}

QString textoDoPrompt(const QString &text)
{
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char(' ') + text : text;
}

QString childPath(const QString &home, const QString &applicationPath)
{
    QStringList folders{home + QStringLiteral("/.local/bin"),
                        QStringLiteral("/opt/homebrew/bin"),
                        QStringLiteral("/usr/local/bin"),
                        QStringLiteral("/usr/bin"),
                        QStringLiteral("/bin")};
    for (const QString &folder : applicationPath.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders.join(QLatin1Char(':'));
}

void definirLimiteParaTeste(std::optional<int> milissegundos)
{
    limiteMs = milissegundos.value_or(kLimitePadraoMs);
}

QString claudeNaoEncontrado()
{
    return tr(QStringLiteral("Binário do claude não encontrado. Defina claudePath em "
                             "~/.quenvar/config.json."));
}

void run(const Config &config, const Pedido &pedido, Completion completion)
{
    if (!arquivoExecutavel(config.claudePath)) {
        completion(Error{int(RunnerError::claudeNotFound), claudeNaoEncontrado()});
        return;
    }
    const QStringList args = arguments(config, pedido);
    const QStringList command = QStringList{config.claudePath} + args;
    if (config.dryRun) {
        completion(Outcome{command, 0, QStringLiteral("[dry run] comando não executado"), {}});
        return;
    }
    const int limite = limiteMs.load();
    QThreadPool::globalInstance()->start([config, args, command, limite, completion] {
        QProcess process;
        process.setProgram(config.claudePath);
        process.setArguments(args);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = QDir::homePath();
        env.insert(QStringLiteral("PATH"), childPath(home, env.value(QStringLiteral("PATH"))));
        env.insert(QStringLiteral("HOME"), home);
        process.setProcessEnvironment(env);
        // A tray application's standard input is nothing a child should read.
        process.setStandardInputFile(QProcess::nullDevice());
        Platform::Processes::grupoProprio(process);
        process.start();
        if (!process.waitForStarted(-1)) {
            const QString why = process.errorString();
            noPrincipal([completion, why] {
                completion(Error{int(RunnerError::launchFailed),
                                 tr(QStringLiteral("Não consegui executar o claude: %@"), why)});
            });
            return;
        }
        // Waiting reads both pipes as they fill, so a chatty child is never held up.
        if (!process.waitForFinished(limite)) {
            Platform::Processes::pararGrupo(process, kCarenciaMs);
            const QString seconds = QString::number(limite / 1000.0, 'g', 6);
            noPrincipal([completion, seconds] {
                completion(Error{int(RunnerError::timedOut),
                                 tr(QStringLiteral("claude não respondeu em %@ s"), seconds)});
            });
            return;
        }
        Outcome outcome{command,
                        qint32(process.exitCode()),
                        utf8(process.readAllStandardOutput()),
                        utf8(process.readAllStandardError())};
        noPrincipal([completion, outcome] { completion(outcome); });
    });
}

QString respostaJson(const Config &config, const QString &prompt, int limite)
{
    QString program = config.claudePath;
    if (program.isEmpty())
        program = Config::acharClaude().value_or(QStringLiteral("claude"));
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("-p"),
                          textoDoPrompt(prompt),
                          QStringLiteral("--model"),
                          config.model,
                          QStringLiteral("--output-format"),
                          QStringLiteral("json"),
                          QStringLiteral("--disallowedTools"),
                          QStringLiteral("Bash"),
                          QStringLiteral("Write"),
                          QStringLiteral("Edit"),
                          QStringLiteral("WebFetch"),
                          QStringLiteral("WebSearch")});
    process.setWorkingDirectory(Config::directory());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    Platform::Processes::grupoProprio(process);
    process.start();
    if (!process.waitForStarted(-1))
        return {};
    if (!process.waitForFinished(limite)) {
        Platform::Processes::pararGrupo(process, kCarenciaMs);
        return {};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput());
    const QJsonValue result = doc.object().value(QLatin1String("result"));
    return result.isString() ? result.toString() : QString();
}

} // namespace Runner
