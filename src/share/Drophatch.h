#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// One share: every item is staged (into a folder of the share's own inside the staging folder,
// so no share touches another's files) or collected, then the manifest is written beside the
// staging folder and the application is opened with the share URL. Nothing is shown here:
// what could not be staged goes to the manifest's "failed" list for the application to name.
// The application removes a share's folder once it has taken the share and no capture or
// draft of it still points there.
namespace Drophatch {

struct Item
{
    enum class Tipo { arquivo, imagem, endereco, texto };
    Tipo tipo = Tipo::texto;
    QString valor;    // the path, the address or the text
    QByteArray bytes; // an image's bytes
};

// What one command-line argument (no option) shares: a file: URL is a file, a URL with
// another scheme a web address, anything else the file at that path, there or not.
Item itemDoArgumento(const QString &argumento);

// The name after `nome` when it is taken: "report-2.pdf", "Makefile-2", "archive.tar-2.gz".
QString nomeNaVez(const QString &nome, int vez);

// Runs the share over the container; false when there is none (nothing written or opened).
bool compartilhar(const QList<Item> &itens, const std::optional<QString> &container);

} // namespace Drophatch
