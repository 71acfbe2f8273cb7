#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Result.h"
#include "base/history/ThreadManual.h"
#include "base/links/Links.h"
#include "base/references/CadastroDeAnexo.h"
#include "base/references/LinksDoProjeto.h"

class BuscaDeAnexos;
class QTimer;

// The one reference-material model of the application, shared by every main window: one
// project's (or every project's) reference files and folders, the links of its links.md, its
// contacts and the window's manual threads in one list, scanned in the background, searched,
// focused and acted on from the keyboard, with the caches the screen draws from and the
// registration form. Main thread only; background work hands its results back here and a
// result that a newer one overtook is dropped.
class AnexosDaThread final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnexosDaThread)

public:
    // One item of the screen: a contact, a file or folder of a reference folder, a link of a
    // links.md or a manual thread. Identified by its URL.
    struct Anexo
    {
        QUrl url;
        // "reference", "reference/<subfolder>", "thread manual" or "contato".
        QString origem;
        // Only for a manual thread: its title.
        QString thread;
        QString projeto;
        QDateTime quando;
        // Only for a manual thread: its cleaned records.
        std::optional<QString> conteudo;
        std::optional<Contato> contato;
        std::optional<LinkDoProjeto> link;
        bool ehPasta = false;
        // Size or detail shown beside the name.
        QString tamanho;

        bool operator==(const Anexo &) const = default;

        const QUrl &id() const { return url; }
        bool ehLink() const { return link.has_value(); }
        bool ehContato() const { return contato.has_value(); }
        // A plain file (no content, contact or link; not a folder) whose lower-cased extension
        // is one of `extensoesDeTexto`; `ehImagem` likewise with `extensoesDeImagem`.
        bool ehTexto() const;
        bool ehImagem() const;
        // The contact's name, the link's title, the thread's title, else the file name.
        QString nome() const;
    };

    // A project whose reference folder the scan walks.
    struct PastaDoProjeto
    {
        QString nome;
        // Absolute path of the project folder.
        QString pasta;
    };

    // Why a file rename was refused: the error code of `renomearArquivo`.
    enum class ErroDoNome { jaExiste = 1, sistema, invalido };
    // The text the user reads; `valor` is the refused name or the system's text.
    static QString texto(ErroDoNome erro, const QString &valor = QString());

    // One entry of a folder's preview.
    struct EntradaDaPasta
    {
        QUrl url;
        bool ehPasta = false;
    };

    // Files, folders and links of every project's reference folder, project by project, each
    // in walk order. Tool folders ("node_modules", ".git", "build", ".build") are pruned,
    // hidden entries and package contents skipped, symbolic links never followed.
    static QList<Anexo> varrer(const QList<PastaDoProjeto> &projetos);
    // One item per manual thread whose key gives a thread link, in order.
    static QList<Anexo> dasThreads(const QList<ThreadManual> &threads);
    // "<n> caracteres", the file's size, or "pasta · <n> itens".
    static QString medir(const Anexo &anexo);
    // BlocoDeAnexos::lido: the files listed in the text's first attachments block, in order.
    static QList<QUrl> doBloco(const QString &texto);

    // The first 200000 bytes of the file as UTF-8; "(não consegui ler)" when it cannot be opened.
    static QString previa(const QUrl &arquivo);
    // Files, folders and links; not contacts or manual threads.
    static bool podeRenomear(const Anexo &anexo);
    // (base, extension) of a file name; a folder, a name without an extension and one that
    // is only a dot and its extension (".env") keep the whole name.
    static std::pair<QString, QString> partesDoNome(const QString &nome, bool pasta);
    // Renames the file or folder in its folder, never over another entry. The error's code is
    // an `ErroDoNome` and its message the text to show.
    static Result<QUrl> renomearArquivo(const QUrl &url, const QString &nome);
    // The order of a folder's preview: folders first, then the file browser's name order.
    static bool antesNaPrevia(const EntradaDaPasta &a, const EntradaDaPasta &b);

    // Extensions whose files get a text preview and a thumbnail, lower-case.
    static const QStringList &extensoesDeTexto();
    static const QStringList &extensoesDeImagem();

    static AnexosDaThread &shared();
    explicit AnexosDaThread(QObject *parent = nullptr);
    ~AnexosDaThread() override;

    // --- what the screen reads (every change is signalled below)

    bool aberta() const { return m_aberta; }
    // The window that opened the screen; the screen shows itself only there.
    const std::optional<qint64> &janelaDona() const { return m_janelaDona; }
    bool cadastrando() const { return m_cadastrando; }
    CadastroDeAnexo &cadastro() { return *m_cadastro; }
    const CadastroDeAnexo &cadastro() const { return *m_cadastro; }
    // Every item: the contacts, then the scan newest first.
    const QList<Anexo> &anexos() const { return m_anexos; }
    // The items shown: the search result.
    const QList<Anexo> &filtrados() const { return m_filtrados; }
    int emFoco() const { return m_emFoco; }
    // The keyboard is in the list; false: in the search field.
    bool naLista() const { return m_naLista; }
    // The item waiting for the second "d".
    const std::optional<QUrl> &confirmandoExclusao() const { return m_confirmandoExclusao; }
    // The item whose name is being edited, and the name field's text.
    const std::optional<QUrl> &renomeando() const { return m_renomeando; }
    const QString &nomeNovo() const { return m_nomeNovo; }
    const QString &busca() const { return m_busca; }
    // The project shown; nothing when all projects are.
    const std::optional<QString> &soDoProjeto() const { return m_soDoProjeto; }
    bool varrendo() const { return m_varrendo; }
    // Images that could not be read; never asked for again.
    const QSet<QUrl> &semMiniatura() const { return m_semMiniatura; }
    // `filtrados[emFoco]`, when there is such an item.
    std::optional<Anexo> atual() const;
    const QList<ThreadManual> &manuaisAbertas() const { return m_manuaisAbertas; }
    // The last scan of a project ("" for all projects), if it was ever scanned.
    std::optional<QList<Anexo>> ultimaVarredura(const QString &projeto) const;
    int geracao() const { return m_geracao; }
    int versaoDoIndice() const { return m_versaoDoIndice; }
    // Searches handed to the search engine since the model was made.
    int buscasFeitas() const { return m_buscasFeitas; }

    // --- set directly by the screen and the key handling

    // A different text searches after 90 ms and forgets the renamed item's pin.
    void setBusca(const QString &busca);
    void setNaLista(bool naLista);
    void setConfirmandoExclusao(const std::optional<QUrl> &url);
    void setNomeNovo(const QString &nome);
    void setCadastrando(bool cadastrando);
    // Every change of the list goes through here: it re-indexes and searches at once, keeping
    // the focus on the same item (or the pending focus's item).
    void setAnexos(const QList<Anexo> &anexos);

    // --- hooks a main window points at itself before it opens the screen

    // Set by the main window's model, which the screen knows nothing else of.
    std::function<void(const Links::Alvo &alvo)> aoIrPara;
    std::function<void(const QString &aviso)> aoAvisar;
    std::function<void()> aoMudarOMaterial;
    // Turns a reference file into a manual thread: (key, title), or nothing when refused.
    std::function<std::optional<std::pair<QString, QString>>(const QString &nome,
                                                             const QString &conteudo,
                                                             const QString &projeto,
                                                             const QString &origem)>
        aoConverterEmThread;

    // --- hooks the widget layer sets once

    // The number of the key window, else of the main window; nothing without either.
    static inline std::function<std::optional<qint64>()> numeroDaJanelaChave;
    // Shows the open panel (several files and folders, "Guardar no projeto") and calls back
    // with what was chosen, never on cancel; nothing calls back once `contexto` is gone.
    static inline std::function<void(QObject *contexto,
                                     std::function<void(const QList<QUrl> &escolhidos)> pronto)>
        mostrarPainelDeArquivos;

    // --- opening, closing and scanning

    // Opens the screen for one project (nothing: all of them), the last scan listed at once.
    void abrir(const std::optional<QString> &projeto,
               const QList<ThreadManual> &threadsManuais,
               const QList<Contato> &contatos);
    void fechar();
    // Rescans the open screen; the first item satisfying `focoEm` takes the focus once listed.
    void recarregar(const std::function<bool(const Anexo &)> &focoEm = {});
    // The contacts as items of the shown project.
    QList<Anexo> comoAnexos(const QList<Contato> &contatos) const;

    // --- search, focus, thumbnails, previews and icons

    void mover(int passo);
    // The cached thumbnail; a null image when there is none yet.
    QImage miniatura(const QUrl &url) const;
    void pedirMiniatura(const QUrl &url);
    std::optional<QString> previaPronta(const QUrl &url) const;
    enum class Prioridade { utilidade, usuario };
    void pedirPrevia(const QUrl &url, Prioridade prioridade);
    // Shared by the files of one extension; a file without one, or an ".app", has its own.
    QIcon icone(const QUrl &url);
    // The keys of the icon cache (extensions, or whole paths).
    QStringList iconesGuardados() const;

    // --- actions on one item; nothing means the focused item

    void abrirNoApp(const std::optional<Anexo> &anexo = std::nullopt);
    void mostrarNoFinder(const std::optional<Anexo> &anexo = std::nullopt);
    void copiarCaminho(const std::optional<Anexo> &anexo = std::nullopt);
    // The "d" key; the second press on the same item removes it. Returns the notice.
    QString pedirExclusao();
    QString mandarParaOLixo(const Anexo &anexo);
    QString converterEmThread(const Anexo &anexo);
    // Nothing when the name field opened; else why not.
    std::optional<QString> comecarARenomear(const std::optional<Anexo> &anexo = std::nullopt);
    // The notice; empty when there is nothing to say.
    QString confirmarRenomear();
    void desistirDeRenomear();

    // --- the registration form

    void abrirCadastro(CadastroDeAnexo::Tipo tipo, const QString &endereco);
    // Return, ⌘Return in a note, the "Guardar" button.
    void confirmarCadastro();
    void escolherArquivos();
    // "Colar" and ⌘V in the file kind.
    void colarPeloMenu();
    // ⌘V on the screen: true when it took files.
    bool colar();
    void receberSoltos(const QList<QUrl> &urls);
    void receberArquivos(const QList<QUrl> &urls);
    void trazerContato(const Contato &contato);

signals:
    // Any of the flags and texts above changed.
    void mudou();
    // `anexos` or `filtrados` changed.
    void listaMudou();
    void focoMudou(int emFoco);
    void miniaturaGuardada(const QUrl &url);
    void previaGuardada(const QUrl &url);

private:
    struct IndiceEmObra;

    void varrerDeNovo(const QList<Anexo> &cabeca);
    void indexar(const std::optional<QUrl> &focoEm);
    void buscar(bool esperar, const std::optional<QUrl> &focoEm);
    void filtrarAgora(const QString &consulta, int versao, const std::optional<QUrl> &focoEm);
    void mostrar(QList<Anexo> lista, const std::optional<QUrl> &focoEm);
    void guardar(const QImage &imagem, const QUrl &url);
    void guardarPrevia(const QString &texto, const QUrl &url);
    QString tirarLink(const LinkDoProjeto &link, const QString &projeto);
    void trocarNaLista(const QUrl &url, const Anexo &novo);
    void guardarLink();
    void guardarContato();
    void guardarNota();
    void avisar(const QString &texto);
    void setEmFoco(int emFoco);
    // Compare, assign, signal.
    template <typename T>
    void trocar(T &campo, const T &valor)
    {
        if (campo == valor)
            return;
        campo = valor;
        emit mudou();
    }

    bool m_aberta = false;
    std::optional<qint64> m_janelaDona;
    bool m_cadastrando = false;
    CadastroDeAnexo *m_cadastro = nullptr;
    QList<Anexo> m_anexos;
    // The focus asked for before its item arrived, matched when a list comes in.
    std::function<bool(const Anexo &)> m_focoPedido;
    QList<Anexo> m_filtrados;
    int m_emFoco = 0;
    bool m_naLista = false;
    std::optional<QUrl> m_confirmandoExclusao;
    std::optional<QUrl> m_renomeando;
    QString m_nomeNovo;
    QString m_busca;
    std::optional<QUrl> m_recemRenomeado;
    std::unique_ptr<BuscaDeAnexos> m_motor;
    std::shared_ptr<IndiceEmObra> m_indice;
    int m_versaoDoIndice = 0;
    // The search under way: bumped to cancel it; the delayed one waits on the timer.
    int m_buscaEmCurso = 0;
    QTimer *m_espera = nullptr;
    std::optional<QUrl> m_focoDaEspera;
    int m_buscasFeitas = 0;
    std::optional<QString> m_soDoProjeto;
    bool m_varrendo = false;
    QHash<QString, QList<Anexo>> m_ultimaVarredura;
    int m_geracao = 0;
    QList<ThreadManual> m_manuaisAbertas;

    QHash<QUrl, QImage> m_miniaturas;
    QList<QUrl> m_ordemDasMiniaturas;
    QSet<QUrl> m_pedidas;
    QSet<QUrl> m_semMiniatura;
    QHash<QString, QIcon> m_icones;
    QHash<QUrl, QString> m_previas;
    QList<QUrl> m_ordemDasPrevias;
    QSet<QUrl> m_previasPedidas;
};
