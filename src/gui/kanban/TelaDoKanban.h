#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class EditorDeColunas;
class LateralDeTarefas;
class MedidaDoCartao;
class ModeloDoKanban;
class PerguntaDoRepasse;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class VistaDaColuna;

// The board window's content: header with the summary, the task sidebar beside the strip of
// columns, the footer, and the column editor and hand-off prompt over them. It keeps nothing
// of its own: every change of the model hands the views copies of what they show.
class TelaDoKanban final : public QWidget
{
    Q_OBJECT

public:
    explicit TelaDoKanban(ModeloDoKanban &modelo, QWidget *parent = nullptr);

    // "7 threads · 2 aguardando você".
    static QString resumo(int totalDeThreads, int aguardandoVoce);
    // The footer's text as the model has it: the notice, else the hints of the mode.
    static QString textoDoRodape(const ModeloDoKanban &modelo);

    VistaDaColuna *coluna(int indice) const { return m_colunas.value(indice); }
    LateralDeTarefas *lateral() const { return m_lateral; }
    PerguntaDoRepasse *pergunta() const;
    EditorDeColunas *editor() const;
    // Under the header: why the places file is not taken, while it is not.
    QLabel *avisoDoArquivo() const { return m_avisoDoArquivo; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizar();
    void atualizarColunas();
    void construirAsColunas();
    // The columns in the strip's view build the cards they held back; the others wait for the
    // turns after the board's frame, one column a turn, or for coming into view first.
    bool soltarColunasEmVista();
    void soltarAoEntrarNaVista();
    void soltarUmaColunaAdiada();
    void depoisDeMostrar();
    void desenharOPrimeiroQuadro();
    void soltarAsAdiadasDepois();

    ModeloDoKanban &m_modelo;
    QLabel *m_resumo;
    QLabel *m_rodape;
    QLabel *m_avisoDoArquivo;
    LateralDeTarefas *m_lateral;
    QFrame *m_divisoria;
    QScrollArea *m_faixa;
    QHBoxLayout *m_linhaDasColunas;
    QList<VistaDaColuna *> m_colunas;
    // One measure of the cards for every column: the kinds of card are measured once a board.
    std::shared_ptr<MedidaDoCartao> m_medida;
    int m_colunaEmFoco = -1;
    bool m_soltandoAdiadas = false;
    // Until the board is first shown: its columns are built on the turn after that.
    bool m_colunasAdiadas = true;
    // The window held from drawing until its first frame, from its show to the turn after the
    // cards in view are built.
    QPointer<QWidget> m_primeiroQuadro;
    QPointer<EditorDeColunas> m_editor;
    QPointer<PerguntaDoRepasse> m_pergunta;
};
