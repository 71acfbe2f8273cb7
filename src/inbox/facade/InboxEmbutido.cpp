#include "inbox/facade/InboxEmbutido.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include "base/core/PonteDoInbox.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/clients/Uploader.h"
#include "inbox/folder/FolderWatcher.h"
#include "inbox/keyboard/TecladoDoInbox.h"
#include "inbox/settings/AppSettings.h"
#include "platform/ContainerDoGrupo.h"

namespace {

bool g_inboxIniciado = false;

void naPrincipal(std::function<void()> corpo)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        corpo();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(corpo), Qt::QueuedConnection);
}

// The manifest's file, when it is a regular file lying inside the staging folder (all that
// the hand-over writes): the manifest is anyone's to write, and what it names gets uploaded or
// copied into projects.
std::optional<QString> arquivoDaPreparacao(const QString &caminho, const QString &preparacao)
{
    const QFileInfo info(caminho);
    if (!info.isAbsolute() || !info.isFile())
        return std::nullopt;
    const QString canonico = info.canonicalFilePath();
    if (canonico.isEmpty() || !canonico.startsWith(preparacao + u'/'))
        return std::nullopt;
    return caminho;
}

} // namespace

QString InboxEmbutido::atalhoDaCaptura()
{
    return PonteDoInbox::atalhoDaCaptura();
}

void InboxEmbutido::setAtalhoDaCaptura(const QString &texto)
{
    PonteDoInbox::setAtalhoDaCaptura(texto);
}

bool InboxEmbutido::configurado()
{
    return AppSettings::shared().configured();
}

QString InboxEmbutido::pastaMonitorada()
{
    return configurado() ? AppSettings::shared().folderPath() : QString();
}

void InboxEmbutido::iniciar(int portaLocal)
{
    EnderecoLocal::porta = portaLocal;
    naPrincipal([] {
        AppSettings::shared();
        PonteDoInbox::definirConfigurado(&InboxEmbutido::configurado);
        PonteDoInbox::definirPastaMonitorada(&InboxEmbutido::pastaMonitorada);
        PonteDoInbox::definirAberturas(&InboxEmbutido::abrirCaptura, &InboxEmbutido::abrirInbox);
        PonteDoInbox::definirSituacaoDaPasta(&InboxEmbutido::situacaoDaPasta);
        PonteDoInbox::definirReaplicarAjustes(&InboxEmbutido::reaplicarAjustes);
        if (!g_inboxIniciado) {
            g_inboxIniciado = true;
            TecladoDoInbox::instalar();
            CaptureState::shared().restoreDraft();
        }
        if (configurado())
            FolderWatcher::shared().restart(AppSettings::shared().folderPath());
    });
}

void InboxEmbutido::alternarCaptura()
{
    naPrincipal([] {
        CapturePanel &painel = CapturePanel::shared();
        if (painel.isVisible())
            painel.hide(false);
        else
            painel.show();
    });
}

void InboxEmbutido::abrirCaptura()
{
    naPrincipal([] { CapturePanel::shared().show(); });
}

void InboxEmbutido::abrirInbox()
{
    naPrincipal([] { InboxWindow::shared().show(); });
}

QFuture<bool> InboxEmbutido::enviar(const QString &arquivo, const QString &nota)
{
    return Uploader::sendFile(arquivo, std::nullopt, nota);
}

void InboxEmbutido::aoEncerrar()
{
    naPrincipal([] {
        CaptureState &estado = CaptureState::shared();
        if (estado.phase == CapturePhase::form)
            estado.saveDraft();
    });
}

void InboxEmbutido::reaplicarAjustes()
{
    naPrincipal([] {
        if (configurado())
            FolderWatcher::shared().restart(AppSettings::shared().folderPath());
        else
            FolderWatcher::shared().stop();
        if (aoMudarAjustes)
            aoMudarAjustes();
    });
}

std::optional<QString> InboxEmbutido::situacaoDaPasta()
{
    const FolderWatcher &vigia = FolderWatcher::shared();
    if (vigia.pendingCount() >= 1)
        return QString::number(vigia.pendingCount()) + QStringLiteral(" na pasta aguardando envio");
    return vigia.lastResult();
}

void InboxEmbutido::consumirCompartilhamento()
{
    naPrincipal([] {
        const std::optional<QString> container = ContainerDoGrupo::localizar();
        if (!container)
            return;
        const QString caminhoDoManifesto = *container + QStringLiteral("/share-manifest.json");
        QFile manifesto(caminhoDoManifesto);
        if (!manifesto.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = manifesto.readAll();
        manifesto.close();
        QJsonParseError erro{};
        const QJsonDocument documento = QJsonDocument::fromJson(bytes, &erro);
        if (erro.error != QJsonParseError::NoError || !documento.isObject())
            return;
        QFile::remove(caminhoDoManifesto);

        const QJsonObject raiz = documento.object();
        QStringList arquivos;
        const QJsonValue listados = raiz.value(QStringLiteral("files"));
        if (listados.isArray()) {
            const QJsonArray lista = listados.toArray();
            const bool soTextos = std::all_of(
                lista.cbegin(), lista.cend(), [](const QJsonValue &v) { return v.isString(); });
            if (soTextos)
                for (const QJsonValue &v : lista)
                    arquivos.append(v.toString());
        }
        const QJsonValue textoDoManifesto = raiz.value(QStringLiteral("text"));
        const QString texto = textoDoManifesto.isString() ? textoDoManifesto.toString() : QString();

        CaptureState &estado = CaptureState::shared();
        CaptureField foco = CaptureField::notes;
        if (!arquivos.isEmpty()) {
            estado.choose(CaptureMode::attachment);
            const QFileInfo preparacao(*container + QStringLiteral("/share-staging"));
            const QString pastaPreparada = preparacao.canonicalFilePath();
            for (const QString &caminho : std::as_const(arquivos)) {
                if (pastaPreparada.isEmpty())
                    break;
                if (const auto arquivo = arquivoDaPreparacao(caminho, pastaPreparada))
                    estado.addAttachment(QUrl::fromLocalFile(*arquivo));
            }
            if (!texto.isEmpty())
                estado.link = texto;
            foco = CaptureField::attachName;
        } else {
            estado.choose(CaptureMode::inbox);
            estado.title = texto;
        }
        estado.avisar();
        CapturePanel::shared().show();
        QTimer::singleShot(
            200, &estado, [foco] { NotificacoesDaCaptura::shared().postarFocusSet(foco); });
    });
}

QString InboxEmbutido::diagnostico()
{
    const AppSettings &ajustes = AppSettings::shared();
    const auto palavra
        = [](bool ok) { return ok ? QStringLiteral("ok") : QStringLiteral("faltando"); };
    const QString pasta = ajustes.folderPath();
    const bool achada = !pasta.isEmpty() && QFileInfo(pasta).exists();
    return QStringLiteral("token: ") + palavra(!ajustes.token().isEmpty())
           + QStringLiteral(" · tarefas: ") + palavra(!ajustes.quenvarToken().isEmpty())
           + QStringLiteral(" · pasta: ")
           + (achada ? QStringLiteral("achada") : QStringLiteral("não achada"))
           + QStringLiteral(" · grupo: ")
           + (ContainerDoGrupo::localizar() ? QStringLiteral("ok") : QStringLiteral("sem acesso"));
}

void InboxEmbutido::redefinirParaTeste()
{
    g_inboxIniciado = false;
    registrar = nullptr;
    usaTranscricaoLocal = [] { return false; };
    transcreverNoMac = [](const QUrl &, const RespostaDaTranscricao &resposta) {
        if (resposta)
            resposta(std::nullopt);
    };
    aoAbrirAjustes = nullptr;
    aoAnotarImagem = nullptr;
    aoMudarAjustes = nullptr;
    EnderecoLocal::porta = EnderecoLocal::kPortaPadrao;
    PonteDoInbox::definirConfigurado({});
    PonteDoInbox::definirPastaMonitorada({});
    PonteDoInbox::definirAberturas({}, {});
    PonteDoInbox::definirSituacaoDaPasta({});
    PonteDoInbox::definirReaplicarAjustes({});
}
