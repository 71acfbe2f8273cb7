#pragma once

#include "gui/compose/PecasDaComposicao.h"

class QLabel;

namespace SimbolosDaJanela {
class Simbolo;
}

// The badge beside an event that belongs to a project: a folder and the project's name, at
// `tamanho` points, in a faint capsule that keeps its own size.
class ProjetoDoEvento final : public Composicao::Capsula
{
    Q_OBJECT

public:
    ProjetoDoEvento(const QString &projeto, qreal tamanho, QWidget *parent = nullptr);

    SimbolosDaJanela::Simbolo *simbolo() const { return m_simbolo; }
    QLabel *nome() const { return m_nome; }

private:
    SimbolosDaJanela::Simbolo *m_simbolo = nullptr;
    QLabel *m_nome = nullptr;
};
