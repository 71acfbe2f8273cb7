#pragma once

#include <QObject>
#include <QPointer>

class ProcessosDosAgentes;
class QWidget;
struct Tecla;

// The agents' processes window: one window, built on the first show and kept when closed. The
// monitor scans while it shows; keys move the focus, open an address and stop a process.
class ProcessosWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProcessosWindowController)

public:
    static constexpr int kLargura = 760;
    static constexpr int kAltura = 520;

    explicit ProcessosWindowController(ProcessosDosAgentes &modelo, QObject *parent = nullptr);
    ~ProcessosWindowController() override;

    void show();
    QWidget *window() const { return m_window; }
    // A key of this window; true when it was the window's.
    bool tratar(const Tecla &tecla);
    // The window's notice that it is closing.
    void windowWillClose();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();

    ProcessosDosAgentes &m_modelo;
    QPointer<QWidget> m_window;
};
