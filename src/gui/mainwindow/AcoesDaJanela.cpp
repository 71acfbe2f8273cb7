#include "gui/mainwindow/AcoesDaJanela.h"

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "gui/mainwindow/Tecla.h"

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
    return Config::load().vimMode;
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

void AcoesDaJanela::pendente(const QString &operacao)
{
    Log::write(QStringLiteral("teclado: ainda sem ") + operacao);
}

void AcoesDaJanela::abrirDia(Agenda dia)
{
    pendente(QStringLiteral("abrirDia(%1)").arg(dia.rawValue()));
}

bool AcoesDaJanela::projetoFiltradoArquivado() const
{
    const std::optional<QString> &projeto = m_modelo.filtroProjeto();
    if (!projeto)
        return false;
    const std::optional<DemandsModel::CacheDoArquivado> &guardado = m_modelo.cacheDoArquivado();
    if (guardado && guardado->projeto == *projeto)
        return guardado->arquivado;
    const bool arquivado = MarcaDoProjeto::estaArquivado(*projeto);
    m_modelo.setCacheDoArquivado(DemandsModel::CacheDoArquivado{*projeto, arquivado});
    return arquivado;
}

void AcoesDaJanela::numerarLinksDaThread(bool silencioso)
{
    pendente(QStringLiteral("numerarLinksDaThread(%1)").arg(sim(silencioso)));
}

void AcoesDaJanela::buscarNosNos(bool paraTras)
{
    pendente(QStringLiteral("buscarNosNos(%1)").arg(sim(paraTras)));
}

void AcoesDaJanela::fecharDicasDeLink()
{
    // Closing the hints is all the typed digits need to end.
    m_modelo.setDicasDeLink({});
    m_modelo.setDigitosDaDica({});
    pendente(QStringLiteral("fecharDicasDeLink"));
}

void AcoesDaJanela::andarNoHistorico(bool voltando)
{
    pendente(QStringLiteral("andarNoHistorico(%1)").arg(sim(voltando)));
}

void AcoesDaJanela::excluirThread(const std::optional<QString> &chave)
{
    pendente(QStringLiteral("excluirThread(%1)").arg(opcional(chave)));
}

void AcoesDaJanela::moverRegistroNaOrdem(int passo)
{
    pendente(QStringLiteral("moverRegistroNaOrdem(%1)").arg(passo));
}

void AcoesDaJanela::iniciarRenome(const std::optional<QString> &chave)
{
    pendente(QStringLiteral("iniciarRenome(%1)").arg(opcional(chave)));
}

void AcoesDaJanela::aprovar(const std::optional<QString> &chave)
{
    pendente(QStringLiteral("aprovar(%1)").arg(opcional(chave)));
}

void AcoesDaJanela::arquivar(const std::optional<QString> &chave)
{
    pendente(QStringLiteral("arquivar(%1)").arg(opcional(chave)));
}

void AcoesDaJanela::alternarEncerramento(const std::optional<QString> &chave)
{
    pendente(QStringLiteral("alternarEncerramento(%1)").arg(opcional(chave)));
}

void AcoesDaJanela::abrirEscrita(DemandsModel::TipoDeEscrita tipo, const QString &registro)
{
    pendente(QStringLiteral("abrirEscrita(%1, %2)")
                 .arg(tipo == DemandsModel::TipoDeEscrita::adendo ? QStringLiteral("adendo")
                                                                  : QStringLiteral("retrabalho"),
                      registro));
}

void AcoesDaJanela::colarAnexos(const QList<QUrl> &urls)
{
    pendente(QStringLiteral("colarAnexos(%1)").arg(urls.size()));
}

void AcoesDaJanela::abrirMaterial(const std::optional<QString> &projeto)
{
    pendente(QStringLiteral("abrirMaterial(%1)").arg(opcional(projeto)));
}

void AcoesDaJanela::aplicarEscolhaDoProjeto(const QString &projeto)
{
    pendente(QStringLiteral("aplicarEscolhaDoSeletor(%1)").arg(projeto));
}

void AcoesDaJanela::mostrarThreads(bool arquivadas)
{
    pendente(QStringLiteral("mostrarThreads(%1)").arg(sim(arquivadas)));
}

void AcoesDaJanela::acompanhar(const std::optional<QString> &referencia, const QString &origem)
{
    pendente(QStringLiteral("acompanhar(%1, %2)").arg(opcional(referencia), origem));
}

void AcoesDaJanela::pararExecucao(const std::optional<QString> &registro)
{
    pendente(QStringLiteral("pararExecucao(%1)").arg(opcional(registro)));
}

void AcoesDaJanela::moverNosComandos(int passo)
{
    pendente(QStringLiteral("moverNosComandos(%1)").arg(passo));
}

void AcoesDaJanela::moverNaBuscaGeral(int passo)
{
    pendente(QStringLiteral("moverNaBuscaGeral(%1)").arg(passo));
}

void AcoesDaJanela::moverAgenteSugerido(int passo)
{
    pendente(QStringLiteral("moverAgenteSugerido(%1)").arg(passo));
}

void AcoesDaJanela::mudarIntervaloDaRevisao(int dias)
{
    pendente(QStringLiteral("mudarIntervaloDaRevisao(%1)").arg(dias));
}

void AcoesDaJanela::pedirExclusaoDoProjeto(const std::optional<QString> &projeto)
{
    pendente(QStringLiteral("pedirExclusaoDoProjeto(%1)").arg(opcional(projeto)));
}

void AcoesDaJanela::tabNoEditorDeProjeto(bool voltar)
{
    pendente(QStringLiteral("tabNoEditorDeProjeto(%1)").arg(sim(voltar)));
}

bool AcoesDaJanela::teclaNasTarefas(const QString &letra)
{
    pendente(QStringLiteral("teclaNasTarefas(%1)").arg(letra));
    return substitutos.teclaNasTarefasConsome;
}

void AcoesDaJanela::abrirCriacaoDeTarefa(bool cabecalho)
{
    pendente(QStringLiteral("abrirCriacaoDeTarefa(%1)").arg(sim(cabecalho)));
}

void AcoesDaJanela::moverTarefaNaOrdem(int passo)
{
    pendente(QStringLiteral("moverTarefaNaOrdem(%1)").arg(passo));
}

void AcoesDaJanela::colarAnexosNaTarefa(const QList<QUrl> &urls)
{
    pendente(QStringLiteral("colarAnexosNaTarefa(%1)").arg(urls.size()));
}

bool AcoesDaJanela::tratarFlags(const Tecla &tecla)
{
    pendente(QStringLiteral("tratarFlags(%1)").arg(tecla.codigo));
    return true;
}

bool AcoesDaJanela::tratarNaVisaoDosProjetos(const Tecla &tecla)
{
    pendente(QStringLiteral("tratarNaVisaoDosProjetos(%1)").arg(tecla.codigo));
    return true;
}

void AcoesDaJanela::mandarAoSeletor(const QString &pedido)
{
    pendente(QStringLiteral("mandarAoSeletor(%1)").arg(pedido));
}

void AcoesDaJanela::moverNasEtiquetas(int passo)
{
    pendente(QStringLiteral("moverNasEtiquetas(%1)").arg(passo));
}

void AcoesDaJanela::pintarEtiquetaEmFoco(int passo)
{
    pendente(QStringLiteral("pintarEtiquetaEmFoco(%1)").arg(passo));
}

void AcoesDaJanela::moverNosContatos(int passo)
{
    pendente(QStringLiteral("moverNosContatos(%1)").arg(passo));
}

bool AcoesDaJanela::tratarTeclaDoCadastro(const Tecla &tecla)
{
    pendente(QStringLiteral("tratarTeclaDoCadastro(%1)").arg(tecla.codigo));
    return false;
}

QString AcoesDaJanela::referenciasConfirmarRenomear()
{
    substitutos.referenciasRenomeando = false;
    pendente(QStringLiteral("referencias.confirmarRenomear"));
    return {};
}

void AcoesDaJanela::referenciasDesistirDeRenomear()
{
    substitutos.referenciasRenomeando = false;
    pendente(QStringLiteral("referencias.desistirDeRenomear"));
}

void AcoesDaJanela::referenciasMover(int passo)
{
    pendente(QStringLiteral("referencias.mover(%1)").arg(passo));
}

QString AcoesDaJanela::referenciasPedirExclusao()
{
    pendente(QStringLiteral("referencias.pedirExclusao"));
    return {};
}

std::optional<QString> AcoesDaJanela::referenciasComecarARenomear()
{
    pendente(QStringLiteral("referencias.comecarARenomear"));
    return std::nullopt;
}

void AcoesDaJanela::referenciasAbrir(bool noGerenciador)
{
    pendente(noGerenciador ? QStringLiteral("referencias.mostrarNoFinder")
                           : QStringLiteral("referencias.abrirNoApp"));
}

bool AcoesDaJanela::referenciasColar()
{
    pendente(QStringLiteral("referencias.colar"));
    return false;
}

void AcoesDaJanela::referenciasFechar()
{
    substitutos.referenciasAbertas = false;
    pendente(QStringLiteral("referencias.fechar"));
}
