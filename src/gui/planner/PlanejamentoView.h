#pragma once

#include <QString>
#include <QWidget>

#include "gui/widgets/PainelModal.h"

class GradeDoDiaView;
class ListaDoPlanejamento;
class PlanejamentoModelo;
class QLabel;
class QPushButton;
struct Tecla;

// The planner window's content: the day's list beside its grid, the key hints of the current
// mode with the sync and reset buttons, and the seven panels the model asks for by setting
// its fields, each shown while its field is set. Every key the window gets goes to the
// model's keyboard; after any panel or the new-item field closes, the keyboard is back here.
class PlanejamentoView final : public QWidget
{
    Q_OBJECT

public:
    explicit PlanejamentoView(PlanejamentoModelo &modelo, QWidget *parent = nullptr);
    ~PlanejamentoView() override;

    // The hint of the current mode, as the bar shows it.
    static QString dica(const PlanejamentoModelo &modelo);

    bool confirmandoReset() const { return m_confirmandoReset; }
    void setConfirmandoReset(bool aberto);

    ListaDoPlanejamento *lista() const { return m_lista; }
    GradeDoDiaView *grade() const { return m_grade; }
    QLabel *barraDeDica() const { return m_dica; }
    // Over the day: why the day's file is not taken, while it is not.
    QLabel *avisoDoArquivo() const { return m_avisoDoArquivo; }
    QPushButton *botaoSincronizar() const { return m_sincronizar; }
    QPushButton *botaoResetar() const { return m_resetar; }
    PainelModal &painel() const { return *m_painel; }
    // What the shown panel stands for ("reset", "projeto", "evento", "adiar", "migrar",
    // "sincronia", "apagar"); empty with none.
    const QString &painelAberto() const { return m_paineis.qual(); }
    QWidget *conteudoDoPainel() const { return m_paineis.conteudo(); }

    // A key press of the window; true when the model used it.
    bool tratar(const Tecla &tecla);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void atualizar();
    void acompanharPaineis();
    QWidget *criarPainel(const QString &qual);

    PlanejamentoModelo &m_modelo;
    ListaDoPlanejamento *m_lista = nullptr;
    GradeDoDiaView *m_grade = nullptr;
    QLabel *m_dica = nullptr;
    QLabel *m_avisoDoArquivo = nullptr;
    QPushButton *m_sincronizar = nullptr;
    QPushButton *m_resetar = nullptr;
    PainelModal *m_painel = nullptr;
    bool m_confirmandoReset = false;
    PainelDaVez m_paineis;
    bool m_criandoItemVisto = false;
};
