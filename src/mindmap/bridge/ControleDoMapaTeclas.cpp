// The task map's single-letter keys, the section and sibling jumps, the asked actions and the
// copy of a subtree as a plain list.
#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

using Teclado = VuvudiriziKeyRouter;

bool soCommand(const Teclado::Modifiers &m)
{
    return m.command && !m.option && !m.control && !m.shift;
}

bool soControl(const Teclado::Modifiers &m)
{
    return m.control && !m.command && !m.option && !m.shift;
}

// One line of the copied list: the title on one line, without blanks or tabs at its ends.
QString linhaDaCopia(const VuvudiriziNode &no, int nivel)
{
    QString titulo = no.title;
    titulo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    titulo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    titulo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    qsizetype inicio = 0;
    qsizetype fim = titulo.size();
    const auto branco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (inicio < fim && branco(titulo.at(inicio)))
        ++inicio;
    while (fim > inicio && branco(titulo.at(fim - 1)))
        --fim;
    return QString(2 * nivel, QLatin1Char(' ')) + QStringLiteral("- ")
           + (no.isTaskDone ? QStringLiteral("[x] ") : QString())
           + titulo.mid(inicio, fim - inicio);
}

void linhasDaCopia(const VuvudiriziNode &no, int nivel, QStringList &linhas)
{
    linhas.append(linhaDaCopia(no, nivel));
    for (const VuvudiriziNode &filho : no.children)
        linhasDaCopia(filho, nivel + 1, linhas);
}

} // namespace

bool ControleDoMapaDeTarefas::tratar(const VuvudiriziKeyRouter::Key &tecla,
                                     const VuvudiriziKeyRouter::Modifiers &mods,
                                     bool emCampo)
{
    VuvudiriziStore &loja = *m_store;
    // The desktop's Close, from anywhere in the window. A title being edited is kept, as leaving
    // its field keeps it.
    if (aoFecharJanela && soCommand(mods) && tecla.characters == QStringLiteral("w")) {
        loja.commitEditing();
        aoFecharJanela(false);
        return true;
    }
    if (m_buscando)
        return tratarBusca(tecla, mods);
    // A title edit or a text field takes every key; the pending modes wait for it.
    if (loja.isEditing() || emCampo)
        return Teclado::handle(loja, tecla, mods, emCampo);

    if (tecla.isTab && !mods.command) {
        pularSecao(mods.shift ? -1 : +1);
        return true;
    }

    if (const std::optional<QUuid> pendente = loja.pendingDeleteID()) {
        loja.setPendingDeleteID(std::nullopt);
        const bool simples = !mods.command && !mods.option && !mods.control;
        if (simples && tecla.characters == QStringLiteral("d")) {
            if (loja.selectedID() == pendente) {
                loja.deleteSelected();
                return true;
            }
        } else if (tecla.isEscape) {
            return true;
        }
    }

    if (mods.command || mods.option || mods.control) {
        const QString &c = tecla.characters;
        if (soCommand(mods)
            && (c == QStringLiteral("1") || c == QStringLiteral("2") || c == QStringLiteral("3"))) {
            marcar(c.toInt());
            return true;
        }
        if (soCommand(mods) && c == QStringLiteral("f")) {
            abrirBusca();
            return true;
        }
        if (soControl(mods) && c == QStringLiteral("r")) {
            loja.redo();
            return true;
        }
    } else {
        if (tecla.characters != QStringLiteral("g"))
            m_primeiroG.reset();
        if (tratarLetra(tecla.characters))
            return true;
    }

    if (tecla.isEscape && !loja.searchQuery().isEmpty()) {
        limparBusca();
        return true;
    }
    if (tecla.isEscape && aoFecharJanela && !mods.command && !mods.option && !mods.control
        && !mods.shift) {
        aoFecharJanela(true);
        return true;
    }
    return Teclado::handle(loja, tecla, mods, false);
}

bool ControleDoMapaDeTarefas::tratarBusca(const VuvudiriziKeyRouter::Key &tecla,
                                          const VuvudiriziKeyRouter::Modifiers &mods)
{
    if (tecla.isReturn) {
        confirmarBusca();
    } else if (tecla.isEscape) {
        limparBusca();
    } else if (tecla.isDown || (soControl(mods) && tecla.characters == QStringLiteral("n"))) {
        m_store->selectNextSearchMatch();
    } else if (tecla.isUp || (soControl(mods) && tecla.characters == QStringLiteral("p"))) {
        m_store->selectPreviousSearchMatch();
    } else {
        return false;
    }
    return true;
}

bool ControleDoMapaDeTarefas::tratarLetra(const QString &c)
{
    VuvudiriziStore &loja = *m_store;
    if (c == QStringLiteral("h")) {
        loja.navigateLeft();
    } else if (c == QStringLiteral("l")) {
        loja.navigateRight();
    } else if (c == QStringLiteral("j")) {
        loja.navigateDown();
    } else if (c == QStringLiteral("k")) {
        loja.navigateUp();
    } else if (c == QStringLiteral("o")) {
        loja.addSibling(true);
    } else if (c == QStringLiteral("O")) {
        loja.addSibling(false);
    } else if (c == QStringLiteral("a")) {
        loja.addChild();
    } else if (c == QStringLiteral("i") || c == QStringLiteral("e")) {
        loja.beginEditing(std::nullopt, std::nullopt, false);
    } else if (c == QStringLiteral("x")) {
        loja.toggleTaskDone();
    } else if (c == QStringLiteral("z")) {
        loja.commitEditing();
        loja.toggleExpanded(loja.ensureSelection());
    } else if (c == QStringLiteral("u")) {
        loja.undo();
    } else if (c == QStringLiteral("/")) {
        abrirBusca();
    } else if (c == QStringLiteral("n") && !loja.searchMatchIDs().isEmpty()) {
        loja.selectNextSearchMatch();
    } else if (c == QStringLiteral("N") && !loja.searchMatchIDs().isEmpty()) {
        loja.selectPreviousSearchMatch();
    } else if (c == QStringLiteral("G")) {
        irmao(true);
    } else if (c == QStringLiteral("g")) {
        const qint64 agora = this->agora();
        if (m_primeiroG && agora - *m_primeiroG < janelaDoG.count()) {
            m_primeiroG.reset();
            irmao(false);
        } else {
            m_primeiroG = agora;
        }
    } else if (c == QStringLiteral("t")) {
        pedir(AcaoDoMapa::etiquetas);
    } else if (c == QStringLiteral("p")) {
        pedir(AcaoDoMapa::adiar);
    } else if (c == QStringLiteral("m")) {
        pedir(AcaoDoMapa::migrar);
    } else if (c == QStringLiteral("y")) {
        copiarSelecionado();
    } else if (c == QStringLiteral("1") || c == QStringLiteral("2") || c == QStringLiteral("3")) {
        irParaMarcador(c.toInt());
    } else if (c == QStringLiteral("d")) {
        const std::optional<QUuid> selecionado = loja.selectedID();
        if (!selecionado || *selecionado == loja.root().id)
            Bipe::tocar();
        else
            loja.setPendingDeleteID(selecionado);
    } else {
        return false;
    }
    return true;
}

void ControleDoMapaDeTarefas::pularSecao(int delta)
{
    const QList<VuvudiriziNode> &secoes = m_store->root().children;
    if (secoes.isEmpty()) {
        Bipe::tocar();
        return;
    }
    std::optional<qsizetype> atual;
    if (const std::optional<QUuid> selecionado = m_store->selectedID()) {
        if (const std::optional<QUuid> secao = secaoDe(*selecionado)) {
            for (qsizetype i = 0; i < secoes.size(); ++i) {
                if (secoes.at(i).id == *secao)
                    atual = i;
            }
        }
    }
    const qsizetype alvo = atual ? *atual + delta : (delta > 0 ? 0 : secoes.size() - 1);
    if (alvo < 0 || alvo >= secoes.size()) {
        Bipe::tocar();
        return;
    }
    m_store->select(secoes.at(alvo).id, false);
}

std::optional<QUuid> ControleDoMapaDeTarefas::secaoDe(const QUuid &id) const
{
    for (const VuvudiriziNode &secao : m_store->root().children) {
        if (m_store->isDescendant(id, secao.id))
            return secao.id;
    }
    return std::nullopt;
}

void ControleDoMapaDeTarefas::irmao(bool ultimo)
{
    const std::optional<QUuid> selecionado = m_store->selectedID();
    if (!selecionado)
        return;
    const QList<QUuid> grupo = m_store->siblingIDs(*selecionado);
    if (grupo.isEmpty())
        return;
    m_store->select(ultimo ? grupo.last() : grupo.first(), false);
}

void ControleDoMapaDeTarefas::pedir(AcaoDoMapa acao)
{
    std::optional<QString> chave;
    if (const std::optional<QUuid> selecionado = m_store->selectedID()) {
        const auto it = m_chavePorNo.constFind(*selecionado);
        if (it != m_chavePorNo.constEnd())
            chave = *it;
    }
    if (!chave || NoDoMapaDeTarefas::ehEstrutural(*chave)) {
        Bipe::tocar();
        avisar(traduzido(QStringLiteral("Escolha uma tarefa do mapa.")));
        return;
    }
    if (aoPedir)
        aoPedir(acao, *chave);
}

void ControleDoMapaDeTarefas::copiarSelecionado()
{
    const std::optional<QUuid> selecionado = m_store->selectedID();
    const std::optional<VuvudiriziNode> no
        = selecionado ? m_store->node(*selecionado) : std::nullopt;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!no || !app) {
        Bipe::tocar();
        return;
    }
    QStringList linhas;
    linhasDaCopia(*no, 0, linhas);
    QClipboard *area = QGuiApplication::clipboard();
    area->clear();
    area->setText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    avisar(linhas.size() == 1 ? traduzido(QStringLiteral("Copiado."))
                              : ::tr(QStringLiteral("Copiado, com %@ abaixo."),
                                     QString::number(linhas.size() - 1)));
}
