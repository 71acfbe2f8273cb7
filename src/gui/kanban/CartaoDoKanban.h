#pragma once

#include <optional>

#include <QFrame>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "base/kanban/Kanban.h"
#include "gui/widgets/InicioDoArrasto.h"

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
// The same at the move where `arrasto` says the drag starts.
void seguir(InicioDoArrasto &arrasto,
            const QMouseEvent *evento,
            QWidget *origem,
            const QString &texto,
            const QString &titulo,
            int largura);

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
        // Read with the card's name: the column it stands in.
        QString nomeDaColuna;

        bool operator==(const Valores &) const = default;
    };

    CartaoDoKanban(ModeloDoKanban &modelo, const Valores &valores, QWidget *parent = nullptr);

    void definir(const Valores &valores);
    const Valores &valores() const { return m_valores; }
    // What the eye reads on the card, in its order.
    static QString nomeAcessivel(const Valores &valores);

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
    InicioDoArrasto m_arrasto;
};

// A card's size without building it, as the column's layout would read it off the card: one
// hidden card of each kind (agent, sending, conversations) gives what lies around the texts,
// and the texts are laid out as its labels lay them out.
class MedidaDoCartao final
{
public:
    MedidaDoCartao(ModeloDoKanban &modelo, QWidget *lista);
    ~MedidaDoCartao();

    // The height the column gives the card at this width, and the least width it asks for.
    int altura(const CartaoDoKanban::Valores &valores, int largura);
    int larguraMinima(const CartaoDoKanban::Valores &valores);

private:
    struct Prova;
    Prova &prova(const CartaoDoKanban::Valores &valores);
    int larguraDoTexto(QLabel *rotulo, const QString &texto);
    int alturaDoTitulo(Prova &p, const QString &titulo, int largura);
    // A label cut short of room asks for its text or for "…", whichever is narrower.
    int larguraCortavel(QLabel *rotulo, const QString &texto);

    ModeloDoKanban &m_modelo;
    QWidget *m_lista;
    QHash<int, Prova *> m_provas;
    // The least width of each text the kinds' labels took, by label.
    QHash<QLabel *, QHash<QString, int>> m_textos;
};
