#include "platform/ReconhecedorDeTexto.h"

#include <memory>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QFile>

namespace {

struct PixDoReconhecedor
{
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};

} // namespace

namespace ReconhecedorDeTexto {

Leitura lerArquivo(const QString &arquivo, const QString &idiomas)
{
    Leitura leitura;
    if (!QFile::exists(arquivo)) {
        leitura.erro = QStringLiteral("o arquivo não existe");
        return leitura;
    }
    // Leptonica reports unreadable files on stderr; the answer below says it once.
    setMsgSeverity(L_SEVERITY_NONE);
    const std::unique_ptr<Pix, PixDoReconhecedor> imagem(
        pixRead(QFile::encodeName(arquivo).constData()));
    if (!imagem) {
        leitura.erro = QStringLiteral("não é uma imagem que eu consiga ler");
        return leitura;
    }
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, idiomas.toUtf8().constData(), tesseract::OEM_DEFAULT) != 0) {
        leitura.erro = QStringLiteral("não consegui iniciar o tesseract com %1").arg(idiomas);
        return leitura;
    }
    api.SetImage(imagem.get());
    if (api.Recognize(nullptr) != 0) {
        leitura.erro = QStringLiteral("o reconhecimento falhou");
        api.End();
        return leitura;
    }
    const std::unique_ptr<tesseract::ResultIterator> linhas(api.GetIterator());
    if (linhas) {
        do {
            const std::unique_ptr<char[]> texto(linhas->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!texto)
                continue;
            QString linha = QString::fromUtf8(texto.get());
            while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
                linha.chop(1);
            leitura.linhas << linha;
        } while (linhas->Next(tesseract::RIL_TEXTLINE));
    }
    api.End();
    leitura.ok = true;
    return leitura;
}

} // namespace ReconhecedorDeTexto
