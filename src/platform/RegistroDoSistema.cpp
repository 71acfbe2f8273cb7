#include "platform/RegistroDoSistema.h"

#include <syslog.h>

#include <QMutex>

namespace {

QMutex g_mutexDoRegistroDoSistema;
std::function<void(const QString &)> g_escritorDoRegistroDoSistema;

} // namespace

namespace RegistroDoSistema {

void escrever(const QString &linha)
{
    {
        const QMutexLocker trava(&g_mutexDoRegistroDoSistema);
        if (g_escritorDoRegistroDoSistema) {
            g_escritorDoRegistroDoSistema(linha);
            return;
        }
    }
    syslog(LOG_USER | LOG_NOTICE, "%s", linha.toUtf8().constData());
}

void definirEscritorParaTeste(std::function<void(const QString &)> escritor)
{
    const QMutexLocker trava(&g_mutexDoRegistroDoSistema);
    g_escritorDoRegistroDoSistema = std::move(escritor);
}

} // namespace RegistroDoSistema
