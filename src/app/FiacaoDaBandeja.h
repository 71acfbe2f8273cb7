#pragma once

#include <memory>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "base/shell/MenuDeStatus.h"

class AppDelegate;
class Lancador;
class MenuPrincipal;
class QMenu;
class QSystemTrayIcon;

// Tray and menus: the status item and its menu, what each entry does, the application's menu
// bar and the launcher.
class FiacaoDaBandeja final
{
public:
    explicit FiacaoDaBandeja(AppDelegate &app);
    ~FiacaoDaBandeja();
    FiacaoDaBandeja(const FiacaoDaBandeja &) = delete;
    FiacaoDaBandeja &operator=(const FiacaoDaBandeja &) = delete;

    QMenu &menu() { return *m_menu; }
    QSystemTrayIcon *statusItem() const { return m_statusItem.get(); }
    Lancador &lancador() { return *m_lancador; }

    // Whether the desktop shows tray icons.
    static bool bandejaDoDesktop();
    // The tray icon with the status menu; without a tray the menu is still kept.
    void buildStatusItem();
    void rebuildMenu();
    EstadoDoMenu estadoDoMenu() const;
    void executar(const ItemDoMenu &item);
    // Every main window gets the application's menu bar.
    void construirMenuPrincipal();
    // The launcher's projects open in the main window.
    void ligarLancador();
    // The icon shows whether a dictation records.
    void setGravando(bool gravando);
    void setDica(const QString &dica);
    // Where the status menu opens for an icon at `icone`: at its edge, inside the screen's
    // work area.
    static QPoint pontoDoMenu(const QRect &icone, const QSize &menu);
    // The preference that remembers the notice of a desktop without a tray.
    static inline const QString kAvisouSemBandeja = QStringLiteral("avisouSemBandeja");

private:
    void redesenharIcone();
    void avisarSemBandeja();
    void abrirArquivoDoUsuario(const QString &caminho);

    AppDelegate &m_app;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<Lancador> m_lancador;
    std::unique_ptr<MenuPrincipal> m_menuPrincipal;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    bool m_iconeGravando = false;
};
