#pragma once

#include <functional>
#include <utility>

#include <QHash>
#include <QWidget>

#include "base/history/ThreadDeDemandas.h"
#include "gui/tasks/SeloDeFlag.h"

class ModeloDaThread;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

// The top of the thread column: the project chip, the flags, the manual and channel badges,
// the record order and archived toggle of a manual thread, the archive button, the thread's
// menu and the title. It keeps nothing of the thread's state; every control calls the model.
class CabecalhoDaThread final : public QWidget
{
    Q_OBJECT

public:
    // `menuDaThread` fills a menu with the thread's link and action items.
    CabecalhoDaThread(ModeloDaThread &modelo,
                      std::function<void(QMenu *, const ThreadDeDemandas &)> menuDaThread,
                      QWidget *parent = nullptr);

    // Drawn again for the thread (and the model as it is now).
    void mostrar(const ThreadDeDemandas &thread);
    // Whether the project of a thread has a live delivery channel; tests replace it.
    // A seam for tests, read at each update; the application's channel list unless set.
    std::function<bool(const QString &projeto)> temCanal;

    QLabel *projeto() const { return m_projeto; }
    QWidget *flags() const { return m_flags; }
    QWidget *seloManual() const { return m_seloManual; }
    QWidget *seloDoCanal() const { return m_seloDoCanal; }
    QToolButton *ordem() const { return m_ordem; }
    QToolButton *arquivados() const { return m_arquivados; }
    QToolButton *arquivar() const { return m_arquivar; }
    QToolButton *mais() const { return m_mais; }
    QLabel *titulo() const { return m_titulo; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void mostrarOrdemEArquivados(const ThreadDeDemandas &thread, const QColor &texto);
    // The row's buttons show their words where the row has room for them all, and only their
    // symbols, the words in the tool-tip, where it has not.
    void arranjarBotoes();
    int larguraComPalavras(QToolButton *b);

    ModeloDaThread &m_modelo;
    // Fills a menu the header builds on demand: a call that answers, not a notice.
    std::function<void(QMenu *, const ThreadDeDemandas &)> m_menuDaThread;
    ThreadDeDemandas m_thread;
    bool m_arquivada = false;
    QHBoxLayout *m_linha = nullptr;
    // The colours and state the pieces built for some threads only were drawn with.
    QColor m_corDoSeloManual;
    QColor m_corDoSeloDoCanal;
    QColor m_corDaOrdem;
    QColor m_tintaDosArquivados;
    bool m_mostrandoArquivados = false;
    QColor m_corDoMais;
    QLabel *m_projeto = nullptr;
    SelosDeFlag *m_flags = nullptr;
    QWidget *m_seloManual = nullptr;
    QWidget *m_seloDoCanal = nullptr;
    QToolButton *m_ordem = nullptr;
    QToolButton *m_arquivados = nullptr;
    QToolButton *m_arquivar = nullptr;
    QToolButton *m_mais = nullptr;
    // A button's width with its words, for the words it had when measured.
    QHash<const QToolButton *, std::pair<QString, int>> m_larguras;
    QLabel *m_titulo = nullptr;
};
