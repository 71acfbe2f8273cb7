#include "base/settings/EdicaoDaHospedagem.h"

#include <algorithm>

namespace EdicaoDaHospedagem {

Hospedagem atual(const Config &config)
{
    return config.hospedagem.value_or(Hospedagem::padrao());
}

std::optional<Preferencias::Falha> gravar(Preferencias &preferencias,
                                          const std::function<void(Hospedagem &)> &mudar)
{
    return preferencias.gravar([&mudar](Config &c) {
        Hospedagem h = atual(c);
        mudar(h);
        c.hospedagem = h;
    });
}

int portaLimitada(qint64 porta)
{
    return int(std::clamp<qint64>(porta, 1, 65535));
}

QString caminhoDaChave(const QString &caminho, const QString &casa)
{
    QString raiz = casa;
    while (raiz.size() > 1 && raiz.endsWith(u'/'))
        raiz.chop(1);
    if (raiz.isEmpty() || raiz == u"/")
        return caminho;
    if (caminho == raiz)
        return QStringLiteral("~");
    if (caminho.startsWith(raiz + u'/'))
        return QLatin1Char('~') + caminho.mid(raiz.size());
    return caminho;
}

std::optional<QString> senhaDoTeste(const Hospedagem &h,
                                    const QString &digitada,
                                    const std::function<std::optional<QString>()> &guardada)
{
    if (h.autenticacao != u"senha")
        return std::nullopt;
    if (!digitada.isEmpty())
        return digitada;
    return guardada();
}

QString linhaDoLog(const Hospedagem &h, bool ok)
{
    return QStringLiteral("hospedagem: teste em ") + h.destinoSSH() + QStringLiteral(" — ")
           + (ok ? QStringLiteral("ok") : QStringLiteral("falhou"));
}

} // namespace EdicaoDaHospedagem
