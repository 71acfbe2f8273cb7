#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "base/core/Result.h"
#include "base/intake/Transcription.h"

// Speech transcription on the machine, with the recogniser's installed models. The
// vocabulary is accepted for the common contract; the models here take no hint words.
class AppleTranscriber final
{
public:
    enum Falha {
        idioma = 1,
        permissao,
        ditadoDesligado,
    };
    static Error erro(Falha kind, const QString &language = {});

    // Whether a model for the configured locale (config.json's "locale", "pt-BR" when the
    // file or key is missing) is installed. Reads the file directly: the settings' first
    // run asks this while it is being loaded.
    static bool disponivel();
    static bool disponivel(const QString &locale);

    // Why transcription on this computer cannot be used, in the person's words, or nothing
    // when it can: no recogniser model for the configured language, or no microphone. The
    // first form reads the settings and asks the sound server.
    static std::optional<QString> impedimento();
    static std::optional<QString> impedimento(const QString &locale, bool haMicrofone);

    // Returns at once; the completion runs once, on the main thread.
    static void transcribe(const QString &audio,
                           const QString &language,
                           const QStringList &vocabulary,
                           TranscriptionCompletion completion);
};
