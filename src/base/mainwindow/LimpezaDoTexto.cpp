#include "base/mainwindow/LimpezaDoTexto.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "base/history/TextoParaLer.h"

namespace {

const QRegularExpression &padrao(const char *texto, QRegularExpression::PatternOptions opcoes = {})
{
    // One compiled expression per pattern text for the whole run.
    thread_local QHash<const char *, QRegularExpression> compiladas;
    auto it = compiladas.find(texto);
    if (it == compiladas.end())
        it = compiladas.insert(
            texto,
            QRegularExpression(QString::fromUtf8(texto),
                               opcoes | QRegularExpression::UseUnicodePropertiesOption));
    return *it;
}

} // namespace

QString Referencias::semCabecalho(const QString &texto)
{
    return TextoParaLer::semCabecalho(texto);
}

QString AnexosDoTexto::semBlocoDeAnexos(const QString &texto)
{
    return TextoParaLer::semBlocoDeAnexos(texto);
}

QString AnexosDoTexto::semBloco(const QString &texto)
{
    QString t = semBlocoDeAnexos(texto);
    t.replace(padrao("!\\[([^\\]]*)\\]\\([^)]*\\)"), QStringLiteral("\\1"));
    return t.trimmed();
}

QList<QUrl> AnexosDoTexto::urls(const QString &texto)
{
    const QRegularExpression &re
        = padrao("(?:!\\[[^\\]]*\\]\\()?(/[^\\s)\"']+\\.(?:png|jpe?g|gif|heic|webp|pdf|mov|mp4|m4a|"
                 "txt|md|csv|json))\\)?",
                 QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> out;
    if (!re.isValid())
        return out;
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        const QString caminho = it.next().captured(1);
        const QUrl url = QUrl::fromLocalFile(caminho);
        if (QFileInfo::exists(caminho) && !out.contains(url))
            out.append(url);
    }
    return out;
}
