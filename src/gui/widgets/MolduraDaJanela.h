#pragma once

#include <QObject>
#include <QString>

class QTimer;
class QWidget;

// Keeps a window's size and place under a name across runs: restores it when attached (a
// saved frame wins over the window's own placing) and saves it shortly after each move or
// resize and when the window hides.
class MolduraDaJanela final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MolduraDaJanela)

public:
    MolduraDaJanela(QWidget *janela, QString nome);

    // For windows of one kind that share a remembered frame (a board per project, say): the
    // first of them still open keeps it, the others place themselves. Nothing when another
    // window holds the name.
    static MolduraDaJanela *compartilhada(QWidget *janela, const QString &nome);

    static QString chave(const QString &nome);
    // Whether a frame is saved under the name.
    static bool guardada(const QString &nome);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void guardar();

    QWidget *m_janela;
    const QString m_nome;
    QTimer *m_adiar;
};
