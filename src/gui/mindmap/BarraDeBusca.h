#pragma once

#include <QMargins>
#include <QRectF>
#include <QWidget>

class ControleDoMapaDeTarefas;
class QLabel;
class QLineEdit;
class QPainter;

namespace SimbolosDaJanela {
class Simbolo;
}

// The capsule behind the task map's search row and its notice: the window's colour nearly
// opaque, a hairline of the text colour at 0.12 and, for the search row, a soft shadow.
namespace CapsulaDoMapa {

// Room around the capsule that its shadow takes (10 of blur, 3 down).
inline constexpr QMargins margemDaSombra{10, 7, 10, 13};

void pintar(QPainter &p, const QRectF &capsula, const QWidget *widget, bool comSombra);

} // namespace CapsulaDoMapa

// The task map's search row over the canvas: a field while the search is being typed, the
// confirmed text otherwise, the match count and the keys that steer it. It draws what the
// controller and its store hold; the keys themselves go through the map's key monitor.
class BarraDeBusca final : public QWidget
{
    Q_OBJECT

public:
    explicit BarraDeBusca(ControleDoMapaDeTarefas &controle, QWidget *parent = nullptr);

    // "3 de 5" with the third of five matches current, "nada" without one, empty for a query
    // that is blank once trimmed.
    static QString contagem(const ControleDoMapaDeTarefas &controle);
    static QString dica(bool buscando);

    QLineEdit *campo() const { return m_campo; }
    QLabel *textoConfirmado() const { return m_texto; }
    QLabel *rotuloDaContagem() const { return m_contagem; }
    QLabel *rotuloDaDica() const { return m_dica; }

    // Reads the controller and its store again.
    void atualizar();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ControleDoMapaDeTarefas &m_controle;
    SimbolosDaJanela::Simbolo *m_lupa = nullptr;
    QLineEdit *m_campo = nullptr;
    QLabel *m_texto = nullptr;
    QLabel *m_contagem = nullptr;
    QLabel *m_dica = nullptr;
    bool m_buscandoVisto = false;
};
