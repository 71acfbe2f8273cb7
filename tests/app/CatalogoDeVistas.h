#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class AppDelegate;
class DemandsModel;
class QWidget;
class TestHome;

// Every window, panel, sheet, popover, overlay and menu of the application, each with what
// opens it over a seeded home; window checks walk this one list. An entry's `fontes` are the
// source files (under src/) whose window it shows, so a new window, which needs a new place
// that makes one, shows up as a file no entry names.
class CatalogoDeVistas
{
public:
    struct Vista
    {
        QString nome;
        QStringList fontes;
        std::function<void(CatalogoDeVistas &)> abrir;
    };

    // The home is seeded at once (projects, threads with requests and reports, tasks, tags,
    // contacts, links, a day plan, a board, reference files); every user text in it carries
    // the mark "§" at both ends (see `kMarcaDoUsuario`).
    explicit CatalogoDeVistas(const TestHome &home);
    ~CatalogoDeVistas();
    CatalogoDeVistas(const CatalogoDeVistas &) = delete;
    CatalogoDeVistas &operator=(const CatalogoDeVistas &) = delete;

    static const QList<Vista> &vistas();
    // The view's name as a test name: its ASCII letters and digits, each word capitalised.
    static std::string nomeDeTeste(int indice);
    // The flag manager, the tag picker, the references, the projects overview and the inbox's
    // migration form keep their state for the process: a catalogue starts, as a fresh
    // application does, with them closed, and leaves them closed.
    static void fecharOsPaineisDoProcesso();
    static constexpr char16_t kMarcaDoUsuario = u'§';

    // Opens the view on a delegate of its own, hands every window it showed to `visitar`
    // while it is open (a modal one or a menu running its own loop included), then closes
    // them all. False when the view showed no window.
    bool percorrer(const Vista &vista, const std::function<void(QWidget *)> &visitar);

    // For the entries' openers.
    AppDelegate &delegado();
    DemandsModel &modelo();
    // The main window shown, its model loaded with the seeded threads and tasks, a thread of
    // "Loja Nova" selected.
    QWidget *janelaPrincipal();
    // A right click on the first visible widget of the class inside the window (at a point of
    // it, its centre by default), which opens that widget's context menu.
    bool menuDeContexto(QWidget *janela, const char *classe, int indice = 0);
    // A click on the first visible widget of the class whose text or tool-tip has `texto`.
    bool clicar(QWidget *janela, const char *classe, const QString &texto = {});
    const TestHome &home() const { return m_home; }

private:
    struct Partes;
    const TestHome &m_home;
    std::unique_ptr<Partes> m_partes;
};
