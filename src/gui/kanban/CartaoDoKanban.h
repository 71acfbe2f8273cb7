#pragma once

#include <optional>

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "base/kanban/Kanban.h"

class ModeloDoKanban;
class QLabel;
class QMimeData;

// What a drop on the board carries: "tarefa:" and a task id from the sidebar, "thread:" and a
// thread key from a card. Anything else (or a card dropped on itself) is refused.
namespace SolturaNoQuadro {

inline const QString kPrefixoDaTarefa = QStringLiteral("tarefa:");
inline const QString kPrefixoDaThread = QStringLiteral("thread:");

bool soltar(ModeloDoKanban &modelo,
            const QMimeData *dados,
            int coluna,
            const std::optional<QString> &antesDe);
// Starts a drag of the text from `origem`, with the title drawn as its preview.
void arrastar(QWidget *origem, const QString &texto, const QString &titulo, int largura);

} // namespace SolturaNoQuadro

// One thread card. Built again only when the values it shows change.
class CartaoDoKanban final : public QFrame
{
    Q_OBJECT

public:
    struct Valores
    {
        Kanban::Cartao cartao;
        int coluna = 0;
        bool emFoco = false;
        bool renomeando = false;

        bool operator==(const Valores &) const = default;
    };

    CartaoDoKanban(ModeloDoKanban &modelo, const Valores &valores, QWidget *parent = nullptr);

    void definir(const Valores &valores);
    const Valores &valores() const { return m_valores; }

    // How many times any card was built (tests watch the redraws).
    static int construcoes;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void construir();

    ModeloDoKanban &m_modelo;
    Valores m_valores;
    bool m_soltandoAqui = false;
    std::optional<QPoint> m_inicioDoArrasto;
};
