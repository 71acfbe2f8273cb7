#pragma once

#include <QString>
#include <QStringList>

// Text recognition of an image file through tesseract. Blocking and slow: worker threads only.
// Each call builds its own recogniser, so calls may run at once.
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
