#pragma once

#include <QWidget>

class ModeloDaRevisao;
class QLabel;
class QPushButton;

// The floating strip at the foot of the main window while a project is in review: which
// project of how many, how late it is, how many were reviewed today, and the buttons of the
// review's keys. It keeps no state; it reads the model again at each change.
class FaixaDeRevisao final : public QWidget
{
    Q_OBJECT

public:
    explicit FaixaDeRevisao(ModeloDaRevisao &modelo, QWidget *parent = nullptr);

    static constexpr int kLarguraMaxima = 820;

    QLabel *posicao() const { return m_posicao; }
    QLabel *modo() const { return m_modo; }
    QLabel *projeto() const { return m_projeto; }
    QLabel *situacao() const { return m_situacao; }
    QLabel *contagem() const { return m_contagem; }
    QLabel *revisadosHoje() const { return m_revisadosHoje; }
    // By title: "Projeto anterior", "Próximo projeto", "1 semana", ..., "Revisado".
    QPushButton *botao(const QString &titulo) const;

    QSize sizeHint() const override;

private:
    void atualizar();

    ModeloDaRevisao &m_modelo;
    QWidget *m_cartao = nullptr;
    QLabel *m_posicao = nullptr;
    QLabel *m_modo = nullptr;
    QLabel *m_projeto = nullptr;
    QLabel *m_situacao = nullptr;
    QLabel *m_contagem = nullptr;
    QLabel *m_revisadosHoje = nullptr;
};
