#pragma once

#include <optional>

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "base/annotation/Anotacao.h"

class QImage;

// Images for the annotation window: which paths are images, loading them upright, and the
// picture an image and its marks make.
namespace ImagemAnotada {

// The lower-case file extensions the image loader reads, in alphabetical order.
const QStringList &extensoes();

// The text as the path of an existing local image file: a "file://" address or a path ("~"
// is the home folder). Web addresses, folders and other files are never images here.
std::optional<QString> local(const QString &texto);

// The image at full size, its stored orientation applied; HEIC and HEIF through libheif.
std::optional<QImage> carregar(const QString &arquivo);
// View points per image pixel: 0.5 for an image stored at 144 dots per inch, otherwise 1.
qreal pontosPorPixel(const QString &arquivo);

// The default fill of the room marks add around an image, and the reserve one.
QColor fundoDaArea();
QColor fundoDeReserva();

// The image's rectangle grown where some mark's geometry passes a side by more than half a
// pixel: to that side's ink plus `folga`, in whole pixels. Image pixels, origin at the image.
QRectF area(qreal largura, qreal altura, const QList<Anotacao> &marcas, qreal folga);

// The image with its marks as PNG, one pixel per image pixel, over `area`; the added room is
// filled with `fundo`.
std::optional<QByteArray>
png(const QImage &imagem, const QList<Anotacao> &marcas, qreal folga, const QColor &fundo);

} // namespace ImagemAnotada

// The text of a rework request sent with an annotated image.
namespace MensagemDaImagem {

QString corpo(const QString &texto, bool anotada);

} // namespace MensagemDaImagem
