#pragma once

#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "base/mainwindow/TiposDaJanela.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/Flags.h"

class DemandsModel;
struct Tecla;

// What the window's keys call besides the model's own fields. Most of it is the model's
// operations, passed on; the screens laid over the window that come later are stand-ins here,
// named after the screen and the operation they stand for, that beep and say at the window's
// foot that the screen is not in this version. Tests see every call through `anotar` and
// every stand-in through `pendente`.
class AcoesDaJanela
{
public:
    explicit AcoesDaJanela(DemandsModel &modelo);
    virtual ~AcoesDaJanela();

    DemandsModel &modelo() const { return m_modelo; }
    // The window the keys arrive in; what is posted back to the window goes there.
    void setJanela(QWidget *janela) { m_janela = janela; }

    // --- settings and shared services

    virtual bool vimLigado() const;
    virtual MarcaDoProjeto::Tipo tipoDoProjeto(const QString &projeto) const;
    virtual void abrirFlags(const std::optional<AlvoDaFlag> &alvo);
    virtual void log(const QString &linha);
    // The files and images the clipboard holds, ready to attach (images saved to files).
    virtual QList<QUrl> anexosNaAreaDeTransferencia() const;
    virtual bool inboxConfigurado() const;

    // --- list, thread and records
    void moverDemanda(int passo);
    void mover(int passo);
    void numerarLinksDaThread(bool silencioso);
    void buscarNosNos(bool paraTras);
    void abrirBuscaNosNos();
    void abrirDica();
    void fecharDicasDeLink();
    void andarNoHistorico(bool voltando);
    void copiarLink();
    void copiarEndereco();
    void abrirPrimeiraReferencia();
    void apagarNo();
    void excluirThread(const std::optional<QString> &chave);
    void moverRegistroNaOrdem(int passo);
    void iniciarRenome(const std::optional<QString> &chave);
    void confirmarRenome();
    void cancelarRenome();
    void pedirAprovacao();
    void aprovar(const std::optional<QString> &chave);
    void arquivar(const std::optional<QString> &chave);
    void alternarEncerramento(const std::optional<QString> &chave);
    void iniciarEdicaoDoNo();
    void editarNoNoVim();
    void confirmarEdicaoDoNo();
    void cancelarEdicaoDoNo();
    void abrirEscrita(TiposDaJanela::TipoDeEscrita tipo, const Demanda &registro);
    void enviarEscrita();
    void enviarNovaNaThread();
    void criarNoContexto();
    void vozNoContexto();
    // Dictation into the field in use: the rework or addendum editor, else the thread.
    void vozNoCampo();
    void colarAnexos(const QList<QUrl> &urls);
    // The reference screen opened for one project (nil: all), pointed at this window first.
    void abrirMaterial(const std::optional<QString> &projeto);
    void abrirSeletorDeProjeto();
    void escolherProjetoDestacado();
    void moverNoSeletor(int passo);
    void aplicarEscolhaDoProjeto(const QString &projeto);
    void mostrarThreads(bool arquivadas);
    void acompanhar(const std::optional<Demanda> &registro, const QString &origem);
    void pararExecucao(const std::optional<Demanda> &registro);
    void abrirKanban();
    void abrirComandos();
    void abrirPaleta();
    void fecharPaleta();
    void confirmarPaleta();
    void moverNaPaleta(int passo);
    void aplicarAgenteSugerido();
    void fecharAgentesSugeridos();
    void moverAgenteSugerido(int passo);
    void aplicarSugestao();
    // Opens a Diary day in the window (the "Novo" menu's record of today).
    void abrirDia(Agenda dia);
    void criarTarefaNoFim();
    // The filtered project is marked archived in its metadata.
    virtual bool projetoFiltradoArquivado() const;

    // --- tasks column
    bool teclaNasTarefas(const QString &letra);
    void entrarNasTarefas();
    void abrirCriacaoDeTarefa(bool cabecalho);
    void fecharCriacaoDeTarefa();
    void fecharAdiamento();
    void confirmarAdiamento();
    void limparFiltroDeTarefas();
    void sairDoFiltroDeTarefas();
    void sairDoFiltroParaLista();
    void voltarParaTarefas();
    void recuarCriacao(int passo);
    void identarTarefa(int passo);
    void moverTarefaNaOrdem(int passo);
    void apagarTarefa();
    void migrarParaThreadAberta();
    // Pasted files go to the open task form.
    void colarAnexosNaTarefa(const QList<QUrl> &urls);

    // --- the command palette
    void fecharComandos();
    void confirmarComando();
    void moverNosComandos(int passo);

    // --- the global search and the projects overview
    void abrirBuscaGeral();
    void fecharBuscaGeral();
    void confirmarBuscaGeral();
    void moverNaBuscaGeral(int passo);
    // Closes the project selector first, as every opener of the overview does.
    void abrirVisaoDosProjetos();
    // The overview's keys while it is open in this window; true when used.
    bool tratarNaVisaoDosProjetos(const Tecla &tecla);
    void abrirEdicaoDoProjeto();
    // Closes the command palette too, then opens the contacts screen.
    void abrirContatos();
    // The inbox window; a notice when the inbox module has not installed it.
    virtual void abrirInbox();
    // Closes the window the keys arrive in, once the key that asked for it is handled.
    void fecharJanela();

    // --- review mode and projects
    void alternarRevisao();
    void andarNaRevisao(int passo);
    void marcarRevisado();
    void presetDeRevisao(int n);
    void sairDaRevisao();
    void mudarIntervaloDaRevisao(int dias);
    void pedirExclusaoDoProjeto(const std::optional<QString> &projeto);
    void excluirProjetoConfirmado();
    // What ⌘⏎ and Tab do in the open project editor: ⌘⏎ posted to this window as a key.
    void apertarGuardarNoEditorDeProjeto();
    void tabNoEditorDeProjeto(bool voltar);

    // The flags panel's keys while it is open; true when used.
    bool tratarFlags(const Tecla &tecla);

    // --- screens laid over the window
    // The tags screen.
    void cancelarEdicaoDeEtiqueta();
    void abrirTarefasDaEtiquetaEmFoco();
    void moverNasEtiquetas(int passo);
    void abrirRenomeDeEtiqueta();
    void abrirDescricaoDeEtiqueta();
    void pintarEtiquetaEmFoco(int passo);
    void abrirCriacaoDeEtiqueta();
    void pedirExclusaoDeEtiqueta();
    void fecharEtiquetas();
    void abrirConversaDoContato();
    void moverNosContatos(int passo);
    void novoContato();
    void editarContato();
    void copiarContato();
    void guardarContato();
    bool tratarTeclaDoCadastro(const Tecla &tecla);
    // Reference-material screen operations; those with a message return it ("" for none).
    QString referenciasConfirmarRenomear();
    void referenciasDesistirDeRenomear();
    void referenciasMover(int passo);
    QString referenciasPedirExclusao();
    std::optional<QString> referenciasComecarARenomear();
    void referenciasAbrir(bool noGerenciador);
    void referenciasCopiarCaminho();
    void referenciasAbrirCadastroDeLink();
    bool referenciasColar();
    void referenciasFechar();

    // The screens that are not in this build, as the notice names them.
    static const QString kInbox;
    static const QString kMaterial;

protected:
    // Every operation passed to the model is announced here first, as the tests read it.
    virtual void anotar(const QString &operacao) { Q_UNUSED(operacao); }
    // Every stand-in ends here with its screen (an interface text) and the operation it
    // stands for.
    virtual void pendente(const QString &tela, const QString &operacao);

private:
    DemandsModel &m_modelo;
    QPointer<QWidget> m_janela;
};
