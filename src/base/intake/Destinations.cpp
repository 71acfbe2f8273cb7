#include "base/intake/Destinations.h"

#include <algorithm>

#include <QDir>
#include <QHash>
#include <QSet>

#include "base/agents/Canal.h"
#include "base/agents/RelvoProject.h"
#include "base/agents/Sessions.h"
#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Strings.h"
#include "base/history/ProjetoPadrao.h"
#include "base/history/Texto.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

const QString kJournal = QStringLiteral("Diário");

QList<LiveSession> liveInteractive()
{
    QList<LiveSession> sessions = Sessions::live();
    sessions.removeIf([](const LiveSession &s) { return s.kind != u"interactive"; });
    return sessions;
}

// The home folder's path at the front of `path` becomes "~".
QString abbreviated(const QString &path)
{
    const QString home = QDir::homePath();
    if (home.isEmpty() || home == u"/")
        return path;
    // Only a whole folder name counts: "/home/ab" is not the start of "/home/abc".
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

// Whether the project takes no AI work: its metadata was read and says so.
bool withoutAI(const std::optional<MarcaDoProjeto> &meta)
{
    return meta && !meta->comIA;
}

std::optional<QString> subjectOf(const RelvoProject &project,
                                 const std::optional<MarcaDoProjeto> &meta)
{
    if (project.about && !project.about->isEmpty())
        return project.about;
    if (meta) {
        const QString goal = meta->objetivo.trimmed();
        if (!goal.isEmpty())
            return goal;
    }
    return std::nullopt;
}

QString withSubject(QString text, const std::optional<QString> &subject)
{
    if (subject)
        text += QStringLiteral(" — ") + *subject;
    return text;
}

bool lessByName(const QString &a, const QString &b)
{
    return Utils::Strings::compareLocalizedCaseInsensitive(a, b) < 0;
}

// The last component of a folder path, trailing slashes aside.
QString folderName(const QString &directory)
{
    QString path = directory;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool hasChannel(const LiveSession &session)
{
    return session.pid && Canal::socket(*session.pid).has_value();
}

// The live interactive session that the default name stands for.
std::optional<LiveSession> defaultSession(const QList<LiveSession> &live, const QString &name)
{
    const QString lower = name.toLower();
    QList<LiveSession> matching;
    for (const LiveSession &s : live) {
        const QString sessionLower = s.name.toLower();
        if (sessionLower == lower || sessionLower.startsWith(lower + QLatin1Char('-')))
            matching.append(s);
    }
    if (matching.isEmpty())
        return std::nullopt;
    for (const LiveSession &s : std::as_const(matching)) {
        if (hasChannel(s))
            return s;
    }
    for (const LiveSession &s : std::as_const(matching)) {
        if (s.name.toLower() == lower)
            return s;
    }
    return matching.first();
}

} // namespace

QString Destinations::Pick::id() const
{
    if (!directory.isEmpty())
        return directory;
    return QStringLiteral("coringa:") + name;
}

bool Destinations::liesIn(const QString &cwd, const QString &directory)
{
    return cwd == directory || cwd.startsWith(directory + QLatin1Char('/'));
}

QList<Destination> Destinations::current(const QList<Destination> &overrides)
{
    const Config config = Config::load();
    const QList<RelvoProject> projects = RelvoProject::all();
    QList<Destination> result;

    if (config.agentesNativos) {
        for (const RelvoProject &p : projects) {
            const std::optional<MarcaDoProjeto> meta = MarcaDoProjeto::ler(p.directory);
            if (withoutAI(meta))
                continue;
            const QString about = withSubject(p.name, subjectOf(p, meta)) + QStringLiteral(" · ")
                                  + abbreviated(p.directory);
            result.append({p.name, about, p.name});
        }
        return result;
    }

    QHash<QString, QString> table;
    for (const Destination &d : overrides) {
        if (!table.contains(d.session))
            table.insert(d.session, d.about);
    }

    QList<LiveSession> sessions = liveInteractive();
    std::stable_sort(sessions.begin(), sessions.end(), [](const auto &a, const auto &b) {
        return lessByName(a.name, b.name);
    });

    for (const LiveSession &s : std::as_const(sessions)) {
        if (const auto it = table.constFind(s.name); it != table.constEnd()) {
            result.append({s.name, *it, std::nullopt});
            continue;
        }
        const RelvoProject *best = nullptr;
        qsizetype bestLength = -1;
        for (const RelvoProject &p : projects) {
            if (!liesIn(s.cwd, p.directory))
                continue;
            const qsizetype length = Texto::caracteres(p.directory);
            if (length > bestLength) {
                best = &p;
                bestLength = length;
            }
        }
        if (!best) {
            result.append(
                {s.name, QStringLiteral("sessão em ") + abbreviated(s.cwd), std::nullopt});
            continue;
        }
        QString about = best->name;
        if (best->category && !best->category->isEmpty())
            about += QStringLiteral(" (") + *best->category + QLatin1Char(')');
        about = withSubject(about, subjectOf(*best, MarcaDoProjeto::ler(best->directory)))
                + QStringLiteral(" · ") + abbreviated(s.cwd);
        result.append({s.name, about, best->name});
    }
    return result;
}

QList<Destinations::Pick> Destinations::picks()
{
    const QList<LiveSession> live = liveInteractive();
    const QString defaultName = Utils::Strings::trimmedSpacesAndTabs(Config::load().session);
    const std::optional<LiveSession> standIn
        = defaultName.isEmpty() ? std::nullopt : defaultSession(live, defaultName);

    QList<Pick> picks;
    for (const RelvoProject &p : RelvoProject::all()) {
        Pick pick;
        pick.name = p.name;
        pick.directory = p.directory;
        for (const LiveSession &s : live) {
            if (liesIn(s.cwd, p.directory)) {
                pick.session = s.name;
                break;
            }
        }
        pick.semIA = withoutAI(MarcaDoProjeto::ler(p.directory));
        picks.append(std::move(pick));
    }
    std::stable_sort(picks.begin(), picks.end(), [](const Pick &a, const Pick &b) {
        if (a.session.has_value() != b.session.has_value())
            return a.session.has_value();
        return lessByName(a.name, b.name);
    });

    Pick journal;
    journal.name = kJournal;
    journal.rotulo = nomeNaTela(kJournal);
    journal.semIA = true;
    picks.append(journal);

    if (defaultName.isEmpty())
        return picks;

    qsizetype taken = -1;
    if (standIn) {
        for (qsizetype i = 0; i < picks.size() && taken < 0; ++i) {
            if (picks[i].session == standIn->name)
                taken = i;
        }
    }
    for (qsizetype i = 0; i < picks.size() && taken < 0; ++i) {
        if (folderName(picks[i].directory).compare(defaultName, Qt::CaseInsensitive) == 0)
            taken = i;
    }

    Pick front;
    if (taken >= 0) {
        front = picks.takeAt(taken);
    } else if (standIn) {
        front.name = standIn->name;
        front.directory = standIn->cwd;
        front.session = standIn->name;
    } else {
        front.name = defaultName;
    }
    front.rotulo = defaultName;
    front.coringa = true;
    picks.prepend(std::move(front));
    return picks;
}

std::optional<Destinations::Pick> Destinations::pick(const QString &chamado,
                                                     const std::optional<QList<Pick>> &entre)
{
    const QList<Pick> list = entre ? *entre : picks();
    for (const Pick &p : list) {
        if (p.label().compare(chamado, Qt::CaseInsensitive) == 0)
            return p;
    }
    for (const Pick &p : list) {
        if (p.name.compare(chamado, Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

QString Destinations::normalizarProjeto(const QString &name, const QString &fallback)
{
    return ProjetoPadrao::normalizado(name, fallback);
}

QStringList Destinations::startableProjectNames()
{
    if (Config::load().agentesNativos)
        return {};
    QStringList folders;
    for (const LiveSession &s : liveInteractive())
        folders.append(s.cwd);

    QStringList names;
    for (const RelvoProject &p : RelvoProject::all()) {
        const bool busy = std::any_of(folders.cbegin(), folders.cend(), [&](const QString &cwd) {
            return liesIn(cwd, p.directory);
        });
        if (busy)
            continue;
        const std::optional<MarcaDoProjeto> meta = MarcaDoProjeto::ler(p.directory);
        QString text = withSubject(p.name, subjectOf(p, meta));
        if (withoutAI(meta))
            text += QStringLiteral(" [registro manual: sem agente]");
        names.append(text);
    }
    return names;
}

QString Destinations::resolveFallback(const QString &session, const QList<Destination> &among)
{
    if (session.isEmpty())
        return tr(QStringLiteral("Sem projeto"));
    QList<QString> candidates;
    const QString lower = session.toLower();
    for (const Destination &d : among) {
        if (d.session == session)
            return session;
        if (Utils::Strings::compareLocalizedCaseInsensitive(d.session, session) == 0
            || d.session.toLower().startsWith(lower))
            candidates.append(d.session);
    }
    if (candidates.isEmpty())
        return session;
    if (candidates.size() == 1)
        return candidates.first();
    QSet<QString> withChannel;
    for (const LiveSession &live : Sessions::live()) {
        if (hasChannel(live))
            withChannel.insert(live.name);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        if (withChannel.contains(candidate))
            return candidate;
    }
    return candidates.first();
}

std::optional<QString> Destinations::assunto(const RelvoProject &project)
{
    if (project.about && !project.about->isEmpty())
        return project.about;
    return subjectOf(project, MarcaDoProjeto::ler(project.directory));
}

QStringList Destinations::vocabulary(const QStringList &extra,
                                     int activeWithinDays,
                                     int limit,
                                     const QDateTime &now)
{
    const QList<RelvoProject> projects = RelvoProject::all();
    QStringList folders;
    for (const LiveSession &s : liveInteractive())
        folders.append(s.cwd);
    const auto isLive = [&](const RelvoProject &p) {
        return std::any_of(folders.cbegin(), folders.cend(), [&](const QString &cwd) {
            return liesIn(cwd, p.directory);
        });
    };

    QStringList live;
    QStringList open;
    QList<std::pair<QDateTime, QString>> active;
    const QDateTime cutOff = now.addSecs(-qint64(activeWithinDays) * 86'400);
    for (const RelvoProject &p : projects) {
        if (isLive(p)) {
            live.append(p.name);
        } else if (p.open.value_or(false)) {
            open.append(p.name);
        } else if (const std::optional<QDateTime> at = p.diskActivity(); at && *at > cutOff) {
            active.append({*at, p.name});
        }
    }
    std::stable_sort(active.begin(), active.end(), [](const auto &a, const auto &b) {
        return a.first > b.first;
    });

    QStringList candidates = live + open;
    for (const auto &[at, name] : std::as_const(active))
        candidates.append(name);
    candidates += extra;

    QStringList result;
    for (const QString &word : std::as_const(candidates)) {
        if (result.contains(word))
            continue;
        const qsizetype joined = Texto::caracteres(result.join(QStringLiteral(", ")));
        if (joined + Texto::caracteres(word) + 2 > limit)
            break;
        result.append(word);
    }
    return result;
}

QString Destinations::nomeNaTela(const QString &nome)
{
    return nome == kJournal ? traduzido(kJournal) : nome;
}
