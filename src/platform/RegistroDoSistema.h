#pragma once

#include <functional>

#include <QString>

// One line to the system log (syslog(3)), not to the application's log file. Tests replace
// the writer to read what would be written.
namespace RegistroDoSistema {

void escrever(const QString &linha);
// An empty function gives the system log back.
void definirEscritorParaTeste(std::function<void(const QString &)> escritor);

} // namespace RegistroDoSistema
