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

bool DemandsModel::teclaNasTarefas(const QString &tecla)
{
    if (!m_teclasDasTarefas) {
        QPointer<DemandsModel> eu(this);
        TeclasDasTarefas::Agendar agendar = [eu](int ms, std::function<void()> acao) {
            if (!eu)
                return std::function<void()>();
            auto adiado = eu->m_ambiente.agendar(eu, ms, [eu, acao = std::move(acao)] {
                if (!eu)
                    return;
                eu->m_gNasTarefas.reset();
                acao();
            });
            eu->m_gNasTarefas = adiado;
            return std::function<void()>([eu, adiado] {
                adiado->cancelar();
                if (eu && eu->m_gNasTarefas == adiado)
                    eu->m_gNasTarefas.reset();
            });
        };
        m_teclasDasTarefas = std::make_shared<TeclasDasTarefas>(comoAlvoDasTeclas(), agendar);
    }
    return m_teclasDasTarefas->teclaNasTarefas(tecla, Config::vimModeAtual());
}

// ---------------------------------------------------------------- drops

void DemandsModel::soltarTarefa(const QString &id, const QString &alvo)
{
    lembrarTarefas(QStringLiteral("mover tarefa"));
    if (id == alvo)
        return;
    if (!carregada(m_e.tarefasCarregadas, id)) {
        soltarDeOutraJanela(id, alvo);
        return;
    }
    const auto projeto = projetoDe(id);
    if (!projeto)
        return;
    const auto doAlvo = projetoDe(alvo);
    if (!doAlvo || *doAlvo != *projeto) {
        Bipe::tocar();
        return;
    }
    CaixaDeTarefas::mover(id, alvo, *projeto);
    carregarTarefas();
    setTarefaEmFoco(id);
}

bool DemandsModel::soltarDeOutraJanela(const QString &id, const QString &alvo)
{
    const auto dono = CaixaDeTarefas::dono(id);
    const auto destino = projetoDe(alvo);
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
    CaixaDeTarefas::avisarMudaramDeFora(this);
    carregarTarefas();
    setTarefaEmFoco(id);
    if (mudou)
        setAviso(
            ::tr("Tarefa trazida de %@ para %@.", CaixaDeTarefas::nomeNaTela(*dono), *destino));
    return true;
}

void DemandsModel::soltarNoFim(const QString &id)
{
    const auto projeto = chaveDaJanela();
    if (!projeto || *projeto == kDiario || m_e.etiquetaDaJanela)
        return;
    const auto dono = CaixaDeTarefas::dono(id);
    if (!dono)
        return;
    lembrarTarefas(QStringLiteral("mover tarefa"));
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
        CaixaDeTarefas::avisarMudaramDeFora(this);
        setAviso(
            ::tr("Tarefa trazida de %@ para %@.", CaixaDeTarefas::nomeNaTela(*dono), *projeto));
        Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" de ") + *dono
                   + QStringLiteral(" → fim de ") + *projeto);
    }
    carregarTarefas();
    setTarefaEmFoco(id);
}

bool DemandsModel::soltarTarefaFora(const QString &id, bool naThreadAberta)
{
    const QList<Tarefa> linhas = tarefas();
    const auto it
        = std::find_if(linhas.cbegin(), linhas.cend(), [&](const Tarefa &t) { return t.id == id; });
    if (it == linhas.cend())
        return soltarDeOutraJanelaFora(id, naThreadAberta);
    if (it->ehCabecalho())
        return false;
    const auto thread = atual();
    if (naThreadAberta && !thread) {
        Bipe::tocar();
        setAviso(::tr(
            "Abra uma thread para receber a tarefa — ou solte na lista para virar thread nova."));
        return false;
    }
    setTarefaEmFoco(id);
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

bool DemandsModel::soltarDeOutraJanelaFora(const QString &id, bool naThreadAberta)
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

    const auto thread = atual();
    std::optional<QString> destino;
    if (naThreadAberta) {
        if (!thread) {
            Bipe::tocar();
            setAviso(::tr("Abra uma thread para receber a tarefa — ou solte na lista para virar "
                          "thread nova."));
            return false;
        }
        destino = thread->projeto;
    } else {
        destino = m_e.filtroProjeto;
    }
    if (!destino || *destino == kDiario) {
        Bipe::tocar();
        setAviso(::tr("Filtre um projeto para a tarefa virar thread nova nele."));
        return false;
    }

    lembrarTarefas(QStringLiteral("migrar tarefa"));
    if (*dono != *destino && !CaixaDeTarefas::moverParaProjeto(id, *dono, *destino)) {
        Bipe::tocar();
        return false;
    }
    QString para;
    if (naThreadAberta) {
        enviarTarefaNaThread(*tarefa, *destino, *thread);
        setAviso(::tr("Tarefa enviada para %@.", thread->chave));
        para = QStringLiteral("nó em ") + thread->chave;
    } else {
        m_portas.agentes.aoMigrarTarefa(
            *destino, tarefa->titulo, tarefa->pedidoDeThread(*destino, true));
        setAviso(::tr("Tarefa virou assunto novo em %@.", *destino));
        para = QStringLiteral("thread nova em ") + *destino;
    }
    Log::write(QStringLiteral("arraste: tarefa ") + id + QStringLiteral(" de ") + *dono
               + QStringLiteral(" → ") + para);
    CaixaDeTarefas::avisarMudaramDeFora(this);
    carregarTarefas();
    return true;
}

// ---------------------------------------------------------------- migration

void DemandsModel::pedirMigracao()
{
    const auto tarefa = tarefaAtual();
    if (tarefa && !tarefa->ehCabecalho()) {
        setConfirmandoExclusaoDeTarefa(std::nullopt);
        setMigrandoTarefa(tarefa->id);
        setAviso(std::nullopt);
        return;
    }
    Bipe::tocar();
    if (tarefa)
        setAviso(::tr("Seção não vira demanda."));
}

void DemandsModel::enviarTarefaNaThread(const Tarefa &tarefa,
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
    daThread().despachar(marca.manual ? marca.texto : texto,
                         mensagem,
                         thread,
                         std::nullopt,
                         QStringLiteral("tarefa"),
                         TipoDeDemanda::pedido,
                         std::nullopt);
    CaixaDeTarefas::ligarAThread(tarefa.id, lista, thread.chave);
}

void DemandsModel::migrarParaThreadAberta()
{
    lembrarTarefas(QStringLiteral("migrar tarefa"));
    const auto projeto = chaveDaJanela();
    const auto tarefa = tarefaAtual();
    const auto thread = atual();
    if (!projeto || !tarefa || !thread) {
        Bipe::tocar();
        setAviso(::tr("Nenhuma thread aberta para receber a tarefa."));
        return;
    }
    // The row's own list: in a window that mixes lists the column's key holds no rows.
    const QString lista = projetoDe(tarefa->id).value_or(*projeto);
    enviarTarefaNaThread(*tarefa, lista, *thread);
    setMigrandoTarefa(std::nullopt);
    carregarTarefas();
    setAviso(::tr("Tarefa enviada para %@.", thread->chave));
}

void DemandsModel::migrarParaThreadNova()
{
    lembrarTarefas(QStringLiteral("migrar tarefa"));
    const auto tarefa = tarefaAtual();
    const auto projeto = tarefa ? projetoDe(tarefa->id) : std::nullopt;
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    m_portas.agentes.aoMigrarTarefa(
        *projeto, tarefa->titulo, tarefa->pedidoDeThread(*projeto, true));
    setMigrandoTarefa(std::nullopt);
    carregarTarefas();
    setAviso(::tr("Tarefa virou assunto novo em %@.", *projeto));
}

void DemandsModel::escolherProjetoDaMigracao()
{
    const auto tarefa = tarefaAtual();
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    setMigrandoTarefa(std::nullopt);
    setBuscaProjeto(QString());
    setProjetoDestacado(0);
    setMigrandoParaProjeto(tarefa->id);
    setSeletorProjetoAberto(true);
}

void DemandsModel::migrarParaOutroProjeto(const QString &id, const QString &projeto)
{
    lembrarTarefas(QStringLiteral("mover tarefa de projeto"), {projeto});
    const auto origem = projetoDe(id);
    if (!origem || !CaixaDeTarefas::moverParaProjeto(id, *origem, projeto)) {
        Bipe::tocar();
        return;
    }
    Log::write(QStringLiteral("migração: tarefa ") + id + QStringLiteral(" de ") + *origem
               + QStringLiteral(" → tarefas de ") + projeto);
    carregarTarefas();
    setAviso(::tr("Tarefa movida para %@.", projeto));
}
