#include "gui/mainwindow/keys/DespachoDeTeclas.h"

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/tasks/Flags.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/Tecla.h"

namespace {

bool vimAtivo(const CampoVim *campo)
{
    return campo && campo->vimLigado();
}

} // namespace

DespachoDeTeclas::DespachoDeTeclas(DemandsModel &modelo, AcoesDaJanela &acoes, Teclado &teclado)
    : m(modelo)
    , a(acoes)
    , t(teclado)
{}

void DespachoDeTeclas::aviso(const QString &texto)
{
    m.setAviso(texto);
}

bool DespachoDeTeclas::tratar(const Tecla &tecla)
{
    const bool texto = t.textoNoTeclado();
    CampoVim *vim = t.campoVim();
    const VisaoDosProjetos &visao = VisaoDosProjetos::shared();

    // A vim search or command line being typed keeps every key.
    if (vim && (vim->busca() || vim->comando()))
        return false;

    if (!m.daThread().dicasDeLink().isEmpty() && !texto) {
        digitarNaDica(tecla);
        return true;
    }
    if (m.revisao().diasDaRevisao() && !texto) {
        digitarNosDiasDaRevisao(tecla);
        return true;
    }
    if (m.daThread().buscaNosNos() && !texto) {
        digitarNaBuscaNosNos(tecla);
        return true;
    }

    if (tecla.eh(Tecla::esc) && vimAtivo(vim)) {
        if (vim->modo() == ModoVim::inserir) {
            vim->setModo(ModoVim::navegar);
            return true;
        }
        if (vim->modo() == ModoVim::visual) {
            vim->sairDoVisual();
            return true;
        }
    }

    // The desktop's Close closes the window, whatever screen is open in it.
    if (tecla.mods.command && !tecla.mods.shift && !tecla.mods.option && !tecla.mods.control
        && tecla.letraMinuscula() == QStringLiteral("w")) {
        a.fecharJanela();
        return true;
    }
    if (m.colunaDeTarefas().editandoTarefa())
        return tratarNoModalDaTarefa(tecla);
    if (m.renomeando() && !texto)
        return tratarNoRenome(tecla);
    if (m.dasEtiquetas().etiquetasAbertas())
        return tratarNasEtiquetas(tecla);
    if (m.doProjeto().confirmandoExclusaoDoProjeto())
        return tratarNaExclusaoDoProjeto(tecla);
    if (m.editandoProjeto())
        return tratarNoEditorDeProjeto(tecla);
    if (m.dosContatos().contatosAbertos())
        return tratarContatos(tecla);
    if (Flags::shared().aberta())
        return a.tratarFlags(tecla);
    if (TagsDaTarefa::shared().aberta() && !TagsDaTarefa::shared().noPainel())
        return tratarNoSeletorDeEtiquetas(tecla);
    if (visao.aberta() && (!visao.janelaDona() || *visao.janelaDona() == t.numeroDaJanela()))
        return a.tratarNaVisaoDosProjetos(tecla);
    if (AnexosDaThread::shared().aberta())
        return tratarNasReferencias(tecla);

    bool consumido = false;
    if (tecla.mods.command && !tecla.letra.isEmpty() && tratarAtalho(tecla, consumido))
        return consumido;
    if (tratarSeletores(tecla, consumido))
        return consumido;
    if (texto) {
        tratarCampos(tecla, consumido);
        return consumido;
    }
    return tratarColunas(tecla);
}

// Command chords. True when a chord matched; `consumido` then says what `tratar` returns.
bool DespachoDeTeclas::tratarAtalho(const Tecla &tecla, bool &consumido)
{
    const QString l = tecla.letraMinuscula();
    const bool shift = tecla.mods.shift;
    consumido = true;
    if (l == QStringLiteral("n")) {
        if (!shift)
            a.criarNoContexto();
        else
            m.portas().janelas.aoNovoProjeto(QString());
        return true;
    }
    if (l == QStringLiteral(".") && m.foco() == DemandsModel::Foco::demandas) {
        a.pararExecucao(std::nullopt);
        return true;
    }
    if (l == QStringLiteral("e") && !shift) {
        t.limparTeclado();
        a.abrirEdicaoDoProjeto();
        return true;
    }
    if (l == QStringLiteral("t") && tecla.mods.option) {
        m.alternarColunaDeTarefas();
        return true;
    }
    if (l == QStringLiteral("l")) {
        t.limparTeclado();
        m.daThread().setEditando(false);
        m.setEscrevendoEm(std::nullopt);
        m.voltarParaLista();
        return true;
    }
    if (l == QStringLiteral("f")) {
        if (m.buscaGeralAberta()) {
            a.fecharBuscaGeral();
        } else {
            t.limparTeclado();
            a.abrirBuscaGeral();
        }
        return true;
    }
    if (l == QStringLiteral("[") || l == QStringLiteral("]")) {
        a.andarNoHistorico(l == QStringLiteral("["));
        return true;
    }
    if (l == QStringLiteral("j")) {
        t.limparTeclado();
        a.abrirContatos();
        return true;
    }
    if (l == QStringLiteral(",")) {
        m.portas().janelas.aoAbrirAjustes();
        return true;
    }
    if (l == QStringLiteral("i")) {
        if (a.inboxConfigurado()) {
            a.abrirInbox();
            return true;
        }
        // Not the window's chord then; it goes on like any other, but says why it did nothing.
        aviso(
            traduzido(QStringLiteral("Inbox não configurado: ponha o token em Ajustes › Inbox.")));
        return false;
    }
    if (l == QStringLiteral("w") && !shift) {
        a.fecharJanela();
        return true;
    }
    if (l == QStringLiteral("k")) {
        if (m.daLista().paletaAberta())
            a.fecharPaleta();
        else
            a.abrirPaleta();
        return true;
    }
    if (l == QStringLiteral("p")) {
        if (m.estadoDosComandos()->aberta()) {
            a.fecharComandos();
        } else {
            t.limparTeclado();
            a.abrirComandos();
        }
        return true;
    }
    // In a text field the chord goes on, so the field undoes its own typing.
    if (l == QStringLiteral("z") && !t.textoNoTeclado()) {
        if (shift)
            m.desfazer().refazerNoPainel();
        else
            m.desfazer().desfazerNoPainel();
        return true;
    }
    if (l == QStringLiteral("r")) {
        t.limparTeclado();
        a.alternarRevisao();
        return true;
    }
    if (l == QStringLiteral("1") || l == QStringLiteral("2")) {
        t.limparTeclado();
        a.mostrarThreads(l == QStringLiteral("2"));
        return true;
    }
    if (l == QStringLiteral("o")) {
        if (m.daLista().seletorProjetoAberto()) {
            m.daLista().setSeletorProjetoAberto(false);
        } else {
            t.limparTeclado();
            a.abrirSeletorDeProjeto();
        }
        return true;
    }
    consumido = false;
    return false;
}

// The pickers and screens open over the columns; the first open one owns the key.
bool DespachoDeTeclas::tratarSeletores(const Tecla &tecla, bool &consumido)
{
    struct Seletor
    {
        std::function<void()> confirmar;
        std::function<void(int)> mover;
        std::function<void()> fechar;
    };
    std::optional<Seletor> aberto;
    if (m.daLista().seletorProjetoAberto()) {
        aberto = Seletor{[this] { a.escolherProjetoDestacado(); },
                         [this](int p) { a.moverNoSeletor(p); },
                         [this] { m.daLista().fecharSeletorDeProjeto(); }};
    } else if (m.buscaGeralAberta()) {
        if (tecla.mods.command && tecla.mods.shift
            && tecla.letraMinuscula() == QStringLiteral("c")) {
            ModeloDaBuscaGeral &busca = m.daBusca();
            busca.setBuscaIncluiConcluidas(!busca.buscaIncluiConcluidas());
            consumido = true;
            return true;
        }
        aberto = Seletor{[this] { a.confirmarBuscaGeral(); },
                         [this](int p) { a.moverNaBuscaGeral(p); },
                         [this] { a.fecharBuscaGeral(); }};
    } else if (m.estadoDosComandos()->aberta()) {
        aberto = Seletor{[this] { a.confirmarComando(); },
                         [this](int p) { a.moverNosComandos(p); },
                         [this] { a.fecharComandos(); }};
    } else if (m.daLista().paletaAberta()) {
        aberto = Seletor{[this] { a.confirmarPaleta(); },
                         [this](int p) { a.moverNaPaleta(p); },
                         [this] { a.fecharPaleta(); }};
    }
    if (aberto) {
        consumido = true;
        const QString l = tecla.letraMinuscula();
        if (tecla.retornoOuEnter())
            aberto->confirmar();
        else if (tecla.eh(Tecla::tab))
            aberto->mover(tecla.mods.shift ? -1 : 1);
        else if (tecla.eh(Tecla::esc))
            aberto->fechar();
        else if (tecla.eh(Tecla::baixo) || (tecla.mods.control && l == QStringLiteral("n")))
            aberto->mover(1);
        else if (tecla.eh(Tecla::cima) || (tecla.mods.control && l == QStringLiteral("p")))
            aberto->mover(-1);
        else
            consumido = false;
        return true;
    }
    if (m.atalhosAbertos()) {
        m.setAtalhosAbertos(false);
        consumido = true;
        return true;
    }
    return false;
}

// A text field has the keyboard; rows tried in order, falling through where they say.
bool DespachoDeTeclas::tratarCampos(const Tecla &tecla, bool &consumido)
{
    const bool shift = tecla.mods.shift;
    const bool command = tecla.mods.command;
    const bool retorno = tecla.retornoOuEnter();
    const bool esc = tecla.eh(Tecla::esc);
    const bool tab = tecla.eh(Tecla::tab);
    consumido = true;

    // The composer is a vim field; the creation line and the other one-line fields are not,
    // whatever an out-of-date flag says.
    const bool noCompositor = m.compositorNoFoco() && t.campoVim();
    if (noCompositor && !m.daThread().agentesSugeridos().isEmpty()) {
        if (retorno || tab) {
            a.aplicarAgenteSugerido();
            return true;
        }
        if (esc) {
            a.fecharAgentesSugeridos();
            return true;
        }
        if (tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima)) {
            a.moverAgenteSugerido(tecla.eh(Tecla::baixo) ? 1 : -1);
            return true;
        }
    }
    if (const int n = int(m.colunaDeTarefas().sugestoes().size()); n > 0) {
        if (retorno || tab) {
            a.aplicarSugestao();
            return true;
        }
        if (esc) {
            m.colunaDeTarefas().setSugestoes({});
            m.colunaDeTarefas().setSugestaoDestacada(0);
            return true;
        }
        if (tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima)) {
            const int passo = tecla.eh(Tecla::baixo) ? 1 : -1;
            m.colunaDeTarefas().setSugestaoDestacada(
                ((m.colunaDeTarefas().sugestaoDestacada() + passo) % n + n) % n);
            return true;
        }
    }
    if (m.colunaDeTarefas().campoDeCriacaoEmUso() && tab) {
        a.recuarCriacao(shift ? -1 : 1);
        return true;
    }
    const bool reescritaNoVim = vimAtivo(t.campoVim()) && m.editandoNo() && !command;
    if (retorno && !shift && !m.gravando() && !reescritaNoVim) {
        if (m.editandoNo()) {
            a.confirmarEdicaoDoNo();
            return true;
        }
        if (m.escrevendoEm()) {
            a.enviarEscrita();
            return true;
        }
        if (m.colunaDeTarefas().adiandoTarefa()) {
            a.confirmarAdiamento();
            return true;
        }
        if (noCompositor) {
            a.enviarNovaNaThread();
            return true;
        }
    }
    if (retorno && !command && m.colunaDeTarefas().filtrandoTarefas()) {
        t.limparTeclado();
        a.sairDoFiltroDeTarefas();
        return true;
    }
    if (m.filtroFocado()) {
        if ((tab && !shift) || (retorno && !command) || esc) {
            t.limparTeclado();
            m.setFiltroFocado(false);
            a.sairDoFiltroParaLista();
            return true;
        }
        if (tab && shift)
            return true;
    }
    if (m.gravando()) {
        // The field takes no typing while the window records.
        if (esc) {
            m.portas().pipeline.aoCancelarGravacao();
        } else if (retorno) {
            m.portas().pipeline.aoAlternarGravacao();
        }
        return true;
    }
    if (tecla.mods.option && tecla.letraMinuscula() == QStringLiteral("v")) {
        a.vozNoCampo();
        return true;
    }
    if (esc) {
        t.limparTeclado();
        if (m.colunaDeTarefas().criandoTarefa()) {
            a.fecharCriacaoDeTarefa();
            a.voltarParaTarefas();
        } else if (m.colunaDeTarefas().adiandoTarefa()) {
            a.fecharAdiamento();
            a.voltarParaTarefas();
        } else if (m.colunaDeTarefas().filtrandoTarefas()) {
            a.limparFiltroDeTarefas();
            a.voltarParaTarefas();
        } else if (m.renomeando()) {
            a.cancelarRenome();
        } else if (m.editandoNo()) {
            if (a.vimLigado())
                a.confirmarEdicaoDoNo();
            else
                a.cancelarEdicaoDoNo();
        } else {
            m.daThread().setEditando(false);
            m.setEscrevendoEm(std::nullopt);
            m.voltarParaDemandas();
        }
        return true;
    }
    if (command && retorno) {
        if (m.editandoNo())
            a.confirmarEdicaoDoNo();
        else if (m.escrevendoEm())
            a.enviarEscrita();
        else
            a.enviarNovaNaThread();
        return true;
    }
    if (command && tecla.letraMinuscula() == QStringLiteral("v")) {
        const QList<QUrl> anexos = a.anexosNaAreaDeTransferencia();
        if (!anexos.isEmpty()) {
            a.colarAnexos(anexos);
            return true;
        }
    }
    consumido = false;
    return false;
}

// No text field has the keyboard: the keys of the focused column.
bool DespachoDeTeclas::tratarColunas(const Tecla &tecla)
{
    using Foco = DemandsModel::Foco;
    const Foco foco = m.foco();
    if (foco == Foco::tarefas && (tecla.eh(Tecla::esquerda) || tecla.eh(Tecla::direita))) {
        a.identarTarefa(tecla.eh(Tecla::esquerda) ? -1 : 1);
        return true;
    }
    if (foco == Foco::tarefas && (tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima))) {
        const bool desce = tecla.eh(Tecla::baixo);
        if (tecla.mods.shift)
            a.moverTarefaNaOrdem(desce ? 1 : -1);
        else
            this->tecla(desce ? QStringLiteral("j") : QStringLiteral("k"), false, false);
        return true;
    }
    if (!tecla.mods.soShift())
        return false;
    if (tecla.eh(Tecla::esc))
        return this->tecla(QString(), true, false);
    if (tecla.retornoOuEnter())
        return this->tecla(QString(), false, true);
    if (tecla.eh(Tecla::tab) && tecla.mods.shift) {
        if (m.somenteTarefas() && foco == Foco::tarefas)
            a.identarTarefa(-1);
        else if (foco == Foco::lista)
            focarFiltro();
        else if (foco == Foco::demandas)
            m.voltarParaLista();
        else
            m.voltarParaDemandas();
        return true;
    }
    if (tecla.eh(Tecla::tab))
        return this->tecla(QStringLiteral("\t"), false, false);
    if (tecla.letra == QStringLiteral("?") || tecla.caracteres == QStringLiteral("?")) {
        m.setAtalhosAbertos(true);
        return true;
    }
    if (tecla.letra == QStringLiteral("/")) {
        if (foco == Foco::tarefas)
            abrirFiltroDeTarefas();
        else if (foco == Foco::demandas && m.atual())
            a.abrirBuscaNosNos();
        else
            focarFiltro();
        return true;
    }
    return this->tecla(tecla.letra, false, false);
}
