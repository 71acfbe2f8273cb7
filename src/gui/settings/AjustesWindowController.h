#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include "base/intake/HotKeyManager.h"

class AjustesView;
class JanelaReusavel;
class Preferencias;
class QWidget;

// The settings window's owner, one for the application's life. The window is built on the
// first show(), centred that once and kept; every show() reads config.json afresh.
class AjustesWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesWindowController)

public:
    explicit AjustesWindowController(Preferencias &preferencias, QObject *parent = nullptr);
    ~AjustesWindowController() override;

    void show();
    // Escape: the window hides and is reported closed.
    void esconder();

    // A shortcut button asks for a new combination; the application sets this at launch.
    // Set once by the application; the settings window also runs without it (no capture).
    std::function<void(AlvoDoAtalho)> aoDescobrirTecla;
    // Opens config.json in the application the desktop gives it (the desktop opener when
    // unset).
    // Set once by the application; without it the button opens nothing.
    std::function<void()> abrirConfig;

    QWidget *window() const;
    AjustesView *view() const { return m_view; }

private:
    void construir();
    void windowWillClose();

    Preferencias &m_preferencias;
    QPointer<JanelaReusavel> m_window;
    AjustesView *m_view = nullptr;
};
