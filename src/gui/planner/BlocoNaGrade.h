#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "base/planner/PlanoDoDia.h"

class PlanejamentoModelo;
class QToolButton;

// One block of the day plan on the grid: its title with its marks, its time and its sync
// state. A click selects it; dragging its body moves it by half-hour steps, dragging its
// bottom edge resizes it; the model makes every change. Only a drag in progress is its own.
class BlocoNaGrade final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kArrastoDoCorpo = 4;
    static constexpr int kArrastoDaBorda = 2;
    static constexpr int kAlturaDaAlca = 7;

    BlocoNaGrade(PlanejamentoModelo &modelo, QWidget *parent = nullptr);

    // The block drawn, as wide as `largura`, `altura` high at rest, its top left at `origem`.
    void definir(const BlocoPlanejado &bloco,
                 qreal largura,
                 qreal altura,
                 qreal alturaDoPasso,
                 QPoint origem);

    const BlocoPlanejado &bloco() const { return m_bloco; }
    qreal arrasto() const { return m_arrasto; }
    qreal esticar() const { return m_esticar; }
    // Whole steps, halves away from zero.
    int passosDeMover() const;
    int passosDeEsticar() const;
    qreal alturaMostrada() const;

    // The lines as drawn now.
    QString tituloMostrado() const;
    QString linhaDoEstado() const;
    QString linhaDoHorario() const;
    QStringList simbolos() const;
    // What a screen reader reads of it: its title, its hours, its list, its sync state.
    QString nomeAcessivel() const;
    QToolButton *botaoDeTirar() const { return m_tirar; }
    QRect alca() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Marca
    {
        QString simbolo;
        QColor cor;
        QString dica;
        qreal pontos;
    };
    QList<Marca> marcas() const;
    bool selecionado() const;
    bool ajustando() const;
    bool pendente() const;
    bool naAgendaPessoal() const;
    void posicionar();

    PlanejamentoModelo &m_modelo;
    BlocoPlanejado m_bloco;
    qreal m_largura = 0;
    qreal m_altura = 0;
    qreal m_passo = 34;
    QPoint m_origem;
    qreal m_arrasto = 0;
    qreal m_esticar = 0;

    enum class Gesto { nenhum, corpo, borda };
    Gesto m_gesto = Gesto::nenhum;
    bool m_arrastando = false;
    QPoint m_inicioDoGesto;
    bool m_cursorNaAlca = false;
    QToolButton *m_tirar = nullptr;
    // Where each mark of the title row was drawn, for its tooltip.
    mutable QList<QPair<QRectF, QString>> m_dicas;
};
