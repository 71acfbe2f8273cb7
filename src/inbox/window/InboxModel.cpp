#include "inbox/window/InboxModel.h"

#include <algorithm>
#include <atomic>

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QtEndian>

#include "base/config/Traducao.h"
#include "base/core/Monotonico.h"
#include "base/core/QuandoPronto.h"
#include "base/core/SerialQueue.h"
#include "base/net/HttpClient.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/settings/AppSettings.h"
#include "platform/AudioCodec.h"
#include "platform/AudioPlayer.h"

namespace {

constexpr int kDuracaoDoAquecimentoMs = 1000;

std::unique_ptr<InboxModel> &modeloDoInbox()
{
    static std::unique_ptr<InboxModel> modelo;
    return modelo;
}

// The one worker that fetches the items' files, one at a time. Never destroyed: a fetch
// under way at quit must not hold the process.
std::atomic<int> g_preBuscasDoInbox{0};

SerialQueue &filaDaPreBusca()
{
    static SerialQueue *fila = new SerialQueue(QStringLiteral("inbox.prebusca"));
    return *fila;
}

void anexarLE16(QByteArray &saida, quint16 valor)
{
    char bytes[2];
    qToLittleEndian(valor, bytes);
    saida.append(bytes, 2);
}

void anexarLE32(QByteArray &saida, quint32 valor)
{
    char bytes[4];
    qToLittleEndian(valor, bytes);
    saida.append(bytes, 4);
}

QString nomeParaBaixar(const InboxWebItem &item)
{
    if (item.displayName && !item.displayName->isEmpty())
        return *item.displayName;
    return QStringLiteral("arquivo-%1").arg(item.id);
}

} // namespace

InboxModel &InboxModel::shared()
{
    std::unique_ptr<InboxModel> &modelo = modeloDoInbox();
    if (!modelo)
        modelo = std::make_unique<InboxModel>();
    return *modelo;
}

void InboxModel::redefinirParaTeste()
{
    modeloDoInbox().reset();
}

void InboxModel::definirParaTeste(Dependencias dependencias)
{
    modeloDoInbox() = std::make_unique<InboxModel>(std::move(dependencias));
}

int InboxModel::preBuscasEmCurso()
{
    return g_preBuscasDoInbox.load();
}

const QByteArray &InboxModel::silentWav()
{
    static const QByteArray clipe = [] {
        constexpr quint32 kAmostras = 400;
        constexpr quint32 kBytesDeDados = kAmostras * 2;
        QByteArray wav;
        wav.append("RIFF");
        anexarLE32(wav, 36 + kBytesDeDados);
        wav.append("WAVE");
        wav.append("fmt ");
        anexarLE32(wav, 16);
        anexarLE16(wav, 1);     // PCM
        anexarLE16(wav, 1);     // channels
        anexarLE32(wav, 8000);  // samples per second
        anexarLE32(wav, 16000); // bytes per second
        anexarLE16(wav, 2);     // block alignment
        anexarLE16(wav, 16);    // bits per sample
        wav.append("data");
        anexarLE32(wav, kBytesDeDados);
        wav.append(QByteArray(kBytesDeDados, '\0'));
        return wav;
    }();
    return clipe;
}

InboxModel::InboxModel(Dependencias dependencias, QObject *parent)
    : QObject(parent)
    , m_dependencias(std::move(dependencias))
{
    if (!m_dependencias.reprodutor)
        m_dependencias.reprodutor = [] { return AudioPlayer::doSistema(); };
    if (!m_dependencias.aquecerSaida) {
        m_dependencias.aquecerSaida = [](const QByteArray &clipe) {
            AudioPlayer::tocarEmSilencio(clipe, kDuracaoDoAquecimentoMs);
        };
    }
    if (!m_dependencias.agendar) {
        m_dependencias.agendar
            = [this](std::chrono::milliseconds espera, std::function<void()> tarefa) {
                  QTimer::singleShot(espera, this, std::move(tarefa));
              };
    }
    if (!m_dependencias.relogio)
        m_dependencias.relogio = [] { return Monotonico::segundos(); };
}

InboxModel::~InboxModel()
{
    if (player)
        player->parar();
}

std::optional<InboxWebItem> InboxModel::selected() const
{
    if (selection < 0 || selection >= items.size())
        return std::nullopt;
    return items.at(selection);
}

// --- loading ---------------------------------------------------------------------------------

void InboxModel::load()
{
    if (loading)
        return;
    if (AppSettings::shared().token().isEmpty()) {
        status = traduzido(QStringLiteral("Configure URL/token no ícone da bandeja"));
        emit mudou();
        return;
    }
    // No token goes to such an address: say which and why, instead of a failed load.
    if (const std::optional<QString> recusa
        = HttpClient::recusaDoToken(AppSettings::shared().apiUrl())) {
        status = *recusa;
        emit mudou();
        return;
    }
    loading = true;
    emit mudou();
    Utils::Async::quandoPronto(this,
                               InboxAPI::fetchItems(kLimiteDaCarga),
                               [this](const std::optional<QList<InboxAPI::ApiItem>> &recebidos) {
                                   aplicarCarga(recebidos);
                               });
}

void InboxModel::aplicarCarga(const std::optional<QList<InboxAPI::ApiItem>> &recebidos)
{
    if (!recebidos) {
        // The old list stays on screen.
        status = QStringLiteral("Falha ao carregar — confira rede/token");
    } else {
        status.reset();
        items.clear();
        QSet<qint64> ids;
        for (const InboxAPI::ApiItem &registro : *recebidos) {
            items.append(InboxAPI::mapToWebItem(registro));
            ids.insert(registro.id);
        }
        selection = std::max(0, std::min(selection, int(items.size()) - 1));
        InboxAPI::pruneCache(ids);
        DictationModel &ditado = DictationModel::shared();
        ditado.prune(ids);
        // Not waited for: the list shows before the threads' states arrive.
        ditado.refreshStatuses();
        warmUpAudioRoute();
        prefetchAssets();
    }
    loading = false;
    emit mudou();
}

void InboxModel::warmUpAudioRoute()
{
    if (warmedUpAudio)
        return;
    warmedUpAudio = true;
    m_dependencias.aquecerSaida(silentWav());
}

void InboxModel::prefetchAssets()
{
    QList<InboxWebItem> lista;
    for (const InboxWebItem &item : std::as_const(items)) {
        if (item.hasFile)
            lista.append(item);
    }
    // Audio first, so that lengths show early.
    std::stable_partition(
        lista.begin(), lista.end(), [](const InboxWebItem &item) { return item.kind == u"audio"; });
    if (lista.isEmpty())
        return;
    const QPointer<InboxModel> dono(this);
    ++g_preBuscasDoInbox;
    filaDaPreBusca().async([lista, dono] {
        const auto fim = qScopeGuard([] { --g_preBuscasDoInbox; });
        for (const InboxWebItem &item : lista) {
            std::optional<QString> arquivo = InboxAPI::cachedFile(item.id);
            if (!arquivo) {
                // Written into the cache by the fetch; the bytes themselves are not needed.
                if (InboxAPI::fileData(item.id, nomeParaBaixar(item)).result())
                    arquivo = InboxAPI::cachedFile(item.id);
            }
            if (!arquivo || item.kind != u"audio")
                continue;
            // Read from the file's header; nothing is played.
            const std::optional<double> duracao = AudioFile::duracao(*arquivo);
            if (!duracao)
                continue;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [dono, id = item.id, segundos = *duracao] {
                    if (!dono)
                        return;
                    dono->durations.insert(id, segundos);
                    emit dono->mudou();
                },
                Qt::QueuedConnection);
        }
    });
}

// --- pictures and files ----------------------------------------------------------------------

void InboxModel::image(const InboxWebItem &item)
{
    if (item.kind != u"image" || images.contains(item.id) || !item.hasFile)
        return;
    const QFuture<QImage> decodificada = InboxAPI::fileData(item.id, item.displayName)
                                             .then([](const std::optional<QByteArray> &dados) {
                                                 QImage imagem;
                                                 if (dados)
                                                     imagem.loadFromData(*dados);
                                                 return imagem;
                                             });
    Utils::Async::quandoPronto(this, decodificada, [this, id = item.id](const QImage &imagem) {
        if (imagem.isNull())
            return;
        images.insert(id, imagem);
        emit mudou();
    });
}

QFuture<std::optional<QString>> InboxModel::localFile(const InboxWebItem &item)
{
    if (item.localFile)
        return QtFuture::makeReadyFuture(item.localFile);
    auto promessa = std::make_shared<QPromise<std::optional<QString>>>();
    promessa->start();
    QFuture<std::optional<QString>> resposta = promessa->future();
    Utils::Async::quandoPronto(
        this,
        InboxAPI::downloadFile(item.id, nomeParaBaixar(item)),
        [this, promessa, id = item.id](const std::optional<QString> &url) {
            if (url) {
                const auto listado = std::find_if(
                    items.begin(), items.end(), [id](const auto &i) { return i.id == id; });
                if (listado != items.end())
                    listado->localFile = url;
            }
            promessa->addResult(url);
            promessa->finish();
        });
    return resposta;
}
