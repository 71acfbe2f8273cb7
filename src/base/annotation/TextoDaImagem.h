#pragma once

#include <memory>

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"
#include "platform/ReconhecedorDeTexto.h"

class QImage;

// The text in an image, its lines in reading order.
namespace TextoDaImagem {

// The image's lines joined by "\n", "" when nothing is recognised. Recognition runs on the
// global thread pool; a failure of the recogniser is the error.
QFuture<Result<QString>> extrair(const QImage &imagem,
                                 std::shared_ptr<const ReconhecedorDeImagem> reconhecedor);

// Pieces regrouped into lines, top to bottom; a line's pieces left to right, joined by two
// spaces. A piece joins the line whose last piece's middle is less than half the smaller
// height away.
QStringList linhas(const QList<PecaDeTexto> &pecas);

} // namespace TextoDaImagem
