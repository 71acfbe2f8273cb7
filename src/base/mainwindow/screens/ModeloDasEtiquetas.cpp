#include "base/mainwindow/screens/ModeloDasEtiquetas.h"

#include <algorithm>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/tasks/CoresDasEtiquetas.h"

namespace {

const QString kDicaDasEtiquetas = QStringLiteral(
    "j k anda · / busca · ⏎ tarefas · c renomeia · e descreve · n cria · d d apaga · esc fecha");
// Shown after a cancelled edit or deletion; it names no "e".
const QString kDicaCurtaDasEtiquetas = QStringLiteral(
    "j k anda · / busca · ⏎ tarefas · c renomeia · n cria · d d apaga · esc fecha");

// The search as the list compares it: trimmed, folded, without "#" at either end.
QString termoDasEtiquetas(const QString &busca)
{
    QString termo = Dobra::simples(busca.trimmed());
    qsizetype inicio = 0;
    qsizetype fim = termo.size();
    while (inicio < fim && termo.at(inicio) == QLatin1Char('#'))
        ++inicio;
    while (fim > inicio && termo.at(fim - 1) == QLatin1Char('#'))
        --fim;
    return termo.mid(inicio, fim - inicio);
}

} // namespace

ModeloDasEtiquetas::ModeloDasEtiquetas(DemandsModel &janela)
    : m_janela(janela)
{
    connect(&janela, &DemandsModel::anunciou, this, &ModeloDasEtiquetas::anunciou);
}

ModeloDasEtiquetas::~ModeloDasEtiquetas() = default;

void ModeloDasEtiquetas::setBuscaDeEtiquetas(const QString &busca)
{
    if (trocar(m_buscaDeEtiquetas, busca, Campo::buscaDeEtiquetas))
        manterEtiquetaEmFoco();
}

QList<Etiquetas::Etiqueta> ModeloDasEtiquetas::etiquetasDaGestao() const
{
    const QString termo = termoDasEtiquetas(m_buscaDeEtiquetas);
    if (termo.isEmpty())
        return m_e.todasAsEtiquetasDaGestao;
    QList<Etiquetas::Etiqueta> out;
    for (const Etiquetas::Etiqueta &e : m_e.todasAsEtiquetasDaGestao) {
        if (Dobra::simples(e.nome).contains(termo))
            out.append(e);
    }
    return out;
}

std::optional<Etiquetas::Etiqueta> ModeloDasEtiquetas::etiquetaDaGestaoEmFoco() const
{
    if (!m_e.etiquetaEmFoco)
        return std::nullopt;
    for (const Etiquetas::Etiqueta &e : etiquetasDaGestao()) {
        if (e.nome == *m_e.etiquetaEmFoco)
            return e;
    }
    return std::nullopt;
}

void ModeloDasEtiquetas::manterEtiquetaEmFoco()
{
    if (etiquetaDaGestaoEmFoco())
        return;
    const QList<Etiquetas::Etiqueta> mostradas = etiquetasDaGestao();
    setEtiquetaEmFoco(mostradas.isEmpty() ? std::nullopt
                                          : std::optional<QString>(mostradas.first().nome));
}

void ModeloDasEtiquetas::recarregarEtiquetas()
{
    setTodasAsEtiquetasDaGestao(Etiquetas::todas());
    m_janela.cargaDasTarefas().definirEtiquetasConhecidas(m_e.todasAsEtiquetasDaGestao);
    manterEtiquetaEmFoco();
}

void ModeloDasEtiquetas::abrirEtiquetas()
{
    m_janela.daLista().setPaletaAberta(false);
    m_janela.daLista().setSeletorProjetoAberto(false);
    setBuscaDeEtiquetas(QString());
    setBuscandoEtiquetas(false);
    recarregarEtiquetas();
    const QList<Etiquetas::Etiqueta> mostradas = etiquetasDaGestao();
    setEtiquetaEmFoco(mostradas.isEmpty() ? std::nullopt
                                          : std::optional<QString>(mostradas.first().nome));
    setEditandoEtiqueta(std::nullopt);
    setConfirmandoExclusaoDeEtiqueta(std::nullopt);
    setEtiquetasAbertas(true);
    m_janela.setAviso(mostradas.isEmpty()
                          ? ::tr(QStringLiteral("Nenhuma etiqueta ainda — \"n\" cria a primeira."))
                          : ::tr(kDicaDasEtiquetas));
}

void ModeloDasEtiquetas::fecharEtiquetas()
{
    setEtiquetasAbertas(false);
    setEditandoEtiqueta(std::nullopt);
    setTextoDaEtiqueta(QString());
    setConfirmandoExclusaoDeEtiqueta(std::nullopt);
    m_janela.setAviso(std::nullopt);
}

void ModeloDasEtiquetas::moverNasEtiquetas(int passo)
{
    const QList<Etiquetas::Etiqueta> mostradas = etiquetasDaGestao();
    if (mostradas.isEmpty())
        return;
    qsizetype indice = 0;
    for (qsizetype i = 0; i < mostradas.size(); ++i) {
        if (m_e.etiquetaEmFoco && mostradas.at(i).nome == *m_e.etiquetaEmFoco)
            indice = i;
    }
    indice = std::clamp<qsizetype>(indice + passo, 0, mostradas.size() - 1);
    setEtiquetaEmFoco(mostradas.at(indice).nome);
    setConfirmandoExclusaoDeEtiqueta(std::nullopt);
}

void ModeloDasEtiquetas::abrirTarefasDaEtiquetaEmFoco()
{
    const std::optional<Etiquetas::Etiqueta> e = etiquetaDaGestaoEmFoco();
    if (!e || e->usos <= 0) {
        Bipe::tocar();
        m_janela.setAviso(::tr(QStringLiteral("Etiqueta sem tarefa ainda — nada para mostrar.")));
        return;
    }
    fecharEtiquetas();
    m_janela.portas().janelas.aoAbrirEtiqueta(e->nome);
}

void ModeloDasEtiquetas::abrirRenomeDeEtiqueta()
{
    const std::optional<Etiquetas::Etiqueta> e = etiquetaDaGestaoEmFoco();
    if (!e) {
        Bipe::tocar();
        return;
    }
    setEditandoEtiqueta(e->nome);
    setTextoDaEtiqueta(e->nome);
    setConfirmandoExclusaoDeEtiqueta(std::nullopt);
    setPedirFocoNaEtiqueta(true);
    m_janela.setAviso(e->usos < 1 ? ::tr(QStringLiteral("⏎ confirma · esc cancela"))
                                  : trPlural(e->usos,
                                             QStringLiteral("Renomear muda %@ tarefa."),
                                             QStringLiteral("Renomear muda %@ tarefas."),
                                             QString::number(e->usos)));
}

void ModeloDasEtiquetas::abrirCriacaoDeEtiqueta()
{
    setEditandoEtiqueta(QString());
    setTextoDaEtiqueta(QString());
    setConfirmandoExclusaoDeEtiqueta(std::nullopt);
    setPedirFocoNaEtiqueta(true);
    m_janela.setAviso(::tr(QStringLiteral("Nome da etiqueta · ⏎ cria · esc cancela")));
}

void ModeloDasEtiquetas::cancelarEdicaoDeEtiqueta()
{
    setEditandoEtiqueta(std::nullopt);
    setTextoDaEtiqueta(QString());
    m_janela.setAviso(::tr(kDicaCurtaDasEtiquetas));
}

void ModeloDasEtiquetas::abrirDescricaoDeEtiqueta()
{
    const std::optional<Etiquetas::Etiqueta> e = etiquetaDaGestaoEmFoco();
    if (!e) {
        Bipe::tocar();
        return;
    }
    setConfirmandoExclusaoDeEtiqueta(std::nullopt);
    setTextoDaDescricao(e->descricao.value_or(QString()));
    setDescrevendoEtiqueta(e->nome);
    m_janela.setAviso(::tr(
        QStringLiteral("Descreva para que serve #%@ · ⏎ guarda · ⌥⏎ quebra linha · esc desiste"),
        e->nome));
}

void ModeloDasEtiquetas::pintarEtiquetaEmFoco(int passo)
{
    const std::optional<Etiquetas::Etiqueta> e = etiquetaDaGestaoEmFoco();
    if (!e) {
        Bipe::tocar();
        return;
    }
    // The store wraps the index around its palette (twelve colours) at both ends.
    pintarEtiqueta(e->nome, CoresDasEtiquetas::indice(e->nome) + passo);
}

void ModeloDasEtiquetas::pintarEtiqueta(const QString &nome, int indice)
{
    if (const Result<void> pintada = CoresDasEtiquetas::definir(nome, indice); !pintada) {
        Bipe::tocar();
        m_janela.setAviso(pintada.message());
        return;
    }
    setEtiquetaEmFoco(nome);
    // Colours are no field of the model: the views read them again.
    emit m_janela.anunciou();
    const QString cor = CoresDasEtiquetas::paleta().at(CoresDasEtiquetas::indice(nome)).nome;
    m_janela.setAviso(::tr(QStringLiteral("#%@ agora é %@ · p e ⇧P trocam"), nome, traduzido(cor)));
}

void ModeloDasEtiquetas::pedirExclusaoDeEtiqueta()
{
    const std::optional<Etiquetas::Etiqueta> e = etiquetaDaGestaoEmFoco();
    if (!e) {
        Bipe::tocar();
        return;
    }
    if (m_e.confirmandoExclusaoDeEtiqueta == e->nome) {
        const Result<int> apagada = Etiquetas::apagar(e->nome);
        setConfirmandoExclusaoDeEtiqueta(std::nullopt);
        recarregarEtiquetas();
        m_janela.cargaDasTarefas().carregarTarefas();
        if (!apagada) {
            Bipe::tocar();
            m_janela.setAviso(apagada.message());
            return;
        }
        const int n = apagada.value();
        m_janela.setAviso(
            n == 0 ? ::tr(QStringLiteral("#%@ apagada."), e->nome)
                   : trPlural(n,
                              QStringLiteral("#%@ saiu de %@ tarefa. A tarefa ficou."),
                              QStringLiteral("#%@ saiu de %@ tarefas. As tarefas ficaram."),
                              e->nome,
                              QString::number(n)));
        return;
    }
    setConfirmandoExclusaoDeEtiqueta(e->nome);
    m_janela.setAviso(
        e->usos < 1 ? ::tr(QStringLiteral("d de novo apaga #%@ · esc cancela"), e->nome)
                    : trPlural(e->usos,
                               QStringLiteral("d de novo tira #%@ de %@ tarefa · esc cancela"),
                               QStringLiteral("d de novo tira #%@ de %@ tarefas · esc cancela"),
                               e->nome,
                               QString::number(e->usos)));
}

void ModeloDasEtiquetas::confirmarDescricaoDeEtiqueta()
{
    if (!m_e.descrevendoEtiqueta)
        return;
    const QString nome = *m_e.descrevendoEtiqueta;
    const Result<void> descrita = Etiquetas::descrever(nome, m_e.textoDaDescricao.trimmed());
    setDescrevendoEtiqueta(std::nullopt);
    setTextoDaDescricao(QString());
    recarregarEtiquetas();
    setEtiquetaEmFoco(nome);
    if (!descrita) {
        Bipe::tocar();
        m_janela.setAviso(descrita.message());
        return;
    }
    m_janela.setAviso(::tr(QStringLiteral("Descrição de #%@ guardada."), nome));
}

void ModeloDasEtiquetas::confirmarEdicaoDeEtiqueta()
{
    if (!m_e.editandoEtiqueta)
        return;
    const QString antigo = *m_e.editandoEtiqueta;
    const QString texto = m_e.textoDaEtiqueta;
    setEditandoEtiqueta(std::nullopt);
    setTextoDaEtiqueta(QString());
    const QString novo = Etiquetas::normalizado(texto);
    if (!antigo.isEmpty()) {
        const Result<int> renomeada = Etiquetas::renomear(antigo, texto);
        recarregarEtiquetas();
        if (!renomeada) {
            setEtiquetaEmFoco(antigo);
            m_janela.cargaDasTarefas().carregarTarefas();
            Bipe::tocar();
            m_janela.setAviso(renomeada.message());
            return;
        }
        // A name that normalises to nothing renamed nothing: the old tag stays highlighted.
        setEtiquetaEmFoco(novo.isEmpty() ? antigo : novo);
        m_janela.cargaDasTarefas().carregarTarefas();
        const int n = renomeada.value();
        m_janela.setAviso(n > 0 ? trPlural(n,
                                           QStringLiteral("#%@ virou #%@ em %@ tarefa."),
                                           QStringLiteral("#%@ virou #%@ em %@ tarefas."),
                                           antigo,
                                           novo,
                                           QString::number(n))
                                : ::tr(QStringLiteral("Nada mudou.")));
        return;
    }
    if (!Etiquetas::criar(texto)) {
        Bipe::tocar();
        const auto falha = ArquivoIlegivel::recusada(Etiquetas::url());
        m_janela.setAviso(falha ? ArquivoIlegivel::aviso(*falha)
                                : ::tr(QStringLiteral("Nome inválido ou já existe.")));
        return;
    }
    recarregarEtiquetas();
    setEtiquetaEmFoco(novo);
    m_janela.setAviso(::tr(QStringLiteral("Etiqueta #%@ criada."), novo));
}
