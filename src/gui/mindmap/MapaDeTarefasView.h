#pragma once

#include <optional>

#include <QMetaObject>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class BarraDeBusca;
class ControleDoMapaDeTarefas;
class MonitorDeTeclas;
class QLabel;
class VuvudiriziCanvasView;

// One project's task map: the canvas of the controller's store, made anew at every rebuild,
// the search row above it while a search is open or kept, the notice below, and the key
// monitor that gives the window's keys to the controller. Every edit on the canvas reaches
// the controller, which reports it; a finished title edit gives the keyboard back to the
// canvas.
class MapaDeTarefasView final : public QWidget
{
    Q_OBJECT

public:
    explicit MapaDeTarefasView(ControleDoMapaDeTarefas &controle, QWidget *parent = nullptr);
    ~MapaDeTarefasView() override;

    ControleDoMapaDeTarefas &controle() const { return m_controle; }
    // The canvas of the store now shown.
    VuvudiriziCanvasView *canvas() const;
    // The rebuild the canvas was made for.
    int versaoDoCanvas() const { return m_versaoDoCanvas; }
    BarraDeBusca *barra() const { return m_barra; }
    // The notice; it lets every click through to the canvas.
    QLabel *aviso() const { return m_aviso; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refazerCanvas();
    void ligarStore();
    void editandoMudou();
    void atualizarBusca();
    void atualizarAviso();
    void posicionar();

    ControleDoMapaDeTarefas &m_controle;
    QPointer<QWidget> m_canvas;
    // The same canvas as itself; read only while `m_canvas` lives.
    VuvudiriziCanvasView *m_vista = nullptr;
    int m_versaoDoCanvas = 0;
    BarraDeBusca *m_barra = nullptr;
    QLabel *m_aviso = nullptr;
    MonitorDeTeclas *m_monitor = nullptr;
    QMetaObject::Connection m_daStore;
    std::optional<QUuid> m_editando;
};
