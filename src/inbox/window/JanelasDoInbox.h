#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "inbox/clients/InboxAPI.h"

class QWidget;

// The image viewer and the file preview the inbox actions drive, behind small interfaces so
// tests can stand in for them. `shared()` is the installed one, else the real window.

class ImageViewer
{
public:
    virtual ~ImageViewer() = default;

    static ImageViewer &shared();
    // Installs the viewer (not owned); nullptr brings the real one back.
    static void instalar(ImageViewer *visualizador);

    // The viewer's panel exists and is on screen.
    virtual bool panelVisible() const = 0;
    // A new panel showing the picture; `item` may be absent (a picture of no item).
    virtual void show(const QImage &imagem, const std::optional<InboxWebItem> &item) = 0;
    // Drops the panel; with `devolvendoFoco` the inbox window takes the keyboard back.
    virtual void close(bool devolvendoFoco) = 0;
    // Hands the shown item's picture to the annotation window, when there is an item and the
    // application offers annotation.
    virtual void anotar() = 0;
    // The panel's window while there is one, for the key monitor.
    virtual QWidget *panel() const { return nullptr; }
};

class QuickLooker
{
public:
    virtual ~QuickLooker() = default;

    static QuickLooker &shared();
    static void instalar(QuickLooker *previa);

    // Shows the file's preview, or closes it when it already shows that file.
    virtual void toggle(const QString &arquivo) = 0;
    // The preview window is on screen.
    virtual bool visivel() const { return false; }
};
