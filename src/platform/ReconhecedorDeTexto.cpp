#include "platform/ReconhecedorDeTexto.h"

#include <QMutex>

#include "platform/ModuloDeMidia.h"

namespace {

QMutex g_mutexDaPastaDeModelos;
std::optional<QString> g_pastaDeModelos;

std::optional<QString> pastaDosModelos()
{
    const QMutexLocker trava(&g_mutexDaPastaDeModelos);
    return g_pastaDeModelos;
}

QString semModuloDeTexto()
{
    return QStringLiteral("sem o módulo de mídia (%1)").arg(CargaDaMidia::doProcesso().motivo);
}

} // namespace

namespace ReconhecedorDeTexto {

Leitura lerArquivo(const QString &arquivo, const QString &idiomas)
{
    if (const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo)
        return modulo->lerTexto(arquivo, idiomas, pastaDosModelos());
    Leitura sem;
    sem.erro = semModuloDeTexto();
    return sem;
}

} // namespace ReconhecedorDeTexto

void ReconhecedorTesseract::definirPastaDosModelos(const std::optional<QString> &pasta)
{
    const QMutexLocker trava(&g_mutexDaPastaDeModelos);
    g_pastaDeModelos = pasta;
}

LeituraDeTexto ReconhecedorTesseract::reconhecer(const QImage &imagem) const
{
    if (const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo)
        return modulo->reconhecerTexto(imagem, pastaDosModelos());
    LeituraDeTexto sem;
    sem.erro = semModuloDeTexto();
    return sem;
}
