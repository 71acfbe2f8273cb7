#include "gui/mainwindow/keys/AcoesDaJanela.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/PonteDoInbox.h"
#include "base/intake/Attachments.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/references/TeclasDoCadastro.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "gui/projects/ModalDoProjeto.h"
#include "gui/tasks/TelaDeFlags.h"
#include "gui/widgets/Tecla.h"

namespace {

QString opcional(const std::optional<QString> &texto)
{
    return texto ? *texto : QStringLiteral("nil");
}

QString sim(bool valor)
{
    return valor ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

AcoesDaJanela::AcoesDaJanela(DemandsModel &modelo)
    : m_modelo(modelo)
{}

AcoesDaJanela::~AcoesDaJanela() = default;

bool AcoesDaJanela::vimLigado() const
{
    return Config::vimModeAtual();
}

MarcaDoProjeto::Tipo AcoesDaJanela::tipoDoProjeto(const QString &projeto) const
{
    return MarcaDoProjeto::tipoDoProjeto(projeto);
}

void AcoesDaJanela::abrirFlags(const std::optional<AlvoDaFlag> &alvo)
{
    Flags::shared().abrir(alvo);
}

void AcoesDaJanela::log(const QString &linha)
{
    Log::write(linha);
}

QList<QUrl> AcoesDaJanela::anexosNaAreaDeTransferencia() const
{
    return Attachments::fromPasteboard(QGuiApplication::clipboard());
}

bool AcoesDaJanela::inboxConfigurado() const
{
    return PonteDoInbox::configurado();
}

const QString AcoesDaJanela::kInbox = QStringLiteral("Inbox");
const QString AcoesDaJanela::kMaterial = QStringLiteral("Material de referência");

void AcoesDaJanela::abrirInbox()
{
    anotar(QStringLiteral("abrirInbox"));
    if (!PonteDoInbox::abrirInbox())
        m_modelo.indisponivel(kInbox);
}

void AcoesDaJanela::fecharJanela()
{
    anotar(QStringLiteral("fecharJanela"));
    if (!m_janela)
        return;
    // Closing may drop the window's controller, which is still handling this key.
    QPointer<QWidget> janela = m_janela->window();
    QMetaObject::invokeMethod(
        janela,
        [janela] {
            if (janela)
                janela->close();
        },
        Qt::QueuedConnection);
}

void AcoesDaJanela::pendente(const QString &tela, const QString &operacao)
{
    Log::write(QStringLiteral("teclado: ainda sem ") + operacao);
    m_modelo.indisponivel(tela);
}

bool AcoesDaJanela::projetoFiltradoArquivado() const
{
    return m_modelo.doProjeto().projetoFiltradoArquivado();
}

// --- list, thread and records

void AcoesDaJanela::moverDemanda(int passo)
{
    anotar(QStringLiteral("moverDemanda(%1)").arg(passo));
    m_modelo.daThread().moverDemanda(passo);
}

void AcoesDaJanela::mover(int passo)
{
    anotar(QStringLiteral("mover(%1)").arg(passo));
    m_modelo.daThread().mover(passo);
}

void AcoesDaJanela::numerarLinksDaThread(bool silencioso)
{
    anotar(QStringLiteral("numerarLinksDaThread(%1)").arg(sim(silencioso)));
    m_modelo.daThread().numerarLinksDaThread(silencioso);
}

void AcoesDaJanela::buscarNosNos(bool paraTras)
{
    anotar(QStringLiteral("buscarNosNos(%1)").arg(sim(paraTras)));
    m_modelo.daThread().buscarNosNos(paraTras);
}

void AcoesDaJanela::abrirBuscaNosNos()
{
    anotar(QStringLiteral("abrirBuscaNosNos"));
    m_modelo.daThread().abrirBuscaNosNos();
}

void AcoesDaJanela::abrirDica()
{
    anotar(QStringLiteral("abrirDica"));
    m_modelo.daThread().abrirDica();
}

void AcoesDaJanela::fecharDicasDeLink()
{
    anotar(QStringLiteral("fecharDicasDeLink"));
    m_modelo.daThread().fecharDicasDeLink();
}

void AcoesDaJanela::andarNoHistorico(bool voltando)
{
    anotar(QStringLiteral("andarNoHistorico(%1)").arg(sim(voltando)));
    m_modelo.daNavegacao().andarNoHistorico(voltando);
}

void AcoesDaJanela::copiarLink()
{
    anotar(QStringLiteral("copiarLink"));
    m_modelo.daNavegacao().copiarLink();
}

void AcoesDaJanela::copiarEndereco()
{
    anotar(QStringLiteral("copiarEndereco"));
    m_modelo.daNavegacao().copiarEndereco();
}

void AcoesDaJanela::abrirPrimeiraReferencia()
{
    anotar(QStringLiteral("abrirPrimeiraReferencia"));
    m_modelo.daNavegacao().abrirPrimeiraReferencia();
}

void AcoesDaJanela::apagarNo()
{
    anotar(QStringLiteral("apagarNo"));
    m_modelo.daThread().apagarNo();
}

void AcoesDaJanela::excluirThread(const std::optional<QString> &chave)
{
    anotar(QStringLiteral("excluirThread(%1)").arg(opcional(chave)));
    m_modelo.daThread().excluirThread(chave);
}

void AcoesDaJanela::moverRegistroNaOrdem(int passo)
{
    anotar(QStringLiteral("moverRegistroNaOrdem(%1)").arg(passo));
    m_modelo.daThread().moverRegistroNaOrdem(passo);
}

void AcoesDaJanela::iniciarRenome(const std::optional<QString> &chave)
{
    anotar(QStringLiteral("iniciarRenome(%1)").arg(opcional(chave)));
    m_modelo.daThread().iniciarRenome(chave);
}

void AcoesDaJanela::confirmarRenome()
{
    anotar(QStringLiteral("confirmarRenome"));
    m_modelo.daThread().confirmarRenome();
}

void AcoesDaJanela::cancelarRenome()
{
    anotar(QStringLiteral("cancelarRenome"));
    m_modelo.daThread().cancelarRenome();
}

void AcoesDaJanela::pedirAprovacao()
{
    anotar(QStringLiteral("pedirAprovacao"));
    m_modelo.daThread().decisoes().pedirAprovacao();
}

void AcoesDaJanela::aprovar(const std::optional<QString> &chave)
{
    anotar(QStringLiteral("aprovar(%1)").arg(opcional(chave)));
    m_modelo.daThread().decisoes().aprovar(chave);
}

void AcoesDaJanela::arquivar(const std::optional<QString> &chave)
{
    anotar(QStringLiteral("arquivar(%1)").arg(opcional(chave)));
    m_modelo.daThread().decisoes().arquivar(chave);
}

void AcoesDaJanela::alternarEncerramento(const std::optional<QString> &chave)
{
    anotar(QStringLiteral("alternarEncerramento(%1)").arg(opcional(chave)));
    m_modelo.daThread().decisoes().alternarEncerramento(chave);
}

void AcoesDaJanela::iniciarEdicaoDoNo()
{
    anotar(QStringLiteral("iniciarEdicaoDoNo"));
    m_modelo.daThread().iniciarEdicaoDoNo();
}

void AcoesDaJanela::editarNoNoVim()
{
    anotar(QStringLiteral("editarNoNoVim"));
    m_modelo.daThread().editarNoNoVim();
}

void AcoesDaJanela::confirmarEdicaoDoNo()
{
    anotar(QStringLiteral("confirmarEdicaoDoNo"));
    m_modelo.daThread().confirmarEdicaoDoNo();
}

void AcoesDaJanela::cancelarEdicaoDoNo()
{
    anotar(QStringLiteral("cancelarEdicaoDoNo"));
    m_modelo.daThread().cancelarEdicaoDoNo();
}

void AcoesDaJanela::abrirEscrita(TiposDaJanela::TipoDeEscrita tipo, const Demanda &registro)
{
    anotar(QStringLiteral("abrirEscrita(%1, %2)")
               .arg(tipo == DemandsModel::TipoDeEscrita::adendo ? QStringLiteral("adendo")
                                                                : QStringLiteral("retrabalho"),
                    registro.chave));
    m_modelo.daThread().abrirEscrita(tipo, registro);
}

void AcoesDaJanela::enviarEscrita()
{
    anotar(QStringLiteral("enviarEscrita"));
    m_modelo.daThread().enviarEscrita();
}

void AcoesDaJanela::enviarNovaNaThread()
{
    anotar(QStringLiteral("enviarNovaNaThread"));
    m_modelo.daThread().enviarNovaNaThread();
}

void AcoesDaJanela::criarNoContexto()
{
    anotar(QStringLiteral("criarNoContexto"));
    m_modelo.daThread().criarNoContexto();
}

void AcoesDaJanela::vozNoContexto()
{
    anotar(QStringLiteral("vozNoContexto"));
    m_modelo.daThread().vozNoContexto();
}

void AcoesDaJanela::vozNoCampo()
{
    anotar(QStringLiteral("vozNoCampo"));
    if (m_modelo.escrevendoEm())
        m_modelo.daThread().gravarNaEscrita();
    else
        m_modelo.daThread().gravarNaThread();
}

void AcoesDaJanela::colarAnexos(const QList<QUrl> &urls)
{
    anotar(QStringLiteral("colarAnexos(%1)").arg(urls.size()));
    m_modelo.daThread().colarAnexos(urls);
}

void AcoesDaJanela::abrirMaterial(const std::optional<QString> &projeto)
{
    anotar(QStringLiteral("abrirMaterial(%1)").arg(opcional(projeto)));
    m_modelo.dosComandos().abrirAnexos(projeto);
}

void AcoesDaJanela::abrirSeletorDeProjeto()
{
    anotar(QStringLiteral("abrirSeletorDeProjeto"));
    m_modelo.daLista().abrirSeletorDeProjeto();
}

void AcoesDaJanela::escolherProjetoDestacado()
{
    anotar(QStringLiteral("escolherProjetoDestacado"));
    m_modelo.daLista().escolherProjetoDestacado();
}

void AcoesDaJanela::moverNoSeletor(int passo)
{
    anotar(QStringLiteral("moverNoSeletor(%1)").arg(passo));
    m_modelo.daLista().moverNoSeletor(passo);
}

void AcoesDaJanela::aplicarEscolhaDoProjeto(const QString &projeto)
{
    anotar(QStringLiteral("aplicarEscolhaDoSeletor(%1)").arg(projeto));
    m_modelo.daLista().aplicarEscolhaDoSeletor(DemandsModel::OpcaoDaPaleta::projeto(projeto));
}

void AcoesDaJanela::mostrarThreads(bool arquivadas)
{
    anotar(QStringLiteral("mostrarThreads(%1)").arg(sim(arquivadas)));
    m_modelo.daLista().mostrarThreads(arquivadas);
}

void AcoesDaJanela::acompanhar(const std::optional<Demanda> &registro, const QString &origem)
{
    anotar(QStringLiteral("acompanhar(%1, %2)")
               .arg(registro ? registro->chave : QStringLiteral("nil"), origem));
    m_modelo.daThread().acompanhar(registro, origem);
}

void AcoesDaJanela::pararExecucao(const std::optional<Demanda> &registro)
{
    anotar(QStringLiteral("pararExecucao(%1)")
               .arg(registro ? registro->chave : QStringLiteral("nil")));
    m_modelo.daThread().pararExecucao(registro);
}

void AcoesDaJanela::abrirKanban()
{
    anotar(QStringLiteral("abrirKanban"));
    m_modelo.colunaDeTarefas().abrirKanban();
}

void AcoesDaJanela::abrirComandos()
{
    anotar(QStringLiteral("abrirComandos"));
    m_modelo.dosComandos().abrirComandos();
}

void AcoesDaJanela::abrirPaleta()
{
    anotar(QStringLiteral("abrirPaleta"));
    m_modelo.daLista().abrirPaleta();
}

void AcoesDaJanela::fecharPaleta()
{
    anotar(QStringLiteral("fecharPaleta"));
    m_modelo.daLista().fecharPaleta();
}

void AcoesDaJanela::confirmarPaleta()
{
    anotar(QStringLiteral("confirmarPaleta"));
    m_modelo.daLista().confirmarPaleta();
}

void AcoesDaJanela::moverNaPaleta(int passo)
{
    anotar(QStringLiteral("moverNaPaleta(%1)").arg(passo));
    // Wraps around: after the last row comes the first.
    const int n = int(m_modelo.daLista().resultadosPaleta().size());
    if (n > 0)
        m_modelo.daLista().setPaletaDestacada(
            ((m_modelo.daLista().paletaDestacada() + passo) % n + n) % n);
}

void AcoesDaJanela::aplicarAgenteSugerido()
{
    anotar(QStringLiteral("aplicarAgenteSugerido"));
    m_modelo.daThread().aplicarAgenteSugerido();
}

void AcoesDaJanela::fecharAgentesSugeridos()
{
    anotar(QStringLiteral("fecharAgentesSugeridos"));
    m_modelo.daThread().fecharAgentesSugeridos();
}

void AcoesDaJanela::moverAgenteSugerido(int passo)
{
    anotar(QStringLiteral("moverAgenteSugerido(%1)").arg(passo));
    m_modelo.daThread().moverAgenteSugerido(passo);
}

void AcoesDaJanela::aplicarSugestao()
{
    anotar(QStringLiteral("aplicarSugestao"));
    m_modelo.colunaDeTarefas().aplicarSugestao();
}

void AcoesDaJanela::abrirDia(Agenda dia)
{
    anotar(QStringLiteral("abrirDia(%1)").arg(dia.rawValue()));
    m_modelo.daNavegacao().abrirDia(dia);
}

void AcoesDaJanela::criarTarefaNoFim()
{
    anotar(QStringLiteral("criarTarefaNoFim"));
    m_modelo.colunaDeTarefas().criarTarefaNoFim();
}

// --- tasks column

bool AcoesDaJanela::teclaNasTarefas(const QString &letra)
{
    anotar(QStringLiteral("teclaNasTarefas(%1)").arg(letra));
    return m_modelo.colunaDeTarefas().teclaNasTarefas(letra);
}

void AcoesDaJanela::entrarNasTarefas()
{
    anotar(QStringLiteral("entrarNasTarefas"));
    m_modelo.colunaDeTarefas().entrarNasTarefas();
}

void AcoesDaJanela::abrirCriacaoDeTarefa(bool cabecalho)
{
    anotar(QStringLiteral("abrirCriacaoDeTarefa(%1)").arg(sim(cabecalho)));
    m_modelo.colunaDeTarefas().abrirCriacaoDeTarefa(cabecalho);
}

void AcoesDaJanela::fecharCriacaoDeTarefa()
{
    anotar(QStringLiteral("fecharCriacaoDeTarefa"));
    m_modelo.colunaDeTarefas().fecharCriacaoDeTarefa();
}

void AcoesDaJanela::fecharAdiamento()
{
    anotar(QStringLiteral("fecharAdiamento"));
    m_modelo.colunaDeTarefas().fecharAdiamento();
}

void AcoesDaJanela::confirmarAdiamento()
{
    anotar(QStringLiteral("confirmarAdiamento"));
    m_modelo.colunaDeTarefas().confirmarAdiamento();
}

void AcoesDaJanela::limparFiltroDeTarefas()
{
    anotar(QStringLiteral("limparFiltroDeTarefas"));
    m_modelo.colunaDeTarefas().limparFiltroDeTarefas();
}

void AcoesDaJanela::sairDoFiltroDeTarefas()
{
    anotar(QStringLiteral("sairDoFiltroDeTarefas"));
    m_modelo.colunaDeTarefas().sairDoFiltroDeTarefas();
}

void AcoesDaJanela::sairDoFiltroParaLista()
{
    anotar(QStringLiteral("sairDoFiltroParaLista"));
    m_modelo.colunaDeTarefas().sairDoFiltroParaLista();
}

void AcoesDaJanela::voltarParaTarefas()
{
    anotar(QStringLiteral("voltarParaTarefas"));
    m_modelo.colunaDeTarefas().voltarParaTarefas();
}

void AcoesDaJanela::recuarCriacao(int passo)
{
    anotar(QStringLiteral("recuarCriacao(%1)").arg(passo));
    m_modelo.colunaDeTarefas().recuarCriacao(passo);
}

void AcoesDaJanela::identarTarefa(int passo)
{
    anotar(QStringLiteral("identarTarefa(%1)").arg(passo));
    m_modelo.colunaDeTarefas().identarTarefa(passo);
}

void AcoesDaJanela::moverTarefaNaOrdem(int passo)
{
    anotar(QStringLiteral("moverTarefaNaOrdem(%1)").arg(passo));
    m_modelo.colunaDeTarefas().moverTarefaNaOrdem(passo);
}

void AcoesDaJanela::apagarTarefa()
{
    anotar(QStringLiteral("apagarTarefa"));
    m_modelo.colunaDeTarefas().apagarTarefa();
}

void AcoesDaJanela::migrarParaThreadAberta()
{
    anotar(QStringLiteral("migrarParaThreadAberta"));
    m_modelo.colunaDeTarefas().migrarParaThreadAberta();
}

void AcoesDaJanela::colarAnexosNaTarefa(const QList<QUrl> &urls)
{
    anotar(QStringLiteral("colarAnexosNaTarefa(%1)").arg(urls.size()));
    EdicaoDeTarefa::shared().postarColarAnexos(urls);
}

// --- the command palette

void AcoesDaJanela::fecharComandos()
{
    anotar(QStringLiteral("fecharComandos"));
    m_modelo.dosComandos().fecharComandos();
}

void AcoesDaJanela::confirmarComando()
{
    anotar(QStringLiteral("confirmarComando"));
    m_modelo.dosComandos().confirmarComando();
}

void AcoesDaJanela::moverNosComandos(int passo)
{
    anotar(QStringLiteral("moverNosComandos(%1)").arg(passo));
    m_modelo.dosComandos().moverNosComandos(passo);
}

void AcoesDaJanela::abrirBuscaGeral()
{
    anotar(QStringLiteral("abrirBuscaGeral"));
    m_modelo.daBusca().abrirBuscaGeral();
}

void AcoesDaJanela::fecharBuscaGeral()
{
    anotar(QStringLiteral("fecharBuscaGeral"));
    m_modelo.daBusca().fecharBuscaGeral();
}

void AcoesDaJanela::confirmarBuscaGeral()
{
    anotar(QStringLiteral("confirmarBuscaGeral"));
    m_modelo.daBusca().confirmarBuscaGeral();
}

void AcoesDaJanela::moverNaBuscaGeral(int passo)
{
    anotar(QStringLiteral("moverNaBuscaGeral(%1)").arg(passo));
    m_modelo.daBusca().moverNaBuscaGeral(passo);
}

void AcoesDaJanela::abrirVisaoDosProjetos()
{
    anotar(QStringLiteral("abrirVisaoDosProjetos"));
    m_modelo.dosComandos().abrirVisaoDosProjetos();
}

void AcoesDaJanela::alternarRevisao()
{
    anotar(QStringLiteral("alternarRevisao"));
    m_modelo.revisao().alternarRevisao();
}

void AcoesDaJanela::andarNaRevisao(int passo)
{
    anotar(QStringLiteral("andarNaRevisao(%1)").arg(passo));
    m_modelo.revisao().andarNaRevisao(passo);
}

void AcoesDaJanela::marcarRevisado()
{
    anotar(QStringLiteral("marcarRevisado"));
    m_modelo.revisao().marcarRevisado();
}

void AcoesDaJanela::presetDeRevisao(int n)
{
    anotar(QStringLiteral("presetDeRevisao(%1)").arg(n));
    m_modelo.revisao().presetDeRevisao(n);
}

void AcoesDaJanela::sairDaRevisao()
{
    anotar(QStringLiteral("sairDaRevisao"));
    m_modelo.revisao().sairDaRevisao();
}

void AcoesDaJanela::mudarIntervaloDaRevisao(int dias)
{
    anotar(QStringLiteral("mudarIntervaloDaRevisao(%1)").arg(dias));
    m_modelo.revisao().mudarIntervaloDaRevisao(dias);
}

void AcoesDaJanela::abrirEdicaoDoProjeto()
{
    anotar(QStringLiteral("abrirEdicaoDoProjeto"));
    m_modelo.doProjeto().abrirEdicaoDoProjeto();
}

void AcoesDaJanela::pedirExclusaoDoProjeto(const std::optional<QString> &projeto)
{
    anotar(QStringLiteral("pedirExclusaoDoProjeto(%1)").arg(opcional(projeto)));
    m_modelo.doProjeto().pedirExclusaoDoProjeto(projeto);
}

void AcoesDaJanela::excluirProjetoConfirmado()
{
    anotar(QStringLiteral("excluirProjetoConfirmado"));
    m_modelo.doProjeto().excluirProjetoConfirmado();
}

void AcoesDaJanela::apertarGuardarNoEditorDeProjeto()
{
    anotar(QStringLiteral("apertarGuardarNoEditorDeProjeto"));
    // The editor saves on Ctrl+Return, whichever field has the focus.
    Teclas::postar(m_janela ? m_janela->window() : nullptr,
                   Qt::Key_Return,
                   Qt::ControlModifier,
                   QStringLiteral("\r"));
}

void AcoesDaJanela::tabNoEditorDeProjeto(bool voltar)
{
    anotar(QStringLiteral("tabNoEditorDeProjeto(%1)").arg(sim(voltar)));
    EdicaoDeProjetoView::postarTab({{QStringLiteral("voltar"), voltar}});
}

bool AcoesDaJanela::tratarFlags(const Tecla &tecla)
{
    anotar(QStringLiteral("tratarFlags(%1)").arg(tecla.codigo));
    return TelaDeFlags::tratar(Flags::shared(), tecla);
}

bool AcoesDaJanela::tratarNaVisaoDosProjetos(const Tecla &tecla)
{
    anotar(QStringLiteral("tratarNaVisaoDosProjetos(%1)").arg(tecla.codigo));
    return VisaoDosProjetos::shared().tratar(
        {tecla.codigo, tecla.mods.command, tecla.mods.control, tecla.letra});
}

// --- the tags screen

void AcoesDaJanela::cancelarEdicaoDeEtiqueta()
{
    anotar(QStringLiteral("cancelarEdicaoDeEtiqueta"));
    m_modelo.dasEtiquetas().cancelarEdicaoDeEtiqueta();
}

void AcoesDaJanela::abrirTarefasDaEtiquetaEmFoco()
{
    anotar(QStringLiteral("abrirTarefasDaEtiquetaEmFoco"));
    m_modelo.dasEtiquetas().abrirTarefasDaEtiquetaEmFoco();
}

void AcoesDaJanela::moverNasEtiquetas(int passo)
{
    anotar(QStringLiteral("moverNasEtiquetas(%1)").arg(passo));
    m_modelo.dasEtiquetas().moverNasEtiquetas(passo);
}

void AcoesDaJanela::abrirRenomeDeEtiqueta()
{
    anotar(QStringLiteral("abrirRenomeDeEtiqueta"));
    m_modelo.dasEtiquetas().abrirRenomeDeEtiqueta();
}

void AcoesDaJanela::abrirDescricaoDeEtiqueta()
{
    anotar(QStringLiteral("abrirDescricaoDeEtiqueta"));
    m_modelo.dasEtiquetas().abrirDescricaoDeEtiqueta();
}

void AcoesDaJanela::pintarEtiquetaEmFoco(int passo)
{
    anotar(QStringLiteral("pintarEtiquetaEmFoco(%1)").arg(passo));
    m_modelo.dasEtiquetas().pintarEtiquetaEmFoco(passo);
}

void AcoesDaJanela::abrirCriacaoDeEtiqueta()
{
    anotar(QStringLiteral("abrirCriacaoDeEtiqueta"));
    m_modelo.dasEtiquetas().abrirCriacaoDeEtiqueta();
}

void AcoesDaJanela::pedirExclusaoDeEtiqueta()
{
    anotar(QStringLiteral("pedirExclusaoDeEtiqueta"));
    m_modelo.dasEtiquetas().pedirExclusaoDeEtiqueta();
}

void AcoesDaJanela::fecharEtiquetas()
{
    anotar(QStringLiteral("fecharEtiquetas"));
    m_modelo.dasEtiquetas().fecharEtiquetas();
}

void AcoesDaJanela::abrirContatos()
{
    anotar(QStringLiteral("abrirContatos"));
    m_modelo.dosComandos().fecharComandos();
    m_modelo.dosContatos().abrirContatos();
}

void AcoesDaJanela::moverNosContatos(int passo)
{
    anotar(QStringLiteral("moverNosContatos(%1)").arg(passo));
    m_modelo.dosContatos().moverNosContatos(passo);
}

void AcoesDaJanela::abrirConversaDoContato()
{
    anotar(QStringLiteral("abrirConversaDoContato"));
    m_modelo.dosContatos().abrirConversaDoContato();
}

void AcoesDaJanela::novoContato()
{
    anotar(QStringLiteral("novoContato"));
    m_modelo.dosContatos().novoContato();
}

void AcoesDaJanela::editarContato()
{
    anotar(QStringLiteral("editarContato"));
    m_modelo.dosContatos().editarContato();
}

void AcoesDaJanela::copiarContato()
{
    anotar(QStringLiteral("copiarContato"));
    m_modelo.dosContatos().copiarContato();
}

void AcoesDaJanela::guardarContato()
{
    anotar(QStringLiteral("guardarContato"));
    m_modelo.dosContatos().guardarContato();
}

bool AcoesDaJanela::tratarTeclaDoCadastro(const Tecla &tecla)
{
    anotar(QStringLiteral("tratarTeclaDoCadastro(%1)").arg(tecla.codigo));
    const QString letra = tecla.letraMinuscula();
    return ::tratarTeclaDoCadastro(AnexosDaThread::shared(),
                                   quint16(std::max(tecla.codigo, 0)),
                                   tecla.mods.command,
                                   tecla.mods.shift,
                                   letra.isEmpty() ? std::nullopt : std::optional<QString>(letra));
}

QString AcoesDaJanela::referenciasConfirmarRenomear()
{
    anotar(QStringLiteral("referencias.confirmarRenomear"));
    return AnexosDaThread::shared().confirmarRenomear();
}

void AcoesDaJanela::referenciasDesistirDeRenomear()
{
    anotar(QStringLiteral("referencias.desistirDeRenomear"));
    AnexosDaThread::shared().desistirDeRenomear();
}

void AcoesDaJanela::referenciasMover(int passo)
{
    anotar(QStringLiteral("referencias.mover(%1)").arg(passo));
    AnexosDaThread::shared().mover(passo);
}

QString AcoesDaJanela::referenciasPedirExclusao()
{
    anotar(QStringLiteral("referencias.pedirExclusao"));
    return AnexosDaThread::shared().pedirExclusao();
}

std::optional<QString> AcoesDaJanela::referenciasComecarARenomear()
{
    anotar(QStringLiteral("referencias.comecarARenomear"));
    return AnexosDaThread::shared().comecarARenomear();
}

void AcoesDaJanela::referenciasAbrir(bool noGerenciador)
{
    AnexosDaThread &material = AnexosDaThread::shared();
    if (noGerenciador) {
        anotar(QStringLiteral("referencias.mostrarNoFinder"));
        material.mostrarNoFinder();
    } else {
        anotar(QStringLiteral("referencias.abrirNoApp"));
        material.abrirNoApp();
    }
}

void AcoesDaJanela::referenciasCopiarCaminho()
{
    anotar(QStringLiteral("referencias.copiarCaminho"));
    AnexosDaThread::shared().copiarCaminho();
}

void AcoesDaJanela::referenciasAbrirCadastroDeLink()
{
    anotar(QStringLiteral("referencias.abrirCadastro(link)"));
    AnexosDaThread::shared().abrirCadastro(CadastroDeAnexo::Tipo::link, QString());
}

bool AcoesDaJanela::referenciasColar()
{
    anotar(QStringLiteral("referencias.colar"));
    return AnexosDaThread::shared().colar();
}

void AcoesDaJanela::referenciasFechar()
{
    anotar(QStringLiteral("referencias.fechar"));
    AnexosDaThread::shared().fechar();
}
