#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUrl>

#include "base/mainwindow/DemandsModel.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/Flags.h"

struct Tecla;

// What the window's keys call besides the model's own fields and operations: the actions of
// the window that the model does not offer yet, and the screens laid over the window that
// come later. Each of those is a stand-in here, named after the operation it stands for; it
// only writes "teclado: ainda sem <operação>" to the log, so a key that reaches one does no
// harm. Tests record the calls by overriding `pendente`.
class AcoesDaJanela
{
public:
    explicit AcoesDaJanela(DemandsModel &modelo);
    virtual ~AcoesDaJanela();

    DemandsModel &modelo() const { return m_modelo; }

    // The state of screens and derived answers that have no home yet; a stand-in reads them.
    struct Substitutos
    {
        // Derived values of the model that are not there yet.
        bool noEditavelEmFoco = false;
        std::optional<QString> projetoEmRevisao;
        bool teclaNasTarefasConsome = false;
        bool comandosAbertos = false;
        int agentesSugeridos = 0;
        bool campoDeCriacaoEmUso = false;
        bool inboxConfigurado = false;
        QList<QUrl> anexosNaAreaDeTransferencia;

        // Task-edit modal.
        bool editandoTarefa = false;
        bool tarefaEditadaEhCabecalho = false;
        bool escolhaAbertaNoModal = false;
        int pedidoNaEscolhaDoModal = 0;
        int pedirFicha = 0;
        bool pedirGuardarTarefa = false;
        // A picker open inside the task editor, and what was relayed to it.
        bool seletorNoEditorAberto = false;
        // Project editor.
        bool editandoProjeto = false;
        // Contacts panel: a contact being edited.
        bool editandoContato = false;
        // Projects overview.
        bool visaoDosProjetosAberta = false;
        std::optional<qint64> visaoDosProjetosDona;
        // Reference-material screen.
        bool referenciasAbertas = false;
        bool referenciasCadastrando = false;
        bool referenciasNaLista = false;
        bool referenciasConfirmandoExclusao = false;
        bool referenciasRenomeando = false;
        QString referenciasBusca;
        bool referenciaAtualEhLink = false;
    };
    Substitutos substitutos;

    // --- settings and shared services that exist

    virtual bool vimLigado() const;
    virtual MarcaDoProjeto::Tipo tipoDoProjeto(const QString &projeto) const;
    virtual void abrirFlags(const std::optional<AlvoDaFlag> &alvo);
    virtual void log(const QString &linha);

    // --- stand-ins: list, thread and records
    void moverDemanda(int passo) { pendente(QStringLiteral("moverDemanda(%1)").arg(passo)); }
    void mover(int passo) { pendente(QStringLiteral("mover(%1)").arg(passo)); }
    void numerarLinksDaThread(bool silencioso);
    void buscarNosNos(bool paraTras);
    void abrirBuscaNosNos() { pendente(QStringLiteral("abrirBuscaNosNos")); }
    void abrirDica() { pendente(QStringLiteral("abrirDica")); }
    void fecharDicasDeLink();
    void andarNoHistorico(bool voltando);
    void copiarLink() { pendente(QStringLiteral("copiarLink")); }
    void copiarEndereco() { pendente(QStringLiteral("copiarEndereco")); }
    void abrirPrimeiraReferencia() { pendente(QStringLiteral("abrirPrimeiraReferencia")); }
    void apagarNo() { pendente(QStringLiteral("apagarNo")); }
    void excluirThread(const std::optional<QString> &chave);
    void moverRegistroNaOrdem(int passo);
    void iniciarRenome(const std::optional<QString> &chave);
    void confirmarRenome() { pendente(QStringLiteral("confirmarRenome")); }
    void cancelarRenome() { pendente(QStringLiteral("cancelarRenome")); }
    void pedirAprovacao() { pendente(QStringLiteral("pedirAprovacao")); }
    void aprovar(const std::optional<QString> &chave);
    void arquivar(const std::optional<QString> &chave);
    void alternarEncerramento(const std::optional<QString> &chave);
    void iniciarEdicaoDoNo() { pendente(QStringLiteral("iniciarEdicaoDoNo")); }
    void editarNoNoVim() { pendente(QStringLiteral("editarNoNoVim")); }
    void confirmarEdicaoDoNo() { pendente(QStringLiteral("confirmarEdicaoDoNo")); }
    void cancelarEdicaoDoNo() { pendente(QStringLiteral("cancelarEdicaoDoNo")); }
    void abrirEscrita(DemandsModel::TipoDeEscrita tipo, const QString &registro);
    void enviarEscrita() { pendente(QStringLiteral("enviarEscrita")); }
    void enviarNovaNaThread() { pendente(QStringLiteral("enviarNovaNaThread")); }
    void criarNoContexto() { pendente(QStringLiteral("criarNoContexto")); }
    void vozNoContexto() { pendente(QStringLiteral("vozNoContexto")); }
    void vozNoCampo() { pendente(QStringLiteral("vozNoCampo")); }
    void colarAnexos(const QList<QUrl> &urls);
    // `prepararAnexos()` and the reference screen opened for one project (nil: all).
    void abrirMaterial(const std::optional<QString> &projeto);
    void abrirSeletorDeProjeto() { pendente(QStringLiteral("abrirSeletorDeProjeto")); }
    void escolherProjetoDestacado() { pendente(QStringLiteral("escolherProjetoDestacado")); }
    void moverNoSeletor(int passo) { pendente(QStringLiteral("moverNoSeletor(%1)").arg(passo)); }
    void aplicarEscolhaDoProjeto(const QString &projeto);
    void mostrarThreads(bool arquivadas);
    void acompanhar(const std::optional<QString> &referencia, const QString &origem);
    void pararExecucao(const std::optional<QString> &registro);
    void abrirKanban() { pendente(QStringLiteral("abrirKanban")); }
    void abrirComandos() { pendente(QStringLiteral("abrirComandos")); }
    void fecharComandos() { pendente(QStringLiteral("fecharComandos")); }
    void confirmarComando() { pendente(QStringLiteral("confirmarComando")); }
    void moverNosComandos(int passo);
    void abrirBuscaGeral() { pendente(QStringLiteral("abrirBuscaGeral")); }
    void fecharBuscaGeral() { pendente(QStringLiteral("fecharBuscaGeral")); }
    void confirmarBuscaGeral() { pendente(QStringLiteral("confirmarBuscaGeral")); }
    void moverNaBuscaGeral(int passo);
    void abrirPaleta() { pendente(QStringLiteral("abrirPaleta")); }
    void fecharPaleta() { pendente(QStringLiteral("fecharPaleta")); }
    void confirmarPaleta() { pendente(QStringLiteral("confirmarPaleta")); }
    void moverNaPaleta(int passo) { pendente(QStringLiteral("moverNaPaleta(%1)").arg(passo)); }
    void aplicarAgenteSugerido() { pendente(QStringLiteral("aplicarAgenteSugerido")); }
    void fecharAgentesSugeridos() { pendente(QStringLiteral("fecharAgentesSugeridos")); }
    void moverAgenteSugerido(int passo);
    void aplicarSugestao() { pendente(QStringLiteral("aplicarSugestao")); }
    void abrirEdicaoDoProjeto() { pendente(QStringLiteral("abrirEdicaoDoProjeto")); }
    void abrirContatos() { pendente(QStringLiteral("abrirContatos")); }
    void abrirInbox() { pendente(QStringLiteral("abrirInbox")); }

    // --- stand-ins: what the list column's controls call
    // Opens a Diary day in the window (the "Novo" menu's record of today).
    void abrirDia(Agenda dia);
    void criarTarefaNoFim() { pendente(QStringLiteral("criarTarefaNoFim")); }
    // The filtered project is marked archived in its metadata; remembered per project in the
    // model's cache, since the header asks on every redraw.
    virtual bool projetoFiltradoArquivado() const;

    // --- stand-ins: review mode and projects
    void alternarRevisao() { pendente(QStringLiteral("alternarRevisao")); }
    void andarNaRevisao(int passo) { pendente(QStringLiteral("andarNaRevisao(%1)").arg(passo)); }
    void marcarRevisado() { pendente(QStringLiteral("marcarRevisado")); }
    void presetDeRevisao(int n) { pendente(QStringLiteral("presetDeRevisao(%1)").arg(n)); }
    void sairDaRevisao() { pendente(QStringLiteral("sairDaRevisao")); }
    void mudarIntervaloDaRevisao(int dias);
    void pedirExclusaoDoProjeto(const std::optional<QString> &projeto);
    void excluirProjetoConfirmado() { pendente(QStringLiteral("excluirProjetoConfirmado")); }
    void apertarGuardarNoEditorDeProjeto() { pendente(QStringLiteral("apertarGuardar")); }
    void tabNoEditorDeProjeto(bool voltar);

    // --- stand-ins: tasks column
    bool teclaNasTarefas(const QString &letra);
    void entrarNasTarefas() { pendente(QStringLiteral("entrarNasTarefas")); }
    void abrirCriacaoDeTarefa(bool cabecalho);
    void fecharCriacaoDeTarefa() { pendente(QStringLiteral("fecharCriacaoDeTarefa")); }
    void fecharAdiamento() { pendente(QStringLiteral("fecharAdiamento")); }
    void confirmarAdiamento() { pendente(QStringLiteral("confirmarAdiamento")); }
    void limparFiltroDeTarefas() { pendente(QStringLiteral("limparFiltroDeTarefas")); }
    void sairDoFiltroDeTarefas() { pendente(QStringLiteral("sairDoFiltroDeTarefas")); }
    void sairDoFiltroParaLista() { pendente(QStringLiteral("sairDoFiltroParaLista")); }
    void voltarParaTarefas() { pendente(QStringLiteral("voltarParaTarefas")); }
    void recuarCriacao(int passo) { pendente(QStringLiteral("recuarCriacao(%1)").arg(passo)); }
    void identarTarefa(int passo) { pendente(QStringLiteral("identarTarefa(%1)").arg(passo)); }
    void moverTarefaNaOrdem(int passo);
    void apagarTarefa() { pendente(QStringLiteral("apagarTarefa")); }
    void migrarParaThreadAberta() { pendente(QStringLiteral("migrarParaThreadAberta")); }
    void colarAnexosNaTarefa(const QList<QUrl> &urls);

    // --- stand-ins: screens laid over the window
    bool tratarFlags(const Tecla &tecla);
    bool tratarNaVisaoDosProjetos(const Tecla &tecla);
    // A request to the picker open inside the task editor: "digitar <texto>", "descer",
    // "subir", "escolher", "fechar", "apagar".
    void mandarAoSeletor(const QString &pedido);
    void cancelarEdicaoDeEtiqueta() { pendente(QStringLiteral("cancelarEdicaoDeEtiqueta")); }
    void abrirTarefasDaEtiquetaEmFoco()
    {
        pendente(QStringLiteral("abrirTarefasDaEtiquetaEmFoco"));
    }
    void moverNasEtiquetas(int passo);
    void abrirRenomeDeEtiqueta() { pendente(QStringLiteral("abrirRenomeDeEtiqueta")); }
    void abrirDescricaoDeEtiqueta() { pendente(QStringLiteral("abrirDescricaoDeEtiqueta")); }
    void pintarEtiquetaEmFoco(int passo);
    void abrirCriacaoDeEtiqueta() { pendente(QStringLiteral("abrirCriacaoDeEtiqueta")); }
    void pedirExclusaoDeEtiqueta() { pendente(QStringLiteral("pedirExclusaoDeEtiqueta")); }
    void fecharEtiquetas() { pendente(QStringLiteral("fecharEtiquetas")); }
    void abrirConversaDoContato() { pendente(QStringLiteral("abrirConversaDoContato")); }
    void moverNosContatos(int passo);
    void novoContato() { pendente(QStringLiteral("novoContato")); }
    void editarContato() { pendente(QStringLiteral("editarContato")); }
    void copiarContato() { pendente(QStringLiteral("copiarContato")); }
    void guardarContato() { pendente(QStringLiteral("guardarContato")); }
    bool tratarTeclaDoCadastro(const Tecla &tecla);
    // Reference-material screen operations; those with a message return it ("" for none).
    QString referenciasConfirmarRenomear();
    void referenciasDesistirDeRenomear();
    void referenciasMover(int passo);
    QString referenciasPedirExclusao();
    std::optional<QString> referenciasComecarARenomear();
    void referenciasAbrir(bool noGerenciador);
    void referenciasCopiarCaminho() { pendente(QStringLiteral("referencias.copiarCaminho")); }
    void referenciasAbrirCadastroDeLink()
    {
        pendente(QStringLiteral("referencias.abrirCadastro(link)"));
    }
    bool referenciasColar();
    void referenciasFechar();

protected:
    // Every stand-in ends here with the operation it stands for.
    virtual void pendente(const QString &operacao);

private:
    DemandsModel &m_modelo;
};
