// Task rows dragged onto rows, to the end of the column, onto the thread or the list, also
// from another window; migrating the focused task into a thread or another project; the
// column's single keys; and the one road out of the window for a request.

#include <algorithm>

#include <QPointer>
#include <QUuid>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/RegistroManual.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/taskcolumn/TeclasDasTarefas.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

bool carregada(const QList<Tarefa> &linhas, const QString &id)
{
    return std::any_of(linhas.cbegin(), linhas.cend(), [&](const Tarefa &t) { return t.id == id; });
}

} // namespace

// ---------------------------------------------------------------- keys

bool ModeloDasTarefasDaJanela::teclaNasTarefas(const QString &tecla)
{
    if (!m_teclasDasTarefas) {
        QPointer<DemandsModel> eu(&m_janela);
        TeclasDasTarefas::Agendar agendar = [eu](int ms, std::function<void()> acao) {
            if (!eu)
                return std::function<void()>();
            auto adiado = eu->ambiente().agendar(eu, ms, [eu, acao = std::move(acao)] {
                if (!eu)
                    return;
                eu->setGNasTarefas(nullptr);
                acao();
            });
            eu->setGNasTarefas(adiado);
            return std::function<void()>([eu, adiado] {
                adiado->cancelar();
                if (eu && eu->gNasTarefas() == adiado)
                    eu->setGNasTarefas(nullptr);
            });
        };
        m_teclasDasTarefas
            = std::make_shared<TeclasDasTarefas>(m_janela.comoAlvoDasTeclas(), agendar);
    }
    return m_teclasDasTarefas->teclaNasTarefas(tecla, Config::vimModeAtual());
}

// ---------------------------------------------------------------- drops

void ModeloDasTarefasDaJanela::soltarTarefa(const QString &id, const QString &alvo)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("mover tarefa"));
    if (id == alvo)
        return;
    if (!carregada(tarefasCarregadas(), id)) {
        soltarDeOutraJanela(id, alvo);
        return;
    }
    const auto projeto = m_janela.projetoDe(id);
    if (!projeto)
        return;
    const auto doAlvo = m_janela.projetoDe(alvo);
    if (!doAlvo || *doAlvo != *projeto) {
        Bipe::tocar();
        return;
    }
    CaixaDeTarefas::mover(id, alvo, *projeto);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(id);
}

bool ModeloDasTarefasDaJanela::soltarDeOutraJanela(const QString &id, const QString &alvo)
{
    const auto dono = CaixaDeTarefas::dono(id);
    const auto destino = m_janela.projetoDe(alvo);
    if (!dono || !destino || *destino == kDiario) {
        Bipe::tocar();
        return false;
    }
    const bool mudou = *dono != *destino;
    if (mudou && !CaixaDeTarefas::moverParaProjeto(id, *dono, *destino)) {
        Bipe::tocar();
        return false;
    }
    CaixaDeTarefas::mover(id, alvo, *destino);
    Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" de ") + *dono
               + QStringLiteral(" → ") + *destino + QStringLiteral(", antes de ") + alvo);
    CaixaDeTarefas::avisarMudaramDeFora(&m_janela);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(id);
    if (mudou)
        m_janela.setAviso(
            ::tr("Tarefa trazida de %@ para %@.", CaixaDeTarefas::nomeNaTela(*dono), *destino));
    return true;
}

void ModeloDasTarefasDaJanela::soltarNoFim(const QString &id)
{
    const auto projeto = m_janela.chaveDaJanela();
    if (!projeto || *projeto == kDiario || m_janela.etiquetaDaJanela())
        return;
    const auto dono = CaixaDeTarefas::dono(id);
    if (!dono)
        return;
    m_janela.desfazer().lembrarTarefas(QStringLiteral("mover tarefa"));
    if (*dono == *projeto) {
        QStringList ids;
        for (const Tarefa &t : CaixaDeTarefas::abertas(*projeto)) {
            if (t.id != id)
                ids.append(t.id);
        }
        ids.append(id);
        CaixaDeTarefas::ordenar(ids, *projeto);
    } else {
        if (!CaixaDeTarefas::moverParaProjeto(id, *dono, *projeto)) {
            Bipe::tocar();
            return;
        }
        CaixaDeTarefas::avisarMudaramDeFora(&m_janela);
        m_janela.setAviso(
            ::tr("Tarefa trazida de %@ para %@.", CaixaDeTarefas::nomeNaTela(*dono), *projeto));
        Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" de ") + *dono
                   + QStringLiteral(" → fim de ") + *projeto);
    }
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(id);
}

bool ModeloDasTarefasDaJanela::soltarTarefaFora(const QString &id, bool naThreadAberta)
{
    const QList<Tarefa> linhas = m_janela.tarefas();
    const auto it
        = std::find_if(linhas.cbegin(), linhas.cend(), [&](const Tarefa &t) { return t.id == id; });
    if (it == linhas.cend())
        return soltarDeOutraJanelaFora(id, naThreadAberta);
    if (it->ehCabecalho())
        return false;
    const auto thread = m_janela.atual();
    if (naThreadAberta && !thread) {
        Bipe::tocar();
        m_janela.setAviso(::tr(
            "Abra uma thread para receber a tarefa — ou solte na lista para virar thread nova."));
        return false;
    }
    m_janela.setTarefaEmFoco(id);
    if (naThreadAberta) {
        Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" → nó em ")
                   + thread->chave);
        migrarParaThreadAberta();
    } else {
        Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" → thread nova"));
        migrarParaThreadNova();
    }
    return true;
}

bool ModeloDasTarefasDaJanela::soltarDeOutraJanelaFora(const QString &id, bool naThreadAberta)
{
    const auto dono = CaixaDeTarefas::dono(id);
    if (!dono)
        return false;
    std::optional<Tarefa> tarefa;
    for (const Tarefa &t : CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa()).value(*dono)) {
        if (t.id == id)
            tarefa = t;
    }
    if (!tarefa || tarefa->ehCabecalho())
        return false;

    const auto thread = m_janela.atual();
    std::optional<QString> destino;
    if (naThreadAberta) {
        if (!thread) {
            Bipe::tocar();
            m_janela.setAviso(
                ::tr("Abra uma thread para receber a tarefa — ou solte na lista para virar "
                     "thread nova."));
            return false;
        }
        destino = thread->projeto;
    } else {
        destino = m_janela.filtroProjeto();
    }
    if (!destino || *destino == kDiario) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Filtre um projeto para a tarefa virar thread nova nele."));
        return false;
    }

    m_janela.desfazer().lembrarTarefas(QStringLiteral("migrar tarefa"));
    if (*dono != *destino && !CaixaDeTarefas::moverParaProjeto(id, *dono, *destino)) {
        Bipe::tocar();
        return false;
    }
    QString para;
    if (naThreadAberta) {
        enviarTarefaNaThread(*tarefa, *destino, *thread);
        m_janela.setAviso(::tr("Tarefa enviada para %@.", thread->chave));
        para = QStringLiteral("nó em ") + thread->chave;
    } else {
        m_janela.portas().agentes.aoMigrarTarefa(
            *destino, tarefa->titulo, tarefa->pedidoDeThread(*destino, true));
        m_janela.setAviso(::tr("Tarefa virou assunto novo em %@.", *destino));
        para = QStringLiteral("thread nova em ") + *destino;
    }
    Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" de ") + *dono
               + QStringLiteral(" → ") + para);
    CaixaDeTarefas::avisarMudaramDeFora(&m_janela);
    m_janela.cargaDasTarefas().carregarTarefas();
    return true;
}

// ---------------------------------------------------------------- migration

void ModeloDasTarefasDaJanela::pedirMigracao()
{
    const auto tarefa = tarefaAtual();
    if (tarefa && !tarefa->ehCabecalho()) {
        setConfirmandoExclusaoDeTarefa(std::nullopt);
        setMigrandoTarefa(tarefa->id);
        m_janela.setAviso(std::nullopt);
        return;
    }
    Bipe::tocar();
    if (tarefa)
        m_janela.setAviso(::tr("Seção não vira demanda."));
}

void ModeloDasTarefasDaJanela::enviarTarefaNaThread(const Tarefa &tarefa,
                                                    const QString &lista,
                                                    const ThreadDeDemandas &thread)
{
    const QString texto = tarefa.pedidoDeThread(lista, true);
    const RegistroManual::Deteccao marca = RegistroManual::detectar(texto);
    const bool registro = thread.origem == QLatin1String("manual") || marca.manual;
    const QString mensagem = registro
                                 ? texto
                                 : QStringLiteral("Demanda nova na thread ") + thread.chave
                                       + QStringLiteral(", sobre o mesmo assunto.\n\n") + texto;
    m_janela.daThread().despachar(marca.manual ? marca.texto : texto,
                                  mensagem,
                                  thread,
                                  std::nullopt,
                                  QStringLiteral("tarefa"),
                                  TipoDeDemanda::pedido,
                                  std::nullopt);
    CaixaDeTarefas::ligarAThread(tarefa.id, lista, thread.chave);
}

void ModeloDasTarefasDaJanela::migrarParaThreadAberta()
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("migrar tarefa"));
    const auto projeto = m_janela.chaveDaJanela();
    const auto tarefa = tarefaAtual();
    const auto thread = m_janela.atual();
    if (!projeto || !tarefa || !thread) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Nenhuma thread aberta para receber a tarefa."));
        return;
    }
    // The row's own list: in a window that mixes lists the column's key holds no rows.
    const QString lista = m_janela.projetoDe(tarefa->id).value_or(*projeto);
    enviarTarefaNaThread(*tarefa, lista, *thread);
    setMigrandoTarefa(std::nullopt);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setAviso(::tr("Tarefa enviada para %@.", thread->chave));
}

void ModeloDasTarefasDaJanela::migrarParaThreadNova()
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("migrar tarefa"));
    const auto tarefa = tarefaAtual();
    const auto projeto = tarefa ? m_janela.projetoDe(tarefa->id) : std::nullopt;
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    m_janela.portas().agentes.aoMigrarTarefa(
        *projeto, tarefa->titulo, tarefa->pedidoDeThread(*projeto, true));
    setMigrandoTarefa(std::nullopt);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setAviso(::tr("Tarefa virou assunto novo em %@.", *projeto));
}

void ModeloDasTarefasDaJanela::escolherProjetoDaMigracao()
{
    const auto tarefa = tarefaAtual();
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    setMigrandoTarefa(std::nullopt);
    m_janela.daLista().setBuscaProjeto(QString());
    m_janela.daLista().setProjetoDestacado(0);
    m_janela.setMigrandoParaProjeto(tarefa->id);
    m_janela.daLista().setSeletorProjetoAberto(true);
}

void ModeloDasTarefasDaJanela::migrarParaOutroProjeto(const QString &id, const QString &projeto)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("mover tarefa de projeto"), {projeto});
    const auto origem = m_janela.projetoDe(id);
    if (!origem || !CaixaDeTarefas::moverParaProjeto(id, *origem, projeto)) {
        Bipe::tocar();
        return;
    }
    Log::write(QStringLiteral("migração: tarefa ") + id + QStringLiteral(" de ") + *origem
               + QStringLiteral(" → tarefas de ") + projeto);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setAviso(::tr("Tarefa movida para %@.", projeto));
}
