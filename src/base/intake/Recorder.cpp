#include "base/intake/Recorder.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "base/config/Config.h"
#include "base/config/GuardaExcecao.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "platform/AudioCapture.h"
#include "platform/AudioCodec.h"
#include "platform/AudioDevices.h"

QString Recorder::descricao(RecorderError error, const QString &detalhe)
{
    switch (error) {
    case RecorderError::engineFailed:
        return ::tr("Falha ao iniciar a captura de áudio: %@", detalhe);
    case RecorderError::fileFailed:
        return ::tr("Falha ao gravar o áudio: %@", detalhe);
    case RecorderError::microphoneDenied:
        return ::tr("Acesso ao microfone negado. Autorize o Tarvix nas permissões de privacidade "
                    "do desktop.");
    case RecorderError::silentInput:
        return ::tr("O microfone não captou som. Escolha outro em Microfone, no menu.");
    case RecorderError::microfoneIndisponivel:
        return ::tr("O microfone não respondeu. Costuma acontecer depois de dormir ou de trocar de "
                    "aparelho — tente de novo.");
    case RecorderError::semMicrofone:
        return ::tr("Nenhum microfone encontrado. Ligue um e escolha-o em Microfone, no menu.");
    }
    return {};
}

Error Recorder::failure(RecorderError error, const QString &detalhe)
{
    return Error{int(error), descricao(error, detalhe)};
}

Recorder::Recorder(Captura captura, Agendar agendar, Relogio relogio, QObject *parent)
    : QObject(parent)
    , m_captura(captura ? std::move(captura) : [] { return AudioCapture::doSistema(); })
    , m_agendar(std::move(agendar))
    , m_relogio(relogio ? std::move(relogio) : [] { return QDateTime::currentDateTime(); })
{
    if (!m_agendar) {
        m_agendar = [this](std::chrono::milliseconds delay, std::function<void()> job) {
            QTimer::singleShot(delay, this, std::move(job));
        };
    }
}

Recorder::~Recorder()
{
    cleanUp();
}

float Recorder::normalised(float rms)
{
    const float db = 20.0f * std::log10(std::max(rms, 1e-7f));
    return std::clamp((db + 55.0f) / 45.0f, 0.0f, 1.0f);
}

QString Recorder::nomeLivre(const QString &folder, const QDateTime &inicio)
{
    const QString stem = inicio.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".m4a");
    // Two recordings started within one second must not overwrite each other.
    for (int n = 2; QFileInfo::exists(folder + u'/' + name); ++n)
        name = stem + QStringLiteral("-%1.m4a").arg(n);
    return name;
}

Result<void> Recorder::start(const QString &inputDeviceUID)
{
    if (m_isRecording)
        return {};
    m_bufferCount = 0;
    m_peakLevel = 0;
    m_avisouFalhaDeEscrita = false;
    m_nivelSuavizado = 0;
    m_audioURL.clear();
    ++*m_generation;

    if (m_engine)
        m_engine->parar();
    m_engine = m_captura();

    bool semEntrada = false;
    if (const auto device = AudioDevices::device(inputDeviceUID)) {
        const QString error = m_engine->selecionar(device->uid);
        if (error.isEmpty())
            Log::write(QStringLiteral("microfone: ") + device->name);
        else
            Log::write(QStringLiteral("falha ao selecionar %1: %2 — seguindo no padrão")
                           .arg(device->name, error));
    } else {
        const auto fallback = AudioDevices::defaultInput();
        semEntrada = !fallback && AudioDevices::inputDevices().isEmpty();
        Log::write(QStringLiteral("microfone: padrão do sistema (%1)")
                       .arg(fallback ? fallback->name : QStringLiteral("desconhecido")));
    }

    const AudioCapture::Formato format = m_engine->formato();
    Log::write(QStringLiteral("áudio: %1 Hz, canais: %2")
                   .arg(Utils::Strings::decimalComPonto(format.sampleRate, 12),
                        QString::number(format.channels)));
    if (format.sampleRate <= 0 || format.channels <= 0) {
        Log::write(QStringLiteral("áudio: formato inválido (%1 Hz, %2 canais)")
                       .arg(QString::number(format.sampleRate), QString::number(format.channels)));
        cleanUp();
        // With no input at all, it is not the microphone that stopped answering.
        return failure(semEntrada ? RecorderError::semMicrofone
                                  : RecorderError::microfoneIndisponivel);
    }

    if (!createFile(format.sampleRate, format.channels))
        return failure(RecorderError::fileFailed, ::tr("não consegui criar o arquivo"));

    std::weak_ptr<int> alive = m_generation;
    const auto guard = qvExecutarProtegido([&] {
        m_engine->aoReceber = [this, alive](const float *samples, int frames, int channels) {
            if (!alive.expired())
                onBuffer(samples, frames, channels);
        };
    });
    if (guard) {
        Log::write(QStringLiteral("áudio: ") + guard->descricao);
        cleanUp();
        return failure(RecorderError::microfoneIndisponivel);
    }

    const QString startError = m_engine->iniciar(format);
    if (!startError.isEmpty()) {
        cleanUp();
        return failure(RecorderError::engineFailed, startError);
    }
    m_isRecording = true;
    Log::write(QStringLiteral("gravando"));
    return {};
}

bool Recorder::createFile(int sampleRate, int inputChannels)
{
    const QString folder = Config::directory() + QStringLiteral("/audio");
    QDir().mkpath(folder);
    const int channels = std::min(inputChannels, 2);
    const QString path = folder + u'/' + nomeLivre(folder, m_relogio());
    m_audioURL = path;
    auto writer = std::make_unique<AacFileWriter>();
    const QString error = writer->abrir(path, sampleRate, channels, channels == 1 ? 32000 : 64000);
    if (!error.isEmpty()) {
        Log::write(QStringLiteral("não consegui gravar o áudio (%1 Hz, %2 canais): %3")
                       .arg(QString::number(sampleRate), QString::number(channels), error));
        m_audioURL.clear();
        return false;
    }
    m_audioFile = std::move(writer);
    return true;
}

void Recorder::onBuffer(const float *interleaved, int frames, int channels)
{
    if (m_audioFile && m_audioFile->aberto()) {
        const int kept = m_audioFile->canais();
        QString error;
        if (kept == channels) {
            error = m_audioFile->escrever(interleaved, frames);
        } else {
            // More than two input channels: the file keeps the first two.
            std::vector<float> firstTwo(size_t(frames) * kept);
            for (int f = 0; f < frames; ++f) {
                for (int c = 0; c < kept; ++c)
                    firstTwo[size_t(f) * kept + c] = interleaved[f * channels + c];
            }
            error = m_audioFile->escrever(firstTwo.data(), frames);
        }
        if (!error.isEmpty() && !m_avisouFalhaDeEscrita) {
            m_avisouFalhaDeEscrita = true;
            Log::write(QStringLiteral("erro ao escrever áudio: %1 · buffer %2 canais")
                           .arg(error, QString::number(channels)));
        }
    }

    if (frames <= 0 || channels <= 0)
        return;
    double sum = 0;
    for (int f = 0; f < frames; ++f) {
        const double sample = interleaved[f * channels];
        sum += sample * sample;
    }
    const float rms = float(std::sqrt(sum / frames));
    ++m_bufferCount;
    m_peakLevel = std::max(m_peakLevel, rms);
    m_nivelSuavizado = std::max(normalised(rms), m_nivelSuavizado * 0.85f);
    if (onLevel)
        onLevel(m_nivelSuavizado);
}

void Recorder::stop(std::function<void(Result<QString>)> completion)
{
    if (!m_isRecording || m_audioURL.isEmpty()) {
        completion(failure(RecorderError::fileFailed, ::tr("nada estava sendo gravado")));
        return;
    }
    m_isRecording = false;
    m_naCauda = true;
    m_motivoDaCauda.reset();
    // The capture keeps running through the tail.
    std::weak_ptr<int> alive = m_generation;
    const int generation = *m_generation;
    m_agendar(kCauda, [this, alive, generation, completion = std::move(completion)] {
        if (alive.expired())
            return;
        m_naCauda = false;
        if (*m_generation != generation || m_audioURL.isEmpty()) {
            // Cancelled during the tail: the recording is gone, for the reason given then.
            const Error motivo = m_motivoDaCauda.value_or(
                failure(RecorderError::fileFailed, ::tr("nada estava sendo gravado")));
            m_motivoDaCauda.reset();
            completion(motivo);
            return;
        }
        const QString erroAoFechar = cleanUp();
        const QFileInfo info(m_audioURL);
        const qint64 size = info.exists() ? info.size() : 0;
        Log::write(QStringLiteral("gravação encerrada: %1, %2 KB, %3 buffers, pico %4")
                       .arg(info.fileName(),
                            QString::number(size / 1024),
                            QString::number(m_bufferCount),
                            QString::number(double(m_peakLevel), 'f', 3)));
        if (!erroAoFechar.isEmpty()) {
            // A file that could not be finished is not a recording to hand over.
            completion(failure(RecorderError::fileFailed, erroAoFechar));
        } else if (size == 0) {
            completion(
                failure(RecorderError::fileFailed,
                        ::tr("o arquivo saiu vazio — o microfone entregou um formato que não "
                             "deu para gravar")));
        } else if (m_peakLevel < 0.01f) {
            completion(failure(RecorderError::silentInput));
        } else {
            const QString file = m_audioURL;
            m_audioURL.clear();
            completion(file);
        }
    });
}

void Recorder::cancel(const std::optional<Error> &motivo)
{
    if (m_isRecording)
        Log::write(QStringLiteral("gravação cancelada"));
    if (m_naCauda && motivo)
        m_motivoDaCauda = motivo;
    m_isRecording = false;
    ++*m_generation;
    cleanUp();
    if (!m_audioURL.isEmpty()) {
        QFile::remove(m_audioURL);
        m_audioURL.clear();
    }
}

QString Recorder::cleanUp()
{
    if (m_engine) {
        qvExecutarProtegido([this] {
            if (m_engine->rodando())
                m_engine->parar();
            m_engine->aoReceber = nullptr;
        });
    }
    if (m_audioFile) {
        const QString error = m_audioFile->fechar();
        m_audioFile.reset();
        if (!error.isEmpty()) {
            Log::write(QStringLiteral("erro ao fechar o áudio: ") + error);
            return error;
        }
    }
    return {};
}

void Recorder::requestPermissions(std::function<void(Result<void>)> completion)
{
    QTimer::singleShot(0, [completion = std::move(completion)] { completion(Result<void>{}); });
}
