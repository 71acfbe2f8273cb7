#pragma once

#include <QString>
#include <QWidget>

#include "gui/widgets/PainelModal.h"

class AcoesDoMapa;
class ControleDoMapaDeTarefas;
class MapaDeTarefasView;
class TagsDaTarefa;

// The task map window's content: the map, and over it the postpone and move popovers while
// the action model names a task for them, and the tag picker while it is open from this map.
// When a panel closes, the keyboard is back on the map.
class TelaDoMapaMental final : public QWidget
{
    Q_OBJECT

public:
    TelaDoMapaMental(ControleDoMapaDeTarefas &controle,
                     AcoesDoMapa &acoes,
                     TagsDaTarefa &tags,
                     QWidget *parent = nullptr);
    ~TelaDoMapaMental() override;

    MapaDeTarefasView *mapa() const { return m_mapa; }
    PainelModal &painel() const { return *m_painel; }
    // "adiar", "migrar" or "etiquetas" for the panel shown; empty with none.
    const QString &painelAberto() const { return m_paineis.qual(); }
    QWidget *conteudoDoPainel() const { return m_paineis.conteudo(); }

    // Closes what is open over the map (the window is closing).
    void fecharPaineis();

private:
    void acompanharPaineis();

    AcoesDoMapa &m_acoes;
    TagsDaTarefa &m_tags;
    MapaDeTarefasView *m_mapa = nullptr;
    PainelModal *m_painel = nullptr;
    PainelDaVez m_paineis;
    bool m_tagsAbertas = false;
};
