#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

// What the player needs of a web view: load a page from text under a base address, stop,
// go blank, and stop asking the policy.
class NotePlayerSurface
{
public:
    virtual ~NotePlayerSurface() = default;
    virtual QWidget *widget() = 0;
    virtual void loadHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual void stopLoading() = 0;
    virtual void loadBlank() = 0;
    virtual void detachPolicy() = 0;
};

// The web-view player lives in a module of its own, loaded on the first video a note plays:
// the web engine it links is the largest part of the application's libraries, and nothing
// else needs it. The module exports this one function; the caller owns the surface.
using PermiteNavegar = bool (*)(const QUrl &url);
extern "C" {
using CriarSuperficieDoTocador = NotePlayerSurface *(*)(QWidget *parent, PermiteNavegar permite);
}
#define QUENVAR_CRIAR_SUPERFICIE_DO_TOCADOR "quenvar_criar_superficie_do_tocador"
