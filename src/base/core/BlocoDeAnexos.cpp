#include "base/core/BlocoDeAnexos.h"

#include <QDir>
#include <QStringList>

#include "base/core/Strings.h"

namespace BlocoDeAnexos {

namespace {

const QString &cabecalhoDoBloco()
{
    static const QString texto = QStringLiteral("Arquivos anexados (leia-os antes de responder):");
    return texto;
}

} // namespace

QString escrito(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return {};
    QStringList lines;
    for (const QUrl &url : urls)
        lines.append(QStringLiteral("- ") + (url.isLocalFile() ? url.toLocalFile() : url.path()));
    return QStringLiteral("\n\n") + cabecalhoDoBloco() + QLatin1Char('\n')
           + lines.join(QLatin1Char('\n'));
}

QList<QUrl> lido(const QString &texto)
{
    QList<QUrl> out;
    const qsizetype onde = texto.indexOf(cabecalhoDoBloco());
    if (onde < 0)
        return out;
    const QStringList linhas
        = texto.mid(onde + cabecalhoDoBloco().size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &bruta : linhas) {
        const QString linha = Utils::Strings::trimmedWhitespace(bruta);
        if (!linha.startsWith(QLatin1String("- ")))
            break;
        QString caminho = linha.mid(2);
        if (caminho == QLatin1String("~") || caminho.startsWith(QLatin1String("~/")))
            caminho = QDir::homePath() + caminho.mid(1);
        out.append(QUrl::fromLocalFile(QDir::current().absoluteFilePath(caminho)));
    }
    return out;
}

} // namespace BlocoDeAnexos
