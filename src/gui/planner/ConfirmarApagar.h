#pragma once

#include <optional>

#include <QString>

#include "gui/planner/FolhaDoPlanejamento.h"

class PlanejamentoModelo;
class QLabel;
class QProgressBar;
class QPushButton;

// The delete confirmation of one grid item: what deleting does, then the delete itself
// (the calendar first). A refusal stays on screen under the description for another try.
class ConfirmarApagar final : public FolhaDoPlanejamento
{
    Q_OBJECT

public:
    ConfirmarApagar(PlanejamentoModelo &modelo, const QString &id, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    bool apagando() const { return m_apagando; }
    const std::optional<QString> &erro() const { return m_erro; }
    void apagar();

    QLabel *descricao() const { return m_descricao; }
    QLabel *mensagemDeErro() const { return m_mensagemDeErro; }
    QPushButton *botaoCancelar() const { return m_cancelar; }
    QPushButton *botaoApagar() const { return m_apagar; }

private:
    void confirmar() override { apagar(); }
    void fechar() override;
    void atualizar();

    PlanejamentoModelo &m_modelo;
    QString m_id;
    bool m_apagando = false;
    std::optional<QString> m_erro;
    QLabel *m_descricao = nullptr;
    QLabel *m_mensagemDeErro = nullptr;
    QProgressBar *m_progresso = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_apagar = nullptr;
};
