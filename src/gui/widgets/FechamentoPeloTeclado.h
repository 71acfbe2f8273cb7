#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Ctrl+W, the desktop's Close, closes the window it was pressed in when nothing in that window
// took the key on its way up: every window closes from the keyboard, through its own close (and
// the warning it gives there). A window that records key combinations takes the key before.
// And a window that closes gives the keyboard back to the window of ours that had it before,
// when the window system gave it to nothing else. Watches the whole application once installed.
class FechamentoPeloTeclado final : public QObject
{
public:
    FechamentoPeloTeclado();
    ~FechamentoPeloTeclado() override;

    // The application's one, for its lifetime; again does nothing.
    static void instalar();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    static bool fechar(QObject *alvo, QEvent *evento);
    void devolver(QWidget *fechada, QPointer<QWidget> anterior);

    // The windows that had the keyboard, the latest first.
    QList<QPointer<QWidget>> m_historico;
    QHash<QWidget *, QPointer<QWidget>> m_anterior;
    quint64 m_geracao = 0;
};
