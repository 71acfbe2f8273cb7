#pragma once

#include <functional>

#include <QWidget>

class ModeloDasTarefasDaJanela;
class QLabel;
class QLineEdit;

// The postpone band under the task being postponed: a field whose every keystroke goes to the
// model's plain postpone text, and the preview of the day it reads. The window's keys confirm
// and cancel it.
class LinhaDeAdiamento final : public QWidget
{
    Q_OBJECT

public:
    LinhaDeAdiamento(ModeloDasTarefasDaJanela &modelo, double escala, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    QLabel *previa() const { return m_previa; }

    // The band came on screen (opened, or rebuilt while open): takes the text typed so far,
    // asks for the keyboard now and on the next turn, and logs how long the opening took.
    void mostrar();

    // Runs work later on the main thread; tests hold it to run it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void atualizarPrevia();

    ModeloDasTarefasDaJanela &m_modelo;
    double m_escala;
    QLineEdit *m_campo = nullptr;
    QLabel *m_previa = nullptr;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
};
