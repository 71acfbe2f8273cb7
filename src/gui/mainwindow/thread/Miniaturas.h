#pragma once

#include <functional>

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

class ModeloDaThread;
class QWidget;
struct Demanda;

// The files that go with what is written: thumbnails of those a record names, and chips of
// those about to be attached, each with a way to take it off.
namespace Miniaturas {

// The picture of an image file scaled to fill `tamanho` (cropped to it), or null when the
// file cannot be read as an image. Each file is decoded and scaled once: the result is kept
// by path, modification time, size in bytes and target size.
QImage imagem(const QString &caminho, const QSize &tamanho);
// How many decodes the cache has done (for tests).
int decodificacoes();
void esquecer();

// One button per file, 8 apart: the picture (92 × 62) or a "doc" chip with the name, with
// the link number in its corner while link numbers are offered. A click opens the file as an
// image of the record, else on the desktop.
QWidget *
miniaturas(ModeloDaThread &thread, const QList<QUrl> &urls, const Demanda &registro, QWidget *pai);

// One chip per file, 7 apart: a small picture or a paperclip, the name (and size from 1 kB)
// and a button that calls `tirar`.
QWidget *
fichasDeAnexo(const QList<QUrl> &urls, std::function<void(const QUrl &)> tirar, QWidget *pai);
// The chips of the rework/addendum editor (`daEscrita`) or of the composer: taking one off
// changes only that list.
QWidget *
fichasDeAnexo(ModeloDaThread &thread, const QList<QUrl> &urls, bool daEscrita, QWidget *pai);

// A row of these in a horizontal scroll strip without scroll bars, `altura` high (66 for
// thumbnails, 38 for chips).
QWidget *emFaixa(QWidget *linha, int altura, QWidget *pai);

} // namespace Miniaturas
