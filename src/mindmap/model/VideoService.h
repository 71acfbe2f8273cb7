#pragma once

#include <QString>
#include <QUrl>

// What the notes fix about the outside video service: its hosts and the page that stands for
// the application towards it. One value shared by every note operation; tests set their own.
struct VideoService
{
    QString shortLinkHost = QStringLiteral("youtu.be");
    QString watchPageDomain = QStringLiteral("youtube.com");
    QString embedHost = QStringLiteral("www.youtube-nocookie.com");
    // The embedding page and referrer sent with the player; its host is used when the
    // address has none.
    QUrl clientPageURL = QUrl(QStringLiteral("https://halvorn.com.br/quenvar/video"));
    QString clientHost = QStringLiteral("halvorn.com.br");

    bool operator==(const VideoService &) const = default;

    // The embed host without its first label.
    QString embedDomain() const;

    static const VideoService &current();
    static void setCurrent(const VideoService &service);
};
