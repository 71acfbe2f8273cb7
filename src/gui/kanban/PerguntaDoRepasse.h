#pragma once

#include <optional>

#include <QString>

#include "base/kanban/ModeloDoKanban.h"
#include "gui/kanban/CamadaModal.h"

class QLabel;
class QPlainTextEdit;

// Asks what the receiving agent needs to know before a thread is handed over to it.
class PerguntaDoRepasse final : public CamadaModal
{
    Q_OBJECT

public:
    PerguntaDoRepasse(ModeloDoKanban &modelo,
                      const RepasseDoKanban &repasse,
                      const std::optional<QString> &aviso,
                      QWidget *parent);

    // The notice changes while the prompt stays open with its text.
    void definirAviso(const std::optional<QString> &aviso);
    QPlainTextEdit *campo() const { return m_campo; }

private:
    ModeloDoKanban &m_modelo;
    QPlainTextEdit *m_campo;
    QLabel *m_aviso;
};
