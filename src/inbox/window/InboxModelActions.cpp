// The inbox model's actions on the selected item and on the list.
#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QUrl>

#include "base/core/QuandoPronto.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelasDoInbox.h"
#include "platform/AudioCodec.h"
#include "platform/AudioPlayer.h"
#include "platform/DesktopOpener.h"

namespace {

const QString kFalhaDaImagemDoInbox = QStringLiteral("Falha ao baixar a imagem");
const QString kFalhaDoArquivoDoInbox = QStringLiteral("Falha ao baixar o arquivo");

QFuture<QImage> imagemDoItem(const InboxWebItem &item)
{
    return InboxAPI::fileData(item.id, item.displayName)
        .then([](const std::optional<QByteArray> &dados) {
            QImage imagem;
            if (dados)
                imagem.loadFromData(*dados);
            return imagem;
        });
}

QClipboard *areaDeTransferenciaDoInbox()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

QString copiado(qint64 id, const QString &rotulo)
{
    return QStringLiteral("#%1: %2 copiado ✓").arg(QString::number(id), rotulo);
}

// Only web and mail addresses leave a link item: other schemes (files, our own share
// address) could run or hand over something the user never meant to open.
bool enderecoQueSeAbre(const QUrl &url)
{
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == u"http" || esquema == u"https" || esquema == u"mailto");
}

} // namespace

// --- preview and open ------------------------------------------------------------------------

void InboxModel::spacePressed()
{
    const std::optional<InboxWebItem> item = selecionadoParaAbrir();
    if (!item)
        return;
    if (item->kind == u"image") {
        const auto guardada = images.constFind(item->id);
        if (guardada != images.constEnd()) {
            alternarVisualizador(*guardada, *item);
            return;
        }
        Utils::Async::quandoPronto(this, imagemDoItem(*item), [this, item](const QImage &imagem) {
            if (imagem.isNull()) {
                flashStatus(kFalhaDaImagemDoInbox);
                return;
            }
            images.insert(item->id, imagem);
            emit mudou();
            alternarVisualizador(imagem, *item);
        });
        return;
    }
    if (!item->hasFile)
        return;
    comArquivoLocal(*item, kFalhaDoArquivoDoInbox, [](const QString &arquivo) {
        QuickLooker::shared().toggle(arquivo);
    });
}

std::optional<InboxWebItem> InboxModel::selecionadoParaAbrir()
{
    const std::optional<InboxWebItem> item = selected();
    if (item && item->kind == u"audio") {
        togglePlay(*item);
        return std::nullopt;
    }
    return item;
}

void InboxModel::alternarVisualizador(const QImage &imagem, const InboxWebItem &item)
{
    ImageViewer &visualizador = ImageViewer::shared();
    if (visualizador.panelVisible())
        visualizador.close(true);
    else
        visualizador.show(imagem, std::optional<InboxWebItem>(item));
}

void InboxModel::openSelected()
{
    const std::optional<InboxWebItem> item = selecionadoParaAbrir();
    if (!item)
        return;
    if (item->kind == u"url") {
        if (!item->text)
            return;
        const QUrl url(*item->text, QUrl::StrictMode);
        if (enderecoQueSeAbre(url))
            DesktopOpener::open(url);
        return;
    }
    if (item->kind == u"text")
        return;
    comArquivoLocal(*item, kFalhaDoArquivoDoInbox, [](const QString &arquivo) {
        // Programs and scripts are shown in the file manager, never run.
        DesktopOpener::open(QUrl::fromLocalFile(arquivo));
    });
}

// --- playback --------------------------------------------------------------------------------

void InboxModel::togglePlay(const InboxWebItem &item)
{
    if (playingId == item.id) {
        stopPlayback();
        return;
    }
    Utils::Async::quandoPronto(
        this, localFile(item), [this, item](const std::optional<QString> &arquivo) {
            if (!arquivo) {
                status = QStringLiteral("Falha ao baixar o áudio");
                emit mudou();
                return;
            }
            tocarArquivo(item, *arquivo);
        });
}

void InboxModel::tocarArquivo(const InboxWebItem &item, const QString &arquivo)
{
    stopPlayback();
    // A file that does not decode gets no player, but the item still counts as playing.
    if (const std::optional<double> duracao = AudioFile::duracao(arquivo)) {
        std::unique_ptr<AudioPlayer> novo = m_dependencias.reprodutor();
        AudioPlayer *const esse = novo.get();
        const QPointer<InboxModel> dono(this);
        novo->aoTerminar = [dono, esse] {
            if (dono && dono->player.get() == esse)
                dono->audioPlayerDidFinishPlaying();
        };
        if (novo->tocar(arquivo)) {
            player = std::move(novo);
            durations.insert(item.id, *duracao);
        }
    }
    playingId = item.id;
    playbackTime = 0;
    progressTimer = std::make_unique<QTimer>();
    progressTimer->setInterval(kProgresso);
    connect(progressTimer.get(), &QTimer::timeout, this, &InboxModel::atualizarProgresso);
    progressTimer->start();
    emit mudou();
}

void InboxModel::atualizarProgresso()
{
    if (!player)
        return;
    playbackTime = player->posicao();
    emit mudou();
}

void InboxModel::stopPlayback()
{
    if (player)
        player->parar();
    player.reset();
    playingId.reset();
    progressTimer.reset();
    playbackTime = 0;
    emit mudou();
}

void InboxModel::audioPlayerDidFinishPlaying()
{
    // Not from inside the player's own call: stopping drops the player. A playback started
    // meanwhile is not this one's to stop.
    const AudioPlayer *const quemTerminou = player.get();
    QTimer::singleShot(0, this, [this, quemTerminou] {
        if (player.get() == quemTerminou)
            stopPlayback();
    });
}

// --- annotate and copy -----------------------------------------------------------------------

void InboxModel::annotateSelected()
{
    const std::optional<InboxWebItem> item = selected();
    if (!item)
        return;
    if (item->kind != u"image" || !item->hasFile) {
        flashStatus(QStringLiteral("Só imagens podem ser anotadas"));
        return;
    }
    if (!InboxEmbutido::aoAnotarImagem)
        return;
    annotate(*item);
}

void InboxModel::annotate(const InboxWebItem &item)
{
    comArquivoLocal(item, kFalhaDaImagemDoInbox, [this, item](const QString &arquivo) {
        if (!InboxEmbutido::aoAnotarImagem)
            return;
        const QString titulo = item.displayName && !item.displayName->isEmpty()
                                   ? *item.displayName
                                   : QStringLiteral("Imagem do inbox");
        if (!InboxEmbutido::aoAnotarImagem(QUrl::fromLocalFile(arquivo), titulo)) {
            flashStatus(QStringLiteral("Não consegui abrir a imagem para anotar"));
            return;
        }
        // The annotation window stands alone.
        ImageViewer::shared().close(false);
        InboxWindow::shared().hide();
    });
}

void InboxModel::yank()
{
    const std::optional<InboxWebItem> item = selected();
    if (!item)
        return;
    if (item->kind == u"text" || item->kind == u"url") {
        if (QClipboard *area = areaDeTransferenciaDoInbox())
            area->setText(item->text.value_or(QString()));
        flashStatus(copiado(
            item->id, item->kind == u"url" ? QStringLiteral("link") : QStringLiteral("texto")));
        return;
    }
    if (item->kind == u"audio" && item->transcription) {
        if (QClipboard *area = areaDeTransferenciaDoInbox())
            area->setText(*item->transcription);
        flashStatus(copiado(item->id, QStringLiteral("transcrição")));
        return;
    }
    if (item->kind == u"image") {
        Utils::Async::quandoPronto(
            this, imagemDoItem(*item), [this, id = item->id](const QImage &imagem) {
                if (imagem.isNull()) {
                    flashStatus(kFalhaDaImagemDoInbox);
                    return;
                }
                if (QClipboard *area = areaDeTransferenciaDoInbox())
                    area->setImage(imagem);
                flashStatus(copiado(id, QStringLiteral("imagem")));
            });
        return;
    }
    yankFile(*item);
}

void InboxModel::yankFile(const InboxWebItem &item)
{
    comArquivoLocal(item, kFalhaDoArquivoDoInbox, [this, id = item.id](const QString &arquivo) {
        // What file managers put there when they copy a file, so they paste it as the file.
        const QUrl url = QUrl::fromLocalFile(arquivo);
        auto *dados = new QMimeData;
        dados->setUrls({url});
        dados->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
        if (QClipboard *area = areaDeTransferenciaDoInbox())
            area->setMimeData(dados);
        else
            delete dados;
        flashStatus(copiado(id, QStringLiteral("arquivo")));
    });
}

void InboxModel::comArquivoLocal(const InboxWebItem &item,
                                 const QString &falha,
                                 std::function<void(const QString &arquivo)> fazer)
{
    Utils::Async::quandoPronto(
        this,
        localFile(item),
        [this, falha, fazer = std::move(fazer)](const std::optional<QString> &arquivo) {
            if (!arquivo) {
                flashStatus(falha);
                return;
            }
            fazer(*arquivo);
        });
}

void InboxModel::flashStatus(const QString &texto)
{
    status = texto;
    emit mudou();
    const QPointer<InboxModel> dono(this);
    m_dependencias.agendar(kFlash, [dono, texto] {
        // A different notice set meanwhile stays.
        if (!dono || dono->status != texto)
            return;
        dono->status.reset();
        emit dono->mudou();
    });
}

// --- cursor ----------------------------------------------------------------------------------

void InboxModel::move(int delta)
{
    if (items.isEmpty())
        return;
    selection = std::max(0, std::min(selection + delta, int(items.size()) - 1));
    armedDeleteId.reset();
    emit mudou();
}

void InboxModel::toBottom()
{
    selection = std::max(0, int(items.size()) - 1);
    emit mudou();
}

void InboxModel::handleG(bool shift)
{
    if (shift) {
        toBottom();
        return;
    }
    const double agora = m_dependencias.relogio();
    if (agora - lastG < kJanelaDoGG) {
        selection = 0;
        // A third g starts a new pair.
        lastG = -std::numeric_limits<double>::infinity();
        emit mudou();
    } else {
        lastG = agora;
    }
}

// --- delete and migrate ----------------------------------------------------------------------

void InboxModel::armOrDelete(InboxWebItem item)
{
    if (armedDeleteId != item.id) {
        armedDeleteId = item.id;
        emit mudou();
        const QPointer<InboxModel> dono(this);
        m_dependencias.agendar(kArmarApagar, [dono, id = item.id] {
            if (!dono || dono->armedDeleteId != id)
                return;
            dono->armedDeleteId.reset();
            emit dono->mudou();
        });
        return;
    }
    armedDeleteId.reset();
    emit mudou();
    deleteOnServer(item);
}

void InboxModel::deleteOnServer(InboxWebItem item)
{
    const auto listado = std::find_if(
        items.cbegin(), items.cend(), [&item](const auto &i) { return i.id == item.id; });
    const qsizetype lugar = listado - items.cbegin();
    removeLocal(item.id);
    Utils::Async::quandoPronto(
        this, InboxAPI::deleteItem(item.id), [this, item, lugar](bool apagou) {
            if (apagou)
                return;
            const auto devolta = std::find_if(
                items.cbegin(), items.cend(), [&item](const auto &i) { return i.id == item.id; });
            if (devolta != items.cend()) {
                // A reload listed it again meanwhile: one item per id.
                selection = int(devolta - items.cbegin());
            } else {
                const qsizetype onde = std::min(lugar, items.size());
                items.insert(onde, item);
                selection = int(onde);
            }
            status
                = QStringLiteral("Falha ao apagar #%1 no servidor — item restaurado").arg(item.id);
            emit mudou();
        });
}

void InboxModel::removeLocal(qint64 id)
{
    if (playingId == id)
        stopPlayback();
    items.removeIf([id](const InboxWebItem &i) { return i.id == id; });
    selection = std::max(0, std::min(selection, int(items.size()) - 1));
    emit mudou();
}

QFuture<void> InboxModel::confirmMigration(InboxWebItem item)
{
    auto promessa = std::make_shared<QPromise<void>>();
    promessa->start();
    QFuture<void> resposta = promessa->future();
    Utils::Async::quandoPronto(
        this, InboxAPI::deleteItem(item.id), [this, item, promessa](bool apagou) {
            if (apagou)
                status.reset();
            else
                status
                    = QStringLiteral("#%1 migrado, mas falhou a remoção no servidor").arg(item.id);
            removeLocal(item.id);
            migrating.reset();
            emit mudou();
            promessa->finish();
        });
    return resposta;
}

void InboxModel::openQuenvarPrompt()
{
    const std::optional<InboxWebItem> item = selected();
    if (!item)
        return;
    migrationOpensPrompt = true;
    migrating = item;
    emit mudou();
}
