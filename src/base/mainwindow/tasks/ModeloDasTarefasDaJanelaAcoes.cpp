// Actions on the focused task and on the column's list: postpone, indent and order, the edit
// modal, done and not done, delete, the highlight, uncheck-all, the task's project, link and
// tags, Diary days of dated tasks and checklist versions.

#include <algorithm>

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include "base/config/DataRelativa.h"
#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/OrdemDaData.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/links/Links.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/VersoesDoChecklist.h"
#include "base/taskcolumn/CriacaoDeTarefas.h"
#include "base/taskcolumn/TeclasDasTarefas.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TagsDaTarefa.h"
#include "platform/DesktopOpener.h"

namespace {

using ListasDeTarefas::kDiario;

bool mostrada(const QList<Tarefa> &linhas, const QString &id)
{
    return std::any_of(linhas.cbegin(), linhas.cend(), [&](const Tarefa &t) { return t.id == id; });
}

} // namespace

// ---------------------------------------------------------------- edit modal

EstadoDoModalDaTarefa *ModeloDasTarefasDaJanela::modalDaTarefa() const
{
    if (!m_modalDaTarefa)
        m_modalDaTarefa = new EstadoDoModalDaTarefa(&m_janela);
    return m_modalDaTarefa;
}

std::optional<Tarefa> ModeloDasTarefasDaJanela::editandoTarefa() const
{
    return modalDaTarefa()->tarefa();
}

void ModeloDasTarefasDaJanela::setEditandoTarefa(const std::optional<Tarefa> &tarefa)
{
    modalDaTarefa()->setTarefa(tarefa);
}

void ModeloDasTarefasDaJanela::setPedidoNaEscolhaDoModal(int pedido)
{
    modalDaTarefa()->setPedidoNaEscolha(pedido);
}

void ModeloDasTarefasDaJanela::setPedirFicha(int passo)
{
    modalDaTarefa()->setPedirFicha(passo);
}

bool ModeloDasTarefasDaJanela::escolhaAbertaNoModal() const
{
    return modalDaTarefa()->escolhaAberta();
}

void ModeloDasTarefasDaJanela::setEscolhaAbertaNoModal(bool aberta)
{
    modalDaTarefa()->setEscolhaAberta(aberta);
}

void ModeloDasTarefasDaJanela::setPedirGuardarTarefa(bool pedir)
{
    modalDaTarefa()->setPedirGuardar(pedir);
}

void ModeloDasTarefasDaJanela::abrirEdicaoDaTarefa()
{
    m_janela.cargaDasTarefas().lerEtiquetasConhecidas();
    modalDaTarefa()->setEscolhaAberta(false);
    modalDaTarefa()->setPedidoNaEscolha(0);
    const auto tarefa = tarefaAtual();
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    modalDaTarefa()->setTarefa(tarefa);
}

void ModeloDasTarefasDaJanela::guardarTarefaEditada(const Tarefa &tarefa)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("editar tarefa"));
    m_janela.daNavegacao().garantirDiaDaTarefa(tarefa);
    const auto lista = m_janela.projetoDe(tarefa.id);
    if (!lista)
        return;
    CaixaDeTarefas::guardar(tarefa, *lista);
    modalDaTarefa()->setTarefa(std::nullopt);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(tarefa.id);
    m_janela.setAviso(::tr("Tarefa guardada."));
}

// ---------------------------------------------------------------- postpone

void ModeloDasTarefasDaJanela::abrirAdiamento()
{
    const auto tarefa = tarefaAtual();
    if (!tarefa || tarefa->ehCabecalho()) {
        Bipe::tocar();
        return;
    }
    setAdiamentoPedidoEm(m_janela.ambiente().agora());
    setCriandoTarefa(false);
    setFiltrandoTarefas(false);
    m_janela.setFiltroFocado(false);
    if (confirmandoExclusaoDeTarefa())
        setConfirmandoExclusaoDeTarefa(std::nullopt);
    setTextoDoAdiamento(QString());
    setAdiandoTarefa(tarefa->id);
}

void ModeloDasTarefasDaJanela::fecharLinhaDoAdiamento()
{
    setAdiandoTarefa(std::nullopt);
    setTextoDoAdiamento(QString());
}

void ModeloDasTarefasDaJanela::fecharAdiamento()
{
    fecharLinhaDoAdiamento();
    m_janela.setAviso(std::nullopt);
}

void ModeloDasTarefasDaJanela::adiarPeloMenu(const QString &id, const QString &texto)
{
    m_janela.setTarefaEmFoco(id);
    setAdiandoTarefa(id);
    setTextoDoAdiamento(texto);
    confirmarAdiamento();
}

void ModeloDasTarefasDaJanela::confirmarAdiamento()
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("adiar tarefa"));
    Log::write(QStringLiteral("adiar: confirmando “") + textoDoAdiamento() + QStringLiteral("” em ")
               + adiandoTarefa().value_or(QStringLiteral("nada")));
    const auto lista = adiandoTarefa() ? m_janela.projetoDe(adiandoTarefa()) : std::nullopt;
    std::optional<Tarefa> tarefa;
    if (adiandoTarefa()) {
        for (const Tarefa &t : m_janela.tarefas()) {
            if (t.id == *adiandoTarefa())
                tarefa = t;
        }
    }
    if (!lista || !tarefa) {
        fecharAdiamento();
        return;
    }

    const QDateTime agora = m_janela.ambiente().agora();
    const QString texto = textoDoAdiamento().trimmed();
    if (!texto.isEmpty()) {
        const auto lido = DataRelativa::interpretar(texto, agora);
        if (!lido) {
            Bipe::tocar();
            m_janela.setAviso(::tr("Não reconhecido: “%@”. A data ficou como estava.", texto));
            fecharLinhaDoAdiamento();
            return;
        }
        tarefa->vence = lido->dia;
        const QString dia = DataRelativa::formatar(
            lido->dia, [](const QString &s) { return ::traduzido(s); }, OrdemDaData::mesPrimeiro());
        if (lido->comHora) {
            tarefa->comHora = true;
            m_janela.setAviso(lido->dia > agora ? ::tr(
                                  "“%@” para %@ — some da lista até lá.", tarefa->titulo, dia)
                                                : ::tr("“%@” para %@.", tarefa->titulo, dia));
        } else {
            tarefa->comHora = std::nullopt;
            m_janela.setAviso(::tr("“%@” para %@.", tarefa->titulo, dia));
        }
    } else {
        if (*lista == kDiario) {
            Bipe::tocar();
            m_janela.setAviso(
                ::tr("Tarefa do Diário vive da data — escreva o novo dia em vez de apagar."));
            return;
        }
        tarefa->vence = std::nullopt;
        tarefa->comHora = std::nullopt;
        m_janela.setAviso(::tr("Data tirada de “%@”.", tarefa->titulo));
    }

    CaixaDeTarefas::guardar(*tarefa, *lista);
    m_janela.daNavegacao().garantirDiaDaTarefa(*tarefa);
    fecharLinhaDoAdiamento();
    m_janela.cargaDasTarefas().carregarTarefas();
    if (mostrada(m_janela.tarefas(), tarefa->id))
        m_janela.setTarefaEmFoco(tarefa->id);
}

// ---------------------------------------------------------------- indent and order

void ModeloDasTarefasDaJanela::identarTarefa(int passo)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("recuar tarefa"));
    auto tarefa = tarefaAtual();
    const auto lista = tarefa ? m_janela.projetoDe(tarefa->id) : std::nullopt;
    const auto teto
        = tarefa && lista && !tarefa->ehCabecalho() ? tetoDoRecuo(tarefa->id) : std::nullopt;
    if (!teto) {
        Bipe::tocar();
        return;
    }
    const int atual
        = int(std::clamp<qint64>(tarefa->nivel.value_or(0), 0, CriacaoDeTarefas::recuoMaximo));
    const int novo = std::max(0, std::min(atual + passo, *teto));
    if (novo == atual) {
        Bipe::tocar();
        return;
    }
    tarefa->nivel = novo > 0 ? std::optional<qint64>(novo) : std::nullopt;
    CaixaDeTarefas::guardar(*tarefa, *lista);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(tarefa->id);
}

void ModeloDasTarefasDaJanela::moverTarefaNaOrdem(int passo)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("mover tarefa"));
    const auto tarefa = tarefaAtual();
    const auto lista = tarefa ? m_janela.projetoDe(tarefa->id) : std::nullopt;
    if (!lista) {
        Bipe::tocar();
        return;
    }
    if (!filtroDeTarefas().isEmpty()) {
        Bipe::tocar();
        m_janela.setAviso(
            ::tr("Limpe a busca para reordenar — a lista filtrada esconde vizinhos."));
        return;
    }
    CaixaDeTarefas::mover(tarefa->id, *lista, passo);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(tarefa->id);
}

// ---------------------------------------------------------------- row actions

void ModeloDasTarefasDaJanela::alternarConclusaoDaTarefa(const std::optional<QString> &qual)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("marcar/desmarcar tarefa"));
    std::optional<QString> id = qual;
    if (!id) {
        if (const auto atual = tarefaAtual())
            id = atual->id;
    }
    if (!id)
        return;
    const auto lista = m_janela.projetoDe(id);
    if (!lista)
        return;
    for (const Tarefa &t : m_janela.tarefas()) {
        if (t.id == *id && t.ehCabecalho()) {
            Bipe::tocar();
            return;
        }
    }
    const CaixaDeTarefas::Alternancia feita = CaixaDeTarefas::alternarConclusao(*id, *lista);
    if (!feita.gravada) {
        Bipe::tocar();
        m_janela.setAviso(CaixaDeTarefas::avisoDeFalha());
        m_janela.cargaDasTarefas().carregarTarefas();
        return;
    }
    const std::optional<Tarefa> &proxima = feita.proxima;
    setConcluidaAgora(id);
    m_janela.cargaDasTarefas().carregarTarefas();
    if (mostrada(m_janela.tarefas(), *id))
        m_janela.setTarefaEmFoco(id);
    if (proxima && proxima->vence) {
        m_janela.daNavegacao().garantirDiaDaTarefa(*proxima);
        m_janela.setAviso(
            ::tr("Repete: próxima em %@.",
                 DateFormatter::diaNoAno(proxima->vence->toLocalTime().date(),
                                         m_janela.ambiente().agora().toLocalTime().date())));
    }
}

void ModeloDasTarefasDaJanela::apagarTarefa()
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("apagar tarefa"));
    const auto tarefa = tarefaAtual();
    const auto lista = tarefa ? m_janela.projetoDe(tarefa->id) : std::nullopt;
    if (!lista)
        return;
    CaixaDeTarefas::apagar(tarefa->id, *lista);
    setConfirmandoExclusaoDeTarefa(std::nullopt);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setAviso(::tr("Tarefa apagada."));
}

void ModeloDasTarefasDaJanela::moverTarefa(int passo)
{
    setConfirmandoExclusaoDeTarefa(std::nullopt);
    setMigrandoTarefa(std::nullopt);
    const QList<Tarefa> linhas = m_janela.tarefas();
    if (linhas.isEmpty())
        return;
    qsizetype i = -1;
    if (m_janela.tarefaEmFoco()) {
        for (qsizetype k = 0; k < linhas.size(); ++k) {
            if (linhas.at(k).id == *m_janela.tarefaEmFoco())
                i = k;
        }
    }
    if (i < 0) {
        m_janela.setTarefaEmFoco(m_janela.primeiroItem());
        return;
    }
    m_janela.setTarefaEmFoco(linhas.at(std::clamp<qsizetype>(i + passo, 0, linhas.size() - 1)).id);
}

void ModeloDasTarefasDaJanela::desmarcarConcluidas(const QString &origem)
{
    m_janela.desfazer().lembrarTarefas(QStringLiteral("desmarcar concluídas"));
    const std::optional<QString> daEtiqueta
        = m_janela.etiquetaDaJanela()
              ? std::optional<QString>(QStringLiteral("#") + *m_janela.etiquetaDaJanela())
              : std::nullopt;
    int desmarcadas = 0;
    int recorrentes = 0;
    int naoGravadas = 0;
    for (const Tarefa &t : QList<Tarefa>(tarefasCarregadas())) {
        if (t.ehCabecalho() || !t.concluidaEm)
            continue;
        std::optional<QString> lista;
        if (const auto it = projetoDaTarefa().constFind(t.id); it != projetoDaTarefa().cend())
            lista = *it;
        else if (daEtiqueta)
            lista = daEtiqueta;
        else
            lista = m_janela.projetoEmFoco();
        if (!lista)
            continue;
        // The next occurrence of a recurring row already exists: unchecking would double it.
        if (t.repeticaoPadrao && Repeticao::Padrao::fromJson(*t.repeticaoPadrao)) {
            ++recorrentes;
            continue;
        }
        if (CaixaDeTarefas::alternarConclusao(t.id, *lista).gravada)
            ++desmarcadas;
        else
            ++naoGravadas;
    }
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(m_janela.primeiroItem());

    QString aviso = desmarcadas > 0 ? trPlural(int(desmarcadas),
                                               "%@ tarefa desmarcada.",
                                               "%@ tarefas desmarcadas.",
                                               QString::number(desmarcadas))
                                    : ::tr("Nada para desmarcar.");
    if (recorrentes > 0)
        aviso += trPlural(int(recorrentes),
                          " · %@ recorrente mantida — a próxima já existe",
                          " · %@ recorrentes mantidas — as próximas já existem",
                          QString::number(recorrentes));
    if (naoGravadas > 0) {
        Bipe::tocar();
        aviso = desmarcadas > 0 ? aviso + QStringLiteral(" · ") + CaixaDeTarefas::avisoDeFalha()
                                : CaixaDeTarefas::avisoDeFalha();
    }
    m_janela.setAviso(aviso);
    Log::write(origem + QStringLiteral(": ")
               + m_janela.chaveDaJanela().value_or(QStringLiteral("?")) + QStringLiteral(" — ")
               + QString::number(desmarcadas) + QStringLiteral(" desmarcadas, ")
               + QString::number(recorrentes) + QStringLiteral(" recorrentes mantidas"));
}

void ModeloDasTarefasDaJanela::irParaOProjetoDaTarefa()
{
    const auto tarefa = tarefaAtual();
    const auto projeto = tarefa ? m_janela.projetoDe(tarefa->id) : std::nullopt;
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    if (m_janela.somenteTarefas()) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Esta janela é só deste checklist."));
        return;
    }
    if (m_janela.filtroProjeto() == projeto) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Já estamos em %@.", *projeto));
        return;
    }
    m_janela.setFiltro(QString());
    m_janela.setMostrarEncerradas(false);
    m_janela.setDiaPendente(std::nullopt);
    m_janela.setFiltroProjeto(projeto);
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setFoco(DemandsModel::Foco::tarefas);
    m_janela.setMostrarTarefas(true);
    m_janela.setTarefaEmFoco(tarefa->id);
    m_janela.setAviso(::tr("Projeto %@.", *projeto));
}

void ModeloDasTarefasDaJanela::abrirLinkDaTarefa()
{
    const auto tarefa = tarefaAtual();
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    std::optional<QString> endereco = tarefa->link;
    if (!endereco || endereco->trimmed().isEmpty()) {
        endereco = m_janela.daThread().primeiroEndereco({tarefa->notas, tarefa->titulo});
    }
    const std::optional<QUrl> url = endereco ? Tarefa::endereco(*endereco) : std::nullopt;
    if (!url) {
        Bipe::tocar();
        m_janela.setAviso(
            tarefa->ehCabecalho()
                ? ::tr("Seção não tem link.")
                : ::tr("Esta tarefa não tem link — o que tiver :// na frase vira um."));
        return;
    }
    if (const auto alvo = Links::Alvo::fromUrl(*url)) {
        m_janela.daNavegacao().irPara(*alvo);
        return;
    }
    const QString nome = url->isLocalFile()       ? QFileInfo(url->toLocalFile()).fileName()
                         : !url->host().isEmpty() ? url->host()
                                                  : endereco->trimmed();
    const DesktopOpener::Outcome aberto = DesktopOpener::open(*url);
    if (aberto == DesktopOpener::Outcome::failed || aberto == DesktopOpener::Outcome::refused) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Não consegui abrir %@.", nome));
        return;
    }
    m_janela.setAviso(::tr("Abrindo %@.", nome));
}

void ModeloDasTarefasDaJanela::abrirEtiquetasDaTarefa()
{
    const auto tarefa = tarefaAtual();
    const auto projeto
        = tarefa && !tarefa->ehCabecalho() ? m_janela.projetoDe(tarefa->id) : std::nullopt;
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    QPointer<DemandsModel> eu(&m_janela);
    TagsDaTarefa::shared().aoMudar = [eu] {
        if (eu)
            eu->cargaDasTarefas().carregarTarefas();
    };
    TagsDaTarefa::shared().abrir(*tarefa, *projeto, false);
}

void ModeloDasTarefasDaJanela::salvarVersaoDoChecklist()
{
    const auto projeto = m_janela.chaveDaJanela();
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    const auto nome = VersoesDoChecklist::salvar(*projeto);
    if (!nome) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Não consegui salvar a versão."));
        return;
    }
    Log::write(QStringLiteral("checklist ") + *projeto + QStringLiteral(": versão ") + *nome
               + QStringLiteral(" salva"));
    m_janela.setAviso(::tr("Versão %@ salva.", *nome));
}

void ModeloDasTarefasDaJanela::restaurarVersaoDoChecklist(const QString &nome)
{
    const auto projeto = m_janela.chaveDaJanela();
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    m_janela.desfazer().lembrarTarefas(QStringLiteral("restaurar versão"));
    if (!VersoesDoChecklist::restaurar(nome, *projeto)) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Não achei essa versão."));
        return;
    }
    m_janela.cargaDasTarefas().carregarTarefas();
    m_janela.setTarefaEmFoco(m_janela.primeiroItem());
    Log::write(QStringLiteral("checklist ") + *projeto + QStringLiteral(": versão ") + nome
               + QStringLiteral(" restaurada"));
    m_janela.setAviso(::tr("Lista voltou à %@ · ⌘Z desfaz.", nome));
}

void ModeloDasTarefasDaJanela::abrirKanban()
{
    const auto projeto = m_janela.chaveDaJanela();
    if (!projeto || projeto->startsWith(QLatin1Char('#')) || *projeto == kDiario
        || !ListaDeProjetos::registro(*projeto)) {
        Bipe::tocar();
        m_janela.setAviso(::tr("Abra um projeto para ver as threads dele como Kanban."));
        return;
    }
    m_janela.portas().janelas.aoAbrirKanban(m_janela, *projeto);
}

// ---------------------------------------------------------------- stand-ins
