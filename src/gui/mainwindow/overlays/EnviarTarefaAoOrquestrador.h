#pragma once

#include <QString>
#include <QWidget>

class ModeloDasTarefasDaJanela;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The sheet in which the user may add a word before a task goes to the orchestrator. Esc
// (in the field or anywhere in the sheet) gives up; ⌘⏎ sends from anywhere in the sheet.
// What is typed lives here only: closing drops it, and a new sheet starts empty.
class EnviarTarefaAoOrquestrador final : public QWidget
{
    Q_OBJECT

public:
    EnviarTarefaAoOrquestrador(ModeloDasTarefasDaJanela &modelo, const QString &id, QWidget *parent = nullptr);

    QLabel *titulo() const { return m_titulo; }
    QPlainTextEdit *campo() const { return m_campo; }
    QPushButton *enviar() const { return m_enviar; }
    QPushButton *cancelar() const { return m_cancelar; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void ajustarCampo();
    void mandar();
    void desistir();

    ModeloDasTarefasDaJanela &m_modelo;
    QString m_id;
    QLabel *m_titulo = nullptr;
    QPlainTextEdit *m_campo = nullptr;
    QPushButton *m_enviar = nullptr;
    QPushButton *m_cancelar = nullptr;
};
