#include "inbox/facade/InboxEmbutido.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Traducao.h"
#include "base/core/PonteDoInbox.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/clients/Uploader.h"
#include "inbox/folder/FolderWatcher.h"
#include "inbox/keyboard/TecladoDoInbox.h"
#include "inbox/settings/AppSettings.h"
#include "inbox/settings/PreferenciasDoInbox.h"
#include "platform/ContainerDoGrupo.h"
#include "platform/UserDefaults.h"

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

// At most this many files of one shared folder become attachments; the rest are named.
constexpr int kArquivosDeUmaPasta = 200;

// What one manifest entry gives the capture: the files to attach and, for the notice, what
// could not be taken.
struct Tomada
{
    QStringList arquivos;
    QStringList recusados;
};

// The entry as the notice names it: its place in its share's folder (or in the staging
// folder, where earlier hand-overs staged), or the path as given.
QString nomeNaPreparacao(const QString &caminho, const QString &preparacao)
{
    const QString limpo = QDir::cleanPath(caminho);
    if (!limpo.startsWith(preparacao + u'/'))
        return caminho;
    const QString relativo = limpo.mid(preparacao.size() + 1);
    // A share's own folder is named by its time and process: "1765000000000-4242".
    static const QRegularExpression daVez(QStringLiteral("^\\d+-\\d+(-\\d+)?/"));
    const QRegularExpressionMatch achado = daVez.match(relativo);
    return achado.hasMatch() ? relativo.mid(achado.capturedLength()) : relativo;
}

// Why an entry is not taken for where it lies, or nothing when its real place is inside the
// staging folder. The manifest is anyone's to write, and what it names gets uploaded or
// copied into projects, so nothing outside the folder (also through a link inside it) is taken.
std::optional<QString> recusaDoLugar(const QFileInfo &info, const QString &preparacao)
{
    if (!info.exists() && !info.isSymLink())
        return ::tr(QStringLiteral("sumiu antes de ser anexado"));
    const QString canonico = info.canonicalFilePath();
    if (canonico.isEmpty() || !canonico.startsWith(preparacao + u'/'))
        return ::tr(QStringLiteral("fora da pasta do compartilhamento"));
    return std::nullopt;
}

std::optional<QString> recusaDoArquivo(const QFileInfo &info, const QString &preparacao)
{
    if (const auto recusa = recusaDoLugar(info, preparacao))
        return recusa;
    if (!info.isFile())
        return ::tr(QStringLiteral("não é um arquivo comum"));
    return std::nullopt;
}

// A shared folder arrives as its files: a capture attachment and an upload each carry one
// regular file, so the folder's files (in its subfolders too, in name order) are attached
// one by one where they lie.
void tomarPasta(const QString &pasta, const QString &preparacao, Tomada &tomada)
{
    QStringList achados;
    QDirIterator it(pasta,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink())
            continue;
        achados.append(caminho);
    }
    std::sort(achados.begin(), achados.end());
    const QString nome = nomeNaPreparacao(pasta, preparacao);
    if (achados.isEmpty()) {
        tomada.recusados.append(::tr(QStringLiteral("%@ (pasta vazia)"), nome));
        return;
    }
    int tomados = 0;
    int alemDoLimite = 0;
    for (const QString &caminho : std::as_const(achados)) {
        if (const auto recusa = recusaDoArquivo(QFileInfo(caminho), preparacao)) {
            tomada.recusados.append(nomeNaPreparacao(caminho, preparacao) + QStringLiteral(" (")
                                    + *recusa + u')');
        } else if (tomados < kArquivosDeUmaPasta) {
            tomada.arquivos.append(caminho);
            ++tomados;
        } else {
            ++alemDoLimite;
        }
    }
    if (alemDoLimite > 0)
        tomada.recusados.append(
            ::trPlural(alemDoLimite,
                       QStringLiteral("%@: mais %@ arquivo além dos %@ primeiros"),
                       QStringLiteral("%@: mais %@ arquivos além dos %@ primeiros"),
                       nome,
                       QString::number(alemDoLimite),
                       QString::number(kArquivosDeUmaPasta)));
}

// One manifest entry: a file, a folder's files, or the reason nothing of it is taken.
void tomar(const QString &caminho, const QString &preparacao, Tomada &tomada)
{
    const QFileInfo info(caminho);
    std::optional<QString> recusa = info.isAbsolute()
                                        ? recusaDoLugar(info, preparacao)
                                        : ::tr(QStringLiteral("fora da pasta do compartilhamento"));
    if (!recusa && info.isDir()) {
        tomarPasta(caminho, preparacao, tomada);
        return;
    }
    if (!recusa)
        recusa = recusaDoArquivo(info, preparacao);
    if (recusa)
        tomada.recusados.append(nomeNaPreparacao(caminho, preparacao) + QStringLiteral(" (")
                                + *recusa + u')');
    else
        tomada.arquivos.append(caminho);
}

// Beside each share's folder in the staging folder once the application has taken the share:
// "<folder>.tomado". Only such a folder is ever removed, so a share still being staged, or one
// whose hand-over never arrived, keeps its files.
const QString kMarcaDeTomada = QStringLiteral(".tomado");

// The share's folder a staged file lies in (the first part of its path below the staging
// folder); empty for a file staged directly in it, as earlier hand-overs did.
QString pastaDoCompartilhamento(const QString &canonico, const QString &preparacao)
{
    if (!canonico.startsWith(preparacao + u'/'))
        return {};
    const QString relativo = canonico.mid(preparacao.size() + 1);
    const qsizetype barra = relativo.indexOf(u'/');
    return barra < 0 ? QString() : relativo.left(barra);
}

void marcarTomadas(const QStringList &arquivos, const QString &preparacao)
{
    QSet<QString> pastas;
    for (const QString &arquivo : arquivos)
        pastas.insert(
            pastaDoCompartilhamento(QFileInfo(arquivo).canonicalFilePath(), preparacao));
    pastas.remove(QString());
    for (const QString &pasta : std::as_const(pastas)) {
        QFile marca(preparacao + u'/' + pasta + kMarcaDeTomada);
        if (marca.open(QIODevice::WriteOnly | QIODevice::Append))
            marca.close();
    }
}

// Removes the folders of shares already taken that nothing points into any more: neither an
// attachment of the capture nor the stored draft. With a preferences file that does not read
// the draft is unknown, so nothing is removed.
void limparCompartilhamentosTomados(const QString &preparacao)
{
    if (preparacao.isEmpty())
        return;
    const PreferenciasDoInbox preferencias = PreferenciasDoInbox::padrao();
    if (UserDefaults::falhaDoArquivo(preferencias.arquivo()))
        return;
    QStringList apontados = preferencias.textos(QStringLiteral("draft.attachments"))
                                .value_or(QStringList());
    for (const CaptureAttachment &anexo : std::as_const(CaptureState::shared().attachments))
        apontados.append(anexo.url.toLocalFile());
    QSet<QString> emUso;
    for (const QString &caminho : std::as_const(apontados))
        emUso.insert(pastaDoCompartilhamento(QFileInfo(caminho).canonicalFilePath(), preparacao));
    const QStringList marcas = QDir(preparacao).entryList(
        {QLatin1Char('*') + kMarcaDeTomada}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &marca : marcas) {
        const QString nome = marca.chopped(kMarcaDeTomada.size());
        // "." and ".." would name the staging folder itself or the container.
        if (nome.isEmpty() || nome == u"." || nome == u".." || emUso.contains(nome))
            continue;
        const QString pasta = preparacao + u'/' + nome;
        const QFileInfo info(pasta);
        if (info.isDir() && !info.isSymLink() && !QDir(pasta).removeRecursively())
            continue;
        QFile::remove(preparacao + u'/' + marca);
    }
}

// The staged copy of a file taken off the capture, when it lies in the folder of a share
// already taken: a file the person attached from elsewhere is theirs, and a share still being
// staged keeps its files. The share's folder goes once nothing points into it.
void largarCopiaPreparada(const QString &arquivo, const QString &preparacao)
{
    if (preparacao.isEmpty())
        return;
    const QFileInfo info(arquivo);
    const QString canonico = info.canonicalFilePath();
    const QString pasta = pastaDoCompartilhamento(canonico, preparacao);
    if (pasta.isEmpty() || pasta == u"." || pasta == u".." || info.isSymLink() || !info.isFile()
        || !QFileInfo::exists(preparacao + u'/' + pasta + kMarcaDeTomada))
        return;
    QFile::remove(canonico);
    limparCompartilhamentosTomados(preparacao);
}

// The staging folder's real place, or empty when there is none.
QString preparacaoCanonica()
{
    const std::optional<QString> container = ContainerDoGrupo::localizar();
    if (!container)
        return {};
    return QFileInfo(*container + QStringLiteral("/share-staging")).canonicalFilePath();
}

// The texts of a list; each entry that is no text goes to `outros` as its JSON.
QStringList listaDeTextos(const QJsonValue &valor, QStringList *outros = nullptr)
{
    QStringList out;
    if (!valor.isArray())
        return out;
    for (const QJsonValue &v : valor.toArray()) {
        if (v.isString())
            out.append(v.toString());
        else if (outros)
            outros->append(QString::fromUtf8(
                QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).chopped(1).mid(1)));
    }
    return out;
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

void InboxEmbutido::instalarAjustes()
{
    AppSettings::instalarNaPonte();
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
        CaptureState::aoLargarAnexos = [] { limparCompartilhamentosTomados(preparacaoCanonica()); };
        CaptureState::aoLargarAnexo = [](const QUrl &url) {
            largarCopiaPreparada(url.toLocalFile(), preparacaoCanonica());
        };
        if (!g_inboxIniciado) {
            g_inboxIniciado = true;
            TecladoDoInbox::instalar();
            CaptureState::shared().restoreDraft();
            limparCompartilhamentosTomados(preparacaoCanonica());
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
        CaptureState::aoLargarAnexos = [] { limparCompartilhamentosTomados(preparacaoCanonica()); };
        CaptureState::aoLargarAnexo = [](const QUrl &url) {
            largarCopiaPreparada(url.toLocalFile(), preparacaoCanonica());
        };
        const std::optional<QString> container = ContainerDoGrupo::localizar();
        if (!container)
            return;
        const QString caminhoDoManifesto = *container + QStringLiteral("/share-manifest.json");
        const ArquivoIlegivel::Leitura lida
            = ArquivoIlegivel::ler(caminhoDoManifesto, [](const QByteArray &bytes) {
                  return QJsonDocument::fromJson(bytes).isObject();
              });
        CaptureState &estado = CaptureState::shared();
        if (lida.ilegivel()) {
            // Kept for whoever wrote it; the person learns the share did not arrive and why.
            const QString aviso = ArquivoIlegivel::aviso(*lida.falha);
            if (registrar)
                registrar(QStringLiteral("compartilhamento: ") + aviso);
            estado.status = aviso;
            estado.avisar();
            CapturePanel::shared().show();
            return;
        }
        if (lida.estado != ArquivoIlegivel::Leitura::Estado::lido)
            return;

        const QJsonObject raiz = QJsonDocument::fromJson(lida.bytes).object();
        QStringList semCaminho;
        const QStringList arquivos
            = listaDeTextos(raiz.value(QStringLiteral("files")), &semCaminho);
        const QJsonValue textoDoManifesto = raiz.value(QStringLiteral("text"));
        const QString texto = textoDoManifesto.isString() ? textoDoManifesto.toString() : QString();
        // What the hand-over itself could not stage, which only the notice can still tell.
        QStringList recusados;
        const QJsonObject motivos = raiz.value(QStringLiteral("motivos")).toObject();
        const auto porque = [&motivos](const QString &item) {
            const QString motivo = motivos.value(item).toString();
            if (motivo == u"pastaIlegivel")
                return ::tr(QStringLiteral("pasta ilegível"));
            if (motivo == u"arquivoIlegivel")
                return ::tr(QStringLiteral("arquivo ilegível"));
            if (motivo == u"naoRegular")
                return ::tr(QStringLiteral("não é um arquivo comum"));
            return ::tr(QStringLiteral("o compartilhamento não conseguiu copiar"));
        };
        for (const QString &item : listaDeTextos(raiz.value(QStringLiteral("failed"))))
            recusados.append(item + QStringLiteral(" (") + porque(item) + u')');
        for (const QString &item : std::as_const(semCaminho))
            recusados.append(item + QStringLiteral(" (") + ::tr(QStringLiteral("não é um caminho"))
                             + u')');

        CaptureField foco = CaptureField::notes;
        if (!arquivos.isEmpty()) {
            estado.choose(CaptureMode::attachment);
            const QFileInfo preparacao(*container + QStringLiteral("/share-staging"));
            const QString pastaPreparada = preparacao.canonicalFilePath();
            Tomada tomada;
            for (const QString &caminho : std::as_const(arquivos)) {
                if (pastaPreparada.isEmpty())
                    tomada.recusados.append(
                        caminho + QStringLiteral(" (")
                        + ::tr(QStringLiteral("fora da pasta do compartilhamento")) + u')');
                else
                    tomar(caminho, pastaPreparada, tomada);
            }
            for (const QString &arquivo : std::as_const(tomada.arquivos))
                estado.addAttachment(QUrl::fromLocalFile(arquivo));
            marcarTomadas(tomada.arquivos, pastaPreparada);
            recusados += tomada.recusados;
            if (!texto.isEmpty())
                estado.link = texto;
            foco = CaptureField::attachName;
        } else {
            estado.choose(CaptureMode::inbox);
            estado.title = texto;
        }
        if (!recusados.isEmpty()) {
            const QString aviso
                = ::tr(QStringLiteral("Não anexado: %@"), recusados.join(QStringLiteral("; ")));
            estado.status = aviso;
            if (registrar)
                registrar(QStringLiteral("compartilhamento: ") + aviso);
        }
        // Only now that its items are in the capture state is the hand-over taken; a failed
        // delete is ignored, and a second share URL finds nothing new.
        QFile::remove(caminhoDoManifesto);
        // This share's files are in the capture now; earlier taken shares nothing points
        // into any more can go.
        limparCompartilhamentosTomados(preparacaoCanonica());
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
