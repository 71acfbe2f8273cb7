#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// A manual thread as the reference screen lists it: the window's model gathers these from the
// store, the reference material shows them beside the files.
struct ThreadManual
{
    QString chave;
    QString titulo;
    QString projeto;
    QStringList registros;
    QDateTime quando;

    bool operator==(const ThreadManual &) const = default;
};
