#include "platform/media/Midia.h"

namespace {

class Modulo final : public ModuloDeMidia
{
public:
    std::unique_ptr<EscritorDeAac> novoEscritorDeAac() const override
    {
        return midia::novoEscritorDeAac();
    }
    std::optional<InfoDeAudio> infoDoAudio(const QString &path) const override
    {
        return midia::info(path);
    }
    AmostrasMono lerMono(const QString &path, int sampleRate) const override
    {
        return midia::lerMono(path, sampleRate);
    }
    bool reconheceHeif(const QString &arquivo) const override
    {
        return midia::reconheceHeif(arquivo);
    }
    std::optional<QImage> lerHeif(const QString &arquivo) const override
    {
        return midia::lerHeif(arquivo);
    }
    ReconhecedorDeTexto::Leitura lerTexto(const QString &arquivo,
                                          const QString &idiomas,
                                          const std::optional<QString> &pasta) const override
    {
        return midia::lerTexto(arquivo, idiomas, pasta);
    }
    LeituraDeTexto reconhecerTexto(const QImage &imagem,
                                   const std::optional<QString> &pasta) const override
    {
        return midia::reconhecerTexto(imagem, pasta);
    }
    SpeechRecognizer::Reconhecimento
    reconhecerFala(const SpeechRecognizer::ArquivosDoModelo &modelo,
                   const std::vector<qint16> &amostras16k) const override
    {
        return midia::reconhecerFala(modelo, amostras16k);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT const ModuloDeMidia *quenvar_modulo_de_midia()
{
    static const Modulo modulo;
    return &modulo;
}
