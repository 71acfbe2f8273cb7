#pragma once

#include <QWidget>

#include "base/projects/ListaDeProjetos.h"

class ModeloDoProjeto;

class QLabel;

// Asks before a project leaves the list, saying what goes with it and what stays on disk.
// Its keys come from the window's dispatcher; the buttons do the same as the keys.
class ConfirmacaoDeExclusao final : public QWidget
{
    Q_OBJECT

public:
    ConfirmacaoDeExclusao(ModeloDoProjeto &modelo,
                          const ListaDeProjetos::Resumo &projeto,
                          double escala,
                          QWidget *parent = nullptr);

    // " e leva junto …" for the threads and tasks that go, or nothing when none go.
    static QString levando(int threads, int tarefas);

    QWidget *cartao() const { return m_cartao; }
    QLabel *titulo() const { return m_titulo; }
    QLabel *oQueSai() const { return m_oQueSai; }
    QLabel *oQueFica() const { return m_oQueFica; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    ModeloDoProjeto &m_modelo;
    QWidget *m_cartao = nullptr;
    QLabel *m_titulo = nullptr;
    QLabel *m_oQueSai = nullptr;
    QLabel *m_oQueFica = nullptr;
};
