#pragma once

#include <QString>

// Moves files to the desktop's trash (the freedesktop.org home trash).
class Trash final
{
public:
    // False with a reason when the file could not be put in a trash; the file then stays
    // where it was.
    static bool move(const QString &path, QString *error = nullptr);
};
