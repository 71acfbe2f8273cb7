#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "base/projects/NovoProjetoModel.h"

class NovoProjetoView;
class QWidget;

// The new-project window's owner, one for the application's life. The window is built on
// first use, centred that once and reused; every opening resets the form.
class NovoProjetoWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NovoProjetoWindowController)

public:
    explicit NovoProjetoWindowController(QObject *parent = nullptr);
    ~NovoProjetoWindowController() override;

    // Brings the window forward with a fresh form named `nomeSugerido` and the keyboard in
    // the name field.
    void show(const QString &nomeSugerido);
    // Hides the window and tells the activation policy.
    void esconder();

    NovoProjetoModel &modelo() { return m_modelo; }
    QWidget *window() const { return m_window; }
    NovoProjetoView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();

    NovoProjetoModel m_modelo;
    QPointer<QWidget> m_window;
    NovoProjetoView *m_view = nullptr;
};
