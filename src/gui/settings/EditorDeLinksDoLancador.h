#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "base/navigation/LinksDoLancador.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The launcher's own links in the settings window: add, edit, open and remove them. It reads
// links.json once and writes the whole list back after every change, showing a change only
// once it is written; a file that exists but does not decode is never written over, and the
// header says which file and why.
class EditorDeLinksDoLancador final : public QWidget
{
    Q_OBJECT

public:
    explicit EditorDeLinksDoLancador(QWidget *parent = nullptr);

    const QList<LinkDoLancador> &links() const { return m_links; }
    QLabel *contagem() const { return m_contagem; }
    QLineEdit *nome() const { return m_nome; }
    QLineEdit *endereco() const { return m_endereco; }
    QLineEdit *palavras() const { return m_palavras; }
    QPushButton *adicionar() const { return m_adicionar; }
    // One per link, in order.
    const QList<QWidget *> &linhas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool podeAdicionar() const;
    void acrescentar();
    void remover(const QString &id);
    // Writes the list and makes it the one shown; false (with the notice) when not written.
    bool salvar(const QList<LinkDoLancador> &links);
    void montarLinhas();
    void atualizarCabecalho();

    QList<LinkDoLancador> m_links;
    QString m_aviso;
    QLabel *m_contagem = nullptr;
    QVBoxLayout *m_colunaDasLinhas = nullptr;
    QWidget *m_segundoDivisor = nullptr;
    QList<QWidget *> m_linhas;
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_endereco = nullptr;
    QLineEdit *m_palavras = nullptr;
    QPushButton *m_adicionar = nullptr;
};
