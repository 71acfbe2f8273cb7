#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "base/intake/SugestaoDeProjeto.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The card of a project the agent proposed: the name, goal and description to correct and
// the button that creates the project; once created, a line saying so.
class CartaoDeProjetoSugerido final : public QWidget
{
    Q_OBJECT

public:
    // Given the trimmed name, goal and description: an error text to show, or nothing.
    using AoCriar = std::function<std::optional<QString>(
        const QString &nome, const QString &objetivo, const QString &descricao)>;

    CartaoDeProjetoSugerido(const ProjetoSugerido &sugestao, AoCriar aoCriar, QWidget *parent);

    QLineEdit *nome() const { return m_nome; }
    QPlainTextEdit *objetivo() const { return m_objetivo; }
    QPlainTextEdit *descricao() const { return m_descricao; }
    QLabel *pasta() const { return m_pasta; }
    QLabel *erro() const { return m_erro; }
    QPushButton *criar() const { return m_criar; }

    // The folder project creation would make for the name, with the home folder as "~".
    static QString pastaPara(const QString &nome);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void atualizar();
    void aoClicar();

    ProjetoSugerido m_sugestao;
    AoCriar m_aoCriar;
    QLineEdit *m_nome = nullptr;
    QPlainTextEdit *m_objetivo = nullptr;
    QPlainTextEdit *m_descricao = nullptr;
    QLabel *m_pasta = nullptr;
    QLabel *m_erro = nullptr;
    QPushButton *m_criar = nullptr;
};
