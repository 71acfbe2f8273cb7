#pragma once

#include <functional>

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "base/kanban/ModeloDoKanban.h"

class DemandsModel;
class JanelaReusavel;
class QTimer;
class QWidget;
class TelaDoKanban;
struct Tecla;

// The window of one project's board: it owns the board model, hands the window's keys to it
// and keeps it current (at every show, when the window becomes active, when the main window's
// threads change, and every 1.5 s for the task file and the provisional cards). The activation
// that a show brings reloads nothing more: the show did.
class KanbanWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KanbanWindowController)

public:
    // Subscribes the block to "the main window's threads changed"; the connection is dropped
    // when the window closes.
    using Mudancas
        = std::function<QMetaObject::Connection(QObject *contexto, std::function<void()> bloco)>;

    // The main window's thread list as a change signal, quiet for `ms` after each change.
    static Mudancas threadsDe(DemandsModel &modelo, int ms = kEsperaDasThreadsMs);

    static constexpr int kEsperaDasThreadsMs = 120;
    static constexpr int kLargura = 1280;
    static constexpr int kAltura = 760;
    static constexpr int kIntervaloDaConferenciaMs = 1500;
    static inline const QString kNomeDaMoldura = QStringLiteral("Kanban");

    KanbanWindowController(const QString &projeto,
                           std::shared_ptr<LigacoesDoKanban> ligacoes,
                           Mudancas mudancas,
                           std::shared_ptr<AmbienteDoKanban> ambiente = AmbienteDoKanban::padrao(),
                           QObject *parent = nullptr);
    ~KanbanWindowController() override;

    void show();
    QWidget *window() const;
    ModeloDoKanban &modelo() { return m_modelo; }
    TelaDoKanban *tela() const { return m_tela; }
    bool relogioAtivo() const;

    void windowDidBecomeKey();
    void windowWillClose();

signals:
    // Once, when the window closes.
    void fechada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    bool tratar(const Tecla &tecla);

    ModeloDoKanban m_modelo;
    const Mudancas m_mudancas;
    QPointer<JanelaReusavel> m_window;
    TelaDoKanban *m_tela = nullptr;
    QMetaObject::Connection m_assinatura;
    QTimer *m_relogio = nullptr;
    bool m_monitor = false;
    // The show has just reloaded: the activation that follows it finds nothing new. Any
    // deactivation or close in between ends this.
    bool m_recarregadoAoMostrar = false;
    // The process's first reading of the fonts, while the first board loads its model.
    QFuture<void> m_fontes;
};
