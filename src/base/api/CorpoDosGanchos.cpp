#include "base/api/CorpoDosGanchos.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

#include "base/config/Config.h"
#include "base/config/Log.h"

namespace CorpoDosGanchos {

QString linhaDoTexto(const QString &texto,
                     const QString &origem,
                     const QString &thread,
                     const std::optional<QString> &titulo)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, texto);
    int caracteres = 0;
    while (finder.toNextBoundary() > 0)
        ++caracteres;
    QString linha = QStringLiteral("texto recebido de %1: %2 chars · thread %3")
                        .arg(origem, QString::number(caracteres), thread);
    if (titulo)
        linha += QStringLiteral(" · título \"%1\"").arg(*titulo);
    return linha;
}

void retranscrever(const QString &nome,
                   const std::function<void(const QString &caminho)> &transcrever)
{
    const QString caminho = Config::directory() + QStringLiteral("/audio/") + nome;
    // The name reached us from outside: the folder itself or anything but a file stops here.
    if (nome.isEmpty() || nome.contains(u'/') || nome.contains(QLatin1String(".."))
        || !QFileInfo(caminho).isFile()) {
        Log::write(QStringLiteral("retranscrever: %1 não existe").arg(nome));
        return;
    }
    Log::write(QStringLiteral("retranscrevendo ") + nome);
    if (transcrever)
        transcrever(caminho);
}

} // namespace CorpoDosGanchos
