#pragma once

#include <QWidget>

class DictationModel;
class QLabel;
class QProgressBar;

// The one-line panel under the card of the item being dictated about: what the dictation is
// doing and which keys act on it. It shows the model's phase and owns no state.
class DictationInlineView final : public QWidget
{
    Q_OBJECT

public:
    explicit DictationInlineView(DictationModel &model, QWidget *parent = nullptr);

    static QColor corDoLimao();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void atualizar();
    void ajustarMensagem();

    DictationModel &m_model;
    QWidget *m_ponto = nullptr;
    QWidget *m_aviso = nullptr;
    QProgressBar *m_progresso = nullptr;
    QLabel *m_texto = nullptr;
    QLabel *m_dica = nullptr;
    QString m_mensagem;
};
