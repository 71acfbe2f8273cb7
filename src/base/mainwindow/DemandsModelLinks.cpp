// Going somewhere: deep links, the back and forward history of the project filter, the Diary
// days, and copying or opening what a record names.

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/annotation/ImagemAnotada.h"
#include "base/config/Config.h"
#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/core/Strings.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"

namespace {

using ListasDeTarefas::kDiario;
using ListasDeTarefas::kSemProjeto;
constexpr int kPosicoesNoHistorico = 50;

QString tituloDoDia(const QDate &dia)
{
    return Utils::Strings::capitalizedFirst(Diario::formatoDoTitulo().string(dia));
}

QString textoDoLink(const Links::Alvo &alvo)
{
    switch (alvo.tipo) {
    case Links::Alvo::Tipo::thread:
        return Links::daThread(alvo.valor);
    case Links::Alvo::Tipo::demanda:
        return Links::daDemanda(alvo.valor);
    case Links::Alvo::Tipo::projeto:
        return Links::doProjeto(alvo.valor);
    case Links::Alvo::Tipo::contato:
        return Links::doContato(alvo.valor);
    case Links::Alvo::Tipo::dia:
        return QStringLiteral("quenvar://dia/") + alvo.agenda.rawValue();
    }
    return {};
}

void paraAreaDeTransferencia(const QString &texto)
{
    if (AreaDeTransferencia::definida())
        AreaDeTransferencia::copiar(texto);
    else
        Log::write(QStringLiteral("demandas: sem área de transferência para copiar"));
}

QString copiarLinkDoTexto(const QString &link)
{
    paraAreaDeTransferencia(link);
    return ::tr(QStringLiteral("Link copiado: %@"), link);
}

} // namespace

// ---------------------------------------------------------------- the project filter

void DemandsModel::setFiltroProjeto(const std::optional<QString> &projeto)
{
    const std::optional<QString> anterior = m_e.filtroProjeto;
    trocar(m_e.filtroProjeto, projeto, Campo::filtroProjeto);
    aoMudarFiltroProjeto(anterior);
}

void DemandsModel::aoMudarFiltroProjeto(const std::optional<QString> &anterior)
{
    const std::optional<QString> agora = m_e.filtroProjeto;
    // The saved filter is the main window's: a window of tasks alone (a checklist, a day, a
    // view) filters for itself and leaves the next start of the main window as it was.
    if (!somenteTarefas()) {
        const QString chave = QStringLiteral("demandas.filtroProjeto");
        if (agora)
            UserDefaults::setValueSemEsperar(chave, *agora);
        else
            UserDefaults::setValueSemEsperar(chave, QVariant());
    }

    const bool mudou = agora != anterior;
    if (mudou)
        m_tarefas->setMostrarAntesDaHora(false);
    if (mudou && (!agora || *agora != kDiario))
        setDiaPendente(std::nullopt);
    if (agora)
        setDiaFixado(std::nullopt);
    if (mudou) {
        registrarNoHistorico(anterior);
        setMostrarEncerradas(false);
    }
    corrigirSelecao();
    if (!mudou)
        return;
    carregarTarefas();
    if (agora) {
        const auto cursor = m_lista->m_e.cursorPorProjeto.constFind(*agora);
        if (cursor != m_lista->m_e.cursorPorProjeto.constEnd()) {
            const QString id = *cursor;
            for (const Tarefa &t : tarefas()) {
                if (t.id == id) {
                    setTarefaEmFoco(id);
                    break;
                }
            }
        }
    }
    if (m_e.foco == Foco::tarefas)
        setFoco(Foco::lista);
}

void DemandsModel::registrarNoHistorico(const std::optional<QString> &anterior)
{
    if (anterior && m_e.tarefaEmFoco)
        m_lista->m_e.cursorPorProjeto.insert(*anterior, *m_e.tarefaEmFoco);
    if (m_lista->m_e.navegandoNoHistorico || m_e.somenteTarefas)
        return;
    if (m_lista->m_e.historicoVoltar.isEmpty() || m_lista->m_e.historicoVoltar.last() != anterior)
        m_lista->m_e.historicoVoltar.append(anterior);
    while (m_lista->m_e.historicoVoltar.size() > kPosicoesNoHistorico)
        m_lista->m_e.historicoVoltar.removeFirst();
    m_lista->m_e.historicoAvancar.clear();
}

void DemandsModel::andarNoHistorico(bool voltando)
{
    if (m_e.somenteTarefas) {
        Bipe::tocar();
        return;
    }
    QList<std::optional<QString>> &origem
        = voltando ? m_lista->m_e.historicoVoltar : m_lista->m_e.historicoAvancar;
    QList<std::optional<QString>> &destino
        = voltando ? m_lista->m_e.historicoAvancar : m_lista->m_e.historicoVoltar;
    if (origem.isEmpty()) {
        Bipe::tocar();
        setAviso(::traduzido(voltando ? QStringLiteral("Nada para trás.")
                                      : QStringLiteral("Nada para a frente.")));
        return;
    }
    const std::optional<QString> posicao = origem.takeLast();
    destino.append(m_e.filtroProjeto);

    m_lista->m_e.navegandoNoHistorico = true;
    setFiltro(QString());
    setFiltroProjeto(posicao);
    m_lista->m_e.navegandoNoHistorico = false;

    QString aviso = (voltando ? QStringLiteral("← ") : QStringLiteral("→ "))
                    + posicao.value_or(::traduzido(QStringLiteral("Todos os projetos")));
    if (const qsizetype resto = origem.size(); resto > 0) {
        aviso += ::tr(
            QStringLiteral(" · mais %@ %@"),
            QString::number(resto),
            ::traduzido(voltando ? QStringLiteral("para trás") : QStringLiteral("para a frente")));
    }
    setAviso(aviso);
    Log::write(QStringLiteral("histórico: ")
               + (voltando ? QStringLiteral("voltou") : QStringLiteral("avançou"))
               + QStringLiteral(" para ") + posicao.value_or(QStringLiteral("todos")));
}

// ---------------------------------------------------------------- links

bool DemandsModel::abrirComoChecklist(const QString &projeto) const
{
    if (projeto == kSemProjeto)
        return true;
    const auto registro = ListaDeProjetos::registro(projeto);
    if (!registro)
        return false;
    const auto marca = MarcaDoProjeto::ler(registro->pasta);
    return marca && marca->tipo != MarcaDoProjeto::Tipo::projeto;
}

bool DemandsModel::irPara(const Links::Alvo &alvo)
{
    using Tipo = Links::Alvo::Tipo;
    const QString link = textoDoLink(alvo);

    if (alvo.tipo == Tipo::projeto) {
        std::optional<QString> nome;
        for (const QString &p : std::as_const(m_e.projetos)) {
            if (p.compare(alvo.valor, Qt::CaseInsensitive) == 0) {
                nome = p;
                break;
            }
        }
        if (!nome) {
            for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
                if (r.nome.compare(alvo.valor, Qt::CaseInsensitive) == 0) {
                    nome = r.nome;
                    break;
                }
            }
        }
        if (!nome) {
            Log::write(QStringLiteral("link: não achei o projeto ") + alvo.valor);
            setAviso(::tr(QStringLiteral("Não achei o projeto %@ — pode ter mudado de nome."),
                          alvo.valor));
            Bipe::tocar();
            return false;
        }
        if (abrirComoChecklist(*nome)) {
            m_portas.janelas.aoAbrirChecklist(*nome);
            setAviso(::tr(QStringLiteral("Abrindo o checklist %@."), *nome));
            return true;
        }
        const OpcaoDaPaleta opcao = OpcaoDaPaleta::projeto(*nome);
        if (m_e.somenteTarefas) {
            m_portas.janelas.aoIrNaJanelaPrincipal(
                [opcao](DemandsModel &m) { m.daLista().aplicarEscolhaDoSeletor(opcao); });
        } else {
            daLista().aplicarEscolhaDoSeletor(opcao);
        }
        return true;
    }

    if (alvo.tipo == Tipo::dia) {
        const Agenda dia = alvo.agenda;
        if (m_e.somenteTarefas) {
            m_portas.janelas.aoIrNaJanelaPrincipal([dia](DemandsModel &m) { m.abrirDia(dia); });
        } else {
            abrirDia(dia);
        }
        return true;
    }

    if (alvo.tipo == Tipo::contato) {
        std::optional<Contato> contato;
        for (const Contato &c : CaixaDeContatos::todos()) {
            if (c.id == alvo.valor) {
                contato = c;
                break;
            }
        }
        if (!contato) {
            Log::write(QStringLiteral("link: não achei o contato ") + alvo.valor);
            setAviso(
                ::traduzido(QStringLiteral("Não achei esse contato — pode ter sido apagado.")));
            Bipe::tocar();
            return false;
        }
        const QString nome = contato->nome;
        if (!m_portas.plataforma.aoAbrirContato(*contato)) {
            Bipe::tocar();
            setAviso(::tr(QStringLiteral("%@ não tem número nem link para abrir."), nome));
            return false;
        }
        setAviso(::tr(QStringLiteral("%@: %@."), nome, Contato::acao(contato->tipo())));
        return true;
    }

    // A thread or a record.
    const bool deDemanda = alvo.tipo == Tipo::demanda;
    const QString chave = deDemanda ? alvo.valor.section(QLatin1Char('.'), 0, 0) : alvo.valor;
    const auto temODemanda = [&](const ThreadDeDemandas &t) {
        const QList<Demanda> todas = t.todas();
        return std::any_of(todas.cbegin(), todas.cend(), [&](const Demanda &d) {
            return d.referencia == alvo.valor;
        });
    };
    const auto procurar = [&]() -> std::optional<ThreadDeDemandas> {
        for (const ThreadDeDemandas &t : std::as_const(m_e.threads)) {
            if (t.chave.compare(chave, Qt::CaseInsensitive) == 0)
                return t;
        }
        if (deDemanda) {
            for (const ThreadDeDemandas &t : std::as_const(m_e.threads)) {
                if (temODemanda(t))
                    return t;
            }
        }
        return std::nullopt;
    };
    std::optional<ThreadDeDemandas> thread = procurar();
    if (!thread || (deDemanda && !temODemanda(*thread))) {
        recarregar();
        thread = procurar();
    }
    if (!thread) {
        Log::write(QStringLiteral("link: não achei ") + link);
        setAviso(::tr(QStringLiteral("Não achei %@ — a thread pode ter sido apagada."), chave));
        Bipe::tocar();
        return false;
    }

    const bool encerrada = thread->estado == EstadoDaThread::encerrada;
    setFiltro(QString());
    if (m_e.filtroProjeto && *m_e.filtroProjeto != thread->projeto)
        setFiltroProjeto(thread->projeto);
    setMostrarEncerradas(encerrada);
    if (!m_e.filtroProjeto) {
        const QList<ThreadDeDemandas> visiveis = daLista().listaMontada().visiveis;
        const bool visivel
            = std::any_of(visiveis.cbegin(), visiveis.cend(), [&](const ThreadDeDemandas &t) {
                  return t.chave == thread->chave;
              });
        if (!visivel) {
            setFiltroProjeto(thread->projeto);
            setMostrarEncerradas(encerrada);
        }
    }
    m_lista->setSeletorProjetoAberto(false);
    setEscrevendoEm(std::nullopt);
    selecionar(thread->chave, QStringLiteral("aberta por link"));

    std::optional<Demanda> alvoNaThread;
    if (deDemanda) {
        for (const Demanda &d : thread->todas()) {
            if (d.referencia == alvo.valor) {
                alvoNaThread = d;
                break;
            }
        }
    }
    if (alvoNaThread) {
        if (alvoNaThread->arquivada)
            setMostrarArquivadas(true);
        setFoco(Foco::demandas);
        setDemandaEmFoco(alvoNaThread->chave);
        setAviso(::tr(QStringLiteral("Aberta pela demanda %@ · ⌘L volta para a lista."),
                      alvoNaThread->referencia));
    } else {
        setFoco(Foco::lista);
        setDemandaEmFoco(std::nullopt);
        setAviso(::tr(QStringLiteral("Aberta pelo link %@."), thread->chave));
    }
    Log::write(QStringLiteral("link: abriu ") + link + QStringLiteral(" em ") + thread->projeto);
    return true;
}

// ---------------------------------------------------------------- Diary days

void DemandsModel::setDiaFixado(const std::optional<QString> &chave)
{
    if (trocar(m_e.diaFixado, chave, Campo::diaFixado))
        corrigirSelecao();
}

void DemandsModel::abrirDia(Agenda dia)
{
    const QDateTime data = dia.data(m_ambiente.agora());
    const QString chave = Diario::chaveDaThread(data);
    fixarDia(chave);
    setDiaPendente(std::nullopt);
    const QString rotulo = dia.rotulo().toLower();
    if (threadDaChave(chave)) {
        selecionar(chave, QStringLiteral("abriu ") + rotulo);
        setFoco(Foco::lista);
        setAviso(tituloDoDia(data.date()));
    } else {
        setDiaPendente(dia);
        setAviso(::tr(QStringLiteral("Nada registrado em %@ ainda — "), rotulo)
                 + ::traduzido(QStringLiteral("o que você escrever aqui abre o dia.")));
    }
    carregarTarefas();
}

void DemandsModel::abrirDiaNaData(const QDate &data)
{
    const QDate hoje = m_ambiente.agora().toLocalTime().date();
    if (data == hoje) {
        abrirDia(Agenda::hoje);
        return;
    }
    if (data == hoje.addDays(-1)) {
        abrirDia(Agenda::ontem);
        return;
    }
    if (data == hoje.addDays(1)) {
        abrirDia(Agenda::amanha);
        return;
    }
    const QString chave = Diario::chaveDaThread(data);
    const QString titulo = tituloDoDia(data);
    if (threadDaChave(chave)) {
        daLista().aplicarEscolhaDoSeletor(OpcaoDaPaleta::dia(chave, titulo));
        setFoco(Foco::lista);
        return;
    }
    Bipe::tocar();
    setAviso(::tr(QStringLiteral("Nada registrado em %@."), titulo));
}

void DemandsModel::fixarDia(const QString &chave)
{
    setFiltro(QString());
    setFiltroProjeto(std::nullopt);
    setDiaFixado(chave);
    if (const auto thread = threadDaChave(chave);
        thread && thread->ativas().isEmpty() && !thread->todas().isEmpty())
        setMostrarArquivadas(true);
}

void DemandsModel::comecarODia()
{
    const QString texto = m_e.rascunhoDoDia.trimmed();
    if (!m_e.diaPendente || texto.isEmpty()) {
        Bipe::tocar();
        return;
    }
    setRascunhoDoDia(QString());
    m_portas.pipeline.aoRegistrarNoDia(texto, m_e.diaPendente->data(m_ambiente.agora()), true);
}

void DemandsModel::garantirDiaDaTarefa(const Tarefa &tarefa)
{
    if (tarefa.ehCabecalho() || !tarefa.vence)
        return;
    const QDateTime inicio = tarefa.vence->toLocalTime().date().startOfDay();
    const QString chave = Diario::chaveDaThread(inicio);
    if (threadDaChave(chave))
        return;
    if (m_e.diasAbertosAgora.contains(chave))
        return;
    m_e.diasAbertosAgora.insert(chave);
    // The user deleted that day: a task does not bring it back.
    const DemandsStore::Reviews reviews
        = DemandsStore::lerReviews().value_or(DemandsStore::Reviews());
    if (const auto it = reviews.constFind(chave);
        it != reviews.constEnd() && it->estado == QLatin1String("apagado"))
        return;
    // Written in the interface's language: the day keeps the record as the person read it.
    m_portas.pipeline.aoRegistrarNoDia(
        ::tr(QStringLiteral("Dia aberto pela tarefa “%@”."), tarefa.titulo), inicio, false);
}

// ---------------------------------------------------------------- copying and opening

void DemandsModel::copiarLink()
{
    if (m_e.foco == Foco::demandas && m_e.demandaEmFoco) {
        if (const auto demanda = demandaAtual()) {
            setAviso(daThread().copiarTextoDoNo(*demanda));
            return;
        }
    }
    const auto thread = atual();
    if (!thread) {
        Bipe::tocar();
        return;
    }
    setAviso(copiarLinkDoTexto(Links::daThread(thread->chave)));
}

void DemandsModel::copiarEndereco()
{
    const auto thread = atual();
    if (!thread) {
        Bipe::tocar();
        return;
    }
    if (m_e.foco == Foco::demandas && m_e.demandaEmFoco) {
        if (const auto demanda = demandaAtual()) {
            setAviso(copiarLinkDoTexto(Links::daDemanda(demanda->referencia)));
            return;
        }
    }
    setAviso(copiarLinkDoTexto(Links::daThread(thread->chave)));
}

void DemandsModel::abrirPrimeiraReferencia()
{
    QList<Demanda> candidatas;
    if (m_e.foco == Foco::demandas && m_e.demandaEmFoco) {
        if (const auto demanda = demandaAtual())
            candidatas.append(*demanda);
    }
    if (candidatas.isEmpty()) {
        if (const auto thread = atual()) {
            candidatas = thread->ativas();
            std::stable_sort(candidatas.begin(),
                             candidatas.end(),
                             [](const Demanda &a, const Demanda &b) { return a.em > b.em; });
        }
    }
    for (const Demanda &d : std::as_const(candidatas)) {
        if (d.referencias.isEmpty())
            continue;
        const ReferenciaDoRelato &ref = d.referencias.first();
        if (!abrirImagem(ref.endereco, d))
            DesktopOpener::open(DesktopOpener::fromText(ref.endereco));
        QString aviso = ::tr(QStringLiteral("Abrindo %@"), ref.rotulo());
        if (d.referencias.size() >= 2)
            aviso += ::tr(QStringLiteral(" · mais %@ no relato"),
                          QString::number(d.referencias.size() - 1));
        setAviso(aviso);
        return;
    }
    Bipe::tocar();
    setAviso(::traduzido(QStringLiteral("Nenhum link no relato desta demanda.")));
}

bool DemandsModel::abrirImagem(const QString &endereco, const std::optional<Demanda> &demanda)
{
    if (!demanda)
        return false;
    const std::optional<QString> arquivo = ImagemAnotada::local(endereco);
    if (!arquivo)
        return false;
    QString titulo = QFileInfo(*arquivo).fileName();
    if (const auto achado = achar(demanda->chave))
        titulo += QStringLiteral(" · ") + achado->first.titulo;
    return m_portas.janelas.aoAbrirImagem(*arquivo, demanda->chave, titulo);
}
