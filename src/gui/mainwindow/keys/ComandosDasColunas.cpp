// The single-key commands of the list, thread and tasks columns, and the typed input that
// takes the keys ahead of them.
#include <algorithm>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/keys/DespachoDeTeclas.h"
#include "gui/widgets/Tecla.h"

namespace {

using Foco = TiposDaJanela::Foco;

bool ehManual(const std::optional<ThreadDeDemandas> &thread)
{
    return thread && thread->origem == QStringLiteral("manual");
}

std::optional<QString> chaveDe(const std::optional<Demanda> &demanda)
{
    if (!demanda)
        return std::nullopt;
    return demanda->chave;
}

// A positive decimal integer, or 0.
int inteiroPositivo(const QString &texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok, 10);
    return ok && n > 0 ? n : 0;
}

} // namespace

void DespachoDeTeclas::focarFiltro()
{
    m.dosComandos().focarFiltro();
}

void DespachoDeTeclas::abrirFiltroDeTarefas()
{
    if (!m.mostrarTarefas()) {
        Bipe::tocar();
        return;
    }
    m.setFoco(Foco::tarefas);
    m.colunaDeTarefas().setFiltrandoTarefas(true);
    m.colunaDeTarefas().setPedirFocoNoFiltroDeTarefas(true);
    aviso(traduzido(QStringLiteral("⏎ vai para a lista · esc limpa")));
}

bool DespachoDeTeclas::tecla(const QString &letra, bool escape, bool enter)
{
    const Foco foco = m.foco();

    if (m.gravando()) {
        if (escape) {
            m.portas().pipeline.aoCancelarGravacao();
        } else if (enter || letra == QStringLiteral("v")) {
            m.portas().pipeline.aoAlternarGravacao();
        }
        return true;
    }

    if (m.daThread().confirmandoParada()) {
        m.daThread().setConfirmandoParada(std::nullopt);
        if (escape) {
            m.setAviso(std::nullopt);
            return true;
        }
    } else if (escape) {
        if (m.daThread().confirmandoExclusaoDoNo()) {
            m.daThread().setConfirmandoExclusaoDoNo(std::nullopt);
        } else if (foco == Foco::tarefas) {
            if (m.colunaDeTarefas().migrandoTarefa())
                m.colunaDeTarefas().setMigrandoTarefa(std::nullopt);
            else if (m.colunaDeTarefas().confirmandoExclusaoDeTarefa())
                m.colunaDeTarefas().setConfirmandoExclusaoDeTarefa(std::nullopt);
            else if (m.colunaDeTarefas().adiandoTarefa())
                a.fecharAdiamento();
            else if (m.colunaDeTarefas().criandoTarefa())
                a.fecharCriacaoDeTarefa();
            else if (!m.colunaDeTarefas().filtroDeTarefas().isEmpty()
                     || m.colunaDeTarefas().filtrandoTarefas())
                a.limparFiltroDeTarefas();
            else if (m.somenteTarefas())
                // A task-list window has no other column to go back to: Esc closes it.
                a.fecharJanela();
            else
                m.voltarParaDemandas();
        } else if (m.confirmandoExclusao()) {
            m.setConfirmandoExclusao(std::nullopt);
        } else if (m.confirmandoEncerramento()) {
            m.setConfirmandoEncerramento(std::nullopt);
        } else if (m.daThread().confirmandoArquivamento()) {
            m.daThread().setConfirmandoArquivamento(std::nullopt);
        } else if (m.daThread().confirmandoAprovacao()) {
            m.daThread().setConfirmandoAprovacao(std::nullopt);
        } else if (m.escrevendoEm()) {
            m.setEscrevendoEm(std::nullopt);
            m.daThread().escrita()->definirDeFora(QString());
        } else if (foco == Foco::demandas && m.daThread().ultimaBuscaNosNos()) {
            m.daThread().setUltimaBuscaNosNos(std::nullopt);
            m.setAviso(std::nullopt);
        } else if (m.revisando() && foco == Foco::lista) {
            a.sairDaRevisao();
        } else if (foco == Foco::demandas) {
            m.voltarParaLista();
        } else {
            m.setFiltro(QString());
        }
        return true;
    }

    if (letra == QStringLiteral("{") || letra == QStringLiteral("}")) {
        a.andarNoHistorico(letra == QStringLiteral("{"));
        return true;
    }

    if (enter) {
        if (m.daThread().confirmandoExclusaoDoNo()) {
            a.apagarNo();
        } else if (foco == Foco::tarefas) {
            if (m.colunaDeTarefas().migrandoTarefa())
                a.migrarParaThreadAberta();
            else if (m.colunaDeTarefas().confirmandoExclusaoDeTarefa())
                a.apagarTarefa();
            else
                a.abrirCriacaoDeTarefa(false);
        } else if (m.confirmandoExclusao()) {
            a.excluirThread(std::nullopt);
        } else if (m.confirmandoEncerramento()) {
            m.setConfirmandoEncerramento(std::nullopt);
            a.alternarEncerramento(std::nullopt);
        } else if (m.daThread().confirmandoArquivamento()) {
            m.daThread().setConfirmandoArquivamento(std::nullopt);
            a.arquivar(m.demandaEmFoco());
        } else if (m.daThread().confirmandoAprovacao()) {
            a.aprovar(std::nullopt);
        } else if (foco == Foco::lista) {
            m.entrarNaThread();
        } else {
            return false;
        }
        return true;
    }

    if (m.aguardandoG()) {
        m.setAguardandoG(false);
        if (letra == QStringLiteral("g")) {
            const QList<ThreadDeDemandas> visiveis = m.daLista().listaMontada().visiveis;
            m.selecionar(visiveis.isEmpty() ? std::nullopt
                                            : std::optional<QString>(visiveis.first().chave),
                         QStringLiteral("gg"));
            return true;
        }
    }

    if (foco == Foco::tarefas && a.teclaNasTarefas(letra))
        return true;

    if (m.revisando() && foco != Foco::tarefas) {
        if (letra == QStringLiteral("h")) {
            a.andarNaRevisao(-1);
            return true;
        }
        if (letra == QStringLiteral("l")) {
            a.andarNaRevisao(1);
            return true;
        }
        if (letra == QStringLiteral("r")) {
            a.marcarRevisado();
            return true;
        }
        if (letra.size() == 1 && letra.at(0) >= QLatin1Char('1')
            && letra.at(0) <= QLatin1Char('4')) {
            a.presetDeRevisao(letra.toInt());
            return true;
        }
        if (letra == QStringLiteral("d") && foco == Foco::lista) {
            a.pedirExclusaoDoProjeto(m.revisao().projetoEmRevisao());
            return true;
        }
    }

    return teclaCompartilhada(letra);
}

bool DespachoDeTeclas::teclaCompartilhada(const QString &k)
{
    const Foco foco = m.foco();
    const bool lista = foco == Foco::lista;
    const bool thread = foco == Foco::demandas;
    const auto is = [&k](const char *texto) { return k == QLatin1String(texto); };
    const auto focado = [this] { return chaveDe(m.demandaAtual()); };

    // "e" in the list, and "E" there on a thread that is not shown archived.
    const auto perguntarEncerramento = [this] {
        if (m.confirmandoEncerramento() == m.selecionada()) {
            m.setConfirmandoEncerramento(std::nullopt);
            a.alternarEncerramento(std::nullopt);
            return;
        }
        m.setConfirmandoExclusao(std::nullopt);
        m.setConfirmandoEncerramento(m.selecionada());
        m.setAviso(std::nullopt);
    };

    if (is("t")) {
        a.entrarNasTarefas();
    } else if (is("b")) {
        a.abrirKanban();
    } else if ((is("n") || is("N")) && thread && m.daThread().ultimaBuscaNosNos()) {
        a.buscarNosNos(is("N"));
    } else if ((is("J") || is("K")) && thread && ehManual(m.atual())) {
        a.moverRegistroNaOrdem(is("J") ? 1 : -1);
    } else if (is("j") || is("k")) {
        m.setAviso(std::nullopt);
        const int passo = is("j") ? 1 : -1;
        if (thread)
            a.moverDemanda(passo);
        else if (lista)
            a.mover(passo);
    } else if (is("g")) {
        m.setAguardandoG(true);
        a.numerarLinksDaThread(true);
    } else if (is("G")) {
        const QList<ThreadDeDemandas> visiveis = m.daLista().listaMontada().visiveis;
        m.selecionar(visiveis.isEmpty() ? std::nullopt
                                        : std::optional<QString>(visiveis.last().chave),
                     QStringLiteral("G"));
    } else if (is("\t")) {
        if (thread && m.mostrarTarefas())
            a.entrarNasTarefas();
        else
            m.entrarNaThread();
    } else if (is("c") && thread) {
        if (m.daThread().noEditavelEmFoco()) {
            a.iniciarEdicaoDoNo();
        } else {
            const bool mostrar = !m.mostrarArquivadas();
            m.setMostrarArquivadas(mostrar);
            m.setAviso(mostrar ? std::optional<QString>(
                           traduzido(QStringLiteral("Mostrando as arquivadas desta thread.")))
                               : std::nullopt);
        }
    } else if (is("c") && lista) {
        a.iniciarRenome(std::nullopt);
    } else if (is("V") && thread) {
        a.editarNoNoVim();
    } else if (is("V") && lista) {
        return false;
    } else if (is("A")) {
        a.mostrarThreads(!m.mostrarEncerradas());
    } else if (is("e") && thread) {
        if (m.daThread().noEditavelEmFoco()) {
            a.iniciarEdicaoDoNo();
        } else {
            Bipe::tocar();
            aviso(traduzido(QStringLiteral("Só dá para reescrever registro manual — o que foi para "
                                           "um agente ficou como foi.")));
        }
    } else if (is("e") && lista) {
        perguntarEncerramento();
    } else if (is("E") && thread) {
        const std::optional<QString> chave = focado();
        if (m.daThread().confirmandoArquivamento() == chave) {
            m.daThread().setConfirmandoArquivamento(std::nullopt);
            a.arquivar(m.demandaEmFoco());
        } else {
            m.daThread().setConfirmandoArquivamento(chave);
            m.setAviso(std::nullopt);
        }
    } else if (is("E") && lista) {
        const std::optional<ThreadDeDemandas> atual = m.atual();
        if (m.confirmandoEncerramento() != m.selecionada() && atual
            && m.daLista().arquivadaNaVista(*atual))
            a.alternarEncerramento(std::nullopt); // reopening needs no second press
        else
            perguntarEncerramento();
    } else if (is("C")) {
        a.iniciarRenome(std::nullopt);
    } else if (is("p")) {
        a.abrirSeletorDeProjeto();
    } else if (is("F")) {
        m.setFiltroProjeto(std::nullopt);
        aviso(traduzido(QStringLiteral("Filtro de projeto limpo.")));
    } else if (is("i")) {
        a.abrirMaterial(std::nullopt);
    } else if (is("I")) {
        if (const std::optional<QString> p = m.projetoEmFoco()) {
            a.abrirMaterial(p);
        } else {
            Bipe::tocar();
            aviso(traduzido(QStringLiteral(
                "Abra uma thread ou filtre por um projeto para ver o material dele.")));
        }
    } else if (is("f")) {
        const std::optional<QString> chave = thread ? focado() : std::nullopt;
        if (chave)
            a.abrirFlags(AlvoDaFlag::no(*chave));
        else if (m.selecionada())
            a.abrirFlags(AlvoDaFlag::thread(*m.selecionada()));
        else
            a.abrirFlags(std::nullopt);
    } else if (is("n")) {
        m.portas().janelas.aoNovaDemanda(m.projetoEmFoco());
    } else if (is("o")) {
        a.criarNoContexto();
    } else if (is("v")) {
        a.vozNoContexto();
    } else if (is("w")) {
        a.acompanhar(std::nullopt, QStringLiteral("tecla w"));
    } else if (is("l") && lista && a.vimLigado()) {
        const std::optional<ThreadDeDemandas> atual = m.atual();
        if (!atual || atual->projeto.isEmpty()) {
            Bipe::tocar();
        } else if (m.filtroProjeto() == atual->projeto) {
            Bipe::tocar();
            aviso(tr(QStringLiteral("Já estamos em %@."), atual->projeto));
        } else {
            a.aplicarEscolhaDoProjeto(atual->projeto);
        }
    } else if (is("L")) {
        const std::optional<QString> p = m.projetoEmFoco();
        if (!p) {
            Bipe::tocar();
            aviso(traduzido(QStringLiteral(
                "Abra uma thread ou filtre por um projeto para abrir o checklist dele.")));
        } else if (a.tipoDoProjeto(*p) == MarcaDoProjeto::Tipo::projeto) {
            Bipe::tocar();
            aviso(tr(QStringLiteral("%@ não é um checklist — o tipo se muda ao editar o projeto."),
                     *p));
        } else {
            m.portas().janelas.aoAbrirChecklist(*p);
        }
    } else if (is(" ")) {
        if (const std::optional<QString> p = m.projetoEmFoco()) {
            m.portas().agentes.aoSumonarSessao(*p);
        } else {
            Bipe::tocar();
            aviso(traduzido(QStringLiteral(
                "Abra uma thread ou filtre por um projeto para chamar a sessão dele.")));
        }
    } else if (is(".")) {
        a.abrirComandos();
    } else if (is("y")) {
        a.copiarLink();
    } else if (is("Y")) {
        a.copiarEndereco();
    } else if (is("U")) {
        a.abrirPrimeiraReferencia();
    } else if (is("O")) {
        if (const std::optional<Demanda> d = m.demandaAtual())
            a.abrirEscrita(DemandsModel::TipoDeEscrita::adendo, *d);
        else
            Bipe::tocar();
    } else if (is("a")) {
        m.setConfirmandoExclusao(std::nullopt);
        if (ehManual(m.atual())) {
            Bipe::tocar();
            aviso(traduzido(
                QStringLiteral("Registro manual não se aprova — ele só conta o que aconteceu.")));
        } else if (m.daThread().confirmandoAprovacao() == focado()) {
            a.aprovar(std::nullopt);
        } else {
            a.pedirAprovacao();
        }
    } else if (is("r")) {
        m.setConfirmandoExclusao(std::nullopt);
        const std::optional<Demanda> d = m.demandaAtual();
        if (d && ehManual(m.atual()))
            a.abrirEscrita(DemandsModel::TipoDeEscrita::adendo, *d);
        else if (d && d->estado == EstadoDemanda::aguardando)
            a.abrirEscrita(DemandsModel::TipoDeEscrita::adendo, *d);
        else if (d && d->estado == EstadoDemanda::emRevisao)
            a.abrirEscrita(DemandsModel::TipoDeEscrita::retrabalho, *d);
        else {
            Bipe::tocar();
            aviso(traduzido(
                QStringLiteral("Só dá para reprovar a demanda que está aguardando você.")));
        }
    } else if (is("d")) {
        if (thread && m.daThread().noEditavelEmFoco()) {
            const std::optional<QString> chave = focado();
            if (m.daThread().confirmandoExclusaoDoNo() == chave) {
                a.apagarNo();
            } else {
                m.daThread().setConfirmandoExclusaoDoNo(chave);
                m.setAviso(std::nullopt);
            }
        } else if (m.confirmandoExclusao() == m.selecionada()) {
            a.excluirThread(std::nullopt);
        } else {
            m.setConfirmandoExclusao(m.selecionada());
        }
    } else {
        return false;
    }
    return true;
}

void DespachoDeTeclas::digitarNaDica(const Tecla &tecla)
{
    if (tecla.retornoOuEnter()) {
        a.abrirDica();
        return;
    }
    if (tecla.eh(Tecla::esc)) {
        a.fecharDicasDeLink();
        return;
    }
    if (tecla.eh(Tecla::apagar)) {
        QString d = m.daThread().digitosDaDica();
        d.chop(1);
        m.daThread().setDigitosDaDica(d);
    } else if (tecla.letra == QStringLiteral("g")) {
        a.fecharDicasDeLink();
        this->tecla(QStringLiteral("g"), false, false);
        return;
    } else if (tecla.letra.size() == 1 && tecla.letra.at(0).isDigit()) {
        m.daThread().setDigitosDaDica(m.daThread().digitosDaDica() + tecla.letra);
    } else {
        a.fecharDicasDeLink();
        return;
    }
    const int n = int(m.daThread().dicasDeLink().size());
    const int d = inteiroPositivo(m.daThread().digitosDaDica());
    if (d > 0) {
        // No longer number can still match: open it now.
        if (n < d * 10)
            a.abrirDica();
        else
            aviso(tr(QStringLiteral("link %@… · ⏎ abre"), m.daThread().digitosDaDica()));
    } else {
        aviso(trPlural(int(n),
                       QStringLiteral("%@ link · digite o número"),
                       QStringLiteral("%@ links · digite o número"),
                       QString::number(n)));
    }
}

void DespachoDeTeclas::digitarNosDiasDaRevisao(const Tecla &tecla)
{
    const QString texto = m.revisao().diasDaRevisao().value_or(QString());
    const auto mostrar = [this](const QString &t) {
        aviso(tr(QStringLiteral("Intervalo: %@ dias · ⏎ grava"),
                 t.isEmpty() ? QStringLiteral("_") : t));
    };
    if (tecla.retornoOuEnter()) {
        m.revisao().setDiasDaRevisao(std::nullopt);
        if (const int d = inteiroPositivo(texto)) {
            a.mudarIntervaloDaRevisao(std::min(d, 3650));
            return;
        }
        Bipe::tocar();
        m.setAviso(std::nullopt);
        return;
    }
    if (tecla.eh(Tecla::apagar)) {
        QString t = texto;
        t.chop(1);
        m.revisao().setDiasDaRevisao(t);
        mostrar(t);
        return;
    }
    if (tecla.letra.size() == 1 && tecla.letra.at(0).isDigit() && texto.size() <= 3) {
        const QString t = texto + tecla.letra;
        m.revisao().setDiasDaRevisao(t);
        mostrar(t);
        return;
    }
    m.revisao().setDiasDaRevisao(std::nullopt);
    m.setAviso(std::nullopt);
}

void DespachoDeTeclas::digitarNaBuscaNosNos(const Tecla &tecla)
{
    const QString texto = m.daThread().buscaNosNos().value_or(QString());
    if (tecla.retornoOuEnter()) {
        m.daThread().setBuscaNosNos(std::nullopt);
        const std::optional<QString> termo
            = !texto.isEmpty() ? std::optional<QString>(texto) : m.daThread().ultimaBuscaNosNos();
        if (!termo) {
            m.setAviso(std::nullopt);
            return;
        }
        m.daThread().setUltimaBuscaNosNos(termo);
        a.buscarNosNos(false);
        return;
    }
    if (tecla.eh(Tecla::apagar) && !texto.isEmpty()) {
        QString t = texto;
        t.chop(1);
        m.daThread().setBuscaNosNos(t);
        aviso(QStringLiteral("/") + t);
        return;
    }
    if (tecla.eh(Tecla::apagar) || tecla.eh(Tecla::esc)) {
        m.daThread().setBuscaNosNos(std::nullopt);
        m.setAviso(std::nullopt);
        return;
    }
    if (tecla.mods.soShift() && Teclas::textoImprimivel(tecla.caracteres)) {
        const QString t = texto + tecla.caracteres;
        m.daThread().setBuscaNosNos(t);
        aviso(QStringLiteral("/") + t);
        return;
    }
    Bipe::tocar();
}
