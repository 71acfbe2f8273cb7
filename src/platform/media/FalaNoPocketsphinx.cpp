#include "platform/media/Midia.h"

#include <pocketsphinx.h>

#include <QFile>

namespace midia {

SpeechRecognizer::Reconhecimento reconhecerFala(const SpeechRecognizer::ArquivosDoModelo &modelo,
                                                const std::vector<qint16> &amostras16k)
{
    const QByteArray hmm = QFile::encodeName(modelo.hmm);
    const QByteArray lm = QFile::encodeName(modelo.lm);
    const QByteArray dict = QFile::encodeName(modelo.dict);
    cmd_ln_t *config = cmd_ln_init(nullptr,
                                   ps_args(),
                                   TRUE,
                                   "-hmm",
                                   hmm.constData(),
                                   "-lm",
                                   lm.constData(),
                                   "-dict",
                                   dict.constData(),
                                   "-logfn",
                                   "/dev/null",
                                   nullptr);
    if (!config)
        return {{}, QStringLiteral("o modelo de fala em %1 está incompleto").arg(modelo.pasta)};
    ps_decoder_t *decoder = ps_init(config);
    if (!decoder) {
        cmd_ln_free_r(config);
        return {{}, QStringLiteral("o modelo de fala em %1 não abriu").arg(modelo.pasta)};
    }
    SpeechRecognizer::Reconhecimento result;
    if (ps_start_utt(decoder) < 0
        || ps_process_raw(decoder, amostras16k.data(), amostras16k.size(), FALSE, TRUE) < 0
        || ps_end_utt(decoder) < 0) {
        result.erro = QStringLiteral("o reconhecimento de fala falhou");
    } else {
        int32 score = 0;
        const char *hypothesis = ps_get_hyp(decoder, &score);
        result.texto = hypothesis ? QString::fromUtf8(hypothesis) : QString();
    }
    ps_free(decoder);
    cmd_ln_free_r(config);
    return result;
}

} // namespace midia
