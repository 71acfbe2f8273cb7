#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// Speech recognition on the machine (pocketsphinx, in the media module: ModuloDeMidia.h).
// Models are looked up per language in the system's model folder; Debian ships an American
// English one.
namespace SpeechRecognizer {

struct Reconhecimento
{
    QString texto;
    QString erro;
};

// A model folder holds the acoustic model in a folder named after the language, a binary
// language model and a pronunciation dictionary.
struct ArquivosDoModelo
{
    QString pasta;
    QString hmm;
    QString lm;
    QString dict;
};

// The model folder for a language identifier ("en-US", "en"), or an empty text when none
// is installed. Matching ignores case and treats "_" as "-"; a bare language takes its first
// installed variant.
QString modeloPara(const QString &idioma);
// The languages with an installed model, e.g. "en-us".
QStringList idiomasInstalados();
// 16 kHz mono samples, recognised with the model's language model and dictionary. Slow:
// call it off the main thread.
Reconhecimento reconhecer(const QString &modelo, const std::vector<qint16> &amostras16k);

// Tests point the model search elsewhere.
void definirPastaDeModelosParaTeste(const QString &pasta);

} // namespace SpeechRecognizer
