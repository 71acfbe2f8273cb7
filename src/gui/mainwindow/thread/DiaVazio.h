#pragma once

#include <functional>

#include <QWidget>

#include "base/journal/Agenda.h"

class ModeloDaThread;
class QLabel;
class QLineEdit;
class QPushButton;
class PecasDaThread;

// A Diary day with nothing recorded yet: its title, an invitation, the field of the first
// line with "Registrar", the day's events and, for today, the research agent's cards. The
// unsent text lives in the model.
class DiaVazio final : public QWidget
{
    Q_OBJECT

public:
    DiaVazio(ModeloDaThread &modelo, const PecasDaThread &pecas, double escala, QWidget *parent);

    // Drawn for the pending day, as of now.
    void mostrar(const Agenda &dia);
    // The model's text changed (typed here or put in from outside).
    void atualizarTexto();
    // A request to focus the field is answered and consumed.
    void atenderPedidoDeFoco();
    // Focus the field now and again on the next turn of the main loop.
    void focar(const std::function<void(int, std::function<void()>)> &agendar);

    QLabel *titulo() const { return m_titulo; }
    QLineEdit *campo() const { return m_campo; }
    QPushButton *registrar() const { return m_registrar; }
    QWidget *eventos() const { return m_eventos; }
    QWidget *cartoes() const { return m_cartoes; }

private:
    void trocarPeca(QWidget *&lugar, QWidget *nova, int espaco);

    ModeloDaThread &m_modelo;
    const PecasDaThread &m_pecas;
    double m_escala;
    QLabel *m_titulo = nullptr;
    QLineEdit *m_campo = nullptr;
    QPushButton *m_registrar = nullptr;
    QWidget *m_eventos = nullptr;
    QWidget *m_cartoes = nullptr;
    class QVBoxLayout *m_coluna = nullptr;
    std::optional<Agenda> m_dia;
};
