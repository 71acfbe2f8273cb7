#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "base/config/Config.h"
#include "base/core/Result.h"
#include "base/history/PreviousDictation.h"

// One-shot, non-interactive runs of the coding-agent command line for routing.
namespace Runner {

struct Outcome
{
    QStringList command;
    qint32 exitCode = 0;
    QString stdoutText;
    QString stderrText;

    bool operator==(const Outcome &) const = default;
};

// The codes of a run's failure (Error::code); the message is the user-facing text.
enum class RunnerError { launchFailed = 1, claudeNotFound = 2, timedOut = 3 };

using Completion = std::function<void(Result<Outcome>)>;

// What the user reads when no coding-agent command line can be found.
QString claudeNaoEncontrado();

// The text as the element after "-p": a text that begins with "-" gets one blank in front,
// so the command line never reads a request as one of its options.
QString textoDoPrompt(const QString &text);

// One routing run's request: the text among the destinations, with the dictation before it
// and the projects that may be started. A forced session skips the choice; `soEscolher` asks
// only for the destination's name.
struct Pedido
{
    QString transcript;
    QList<Destination> destinations;
    std::optional<PreviousDictation> previous;
    QStringList startable;
    std::optional<QString> forcedSession;
    bool soEscolher = false;
};

QStringList arguments(const Config &config, const Pedido &pedido);

// Returns at once. The completion runs once: on the caller's thread for a missing claude
// and for a dry run, otherwise on the main thread.
void run(const Config &config, const Pedido &pedido, Completion completion);

// The environment's PATH for a child: the usual install places first, then the
// application's own folders, each once.
QString childPath(const QString &home, const QString &applicationPath);

// How long a routing run may last before its process group is stopped (300 s).
void definirLimiteParaTeste(std::optional<int> milissegundos);

// The JSON answer run: the "result" text of what the command line prints, or empty.
// Blocks; call it off the main thread. A limit of -1 waits for as long as the child runs.
QString respostaJson(const Config &config, const QString &prompt, int limiteMs = -1);

} // namespace Runner
