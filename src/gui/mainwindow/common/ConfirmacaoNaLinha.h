#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

// A question asked in place: a coloured strip with the question, a key hint, "Cancelar" and
// the confirm button. Under a thread row it is a flat strip with a bar on its leading edge;
// under a timeline record it is a card. Too narrow for one line, the hint and the buttons
// move under the question.
class ConfirmacaoNaLinha final : public QWidget
{
    Q_OBJECT

public:
    struct Textos
    {
        QString pergunta;
        QString simbolo;
        QString botao;
        QString dica;
    };

    ConfirmacaoNaLinha(const Textos &textos,
                       const QColor &cor,
                       bool emCartao,
                       int margem,
                       std::function<void()> confirmar,
                       std::function<void()> cancelar,
                       QWidget *parent = nullptr);

    QString titulo() const;
    QString subtitulo() const;
    QPushButton *botaoConfirmar() const { return m_confirmar; }
    QPushButton *botaoCancelar() const { return m_cancelar; }
    bool larga() const { return m_larga; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int larguraDaLinhaUnica() const;
    void arranjar(bool larga);

    QColor m_cor;
    bool m_emCartao;
    int m_margem;
    bool m_larga = true;
    bool m_arranjada = false;
    QWidget *m_corpo = nullptr;
    QWidget *m_simbolo = nullptr;
    QLabel *m_titulo = nullptr;
    QLabel *m_subtitulo = nullptr;
    QLabel *m_dica = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_confirmar = nullptr;
    QWidget *m_rotulo = nullptr;
    QWidget *m_botoes = nullptr;
    QGridLayout *m_grade = nullptr;
};
