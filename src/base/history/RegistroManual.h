#pragma once

#include <QString>

// The marker that keeps a request as a plain note in the timeline: a leading slash, or the
// word "manual" among the first three words.
class RegistroManual final
{
public:
    struct Deteccao
    {
        bool manual = false;
        QString texto;

        bool operator==(const Deteccao &) const = default;
    };

    // A leading run of "/" followed by a word without "/" (a path with several parts is
    // not a marker).
    static bool comecaComMarca(const QString &texto);
    // Whether the text carries a marker, and the text without it (or just trimmed).
    static Deteccao detectar(const QString &texto);
};
