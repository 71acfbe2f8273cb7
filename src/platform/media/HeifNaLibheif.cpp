#include "platform/media/Midia.h"

#include <memory>

#include <libheif/heif.h>

#include <QFile>

namespace midia {

namespace {

struct LiberaContexto
{
    void operator()(heif_context *c) const { heif_context_free(c); }
};
struct LiberaHandle
{
    void operator()(heif_image_handle *h) const { heif_image_handle_release(h); }
};
struct LiberaImagemHeif
{
    void operator()(heif_image *i) const { heif_image_release(i); }
};

} // namespace

bool reconheceHeif(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inicio = file.read(64);
    return heif_check_filetype(reinterpret_cast<const uint8_t *>(inicio.constData()),
                               static_cast<int>(inicio.size()))
           == heif_filetype_yes_supported;
}

std::optional<QImage> lerHeif(const QString &arquivo)
{
    if (!reconheceHeif(arquivo))
        return std::nullopt;
    std::unique_ptr<heif_context, LiberaContexto> contexto(heif_context_alloc());
    if (!contexto)
        return std::nullopt;
    const QByteArray caminho = QFile::encodeName(arquivo);
    if (heif_context_read_from_file(contexto.get(), caminho.constData(), nullptr).code
        != heif_error_Ok)
        return std::nullopt;
    heif_image_handle *h = nullptr;
    if (heif_context_get_primary_image_handle(contexto.get(), &h).code != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image_handle, LiberaHandle> handle(h);

    const bool alfa = heif_image_handle_has_alpha_channel(handle.get());
    heif_image *i = nullptr;
    // The default decoding options apply the stored rotation and mirroring.
    if (heif_decode_image(handle.get(),
                          &i,
                          heif_colorspace_RGB,
                          alfa ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                          nullptr)
            .code
        != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, LiberaImagemHeif> imagem(i);

    const int largura = heif_image_get_width(imagem.get(), heif_channel_interleaved);
    const int altura = heif_image_get_height(imagem.get(), heif_channel_interleaved);
    int passo = 0;
    const uint8_t *dados
        = heif_image_get_plane_readonly(imagem.get(), heif_channel_interleaved, &passo);
    if (!dados || largura <= 0 || altura <= 0)
        return std::nullopt;
    const QImage vista(
        dados, largura, altura, passo, alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // A copy: the decoded planes go with the heif image.
    QImage copia = vista.copy();
    if (copia.isNull())
        return std::nullopt;
    return copia;
}

} // namespace midia
