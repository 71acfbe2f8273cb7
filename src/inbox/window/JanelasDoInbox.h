#pragma once

#include <QImage>
#include <QString>

struct InboxWebItem;

// The image viewer and the file preview the inbox actions drive, behind small interfaces so
// the windows can come later and tests can stand in for them. Until one is installed, its
// stand-in writes "... ainda não disponível nesta versão" to the application's log and beeps
// when asked to show something.

class ImageViewer
{
public:
    virtual ~ImageViewer() = default;

    static ImageViewer &shared();
    // Installs the viewer (not owned); nullptr brings the stand-in back.
    static void instalar(ImageViewer *visualizador);

    // The viewer's panel exists and is on screen.
    virtual bool panelVisible() const = 0;
    virtual void show(const QImage &imagem, const InboxWebItem &item) = 0;
    // Drops the panel; with `devolvendoFoco` the inbox window takes the keyboard back.
    virtual void close(bool devolvendoFoco) = 0;
};

class QuickLooker
{
public:
    virtual ~QuickLooker() = default;

    static QuickLooker &shared();
    static void instalar(QuickLooker *previa);

    // Shows the file's preview, or closes it when it already shows.
    virtual void toggle(const QString &arquivo) = 0;
};
