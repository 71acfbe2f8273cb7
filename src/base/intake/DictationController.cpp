#include "base/intake/DictationController.h"

#include <utility>

#include <QFileInfo>
#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/intake/AppleTranscriber.h"
#include "base/intake/Destinations.h"
#include "base/intake/HUDModel.h"
#include "base/intake/Recorder.h"

namespace {

void notify(const QString &shortTitle, const QString &body)
{
    Notifier::post(::tr("Não entregue em %@", shortTitle), body, true);
}

} // namespace

void ServicosDoDitado::transcrever(const Config &config,
                                   const QString &audio,
                                   const QStringList &vocabulary,
                                   TranscriptionCompletion completion)
{
    if (config.transcritor == u"apple")
        transcreverNaMaquina(audio, config.locale, vocabulary, std::move(completion));
    else if (config.chavePropria)
        transcreverNaOpenAI(audio, config.locale, vocabulary, std::move(completion));
    else
        transcreverNoServidor(audio, config.locale, vocabulary, std::move(completion));
}

Config ServicosPadraoDoDitado::carregarConfig()
{
    return Config::load();
}

QStringList
ServicosPadraoDoDitado::vocabulario(const QStringList &extra, int activeWithinDays, int limit)
{
    return Destinations::vocabulary(extra, activeWithinDays, limit);
}

std::optional<double> ServicosPadraoDoDitado::duracao(const QString &audio)
{
    return Audio::duration(audio);
}

void ServicosPadraoDoDitado::pedirPermissao(std::function<void(Result<void>)> resposta)
{
    Recorder::requestPermissions(std::move(resposta));
}

void ServicosPadraoDoDitado::transcreverNaMaquina(const QString &audio,
                                                  const QString &language,
                                                  const QStringList &vocabulary,
                                                  TranscriptionCompletion completion)
{
    AppleTranscriber::transcribe(audio, language, vocabulary, std::move(completion));
}

void ServicosPadraoDoDitado::transcreverNaOpenAI(const QString &audio,
                                                 const QString &language,
                                                 const QStringList &vocabulary,
                                                 TranscriptionCompletion completion)
{
    OpenAITranscriber::transcribe(
        audio, QStringLiteral("gpt-4o-transcribe"), language, vocabulary, std::move(completion));
}

void ServicosPadraoDoDitado::transcreverNoServidor(const QString &audio,
                                                   const QString &language,
                                                   const QStringList &vocabulary,
                                                   TranscriptionCompletion completion)
{
    ServidorTranscriber::transcribe(audio, language, vocabulary, std::move(completion));
}

DictationController::DictationController(Recorder *recorder,
                                         HeadsUpDisplay *hud,
                                         std::shared_ptr<ServicosDoDitado> servicos,
                                         SaidaDoDitado &saida,
                                         QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
    , m_hud(hud)
    , m_servicos(std::move(servicos))
    , m_saida(saida)
{}

DictationController::~DictationController() = default;

void DictationController::setIcon(bool recording)
{
    m_iconeGravando = recording;
    m_saida.iconeDoStatus(recording);
}

void DictationController::endWindowDictation()
{
    if (!ditadoDaJanela)
        return;
    ditadoDaJanela = false;
    if (janela)
        janela->gravacaoTerminou();
}

void DictationController::toggle()
{
    Log::write(
        QStringLiteral("atalho acionado (fase=%1)")
            .arg(m_phase == Phase::idle ? QStringLiteral("idle") : QStringLiteral("listening")));
    if (m_phase == Phase::idle)
        startListening();
    else
        finishAndSend();
}

void DictationController::startListening()
{
    if (m_isFinalizing) {
        Log::write(QStringLiteral("ditado anterior ainda fechando; ignorando o atalho"));
        m_saida.beep();
        return;
    }
    m_config = m_servicos->carregarConfig();

    if (!m_permissionsGranted) {
        QPointer<DictationController> self(this);
        m_servicos->pedirPermissao([self](const Result<void> &answer) {
            if (!self)
                return;
            if (!answer) {
                self->showFailure(answer.message());
                self->endWindowDictation();
                return;
            }
            self->m_permissionsGranted = true;
            self->m_saida.rebuildMenu();
            self->startListening();
        });
        return;
    }

    m_hud->model().setLevel(0);
    m_hud->model().setState(DictationState::listening());

    const Result<void> started = m_recorder->start(m_config.inputDeviceUID);
    if (!started) {
        showFailure(started.message());
        // A failed start must not leave the next dictation aimed at the window.
        endWindowDictation();
        return;
    }
    m_phase = Phase::listening;
    setIcon(true);
    if (ditadoDaJanela) {
        if (janela)
            janela->gravacaoComecou();
    } else {
        m_hud->show(true);
    }
}

void DictationController::finishAndSend()
{
    if (m_phase != Phase::listening)
        return;
    setIcon(false);
    m_phase = Phase::idle;
    m_isFinalizing = true;
    m_hud->hide();
    if (ditadoDaJanela && janela)
        janela->transcricaoComecou();

    QPointer<DictationController> self(this);
    m_recorder->stop([self](const Result<QString> &outcome) {
        if (!self)
            return;
        self->m_isFinalizing = false;
        const bool relatada = std::exchange(self->m_falhaRelatadaNaCauda, false);
        if (!outcome) {
            self->endWindowDictation();
            // A failure met during the tail was shown when it happened.
            if (!relatada)
                self->reportFailure(outcome.message());
            return;
        }
        self->transcribe(outcome.value());
    });
}

void DictationController::cancel()
{
    m_recorder->cancel();
    m_phase = Phase::idle;
    setIcon(false);
    m_hud->hide();
    endWindowDictation();
}

QStringList DictationController::vocabulary()
{
    const QStringList words
        = m_servicos->vocabulario(m_config.contextualStrings, m_config.vocabularyDays, 800);
    Log::write(QStringLiteral("vocabulário (%1): %2")
                   .arg(QString::number(words.size()), words.join(QStringLiteral(", "))));
    return words;
}

void DictationController::transcribe(const QString &audio)
{
    const std::optional<double> d = m_servicos->duracao(audio);
    if (d && *d < m_config.minimumSeconds) {
        const QString seconds = QString::number(*d, 'f', 1);
        Log::write(QStringLiteral("ditado ignorado: %1s, mínimo %2s")
                       .arg(seconds, Utils::Strings::decimalComPonto(m_config.minimumSeconds, 15)));
        notify(::tr("Ditado ignorado"),
               ::tr("Áudio de %@s — curto demais para ser fala.", seconds));
        endWindowDictation();
        return;
    }

    const QStringList words = vocabulary();
    Log::write(QStringLiteral("transcrevendo com %1…").arg(Transcritor::nome(m_config)));

    const bool onMachine = m_config.transcritor == u"apple";
    QPointer<DictationController> self(this);
    m_servicos->transcrever(
        m_config, audio, words, [self, onMachine, words, audio](const Result<QString> &result) {
            if (!self)
                return;
            if (!result) {
                self->endWindowDictation();
                self->transcriptionFailed(result.message(), audio);
                return;
            }
            const QString text = result.value();
            if (text.isEmpty()) {
                self->endWindowDictation();
                self->transcriptionFailed(::tr("O transcritor devolveu vazio."), audio);
                return;
            }
            if (!onMachine && OpenAITranscriber::looksLikeVocabularyEcho(text, words)) {
                Log::write(QStringLiteral(
                    "ditado ignorado: a transcrição é o próprio vocabulário — áudio sem fala"));
                notify(::tr("Ditado ignorado"), ::tr("Não houve fala reconhecível no áudio."));
                self->endWindowDictation();
                return;
            }
            self->deliver(text, audio);
        });
}

void DictationController::deliver(const QString &text, const QString &audio)
{
    Log::write(QStringLiteral("transcrição: ") + text);
    if (ditadoDaJanela) {
        ditadoDaJanela = false;
        if (janela)
            janela->receberTranscricao(text, audio);
        return;
    }
    PedidoDeEntrega pedido;
    pedido.transcript = text;
    pedido.audio = audio;
    pedido.source = QStringLiteral("voz");
    pedido.allowStart = true;
    m_saida.execute(pedido);
}

void DictationController::showFailure(const QString &message)
{
    const bool wasListening = m_phase == Phase::listening;
    m_phase = Phase::idle;
    setIcon(false);
    cancelarPorFalha(message);
    m_hud->model().setState(DictationState::failed(message));
    m_hud->show(wasListening);
    m_hud->hide(5);
}

void DictationController::cancelarPorFalha(const QString &message)
{
    if (m_isFinalizing)
        m_falhaRelatadaNaCauda = true;
    m_recorder->cancel(Error{int(Recorder::RecorderError::fileFailed), message});
}

void DictationController::reportFailure(const QString &message)
{
    m_phase = Phase::idle;
    setIcon(false);
    cancelarPorFalha(message);
    Log::write(QStringLiteral("falha: ") + message);
    if (m_config.notifyOnDelivery) {
        notify(::tr("Tarvix"), message);
    } else {
        m_hud->model().setState(DictationState::failed(message));
        m_hud->show(false);
        m_hud->hide(5);
    }
}

void DictationController::transcriptionFailed(const QString &message, const QString &audio)
{
    const QString name = QFileInfo(audio).fileName();
    Log::write(QStringLiteral("transcrição falhou: %1 · áudio %2").arg(message, name));
    Notifier::post(::tr("Não entregue em %@", ::tr("Transcrição falhou")),
                   ::tr("%@ O áudio está salvo em %@.", message, name),
                   true);
    m_hud->model().setState(DictationState::failed(message));
    m_hud->show(false);
    m_hud->hide(8);
}
