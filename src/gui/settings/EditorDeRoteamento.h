#pragma once

#include <QWidget>

class AjustesRoteamento;
class Preferencias;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The routing-rules editor in the destination section: the template in a monospaced area,
// the status and the "Restaurar padrão", "Desfazer" and "Salvar" buttons, and the choice
// test with its example field and result line. Its model is made with it, once per drawing
// of the section; the saved template is taken when it first appears.
class EditorDeRoteamento final : public QWidget
{
    Q_OBJECT

public:
    explicit EditorDeRoteamento(Preferencias &preferencias, QWidget *parent = nullptr);

    AjustesRoteamento &modelo() const { return *m_modelo; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostrarTexto();
    void mostrarTeste();

    AjustesRoteamento *m_modelo;
    QPlainTextEdit *m_texto = nullptr;
    QWidget *m_alerta = nullptr;
    QLabel *m_situacao = nullptr;
    QPushButton *m_restaurar = nullptr;
    QPushButton *m_desfazer = nullptr;
    QPushButton *m_salvar = nullptr;
    QLineEdit *m_exemplo = nullptr;
    QPushButton *m_testar = nullptr;
    QLabel *m_resultado = nullptr;
};
