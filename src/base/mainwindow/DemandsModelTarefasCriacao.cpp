// The tasks column's small editors: entering the column, the creation line with its
// suggestions and indent, and the column's search.

#include <algorithm>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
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

std::optional<Tarefa> DemandsModel::tarefaAtual() const
{
    const QList<Tarefa> linhas = tarefas();
    if (linhas.isEmpty())
        return std::nullopt;
    if (m_e.tarefaEmFoco) {
        if (const Tarefa *t = acharTarefa(linhas, *m_e.tarefaEmFoco))
            return *t;
    }
    return linhas.first();
}

std::optional<QString> DemandsModel::projetoDaColuna()
{
    return chaveDaJanela();
}

bool DemandsModel::campoDeCriacaoEmUso() const
{
    return m_e.criandoTarefa && !m_e.compositorNoFoco && !m_e.escrevendoEm && !m_e.editandoNo
           && !m_e.filtroFocado && !m_e.filtrandoTarefas && !m_e.renomeando && !m_e.adiandoTarefa;
}

void DemandsModel::setTituloDaTarefa(const QString &titulo)
{
    if (trocar(m_e.tituloDaTarefa, titulo, Campo::tituloDaTarefa))
        atualizarSugestoes();
}

// ---------------------------------------------------------------- entering the column

void DemandsModel::entrarNasTarefas()
{
    if (!chaveDaJanela()) {
        Bipe::tocar();
        setAviso(::tr("Abra uma thread ou filtre por um projeto (p) para ver as tarefas dele."));
        return;
    }
    setMostrarTarefas(true);
    setFoco(Foco::tarefas);
    if (!m_e.tarefaEmFoco)
        setTarefaEmFoco(primeiroItem());
    setAviso(tarefas().isEmpty() ? ::tr("Nenhuma tarefa ainda — o cria uma.")
                                 : ::tr("x marca · m migra · dd apaga · o nova"));
}

// ---------------------------------------------------------------- creation line

std::optional<Tarefa> DemandsModel::tarefaDeCimaNaCriacao() const
{
    if (!m_e.tarefaEmFoco)
        return std::nullopt;
    const QList<Tarefa> linhas = tarefas();
    const Tarefa *t = acharTarefa(linhas, *m_e.tarefaEmFoco);
    if (!t || t->ehCabecalho())
        return std::nullopt;
    return *t;
}

void DemandsModel::abrirCriacaoDeTarefa(bool cabecalho)
{
    if (!chaveDaJanela()) {
        Bipe::tocar();
        setAviso(::tr("Abra uma thread ou filtre por um projeto (p) para criar tarefa nele."));
        return;
    }
    setMostrarTarefas(true);
    setFoco(Foco::tarefas);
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
    setAviso(cabecalho ? ::tr("⏎ cria a seção · esc fecha") : ::tr("⏎ cria · esc fecha"));
}

void DemandsModel::criarTarefaNoFim()
{
    const QList<Tarefa> linhas = tarefas();
    if (!linhas.isEmpty())
        setTarefaEmFoco(linhas.last().id);
    abrirCriacaoDeTarefa(false);
}

std::optional<int> DemandsModel::tetoDoRecuo(const QString &id)
{
    const bool misturaProjetos = m_e.etiquetaDaJanela || m_e.diaDaJanela;
    return CriacaoDeTarefas::tetoDoRecuo(
        tarefas(), id, [this](const Tarefa &t) { return projetoDe(t.id); }, misturaProjetos);
}

void DemandsModel::salvarTarefa()
{
    lembrarTarefas(QStringLiteral("criar tarefa"));
    const bool janelaDeEtiqueta = m_e.etiquetaDaJanela.has_value();
    const CriacaoDeTarefas::Linha linha
        = CriacaoDeTarefas::lerLinha(m_e.tituloDaTarefa, m_e.criandoCabecalho, janelaDeEtiqueta);
    const auto coluna = chaveDaJanela();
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
        const auto doFoco = m_e.tarefaEmFoco ? projetoDe(m_e.tarefaEmFoco) : std::nullopt;
        if (!doFoco || *doFoco == *coluna) {
            Bipe::tocar();
            setAviso(::tr("Etiqueta sem tarefa: crie a primeira pelo projeto, com #%@.",
                          *m_e.etiquetaDaJanela));
            return;
        }
        destino = *doFoco;
    }

    const std::optional<Tarefa> deCima = tarefaDeCimaNaCriacao();
    const std::optional<Tarefa> acrescentada = CaixaDeTarefas::acrescentar(
        linha.texto,
        destino,
        linha.cabecalho ? Tarefa::Tipo::cabecalho : Tarefa::Tipo::tarefa,
        m_e.tarefaEmFoco);
    // Nothing was written: the typed line stays in the field.
    if (!acrescentada) {
        setAviso(CaixaDeTarefas::avisoDeFalha());
        return;
    }
    Tarefa nova = *acrescentada;
    const Tarefa gravada = nova;
    if (janelaDeEtiqueta) {
        QStringList tags = nova.tags.value_or(QStringList());
        if (!tags.contains(*m_e.etiquetaDaJanela)) {
            tags.append(*m_e.etiquetaDaJanela);
            nova.tags = tags;
        }
    }
    if (destino == kDiario && !nova.vence) {
        if (const auto dia = diaDaThread()) {
            nova.vence = dia->startOfDay();
            nova.comHora = false;
        }
    }
    if (!linha.cabecalho && m_e.recuoDaCriacao > 0) {
        const int nivel = std::min(m_e.recuoDaCriacao, CriacaoDeTarefas::tetoSobre(deCima));
        nova.nivel = nivel > 0 ? std::optional<qint64>(nivel) : std::nullopt;
    }
    if (!linha.cabecalho && !m_e.anexosDaCriacao.isEmpty()) {
        QStringList caminhos;
        for (const QUrl &url : std::as_const(m_e.anexosDaCriacao))
            caminhos.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        nova.anexos = caminhos;
    }
    if (nova != gravada)
        CaixaDeTarefas::guardar(nova, destino);

    setAnexosDaCriacao({});
    garantirDiaDaTarefa(nova);
    setTituloDaTarefa(QString());
    setSugestoes({});
    setSugestaoDestacada(0);
    carregarTarefas();
    setTarefaEmFoco(nova.id);
    setPedirFocoNaTarefa(true);
}

void DemandsModel::tirarAnexoDaCriacao(const QUrl &url)
{
    QList<QUrl> anexos = m_e.anexosDaCriacao;
    anexos.removeAll(url);
    setAnexosDaCriacao(anexos);
}

void DemandsModel::atualizarSugestoes()
{
    if (!m_e.criandoTarefa || m_e.criandoCabecalho) {
        if (!m_e.sugestoes.isEmpty())
            setSugestoes({});
        return;
    }
    const QList<MarcasDoTexto::Sugestao> novas
        = MarcasDoTexto::sugestoes(m_e.tituloDaTarefa, m_e.etiquetasConhecidas);
    if (novas == m_e.sugestoes)
        return;
    setSugestoes(novas);
    if (m_e.sugestaoDestacada >= novas.size())
        setSugestaoDestacada(0);
}

void DemandsModel::aplicarSugestao()
{
    if (m_e.sugestaoDestacada < 0 || m_e.sugestaoDestacada >= m_e.sugestoes.size())
        return;
    const QString texto = m_e.sugestoes.at(m_e.sugestaoDestacada).texto;
    QString titulo = m_e.tituloDaTarefa;
    if (const auto marca = MarcasDoTexto::emDigitacao(titulo);
        marca && titulo.contains(marca->marca))
        titulo = titulo.left(titulo.lastIndexOf(marca->marca)) + texto + QLatin1Char(' ');
    setTituloDaTarefa(titulo);
    setSugestoes({});
    setSugestaoDestacada(0);
    setPedirFocoNaTarefa(true);
}

void DemandsModel::recuarCriacao(int passo)
{
    if (m_e.criandoCabecalho || m_e.tituloDaTarefa.startsWith(QStringLiteral("# "))) {
        Bipe::tocar();
        return;
    }
    const int teto = CriacaoDeTarefas::tetoSobre(tarefaDeCimaNaCriacao());
    const int novo = std::max(0, std::min(m_e.recuoDaCriacao + passo, teto));
    if (novo == m_e.recuoDaCriacao) {
        Bipe::tocar();
        return;
    }
    setRecuoDaCriacao(novo);
}

void DemandsModel::fecharCriacaoDeTarefa()
{
    setSugestoes({});
    setSugestaoDestacada(0);
    setCriandoTarefa(false);
    setCriandoCabecalho(false);
    setTituloDaTarefa(QString());
    setAnexosDaCriacao({});
    setAviso(std::nullopt);
}

void DemandsModel::voltarParaTarefas()
{
    if (!m_e.mostrarTarefas) {
        voltarParaDemandas();
        return;
    }
    setFoco(Foco::tarefas);
    setCriandoTarefa(false);
    setTituloDaTarefa(QString());
}

// ---------------------------------------------------------------- search

void DemandsModel::abrirFiltroDeTarefas()
{
    if (!m_e.mostrarTarefas) {
        Bipe::tocar();
        return;
    }
    setFoco(Foco::tarefas);
    setFiltrandoTarefas(true);
    setPedirFocoNoFiltroDeTarefas(true);
    setAviso(::tr("⏎ vai para a lista · esc limpa"));
}

void DemandsModel::sairDoFiltroDeTarefas()
{
    setFiltrandoTarefas(false);
    setFoco(Foco::tarefas);
    const QList<Tarefa> linhas = tarefas();
    if (!m_e.tarefaEmFoco || !acharTarefa(linhas, *m_e.tarefaEmFoco))
        setTarefaEmFoco(primeiroItem());
    setAviso(std::nullopt);
}

void DemandsModel::limparFiltroDeTarefas()
{
    setFiltroDeTarefas(QString());
    sairDoFiltroDeTarefas();
}

void DemandsModel::sairDoFiltroParaLista()
{
    setFoco(Foco::lista);
    setDemandaEmFoco(std::nullopt);
    const QList<ThreadDeDemandas> visiveis = daLista().listaMontada().visiveis;
    const bool fica
        = m_e.selecionada && std::any_of(visiveis.cbegin(), visiveis.cend(), [&](const auto &t) {
              return t.chave == *m_e.selecionada;
          });
    if (!fica)
        selecionar(visiveis.isEmpty() ? std::nullopt
                                      : std::optional<QString>(visiveis.first().chave),
                   QStringLiteral("saiu do filtro para a lista"));
    setAviso(visiveis.isEmpty() ? ::tr("Nada casa com \"%@\".", m_e.filtro)
                                : ::tr("j k navega · ⇧⇥ volta ao filtro"));
}
