#pragma once

#include <QStringList>

// The localisation every scratch home resets the process to: Portuguese, the interface's
// source, unless a test executable whose module writes in another language says otherwise.
void definirIdiomaDosTestes(const QStringList &localizacoes);
