#include "base/mainwindow/LimpezaDoTexto.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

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
    QString t = texto;
    t.remove(padrao("^(?:Retrabalho|Detalhe adicional) (?:da|à) demanda [^\\n]*\\n"
                    "(?:Pedido: \"[\\s\\S]*?\"\\n)?\\s*"));
    t.remove(padrao("^Demanda nova na thread [^\\n]*\\n\\s*"));
    t.remove(padrao("^(?:Retrabalho do pedido(?: anterior)?|Detalhe adicional ao pedido)\\s*\\(?"
                    "\"[\\s\\S]*?\"\\)?[^:\\n]*:\\s*"));
    return t.trimmed();
}

QString AnexosDoTexto::semBlocoDeAnexos(const QString &texto)
{
    QString t = texto;
    t.remove(
        padrao("\\n*Arquivos anexados \\(leia-os antes de responder\\):(?:\\n[ \\t]*-[^\\n]*)+"));
    return t.trimmed();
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
