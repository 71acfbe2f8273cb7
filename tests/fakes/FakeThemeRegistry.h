#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "fakes/FakeServicoHttp.h"

// The editor's extension registry on 127.0.0.1 (a free port): the list at GET /extensions and
// each archive at GET /extensions/<id>/download, as the test scripts them. It serves on the
// thread that made it, so a test runs that thread's events while a request is under way.
class FakeThemeRegistry final
{
public:
    // "http://127.0.0.1:<port>"
    QString endereco() const { return m_servico.endereco(); }
    void servirLista(const QByteArray &corpo, int status = 200);
    void servirArquivo(const QString &id, const QByteArray &corpo, int status = 200);
    const std::vector<FakeServicoHttp::Pedido> &pedidos() const { return m_servico.pedidos(); }

private:
    FakeServicoHttp m_servico;
};
