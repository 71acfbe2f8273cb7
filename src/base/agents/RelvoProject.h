#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

// One entry of the project registry file as the delivery side reads it.
struct RelvoProject
{
    QString name;
    QString directory;
    std::optional<QString> category;
    std::optional<QString> about;
    std::optional<bool> open;
    std::optional<QDateTime> lastActivity;

    bool operator==(const RelvoProject &) const = default;

    // The registry's date, else the later modification time of the folder and its ".git".
    std::optional<QDateTime> diskActivity() const;

    // The registry's JSON array; any entry that does not decode empties the whole list.
    static QList<RelvoProject> decodeList(const QByteArray &json);
    // ~/.config/quenvar/projects.json under the registry's home folder, decoded; empty
    // when the file is missing or unreadable.
    static QList<RelvoProject> all();
    static QString registryPath();
};
