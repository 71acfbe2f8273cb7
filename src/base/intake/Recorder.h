#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "base/core/Result.h"

class AacFileWriter;
class AudioCapture;

// Records one dictation at a time into <data folder>/audio/<yyyyMMdd-HHmmss>.m4a (AAC),
// reporting a smoothed input level, keeping a short tail after the stop so the last
// syllable is not cut, and rejecting empty and silent recordings.
class Recorder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Recorder)

public:
    enum class RecorderError {
        engineFailed = 1,
        fileFailed,
        microphoneDenied,
        silentInput,
        microfoneIndisponivel,
        // The sound server lists no input at all.
        semMicrofone,
    };
    static QString descricao(RecorderError error, const QString &detalhe = {});

    using Captura = std::function<std::unique_ptr<AudioCapture>()>;
    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
    using Relogio = std::function<QDateTime()>;

    static constexpr std::chrono::milliseconds kCauda{450};

    // The capture factory makes a fresh capture at every start (the sound server by default);
    // the scheduler runs the tail's end later (a main-loop timer by default).
    explicit Recorder(Captura captura = {},
                      Agendar agendar = {},
                      Relogio relogio = {},
                      QObject *parent = nullptr);
    ~Recorder() override;

    // Does nothing while recording. The error's code is a RecorderError.
    Result<void> start(const QString &inputDeviceUID);
    // The completion gets the file (which then belongs to the caller) after the tail, or a
    // failure at once when nothing was recording.
    void stop(std::function<void(Result<QString>)> completion);
    // Ends and discards the recording. During the tail, the pending completion reports the
    // reason given here (a failure met meanwhile) rather than that nothing was recording.
    void cancel(const std::optional<Error> &motivo = std::nullopt);
    bool isRecording() const { return m_isRecording; }

    // Linux grants the microphone to every program; the answer still arrives later, on the
    // main loop, as callers expect.
    static void requestPermissions(std::function<void(Result<void>)> completion);

    // Set once by the dictation's wiring; unset, the level goes nowhere.
    std::function<void(float)> onLevel;

    // The loudest buffer's RMS so far, and the smoothed level last reported.
    float peakLevel() const { return m_peakLevel; }
    float nivelSuavizado() const { return m_nivelSuavizado; }

    // Level of one buffer of the first channel's samples, normalised to 0...1.
    static float normalised(float rms);
    // The file name for a start time: the time, then "-2", "-3"... while the name is taken.
    static QString nomeLivre(const QString &folder, const QDateTime &inicio);

private:
    void onBuffer(const float *interleaved, int frames, int channels);
    bool createFile(int sampleRate, int inputChannels);
    // Stops the capture and closes the file; the closing error, empty when it went well.
    QString cleanUp();
    static Error failure(RecorderError error, const QString &detalhe = {});

    Captura m_captura;
    Agendar m_agendar;
    Relogio m_relogio;
    std::unique_ptr<AudioCapture> m_engine;
    std::unique_ptr<AacFileWriter> m_audioFile;
    bool m_avisouFalhaDeEscrita = false;
    float m_nivelSuavizado = 0;
    QString m_audioURL;
    int m_bufferCount = 0;
    float m_peakLevel = 0;
    bool m_isRecording = false;
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
    // A stop waits out its tail; a failure that cancels it meanwhile is what it reports.
    bool m_naCauda = false;
    std::optional<Error> m_motivoDaCauda;
};
