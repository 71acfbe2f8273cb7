#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One turn of a conversation with the coding agent's command line, without a terminal: print
// mode in the project folder, its stream of JSON records handed over as they arrive, then one
// answer. Keeps nothing between runs.
namespace SessaoInvisivel {

struct Resposta
{
    // The agent's final answer, or the failure text.
    QString texto;
    std::optional<QString> sessionId;
    // From the moment the run was asked for until the process ended; 0 when it never started.
    double segundos = 0;
    bool falhou = false;

    bool operator==(const Resposta &) const = default;
};

using AoEvento = std::function<void(const QJsonObject &registro)>;
using Completion = std::function<void(const Resposta &resposta)>;

// The system prompt of every turn: plain words for a person who does not program.
QString promptDaConversa();

// The command line's arguments for one turn.
QStringList
argumentos(const QString &texto, const QString &modelo, const std::optional<QString> &sessionId);

// Returns at once. Every record reaches `aoEvento` on the main thread, in the order of the
// output lines, and then the answer reaches `completion` there too. There is no cancelling.
void enviar(const QString &texto,
            const QString &pasta,
            const std::optional<QString> &sessionId,
            AoEvento aoEvento,
            Completion completion);

// An answer's prose and its fenced code blocks, in order.
struct Separado
{
    QString prosa;
    QStringList detalhes;

    bool operator==(const Separado &) const = default;
};
Separado separar(const QString &texto);

// Cuts a run's standard output into records: keeps only the unfinished last line between
// chunks, skips lines that are not JSON objects and keeps the last "result" record.
class Fluxo final
{
public:
    QList<QJsonObject> consumir(const QByteArray &pedaco);
    const std::optional<QJsonObject> &resultado() const { return m_resultado; }

private:
    QByteArray m_buffer;
    std::optional<QJsonObject> m_resultado;
};

} // namespace SessaoInvisivel
