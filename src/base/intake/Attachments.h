#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class QClipboard;
class QMimeData;

// Files attached to a request: the agent reads them from disk, so every attachment is a
// path and the request's text ends with a block listing them. Main thread only.
class Attachments final
{
public:
    // ~/.quenvar/anexos, made (with its parents) on every call; a failure to make it is ignored.
    static QString directory();

    // The local files the clipboard holds, each through fixado(); without any, its image saved
    // as a PNG file in the attachments folder; otherwise nothing.
    static QList<QUrl> fromPasteboard(const QMimeData *pasteboard);
    static QList<QUrl> fromPasteboard(const QClipboard *pasteboard);

    // A file inside the inbox's watched folder is copied into the attachments folder (the inbox
    // may remove it); any other file, or a failed copy, keeps its own URL.
    static QUrl fixado(const QUrl &url);

    // BlocoDeAnexos::escrito: the block listing the files, empty for none.
    static QString promptBlock(const QList<QUrl> &urls);

    // The chip text: "nota.pdf · 12 kB" from 1024 bytes on, the bare name otherwise.
    static QString describe(const QUrl &url);
};
