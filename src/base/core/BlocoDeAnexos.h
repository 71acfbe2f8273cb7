#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The block a request's text ends with when files go with it: the agent reads them from
// disk, so the block lists their paths. Writing and reading it live together so the two
// never disagree on its shape.
namespace BlocoDeAnexos {

// "\n\nArquivos anexados (leia-os antes de responder):\n" and one "- <path>" line per
// file, without a final line feed; no files give an empty text.
QString escrito(const QList<QUrl> &urls);

// The files listed in the text's first block, in order: "~" is the home folder, a relative
// path is taken from the current folder, and the list ends at the first line that is no item.
QList<QUrl> lido(const QString &texto);

} // namespace BlocoDeAnexos
