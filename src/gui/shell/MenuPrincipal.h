#pragma once

#include <functional>

#include <QObject>

class QMainWindow;
class QMenuBar;
class QWidget;

// The application's menu, given to each main window as its menu bar: the application, edit
// and window menus whose keys work while one of our windows is active (⌘ is Ctrl).
class MenuPrincipal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuPrincipal)

public:
    // Handed in once by the application; an unset tray item leaves its menu item out, which a
    // signal cannot tell.
    struct Ganchos
    {
        // Unset, the menu has no settings item.
        std::function<void()> openSettings;
        std::function<void()> quit; // the application's quit when unset
        // What the tray icon's menu opens, there too for a desktop that shows no tray.
        std::function<void()> abrirLancador;
        std::function<void()> capturarTela;
        std::function<void()> abrirPainelDeTexto;
    };

    explicit MenuPrincipal(Ganchos ganchos, QObject *parent = nullptr);
    ~MenuPrincipal() override;

    // Puts the menu bar on the window (a window that has one keeps its own).
    void instalar(QMainWindow &janela);
    // From now on every main window gets its menu bar when it first shows.
    void instalarEmTodas();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QMenuBar *construir(QMainWindow &janela);
    void preencherJanelas(QWidget &menu, QMainWindow &janela);

    Ganchos m_ganchos;
};
