#include "inbox/ocr/TextoDaImagem.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/ReconhecedorDeTexto.h"
#include "platform/RegistroDoSistema.h"

namespace TextoDaImagem {

QFuture<std::optional<QString>> ler(const QString &arquivo)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [arquivo]() -> std::optional<QString> {
        const ReconhecedorDeTexto::Leitura leitura
            = ReconhecedorDeTexto::lerArquivo(arquivo, QStringLiteral("por+eng"));
        if (!leitura.ok) {
            RegistroDoSistema::escrever(
                QStringLiteral("[OCR] %1: %2").arg(QFileInfo(arquivo).fileName(), leitura.erro));
            return std::nullopt;
        }
        const QString texto = leitura.linhas.join(u'\n').trimmed();
        if (texto.isEmpty())
            return std::nullopt;
        return texto;
    });
}

} // namespace TextoDaImagem
