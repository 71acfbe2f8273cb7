#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QImage;

// Text recognition through tesseract. Blocking and slow: worker threads only. Each call
// builds its own recogniser, so calls may run at once.
namespace ReconhecedorDeTexto {

struct Leitura
{
    bool ok = false;
    // The recognised lines in the recogniser's reading order, without their line breaks.
    QStringList linhas;
    QString erro; // when not ok
};

// `idiomas` in tesseract's form, such as "por+eng".
Leitura lerArquivo(const QString &arquivo, const QString &idiomas);

} // namespace ReconhecedorDeTexto

// One piece of recognised text: its box in coordinates normalised to the image (0 to 1 on
// both axes, origin at the bottom-left corner, so a larger y is higher up) and its best
// reading, absent when the recogniser had none.
struct PecaDeTexto
{
    QRectF caixa;
    std::optional<QString> texto;

    bool operator==(const PecaDeTexto &) const = default;
};

struct LeituraDeTexto
{
    QList<PecaDeTexto> pecas;
    // Set when recognition could not run; an image without text is no error.
    QString erro;
};

// The text lines of a decoded image with their places, behind an interface tests replace.
// `reconhecer` blocks: call it off the main thread.
class ReconhecedorDeImagem
{
public:
    virtual ~ReconhecedorDeImagem() = default;
    virtual LeituraDeTexto reconhecer(const QImage &imagem) const = 0;
};

// tesseract's LSTM engine with Portuguese and English ("por+eng"), one text line per piece.
class ReconhecedorTesseract final : public ReconhecedorDeImagem
{
public:
    LeituraDeTexto reconhecer(const QImage &imagem) const override;

    // The engine's model folder, or nothing for its built-in one. Tests point it elsewhere.
    static void definirPastaDosModelos(const std::optional<QString> &pasta);
};
