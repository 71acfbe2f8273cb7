#include "fakes/FakeThemeRegistry.h"

void FakeThemeRegistry::servirLista(const QByteArray &corpo, int status)
{
    m_servico.responder(QByteArrayLiteral("GET /extensions"), {{status, corpo}});
}

void FakeThemeRegistry::servirArquivo(const QString &id, const QByteArray &corpo, int status)
{
    m_servico.responder("GET /extensions/" + id.toUtf8() + "/download", {{status, corpo}});
}
