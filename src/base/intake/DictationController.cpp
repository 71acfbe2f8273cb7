#include "base/intake/DictationController.h"

#include <utility>

#include <QFileInfo>
#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/intake/AppleTranscriber.h"
#include "base/intake/Destinations.h"
#include "base/intake/HUDModel.h"
#include "base/intake/Recorder.h"

namespace {

QString shortestDecimal(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

void notify(const QString &shortTitle, const QString &body)
{
    Notifier::post(::tr("Não entregue em %@", shortTitle), body, true);
}

} // namespace

DictationController::DictationController(Recorder *recorder,
                                         HeadsUpDisplay *hud,
                                         Ganchos ganchos,
                                         QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
    , m_hud(hud)
    , m_ganchos(std::move(ganchos))
{
    Ganchos &g = m_ganchos;
    if (!g.carregarConfig)
        g.carregarConfig = [] { return Config::load(); };
    if (!g.execute) {
        // The application hands in the request pipeline's entry (Pipeline::ganchoDoDitado).
        // A controller made without it still keeps the transcript in the log ("transcrição:
        // ...") and the recording in the audio folder.
        g.execute = [](const PedidoDoDitado &pedido) {
            Log::write(QStringLiteral("execute: nenhum encaminhamento ligado; pedido de %1 não "
                                      "entregue")
                           .arg(pedido.source));
        };
    }
    if (!g.vocabulario) {
        g.vocabulario = [](const QStringList &extra, int activeWithinDays, int limit) {
            return Destinations::vocabulary(extra, activeWithinDays, limit);
        };
    }
    if (!g.apple)
        g.apple = &AppleTranscriber::transcribe;
    if (!g.openAI) {
        g.openAI = [](const QString &audio,
                      const QString &language,
                      const QStringList &vocabulary,
                      TranscriptionCompletion completion) {
            OpenAITranscriber::transcribe(audio,
                                          QStringLiteral("gpt-4o-transcribe"),
                                          language,
                                          vocabulary,
                                          std::move(completion));
        };
    }
    if (!g.servidor)
        g.servidor = &ServidorTranscriber::transcribe;
    if (!g.duracao)
        g.duracao = &Audio::duration;
    if (!g.pedirPermissao)
        g.pedirPermissao = &Recorder::requestPermissions;
}

DictationController::~DictationController() = default;

void DictationController::setIcon(bool recording)
{
    m_iconeGravando = recording;
    if (m_ganchos.iconeDoStatus)
        m_ganchos.iconeDoStatus(recording);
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
        if (m_ganchos.beep)
            m_ganchos.beep();
        return;
    }
    m_config = m_ganchos.carregarConfig();

    if (!m_permissionsGranted) {
        QPointer<DictationController> self(this);
        m_ganchos.pedirPermissao([self](const Result<void> &answer) {
            if (!self)
                return;
            if (!answer) {
                self->showFailure(answer.message());
                self->endWindowDictation();
                return;
            }
            self->m_permissionsGranted = true;
            if (self->m_ganchos.rebuildMenu)
                self->m_ganchos.rebuildMenu();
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
        = m_ganchos.vocabulario(m_config.contextualStrings, m_config.vocabularyDays, 800);
    Log::write(QStringLiteral("vocabulário (%1): %2")
                   .arg(QString::number(words.size()), words.join(QStringLiteral(", "))));
    return words;
}

void DictationController::transcribe(const QString &audio)
{
    const std::optional<double> d = m_ganchos.duracao(audio);
    if (d && *d < m_config.minimumSeconds) {
        const QString seconds = QString::number(*d, 'f', 1);
        Log::write(QStringLiteral("ditado ignorado: %1s, mínimo %2s")
                       .arg(seconds, shortestDecimal(m_config.minimumSeconds)));
        notify(::tr("Ditado ignorado"),
               ::tr("Áudio de %@s — curto demais para ser fala.", seconds));
        endWindowDictation();
        return;
    }

    const QStringList words = vocabulary();
    Log::write(QStringLiteral("transcrevendo com %1…").arg(Transcritor::nome(m_config)));

    const bool onMachine = m_config.transcritor == u"apple";
    Engine engine = onMachine               ? m_ganchos.apple
                    : m_config.chavePropria ? m_ganchos.openAI
                                            : m_ganchos.servidor;
    QPointer<DictationController> self(this);
    engine(audio,
           m_config.locale,
           words,
           [self, onMachine, words, audio](const Result<QString> &result) {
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
    PedidoDoDitado pedido;
    pedido.transcript = text;
    pedido.audio = audio;
    pedido.source = QStringLiteral("voz");
    pedido.allowStart = true;
    m_ganchos.execute(pedido);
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
