#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The headers the window puts in front of a request (rework, addendum, a new request in a
// thread, and the older same-line forms), removed for display, copying and rewriting.
namespace Referencias {

// Removes at most one header of each kind from the start, then trims.
QString semCabecalho(const QString &texto);

} // namespace Referencias

// The attachment block ("Arquivos anexados (leia-os antes de responder):" and its "- path"
// lines) and the files a text names.
namespace AnexosDoTexto {

QString semBlocoDeAnexos(const QString &texto);
// Also turns each Markdown image into its alternative text.
QString semBloco(const QString &texto);
// The existing files the text names by absolute path (bare or as an image target), once
// each, in order.
QList<QUrl> urls(const QString &texto);

} // namespace AnexosDoTexto
