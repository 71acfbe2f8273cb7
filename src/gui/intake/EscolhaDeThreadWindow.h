#pragma once

#include <QWidget>

#include "base/intake/EscolhaDeThread.h"

class QLabel;
class QListWidget;

// The floating panel that asks which thread a manual record joins. It shows the chooser's
// model and hands its keys and clicks to the controller.
class EscolhaDeThreadWindow final : public QWidget, public PainelDaEscolha
{
    Q_OBJECT

public:
    explicit EscolhaDeThreadWindow(EscolhaDeThreadController &controller,
                                   QWidget *parent = nullptr);

    void mostrar() override;
    void esconder() override;
    bool visivel() const override { return isVisible(); }

    // The controller's name for a key, or `outra` for keys the panel leaves alone.
    static EscolhaDeThreadController::Tecla teclaDe(int key, Qt::KeyboardModifiers modifiers);

    QListWidget *lista() const { return m_lista; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void paintEvent(QPaintEvent *event) override;

private:
    void preencher();
    void destacar(int indice);

    EscolhaDeThreadController &m_controller;
    QLabel *m_cabecalho;
    QLabel *m_texto;
    QListWidget *m_lista;
};
