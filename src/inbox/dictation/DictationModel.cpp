#include "inbox/dictation/DictationModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include "base/config/Traducao.h"
#include "base/core/QuandoPronto.h"
#include "base/history/Texto.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/clients/InboxAPI.h"
#include "inbox/clients/Transporte.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/settings/AppSettings.h"
#include "platform/AudioCapture.h"
#include "platform/AudioCodec.h"

namespace {

constexpr int kEsperaDoDitadoS = 15;
constexpr int kEsperaDaTranscricaoDoDitadoS = 60;
constexpr int kEsperaDaConsultaMs = 60000;
constexpr int kIntervaloDaConsultaMs = 60000;
// Seconds from 1970-01-01 to 2001-01-01, the records' reference date.
constexpr qint64 kSegundosAte2001 = 978307200;

const QString kFonteDoDitado = QStringLiteral("tvx-inbox-ditado");
const QString kMicrofoneNegado
    = QStringLiteral("Sem acesso ao microfone — autorize nos ajustes do desktop.");

std::unique_ptr<DictationModel> &modeloDoDitado()
{
    static std::unique_ptr<DictationModel> modelo;
    return modelo;
}

QString enderecoDaApiLocal(const QString &rota)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(EnderecoLocal::porta) + rota;
}

QDateTime dataDeSegundos(double segundosDesde1970)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(segundosDesde1970 * 1000.0)),
                                          Qt::UTC);
}

bool ehInteiroDecimal(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(R"(^[+-]?\d+\z)"));
    return forma.match(texto).hasMatch();
}

// A member that must be a string when present; null counts as absent.
bool textoOpcionalDoStatus(const QJsonObject &objeto,
                           const char *chave,
                           std::optional<QString> &destino)
{
    const QJsonValue valor = objeto.value(QLatin1String(chave));
    if (valor.isUndefined() || valor.isNull())
        return true;
    if (!valor.isString())
        return false;
    destino = valor.toString();
    return true;
}

std::optional<QMap<qint64, DictationModel::SentRecord>> registrosGravados(const QByteArray &dados)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(dados, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    QMap<qint64, DictationModel::SentRecord> registros;
    const QJsonObject raiz = documento.object();
    for (auto it = raiz.constBegin(); it != raiz.constEnd(); ++it) {
        if (!ehInteiroDecimal(it.key()) || !it.value().isObject())
            return std::nullopt;
        const QJsonObject objeto = it.value().toObject();
        const QJsonValue data = objeto.value(QLatin1String("date"));
        const QJsonValue tipo = objeto.value(QLatin1String("kind"));
        if (!data.isDouble() || !std::isfinite(data.toDouble()) || !tipo.isString())
            return std::nullopt;
        DictationModel::SentRecord registro;
        registro.date = dataDeSegundos(data.toDouble() + double(kSegundosAte2001));
        registro.kind = tipo.toString();
        if (!textoOpcionalDoStatus(objeto, "thread", registro.thread))
            return std::nullopt;
        registros.insert(it.key().toLongLong(), registro);
    }
    return registros;
}

std::optional<QHash<QString, DictationModel::ThreadStatus>>
estadosDasConversas(const QByteArray &corpo)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    QHash<QString, DictationModel::ThreadStatus> estados;
    const QJsonObject raiz = documento.object();
    for (auto it = raiz.constBegin(); it != raiz.constEnd(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject objeto = it.value().toObject();
        const QJsonValue estado = objeto.value(QLatin1String("state"));
        if (!estado.isString())
            return std::nullopt;
        DictationModel::ThreadStatus status;
        status.state = estado.toString();
        if (!textoOpcionalDoStatus(objeto, "ack_at", status.ackAt)
            || !textoOpcionalDoStatus(objeto, "summary", status.summary)
            || !textoOpcionalDoStatus(objeto, "demanda", status.demanda))
            return std::nullopt;
        estados.insert(it.key(), status);
    }
    return estados;
}

QByteArray corpoDaTranscricaoDoDitado(const QByteArray &limite, const QByteArray &audio)
{
    QByteArray corpo;
    const auto campo = [&corpo, &limite](const QByteArray &nome, const QByteArray &valor) {
        corpo += "--" + limite + "\r\n";
        corpo += "Content-Disposition: form-data; name=\"" + nome + "\"\r\n\r\n";
        corpo += valor + "\r\n";
    };
    campo("model", "whisper-1");
    campo("language", "pt");
    corpo += "--" + limite + "\r\n";
    corpo += "Content-Disposition: form-data; name=\"file\"; filename=\"ditado.m4a\"\r\n";
    corpo += "Content-Type: audio/mp4\r\n\r\n";
    corpo += audio + "\r\n";
    corpo += "--" + limite + "--\r\n";
    return corpo;
}

bool aceitoPelaApi(const HttpResponse &resposta)
{
    return resposta.error.isEmpty() && resposta.status >= 200 && resposta.status <= 299;
}

} // namespace

DictationModel &DictationModel::shared()
{
    std::unique_ptr<DictationModel> &modelo = modeloDoDitado();
    if (!modelo)
        modelo = std::make_unique<DictationModel>();
    return *modelo;
}

void DictationModel::redefinirParaTeste()
{
    modeloDoDitado().reset();
}

void DictationModel::definirParaTeste(Dependencias dependencias)
{
    modeloDoDitado().reset();
    modeloDoDitado() = std::make_unique<DictationModel>(std::move(dependencias));
}

DictationModel::DictationModel(Dependencias dependencias, QObject *parent)
    : QObject(parent)
    , m_dependencias(std::move(dependencias))
{
    if (!m_dependencias.captura)
        m_dependencias.captura = [] { return AudioCapture::doSistema(); };
    if (!m_dependencias.relogio)
        m_dependencias.relogio = [] { return QDateTime::currentDateTimeUtc(); };
    if (!m_dependencias.preferencias)
        m_dependencias.preferencias = PreferenciasDoInbox::padrao();
    if (m_dependencias.servicoDeTranscricao.isEmpty())
        m_dependencias.servicoDeTranscricao = QUrl(QStringLiteral("https://api.openai.com"));
    carregarRegistros();
    // Polls for the life of the process; the first poll comes from the first load.
    m_consulta.setInterval(kIntervaloDaConsultaMs);
    connect(&m_consulta, &QTimer::timeout, this, [this] { refreshStatuses(); });
    m_consulta.start();
}

DictationModel::~DictationModel()
{
    stopRecorder();
}

// --- the dictation ---------------------------------------------------------------------------

void DictationModel::start(const InboxWebItem &item)
{
    if (itemId)
        return;
    ++m_geracao;
    m_contextBlock = context(item);
    phase = Phase{};
    elapsed = 0;
    itemId = item.id;
    beginRecording();
    emit mudou();
}

void DictationModel::beginRecording()
{
    const QString pasta = m_dependencias.pastaDasGravacoes.isEmpty()
                              ? CaptureState::pastaDasColagens()
                              : m_dependencias.pastaDasGravacoes;
    const QString nome
        = QStringLiteral("tvx-ditado-%1.m4a").arg(m_dependencias.relogio().toSecsSinceEpoch());
    const QString caminho = pasta + u'/' + nome;
    // Claimed by creating it in a folder of ours alone, so nothing planted is written through.
    QFile reserva(caminho);
    if (pasta.isEmpty() || !reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        phase = Phase::failed(traduzido(kMicrofoneNegado));
        return;
    }
    reserva.close();

    auto gravacao = std::make_unique<AacFileWriter>();
    std::unique_ptr<AudioCapture> captura = m_dependencias.captura();
    QString erro = gravacao->abrir(caminho, kSampleRate, 1, kBitRate);
    if (erro.isEmpty()) {
        AacFileWriter *const destino = gravacao.get();
        captura->aoReceber = [destino](const float *amostras, int frames, int canais) {
            if (canais == 1) {
                destino->escrever(amostras, frames);
                return;
            }
            std::vector<float> mono(size_t(std::max(frames, 0)));
            for (int f = 0; f < frames; ++f) {
                float soma = 0;
                for (int c = 0; c < canais; ++c)
                    soma += amostras[size_t(f) * canais + c];
                mono[size_t(f)] = soma / float(std::max(canais, 1));
            }
            destino->escrever(mono.data(), frames);
        };
        erro = captura->iniciar({kSampleRate, 1});
    }
    if (!erro.isEmpty()) {
        captura->aoReceber = nullptr;
        gravacao->fechar();
        QFile::remove(caminho);
        phase = Phase::failed(traduzido(kMicrofoneNegado));
        return;
    }
    m_captura = std::move(captura);
    m_gravacao = std::move(gravacao);
    m_fileURL = caminho;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(1000);
    connect(m_timer.get(), &QTimer::timeout, this, &DictationModel::contarSegundo);
    m_timer->start();
}

void DictationModel::contarSegundo()
{
    ++elapsed;
    emit mudou();
}

void DictationModel::stopRecorder()
{
    if (m_captura) {
        m_captura->parar();
        m_captura->aoReceber = nullptr;
    }
    m_captura.reset();
    if (m_gravacao)
        m_gravacao->fechar();
    m_gravacao.reset();
    m_timer.reset();
}

void DictationModel::stopAndSend()
{
    if (!itemId || phase.kind != Phase::Kind::recording)
        return;
    stopRecorder();
    phase = Phase{Phase::Kind::transcribing, {}};
    emit mudou();
    const int geracao = m_geracao;
    const QString contexto = m_contextBlock;
    QTimer::singleShot(
        0, this, [this, geracao, contexto] { transcribeAndDispatch(geracao, contexto); });
}

void DictationModel::cancel()
{
    if (!itemId)
        return;
    stopRecorder();
    if (m_fileURL)
        QFile::remove(*m_fileURL);
    itemId.reset();
    // A task still under way for it touches nothing from now on.
    ++m_geracao;
    emit mudou();
}

bool DictationModel::atual(int geracao) const
{
    return geracao == m_geracao && itemId.has_value();
}

void DictationModel::falhar(int geracao, const QString &mensagem)
{
    if (!atual(geracao))
        return;
    phase = Phase::failed(mensagem);
    emit mudou();
}

void DictationModel::transcribeAndDispatch(int geracao, const QString &contexto)
{
    const std::optional<QString> arquivo = m_fileURL;
    QFile leitura(arquivo.value_or(QString()));
    if (!arquivo || !leitura.open(QIODevice::ReadOnly)) {
        falhar(geracao, QStringLiteral("Gravação não encontrada."));
        return;
    }
    const QByteArray audio = leitura.readAll();
    leitura.close();

    const QPointer<DictationModel> dono(this);
    const auto entregarTexto
        = [dono, geracao, arquivo = *arquivo, contexto](const std::optional<QString> &texto) {
              if (dono)
                  dono->entregar(geracao, arquivo, contexto, texto);
          };
    if (InboxEmbutido::usaTranscricaoLocal && InboxEmbutido::usaTranscricaoLocal()) {
        InboxEmbutido::transcreverNoMac(QUrl::fromLocalFile(*arquivo), entregarTexto);
        return;
    }
    Utils::Async::quandoPronto(
        this,
        openAIKey(),
        [this, geracao, audio, entregarTexto](const std::optional<QString> &chave) {
            if (!chave) {
                falhar(geracao,
                       QStringLiteral("Chave OpenAI não encontrada em ~/.quenvar/openai.key."));
                return;
            }
            Utils::Async::quandoPronto(this, transcribe(audio, *chave), entregarTexto);
        });
}

void DictationModel::entregar(int geracao,
                              const QString &arquivo,
                              const QString &contexto,
                              const std::optional<QString> &texto)
{
    if (!texto || texto->trimmed().isEmpty()) {
        falhar(geracao,
               QStringLiteral("Transcrição falhou — o áudio fica em %1.")
                   .arg(QFileInfo(arquivo).fileName()));
        return;
    }
    if (atual(geracao)) {
        phase = Phase{Phase::Kind::sending, {}};
        emit mudou();
    }
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = enderecoDaApiLocal(QStringLiteral("/dictate"));
    pedido.idleTimeoutS = kEsperaDoDitadoS;
    pedido.headers.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    const QJsonObject corpo{
        {QStringLiteral("text"), *texto + QStringLiteral("\n\n") + contexto},
        {QStringLiteral("source"), kFonteDoDitado},
    };
    pedido.body = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    Utils::Async::quandoPronto(
        this,
        TransporteDoInbox::enviar(std::move(pedido)),
        [this, geracao, arquivo](const HttpResponse &resposta) {
            if (!aceitoPelaApi(resposta)) {
                // The recording stays until the line is closed.
                falhar(geracao, QStringLiteral("O ditado não foi entregue."));
                return;
            }
            QFile::remove(arquivo);
            std::optional<QString> conversa;
            const QJsonDocument documento = QJsonDocument::fromJson(resposta.body);
            const QJsonValue thread = documento.object().value(QLatin1String("thread"));
            if (documento.isObject() && thread.isString())
                conversa = thread.toString();
            if (!atual(geracao))
                return;
            markSent(*itemId, conversa, QStringLiteral("ditado"));
            finish();
        });
}

void DictationModel::finish()
{
    itemId.reset();
    emit mudou();
}

QFuture<std::optional<QString>> DictationModel::openAIKey()
{
    const QString caminho = QDir::homePath() + QStringLiteral("/.quenvar/openai.key");
    return QtConcurrent::run([caminho]() -> std::optional<QString> {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QString chave = QString::fromUtf8(arquivo.readAll()).trimmed();
        if (chave.isEmpty())
            return std::nullopt;
        return chave;
    });
}

QFuture<std::optional<QString>> DictationModel::transcribe(const QByteArray &audio,
                                                           const QString &key) const
{
    const QUrl url = TransporteDoInbox::enderecoParaToken(
        m_dependencias.servicoDeTranscricao.toString(QUrl::StripTrailingSlash)
        + QStringLiteral("/v1/audio/transcriptions"));
    if (url.isEmpty())
        return QtFuture::makeReadyFuture(std::optional<QString>());
    const QByteArray limite
        = "tvx-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = url.toString(QUrl::FullyEncoded);
    pedido.idleTimeoutS = kEsperaDaTranscricaoDoDitadoS;
    pedido.headers.append({QByteArrayLiteral("Authorization"), "Bearer " + key.toUtf8()});
    pedido.headers.append(
        {QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + limite});
    pedido.body = corpoDaTranscricaoDoDitado(limite, audio);
    return TransporteDoInbox::enviar(std::move(pedido))
        .then([](const HttpResponse &resposta) -> std::optional<QString> {
            if (!resposta.error.isEmpty() || resposta.status != 200)
                return std::nullopt;
            const QJsonDocument documento = QJsonDocument::fromJson(resposta.body);
            const QJsonValue texto = documento.object().value(QLatin1String("text"));
            if (!documento.isObject() || !texto.isString())
                return std::nullopt;
            return texto.toString();
        });
}

// --- records and statuses --------------------------------------------------------------------

std::optional<DictationModel::SentRecord> DictationModel::record(qint64 id) const
{
    const auto it = sent.constFind(id);
    if (it == sent.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<DictationModel::ThreadStatus> DictationModel::status(qint64 id) const
{
    const std::optional<SentRecord> registro = record(id);
    if (!registro || !registro->thread)
        return std::nullopt;
    const auto it = statuses.constFind(*registro->thread);
    if (it == statuses.constEnd())
        return std::nullopt;
    return *it;
}

void DictationModel::markSent(qint64 id, const std::optional<QString> &thread, const QString &kind)
{
    sent.insert(id, SentRecord{m_dependencias.relogio().toUTC(), thread, kind});
    persistSent();
    emit mudou();
}

void DictationModel::prune(const QSet<qint64> &keeping)
{
    const qsizetype antes = sent.size();
    for (auto it = sent.begin(); it != sent.end();) {
        if (keeping.contains(it.key()))
            ++it;
        else
            it = sent.erase(it);
    }
    if (sent.size() == antes)
        return;
    persistSent();
    emit mudou();
}

void DictationModel::persistSent()
{
    QJsonObject raiz;
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
        QJsonObject registro{
            {QStringLiteral("date"),
             double(it->date.toMSecsSinceEpoch()) / 1000.0 - double(kSegundosAte2001)},
            {QStringLiteral("kind"), it->kind},
        };
        if (it->thread)
            registro.insert(QStringLiteral("thread"), *it->thread);
        raiz.insert(QString::number(it.key()), registro);
    }
    m_dependencias.preferencias->definir(sentKey,
                                         QJsonDocument(raiz).toJson(QJsonDocument::Compact));
}

void DictationModel::carregarRegistros()
{
    const PreferenciasDoInbox &preferencias = *m_dependencias.preferencias;
    if (const std::optional<QByteArray> dados = preferencias.bytes(sentKey)) {
        if (std::optional<QMap<qint64, SentRecord>> lidos = registrosGravados(*dados))
            sent = std::move(*lidos);
        return;
    }
    // The older form: item ids to seconds since 1970, nothing else.
    const std::optional<QVariantMap> antigo = preferencias.mapa(sentKey);
    if (!antigo)
        return;
    const bool soNumeros = std::all_of(antigo->cbegin(), antigo->cend(), [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    });
    if (!soNumeros)
        return;
    for (auto it = antigo->cbegin(); it != antigo->cend(); ++it) {
        if (!ehInteiroDecimal(it.key()))
            continue;
        sent.insert(it.key().toLongLong(),
                    SentRecord{dataDeSegundos(it.value().toDouble()),
                               std::nullopt,
                               QStringLiteral("ditado")});
    }
}

QFuture<void> DictationModel::refreshStatuses()
{
    QStringList conversas;
    for (const SentRecord &registro : std::as_const(sent)) {
        if (registro.thread && !conversas.contains(*registro.thread))
            conversas.append(*registro.thread);
    }
    if (conversas.isEmpty())
        return QtFuture::makeReadyFuture();
    conversas.sort();
    QStringList codificadas;
    for (const QString &conversa : std::as_const(conversas))
        codificadas.append(QString::fromLatin1(QUrl::toPercentEncoding(conversa)));
    const QUrl url(enderecoDaApiLocal(QStringLiteral("/api/threads/status?ids="))
                       + codificadas.join(u','),
                   QUrl::StrictMode);
    if (!url.isValid())
        return QtFuture::makeReadyFuture();
    HttpRequest pedido;
    pedido.url = url.toString(QUrl::FullyEncoded);
    // libcurl would wait for ever.
    pedido.timeoutMs = kEsperaDaConsultaMs;

    auto promessa = std::make_shared<QPromise<void>>();
    promessa->start();
    QFuture<void> resposta = promessa->future();
    Utils::Async::quandoPronto(this,
                               TransporteDoInbox::enviar(std::move(pedido)),
                               [this, promessa](const HttpResponse &recebida) {
                                   if (recebida.error.isEmpty() && recebida.status == 200) {
                                       if (auto estados = estadosDasConversas(recebida.body)) {
                                           statuses = std::move(*estados);
                                           emit mudou();
                                       }
                                   }
                                   promessa->finish();
                               });
    return resposta;
}

// --- texts -----------------------------------------------------------------------------------

std::optional<QString> DictationModel::localHour(const std::optional<QString> &iso)
{
    if (!iso)
        return std::nullopt;
    static const QRegularExpression forma(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:?\d{2})\z)"));
    if (!forma.match(*iso).hasMatch())
        return std::nullopt;
    const QDateTime momento = QDateTime::fromString(*iso, Qt::ISODate);
    if (!momento.isValid())
        return std::nullopt;
    return momento.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString DictationModel::context(const InboxWebItem &item)
{
    QStringList linhas{
        QStringLiteral("Contexto — item #%1 do TVX Inbox em processamento:").arg(item.id),
        QStringLiteral("Tipo: ") + item.kind,
    };
    if (item.displayName && !item.displayName->isEmpty())
        linhas.append(QStringLiteral("Arquivo/nome: ") + *item.displayName);
    if (item.text && !item.text->isEmpty())
        linhas.append(QStringLiteral("Texto: ") + Texto::primeiros(*item.text, kLimiteDoContexto));
    if (item.transcription && !item.transcription->isEmpty())
        linhas.append(QStringLiteral("Transcrição: ")
                      + Texto::primeiros(*item.transcription, kLimiteDoContexto));
    if (!item.meta.isEmpty())
        linhas.append(QStringLiteral("Meta: ") + item.meta);
    if (item.hasFile) {
        // The token is never written here: the agent knows it.
        linhas.append(QStringLiteral("Binário: GET %1/api/items/%2/file (Authorization: Bearer "
                                     "<token do TVX Inbox — o agente do projeto o conhece>)")
                          .arg(AppSettings::shared().apiUrl(), QString::number(item.id)));
    }
    return linhas.join(u'\n');
}
