#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/agents/AgentesComFuncao.h"
#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/history/ThreadManual.h"
#include "base/mainwindow/CamposRetransmitidos.h"
#include "base/mainwindow/PortasDoModelo.h"
#include "base/mainwindow/TiposDaJanela.h"

class DecisoesDaThread;
class DemandsModel;
class MedidorDaGravacao;
class TextoEmEscrita;

// The thread column's published fields: every change notifies its views through `mudou`.
// Columns: type, name, setter, value at construction.
#define QV_THREAD_PUBLICADOS(X)                                                                    \
    X(std::optional<QString>, buscaNosNos, setBuscaNosNos, std::nullopt)                           \
    X(std::optional<QString>, ultimaBuscaNosNos, setUltimaBuscaNosNos, std::nullopt)               \
    X(DicasDeLink, dicasDeLink, setDicasDeLink, {})                                                \
    X(QString, digitosDaDica, setDigitosDaDica, {})                                                \
    X(bool, editando, setEditando, false)                                                          \
    X(TipoDeEscrita, tipoDeEscrita, setTipoDeEscrita, TipoDeEscrita::retrabalho)                   \
    X(QString, novaNaThread, setNovaNaThread, {})                                                  \
    X(int, agenteSugerido, setAgenteSugerido, 0)                                                   \
    X(QList<AgenteComFuncao>, agentesSugeridos, setAgentesSugeridos, {})                           \
    X(bool, comentarioNoRodape, setComentarioNoRodape, false)                                      \
    X(QList<QUrl>, anexosDoCompositor, setAnexosDoCompositor, {})                                  \
    X(QList<QUrl>, anexosDaEscrita, setAnexosDaEscrita, {})                                        \
    X(bool, pedirFocoNoCompositor, setPedirFocoNoCompositor, false)                                \
    X(double, larguraDaThread, setLarguraDaThread, 600.0)                                          \
    X(std::optional<QString>, confirmandoArquivamento, setConfirmandoArquivamento, std::nullopt)   \
    X(std::optional<QString>, confirmandoAprovacao, setConfirmandoAprovacao, std::nullopt)         \
    X(std::optional<QString>, confirmandoParada, setConfirmandoParada, std::nullopt)               \
    X(QSet<QString>, parando, setParando, {})                                                      \
    X(std::optional<QString>, confirmandoExclusaoDoNo, setConfirmandoExclusaoDoNo, std::nullopt)   \
    X(bool, pedirFocoNoNo, setPedirFocoNoNo, false)                                                \
    X(int, tokenDoNo, setTokenDoNo, 0)                                                             \
    X(std::optional<QString>, mudandoDataDoNo, setMudandoDataDoNo, std::nullopt)                   \
    X(QString, rascunhoDoDia, setRascunhoDoDia, {})                                                \
    X(bool, pedirFocoNoDia, setPedirFocoNoDia, false)

// The thread column's plain state: readable and writable, observed by nobody.
#define QV_THREAD_SIMPLES(X)                                                                       \
    X(std::optional<QString>, dicaDoCompositor, setDicaDoCompositor, std::nullopt)                 \
    X(std::optional<AgentesDaThread>, agentesDaThread, setAgentesDaThread, std::nullopt)

// The window's fields whose change the thread column draws again on: all but the tasks
// column's focused task, the notice at the foot and the Diary calendar's badge. Their changes
// reach the thread's views through this model's `mudou`, under the same names.
#define QV_THREAD_DA_JANELA(X)                                                                     \
    X(triagem)                                                                                     \
    X(revisando)                                                                                   \
    X(filaDeRevisao)                                                                               \
    X(revisadosHoje)                                                                               \
    X(mostrarEncerradas)                                                                           \
    X(pedirTecladoNaJanela)                                                                        \
    X(gravando)                                                                                    \
    X(transcrevendo)                                                                               \
    X(renomeando)                                                                                  \
    X(tituloEditado)                                                                               \
    X(pedirFocoNoTitulo)                                                                           \
    X(confirmandoExclusao)                                                                         \
    X(confirmandoEncerramento)                                                                     \
    X(migrandoParaProjeto)                                                                         \
    X(mostrarTarefas)                                                                              \
    X(referenciasDoProjeto)                                                                        \
    X(contatosDoProjeto)                                                                           \
    X(editandoProjeto)                                                                             \
    X(buscaGeralAberta)                                                                            \
    X(janelaNaTela)                                                                                \
    X(enviandoAoOrquestrador)                                                                      \
    X(atalhosAbertos)                                                                              \
    X(recomecando)                                                                                 \
    X(projetos)                                                                                    \
    X(threads)                                                                                     \
    X(filtro)                                                                                      \
    X(tarefasRecolhidas)                                                                           \
    X(mostrarConcluidasNasTarefas)                                                                 \
    X(filtroProjeto)                                                                               \
    X(diaFixado)                                                                                   \
    X(revisaoIncluiEmDia)

// The window's fields the thread's views also read, here as in the coordinator. Columns: type,
// name.
#define QV_THREAD_LIDOS_DA_JANELA(X)                                                               \
    X(std::optional<QString>, demandaEmFoco)                                                       \
    X(std::optional<QString>, escrevendoEm)                                                        \
    X(std::optional<QString>, editandoNo)                                                          \
    X(TiposDaJanela::Foco, foco)                                                                   \
    X(bool, mostrarArquivadas)                                                                     \
    X(std::optional<QString>, selecionada)                                                         \
    X(bool, painelCompleto)                                                                        \
    X(std::optional<Agenda>, diaPendente)

// The thread column's model: the composer, the rewrite of a record, the timeline's edits,
// dictation from the window, stopping and following an agent, the search in records, the
// link hints and the first line of a pending Diary day. It owns the state only the thread
// column watches; the state other columns watch too, and the selection it acts on, stay in
// the coordinator, which owns this model.
class ModeloDaThread final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDaThread)

public:
    using Foco = TiposDaJanela::Foco;
    using TipoDeEscrita = TiposDaJanela::TipoDeEscrita;
    using DestinoDaVoz = TiposDaJanela::DestinoDaVoz;
    using EmTriagem = TiposDaJanela::EmTriagem;
    using Provisorio = TiposDaJanela::Provisorio;
    using DicasDeLink = TiposDaJanela::DicasDeLink;
    using AgentesDaThread = TiposDaJanela::AgentesDaThread;
    using Ambiente = TiposDaJanela::Ambiente;

    enum class Campo {
        QV_THREAD_PUBLICADOS(QV_CAMPO_NOME) QV_THREAD_DA_JANELA(QV_RETRANSMITIDO_NOME)
            QV_THREAD_LIDOS_DA_JANELA(QV_CAMPO_NOME)
    };

    ModeloDaThread(DemandsModel &coordenador, const PortasDoModelo &portas);
    ~ModeloDaThread() override;

    // --- fields

    QV_THREAD_PUBLICADOS(QV_CAMPO_PUBLICADO)
    QV_THREAD_SIMPLES(QV_CAMPO_SIMPLES)

    // --- the coordinator's, as the thread's views read and ask them

    QV_THREAD_LIDOS_DA_JANELA(QV_RETRANSMITIDO_LEITURA)
    // The open thread, and the selection that opens it.
    std::optional<ThreadDeDemandas> atual() const;
    void selecionar(const std::optional<QString> &chave, const QString &motivo);
    // The focused record of the selection; its change is the coordinator's notice.
    void setDemandaEmFoco(const std::optional<QString> &chave);
    // A click on a record focuses it.
    void selecionarNoPeloClique(const QString &chave);
    // Where a dictation from the window goes.
    const std::optional<DestinoDaVoz> &destinoDaVoz() const;
    // The composer's field holds the keyboard.
    void setCompositorNoFoco(bool noFoco);
    // The notice at the window's foot.
    void setAviso(const std::optional<QString> &aviso);
    // The questions before archiving and deleting a thread, which the list asks too.
    void setConfirmandoEncerramento(const std::optional<QString> &chave);
    void setConfirmandoExclusao(const std::optional<QString> &chave);
    // The archived records shown in the timeline.
    void setMostrarArquivadas(bool mostrar);
    // Whether the list shows the thread as archived.
    bool arquivadaNaVista(const ThreadDeDemandas &thread) const;
    // Shows a local image named by the text in the image window; false when it did not.
    bool abrirImagem(const QString &endereco, const std::optional<Demanda> &demanda);
    // A dictation from the window records, or what it recorded is being transcribed.
    bool gravando() const;
    bool transcrevendo() const;
    // The window's clocks.
    const Ambiente &ambiente() const;
    // The application's actions, as the window was made with them.
    const PortasDoModelo &portas() const { return m_portas; }
    // Writes the first line of the pending day.
    void comecarODia();

    // The review decisions the thread's header, its records' bars and the keys take.
    DecisoesDaThread &decisoes() const { return *m_decisoes; }

    // --- the objects the composer, the rewrite and the recording meter show

    TextoEmEscrita *escrita() const { return m_escrita; }
    TextoEmEscrita *reescrita() const { return m_reescrita; }
    MedidorDaGravacao *medidor() const { return m_medidor; }
    std::shared_ptr<Adiado> relogioDaVoz() const { return m_relogioDaVoz; }
    void setRelogioDaVoz(std::shared_ptr<Adiado> relogio) { m_relogioDaVoz = std::move(relogio); }
    // The attachment block set aside while a rewrite is open.
    const QString &blocoDoNo() const { return m_blocoDoNo; }

    // --- sending from the window

    void enviarNovaNaThread();
    void abrirEscrita(TipoDeEscrita tipo, const Demanda &demanda);
    void enviarEscrita(const std::optional<QUrl> &audio = std::nullopt);
    void cancelarEscrita();
    void reenviar(const Demanda &demanda);
    bool
    enviarRetrabalhoDaImagem(const QString &chave, const QString &texto, const QList<QUrl> &anexos);
    static QString cabecalhoDeRetrabalho(const Demanda &demanda, const ThreadDeDemandas &thread);
    static QString cabecalhoDeAdendo(const Demanda &demanda, const ThreadDeDemandas &thread);
    static QString cabecalhoDeNova(const ThreadDeDemandas &thread);

    // --- record structure edits

    // Whether the focused record is one the user wrote (or lies in a manual thread).
    bool noEditavelEmFoco();
    void apagarNo();
    void excluirThread(const std::optional<QString> &chave);
    void mover(int passo);
    void moverRegistroNaOrdem(int passo);
    // A root before or after another, in a manual thread.
    void moverRegistro(const QString &chave, const QString &alvo, bool depois);
    void definirOrdem(OrdemDaThread ordem, const std::optional<QString> &chave);
    // No date: back to the record's own time.
    void gravarDataDoNo(const QString &chave, const std::optional<QDateTime> &data);
    void alternarCaixa(const Demanda &demanda, int ordem);
    void iniciarRenome(const std::optional<QString> &chave);
    void confirmarRenome();
    void cancelarRenome();

    // --- rewriting record text

    void iniciarEdicaoDoNo();
    void confirmarEdicaoDoNo();
    void cancelarEdicaoDoNo();
    void gravarTextoDoNo(const QString &chave, const QString &texto);
    void editarNoNoVim();
    // Key o / Ctrl+N: a task, a record of the open thread, or a new request.
    void criarNoContexto();
    // The keyboard to the composer (or the pending day's first line); false when neither.
    bool focarOndeSeEscreve(const std::optional<QString> &dica);

    // --- attachments and dropped material

    // Pasted files (and saved clipboard images) join the attachments of the field in use.
    void colarAnexos(const QList<QUrl> &urls);
    void tirarAnexo(const QUrl &url, bool daEscrita);
    // The manual threads the reference-material screen lists; Diary days left out.
    QList<ThreadManual> threadsManuaisParaAnexos() const;
    // A dropped Markdown file as a record of the open thread, or as a new thread.
    void receberMarkdown(const QUrl &url, bool comoNo);
    bool criarNoDeMarkdown(const QString &nome, const QString &conteudo, const QString &origem);
    bool criarThreadDeMarkdown(const QString &nome, const QString &conteudo, const QString &origem);
    // (key, title) of the new manual thread; its first "# " line becomes the title.
    std::optional<std::pair<QString, QString>> novaThreadManual(const QString &nome,
                                                                const QString &conteudo,
                                                                const QString &projeto,
                                                                const QString &origem);
    static std::optional<QString> primeiroEndereco(const QList<std::optional<QString>> &textos);
    // Copies the report, else the request without headers and attachments; the notice.
    QString copiarTextoDoNo(const Demanda &demanda);

    // --- dictation from the window and triage

    // v: into the open thread when the timeline has the keyboard, else a new request.
    void vozNoContexto();
    void gravarNaThread();
    void gravarNaEscrita();
    void gravarNova();
    // The delegate's news of a window dictation.
    void gravacaoComecou();
    void transcricaoComecou();
    void gravacaoTerminou();
    void receberTranscricao(const QString &texto, const std::optional<QUrl> &audio);
    // Changes a row that exists; never adds one.
    void atualizarTriagem(const QString &chave,
                          const std::optional<QString> &texto,
                          const std::optional<EmTriagem::Fase> &fase);
    // The rows whose thread is not listed yet.
    QList<EmTriagem> triagemVisivel() const;

    // --- stopping an agent

    // What a stop runs outside the model; tests replace it.
    struct ServicosDaParada
    {
        // Escape to the folder's tmux session: its name, or nothing when there is none.
        std::function<std::optional<QString>(const QString &pasta)> interromper;
        std::function<QString(const QString &pasta, const QString &sessao, const QDateTime &em)>
            relato;
        // The moment the agent gets to stop before the summary is taken.
        std::function<void()> esperar;
        // Runs work off the main thread.
        std::function<void(std::function<void()>)> aoFundo;
        // Runs work on the main thread, whether or not the window still exists.
        std::function<void(std::function<void()>)> naPrincipal;
        // Whether the folder's agent runs in tmux without a delivery channel.
        std::function<bool(const QString &pasta)> sessaoSemCanal;

        static ServicosDaParada padrao();
    };

    void setServicosDaParada(ServicosDaParada servicos);
    // The first call asks for confirmation; a second for the same record stops (nil: the
    // focused record).
    void pararExecucao(const std::optional<Demanda> &demanda);
    // For the command palette: notes the focused project's folder when its agent runs in
    // tmux without a delivery channel.
    void conferirSessaoSemCanal();

    // --- search in records and link hints

    void abrirBuscaNosNos();
    // Focuses the next (or previous) record matching the last term, wrapping at the ends.
    void buscarNosNos(bool paraTras);
    // The bar's buttons: commits the open bar, then searches.
    void andarNaBuscaNosNos(bool paraTras);
    // The term the timeline highlights.
    std::optional<QString> destaqueNosNos() const;
    void fecharBuscaNosNos();
    // The keys of the visible records of the current thread that match the text.
    QStringList chavesAchadasNosNos(const QString &texto);
    void numerarLinksDaThread(bool silencioso);
    // Opens the link numbered by `digitosDaDica`.
    void abrirDica();
    void fecharDicasDeLink();
    // Moves the focused record through the visible order, without wrapping.
    void moverDemanda(int passo);

    // --- following an agent

    // Brings the agent session of the record's project forward (nil: the focused record).
    void acompanhar(const std::optional<Demanda> &demanda, const QString &origem);
    // The local API's follow route: re-reads, then follows the record with that reference.
    void acompanhar(const QString &referencia);

    // --- agent mentions in the composer

    void atualizarAgentesSugeridos();
    void aplicarAgenteSugerido();
    void moverAgenteSugerido(int passo);
    void fecharAgentesSugeridos();

signals:
    void mudou(ModeloDaThread::Campo campo);

private:
    friend class DemandsModel;
    // A converted thread goes down the same road as a request.
    friend class DecisoesDaThread;
    // The tasks column sends a migrated task down the same road.
    friend class ModeloDasTarefasDaJanela;
    // Deleting a project marks its threads deleted.
    friend class ModeloDoProjeto;

    struct TextoParaEditar
    {
        QString editavel;
        QString bloco;
    };

    bool marcarApagadas(const QStringList &chaves);
    void gravarOrdem(const QString &chave,
                     bool manual,
                     const std::optional<QStringList> &ordem,
                     std::optional<bool> decrescente);
    // Shows the record at once as provisional and hands it to `aoDespachar` on the next turn.
    void despachar(const QString &texto,
                   const QString &mensagem,
                   const ThreadDeDemandas &thread,
                   const std::optional<QString> &pai,
                   const QString &origem,
                   TipoDeDemanda tipo,
                   const std::optional<QUrl> &audio);
    bool enviarRetrabalhoOuAdendo(const Demanda &demanda,
                                  const ThreadDeDemandas &thread,
                                  TipoDeEscrita tipo,
                                  const QString &texto,
                                  const QList<QUrl> &anexos,
                                  const std::optional<QUrl> &audio);
    void fecharEscrita();
    // Without the window's headers and the attachment block; the block names only the files
    // that still exist.
    static TextoParaEditar textoParaEditar(const QString &texto);
    // After a record's text or time was written: the list read again, the record in focus with
    // the keys, and `aviso` (untranslated) at the foot.
    void focarRegistroGravado(const QString &chave, const QString &aviso);
    std::optional<Demanda> noParaReescrever();
    void fecharEdicaoDoNo();
    // Stops a running recording; otherwise starts one aimed at `destino`, or beeps without one.
    void alternarVoz(const std::optional<DestinoDaVoz> &destino);
    // Dictation: the recording clock.
    void pararRelogioDaVoz();
    void tiqueDaVoz();
    const ServicosDaParada &parada();
    // The first visible record of the current thread that names the link.
    std::optional<Demanda> demandaQueCita(const QString &link);

    struct Estado
    {
        QV_THREAD_PUBLICADOS(QV_CAMPO_MEMBRO)
        QV_THREAD_SIMPLES(QV_CAMPO_MEMBRO)
    };

    QV_TROCA_DO_CAMPO

    DemandsModel &m_m;
    PortasDoModelo m_portas;
    Estado m_e;
    std::shared_ptr<Adiado> m_relogioDaVoz;
    TextoEmEscrita *m_escrita = nullptr;
    TextoEmEscrita *m_reescrita = nullptr;
    MedidorDaGravacao *m_medidor = nullptr;
    QString m_blocoDoNo;
    std::optional<ServicosDaParada> m_parada;
    std::unique_ptr<DecisoesDaThread> m_decisoes;
};
