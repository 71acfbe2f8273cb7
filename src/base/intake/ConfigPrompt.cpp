// The routing prompt is built from what intake knows (the live destinations, the previous
// dictation), so it is defined here, above both, though Config declares it.
#include "base/config/Config.h"
#include "base/history/PreviousDictation.h"
#include "base/intake/Destinations.h"

QString Config::prompt(const QString &transcript,
                       const QList<Destination> &destinations,
                       const std::optional<PreviousDictation> &previous,
                       const QStringList &startable) const
{
    QStringList lines;
    for (const Destination &d : destinations)
        lines.append(QStringLiteral("- ") + d.session + QStringLiteral(": ") + d.about);
    // What goes to the agent stays in Portuguese whatever the interface language.
    const QString destinationsText = lines.isEmpty()
                                         ? QStringLiteral("(nenhuma sessão viva encontrada)")
                                         : lines.join(QLatin1Char('\n'));
    // Each step searches what the steps before it inserted; the transcript goes in last.
    QString text = autoRoute ? routingPromptTemplate : promptTemplate;
    text.replace(QStringLiteral("{destinations}"), destinationsText);
    text.replace(QStringLiteral("{previous}"), previous ? previous->promptLine() : QString());
    text.replace(QStringLiteral("{startable}"),
                 startable.isEmpty() ? QStringLiteral("(nenhum)")
                                     : startable.join(QStringLiteral(", ")));
    text.replace(QStringLiteral("{session}"),
                 session.isEmpty() ? QStringLiteral("Sem projeto")
                                   : Destinations::resolveFallback(session, destinations));
    text.replace(QStringLiteral("{transcript}"), transcript);
    text.replace(QStringLiteral("\n\n\n"), QStringLiteral("\n\n"));
    return text;
}
