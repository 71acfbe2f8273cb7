#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Files attached to a request: the agent reads them from disk, so the request's text ends
// with a block listing their paths.
class Attachments final
{
public:
    // "\n\nArquivos anexados (leia-os antes de responder):\n" and one "- <path>" line per
    // file, without a final line feed; no files give an empty text.
    static QString promptBlock(const QList<QUrl> &urls);
};
