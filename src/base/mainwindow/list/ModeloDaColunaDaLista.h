#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/contacts/Contato.h"
#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/journal/Agenda.h"
#include "base/mainwindow/CamposRetransmitidos.h"
#include "base/mainwindow/IndiceDaPaleta.h"
#include "base/mainwindow/TiposDaJanela.h"
#include "base/projects/EdicaoDeProjeto.h"

class DemandsModel;
class ModeloDaRevisao;
class ModeloDaThread;
class ModeloDasEtiquetas;
class ModeloDasTarefasDaJanela;
class ModeloDoProjeto;
class PortaDaNavegacao;
class PortaDasJanelas;
class PortaDasReferencias;

// The list column's published fields: every change notifies its views through `mudou`.
// Columns: type, name, setter, value at construction.
#define QV_LISTA_PUBLICADOS(X)                                                                     \
    X(bool, pedirFocoNoFiltro, setPedirFocoNoFiltro, false)                                        \
    X(bool, paletaAberta, setPaletaAberta, false)                                                  \
    X(int, paletaDestacada, setPaletaDestacada, 0)                                                 \
    X(int, projetoDestacado, setProjetoDestacado, 0)

// Published fields whose setters run a change hook; the setters are written out in the class.
#define QV_LISTA_COM_GANCHO(X)                                                                     \
    X(bool, seletorProjetoAberto, false)                                                           \
    X(QString, buscaProjeto, {})                                                                   \
    X(QString, buscaPaleta, {})

// Plain state: readable and writable, observed by nobody.
#define QV_LISTA_SIMPLES(X)                                                                        \
    X(QList<std::optional<QString>>, historicoVoltar, setHistoricoVoltar, {})                      \
    X(QList<std::optional<QString>>, historicoAvancar, setHistoricoAvancar, {})                    \
    X(bool, navegandoNoHistorico, setNavegandoNoHistorico, false)                                  \
    X(CursorPorProjeto, cursorPorProjeto, setCursorPorProjeto, {})

// The window's fields the list's views, the palette and the project selector also watch: their
// changes reach them through this model's `mudou`, under the same names.
#define QV_LISTA_DA_JANELA(X)                                                                      \
    X(projetos)                                                                                    \
    X(triagem)                                                                                     \
    X(diaFixado)                                                                                   \
    X(revisadosHoje)                                                                               \
    X(filaDeRevisao)                                                                               \
    X(aviso)

// The window's fields those views also read, here as in the coordinator; their changes reach
// them the same way. Columns: type, name.
#define QV_LISTA_LIDOS_DA_JANELA(X)                                                                \
    X(QList<ThreadDeDemandas>, threads)                                                            \
    X(std::optional<QString>, filtroProjeto)                                                       \
    X(std::optional<QString>, migrandoParaProjeto)                                                 \
    X(std::optional<QString>, selecionada)                                                         \
    X(TiposDaJanela::Foco, foco)                                                                   \
    X(QString, filtro)                                                                             \
    X(bool, mostrarEncerradas)                                                                     \
    X(std::optional<Agenda>, diaPendente)                                                          \
    X(std::optional<QString>, confirmandoEncerramento)                                             \
    X(std::optional<QString>, confirmandoExclusao)                                                 \
    X(std::optional<QString>, renomeando)                                                          \
    X(QString, tituloEditado)                                                                      \
    X(bool, gravando)                                                                              \
    X(bool, transcrevendo)                                                                         \
    X(bool, revisando)                                                                             \
    X(std::optional<EdicaoDeProjeto::Dados>, editandoProjeto)                                      \
    X(bool, registroNovoNoDia)                                                                     \
    X(QList<QUrl>, referenciasDoProjeto)                                                           \
    X(QList<Contato>, contatosDoProjeto)

// The list column's model: the visible list of threads, grouped by project and filtered, and
// the two pickers its header opens, the thread palette and the project selector, with the
// fields only they watch. The fields every column watches and the selection stay in the
// coordinator, which owns this model.
class ModeloDaColunaDaLista final : public QObject, public TiposDaJanela
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDaColunaDaLista)

public:
    ModeloDaColunaDaLista(DemandsModel &coordenador, PortaDasJanelas &janelas);
    ~ModeloDaColunaDaLista() override;

    enum class Campo {
        QV_LISTA_PUBLICADOS(QV_CAMPO_NOME) QV_LISTA_COM_GANCHO(QV_CAMPO_NOME)
            QV_LISTA_DA_JANELA(QV_RETRANSMITIDO_NOME) QV_LISTA_LIDOS_DA_JANELA(QV_CAMPO_NOME)
    };

    // --- fields

    QV_LISTA_PUBLICADOS(QV_CAMPO_PUBLICADO)
    QV_LISTA_COM_GANCHO(QV_CAMPO_LEITURA)
    QV_LISTA_SIMPLES(QV_CAMPO_SIMPLES)

    // Opening fills the coordinator's `projetos` when they are still empty.
    void setSeletorProjetoAberto(bool aberto);
    // A new text highlights the first row again.
    void setBuscaProjeto(const QString &busca);
    void setBuscaPaleta(const QString &busca);

    // --- the window's, as the list's views read and ask them

    // Whether the notice passes on a change of one of the window's fields.
    static bool daJanela(Campo campo);
    QV_LISTA_LIDOS_DA_JANELA(QV_RETRANSMITIDO_LEITURA)
    PortaDasJanelas &janelas() const;
    std::optional<QString> projetoEmFoco();
    const std::optional<QString> &etiquetaDaJanela() const;
    const std::optional<DestinoDaVoz> &destinoDaVoz() const;
    const Ambiente &ambiente() const;
    void selecionar(const std::optional<QString> &chave, const QString &motivo);
    void setFiltro(const QString &filtro);
    void setFiltroFocado(bool focado);
    void setMostrarEncerradas(bool mostrar);
    void setFoco(Foco foco);
    void setPedirTecladoNaJanela(bool pedir);
    void setTituloEditado(const QString &titulo);
    void setConfirmandoEncerramento(const std::optional<QString> &chave);
    void setConfirmandoExclusao(const std::optional<QString> &chave);
    void setAviso(const std::optional<QString> &aviso);
    // The project's menu, in this column's header and the tasks column's.
    const bool &mostrarConcluidasNasTarefas() const;
    void setMostrarConcluidasNasTarefas(bool mostrar);
    std::optional<QDate> diaDaThread();
    void abrirPlanejamento(const QDateTime &dia);
    void abrirPastaDeReferencias();
    // The reference strip's reading and its actions, and the journal's days the calendar opens.
    PortaDasReferencias &dasReferencias() const;
    PortaDaNavegacao &daNavegacao() const;
    // The columns whose actions the list's rows, menus and tiles call.
    ModeloDaThread &daThread() const;
    ModeloDasEtiquetas &dasEtiquetas() const;
    ModeloDaRevisao &revisao() const;
    ModeloDoProjeto &doProjeto() const;
    ModeloDasTarefasDaJanela &colunaDeTarefas() const;

    // --- the visible list

    ListaMontada listaMontada();
    bool arquivadaNaVista(const ThreadDeDemandas &thread) const;
    int contagem(bool arquivadas);
    AssinaturaDaLista assinaturaDaLista() const;

    // The texts of every thread, reusing those of `antes` that still hold; any thread.
    static TextosPorThread dobrarParaABusca(const QList<ThreadDeDemandas> &threads,
                                            const TextosPorThread &antes);
    // The visible list of `threads` for the view state `assinatura`; `textos` gains the folded
    // texts it lacked and loses those of threads no longer there; `repetidas` gains the keys
    // met more than once.
    static ListaMontada montarLista(const QList<ThreadDeDemandas> &threads,
                                    const AssinaturaDaLista &assinatura,
                                    TextosPorThread &textos,
                                    QStringList &repetidas);
    // A group of `nova` whose threads all read as in the same group of `anterior` takes that
    // group's own list, and so a visible list alike: the window's rows point into it and
    // need not look at each thread again.
    static void reaproveitarGrupos(ListaMontada &nova, const ListaMontada &anterior);
    static void registrarRepetidas(const QStringList &repetidas);

    // --- the thread palette and the project selector

    // The selector's rows for the current `buscaProjeto`.
    QList<OpcaoDaPaleta> opcoesDaPaleta();
    void abrirSeletorDeProjeto();
    // Closes the selector and gives up the task migration it may have been opened for.
    void fecharSeletorDeProjeto();
    // Moves the highlight, wrapping around.
    void moverNoSeletor(int passo);
    void escolherProjetoDestacado();
    void aplicarEscolhaDoSeletor(const OpcaoDaPaleta &opcao);
    // The palette's open threads for `buscaPaleta`, best first, at most 8.
    QList<ThreadDeDemandas> resultadosPaleta() const;
    void abrirPaleta();
    void fecharPaleta();
    void confirmarPaleta();
    // Shows the closed (true) or the open threads in the list.
    void mostrarThreads(bool arquivadas);

signals:
    void mudou(ModeloDaColunaDaLista::Campo campo);

private:
    friend class DemandsModel;
    friend class LeituraDaJanela;
    // The window's navigation keeps the project filter's history and cursors.
    friend class NavegacaoDaJanela;

    struct Estado
    {
        QV_LISTA_PUBLICADOS(QV_CAMPO_MEMBRO)
        QV_LISTA_COM_GANCHO(QV_CAMPO_MEMBRO_DE_GANCHO)
        QV_LISTA_SIMPLES(QV_CAMPO_MEMBRO)
    };

    QV_TROCA_DO_CAMPO

    struct ListaGuardada
    {
        AssinaturaDaLista assinatura;
        ListaMontada lista;
    };

    DemandsModel &m_m;
    PortaDasJanelas &m_janelas;
    Estado m_e;
    std::optional<ListaGuardada> m_listaGuardada;
    // By thread key; folding every record text at each rebuild of the list costs too much.
    mutable TextosPorThread m_textosDaBusca;
    // The thread palette's folded texts, kept between keys and openings.
    mutable IndiceDaPaleta m_indiceDaPaleta;
    // The project selector's folded names, kept while the projects and the words for the two
    // lists the system names stay the same: folding thousands of names at each key costs too
    // much.
    struct DobrasDoSeletor
    {
        QStringList projetos;
        QString semProjeto;
        QString diario;
        // Each project's label as the selector matches it, and its name as the task lists
        // show it, folded.
        QStringList rotulos;
        QStringList nomes;
        // The folded labels one after another, each closed by a separator, and where each
        // starts (one more for the end): a query is looked for in one pass over all of them.
        QString juntos;
        QList<qsizetype> inicios;
    };
    DobrasDoSeletor m_dobrasDoSeletor;
    // The day threads of `m_e.threads`, newest first, with their folded titles: the same list
    // is sorted and folded once, not at every key. Known by the threads' version, not by a copy
    // of them, which would keep a replaced history alive and free it on the main thread.
    struct DiasDoSeletor
    {
        int versao = -1;
        QList<std::pair<QString, QString>> dias;
        QStringList titulos;
    };
    DiasDoSeletor m_diasDoSeletor;
    const DobrasDoSeletor &dobrasDoSeletor();
    const DiasDoSeletor &diasDoSeletor();
};
