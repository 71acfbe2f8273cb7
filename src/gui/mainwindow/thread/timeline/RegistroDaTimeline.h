#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QWidget>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/VistaDaThread.h"
#include "gui/report/TextoDoRelato.h"

class AcoesDaJanela;
class ModeloDaThread;
class QMenu;
class QToolButton;
class PecasDaThread;

// One record of a manual thread in the timeline: the margin with its day and time, the
// body (the text, the suggested-project card, or the in-place editor) and the "…" menu.
// Identified as "pedido-" + the record's key. A click anywhere focuses the record.
class RegistroDaTimeline final : public QWidget
{
    Q_OBJECT

public:
    struct Contexto
    {
        ModeloDaThread *modelo = nullptr;
        AcoesDaJanela *acoes = nullptr;
        const PecasDaThread *pecas = nullptr;
        // The body of a record carrying a project suggestion.
        // A factory the block hands each record it builds: a call that answers with a widget.
        std::function<QWidget *(const Demanda &, const ProjetoSugerido &, QWidget *pai)> cartao;
    };

    RegistroDaTimeline(const Contexto &contexto,
                       const Demanda &registro,
                       int nivel,
                       const ThreadDeDemandas &thread,
                       bool emFoco,
                       const QDate &hoje,
                       QWidget *parent = nullptr);

    const Demanda &registro() const { return m_registro; }
    bool emFoco() const { return m_emFoco; }
    // The "…" button; null while the record is rewritten or the editor under it is open.
    QToolButton *botaoDoMenu() const { return m_botaoDoMenu; }
    // The day line of the margin, shown for a record of another day.
    QWidget *linhaDoDia() const { return m_linhaDoDia; }
    // The header line (archived, flags), when it is shown.
    QWidget *cabecalho() const { return m_cabecalho; }
    // The record's actions as a menu (the caller owns it); the same for "…" and a right click.
    QMenu *menu(QWidget *pai);
    void agir(VistaDaThread::ItemDoRegistro::Acao acao);
    // The date popover, while it is open.
    QWidget *popoverDaData() const;

    // A hand-written record's text as the timeline shows it, here and in an agent thread's
    // request bubble: without its header and attachment block, with the search term and link
    // hints given, and, when `marcavel`, each checkbox ticked through the model.
    static TextoDoRelato::Dados textoDe(ModeloDaThread &modelo,
                                        const Demanda &registro,
                                        const std::optional<QString> &destaque,
                                        const QHash<QString, int> &dicas,
                                        bool marcavel);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *margem(const QDate &hoje);
    QWidget *corpo();
    void abrirData();

    Contexto m_contexto;
    Demanda m_registro;
    int m_nivel;
    ThreadDeDemandas m_thread;
    bool m_emFoco;
    QWidget *m_linha = nullptr;
    QToolButton *m_botaoDoMenu = nullptr;
    QWidget *m_linhaDoDia = nullptr;
    QWidget *m_cabecalho = nullptr;
};
