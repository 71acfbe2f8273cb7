#pragma once

#include <optional>

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

struct Destination;
struct RelvoProject;

// Where a request can go. Every operation reads the registry, the session files and the
// projects' metadata afresh, keeps no state and takes no lock, so any thread may call it.
class Destinations final
{
public:
    // One entry of the pick list: a registered project with its live session, the default
    // session or the journal.
    struct Pick
    {
        QString name;
        QString directory;
        std::optional<QString> session;
        std::optional<QString> rotulo;
        bool coringa = false;
        bool semIA = false;

        // The folder, or "coringa:" and the name for an entry without one.
        QString id() const;
        // What the entry is shown as.
        QString label() const { return rotulo.value_or(name); }

        bool operator==(const Pick &) const = default;
    };

    // The targets the router sees: with agents run as processes every project that takes AI
    // work; otherwise one per live interactive session, described by the override for its
    // name or by the project whose folder holds it.
    static QList<Destination> current(const QList<Destination> &overrides);
    // The default entry (when one is configured), the projects with a live session, the
    // others, and the journal last.
    static QList<Pick> picks();
    // A destination's name as the interface shows it: the journal's fixed name in the
    // interface's language, any other as written.
    static QString nomeNaTela(const QString &nome);
    // The entry whose label, else whose name, equals `chamado` ignoring case.
    static std::optional<Pick> pick(const QString &chamado,
                                    const std::optional<QList<Pick>> &entre = std::nullopt);
    // ProjetoPadrao::normalizado: a variant of the default session's name folded onto it.
    static QString normalizarProjeto(const QString &name, const QString &fallback);
    // Projects that no live session works in, as the router is offered them to start.
    static QStringList startableProjectNames();
    // The destination that the default session's name stands for in the routing prompt.
    static QString resolveFallback(const QString &session, const QList<Destination> &among);
    // The project's description, else the goal from its metadata.
    static std::optional<QString> assunto(const RelvoProject &project);
    // Hint words for the speech recogniser: live projects, open ones, recently active ones
    // (newest first), then `extra`; cut before the first word that would make the list,
    // joined with ", ", longer than `limit` characters.
    static QStringList vocabulary(const QStringList &extra,
                                  int activeWithinDays,
                                  int limit,
                                  const QDateTime &now = QDateTime::currentDateTimeUtc());

    // The folder rule: `cwd` lies in `directory` when it is that folder or inside it.
    static bool liesIn(const QString &cwd, const QString &directory);
};

inline size_t qHash(const Destinations::Pick &pick, size_t seed = 0)
{
    return qHashMulti(seed,
                      pick.name,
                      pick.directory,
                      pick.session.has_value(),
                      pick.session.value_or(QString()),
                      pick.rotulo.has_value(),
                      pick.rotulo.value_or(QString()),
                      pick.coringa,
                      pick.semIA);
}
