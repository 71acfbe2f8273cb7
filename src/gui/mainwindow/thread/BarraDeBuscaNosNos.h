#pragma once

#include <QWidget>

class ModeloDaThread;
class QLabel;
class QToolButton;

// The bar of the search in the open thread's records: the term with a caret while it is
// typed, the matches and the buttons to move between them or close. The keys go to the
// model; the bar only draws what the model holds.
class BarraDeBuscaNosNos final : public QWidget
{
    Q_OBJECT

public:
    explicit BarraDeBuscaNosNos(ModeloDaThread &thread, QWidget *parent = nullptr);

    void atualizar();

    QLabel *termo() const { return m_termo; }
    QWidget *cursor() const { return m_cursor; }
    QLabel *status() const { return m_status; }
    QToolButton *anterior() const { return m_anterior; }
    QToolButton *proximo() const { return m_proximo; }
    QToolButton *fechar() const { return m_fechar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ModeloDaThread &m_thread;
    QLabel *m_termo = nullptr;
    QWidget *m_cursor = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_anterior = nullptr;
    QToolButton *m_proximo = nullptr;
    QToolButton *m_fechar = nullptr;
};
