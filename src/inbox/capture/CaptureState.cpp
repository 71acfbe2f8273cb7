#include "inbox/capture/CaptureState.h"

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/QuandoPronto.h"
#include "base/core/Strings.h"
#include "base/net/HttpClient.h"
#include "inbox/bridge/TrovDatabase.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/clients/Uploader.h"
#include "inbox/dates/DateParser.h"
#include "inbox/settings/AppSettings.h"

namespace {

std::unique_ptr<CaptureState> &instanciaDaCaptura()
{
    static std::unique_ptr<CaptureState> instancia;
    return instancia;
}

// Spaces and tabs (and the other space separators) off both ends.
QString semEspacosNaCaptura(const QString &texto)
{
    return Utils::Strings::trimmedWhitespace(texto);
}

// The same, line breaks included.
QString semBrancosNaCaptura(const QString &texto)
{
    return Utils::Strings::trimmedBy(texto, [](QChar c) {
        return c == u'\t' || c.category() == QChar::Separator_Space
               || Utils::Strings::isLineBreak(c);
    });
}

QFuture<bool> respostaPronta(bool valor)
{
    return QtFuture::makeReadyFuture(valor);
}

// `traduzir` turns the future's result into the answer, on the context's thread.
template <typename T, typename F>
QFuture<bool> quandoRespondida(QObject *contexto, const QFuture<T> &futuro, F traduzir)
{
    auto promessa = std::make_shared<QPromise<bool>>();
    promessa->start();
    QFuture<bool> resposta = promessa->future();
    Utils::Async::quandoPronto(contexto, futuro, [promessa, traduzir](const T &valor) mutable {
        promessa->addResult(traduzir(valor));
        promessa->finish();
    });
    return resposta;
}

// A folder of ours alone: made 0700 when missing; an existing one must be a real folder of
// this user (not a link), and is narrowed to 0700.
bool pastaSoNossa(const QString &caminho)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st = {};
    if (::lstat(nativo.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 07777) == 0700 || ::chmod(nativo.constData(), 0700) == 0;
}

} // namespace

// --- mode names and notifications ----------------------------------------------------------

QString CaptureModes::rawValue(CaptureMode mode)
{
    switch (mode) {
    case CaptureMode::inbox:
        return QStringLiteral("inbox");
    case CaptureMode::task:
        return QStringLiteral("task");
    case CaptureMode::journal:
        return QStringLiteral("journal");
    case CaptureMode::note:
        return QStringLiteral("note");
    case CaptureMode::contact:
        return QStringLiteral("contact");
    case CaptureMode::attachment:
        return QStringLiteral("attachment");
    case CaptureMode::project:
        return QStringLiteral("project");
    case CaptureMode::triage:
        break;
    }
    return QStringLiteral("triage");
}

std::optional<CaptureMode> CaptureModes::fromRawValue(const QString &texto)
{
    for (CaptureMode m : CaptureState::orderedModes())
        if (rawValue(m) == texto)
            return m;
    return std::nullopt;
}

NotificacoesDaCaptura &NotificacoesDaCaptura::shared()
{
    static NotificacoesDaCaptura notificacoes;
    return notificacoes;
}

void NotificacoesDaCaptura::postarPickerKey(const QString &tecla)
{
    emit capturePickerKey(tecla);
    emit postou(capturePickerKeyName, tecla);
}

void NotificacoesDaCaptura::postarFocusSet(CaptureField campo)
{
    emit captureFocusSet(campo);
    emit postou(captureFocusSetName, QVariant::fromValue(campo));
}

void NotificacoesDaCaptura::postarFocusMove(int sentido)
{
    emit captureFocusMove(sentido);
    emit postou(captureFocusMoveName, sentido);
}

void NotificacoesDaCaptura::postarTagsKey(const QString &tecla)
{
    emit captureTagsKey(tecla);
    emit postou(captureTagsKeyName, tecla);
}

void NotificacoesDaCaptura::postarMigrationSetKind(const QString &tipo)
{
    emit migrationSetKind(tipo);
    emit postou(migrationSetKindName, tipo);
}

void NotificacoesDaCaptura::postarMigrationSendQuenvar()
{
    emit migrationSendQuenvar();
    emit postou(migrationSendQuenvarName, QVariant());
}

void NotificacoesDaCaptura::postarMigrationFocusMove(int sentido)
{
    emit migrationFocusMove(sentido);
    emit postou(migrationFocusMoveName, sentido);
}

// --- the state -------------------------------------------------------------------------------

CaptureState &CaptureState::shared()
{
    auto &instancia = instanciaDaCaptura();
    if (!instancia)
        instancia = std::make_unique<CaptureState>();
    return *instancia;
}

void CaptureState::redefinirParaTeste()
{
    instanciaDaCaptura().reset();
}

const QList<CaptureMode> &CaptureState::orderedModes()
{
    static const QList<CaptureMode> modos = {CaptureMode::inbox,
                                             CaptureMode::task,
                                             CaptureMode::journal,
                                             CaptureMode::note,
                                             CaptureMode::contact,
                                             CaptureMode::attachment,
                                             CaptureMode::project,
                                             CaptureMode::triage};
    return modos;
}

const QStringList &CaptureState::draftKeys()
{
    static const QStringList chaves = {
        QStringLiteral("draft.active"),
        QStringLiteral("draft.mode"),
        QStringLiteral("draft.title"),
        QStringLiteral("draft.notes"),
        QStringLiteral("draft.dateText"),
        QStringLiteral("draft.link"),
        QStringLiteral("draft.attachName"),
        QStringLiteral("draft.contactType"),
        QStringLiteral("draft.attachments"),
    };
    return chaves;
}

CaptureState::CaptureState(QObject *parent)
    : QObject(parent)
{}

QDateTime CaptureState::agora() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTime();
}

PreferenciasDoInbox CaptureState::draftStore() const
{
    return PreferenciasDoInbox::padrao();
}

bool CaptureState::hasDraftContent() const
{
    if (phase != CapturePhase::form)
        return false;
    return !title.isEmpty() || !notes.isEmpty() || !dateText.isEmpty() || !link.isEmpty()
           || !attachDisplayName.isEmpty() || !attachments.isEmpty();
}

bool CaptureState::acceptsAttachments() const
{
    return mode == CaptureMode::inbox || mode == CaptureMode::task
           || mode == CaptureMode::attachment;
}

std::optional<QString> CaptureState::datePreview() const
{
    return DateParser::preview(dateText, agora());
}

void CaptureState::choose(CaptureMode novo)
{
    if (novo == CaptureMode::triage) {
        InboxWindow::shared().show();
        // After the event that chose it has been handled.
        QTimer::singleShot(0, this, [] { CapturePanel::shared().hide(false); });
        return;
    }
    mode = novo;
    phase = CapturePhase::form;
    emit mudou();
}

void CaptureState::cycleMode()
{
    if (phase != CapturePhase::form)
        return;
    const QList<CaptureMode> &modos = orderedModes();
    const qsizetype naRoda = modos.size() - 1; // triage is not in the cycle
    qsizetype i = modos.indexOf(mode);
    if (i < 0 || i >= naRoda)
        i = 0;
    mode = modos.at((i + 1) % naRoda);
    emit mudou();
}

void CaptureState::reset()
{
    const bool largou = !attachments.isEmpty();
    clearDraftStorage();
    phase = CapturePhase::select;
    selectHighlight = 0;
    mode = CaptureMode::inbox;
    title.clear();
    notes.clear();
    dateText.clear();
    link.clear();
    selectedProject.reset();
    selectedFlagIds.clear();
    tagFilter.clear();
    tagsFieldFocused = false;
    tagListOpen = false;
    attachments.clear();
    projectCategory = QStringLiteral("professional");
    contactType = QStringLiteral("telefone");
    attachDisplayName.clear();
    selectedFolder.reset();
    status.reset();
    submitting = false;
    confirmingDiscard = false;
    showProjectPicker = false;
    projectFieldFocused = false;
    if (largou && aoLargarAnexos)
        aoLargarAnexos();
    emit mudou();
}

void CaptureState::clearDraftStorage()
{
    PreferenciasDoInbox store = draftStore();
    for (const QString &chave : draftKeys())
        store.remover(chave);
}

void CaptureState::saveDraft()
{
    if (!hasDraftContent()) {
        clearDraftStorage();
        return;
    }
    QStringList caminhos;
    for (const CaptureAttachment &a : std::as_const(attachments))
        caminhos.append(a.url.toLocalFile());
    PreferenciasDoInbox store = draftStore();
    const QVariant valores[] = {
        true,
        CaptureModes::rawValue(mode),
        title,
        notes,
        dateText,
        link,
        attachDisplayName,
        contactType,
        caminhos,
    };
    for (qsizetype i = 0; i < draftKeys().size(); ++i)
        store.definir(draftKeys().at(i), valores[i]);
}

void CaptureState::restoreDraft()
{
    const PreferenciasDoInbox store = draftStore();
    if (!store.booleano(QStringLiteral("draft.active")).value_or(false))
        return;
    mode = CaptureModes::fromRawValue(store.texto(QStringLiteral("draft.mode")).value_or(QString()))
               .value_or(CaptureMode::inbox);
    // A stored "triage" names no form.
    if (mode == CaptureMode::triage)
        mode = CaptureMode::inbox;
    phase = CapturePhase::form;
    const auto texto = [&store](const char *chave) {
        return store.texto(QString::fromLatin1(chave)).value_or(QString());
    };
    title = texto("draft.title");
    notes = texto("draft.notes");
    dateText = texto("draft.dateText");
    link = texto("draft.link");
    attachDisplayName = texto("draft.attachName");
    contactType
        = store.texto(QStringLiteral("draft.contactType")).value_or(QStringLiteral("telefone"));
    attachments.clear();
    for (const QString &caminho :
         store.textos(QStringLiteral("draft.attachments")).value_or(QStringList())) {
        if (!caminho.isEmpty() && QFileInfo::exists(caminho))
            attachments.append({QUuid::createUuid(), QUrl::fromLocalFile(caminho)});
    }
    emit mudou();
}

void CaptureState::addAttachment(const QUrl &url)
{
    if (!acceptsAttachments() || !url.isLocalFile())
        return;
    const bool jaHa = std::any_of(attachments.cbegin(),
                                  attachments.cend(),
                                  [&url](const CaptureAttachment &a) { return a.url == url; });
    if (jaHa)
        return;
    attachments.append({QUuid::createUuid(), url});
    emit mudou();
}

void CaptureState::removerAnexo(const QUuid &id)
{
    const auto it = std::find_if(attachments.cbegin(),
                                 attachments.cend(),
                                 [&id](const CaptureAttachment &a) { return a.id == id; });
    if (it == attachments.cend())
        return;
    const QUrl url = it->url;
    attachments.erase(it);
    if (aoLargarAnexo)
        aoLargarAnexo(url);
    emit mudou();
}

QString CaptureState::pastaDasColagens()
{
    QStringList candidatas;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        candidatas << runtime + QStringLiteral("/quenvar");
    candidatas << QDir::tempPath() + QStringLiteral("/quenvar-") + QString::number(::getuid());
    for (const QString &pasta : std::as_const(candidatas))
        if (pastaSoNossa(pasta))
            return pasta;
    return {};
}

void CaptureState::pasteFileFromClipboard()
{
    if (!acceptsAttachments() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QMimeData *dados = QGuiApplication::clipboard()->mimeData();
    if (!dados)
        return;
    const QList<QUrl> urls = dados->hasUrls() ? dados->urls() : QList<QUrl>();
    if (!urls.isEmpty()
        && std::all_of(urls.cbegin(), urls.cend(), [](const QUrl &u) { return u.isLocalFile(); })) {
        for (const QUrl &u : urls)
            addAttachment(u);
        return;
    }
    if (!dados->hasImage())
        return;
    const QImage imagem = qvariant_cast<QImage>(dados->imageData());
    QByteArray png;
    QBuffer saida(&png);
    if (imagem.isNull() || !saida.open(QIODevice::WriteOnly) || !imagem.save(&saida, "PNG"))
        return;
    const QString pasta = pastaDasColagens();
    if (pasta.isEmpty())
        return;
    const QString base
        = pasta + QStringLiteral("/clipboard-") + QString::number(agora().toSecsSinceEpoch());
    // Claimed by creating the file: a taken name (an earlier paste of this second, or anything
    // planted there) moves on to the next one.
    for (int n = 1; n <= 1000; ++n) {
        const QString caminho
            = base + (n > 1 ? u'-' + QString::number(n) : QString()) + QStringLiteral(".png");
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (arquivo.exists() || QFileInfo(caminho).isSymLink())
                continue;
            return;
        }
        const bool gravou = arquivo.write(png) == png.size() && arquivo.flush();
        arquivo.close();
        if (!gravou) {
            arquivo.remove();
            return;
        }
        addAttachment(QUrl::fromLocalFile(caminho));
        return;
    }
}

// --- submission ------------------------------------------------------------------------------

QFuture<bool> CaptureState::submit()
{
    if (submitting)
        return respostaPronta(false);
    submitting = true;
    emit mudou();
    QFuture<bool> caminho;
    switch (mode) {
    case CaptureMode::inbox:
        caminho = submitInbox();
        break;
    case CaptureMode::task:
        caminho = submitTask();
        break;
    case CaptureMode::journal:
        caminho = submitJournal();
        break;
    case CaptureMode::note:
        caminho = respostaPronta(submitNote());
        break;
    case CaptureMode::contact:
        caminho = respostaPronta(submitContact());
        break;
    case CaptureMode::attachment:
        caminho = respostaPronta(submitAttachment());
        break;
    case CaptureMode::project:
        caminho = submitProject();
        break;
    case CaptureMode::triage:
        caminho = respostaPronta(false);
        break;
    }
    return quandoRespondida(this, caminho, [this](bool chegou) {
        if (chegou)
            clearDraftStorage();
        submitting = false;
        emit mudou();
        return chegou;
    });
}

QFuture<bool> CaptureState::submitInbox()
{
    QStringList partes;
    for (const QString &p :
         {semBrancosNaCaptura(title), semBrancosNaCaptura(notes), semEspacosNaCaptura(link)})
        if (!p.isEmpty())
            partes.append(p);
    const QString texto = partes.join(u'\n');
    if (texto.isEmpty() && attachments.isEmpty())
        return respostaPronta(false);

    struct Envio
    {
        std::shared_ptr<QPromise<bool>> promessa = std::make_shared<QPromise<bool>>();
        int falhas = 0;
        // What did not go, by the name the person knows it: the text, or a file's name.
        QStringList falharam;
        QStringList arquivos;
    };
    auto envio = std::make_shared<Envio>();
    envio->promessa->start();
    QFuture<bool> resposta = envio->promessa->future();

    const QPointer<CaptureState> self(this);
    auto terminar = [self, envio] {
        if (!self)
            return;
        // An address no token may go to fails every file the same way: that is the news.
        const std::optional<QString> recusa
            = HttpClient::recusaDoToken(AppSettings::shared().apiUrl());
        if (envio->falhas > 0)
            self->status = recusa.value_or(
                trPlural(envio->falhas,
                         QStringLiteral("%@ item não foi enviado ao inbox: %@."),
                         QStringLiteral("%@ itens não foram enviados ao inbox: %@."),
                         QString::number(envio->falhas),
                         envio->falharam.join(QStringLiteral(", "))));
        else
            self->status.reset();
        envio->promessa->addResult(envio->falhas == 0);
        envio->promessa->finish();
    };
    // One file after the other, in list order. The function holds itself weakly; each upload
    // in flight holds it, so the chain lives exactly as long as it runs.
    auto proximo = std::make_shared<std::function<void()>>();
    *proximo = [self, envio, terminar, fraco = std::weak_ptr(proximo)] {
        const auto este = fraco.lock();
        if (!self || !este)
            return;
        if (envio->arquivos.isEmpty()) {
            terminar();
            return;
        }
        const QString arquivo = envio->arquivos.takeFirst();
        Utils::Async::quandoPronto(self.data(),
                                   Uploader::sendFile(arquivo, std::nullopt, QString()),
                                   [envio, este, arquivo](bool aceito) {
                                       if (!aceito) {
                                           ++envio->falhas;
                                           envio->falharam.append(QFileInfo(arquivo).fileName());
                                           Log::write(QStringLiteral("captura: envio ao inbox "
                                                                     "falhou — ")
                                                      + arquivo);
                                       }
                                       (*este)();
                                   });
    };
    // The list is read once the text is sent, so files added meanwhile go too.
    auto enviarArquivos = [self, envio, proximo] {
        if (!self)
            return;
        for (const CaptureAttachment &a : std::as_const(self->attachments))
            envio->arquivos.append(a.url.toLocalFile());
        (*proximo)();
    };
    if (texto.isEmpty()) {
        enviarArquivos();
    } else {
        Utils::Async::quandoPronto(
            this, Uploader::sendText(texto), [envio, enviarArquivos](bool ok) {
                if (!ok) {
                    ++envio->falhas;
                    envio->falharam.append(traduzido(QStringLiteral("o texto")));
                    Log::write(QStringLiteral("captura: envio do texto ao inbox falhou"));
                }
                enviarArquivos();
            });
    }
    return resposta;
}

QFuture<bool> CaptureState::submitTask()
{
    const QString titulo = semEspacosNaCaptura(title);
    if (titulo.isEmpty())
        return respostaPronta(false);
    Quenvar::Projeto projeto;
    if (selectedProject) {
        projeto = *selectedProject;
    } else {
        projeto.id = QStringLiteral("prj-semprojeto");
        projeto.nome = QStringLiteral("Sem projeto");
        projeto.pasta = Quenvar::casa() + QStringLiteral("/.quenvar/sem-projeto");
    }
    const std::optional<DateParser::ComHora> vence = DateParser::parseWithTime(dateText, agora());
    QString linkDaTarefa = semEspacosNaCaptura(link);
    for (const CaptureAttachment &a : std::as_const(attachments)) {
        const QString origem = a.url.toLocalFile();
        const std::optional<QString> copia = Quenvar::copiar(origem, projeto);
        if (!copia) {
            status = QStringLiteral("Não consegui copiar ") + QFileInfo(origem).fileName();
            return respostaPronta(false);
        }
        if (linkDaTarefa.isEmpty())
            linkDaTarefa = *copia;
    }
    const QFuture<Result<void>> registro = Quenvar::criarTarefa(
        titulo, projeto.id, vence, selectedFlagIds, linkDaTarefa, semBrancosNaCaptura(notes));
    return quandoRespondida(this, registro, [this](const Result<void> &r) {
        if (!r)
            status = r.message();
        return r.ok();
    });
}

QFuture<bool> CaptureState::submitJournal()
{
    const QString texto = semEspacosNaCaptura(title);
    if (texto.isEmpty())
        return respostaPronta(false);
    const QDateTime agoraMesmo = agora();
    const QDateTime dia = DateParser::parse(dateText, agoraMesmo).value_or(agoraMesmo);
    QString entrada
        = QStringLiteral("- ") + agoraMesmo.toString(QStringLiteral("HH:mm")) + u' ' + texto;
    for (const QString &pedaco : notes.split(u'\n', Qt::SkipEmptyParts)) {
        const QString item = semEspacosNaCaptura(pedaco);
        if (!item.isEmpty())
            entrada += QStringLiteral("\n  - ") + item;
    }
    // The database may stay busy for seconds: never on the main thread.
    return QtConcurrent::run([dia, entrada] { return TrovDatabase::appendJournal(dia, entrada); });
}

bool CaptureState::submitNote()
{
    const QString titulo = semEspacosNaCaptura(title);
    if (titulo.isEmpty())
        return false;
    const std::optional<Quenvar::Projeto> projeto
        = Quenvar::projeto(QStringLiteral("Material de Referência"));
    if (!projeto) {
        status = QStringLiteral("Projeto Material de Referência não está no Tarvix");
        return false;
    }
    return Quenvar::escreverNota(*projeto, titulo, notes).has_value();
}

bool CaptureState::submitContact()
{
    const QString nome = semEspacosNaCaptura(title);
    const QString valor = semEspacosNaCaptura(link);
    if (nome.isEmpty() || valor.isEmpty())
        return false;
    const Result<void> feito = Quenvar::acrescentarContato(nome, valor, contactType);
    if (!feito)
        status = feito.message();
    return feito.ok();
}

bool CaptureState::submitAttachment()
{
    const QString linkDoAnexo = semEspacosNaCaptura(link);
    if (attachments.isEmpty() && linkDoAnexo.isEmpty())
        return false;
    const std::optional<Quenvar::Projeto> projeto
        = selectedProject ? selectedProject : Quenvar::projeto(QStringLiteral("Temp"));
    if (!projeto)
        return false;
    const QString nome = semEspacosNaCaptura(attachDisplayName);
    if (!linkDoAnexo.isEmpty()) {
        const Result<void> escrito = Quenvar::acrescentarLink(
            nome.isEmpty() ? linkDoAnexo : nome, linkDoAnexo, *projeto, selectedFolder);
        if (!escrito) {
            status = escrito.message();
            return false;
        }
        if (attachments.isEmpty())
            return true;
    }
    QStringList copias;
    QStringList falharam;
    for (const CaptureAttachment &a : std::as_const(attachments)) {
        const QString origem = a.url.toLocalFile();
        if (const auto copia = Quenvar::copiar(origem, *projeto, selectedFolder)) {
            copias.append(*copia);
        } else {
            falharam.append(QFileInfo(origem).fileName());
            Log::write(QStringLiteral("captura: não copiei ") + origem + QStringLiteral(" para ")
                       + projeto->nome);
        }
    }
    if (falharam.isEmpty()) {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::clipboard()->setText(copias.join(u'\n'));
        return true;
    }
    status = trPlural(int(falharam.size()),
                      QStringLiteral("%@ arquivo não foi copiado: %@."),
                      QStringLiteral("%@ arquivos não foram copiados: %@."),
                      QString::number(falharam.size()),
                      falharam.join(QStringLiteral(", ")));
    return false;
}

QFuture<bool> CaptureState::submitProject()
{
    const QString nome = semEspacosNaCaptura(title);
    if (nome.isEmpty())
        return respostaPronta(false);
    if (Quenvar::projeto(nome)) {
        status = QStringLiteral("Já existe um projeto ") + nome;
        return respostaPronta(false);
    }
    return quandoRespondida(
        this,
        Quenvar::criarProjeto(nome, projectCategory, semBrancosNaCaptura(notes)),
        [this](const Result<void> &r) {
            if (!r)
                status = r.message();
            return r.ok();
        });
}
