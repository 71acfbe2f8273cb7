#include "platform/media/Midia.h"

#include <memory>

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QFile>
#include <QImage>

namespace {

struct PixDoReconhecedor
{
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};

struct LiberaTextoDoTesseract
{
    void operator()(char *texto) const { delete[] texto; }
};

// Both readers start the engine here; false when its models do not load.
bool iniciarTesseract(tesseract::TessBaseAPI &api,
                      const char *idiomas,
                      tesseract::OcrEngineMode modo,
                      const std::optional<QString> &pasta)
{
    const QByteArray caminhoDosModelos = pasta ? QFile::encodeName(*pasta) : QByteArray();
    if (api.Init(pasta ? caminhoDosModelos.constData() : nullptr, idiomas, modo) != 0)
        return false;
    // Its progress notes would otherwise go to standard error on every call.
    api.SetVariable("debug_file", "/dev/null");
    // tesseract's OpenMP threads spin while they wait for each other; on a busy machine that
    // turned a tenth of a second into twenty. Dynamic teams size themselves to the idle cores.
    omp_set_dynamic(1);
    return true;
}

} // namespace

namespace midia {

ReconhecedorDeTexto::Leitura lerTexto(const QString &arquivo,
                                       const QString &idiomas,
                                       const std::optional<QString> &pastaDosModelos)
{
    ReconhecedorDeTexto::Leitura leitura;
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
    if (!iniciarTesseract(api, idiomas.toUtf8().constData(), tesseract::OEM_DEFAULT, pastaDosModelos)) {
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



LeituraDeTexto reconhecerTexto(const QImage &imagem, const std::optional<QString> &pastaDosModelos)
{
    LeituraDeTexto leitura;
    if (imagem.isNull() || imagem.width() <= 0 || imagem.height() <= 0)
        return leitura;

    tesseract::TessBaseAPI api;
    if (!iniciarTesseract(api, "por+eng", tesseract::OEM_LSTM_ONLY, pastaDosModelos)) {
        leitura.erro = QStringLiteral("os modelos de texto do tesseract (por, eng) não carregaram");
        return leitura;
    }
    const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
    api.SetImage(cinza.constBits(),
                 cinza.width(),
                 cinza.height(),
                 1,
                 static_cast<int>(cinza.bytesPerLine()));
    const int dpi = qRound(imagem.dotsPerMeterX() * 0.0254);
    api.SetSourceResolution(dpi >= 70 ? dpi : 72);
    if (api.Recognize(nullptr) != 0) {
        leitura.erro = QStringLiteral("o tesseract não conseguiu ler a imagem");
        return leitura;
    }

    const qreal largura = cinza.width();
    const qreal altura = cinza.height();
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    const tesseract::PageIteratorLevel nivel = tesseract::RIL_TEXTLINE;
    if (it) {
        do {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (!it->BoundingBox(nivel, &x1, &y1, &x2, &y2))
                continue;
            const std::unique_ptr<char, LiberaTextoDoTesseract> texto(it->GetUTF8Text(nivel));
            PecaDeTexto peca;
            // tesseract counts rows from the top; the pieces' y grows upward.
            peca.caixa = QRectF(
                x1 / largura, (altura - y2) / altura, (x2 - x1) / largura, (y2 - y1) / altura);
            const QString lido = texto ? QString::fromUtf8(texto.get()).trimmed() : QString();
            if (!lido.isEmpty())
                peca.texto = lido;
            leitura.pecas.append(peca);
        } while (it->Next(nivel));
    }
    return leitura;
}

} // namespace midia
