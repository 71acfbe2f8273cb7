#include "mindmap/bridge/ControleDoMapaDeTarefas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>

#include "base/core/Monotonico.h"
#include "mindmap/layout/MedidorDeTexto.h"
#include "mindmap/model/AppTheme.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "mindmap/views/VuvudiriziCanvasView.h"

namespace {

void naThreadPrincipal()
{
    Q_ASSERT_X(!QCoreApplication::instance()
                   || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "ControleDoMapaDeTarefas",
               "used off the main thread");
}

} // namespace

ControleDoMapaDeTarefas::ControleDoMapaDeTarefas(const NoDoMapaDeTarefas &raiz,
                                                 Pecas pecas,
                                                 QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{
    naThreadPrincipal();
    if (!m_pecas.relogio)
        m_pecas.relogio = [] { return Monotonico::milissegundos(); };
    if (!m_pecas.agendador)
        m_pecas.agendador = std::make_unique<TimerNoteAutosaveScheduler>();
    if (!m_pecas.medidor)
        m_pecas.medidor = &MedidorDeTexto::platform();
    if (!m_pecas.preferencias)
        m_pecas.preferencias = &VuvudiriziUIPreferences::shared();
    m_preferencias = m_pecas.preferencias;

    VuvudiriziNode vazio = VuvudiriziNode::root(QString());
    vazio.id = QUuid::createUuid();
    m_store = novaStore(vazio);
    substituir(raiz);
}

ControleDoMapaDeTarefas::~ControleDoMapaDeTarefas()
{
    // Cancelled first: a pending clearing must not reach a controller being destroyed.
    m_pecas.agendador->cancel();
    if (m_preferencias)
        m_preferencias->forgetTaskCompleteness(std::nullopt, m_store->documentID());
}

CanvasDoMapa ControleDoMapaDeTarefas::novoCanvas(QWidget *pai) const
{
    auto *canvas = new VuvudiriziCanvasView(*m_store,
                                            m_store->viewport(),
                                            std::nullopt,
                                            std::nullopt,
                                            false,
                                            QStringLiteral("notasDoMapaDeTarefas"),
                                            {},
                                            {},
                                            pai);
    return {canvas, canvas};
}

QMetaObject::Connection
ControleDoMapaDeTarefas::observarStore(QObject *contexto,
                                       std::function<void(MudancaNoMapa)> aoMudar) const
{
    return connect(m_store,
                   &VuvudiriziStore::fieldChanged,
                   contexto,
                   [aoMudar = std::move(aoMudar)](StoreField campo) {
                       switch (campo) {
                       case StoreField::editingID:
                           aoMudar(MudancaNoMapa::edicao);
                           break;
                       case StoreField::contentRevision:
                           aoMudar(MudancaNoMapa::conteudo);
                           break;
                       case StoreField::searchQuery:
                       case StoreField::searchMatchIDs:
                       case StoreField::searchMatchIndex:
                           aoMudar(MudancaNoMapa::busca);
                           break;
                       default:
                           break;
                       }
                   });
}

const std::optional<QUuid> &ControleDoMapaDeTarefas::editando() const
{
    return m_store->editingID();
}

const QString &ControleDoMapaDeTarefas::buscaAplicada() const
{
    return m_store->searchQuery();
}

int ControleDoMapaDeTarefas::achados() const
{
    return int(m_store->searchMatchIDs().size());
}

int ControleDoMapaDeTarefas::achadoAtual() const
{
    return m_store->searchMatchIndex();
}

VuvudiriziStore *ControleDoMapaDeTarefas::novaStore(const VuvudiriziNode &raiz)
{
    return new VuvudiriziStore({.documentID = QUuid::createUuid(),
                                .root = raiz,
                                .themeID = AppTheme::preferredDefaultID()},
                               *m_pecas.preferencias,
                               *m_pecas.medidor,
                               {},
                               this);
}

qint64 ControleDoMapaDeTarefas::agora() const
{
    return m_pecas.relogio();
}

// --- task tree to nodes and back ----------------------------------------------------------

VuvudiriziNode ControleDoMapaDeTarefas::paraNos(const NoDoMapaDeTarefas &no,
                                                QHash<QUuid, QString> &chaves,
                                                QHash<QUuid, QString> &detalhes,
                                                QSet<QString> &vistas) const
{
    // A key met again in the same tree is treated as keyless: one node per task.
    std::optional<QString> chave = no.chave;
    if (chave && vistas.contains(*chave))
        chave.reset();
    QUuid id;
    if (chave) {
        vistas.insert(*chave);
        id = m_noPorChave.value(*chave);
    }
    if (id.isNull())
        id = QUuid::createUuid();
    if (chave)
        chaves.insert(id, *chave);
    if (no.detalhe && !no.detalhe->isEmpty())
        detalhes.insert(id, *no.detalhe);

    QList<VuvudiriziNode> filhos;
    filhos.reserve(no.filhos.size());
    for (const NoDoMapaDeTarefas &filho : no.filhos)
        filhos.append(paraNos(filho, chaves, detalhes, vistas));

    VuvudiriziNode saida;
    saida.id = id;
    saida.title = no.titulo;
    saida.isExpanded = true;
    saida.children = std::move(filhos);
    saida.isTaskDone = no.feita;
    return saida;
}

NoDoMapaDeTarefas ControleDoMapaDeTarefas::deNos(const VuvudiriziNode &no) const
{
    NoDoMapaDeTarefas saida;
    const auto chave = m_chavePorNo.constFind(no.id);
    if (chave != m_chavePorNo.constEnd())
        saida.chave = *chave;
    saida.titulo = no.title;
    saida.feita = no.isTaskDone;
    saida.filhos.reserve(no.children.size());
    for (const VuvudiriziNode &filho : no.children)
        saida.filhos.append(deNos(filho));
    return saida;
}

void ControleDoMapaDeTarefas::arvorePorUUID(NoDoMapaDeTarefas &arvore, const VuvudiriziNode &nos)
{
    if (!arvore.chave)
        arvore.chave = prefixoNovo + VuvudiriziNode::idText(nos.id);
    for (qsizetype i = 0; i < arvore.filhos.size() && i < nos.children.size(); ++i)
        arvorePorUUID(arvore.filhos[i], nos.children.at(i));
}

bool ControleDoMapaDeTarefas::substituir(const NoDoMapaDeTarefas &raiz)
{
    naThreadPrincipal();
    if (m_store->isEditing())
        return false;

    std::optional<QString> chaveSelecionada;
    if (const std::optional<QUuid> selecionado = m_store->selectedID()) {
        const auto it = m_chavePorNo.constFind(*selecionado);
        if (it != m_chavePorNo.constEnd())
            chaveSelecionada = *it;
    }
    const double zoom = m_store->zoomScale();

    QHash<QUuid, QString> chaves;
    QHash<QUuid, QString> detalhes;
    QSet<QString> vistas;
    const VuvudiriziNode nos = paraNos(raiz, chaves, detalhes, vistas);
    m_chavePorNo = chaves;
    m_noPorChave.clear();
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it)
        m_noPorChave.insert(it.value(), it.key());

    VuvudiriziStore *nova = novaStore(nos);
    nova->setZoom(zoom);
    m_preferencias->setShowTaskCompleteness(true, std::nullopt, nova->documentID());
    if (chaveSelecionada) {
        if (const auto it = m_noPorChave.constFind(*chaveSelecionada);
            it != m_noPorChave.constEnd())
            nova->select(*it, false);
    }
    if (!m_textoDaBusca.isEmpty())
        nova->updateSearchQuery(m_textoDaBusca);
    nova->setDetalhePorNo(detalhes);

    VuvudiriziStore *velha = m_store;
    m_store = nova;
    // The old document's flag would otherwise stay in the preferences for good.
    m_preferencias->forgetTaskCompleteness(std::nullopt, velha->documentID());
    velha->deleteLater();

    aplicarMarcadores();
    m_revisaoVista = m_store->contentRevision();
    m_raizVista = m_store->root();
    ++m_versao;
    emit versaoChanged(m_versao);
    return true;
}

void ControleDoMapaDeTarefas::conferirMudanca()
{
    naThreadPrincipal();
    if (m_store->contentRevision() == m_revisaoVista)
        return;
    if (m_store->isEditing())
        return;
    m_revisaoVista = m_store->contentRevision();

    const VuvudiriziNode &nos = m_store->root();
    // A title edit given up: the drafts it showed raised the revision and are gone again, and
    // nothing is left to write.
    if (nos == m_raizVista)
        return;
    m_raizVista = nos;
    NoDoMapaDeTarefas arvore = deNos(nos);
    if (!aoMudar)
        return;
    arvorePorUUID(arvore, nos);
    const QHash<QUuid, QString> novas = aoMudar(arvore);
    for (auto it = novas.cbegin(); it != novas.cend(); ++it) {
        m_chavePorNo.insert(it.key(), it.value());
        m_noPorChave.insert(it.value(), it.key());
    }
}

bool ControleDoMapaDeTarefas::tratar(const QKeyEvent &evento, bool emCampo)
{
    return tratar(VuvudiriziKeyRouter::Key::from(evento),
                  VuvudiriziKeyRouter::Modifiers::from(evento),
                  emCampo);
}
