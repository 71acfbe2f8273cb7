#include "base/taskcolumn/TeclasDasTarefas.h"

#include <QPointer>
#include <QTimer>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

std::function<void()> agendarNoLaco(int ms, std::function<void()> acao)
{
    QPointer<QTimer> timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, acao = std::move(acao)] {
        timer->deleteLater();
        acao();
    });
    timer->start(ms);
    return [timer] {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    };
}

} // namespace

TeclasDasTarefas::TeclasDasTarefas(AlvoDasTeclasDasTarefas &alvo, Agendar agendar)
    : m_alvo(alvo)
    , m_agendar(agendar ? std::move(agendar) : Agendar(agendarNoLaco))
{}

TeclasDasTarefas::~TeclasDasTarefas()
{
    // The pending jump must not outlive the model it would act on.
    cancelarG();
}

void TeclasDasTarefas::cancelarG()
{
    if (const auto cancelar = std::exchange(m_cancelarG, {}))
        cancelar();
}

bool TeclasDasTarefas::ehChecklist(const std::optional<QString> &projeto)
{
    if (!projeto || projeto->isEmpty() || projeto->startsWith(u'#'))
        return false;
    return MarcaDoProjeto::tipoDoProjeto(*projeto) == MarcaDoProjeto::Tipo::checklist;
}

bool TeclasDasTarefas::teclaNasTarefas(const QString &tecla, bool vimMode)
{
    if (m_alvo.migrandoTarefa()) {
        if (tecla == u"t")
            m_alvo.migrarParaThreadAberta();
        else if (tecla == u"n")
            m_alvo.migrarParaThreadNova();
        else if (tecla == u"p")
            m_alvo.escolherProjetoDaMigracao();
        return true;
    }

    if (tecla != u"g")
        cancelarG();
    const QString recomeco = vimMode ? QStringLiteral("R") : QStringLiteral("r");
    if (tecla != recomeco)
        m_alvo.setRecomecando(false);
    if (vimMode && tecla == u"u") {
        m_alvo.desfazerNoPainel();
        return true;
    }
    if (vimMode && tecla == u"r") {
        m_alvo.refazerNoPainel();
        return true;
    }

    if (tecla == u"j") {
        m_alvo.moverTarefa(1);
    } else if (tecla == u"k") {
        m_alvo.moverTarefa(-1);
    } else if (tecla == u"J") {
        m_alvo.moverTarefaNaOrdem(1);
    } else if (tecla == u"K") {
        m_alvo.moverTarefaNaOrdem(-1);
    } else if (tecla == u"m") {
        m_alvo.pedirMigracao();
    } else if (tecla == u"e") {
        m_alvo.abrirEdicaoDaTarefa();
    } else if (tecla == u"b") {
        m_alvo.abrirKanban();
    } else if (tecla == u"t") {
        m_alvo.abrirEtiquetasDaTarefa();
    } else if (tecla == u"x" || tecla == u" ") {
        m_alvo.alternarConclusaoDaTarefa();
    } else if (tecla == u"o") {
        m_alvo.abrirCriacaoDeTarefa(false);
    } else if (tecla == u"O") {
        // Taken, so that it does not reach the keys every column shares.
    } else if (tecla == u"d") {
        apagarComConfirmacao();
    } else if (tecla == u"p") {
        m_alvo.abrirAdiamento();
    } else if (tecla == recomeco) {
        recomecar(vimMode);
    } else if (tecla == u"g") {
        primeiraOuProjeto();
    } else if (tecla == u"G") {
        m_alvo.setConfirmandoExclusaoDeTarefa(std::nullopt);
        m_alvo.setMigrandoTarefa(std::nullopt);
        const QList<Tarefa> linhas = m_alvo.tarefas();
        if (!linhas.isEmpty()) {
            auto ultima = std::find_if(
                linhas.crbegin(), linhas.crend(), [](const Tarefa &t) { return !t.ehCabecalho(); });
            m_alvo.setTarefaEmFoco(ultima != linhas.crend() ? ultima->id : linhas.last().id);
        }
    } else if (tecla == u"U" || tecla == u"l") {
        m_alvo.abrirLinkDaTarefa();
    } else if (tecla == u"/") {
        m_alvo.abrirFiltroDeTarefas();
    } else if (tecla == u".") {
        m_alvo.abrirComandos();
    } else if (tecla == u">") {
        m_alvo.identarTarefa(1);
    } else if (tecla == u"<") {
        m_alvo.identarTarefa(-1);
    } else if (tecla == u"\t") {
        if (m_alvo.somenteTarefas())
            m_alvo.identarTarefa(1);
        else
            m_alvo.voltarParaLista();
    } else {
        return false;
    }
    return true;
}

void TeclasDasTarefas::apagarComConfirmacao()
{
    const auto atual = m_alvo.tarefaAtual();
    if (!atual) {
        m_alvo.setConfirmandoExclusaoDeTarefa(std::nullopt);
        return;
    }
    if (m_alvo.confirmandoExclusaoDeTarefa() == atual->id)
        m_alvo.apagarTarefa(atual->id);
    else
        m_alvo.setConfirmandoExclusaoDeTarefa(atual->id);
}

void TeclasDasTarefas::primeiraOuProjeto()
{
    if (m_cancelarG) {
        cancelarG();
        m_alvo.setConfirmandoExclusaoDeTarefa(std::nullopt);
        m_alvo.setMigrandoTarefa(std::nullopt);
        if (const auto primeiro = m_alvo.primeiroItem())
            m_alvo.setTarefaEmFoco(*primeiro);
        return;
    }
    m_cancelarG = m_agendar(esperaDoG, [this] {
        m_cancelarG = {};
        m_alvo.irParaOProjetoDaTarefa();
    });
}

void TeclasDasTarefas::recomecar(bool vimMode)
{
    if (!ehChecklist(m_alvo.projetoDaColuna())) {
        Bipe::tocar();
        m_alvo.setAviso(vimMode ? tr("\"⇧R\" recomeça um checklist — este projeto não é um.")
                                : tr("\"r\" recomeça um checklist — este projeto não é um."));
        return;
    }
    if (m_alvo.recomecando()) {
        m_alvo.setRecomecando(false);
        m_alvo.desmarcarConcluidas(QStringLiteral("checklist"));
        return;
    }
    m_alvo.setRecomecando(true);
    const QList<Tarefa> linhas = m_alvo.tarefas();
    const auto feitas = std::count_if(linhas.cbegin(), linhas.cend(), [](const Tarefa &t) {
        return !t.ehCabecalho() && t.concluida();
    });
    if (feitas > 0) {
        const QString n = QString::number(feitas);
        m_alvo.setAviso(vimMode ? trPlural(int(feitas),
                                           "⇧R de novo desmarca %@ item · esc cancela",
                                           "⇧R de novo desmarca %@ itens · esc cancela",
                                           n)
                                : trPlural(int(feitas),
                                           "r de novo desmarca %@ item · esc cancela",
                                           "r de novo desmarca %@ itens · esc cancela",
                                           n));
    } else {
        m_alvo.setAviso(tr("Nada marcado para desmarcar."));
        m_alvo.setRecomecando(false);
    }
}
