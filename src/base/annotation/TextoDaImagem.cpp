#include "base/annotation/TextoDaImagem.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace TextoDaImagem {

QFuture<Result<QString>> extrair(const QImage &imagem,
                                 std::shared_ptr<const ReconhecedorDeImagem> reconhecedor)
{
    return QtConcurrent::run(QThreadPool::globalInstance(),
                             [imagem, reconhecedor = std::move(reconhecedor)]() -> Result<QString> {
                                 const LeituraDeTexto leitura = reconhecedor->reconhecer(imagem);
                                 if (!leitura.erro.isEmpty())
                                     return Result<QString>::failure(leitura.erro);
                                 return linhas(leitura.pecas).join(QLatin1Char('\n'));
                             });
}

QStringList linhas(const QList<PecaDeTexto> &pecas)
{
    struct Lida
    {
        QRectF caixa;
        QString texto;
    };
    QList<Lida> lidas;
    for (const PecaDeTexto &peca : pecas) {
        if (peca.texto)
            lidas.append({peca.caixa, *peca.texto});
    }
    std::stable_sort(lidas.begin(), lidas.end(), [](const Lida &a, const Lida &b) {
        return a.caixa.center().y() > b.caixa.center().y();
    });

    QList<QList<Lida>> grupos;
    for (const Lida &lida : std::as_const(lidas)) {
        if (!grupos.isEmpty()) {
            const Lida &ultima = grupos.last().last();
            const qreal distancia = std::abs(lida.caixa.center().y() - ultima.caixa.center().y());
            if (distancia < std::min(lida.caixa.height(), ultima.caixa.height()) / 2) {
                grupos.last().append(lida);
                continue;
            }
        }
        grupos.append({lida});
    }

    QStringList resultado;
    for (QList<Lida> &grupo : grupos) {
        std::stable_sort(grupo.begin(), grupo.end(), [](const Lida &a, const Lida &b) {
            return a.caixa.left() < b.caixa.left();
        });
        QStringList textos;
        for (const Lida &lida : std::as_const(grupo))
            textos.append(lida.texto);
        resultado.append(textos.join(QStringLiteral("  ")));
    }
    return resultado;
}

} // namespace TextoDaImagem
