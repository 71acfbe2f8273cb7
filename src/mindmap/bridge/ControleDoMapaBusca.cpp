// The task map's search over the titles, its numbered bookmarks and its one-line notice.
#include <QVariantMap>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "platform/UserDefaults.h"

// --- search ---------------------------------------------------------------------------------

void ControleDoMapaDeTarefas::setTextoDaBusca(const QString &texto)
{
    const bool mudou = texto != m_textoDaBusca;
    m_textoDaBusca = texto;
    m_store->updateSearchQuery(texto);
    if (mudou)
        emit textoDaBuscaChanged(m_textoDaBusca);
}

void ControleDoMapaDeTarefas::setBuscando(bool buscando)
{
    if (buscando == m_buscando)
        return;
    m_buscando = buscando;
    emit buscandoChanged(m_buscando);
}

void ControleDoMapaDeTarefas::abrirBusca()
{
    setBuscando(true);
    m_store->updateSearchQuery(m_textoDaBusca);
}

void ControleDoMapaDeTarefas::confirmarBusca()
{
    setBuscando(false);
    if (m_store->searchMatchIDs().isEmpty())
        Bipe::tocar();
}

void ControleDoMapaDeTarefas::limparBusca()
{
    setBuscando(false);
    setTextoDaBusca(QString());
    m_store->clearSearch();
}

// --- bookmarks ------------------------------------------------------------------------------

QMap<int, QString> ControleDoMapaDeTarefas::marcadores() const
{
    if (!idDosMarcadores)
        return m_marcadoresEmMemoria;
    const QVariant guardado = UserDefaults::value(prefixoDosMarcadores + *idDosMarcadores);
    if (guardado.typeId() != QMetaType::QVariantMap)
        return m_marcadoresEmMemoria;
    const QVariantMap mapa = guardado.toMap();
    QMap<int, QString> lidos;
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            return m_marcadoresEmMemoria;
    }
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        bool ok = false;
        const int n = it.key().toInt(&ok, 10);
        // "1" and "01" name the same number: the first in key order stays.
        if (ok && !lidos.contains(n))
            lidos.insert(n, it.value().toString());
    }
    return lidos;
}

void ControleDoMapaDeTarefas::setMarcadores(const QMap<int, QString> &marcadores)
{
    m_marcadoresEmMemoria = marcadores;
    if (!idDosMarcadores)
        return;
    QVariantMap mapa;
    for (auto it = marcadores.cbegin(); it != marcadores.cend(); ++it)
        mapa.insert(QString::number(it.key()), it.value());
    UserDefaults::setValueSemEsperar(prefixoDosMarcadores + *idDosMarcadores, mapa);
}

void ControleDoMapaDeTarefas::aplicarMarcadores()
{
    QHash<QUuid, int> badges;
    const QMap<int, QString> todos = marcadores();
    for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
        const auto no = m_noPorChave.constFind(it.value());
        if (no != m_noPorChave.constEnd())
            badges.insert(*no, it.key());
    }
    m_store->setMarcadorPorNo(badges);
}

void ControleDoMapaDeTarefas::marcar(int n)
{
    const std::optional<QUuid> selecionado = m_store->selectedID();
    if (!selecionado) {
        Bipe::tocar();
        return;
    }
    const auto chave = m_chavePorNo.constFind(*selecionado);
    if (chave == m_chavePorNo.constEnd()) {
        Bipe::tocar();
        avisar(traduzido(QStringLiteral("Confirme o título antes de marcar.")));
        return;
    }
    QMap<int, QString> todos = marcadores();
    if (todos.value(n) == *chave && todos.contains(n)) {
        todos.remove(n);
        avisar(::tr(QStringLiteral("Favorito %@ desmarcado."), QString::number(n)));
    } else {
        todos.removeIf([&chave](const auto &par) { return par.value() == *chave; });
        todos.insert(n, *chave);
        avisar(::tr(QStringLiteral("Favorito %1$@ — a tecla %1$@ volta aqui."), QString::number(n)));
    }
    setMarcadores(todos);
    aplicarMarcadores();
}

void ControleDoMapaDeTarefas::irParaMarcador(int n)
{
    const QMap<int, QString> todos = marcadores();
    if (const auto chave = todos.constFind(n); chave != todos.constEnd()) {
        const auto no = m_noPorChave.constFind(*chave);
        if (no != m_noPorChave.constEnd() && m_store->node(*no)) {
            m_store->select(*no, false);
            return;
        }
    }
    Bipe::tocar();
    avisar(::tr(QStringLiteral("Sem favorito %1$@ — ⌘%1$@ marca o nó em foco."), QString::number(n)));
}

// --- notice ---------------------------------------------------------------------------------

void ControleDoMapaDeTarefas::setAviso(const std::optional<QString> &aviso)
{
    if (aviso == m_aviso)
        return;
    m_aviso = aviso;
    emit avisoChanged(m_aviso);
}

void ControleDoMapaDeTarefas::avisar(const QString &texto)
{
    setAviso(texto);
    // The scheduler dies with the controller, so its clearing never outlives it.
    m_pecas.agendador->schedule(duracaoDoAviso, [this] { setAviso(std::nullopt); });
}
