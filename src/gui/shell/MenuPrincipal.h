#pragma once

#include <memory>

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
    // What the menu's items do, handed in once by the application.
    class Acoes
    {
    public:
        virtual ~Acoes() = default;
        virtual void abrirAjustes() = 0;
        virtual void sair() = 0;
        // Whether the menu has the tray icon's items below, there too for a desktop that shows
        // no tray.
        virtual bool temItensDaBandeja() const = 0;
        virtual void abrirPainelDeTexto() = 0;
        virtual void capturarTela() = 0;
        virtual void abrirLancador() = 0;
    };

    explicit MenuPrincipal(std::shared_ptr<Acoes> acoes, QObject *parent = nullptr);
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

    std::shared_ptr<Acoes> m_acoes;
};
