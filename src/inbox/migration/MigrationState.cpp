#include "inbox/migration/MigrationState.h"

#include <algorithm>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTimer>

#include "base/core/QuandoPronto.h"
#include "base/core/Strings.h"
#include "base/history/Texto.h"
#include "base/net/HttpClient.h"
#include "inbox/clients/Transporte.h"
#include "inbox/dates/DateParser.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/ocr/TextoDaImagem.h"
#include "inbox/settings/AppSettings.h"
#include "inbox/window/InboxModel.h"
#include "platform/RegistroDoSistema.h"

namespace {

constexpr int kEsperaDaEntregaS = 15;

const QString kReferenciaPadrao = QStringLiteral("Material de Referência");
const QString kNaoGravou = QStringLiteral("Não gravou: ");
const QString kErroDeEscritaDaMigracao = QStringLiteral("Não foi possível gravar o arquivo.");
const QString kFalhaDoDownload = QStringLiteral("Falha ao baixar o arquivo do servidor.");

bool emBranco(const QString &texto)
{
    return Utils::Strings::trimmedSpacesAndTabs(texto).isEmpty();
}

Quenvar::Projeto semProjeto()
{
    return {QStringLiteral("prj-semprojeto"),
            QStringLiteral("Sem projeto"),
            Quenvar::casa() + QStringLiteral("/.quenvar/sem-projeto"),
            false};
}

// The body as UTF-8 text, "?" when it is not.
QString corpoComoTexto(const QByteArray &corpo)
{
    QStringDecoder decodificador(QStringDecoder::Utf8);
    const QString texto = decodificador(corpo);
    return decodificador.hasError() ? QStringLiteral("?") : texto;
}

QFuture<void> pronto()
{
    return QtFuture::makeReadyFuture();
}

std::shared_ptr<QPromise<void>> novaPromessa()
{
    auto promessa = std::make_shared<QPromise<void>>();
    promessa->start();
    return promessa;
}

} // namespace

MigrationState::MigrationState(InboxWebItem item_,
                               InboxModel &model,
                               DictationModel &dictation,
                               std::shared_ptr<Ambiente> ambiente,
                               QObject *parent)
    : QObject(parent)
    , item(std::move(item_))
    , title(defaultTitle(item))
    , notes(defaultNotes(item))
    , m_model(model)
    , m_dictation(dictation)
    , m_ambiente(ambiente ? std::move(ambiente) : Ambiente::doSistema())
{}

namespace {

// What the form's later turns run must still check that the form is there.
class AmbienteDaMigracaoNoSistema final : public MigrationState::Ambiente
{
public:
    void depois(std::function<void()> tarefa) override
    {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(tarefa));
    }
    void copiar(const QString &texto) override { QGuiApplication::clipboard()->setText(texto); }
};

} // namespace

std::shared_ptr<MigrationState::Ambiente> MigrationState::Ambiente::doSistema()
{
    return std::make_shared<AmbienteDaMigracaoNoSistema>();
}

MigrationState::~MigrationState() = default;

// --- texts and rules -------------------------------------------------------------------------

QString MigrationState::defaultTitle(const InboxWebItem &item)
{
    if (item.displayName)
        return *item.displayName;
    const QStringList linhas = item.text.value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    if (linhas.isEmpty())
        return {};
    return Texto::primeiros(linhas.first(), kCorteDoTitulo);
}

QString MigrationState::defaultNotes(const InboxWebItem &item)
{
    if (item.transcription)
        return *item.transcription;
    return item.text.value_or(QString());
}

QString MigrationState::projectPlaceholder() const
{
    if (kind == u"note" || kind == u"attachment")
        return QStringLiteral("Projeto (padrão: Material de Referência)");
    if (kind == u"contact")
        return QStringLiteral("Projeto (padrão: Contatos)");
    return QStringLiteral("Projeto (padrão: Inbox)");
}

QString MigrationState::titlePlaceholder() const
{
    return kind == u"contact" ? QStringLiteral("Nome") : QStringLiteral("Título");
}

QString MigrationState::contactPlaceholder() const
{
    return contactType == u"telefone" ? QStringLiteral("Número (+55…)")
                                      : QStringLiteral("URL do contato");
}

QList<MigrationField> MigrationState::fieldOrder() const
{
    QList<MigrationField> ordem;
    if (!selectedProject)
        ordem << MigrationField::project;
    if (kind == u"task")
        ordem << MigrationField::date << MigrationField::tags;
    if (kind == u"attachment" && selectedProject && !selectedFolder)
        ordem << MigrationField::folder;
    ordem << MigrationField::title;
    if (kind == u"contact")
        ordem << MigrationField::contactValue;
    if (kind == u"task" || kind == u"note")
        ordem << MigrationField::notes;
    return ordem;
}

void MigrationState::moveFocus(int passo)
{
    const QList<MigrationField> ordem = fieldOrder();
    const int n = int(ordem.size());
    if (n == 0)
        return;
    const int p = focus ? int(ordem.indexOf(*focus)) : -1;
    setFocus(ordem.at(((p + passo) % n + n) % n));
}

void MigrationState::setFocus(std::optional<MigrationField> campo)
{
    if (focus == campo)
        return;
    focus = campo;
    avisar();
}

bool MigrationState::canSend() const
{
    return !busy && !emBranco(title);
}

bool MigrationState::canMigrate() const
{
    return canSend() && (kind != u"contact" || !emBranco(contactValue));
}

bool MigrationState::notesTransparent() const
{
    return projectListShown() || (focus == MigrationField::tags && !filteredFlags().isEmpty());
}

bool MigrationState::showsFolderRow() const
{
    return kind == u"attachment" && selectedProject.has_value();
}

bool MigrationState::showsTaskRows() const
{
    return kind == u"task";
}

bool MigrationState::showsContactRow() const
{
    return kind == u"contact";
}

bool MigrationState::showsNotes() const
{
    return kind == u"task" || kind == u"note";
}

bool MigrationState::projectListShown() const
{
    return !projectResults.isEmpty() && !selectedProject;
}

bool MigrationState::folderListShown() const
{
    return showsFolderRow() && focus == MigrationField::folder && !selectedFolder;
}

bool MigrationState::tagListShown() const
{
    return showsTaskRows() && focus == MigrationField::tags && !filteredFlags().isEmpty();
}

std::optional<QString> MigrationState::datePreview() const
{
    // The clock the task is dated by when it is sent.
    return DateParser::preview(dateText, TransporteDoInbox::agora().toLocalTime());
}

// --- what the user does ----------------------------------------------------------------------

void MigrationState::definir(QString &campo, const QString &valor)
{
    if (campo == valor)
        return;
    campo = valor;
    avisar();
}

void MigrationState::appear()
{
    if (!m_model.migrationOpensPrompt)
        return;
    m_model.migrationOpensPrompt = false;
    showQuenvarPrompt = true;
    avisar();
    focarDepois(MigrationField::quenvarPrompt);
}

void MigrationState::requestSend()
{
    if (!canSend())
        return;
    if (!showQuenvarPrompt) {
        showQuenvarPrompt = true;
        focus = MigrationField::quenvarPrompt;
        avisar();
        return;
    }
    sendToQuenvar();
}

void MigrationState::cancel()
{
    if (!m_model.migrating)
        return;
    m_model.migrating.reset();
    m_model.avisar();
}

void MigrationState::focarDepois(MigrationField campo)
{
    const QPointer<MigrationState> dono(this);
    m_ambiente->depois([dono, campo] {
        if (dono)
            dono->setFocus(campo);
    });
}

// --- project picker --------------------------------------------------------------------------

void MigrationState::setProjectQuery(const QString &texto)
{
    projectQuery = texto;
    // Blanks still search: the bridge trims them and lists the first projects.
    projectResults
        = texto.isEmpty() ? QList<Quenvar::Projeto>() : Quenvar::buscar(texto, kLimiteDeProjetos);
    projectHighlight = 0;
    avisar();
}

void MigrationState::mudarProjeto(const std::optional<Quenvar::Projeto> &projeto)
{
    const bool mesmo = selectedProject && projeto && selectedProject->id == projeto->id;
    selectedProject = projeto;
    if (mesmo)
        return;
    selectedFolder.reset();
    folderFilter.clear();
    folderHighlight = 0;
    folders = projeto ? Quenvar::pastas(*projeto) : QStringList();
}

void MigrationState::selectProject(const Quenvar::Projeto &projeto)
{
    mudarProjeto(projeto);
    projectResults.clear();
    projectHighlight = 0;
    avisar();
    if (kind == u"task")
        focarDepois(MigrationField::date);
    else if (kind == u"attachment")
        focarDepois(MigrationField::folder);
    else
        focarDepois(MigrationField::title);
}

void MigrationState::clearProject()
{
    mudarProjeto(std::nullopt);
    projectQuery.clear();
    projectResults.clear();
    projectHighlight = 0;
    avisar();
}

bool MigrationState::projectKey(PickerKey tecla)
{
    if (projectResults.isEmpty())
        return false;
    return teclaNaLista(tecla, projectHighlight, projectResults.size(), [this](int linha) {
        selectProject(projectResults.at(linha));
    });
}

bool MigrationState::teclaNaLista(PickerKey tecla,
                                  int &destaque,
                                  qsizetype linhas,
                                  const std::function<void(int linha)> &escolher)
{
    switch (tecla) {
    case PickerKey::down:
        destaque = std::min(destaque + 1, int(linhas) - 1);
        break;
    case PickerKey::up:
        destaque = std::max(destaque - 1, 0);
        break;
    case PickerKey::enter:
        if (destaque < 0 || destaque >= linhas)
            return false;
        escolher(destaque);
        return true;
    }
    avisar();
    return true;
}

// --- folder picker ---------------------------------------------------------------------------

QList<std::optional<QString>> MigrationState::folderRows() const
{
    QList<std::optional<QString>> linhas{std::nullopt};
    for (const QString &pasta : folders) {
        if (folderFilter.isEmpty() || pasta.contains(folderFilter, Qt::CaseInsensitive))
            linhas.append(pasta);
    }
    return linhas;
}

void MigrationState::loadFolders()
{
    folders = selectedProject ? Quenvar::pastas(*selectedProject) : QStringList();
    avisar();
}

void MigrationState::setFolderFilter(const QString &texto)
{
    folderFilter = texto;
    folderHighlight = 0;
    avisar();
}

void MigrationState::selectFolder(const std::optional<QString> &pasta)
{
    selectedFolder = pasta;
    folderFilter.clear();
    folderHighlight = 0;
    avisar();
    focarDepois(MigrationField::title);
}

void MigrationState::clearFolder()
{
    selectedFolder.reset();
    folderFilter.clear();
    folderHighlight = 0;
    focus = MigrationField::folder;
    avisar();
}

bool MigrationState::folderKey(PickerKey tecla)
{
    if (focus != MigrationField::folder)
        return false;
    const QList<std::optional<QString>> linhas = folderRows();
    return teclaNaLista(tecla, folderHighlight, linhas.size(), [this, &linhas](int linha) {
        selectFolder(linhas.at(linha));
    });
}

// --- tags ------------------------------------------------------------------------------------

QList<MigrationState::Flag> MigrationState::filteredFlags() const
{
    if (tagFilter.isEmpty())
        return flags;
    QList<Flag> achadas;
    for (const Flag &flag : flags) {
        if (flag.id.contains(tagFilter, Qt::CaseInsensitive))
            achadas.append(flag);
    }
    return achadas;
}

void MigrationState::loadFlags()
{
    if (!flags.isEmpty())
        return;
    for (const QString &nome : Quenvar::etiquetas())
        flags.append({nome, kCorDaEtiqueta});
    if (!flags.isEmpty())
        avisar();
}

void MigrationState::setTagFilter(const QString &texto)
{
    tagFilter = texto;
    tagHighlight = 0;
    avisar();
}

void MigrationState::toggleFlag(const Flag &flag)
{
    if (!selectedFlagIds.remove(flag.id))
        selectedFlagIds.insert(flag.id);
    tagFilter.clear();
    tagHighlight = 0;
    avisar();
}

void MigrationState::removeFlag(const QString &id)
{
    if (selectedFlagIds.remove(id))
        avisar();
}

bool MigrationState::tagsKey(PickerKey tecla)
{
    const QList<Flag> filtradas = filteredFlags();
    if (filtradas.isEmpty())
        return false;
    // Enter toggles a tag only from the tags field; the arrows move through the list anyway.
    if (tecla == PickerKey::enter && focus != MigrationField::tags)
        return false;
    return teclaNaLista(tecla, tagHighlight, filtradas.size(), [this, &filtradas](int linha) {
        toggleFlag(filtradas.at(linha));
    });
}

// --- migration -------------------------------------------------------------------------------

QFuture<void> MigrationState::migrate()
{
    // A second Return or click while one runs would write twice.
    const auto promessa = comecar();
    if (!promessa)
        return pronto();
    QFuture<void> futuro = promessa->future();
    if (kind == u"note")
        migrarNota(promessa);
    else if (kind == u"attachment")
        migrarAnexo(promessa);
    else if (kind == u"contact")
        migrarContato(promessa);
    else
        migrarTarefa(promessa);
    return futuro;
}

Result<Quenvar::Projeto> MigrationState::destinoDeReferencia() const
{
    if (selectedProject)
        return *selectedProject;
    if (const std::optional<Quenvar::Projeto> padrao = Quenvar::projeto(kReferenciaPadrao))
        return *padrao;
    return Error{int(Quenvar::Falha::projetoFaltando),
                 QStringLiteral("Projeto ") + kReferenciaPadrao
                     + QStringLiteral(" não está no Tarvix")};
}

std::shared_ptr<QPromise<void>> MigrationState::comecar()
{
    if (busy)
        return nullptr;
    busy = true;
    avisar();
    return novaPromessa();
}

void MigrationState::terminar(const std::shared_ptr<QPromise<void>> &promessa)
{
    busy = false;
    avisar();
    promessa->finish();
}

void MigrationState::falhar(const QString &texto)
{
    error = texto;
}

void MigrationState::confirmar(const std::shared_ptr<QPromise<void>> &promessa)
{
    Utils::Async::quandoPronto(
        this, m_model.confirmMigration(item), [this, promessa] { terminar(promessa); });
}

void MigrationState::migrarNota(const std::shared_ptr<QPromise<void>> &promessa)
{
    const Result<Quenvar::Projeto> destino = destinoDeReferencia();
    if (!destino) {
        falhar(kNaoGravou + destino.message());
        return terminar(promessa);
    }
    if (!Quenvar::escreverNota(*destino, title, notes)) {
        falhar(kNaoGravou + kErroDeEscritaDaMigracao);
        return terminar(promessa);
    }
    confirmar(promessa);
}

void MigrationState::migrarAnexo(const std::shared_ptr<QPromise<void>> &promessa)
{
    if (!item.hasFile) {
        falhar(QStringLiteral("Este item não tem arquivo para anexar."));
        return terminar(promessa);
    }
    Utils::Async::quandoPronto(
        this, m_model.localFile(item), [this, promessa](const std::optional<QString> &arquivo) {
            if (!arquivo) {
                falhar(kFalhaDoDownload);
                return terminar(promessa);
            }
            const Result<Quenvar::Projeto> destino = destinoDeReferencia();
            if (!destino) {
                falhar(kNaoGravou + destino.message());
                return terminar(promessa);
            }
            const std::optional<QString> copia
                = Quenvar::copiar(*arquivo, *destino, selectedFolder);
            if (!copia) {
                falhar(kNaoGravou + kErroDeEscritaDaMigracao);
                return terminar(promessa);
            }
            // Ready to paste into a note.
            m_ambiente->copiar(QStringLiteral("- [](") + QFileInfo(*copia).fileName() + u')');
            confirmar(promessa);
        });
}

void MigrationState::migrarContato(const std::shared_ptr<QPromise<void>> &promessa)
{
    const Result<void> escrito = Quenvar::acrescentarContato(
        title, Utils::Strings::trimmedSpacesAndTabs(contactValue), contactType, selectedProject);
    if (!escrito) {
        falhar(kNaoGravou + escrito.message());
        return terminar(promessa);
    }
    confirmar(promessa);
}

void MigrationState::migrarTarefa(const std::shared_ptr<QPromise<void>> &promessa)
{
    const Quenvar::Projeto destino = selectedProject.value_or(semProjeto());
    const QString link = item.kind == u"url" ? item.text.value_or(QString()) : QString();
    if (!item.hasFile || !link.isEmpty())
        return enviarTarefa(destino, link, promessa);
    Utils::Async::quandoPronto(this,
                               m_model.localFile(item),
                               [this, destino, promessa](const std::optional<QString> &arquivo) {
                                   if (!arquivo) {
                                       falhar(kFalhaDoDownload);
                                       return terminar(promessa);
                                   }
                                   const std::optional<QString> copia
                                       = Quenvar::copiar(*arquivo, destino);
                                   if (!copia) {
                                       falhar(kNaoGravou + kErroDeEscritaDaMigracao);
                                       return terminar(promessa);
                                   }
                                   enviarTarefa(destino, *copia, promessa);
                               });
}

void MigrationState::enviarTarefa(const Quenvar::Projeto &destino,
                                  const QString &link,
                                  const std::shared_ptr<QPromise<void>> &promessa)
{
    const std::optional<DateParser::ComHora> vence
        = DateParser::parseWithTime(dateText, TransporteDoInbox::agora().toLocalTime());
    const QFuture<Result<void>> enviado
        = Quenvar::criarTarefa(title, destino.id, vence, selectedFlagIds, link, notes.trimmed());
    // Once the record is on its way the outcome counts even if the form was closed meanwhile:
    // an accepted task still takes its item out of the inbox, unless another item's form is
    // open now (the confirmation would close it).
    const QPointer<MigrationState> dono(this);
    Utils::Async::quandoPronto(
        &m_model, enviado, [dono, promessa, modelo = &m_model, item = item](const Result<void> &r) {
            if (!dono) {
                if (r && !modelo->migrating)
                    modelo->confirmMigration(item);
                return;
            }
            if (!r) {
                dono->falhar(kNaoGravou + r.message());
                return dono->terminar(promessa);
            }
            dono->confirmar(promessa);
        });
}

// --- hand-off to an agent --------------------------------------------------------------------

QStringList MigrationState::linhasDoPedido() const
{
    QStringList linhas{Utils::Strings::trimmedSpacesAndTabs(title)};
    if (selectedProject)
        linhas << QStringLiteral("Projeto: ") + selectedProject->nome;
    if (kind == u"task") {
        if (const auto data
            = DateParser::parseWithTime(dateText, TransporteDoInbox::agora().toLocalTime())) {
            const QDateTime local = data->date.toLocalTime();
            QString linha = QStringLiteral("Data: ") + local.toString(QStringLiteral("yyyy-MM-dd"));
            if (data->hasTime)
                linha += u' ' + local.toString(QStringLiteral("HH:mm"));
            linhas << linha;
        }
    }
    QStringList etiquetas;
    for (const Flag &flag : flags) {
        if (selectedFlagIds.contains(flag.id))
            etiquetas << flag.id;
    }
    if (!etiquetas.isEmpty())
        linhas << QStringLiteral("Tags: ") + etiquetas.join(QStringLiteral(", "));
    const QString contexto = notes.trimmed();
    if (!contexto.isEmpty())
        linhas << QStringLiteral("Contexto:\n") + contexto;
    const QString original = item.text.value_or(QString()).trimmed();
    if (!original.isEmpty() && original != contexto)
        linhas << QStringLiteral("Captura original:\n") + original;
    return linhas;
}

QFuture<void> MigrationState::sendToQuenvar()
{
    // Enter in the prompt field has no disabled state: a quick second one would hand the item
    // to a second agent thread.
    const auto promessa = comecar();
    if (!promessa)
        return pronto();
    QFuture<void> futuro = promessa->future();
    const QStringList linhas = linhasDoPedido();
    if (!item.hasFile) {
        concluirEnvio(linhas, {}, promessa);
        return futuro;
    }
    Utils::Async::quandoPronto(
        this,
        m_model.localFile(item),
        [this, linhas, promessa](const std::optional<QString> &arquivo) {
            QStringList anexos;
            if (arquivo) {
                if (const std::optional<QString> copia = Quenvar::anexar(*arquivo, item.id))
                    anexos << *copia;
            }
            if (!arquivo || item.kind != u"image")
                return concluirEnvio(linhas, anexos, promessa);
            Utils::Async::quandoPronto(
                this,
                TextoDaImagem::ler(*arquivo),
                [this, linhas, anexos, promessa](const std::optional<QString> &lido) {
                    QStringList comTexto = linhas;
                    if (lido)
                        comTexto << QStringLiteral("Texto lido na imagem:\n") + *lido;
                    concluirEnvio(comTexto, anexos, promessa);
                });
        });
    return futuro;
}

void MigrationState::concluirEnvio(const QStringList &linhas,
                                   const QStringList &anexos,
                                   const std::shared_ptr<QPromise<void>> &promessa)
{
    QStringList todas = linhas;
    // The agent fetches the file itself; the token is never written into the request.
    if (item.hasFile && anexos.isEmpty())
        todas << QStringLiteral("Binário: GET ") + AppSettings::shared().apiUrl()
                     + QStringLiteral("/api/items/") + QString::number(item.id)
                     + QStringLiteral("/file (Authorization: Bearer <token do TVX Inbox — o "
                                      "agente do projeto o conhece>)");
    todas << QStringLiteral("Origem: TVX Inbox #") + QString::number(item.id);
    QString mensagem = todas.join(u'\n');
    const QString prompt = quenvarPrompt.trimmed();
    if (!prompt.isEmpty())
        mensagem = prompt + QStringLiteral("\n\n") + mensagem;
    Utils::Async::quandoPronto(
        this, dispatchQuenvar(mensagem, anexos), [this, promessa] { terminar(promessa); });
}

QFuture<void> MigrationState::dispatchQuenvar(const QString &message, const QStringList &anexos)
{
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = QStringLiteral("http://127.0.0.1:%1/dictate").arg(EnderecoLocal::porta);
    pedido.idleTimeoutS = kEsperaDaEntregaS;
    pedido.headers.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    pedido.body = QJsonDocument(QJsonObject{
                                    {QStringLiteral("text"), message},
                                    {QStringLiteral("source"), QStringLiteral("tvx-inbox")},
                                    {QStringLiteral("anexos"), QJsonArray::fromStringList(anexos)},
                                })
                      .toJson(QJsonDocument::Compact);
    const auto promessa = novaPromessa();
    QFuture<void> futuro = promessa->future();
    // The answer is kept even when the form was closed meanwhile: the agent has the request,
    // so the item's card must show it.
    const QPointer<MigrationState> dono(this);
    Utils::Async::quandoPronto(
        &m_dictation,
        TransporteDoInbox::enviar(std::move(pedido)),
        [dono, promessa, modelo = &m_model, ditado = &m_dictation, id = item.id](
            const HttpResponse &resposta) {
            const auto fim = qScopeGuard([&] { promessa->finish(); });
            const auto mostrar = [&](const QString &texto) {
                if (!dono)
                    return;
                dono->error = texto;
                dono->avisar();
            };
            if (!resposta.error.isEmpty()) {
                RegistroDoSistema::escrever(QStringLiteral("[Quenvar] erro de rede: ")
                                            + resposta.error);
                mostrar(QStringLiteral("Não consegui enviar — ") + resposta.error);
                return;
            }
            if (resposta.status < 200 || resposta.status > 299) {
                const int status = resposta.status > 0 ? resposta.status : -1;
                RegistroDoSistema::escrever(
                    QStringLiteral("[Quenvar] HTTP %1: %2")
                        .arg(QString::number(status), corpoComoTexto(resposta.body)));
                mostrar(QStringLiteral("O envio foi recusado (HTTP %1).").arg(status));
                return;
            }
            std::optional<QString> thread;
            const QJsonDocument documento = QJsonDocument::fromJson(resposta.body);
            const QJsonValue valor = documento.object().value(QLatin1String("thread"));
            if (documento.isObject() && valor.isString())
                thread = valor.toString();
            ditado->markSent(id, thread, QStringLiteral("migração"));
            // Closes this item's form; the item stays in the inbox.
            if (dono && modelo->migrating && modelo->migrating->id == id) {
                modelo->migrating.reset();
                modelo->avisar();
            }
        });
    return futuro;
}
