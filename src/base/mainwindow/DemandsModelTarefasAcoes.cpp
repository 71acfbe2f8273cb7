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

EstadoDoModalDaTarefa *DemandsModel::modalDaTarefa() const
{
    if (!m_modalDaTarefa)
        m_modalDaTarefa = new EstadoDoModalDaTarefa(const_cast<DemandsModel *>(this));
    return m_modalDaTarefa;
}

std::optional<Tarefa> DemandsModel::editandoTarefa() const
{
    return modalDaTarefa()->tarefa();
}

void DemandsModel::setEditandoTarefa(const std::optional<Tarefa> &tarefa)
{
    modalDaTarefa()->setTarefa(tarefa);
}

void DemandsModel::setPedidoNaEscolhaDoModal(int pedido)
{
    modalDaTarefa()->setPedidoNaEscolha(pedido);
}

void DemandsModel::setPedirFicha(int passo)
{
    modalDaTarefa()->setPedirFicha(passo);
}

bool DemandsModel::escolhaAbertaNoModal() const
{
    return modalDaTarefa()->escolhaAberta();
}

void DemandsModel::setEscolhaAbertaNoModal(bool aberta)
{
    modalDaTarefa()->setEscolhaAberta(aberta);
}

void DemandsModel::setPedirGuardarTarefa(bool pedir)
{
    modalDaTarefa()->setPedirGuardar(pedir);
}

void DemandsModel::abrirEdicaoDaTarefa()
{
    lerEtiquetasConhecidas();
    modalDaTarefa()->setEscolhaAberta(false);
    modalDaTarefa()->setPedidoNaEscolha(0);
    const auto tarefa = tarefaAtual();
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    modalDaTarefa()->setTarefa(tarefa);
}

void DemandsModel::guardarTarefaEditada(const Tarefa &tarefa)
{
    lembrarTarefas(QStringLiteral("editar tarefa"));
    garantirDiaDaTarefa(tarefa);
    const auto lista = projetoDe(tarefa.id);
    if (!lista)
        return;
    CaixaDeTarefas::guardar(tarefa, *lista);
    modalDaTarefa()->setTarefa(std::nullopt);
    carregarTarefas();
    setTarefaEmFoco(tarefa.id);
    setAviso(::tr("Tarefa guardada."));
}

// ---------------------------------------------------------------- postpone

void DemandsModel::abrirAdiamento()
{
    const auto tarefa = tarefaAtual();
    if (!tarefa || tarefa->ehCabecalho()) {
        Bipe::tocar();
        return;
    }
    setAdiamentoPedidoEm(m_ambiente.agora());
    setCriandoTarefa(false);
    setFiltrandoTarefas(false);
    setFiltroFocado(false);
    if (m_e.confirmandoExclusaoDeTarefa)
        setConfirmandoExclusaoDeTarefa(std::nullopt);
    setTextoDoAdiamento(QString());
    setAdiandoTarefa(tarefa->id);
    setPedirFocoNoAdiamento(true);
}

void DemandsModel::fecharLinhaDoAdiamento()
{
    setAdiandoTarefa(std::nullopt);
    setTextoDoAdiamento(QString());
}

void DemandsModel::fecharAdiamento()
{
    fecharLinhaDoAdiamento();
    setAviso(std::nullopt);
}

void DemandsModel::adiarPeloMenu(const QString &id, const QString &texto)
{
    setTarefaEmFoco(id);
    setAdiandoTarefa(id);
    setTextoDoAdiamento(texto);
    confirmarAdiamento();
}

void DemandsModel::confirmarAdiamento()
{
    lembrarTarefas(QStringLiteral("adiar tarefa"));
    Log::write(QStringLiteral("adiar: confirmando “") + m_e.textoDoAdiamento
               + QStringLiteral("” em ") + m_e.adiandoTarefa.value_or(QStringLiteral("nada")));
    const auto lista = m_e.adiandoTarefa ? projetoDe(m_e.adiandoTarefa) : std::nullopt;
    std::optional<Tarefa> tarefa;
    if (m_e.adiandoTarefa) {
        for (const Tarefa &t : tarefas()) {
            if (t.id == *m_e.adiandoTarefa)
                tarefa = t;
        }
    }
    if (!lista || !tarefa) {
        fecharAdiamento();
        return;
    }

    const QDateTime agora = m_ambiente.agora();
    const QString texto = m_e.textoDoAdiamento.trimmed();
    if (!texto.isEmpty()) {
        const auto lido = DataRelativa::interpretar(texto, agora);
        if (!lido) {
            Bipe::tocar();
            setAviso(::tr("Não reconhecido: “%@”. A data ficou como estava.", texto));
            fecharLinhaDoAdiamento();
            return;
        }
        tarefa->vence = lido->dia;
        const QString dia = DataRelativa::formatar(
            lido->dia, [](const QString &s) { return ::traduzido(s); }, OrdemDaData::mesPrimeiro());
        if (lido->comHora) {
            tarefa->comHora = true;
            setAviso(lido->dia > agora
                         ? ::tr("“%@” para %@ — some da lista até lá.", tarefa->titulo, dia)
                         : ::tr("“%@” para %@.", tarefa->titulo, dia));
        } else {
            tarefa->comHora = std::nullopt;
            setAviso(::tr("“%@” para %@.", tarefa->titulo, dia));
        }
    } else {
        if (*lista == kDiario) {
            Bipe::tocar();
            setAviso(::tr("Tarefa do Diário vive da data — escreva o novo dia em vez de apagar."));
            return;
        }
        tarefa->vence = std::nullopt;
        tarefa->comHora = std::nullopt;
        setAviso(::tr("Data tirada de “%@”.", tarefa->titulo));
    }

    CaixaDeTarefas::guardar(*tarefa, *lista);
    garantirDiaDaTarefa(*tarefa);
    fecharLinhaDoAdiamento();
    carregarTarefas();
    if (mostrada(tarefas(), tarefa->id))
        setTarefaEmFoco(tarefa->id);
}

// ---------------------------------------------------------------- indent and order

void DemandsModel::identarTarefa(int passo)
{
    lembrarTarefas(QStringLiteral("recuar tarefa"));
    auto tarefa = tarefaAtual();
    const auto lista = tarefa ? projetoDe(tarefa->id) : std::nullopt;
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
    carregarTarefas();
    setTarefaEmFoco(tarefa->id);
}

void DemandsModel::moverTarefaNaOrdem(int passo)
{
    lembrarTarefas(QStringLiteral("mover tarefa"));
    const auto tarefa = tarefaAtual();
    const auto lista = tarefa ? projetoDe(tarefa->id) : std::nullopt;
    if (!lista) {
        Bipe::tocar();
        return;
    }
    if (!m_e.filtroDeTarefas.isEmpty()) {
        Bipe::tocar();
        setAviso(::tr("Limpe a busca para reordenar — a lista filtrada esconde vizinhos."));
        return;
    }
    CaixaDeTarefas::mover(tarefa->id, *lista, passo);
    carregarTarefas();
    setTarefaEmFoco(tarefa->id);
}

// ---------------------------------------------------------------- row actions

void DemandsModel::alternarConclusaoDaTarefa(const std::optional<QString> &qual)
{
    lembrarTarefas(QStringLiteral("marcar/desmarcar tarefa"));
    std::optional<QString> id = qual;
    if (!id) {
        if (const auto atual = tarefaAtual())
            id = atual->id;
    }
    if (!id)
        return;
    const auto lista = projetoDe(id);
    if (!lista)
        return;
    for (const Tarefa &t : tarefas()) {
        if (t.id == *id && t.ehCabecalho()) {
            Bipe::tocar();
            return;
        }
    }
    const CaixaDeTarefas::Alternancia feita = CaixaDeTarefas::alternarConclusao(*id, *lista);
    if (!feita.gravada) {
        Bipe::tocar();
        setAviso(CaixaDeTarefas::avisoDeFalha());
        carregarTarefas();
        return;
    }
    const std::optional<Tarefa> &proxima = feita.proxima;
    setConcluidaAgora(id);
    carregarTarefas();
    if (mostrada(tarefas(), *id))
        setTarefaEmFoco(id);
    if (proxima && proxima->vence) {
        garantirDiaDaTarefa(*proxima);
        setAviso(::tr("Repete: próxima em %@.",
                      DateFormatter::diaNoAno(proxima->vence->toLocalTime().date(),
                                              m_ambiente.agora().toLocalTime().date())));
    }
}

void DemandsModel::apagarTarefa()
{
    lembrarTarefas(QStringLiteral("apagar tarefa"));
    const auto tarefa = tarefaAtual();
    const auto lista = tarefa ? projetoDe(tarefa->id) : std::nullopt;
    if (!lista)
        return;
    CaixaDeTarefas::apagar(tarefa->id, *lista);
    setConfirmandoExclusaoDeTarefa(std::nullopt);
    carregarTarefas();
    setAviso(::tr("Tarefa apagada."));
}

void DemandsModel::moverTarefa(int passo)
{
    setConfirmandoExclusaoDeTarefa(std::nullopt);
    setMigrandoTarefa(std::nullopt);
    const QList<Tarefa> linhas = tarefas();
    if (linhas.isEmpty())
        return;
    qsizetype i = -1;
    if (m_e.tarefaEmFoco) {
        for (qsizetype k = 0; k < linhas.size(); ++k) {
            if (linhas.at(k).id == *m_e.tarefaEmFoco)
                i = k;
        }
    }
    if (i < 0) {
        setTarefaEmFoco(primeiroItem());
        return;
    }
    setTarefaEmFoco(linhas.at(std::clamp<qsizetype>(i + passo, 0, linhas.size() - 1)).id);
}

void DemandsModel::desmarcarConcluidas(const QString &origem)
{
    lembrarTarefas(QStringLiteral("desmarcar concluídas"));
    const std::optional<QString> daEtiqueta
        = m_e.etiquetaDaJanela ? std::optional<QString>(QStringLiteral("#") + *m_e.etiquetaDaJanela)
                               : std::nullopt;
    int desmarcadas = 0;
    int recorrentes = 0;
    int naoGravadas = 0;
    for (const Tarefa &t : QList<Tarefa>(m_e.tarefasCarregadas)) {
        if (t.ehCabecalho() || !t.concluidaEm)
            continue;
        std::optional<QString> lista;
        if (const auto it = m_e.projetoDaTarefa.constFind(t.id); it != m_e.projetoDaTarefa.cend())
            lista = *it;
        else if (daEtiqueta)
            lista = daEtiqueta;
        else
            lista = projetoEmFoco();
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
    carregarTarefas();
    setTarefaEmFoco(primeiroItem());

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
    setAviso(aviso);
    Log::write(origem + QStringLiteral(": ") + chaveDaJanela().value_or(QStringLiteral("?"))
               + QStringLiteral(" — ") + QString::number(desmarcadas)
               + QStringLiteral(" desmarcadas, ") + QString::number(recorrentes)
               + QStringLiteral(" recorrentes mantidas"));
}

void DemandsModel::irParaOProjetoDaTarefa()
{
    const auto tarefa = tarefaAtual();
    const auto projeto = tarefa ? projetoDe(tarefa->id) : std::nullopt;
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    if (m_e.somenteTarefas) {
        Bipe::tocar();
        setAviso(::tr("Esta janela é só deste checklist."));
        return;
    }
    if (m_e.filtroProjeto == projeto) {
        Bipe::tocar();
        setAviso(::tr("Já estamos em %@.", *projeto));
        return;
    }
    setFiltro(QString());
    setMostrarEncerradas(false);
    setDiaPendente(std::nullopt);
    setFiltroProjeto(projeto);
    carregarTarefas();
    setFoco(Foco::tarefas);
    setMostrarTarefas(true);
    setTarefaEmFoco(tarefa->id);
    setAviso(::tr("Projeto %@.", *projeto));
}

void DemandsModel::abrirLinkDaTarefa()
{
    const auto tarefa = tarefaAtual();
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    std::optional<QString> endereco = tarefa->link;
    if (!endereco || endereco->trimmed().isEmpty()) {
        endereco = daThread().primeiroEndereco({tarefa->notas, tarefa->titulo});
    }
    const std::optional<QUrl> url = endereco ? Tarefa::endereco(*endereco) : std::nullopt;
    if (!url) {
        Bipe::tocar();
        setAviso(tarefa->ehCabecalho()
                     ? ::tr("Seção não tem link.")
                     : ::tr("Esta tarefa não tem link — o que tiver :// na frase vira um."));
        return;
    }
    if (const auto alvo = Links::Alvo::fromUrl(*url)) {
        irPara(*alvo);
        return;
    }
    const QString nome = url->isLocalFile()       ? QFileInfo(url->toLocalFile()).fileName()
                         : !url->host().isEmpty() ? url->host()
                                                  : endereco->trimmed();
    const DesktopOpener::Outcome aberto = DesktopOpener::open(*url);
    if (aberto == DesktopOpener::Outcome::failed || aberto == DesktopOpener::Outcome::refused) {
        Bipe::tocar();
        setAviso(::tr("Não consegui abrir %@.", nome));
        return;
    }
    setAviso(::tr("Abrindo %@.", nome));
}

void DemandsModel::abrirEtiquetasDaTarefa()
{
    const auto tarefa = tarefaAtual();
    const auto projeto = tarefa && !tarefa->ehCabecalho() ? projetoDe(tarefa->id) : std::nullopt;
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    QPointer<DemandsModel> eu(this);
    TagsDaTarefa::shared().aoMudar = [eu] {
        if (eu)
            eu->carregarTarefas();
    };
    TagsDaTarefa::shared().abrir(*tarefa, *projeto, false);
}

void DemandsModel::abrirDiasDasTarefasMarcadas()
{
    const QDate hoje = m_ambiente.agora().toLocalTime().date();
    const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    QSet<QString> vistos;
    for (const QList<Tarefa> &lista : mapa) {
        for (const Tarefa &t : lista) {
            if (t.migradaEm || t.concluidaEm || t.ehCabecalho() || !t.vence)
                continue;
            const QDate dia = t.vence->toLocalTime().date();
            if (dia < hoje)
                continue;
            const QString chave = Diario::chaveDaThread(dia);
            if (vistos.contains(chave))
                continue;
            vistos.insert(chave);
            garantirDiaDaTarefa(t);
        }
    }
}

void DemandsModel::salvarVersaoDoChecklist()
{
    const auto projeto = chaveDaJanela();
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    const auto nome = VersoesDoChecklist::salvar(*projeto);
    if (!nome) {
        Bipe::tocar();
        setAviso(::tr("Não consegui salvar a versão."));
        return;
    }
    Log::write(QStringLiteral("checklist ") + *projeto + QStringLiteral(": versão ") + *nome
               + QStringLiteral(" salva"));
    setAviso(::tr("Versão %@ salva.", *nome));
}

void DemandsModel::restaurarVersaoDoChecklist(const QString &nome)
{
    const auto projeto = chaveDaJanela();
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    lembrarTarefas(QStringLiteral("restaurar versão"));
    if (!VersoesDoChecklist::restaurar(nome, *projeto)) {
        Bipe::tocar();
        setAviso(::tr("Não achei essa versão."));
        return;
    }
    carregarTarefas();
    setTarefaEmFoco(primeiroItem());
    Log::write(QStringLiteral("checklist ") + *projeto + QStringLiteral(": versão ") + nome
               + QStringLiteral(" restaurada"));
    setAviso(::tr("Lista voltou à %@ · ⌘Z desfaz.", nome));
}

void DemandsModel::abrirKanban()
{
    const auto projeto = chaveDaJanela();
    if (!projeto || projeto->startsWith(QLatin1Char('#')) || *projeto == kDiario
        || !ListaDeProjetos::registro(*projeto)) {
        Bipe::tocar();
        setAviso(::tr("Abra um projeto para ver as threads dele como Kanban."));
        return;
    }
    m_portas.janelas.aoAbrirKanban(*this, *projeto);
}

// ---------------------------------------------------------------- stand-ins

void DemandsModel::indisponivel(const QString &tela)
{
    Bipe::tocar();
    setAviso(::tr(QStringLiteral("%@: ainda não disponível nesta versão."), traduzido(tela)));
    Log::write(tela + QStringLiteral(": ainda não disponível nesta versão"));
}
