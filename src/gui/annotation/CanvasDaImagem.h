#pragma once

#include <optional>
#include <utility>

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <QWidget>

#include "base/annotation/Anotacao.h"

class CampoDaAnotacao;
class EstadoDaImagem;

// The image of an annotation window, scaled to fit with the room its marks add, and the mouse
// gestures that draw, select, move and erase marks in the window state's document.
class CanvasDaImagem final : public QWidget
{
    Q_OBJECT

public:
    // View points per image pixel, and where the image's pixel (0, 0) lies in the view.
    struct Disposicao
    {
        qreal escala = 1;
        QPointF origem;
    };

    CanvasDaImagem(const QImage &imagem,
                   qreal pontosPorPixel,
                   EstadoDaImagem *estado,
                   QWidget *parent = nullptr);
    ~CanvasDaImagem() override;

    // The picture of a window made before its picture was read.
    void definirImagem(const QImage &imagem, qreal pontosPorPixel);

    // In image pixels, with the export's margin: what the saved picture will hold.
    QRectF area() const;
    // Where the image and the area are drawn, in view points.
    QRectF quadro() const;
    QRectF quadroDaArea() const;
    // The image's natural size in points.
    QSizeF tamanhoReal() const;
    Disposicao disposicao() const;

    bool temSelecao() const;
    std::optional<QUuid> selecionada() const { return m_selecionada; }
    void limparSelecao();
    // The largest view points per image pixel the layout may take (the window's sizing keeps a
    // screenshot at its share of the screen); none by default.
    void definirEscalaMaxima(qreal escala);
    // Erases the selected mark, or the top one; beeps when there is none.
    void apagarSelecionadaOuUltima();
    // Closes an open text field, keeping its text.
    void confirmarTexto();
    CampoDaAnotacao *campo() const;

    // How many times the image was scaled for the screen.
    int copiasDaTela() const { return m_copiasDaTela; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    Disposicao calcularDisposicao() const;
    QPointF pontoDoEvento(const QPointF &naVista, bool colarNaBorda) const;
    std::optional<Anotacao> marcaSob(const QPointF &ponto) const;
    Anotacao novaMarca(const QPointF &ponto) const;
    void apagarEm(const QPointF &ponto);
    void pressionar(const QPointF &naVista, Qt::KeyboardModifiers modificadores, bool duplo);
    void abrirCampo(Anotacao marca);
    void fecharCampo();
    void atualizarCursor();
    void desenharImagem(QPainter &pintor, const QRectF &alvo);

    QImage m_imagem;
    qreal m_pontosPorPixel;
    EstadoDaImagem *m_estado;
    std::optional<Anotacao> m_rascunho;
    std::optional<QUuid> m_selecionada;
    std::optional<QPointF> m_inicioDoArraste;
    std::optional<Anotacao> m_marcaArrastada;
    bool m_arrastando = false;
    QPointer<CampoDaAnotacao> m_campo;
    std::optional<Anotacao> m_marcaEmEdicao;
    std::optional<std::pair<QSizeF, QImage>> m_imagemNaEscala;
    qreal m_escalaDaCopia = 0;
    std::optional<Disposicao> m_disposicaoFixa;
    int m_copiasDaTela = 0;
    std::optional<qreal> m_escalaMaxima;
};
