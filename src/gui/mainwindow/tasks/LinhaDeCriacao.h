#pragma once

#include <QWidget>

class ModeloDaThread;
class ModeloDasTarefasDaJanela;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The creation line of the tasks column: its field, bound to the model's text, and the chips
// of the files to attach. Files dropped on it become attachments (not for a section).
class LinhaDeCriacao final : public QWidget
{
    Q_OBJECT

public:
    // Files dropped on the line are pasted through the thread's model, the window's one way
    // to attach.
    LinhaDeCriacao(ModeloDasTarefasDaJanela &modelo,
                   ModeloDaThread &thread,
                   double escala,
                   QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QWidget *fichas() const { return m_fichas; }
    // Reads the model again: text, kind, level and attachments.
    void atualizar();

signals:
    void alturaMudou(int altura);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void montarFichas();

    ModeloDasTarefasDaJanela &m_modelo;
    ModeloDaThread &m_thread;
    double m_escala;
    QVBoxLayout *m_pilha = nullptr;
    QLabel *m_simbolo = nullptr;
    QLineEdit *m_campo = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_fichas = nullptr;
    QHBoxLayout *m_filaDeFichas = nullptr;
    QList<QUrl> m_anexosMostrados;
    bool m_cabecalho = false;
};

// The suggestion list under the creation line: one row per suggestion, the highlighted one
// tinted, and the key hint. A click uses that suggestion.
class EscolhaDeSugestoes final : public QWidget
{
    Q_OBJECT

public:
    EscolhaDeSugestoes(ModeloDasTarefasDaJanela &modelo, double escala, QWidget *parent = nullptr);

    // Fits the size to the model's suggestions; hidden when there are none.
    void atualizar();
    // The row a point of the widget falls on; -1 for none.
    int linhaEm(const QPoint &ponto) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int alturaDaLinha() const;
    int alturaDaDica() const;
    QFont fonte(qreal pontos, bool fixa = false) const;

    ModeloDasTarefasDaJanela &m_modelo;
    double m_escala;
};
