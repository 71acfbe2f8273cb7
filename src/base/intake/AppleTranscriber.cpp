#include "base/intake/AppleTranscriber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "platform/AudioCodec.h"
#include "platform/AudioDevices.h"
#include "platform/SpeechRecognizer.h"

Error AppleTranscriber::erro(Falha kind, const QString &language)
{
    switch (kind) {
    case idioma:
        return {kind,
                tr("O reconhecimento de fala deste computador não tem o idioma %@.", language)};
    case permissao:
        return {kind,
                tr("Sem permissão para o reconhecimento de fala. Libere o Tarvix nas "
                   "configurações da área de trabalho.")};
    case ditadoDesligado:
        return {kind,
                tr("O ditado do sistema está desligado. Ligue nas configurações da área de "
                   "trabalho.")};
    }
    return {};
}

namespace {

QString localeConfigurado()
{
    QString locale = QStringLiteral("pt-BR");
    QFile file(Config::filePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonValue value
            = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("locale"));
        if (value.isString())
            locale = value.toString();
    }
    return locale;
}

} // namespace

bool AppleTranscriber::disponivel()
{
    return disponivel(localeConfigurado());
}

std::optional<QString> AppleTranscriber::impedimento()
{
    return impedimento(localeConfigurado(), !AudioDevices::inputDevices().isEmpty());
}

std::optional<QString> AppleTranscriber::impedimento(const QString &locale, bool haMicrofone)
{
    if (!disponivel(locale))
        return tr("Não há modelo de reconhecimento de fala para %@ instalado neste computador.",
                  locale.isEmpty() ? QStringLiteral("?") : locale);
    if (!haMicrofone)
        return traduzido(QStringLiteral("Nenhum microfone encontrado."));
    return std::nullopt;
}

bool AppleTranscriber::disponivel(const QString &locale)
{
    return !SpeechRecognizer::modeloPara(locale).isEmpty();
}

void AppleTranscriber::transcribe(const QString &audio,
                                  const QString &language,
                                  const QStringList &vocabulary,
                                  TranscriptionCompletion completion)
{
    Q_UNUSED(vocabulary)
    QElapsedTimer inicio;
    inicio.start();
    QThreadPool::globalInstance()->start([audio, language, inicio, completion] {
        Result<QString> outcome = Error{};
        const QString model = SpeechRecognizer::modeloPara(language);
        if (model.isEmpty()) {
            outcome = erro(idioma, language);
        } else {
            const AmostrasMono samples = AudioFile::lerMono(audio, 16000);
            if (!samples.erro.isEmpty()) {
                outcome = Error{0, samples.erro};
            } else {
                const auto recognised = SpeechRecognizer::reconhecer(model, samples.amostras);
                if (!recognised.erro.isEmpty()) {
                    outcome = Error{0, recognised.erro};
                } else {
                    const QString text = recognised.texto.trimmed();
                    Log::write(QStringLiteral("Apple: %1 chars em %2s")
                                   .arg(QString::number(text.size()),
                                        QString::number(inicio.elapsed() / 1000.0, 'f', 1)));
                    outcome = text;
                }
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion, outcome] { completion(outcome); },
            Qt::QueuedConnection);
    });
}
