#pragma once

#include <QStringList>

// The links between calendar events and projects. For now only the list of projects that
// pickers offer; the links themselves come with the calendar.
class EventosDosProjetos final
{
public:
    // The registered projects that are neither archived nor of another kind than an ordinary
    // project (a project whose metadata cannot be read is kept), in file-browser order.
    // Reads the registry and every metadata file on each call.
    static QStringList projetosParaEscolher();
};
