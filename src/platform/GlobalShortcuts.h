#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QString>

// System-wide key bindings. One backend serves the whole process: X11 key grabs on an X11
// session, the desktop's global-shortcuts portal on a Wayland session that offers it, and
// nothing elsewhere (every registration then fails).
class GlobalShortcuts : public QObject
{
    Q_OBJECT

public:
    struct Atalho
    {
        quint32 id = 0;
        QString keysym; // an X keysym name: "space", "F11", "a"
        bool super = false;
        bool control = false;
        bool alt = false;
        bool shift = false;
        QString descricao; // shown by the portal's confirmation dialog
    };

    using QObject::QObject;
    ~GlobalShortcuts() override;

    virtual QString nome() const = 0;
    // False when this session offers no way at all to bind a key: every registration fails,
    // whatever the combination.
    virtual bool temServico() const { return true; }
    // True when the binding was taken (X11) or the request was accepted (portal).
    virtual bool registrar(const Atalho &atalho) = 0;
    virtual void removerTodos() = 0;

    // The backend for this session: X11 when DISPLAY is set and no Wayland session is
    // running, else the portal when it has the interface, else one that refuses everything.
    static std::unique_ptr<GlobalShortcuts> paraEstaSessao(QObject *parent = nullptr);
    // An X11 backend on the given display ("" for $DISPLAY); nullptr when it cannot connect.
    static std::unique_ptr<GlobalShortcuts> x11(const QString &display, QObject *parent = nullptr);

signals:
    // A bound key was pressed; arrives from the event loop, never inside a grab call.
    void acionado(quint32 id);
    // A line worth keeping in the application log (the portal's granted binding).
    void registro(const QString &texto);
    // Keys whose registration was accepted but that the desktop did not bind in the end (the
    // portal answers later, and may bind only some of them, or none).
    void recusados(const QList<quint32> &ids);
};
