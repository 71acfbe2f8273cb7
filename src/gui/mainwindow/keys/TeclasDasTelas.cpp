// The keys of the screens and editors laid over the window: each owns the keyboard while open.
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/references/AnexosDaThread.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/taskeditor/TeclasDoSeletor.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/keys/DespachoDeTeclas.h"
#include "gui/widgets/Tecla.h"

namespace {

bool semComandoControlOption(const Tecla &tecla)
{
    return !tecla.mods.command && !tecla.mods.control && !tecla.mods.option;
}

} // namespace

bool DespachoDeTeclas::tratarNoModalDaTarefa(const Tecla &tecla)
{
    EstadoDoModalDaTarefa *modal = m.colunaDeTarefas().modalDaTarefa();
    TeclasDoSeletor &seletor = TeclasDoSeletor::shared();
    const bool relayAoSeletor = seletor.aberto();
    EstadoDoModalDaTarefa::Tecla registro;
    registro.codigo = tecla.codigo;
    // Only a printable key types into the picker; arrows and function keys carry none.
    registro.caracteres = Teclas::textoImprimivel(tecla.caracteres) ? tecla.caracteres : QString();
    registro.shift = tecla.mods.shift;
    registro.comando = tecla.mods.command;
    registro.opcao = tecla.mods.option;
    registro.controle = tecla.mods.control;
    switch (modal->tratarTecla(registro, a.vimLigado(), seletor)) {
    case EstadoDoModalDaTarefa::Reacao::naoUsada:
        return false;
    case EstadoDoModalDaTarefa::Reacao::usada:
        if (relayAoSeletor)
            a.log(QStringLiteral("teclado: tecla %1 mandada ao seletor do link (popover sem foco)")
                      .arg(tecla.codigo));
        return true;
    case EstadoDoModalDaTarefa::Reacao::colarAnexos: {
        const QList<QUrl> anexos = a.anexosNaAreaDeTransferencia();
        if (anexos.isEmpty())
            return false;
        a.colarAnexosNaTarefa(anexos);
        return true;
    }
    case EstadoDoModalDaTarefa::Reacao::quebraDeLinha:
        if (!t.textoNoTeclado())
            return false;
        t.inserirQuebraDeLinha();
        return true;
    }
    return false;
}

bool DespachoDeTeclas::tratarNoRenome(const Tecla &tecla)
{
    if (tecla.retornoOuEnter()) {
        a.confirmarRenome();
    } else if (tecla.eh(Tecla::esc)) {
        m.setRenomeando(std::nullopt);
        m.setTituloEditado(QString());
        m.setAviso(std::nullopt);
    } else {
        // The keyboard goes back into the title field; the key itself is not typed.
        m.setPedirFocoNoTitulo(true);
    }
    return true;
}

bool DespachoDeTeclas::tratarNasEtiquetas(const Tecla &tecla)
{
    const bool esc = tecla.eh(Tecla::esc);
    if (m.dasEtiquetas().descrevendoEtiqueta()) {
        if (!esc)
            return false;
        m.dasEtiquetas().setDescrevendoEtiqueta(std::nullopt);
        m.dasEtiquetas().setTextoDaDescricao(QString());
        m.setAviso(std::nullopt);
        return true;
    }
    if (m.dasEtiquetas().editandoEtiqueta()) {
        if (!esc)
            return false;
        a.cancelarEdicaoDeEtiqueta();
        return true;
    }
    if (m.dasEtiquetas().buscandoEtiquetas()) {
        if (tecla.retornoOuEnter()) {
            a.abrirTarefasDaEtiquetaEmFoco();
        } else if (esc) {
            if (!m.dasEtiquetas().buscaDeEtiquetas().isEmpty()) {
                m.dasEtiquetas().setBuscaDeEtiquetas(QString());
            } else {
                m.dasEtiquetas().setBuscandoEtiquetas(false);
                t.limparTeclado();
            }
        } else if (tecla.eh(Tecla::tab)) {
            m.dasEtiquetas().setBuscandoEtiquetas(false);
            t.limparTeclado();
        } else if (tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima)) {
            a.moverNasEtiquetas(tecla.eh(Tecla::baixo) ? 1 : -1);
        } else {
            return false; // typing into the search
        }
        return true;
    }
    const QString &l = tecla.letra;
    const auto is = [&l](const char *texto) { return l == QLatin1String(texto); };
    if (is("/")) {
        m.dasEtiquetas().setBuscandoEtiquetas(true);
    } else if (tecla.retornoOuEnter()) {
        a.abrirTarefasDaEtiquetaEmFoco();
    } else if (esc) {
        if (m.dasEtiquetas().confirmandoExclusaoDeEtiqueta()) {
            m.dasEtiquetas().setConfirmandoExclusaoDeEtiqueta(std::nullopt);
            aviso(traduzido(QStringLiteral(
                "j k anda · / busca · ⏎ tarefas · c renomeia · n cria · d d apaga · esc fecha")));
        } else {
            a.fecharEtiquetas();
        }
    } else if (tecla.eh(Tecla::baixo) || is("j")) {
        a.moverNasEtiquetas(1);
    } else if (tecla.eh(Tecla::cima) || is("k")) {
        a.moverNasEtiquetas(-1);
    } else if (is("c")) {
        a.abrirRenomeDeEtiqueta();
    } else if (is("e")) {
        a.abrirDescricaoDeEtiqueta();
    } else if (is("p") || is("P")) {
        a.pintarEtiquetaEmFoco(is("p") ? 1 : -1);
    } else if (is("n") || is("o")) {
        a.abrirCriacaoDeEtiqueta();
    } else if (is("d")) {
        a.pedirExclusaoDeEtiqueta();
    } else {
        Bipe::tocar();
    }
    return true;
}

bool DespachoDeTeclas::tratarNaExclusaoDoProjeto(const Tecla &tecla)
{
    // The prompt swallows every key; only these answer it.
    if (tecla.eh(Tecla::esc))
        m.doProjeto().setConfirmandoExclusaoDoProjeto(std::nullopt);
    else if (tecla.retornoOuEnter() || tecla.letra == QStringLiteral("d"))
        a.excluirProjetoConfirmado();
    return true;
}

bool DespachoDeTeclas::tratarNoEditorDeProjeto(const Tecla &tecla)
{
    if (tecla.eh(Tecla::esc)) {
        if (a.vimLigado())
            a.apertarGuardarNoEditorDeProjeto();
        else
            m.setEditandoProjeto(std::nullopt);
        return true;
    }
    if (tecla.eh(Tecla::tab)) {
        a.tabNoEditorDeProjeto(tecla.mods.shift);
        return true;
    }
    return false;
}

bool DespachoDeTeclas::tratarContatos(const Tecla &tecla)
{
    const QString l = tecla.letraMinuscula();
    const bool retorno = tecla.retornoOuEnter();
    const auto fechar = [this] {
        m.dosContatos().setContatosAbertos(false);
        m.dosContatos().setEditandoContato(std::nullopt);
    };
    if (m.dosContatos().editandoContato()) {
        if (tecla.eh(Tecla::esc)) {
            m.dosContatos().setEditandoContato(std::nullopt);
        } else if (tecla.mods.command && retorno) {
            a.guardarContato();
        } else if (tecla.eh(Tecla::tab)) {
            m.dosContatos().setPedirCampoDoContato(tecla.mods.shift ? -1 : 1);
        } else {
            return false;
        }
        return true;
    }
    if (tecla.mods.command) {
        if (l == QStringLiteral("j"))
            fechar();
        else if (l == QStringLiteral("n"))
            a.novoContato();
        else if (l == QStringLiteral("e"))
            a.editarContato();
        else if (l == QStringLiteral("c"))
            a.copiarContato();
        else
            return false;
        return true;
    }
    if (retorno)
        a.abrirConversaDoContato();
    else if (tecla.eh(Tecla::tab))
        a.moverNosContatos(tecla.mods.shift ? -1 : 1);
    else if (tecla.eh(Tecla::esc))
        fechar();
    else if (tecla.eh(Tecla::baixo) || (tecla.mods.control && l == QStringLiteral("n")))
        a.moverNosContatos(1);
    else if (tecla.eh(Tecla::cima) || (tecla.mods.control && l == QStringLiteral("p")))
        a.moverNosContatos(-1);
    else
        return false;
    return true;
}

bool DespachoDeTeclas::tratarNoSeletorDeEtiquetas(const Tecla &tecla)
{
    TagsDaTarefa &seletor = TagsDaTarefa::shared();
    if (tecla.retornoOuEnter()) {
        seletor.confirmar();
    } else if (tecla.eh(Tecla::esc)) {
        seletor.fechar();
        t.limparTeclado();
    } else if (tecla.eh(Tecla::baixo)
               || (tecla.mods.control && tecla.letra == QStringLiteral("n"))) {
        seletor.mover(1);
    } else if (tecla.eh(Tecla::cima)
               || (tecla.mods.control && tecla.letra == QStringLiteral("p"))) {
        seletor.mover(-1);
    } else if (!t.textoNoTeclado() && semComandoControlOption(tecla)) {
        if (tecla.eh(Tecla::apagar)) {
            QString busca = seletor.busca();
            if (!busca.isEmpty()) {
                busca.chop(1);
                seletor.setBusca(busca);
            }
            seletor.pedirFocoDeNovo();
        } else if (Teclas::textoImprimivel(tecla.caracteres)) {
            seletor.setBusca(seletor.busca() + tecla.caracteres);
            seletor.pedirFocoDeNovo();
        } else {
            return false;
        }
    } else {
        return false;
    }
    return true;
}

bool DespachoDeTeclas::tratarNasReferencias(const Tecla &tecla)
{
    AnexosDaThread &r = AnexosDaThread::shared();
    const bool retorno = tecla.retornoOuEnter();
    const bool esc = tecla.eh(Tecla::esc);
    const bool tab = tecla.eh(Tecla::tab);
    const bool seta = tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima);
    const auto notar = [this](const QString &texto) {
        if (!texto.isEmpty())
            aviso(texto);
    };

    if (r.cadastrando())
        return a.tratarTeclaDoCadastro(tecla);

    if (r.renomeando().has_value()) {
        if (retorno) {
            notar(a.referenciasConfirmarRenomear());
            if (!r.renomeando().has_value() && r.naLista())
                t.limparTeclado();
        } else if (tab) {
        } else if (esc) {
            a.referenciasDesistirDeRenomear();
            if (r.naLista())
                t.limparTeclado();
        } else {
            return false;
        }
        return true;
    }

    if (r.naLista() && semComandoControlOption(tecla) && !esc && !retorno && !seta && !tab) {
        const QString &l = tecla.letra;
        if (l == QStringLiteral("j") || l == QStringLiteral("k")) {
            r.setConfirmandoExclusao(std::nullopt);
            a.referenciasMover(l == QStringLiteral("j") ? 1 : -1);
        } else if (l == QStringLiteral("d")) {
            const QString pergunta = a.referenciasPedirExclusao();
            m.setAviso(pergunta.isEmpty() ? std::nullopt : std::optional<QString>(pergunta));
        } else if (l == QStringLiteral("r")) {
            m.setAviso(a.referenciasComecarARenomear());
        } else if (l == QStringLiteral("/")) {
            r.setNaLista(false);
        } else {
            r.setConfirmandoExclusao(std::nullopt);
            Bipe::tocar();
        }
        return true;
    }

    const QString l = tecla.letraMinuscula();
    const bool command = tecla.mods.command;
    if (retorno) {
        a.referenciasAbrir(tecla.mods.shift);
    } else if (tab) {
        r.setConfirmandoExclusao(std::nullopt);
        r.setNaLista(!r.naLista());
        if (r.naLista())
            t.limparTeclado();
    } else if (esc) {
        if (r.confirmandoExclusao()) {
            r.setConfirmandoExclusao(std::nullopt);
            m.setAviso(std::nullopt);
        } else if (!r.busca().isEmpty() && !r.naLista()) {
            r.setBusca(QString());
        } else {
            a.referenciasFechar();
            t.limparTeclado();
        }
    } else if (tecla.eh(Tecla::baixo)
               || (tecla.mods.control && tecla.letra == QStringLiteral("n"))) {
        a.referenciasMover(1);
    } else if (tecla.eh(Tecla::cima)
               || (tecla.mods.control && tecla.letra == QStringLiteral("p"))) {
        a.referenciasMover(-1);
    } else if (command && tecla.letra == QStringLiteral("c")) {
        a.referenciasCopiarCaminho();
        aviso(traduzido((r.atual() && r.atual()->ehLink()) ? QStringLiteral("Link copiado.")
                                                           : QStringLiteral("Caminho copiado.")));
    } else if (command && l == QStringLiteral("r")) {
        m.setAviso(a.referenciasComecarARenomear());
    } else if (command && l == QStringLiteral("n")) {
        a.referenciasAbrirCadastroDeLink();
    } else if (command && l == QStringLiteral("v")) {
        return a.referenciasColar();
    } else {
        return false;
    }
    return true;
}
