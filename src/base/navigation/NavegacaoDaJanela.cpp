#include "base/navigation/NavegacaoDaJanela.h"

#include <algorithm>

#include <QFileInfo>

#include "base/annotation/ImagemAnotada.h"
#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/core/Strings.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/links/Links.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"

namespace {

using ListasDeTarefas::kDiario;
using Foco = TiposDaJanela::Foco;
using OpcaoDaPaleta = TiposDaJanela::OpcaoDaPaleta;
constexpr int kPosicoesNoHistorico = 50;

QString tituloDoDia(const QDate &dia)
{
    return Diario::tituloDoDia(dia);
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

void DemandsModel::construirNavegacao()
{
    m_navegacao = std::make_unique<NavegacaoDaJanela>(*this);
}

NavegacaoDaJanela::NavegacaoDaJanela(DemandsModel &coordenador)
    : m_m(coordenador)
{}

// ---------------------------------------------------------------- the project filter

void NavegacaoDaJanela::aoMudarFiltroProjeto(const std::optional<QString> &anterior)
{
    const std::optional<QString> agora = m_m.m_e.filtroProjeto;
    // The saved filter is the main window's: a window of tasks alone (a checklist, a day, a
    // view) filters for itself and leaves the next start of the main window as it was.
    if (!m_m.somenteTarefas()) {
        const QString chave = QStringLiteral("demandas.filtroProjeto");
        if (agora)
            UserDefaults::setValueSemEsperar(chave, *agora);
        else
            UserDefaults::setValueSemEsperar(chave, QVariant());
    }

    const bool mudou = agora != anterior;
    if (mudou)
        m_m.m_tarefas->setMostrarAntesDaHora(false);
    if (mudou && (!agora || *agora != kDiario))
        m_m.setDiaPendente(std::nullopt);
    if (agora)
        m_m.setDiaFixado(std::nullopt);
    if (mudou) {
        registrarNoHistorico(anterior);
        m_m.setMostrarEncerradas(false);
    }
    m_m.corrigirSelecao();
    if (!mudou)
        return;
    m_m.cargaDasTarefas().carregarTarefas();
    if (agora) {
        const auto cursor = m_m.m_lista->m_e.cursorPorProjeto.constFind(*agora);
        if (cursor != m_m.m_lista->m_e.cursorPorProjeto.constEnd()) {
            const QString id = *cursor;
            for (const Tarefa &t : m_m.tarefas()) {
                if (t.id == id) {
                    m_m.setTarefaEmFoco(id);
                    break;
                }
            }
        }
    }
    if (m_m.m_e.foco == Foco::tarefas)
        m_m.setFoco(Foco::lista);
}

void NavegacaoDaJanela::registrarNoHistorico(const std::optional<QString> &anterior)
{
    if (anterior && m_m.m_e.tarefaEmFoco)
        m_m.m_lista->m_e.cursorPorProjeto.insert(*anterior, *m_m.m_e.tarefaEmFoco);
    if (m_m.m_lista->m_e.navegandoNoHistorico || m_m.m_e.somenteTarefas)
        return;
    if (m_m.m_lista->m_e.historicoVoltar.isEmpty()
        || m_m.m_lista->m_e.historicoVoltar.last() != anterior)
        m_m.m_lista->m_e.historicoVoltar.append(anterior);
    while (m_m.m_lista->m_e.historicoVoltar.size() > kPosicoesNoHistorico)
        m_m.m_lista->m_e.historicoVoltar.removeFirst();
    m_m.m_lista->m_e.historicoAvancar.clear();
}

void NavegacaoDaJanela::andarNoHistorico(bool voltando)
{
    if (m_m.m_e.somenteTarefas) {
        Bipe::tocar();
        return;
    }
    QList<std::optional<QString>> &origem
        = voltando ? m_m.m_lista->m_e.historicoVoltar : m_m.m_lista->m_e.historicoAvancar;
    QList<std::optional<QString>> &destino
        = voltando ? m_m.m_lista->m_e.historicoAvancar : m_m.m_lista->m_e.historicoVoltar;
    if (origem.isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(voltando ? QStringLiteral("Nada para trás.")
                                          : QStringLiteral("Nada para a frente.")));
        return;
    }
    const std::optional<QString> posicao = origem.takeLast();
    destino.append(m_m.m_e.filtroProjeto);

    m_m.m_lista->m_e.navegandoNoHistorico = true;
    m_m.setFiltro(QString());
    m_m.setFiltroProjeto(posicao);
    m_m.m_lista->m_e.navegandoNoHistorico = false;

    QString aviso = (voltando ? QStringLiteral("← ") : QStringLiteral("→ "))
                    + posicao.value_or(::traduzido(QStringLiteral("Todos os projetos")));
    if (const qsizetype resto = origem.size(); resto > 0) {
        aviso += ::tr(
            QStringLiteral(" · mais %@ %@"),
            QString::number(resto),
            ::traduzido(voltando ? QStringLiteral("para trás") : QStringLiteral("para a frente")));
    }
    m_m.setAviso(aviso);
    Log::write(QStringLiteral("histórico: ")
               + (voltando ? QStringLiteral("voltou") : QStringLiteral("avançou"))
               + QStringLiteral(" para ") + posicao.value_or(QStringLiteral("todos")));
}

// ---------------------------------------------------------------- links

bool NavegacaoDaJanela::abrirComoChecklist(const QString &projeto) const
{
    // A checklist and a custom view each open in a window of their own.
    return MarcaDoProjeto::tipoDoProjeto(projeto) != MarcaDoProjeto::Tipo::projeto;
}

bool NavegacaoDaJanela::irPara(const Links::Alvo &alvo)
{
    using Tipo = Links::Alvo::Tipo;
    const QString link = textoDoLink(alvo);

    if (alvo.tipo == Tipo::projeto) {
        std::optional<QString> nome;
        for (const QString &p : std::as_const(m_m.m_e.projetos)) {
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
            m_m.setAviso(::tr(QStringLiteral("Não achei o projeto %@ — pode ter mudado de nome."),
                              alvo.valor));
            Bipe::tocar();
            return false;
        }
        if (abrirComoChecklist(*nome)) {
            m_m.m_portas.janelas.aoAbrirChecklist(*nome);
            m_m.setAviso(::tr(QStringLiteral("Abrindo o checklist %@."), *nome));
            return true;
        }
        const OpcaoDaPaleta opcao = OpcaoDaPaleta::projeto(*nome);
        if (m_m.m_e.somenteTarefas) {
            m_m.m_portas.janelas.aoIrNaJanelaPrincipal(
                [opcao](DemandsModel &m) { m.daLista().aplicarEscolhaDoSeletor(opcao); });
        } else {
            m_m.daLista().aplicarEscolhaDoSeletor(opcao);
        }
        return true;
    }

    if (alvo.tipo == Tipo::dia) {
        const Agenda dia = alvo.agenda;
        if (m_m.m_e.somenteTarefas) {
            m_m.m_portas.janelas.aoIrNaJanelaPrincipal(
                [dia](DemandsModel &m) { m.daNavegacao().abrirDia(dia); });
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
            m_m.setAviso(
                ::traduzido(QStringLiteral("Não achei esse contato — pode ter sido apagado.")));
            Bipe::tocar();
            return false;
        }
        const QString nome = contato->nome;
        if (!m_m.m_portas.plataforma.aoAbrirContato(*contato)) {
            Bipe::tocar();
            m_m.setAviso(::tr(QStringLiteral("%@ não tem número nem link para abrir."), nome));
            return false;
        }
        m_m.setAviso(::tr(QStringLiteral("%@: %@."), nome, Contato::acao(contato->tipo())));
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
        for (const ThreadDeDemandas &t : std::as_const(m_m.m_e.threads)) {
            if (t.chave.compare(chave, Qt::CaseInsensitive) == 0)
                return t;
        }
        if (deDemanda) {
            for (const ThreadDeDemandas &t : std::as_const(m_m.m_e.threads)) {
                if (temODemanda(t))
                    return t;
            }
        }
        return std::nullopt;
    };
    std::optional<ThreadDeDemandas> thread = procurar();
    if (!thread || (deDemanda && !temODemanda(*thread))) {
        m_m.leitura().recarregar();
        thread = procurar();
    }
    if (!thread) {
        Log::write(QStringLiteral("link: não achei ") + link);
        m_m.setAviso(::tr(QStringLiteral("Não achei %@ — a thread pode ter sido apagada."), chave));
        Bipe::tocar();
        return false;
    }

    const bool encerrada = thread->estado == EstadoDaThread::encerrada;
    m_m.setFiltro(QString());
    if (m_m.m_e.filtroProjeto && *m_m.m_e.filtroProjeto != thread->projeto)
        m_m.setFiltroProjeto(thread->projeto);
    m_m.setMostrarEncerradas(encerrada);
    if (!m_m.m_e.filtroProjeto) {
        const QList<ThreadDeDemandas> visiveis = m_m.daLista().listaMontada().visiveis;
        const bool visivel
            = std::any_of(visiveis.cbegin(), visiveis.cend(), [&](const ThreadDeDemandas &t) {
                  return t.chave == thread->chave;
              });
        if (!visivel) {
            m_m.setFiltroProjeto(thread->projeto);
            m_m.setMostrarEncerradas(encerrada);
        }
    }
    m_m.m_lista->setSeletorProjetoAberto(false);
    m_m.setEscrevendoEm(std::nullopt);
    m_m.selecionar(thread->chave, QStringLiteral("aberta por link"));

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
            m_m.setMostrarArquivadas(true);
        m_m.setFoco(Foco::demandas);
        m_m.setDemandaEmFoco(alvoNaThread->chave);
        m_m.setAviso(::tr(QStringLiteral("Aberta pela demanda %@ · ⌘L volta para a lista."),
                          alvoNaThread->referencia));
    } else {
        m_m.setFoco(Foco::lista);
        m_m.setDemandaEmFoco(std::nullopt);
        m_m.setAviso(::tr(QStringLiteral("Aberta pelo link %@."), thread->chave));
    }
    Log::write(QStringLiteral("link: abriu ") + link + QStringLiteral(" em ") + thread->projeto);
    return true;
}

// ---------------------------------------------------------------- Diary days

void NavegacaoDaJanela::abrirDia(Agenda dia)
{
    const QDateTime data = dia.data(m_m.m_ambiente.agora());
    const QString chave = Diario::chaveDaThread(data);
    fixarDia(chave);
    m_m.setDiaPendente(std::nullopt);
    const QString rotulo = dia.rotulo().toLower();
    if (m_m.threadDaChave(chave)) {
        m_m.selecionar(chave, QStringLiteral("abriu ") + rotulo);
        m_m.setFoco(Foco::lista);
        m_m.setAviso(tituloDoDia(data.date()));
    } else {
        m_m.setDiaPendente(dia);
        m_m.setAviso(::tr(QStringLiteral("Nada registrado em %@ ainda — "), rotulo)
                     + ::traduzido(QStringLiteral("o que você escrever aqui abre o dia.")));
    }
    m_m.cargaDasTarefas().carregarTarefas();
}

void NavegacaoDaJanela::abrirDiaNaData(const QDate &data)
{
    const QDate hoje = m_m.m_ambiente.agora().toLocalTime().date();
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
    if (m_m.threadDaChave(chave)) {
        m_m.daLista().aplicarEscolhaDoSeletor(OpcaoDaPaleta::dia(chave, titulo));
        m_m.setFoco(Foco::lista);
        return;
    }
    Bipe::tocar();
    m_m.setAviso(::tr(QStringLiteral("Nada registrado em %@."), titulo));
}

void NavegacaoDaJanela::fixarDia(const QString &chave)
{
    m_m.setFiltro(QString());
    m_m.setFiltroProjeto(std::nullopt);
    m_m.setDiaFixado(chave);
    if (const auto thread = m_m.threadDaChave(chave);
        thread && thread->ativas().isEmpty() && !thread->todas().isEmpty())
        m_m.setMostrarArquivadas(true);
}

void NavegacaoDaJanela::comecarODia()
{
    const QString texto = m_m.daThread().rascunhoDoDia().trimmed();
    if (!m_m.m_e.diaPendente || texto.isEmpty()) {
        Bipe::tocar();
        return;
    }
    m_m.daThread().setRascunhoDoDia(QString());
    m_m.m_portas.pipeline.aoRegistrarNoDia(
        texto, m_m.m_e.diaPendente->data(m_m.m_ambiente.agora()), true);
}

void NavegacaoDaJanela::garantirDiaDaTarefa(const Tarefa &tarefa)
{
    if (tarefa.ehCabecalho() || !tarefa.vence)
        return;
    const QDateTime inicio = tarefa.vence->toLocalTime().date().startOfDay();
    const QString chave = Diario::chaveDaThread(inicio);
    if (m_m.threadDaChave(chave))
        return;
    if (m_m.m_e.diasAbertosAgora.contains(chave))
        return;
    // The user deleted that day: a task does not bring it back. Unreadable review state cannot
    // say whether they did, so the day waits for a reading that can, rather than coming back.
    const std::optional<DemandsStore::Reviews> reviews = DemandsStore::lerReviews();
    if (!reviews)
        return;
    m_m.m_e.diasAbertosAgora.insert(chave);
    if (const auto it = reviews->constFind(chave);
        it != reviews->constEnd() && it->estado == QLatin1String("apagado"))
        return;
    // Written in the interface's language: the day keeps the record as the person read it.
    m_m.m_portas.pipeline.aoRegistrarNoDia(
        ::tr(QStringLiteral("Dia aberto pela tarefa “%@”."), tarefa.titulo), inicio, false);
}

// ---------------------------------------------------------------- copying and opening

void NavegacaoDaJanela::copiarLink()
{
    if (m_m.m_e.foco == Foco::demandas && m_m.m_e.demandaEmFoco) {
        if (const auto demanda = m_m.demandaAtual()) {
            m_m.setAviso(m_m.daThread().copiarTextoDoNo(*demanda));
            return;
        }
    }
    const auto thread = m_m.atual();
    if (!thread) {
        Bipe::tocar();
        return;
    }
    m_m.setAviso(copiarLinkDoTexto(Links::daThread(thread->chave)));
}

void NavegacaoDaJanela::copiarEndereco()
{
    const auto thread = m_m.atual();
    if (!thread) {
        Bipe::tocar();
        return;
    }
    if (m_m.m_e.foco == Foco::demandas && m_m.m_e.demandaEmFoco) {
        if (const auto demanda = m_m.demandaAtual()) {
            m_m.setAviso(copiarLinkDoTexto(Links::daDemanda(demanda->referencia)));
            return;
        }
    }
    m_m.setAviso(copiarLinkDoTexto(Links::daThread(thread->chave)));
}

void NavegacaoDaJanela::abrirPrimeiraReferencia()
{
    QList<Demanda> candidatas;
    if (m_m.m_e.foco == Foco::demandas && m_m.m_e.demandaEmFoco) {
        if (const auto demanda = m_m.demandaAtual())
            candidatas.append(*demanda);
    }
    if (candidatas.isEmpty()) {
        if (const auto thread = m_m.atual()) {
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
        m_m.setAviso(aviso);
        return;
    }
    Bipe::tocar();
    m_m.setAviso(::traduzido(QStringLiteral("Nenhum link no relato desta demanda.")));
}

bool NavegacaoDaJanela::abrirImagem(const QString &endereco, const std::optional<Demanda> &demanda)
{
    if (!demanda)
        return false;
    const std::optional<QString> arquivo = ImagemAnotada::local(endereco);
    if (!arquivo)
        return false;
    QString titulo = QFileInfo(*arquivo).fileName();
    if (const auto achado = m_m.achar(demanda->chave))
        titulo += QStringLiteral(" · ") + achado->first.titulo;
    return m_m.m_portas.janelas.aoAbrirImagem(*arquivo, demanda->chave, titulo);
}
