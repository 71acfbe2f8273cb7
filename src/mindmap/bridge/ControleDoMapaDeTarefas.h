#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include "mindmap/bridge/AcaoDoMapa.h"
#include "mindmap/bridge/NoDoMapaDeTarefas.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/VuvudiriziKeyRouter.h"

class MedidorDeTexto;
class QKeyEvent;
class QWidget;
class VuvudiriziCanvasView;
class VuvudiriziStore;
class VuvudiriziUIPreferences;

// The canvas of the store a controller shows: the widget its window places, and the canvas
// itself for what only the canvas answers.
struct CanvasDoMapa
{
    QWidget *widget = nullptr;
    VuvudiriziCanvasView *vista = nullptr;
};

// What of the shown store changed, for a view that follows it.
enum class MudancaNoMapa { edicao, conteudo, busca };

// What the task map's controller runs on; each left empty takes the application's own.
struct PecasDoControleDoMapa
{
    // Milliseconds on a steady clock (the "g g" pair).
    // A seam for tests, which fix the clock.
    std::function<qint64()> relogio;
    // The notice's clearing: a single-shot wait that a newer notice replaces.
    std::unique_ptr<NoteAutosaveScheduler> agendador;
    const MedidorDeTexto *medidor = nullptr;
    VuvudiriziUIPreferences *preferencias = nullptr;
};

// One project's task tree shown in a mind-map store: the conversion both ways, the keys of the
// map, its search, bookmarks and one-line notice. The window gives it trees to show
// (`substituir`) and takes every edit back through `aoMudar`. Main thread only.
class ControleDoMapaDeTarefas final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleDoMapaDeTarefas)

public:
    // The key prefix of nodes made on the map whose row does not exist yet.
    static inline const QString prefixoNovo = QStringLiteral("novo:");
    static inline const QString chaveDaRaiz = QStringLiteral("__raiz");
    static inline const QString chaveSemSecao = QStringLiteral("__sem-secao");
    // Bookmarks are kept in the user defaults under this prefix and `idDosMarcadores`.
    static inline const QString prefixoDosMarcadores = QStringLiteral("mapa.marcadores.");
    static constexpr std::chrono::milliseconds duracaoDoAviso{2400};
    // The longest pause between the two presses of "g g".
    static constexpr std::chrono::milliseconds janelaDoG{600};

    using Pecas = PecasDoControleDoMapa;

    explicit ControleDoMapaDeTarefas(const NoDoMapaDeTarefas &raiz,
                                     Pecas pecas = {},
                                     QObject *parent = nullptr);
    ~ControleDoMapaDeTarefas() override;

    // The store now shown; a new one after every rebuild (`versaoChanged`).
    VuvudiriziStore &store() const { return *m_store; }
    // Rebuilds so far; the canvas is made anew whenever it rises.
    int versao() const { return m_versao; }
    // A canvas of the store now shown. Task nodes carry no notes: it offers no note action.
    CanvasDoMapa novoCanvas(QWidget *pai) const;
    // Calls `aoMudar` in `contexto` at each change of the store now shown that a view
    // follows; the store of a rebuild needs a call of its own.
    QMetaObject::Connection observarStore(QObject *contexto,
                                          std::function<void(MudancaNoMapa)> aoMudar) const;
    // The node whose title is being edited.
    const std::optional<QUuid> &editando() const;
    // The search as the store applied it: its text, its matches and the one at hand.
    const QString &buscaAplicada() const;
    int achados() const;
    int achadoAtual() const;

    // The window writes the tree to the task list and answers, for each node it made a row
    // for, the node id mapped to the new row's id.
    // Set once by the window that hosts the map; aoMudar answers with the new ids, and an unset
    // aoFecharJanela leaves the keys unconsumed.
    std::function<QHash<QUuid, QString>(const NoDoMapaDeTarefas &)> aoMudar;
    // An action on the selected task: never called with a structural or missing key.
    std::function<void(AcaoDoMapa, const QString &)> aoPedir;
    // The window is asked to close: by Ctrl+W (`escape` false), and by Escape once nothing on
    // the map takes it (no title edit, search or delete waiting). Without it Escape clears the
    // selection and Ctrl+W is left to the window.
    std::function<void(bool escape)> aoFecharJanela;
    // The name the bookmarks are kept under (the project); without it they live in memory.
    std::optional<QString> idDosMarcadores;

    const std::optional<QString> &aviso() const { return m_aviso; }
    bool buscando() const { return m_buscando; }
    const QString &textoDaBusca() const { return m_textoDaBusca; }
    // Every assignment searches the store again, also with the same text.
    void setTextoDaBusca(const QString &texto);

    const QHash<QUuid, QString> &chavePorNo() const { return m_chavePorNo; }
    const QHash<QString, QUuid> &noPorChave() const { return m_noPorChave; }

    // Shows a new tree, keeping the selected task, the zoom, the search and the bookmark
    // badges. Refused (false, nothing changes) while a title is being edited.
    bool substituir(const NoDoMapaDeTarefas &raiz);
    // Reports the whole tree through `aoMudar` when the store changed since the last look;
    // held back while a title is being edited, and nothing when the edit was given up.
    void conferirMudanca();

    // One key-down; true when it was taken and must not reach the window. `emCampo`: a text
    // field has the keyboard.
    bool tratar(const VuvudiriziKeyRouter::Key &tecla,
                const VuvudiriziKeyRouter::Modifiers &mods,
                bool emCampo);
    bool tratar(const QKeyEvent &evento, bool emCampo);

    void abrirBusca();
    void confirmarBusca();
    void limparBusca();

    // Sets, moves or clears bookmark n on the selected task.
    void marcar(int n);
    void irParaMarcador(int n);
    // The badges of the bookmarks whose tasks are on the map.
    void aplicarMarcadores();
    // Bookmark number to task key, as stored.
    QMap<int, QString> marcadores() const;

signals:
    void versaoChanged(int versao);
    void avisoChanged(const std::optional<QString> &aviso);
    void buscandoChanged(bool buscando);
    void textoDaBuscaChanged(const QString &texto);

private:
    VuvudiriziStore *novaStore(const VuvudiriziNode &raiz);
    VuvudiriziNode paraNos(const NoDoMapaDeTarefas &no,
                           QHash<QUuid, QString> &chaves,
                           QHash<QUuid, QString> &detalhes,
                           QSet<QString> &vistas) const;
    NoDoMapaDeTarefas deNos(const VuvudiriziNode &no) const;
    static void arvorePorUUID(NoDoMapaDeTarefas &arvore, const VuvudiriziNode &nos);

    // The commands only the keys run.
    bool tratarBusca(const VuvudiriziKeyRouter::Key &tecla,
                     const VuvudiriziKeyRouter::Modifiers &mods);
    bool tratarLetra(const QString &letra);
    void pularSecao(int delta);
    void irmao(bool ultimo);
    std::optional<QUuid> secaoDe(const QUuid &id) const;
    void pedir(AcaoDoMapa acao);
    void copiarSelecionado();

    void avisar(const QString &texto);
    void setAviso(const std::optional<QString> &aviso);
    void setBuscando(bool buscando);
    void setMarcadores(const QMap<int, QString> &marcadores);
    qint64 agora() const;

    Pecas m_pecas;
    // The shared preferences are made again when the config home moves (tests): watched.
    QPointer<VuvudiriziUIPreferences> m_preferencias;
    // Owned as a child: a replaced store goes later, so a view still on it when the rebuild
    // comes never holds a dead store.
    VuvudiriziStore *m_store = nullptr;
    int m_versao = 0;
    std::optional<QString> m_aviso;
    QHash<QUuid, QString> m_chavePorNo;
    QHash<QString, QUuid> m_noPorChave;
    qint64 m_revisaoVista = 0;
    // The store's tree at the last look.
    VuvudiriziNode m_raizVista;
    std::optional<qint64> m_primeiroG;
    QMap<int, QString> m_marcadoresEmMemoria;
    bool m_buscando = false;
    QString m_textoDaBusca;
};
