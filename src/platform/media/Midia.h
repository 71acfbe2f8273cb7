#pragma once

#include "platform/ModuloDeMidia.h"

// What the media module's files give its entry point; nothing outside the module sees them.
namespace midia {

std::unique_ptr<EscritorDeAac> novoEscritorDeAac();
std::optional<InfoDeAudio> info(const QString &path);
AmostrasMono lerMono(const QString &path, int sampleRate);

bool reconheceHeif(const QString &arquivo);
std::optional<QImage> lerHeif(const QString &arquivo);

ReconhecedorDeTexto::Leitura lerTexto(const QString &arquivo,
                                      const QString &idiomas,
                                      const std::optional<QString> &pastaDosModelos);

SpeechRecognizer::Reconhecimento reconhecerFala(const SpeechRecognizer::ArquivosDoModelo &modelo,
                                                const std::vector<qint16> &amostras16k);
LeituraDeTexto reconhecerTexto(const QImage &imagem,
                               const std::optional<QString> &pastaDosModelos);

SpeechRecognizer::Reconhecimento reconhecerFala(const SpeechRecognizer::ArquivosDoModelo &modelo,
                                                const std::vector<qint16> &amostras16k);

} // namespace midia
