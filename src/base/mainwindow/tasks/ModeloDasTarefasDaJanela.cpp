// The tasks column's small editors: entering the column, the creation line with its
// suggestions and indent, and the column's search.

#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"

#include <algorithm>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/report/MarcasDoTexto.h"
#include "base/taskcolumn/CriacaoDeTarefas.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

const Tarefa *acharTarefa(const QList<Tarefa> &linhas, const QString &id)
{
    const auto it
        = std::find_if(linhas.cbegin(), linhas.cend(), [&](const Tarefa &t) { return t.id == id; });
    return it == linhas.cend() ? nullptr : &*it;
}

} // namespace

ModeloDasTarefasDaJanela::ModeloDasTarefasDaJanela(DemandsModel &janela)
    : m_janela(janela)
{
    QV_RETRANSMITIR(janela,
                    QV_TAREFAS_DA_JANELA(QV_RETRANSMITIDO_CASO)
                        QV_TAREFAS_LIDOS_DA_JANELA(QV_RETRANSMITIDO_CASO_LIDO));
    connect(&janela, &DemandsModel::anunciou, this, &ModeloDasTarefasDaJanela::anunciou);
}

ModeloDasTarefasDaJanela::~ModeloDasTarefasDaJanela() = default;

std::optional<Tarefa> ModeloDasTarefasDaJanela::tarefaAtual() const
{
    const QList<Tarefa> linhas = m_janela.tarefas();
    if (linhas.isEmpty())
        return std::nullopt;
    if (m_janela.tarefaEmFoco()) {
        if (const Tarefa *t = acharTarefa(linhas, *m_janela.tarefaEmFoco()))
            return *t;
    }
    return linhas.first();
}

std::optional<QString> ModeloDasTarefasDaJanela::projetoDaColuna()
{
    return m_janela.chaveDaJanela();
}

void ModeloDasTarefasDaJanela::setTituloDaTarefa(const QString &titulo)
{
    if (trocar(m_e.tituloDaTarefa, titulo, Campo::tituloDaTarefa))
        atualizarSugestoes();
}

#define QV_LEITURA_DA_JANELA(T, nome)                                                              \
    QV_RETRANSMITIDO_DEFINICAO(ModeloDasTarefasDaJanela, m_janela, T, nome)
QV_TAREFAS_LIDOS_DA_JANELA(QV_LEITURA_DA_JANELA)
#undef QV_LEITURA_DA_JANELA

void ModeloDasTarefasDaJanela::setFoco(Foco foco)
{
    m_janela.setFoco(foco);
}

void ModeloDasTarefasDaJanela::setTarefaEmFoco(const std::optional<QString> &id)
{
    m_janela.setTarefaEmFoco(id);
}

QDateTime ModeloDasTarefasDaJanela::agora() const
{
    return m_janela.ambiente().agora();
}

const std::optional<QString> &ModeloDasTarefasDaJanela::etiquetaDaJanela() const
{
    return m_janela.etiquetaDaJanela();
}

std::optional<QString> ModeloDasTarefasDaJanela::projetoEmFoco()
{
    return m_janela.projetoEmFoco();
}

std::optional<QDate> ModeloDasTarefasDaJanela::diaDaThread()
{
    return m_janela.diaDaThread();
}

void ModeloDasTarefasDaJanela::setPedirTecladoNaJanela(bool pedir)
{
    m_janela.setPedirTecladoNaJanela(pedir);
}

QList<Tarefa> ModeloDasTarefasDaJanela::tarefas() const
{
    return m_janela.tarefas();
}

QHash<QString, QString> ModeloDasTarefasDaJanela::comecoDeProjeto() const
{
    return m_janela.comecoDeProjeto();
}

QList<Tarefa> ModeloDasTarefasDaJanela::tarefasEsperandoAHora() const
{
    return m_janela.tarefasEsperandoAHora();
}

std::optional<QString> ModeloDasTarefasDaJanela::projetoDe(const std::optional<QString> &tarefa)
{
    return m_janela.projetoDe(tarefa);
}

std::optional<ThreadDeDemandas> ModeloDasTarefasDaJanela::threadAtual()
{
    return m_janela.atual();
}

void ModeloDasTarefasDaJanela::alternarColunaDeTarefas()
{
    m_janela.alternarColunaDeTarefas();
}

void ModeloDasTarefasDaJanela::setEnviandoAoOrquestrador(const std::optional<QString> &id)
{
    m_janela.setEnviandoAoOrquestrador(id);
}

ModeloDaThread &ModeloDasTarefasDaJanela::daThread() const
{
    return m_janela.daThread();
}

ModeloDaColunaDaLista &ModeloDasTarefasDaJanela::daLista() const
{
    return m_janela.daLista();
}

bool ModeloDasTarefasDaJanela::campoDeCriacaoEmUso() const
{
    return criandoTarefa() && !m_janela.compositorNoFoco() && !m_janela.escrevendoEm()
           && !m_janela.editandoNo() && !m_janela.filtroFocado() && !filtrandoTarefas()
           && !m_janela.renomeando() && !adiandoTarefa();
}

// ---------------------------------------------------------------- entering the column

void ModeloDasTarefasDaJanela::entrarNasTarefas()
{
    if (!m_janela.chaveDaJanela()) {
        Bipe::tocar();
        m_janela.setAviso(
            ::tr("Abra uma thread ou filtre por um projeto (p) para ver as tarefas dele."));
        return;
    }
    m_janela.setMostrarTarefas(true);
    m_janela.setFoco(DemandsModel::Foco::tarefas);
    if (!m_janela.tarefaEmFoco())
        m_janela.setTarefaEmFoco(m_janela.primeiroItem());
    m_janela.setAviso(m_janela.tarefas().isEmpty() ? ::tr("Nenhuma tarefa ainda — o cria uma.")
                                                   : ::tr("x marca · m migra · dd apaga · o nova"));
}

// ---------------------------------------------------------------- creation line

std::optional<Tarefa> ModeloDasTarefasDaJanela::tarefaDeCimaNaCriacao() const
{
    if (!m_janela.tarefaEmFoco())
        return std::nullopt;
    const QList<Tarefa> linhas = m_janela.tarefas();
    const Tarefa *t = acharTarefa(linhas, *m_janela.tarefaEmFoco());
    if (!t || t->ehCabecalho())
        return std::nullopt;
    return *t;
}

void ModeloDasTarefasDaJanela::abrirCriacaoDeTarefa(bool cabecalho)
{
    if (!m_janela.chaveDaJanela()) {
        Bipe::tocar();
        m_janela.setAviso(
            ::tr("Abra uma thread ou filtre por um projeto (p) para criar tarefa nele."));
        return;
    }
    m_janela.setMostrarTarefas(true);
    m_janela.setFoco(DemandsModel::Foco::tarefas);
    setCriandoCabecalho(cabecalho);
    setCriandoTarefa(true);
    int recuo = 0;
    if (!cabecalho) {
        if (const auto deCima = tarefaDeCimaNaCriacao())
            recuo = int(
                std::clamp<qint64>(deCima->nivel.value_or(0), 0, CriacaoDeTarefas::recuoMaximo));
    }
    setRecuoDaCriacao(recuo);
    setAnexosDaCriacao({});
    setSugestoes({});
    setSugestaoDestacada(0);
    setTituloDaTarefa(QString());
    setPedirFocoNaTarefa(true);
    m_janela.setAviso(cabecalho ? ::tr("⏎ cria a seção · esc fecha") : ::tr("⏎ cria · esc fecha"));
}

void ModeloDasTarefasDaJanela::criarTarefaNoFim()
{
    const QList<Tarefa> linhas = m_janela.tarefas();
    if (!linhas.isEmpty())
        m_janela.setTarefaEmFoco(linhas.last().id);
    abrirCriacaoDeTarefa(false);
}

std::optional<int> ModeloDasTarefasDaJanela::tetoDoRecuo(const QString &id)
{
    const bool misturaProjetos = m_janela.etiquetaDaJanela() || m_janela.diaDaJanela();
    return CriacaoDeTarefas::tetoDoRecuo(
        m_janela.tarefas(),
        id,
        [this](const Tarefa &t) { return m_janela.projetoDe(t.id); },
        misturaProjetos);
}

void ModeloDasTarefasDaJanela::salvarTarefa()
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("criar tarefa"));
    const bool janelaDeEtiqueta = m_janela.etiquetaDaJanela().has_value();
    const CriacaoDeTarefas::Linha linha
        = CriacaoDeTarefas::lerLinha(tituloDaTarefa(), criandoCabecalho(), janelaDeEtiqueta);
    const auto coluna = m_janela.chaveDaJanela();
    if (!coluna) {
        if (!linha.texto.isEmpty())
            Bipe::tocar();
        return;
    }
    // Counted in characters as the user sees them, not in UTF-16 units.
    const qsizetype caracteres = linha.texto.toUcs4().size();
    if (caracteres < 2) {
        if (caracteres == 1)
            Bipe::tocar();
        return;
    }

    QString destino = *coluna;
    if (janelaDeEtiqueta) {
        const auto doFoco
            = m_janela.tarefaEmFoco() ? m_janela.projetoDe(m_janela.tarefaEmFoco()) : std::nullopt;
        if (!doFoco || *doFoco == *coluna) {
            Bipe::tocar();
            m_janela.setAviso(::tr("Etiqueta sem tarefa: crie a primeira pelo projeto, com #%@.",
                                   *m_janela.etiquetaDaJanela()));
            return;
        }
        destino = *doFoco;
    }

    const std::optional<Tarefa> deCima = tarefaDeCimaNaCriacao();
    const std::optional<Tarefa> acrescentada = CaixaDeTarefas::acrescentar(
        linha.texto,
        destino,
        linha.cabecalho ? Tarefa::Tipo::cabecalho : Tarefa::Tipo::tarefa,
        m_janela.tarefaEmFoco());
    // Nothing was written: the typed line stays in the field.
    if (!acrescentada) {
        m_janela.setAviso(CaixaDeTarefas::avisoDeFalha());
        return;
    }
    Tarefa nova = *acrescentada;
    const Tarefa gravada = nova;
    if (janelaDeEtiqueta) {
        QStringList tags = nova.tags.value_or(QStringList());
        if (!tags.contains(*m_janela.etiquetaDaJanela())) {
            tags.append(*m_janela.etiquetaDaJanela());
            nova.tags = tags;
        }
    }
    if (destino == kDiario && !nova.vence) {
        if (const auto dia = m_janela.diaDaThread()) {
            nova.vence = dia->startOfDay();
            nova.comHora = false;
        }
    }
    if (!linha.cabecalho && recuoDaCriacao() > 0) {
        const int nivel = std::min(recuoDaCriacao(), CriacaoDeTarefas::tetoSobre(deCima));
        nova.nivel = nivel > 0 ? std::optional<qint64>(nivel) : std::nullopt;
    }
    if (!linha.cabecalho && !anexosDaCriacao().isEmpty()) {
        QStringList caminhos;
        for (const QUrl &url : std::as_const(anexosDaCriacao()))
            caminhos.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        nova.anexos = caminhos;
    }
    if (nova != gravada)
        CaixaDeTarefas::guardar(nova, destino);

    setAnexosDaCriacao({});
    m_janela.daNavegacao().garantirDiaDaTarefa(nova);
    setTituloDaTarefa(QString());
    setSugestoes({});
    setSugestaoDestacada(0);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(nova.id);
    setPedirFocoNaTarefa(true);
}

void ModeloDasTarefasDaJanela::tirarAnexoDaCriacao(const QUrl &url)
{
    QList<QUrl> anexos = anexosDaCriacao();
    anexos.removeAll(url);
    setAnexosDaCriacao(anexos);
}

void ModeloDasTarefasDaJanela::atualizarSugestoes()
{
    if (!criandoTarefa() || criandoCabecalho()) {
        if (!sugestoes().isEmpty())
            setSugestoes({});
        return;
    }
    const QList<MarcasDoTexto::Sugestao> novas
        = MarcasDoTexto::sugestoes(tituloDaTarefa(), etiquetasConhecidas());
    if (novas == sugestoes())
        return;
    setSugestoes(novas);
    if (sugestaoDestacada() >= novas.size())
        setSugestaoDestacada(0);
}

void ModeloDasTarefasDaJanela::aplicarSugestao()
{
    if (sugestaoDestacada() < 0 || sugestaoDestacada() >= sugestoes().size())
        return;
    const QString texto = sugestoes().at(sugestaoDestacada()).texto;
    QString titulo = tituloDaTarefa();
    if (const auto marca = MarcasDoTexto::emDigitacao(titulo);
        marca && titulo.contains(marca->marca))
        titulo = titulo.left(titulo.lastIndexOf(marca->marca)) + texto + QLatin1Char(' ');
    setTituloDaTarefa(titulo);
    setSugestoes({});
    setSugestaoDestacada(0);
    setPedirFocoNaTarefa(true);
}

void ModeloDasTarefasDaJanela::recuarCriacao(int passo)
{
    if (criandoCabecalho() || tituloDaTarefa().startsWith(QStringLiteral("# "))) {
        Bipe::tocar();
        return;
    }
    const int teto = CriacaoDeTarefas::tetoSobre(tarefaDeCimaNaCriacao());
    const int novo = std::max(0, std::min(recuoDaCriacao() + passo, teto));
    if (novo == recuoDaCriacao()) {
        Bipe::tocar();
        return;
    }
    setRecuoDaCriacao(novo);
}

void ModeloDasTarefasDaJanela::fecharCriacaoDeTarefa()
{
    setSugestoes({});
    setSugestaoDestacada(0);
    setCriandoTarefa(false);
    setCriandoCabecalho(false);
    setTituloDaTarefa(QString());
    setAnexosDaCriacao({});
    m_janela.setAviso(std::nullopt);
}

void ModeloDasTarefasDaJanela::voltarParaTarefas()
{
    if (!m_janela.mostrarTarefas()) {
        m_janela.voltarParaDemandas();
        return;
    }
    m_janela.setFoco(DemandsModel::Foco::tarefas);
    setCriandoTarefa(false);
    setTituloDaTarefa(QString());
}

// ---------------------------------------------------------------- search

void ModeloDasTarefasDaJanela::abrirFiltroDeTarefas()
{
    if (!m_janela.mostrarTarefas()) {
        Bipe::tocar();
        return;
    }
    m_janela.setFoco(DemandsModel::Foco::tarefas);
    setFiltrandoTarefas(true);
    setPedirFocoNoFiltroDeTarefas(true);
    m_janela.setAviso(::tr("⏎ vai para a lista · esc limpa"));
}

void ModeloDasTarefasDaJanela::sairDoFiltroDeTarefas()
{
    setFiltrandoTarefas(false);
    m_janela.setFoco(DemandsModel::Foco::tarefas);
    const QList<Tarefa> linhas = m_janela.tarefas();
    if (!m_janela.tarefaEmFoco() || !acharTarefa(linhas, *m_janela.tarefaEmFoco()))
        m_janela.setTarefaEmFoco(m_janela.primeiroItem());
    m_janela.setAviso(std::nullopt);
}

void ModeloDasTarefasDaJanela::limparFiltroDeTarefas()
{
    setFiltroDeTarefas(QString());
    sairDoFiltroDeTarefas();
}

void ModeloDasTarefasDaJanela::sairDoFiltroParaLista()
{
    m_janela.setFoco(DemandsModel::Foco::lista);
    m_janela.setDemandaEmFoco(std::nullopt);
    const QList<ThreadDeDemandas> visiveis = m_janela.daLista().listaMontada().visiveis;
    const bool fica = m_janela.selecionada()
                      && std::any_of(visiveis.cbegin(), visiveis.cend(), [&](const auto &t) {
                             return t.chave == *m_janela.selecionada();
                         });
    if (!fica)
        m_janela.selecionar(visiveis.isEmpty() ? std::nullopt
                                               : std::optional<QString>(visiveis.first().chave),
                            QStringLiteral("saiu do filtro para a lista"));
    m_janela.setAviso(visiveis.isEmpty() ? ::tr("Nada casa com \"%@\".", m_janela.filtro())
                                         : ::tr("j k navega · ⇧⇥ volta ao filtro"));
}
