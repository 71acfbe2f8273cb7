#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRegion>
#include <QWidget>

#include "base/navigation/VisaoDosProjetos.h"

class JanelaDaVista;
class PainelDosProjetos;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTextLayout;
class QThreadPool;
class QToolButton;
class QVBoxLayout;
class SecaoDosProjetos;

// The projects overview's gate, one in every main window over the shared model: it draws the
// panel only while the overview is open and this is the window that opened it (or either
// window is not known yet). The keyboard never comes here; the window's dispatch drives the
// model.
class TelaDeProjetos final : public QWidget
{
    Q_OBJECT

public:
    explicit TelaDeProjetos(VisaoDosProjetos &estado, QWidget *parent = nullptr);

    const std::optional<qint64> &minhaJanela() const { return m_minhaJanela; }
    bool desenhando() const;
    // While drawn.
    PainelDosProjetos *painel() const { return m_painel; }

signals:
    // Whether the panel is drawn changed: the host gives it the window or no room at all.
    void desenhoMudou();

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void atualizar();

    VisaoDosProjetos &m_estado;
    JanelaDaVista *m_vigia = nullptr;
    std::optional<qint64> m_minhaJanela;
    PainelDosProjetos *m_painel = nullptr;
};

// What a card or a row shows of one project, as the painter lays it out.
struct DesenhoDoProjeto
{
    struct Contador
    {
        QString simbolo;
        int numero = 0;
        // "", "laranja" or "destaque".
        QString cor;
        QString dica;
        bool operator==(const Contador &) const = default;
    };
    QString glifo;
    QString nome;
    QString descricao;
    // Capsule badges, in order; the star follows them.
    QStringList selos;
    bool estrela = false;
    QList<Contador> contadores;
    QString atividade;
    bool arquivado = false;

    static DesenhoDoProjeto de(const VisaoDosProjetos::Item &item, const QDateTime &agora);
    // The same, with the glyph palette read once for many items.
    static DesenhoDoProjeto
    de(const VisaoDosProjetos::Item &item, const QDateTime &agora, const QStringList &paleta);
};

// The overview's panel: header with search, archived switch, order and layout; the sections
// as a grid of cards or a list of rows, painted as they scroll into view; the footer.
class PainelDosProjetos final : public QWidget
{
    Q_OBJECT

public:
    explicit PainelDosProjetos(VisaoDosProjetos &estado, QWidget *parent = nullptr);

    QWidget *corpo() const { return m_corpo; }
    QLineEdit *campoDaBusca() const { return m_busca; }
    // "Nenhum projeto ainda." or "Nenhum projeto com esse nome." while no section shows.
    QString textoVazio() const;
    QString contagem() const;
    // The sections as drawn: title, count and each item's name.
    QStringList secoesNaTela() const;
    const QList<QPair<QString, QString>> &dicas() const { return m_dicas; }
    // The card or row of the item at this position of all shown sections, in the panel's
    // coordinates; empty when none.
    QRect retanguloDe(int indice) const;
    // Where the opaque body covers the backdrop whole, in the panel's coordinates: the
    // backdrop is not dimmed there.
    QRegion cobertaPeloCorpo() const;
    // The context menu of one item.
    QMenu *acoes(const VisaoDosProjetos::Item &item, QWidget *pai);
    // The glyph palette, read again at each opening.
    const QStringList &paletaDosGlifos() const { return m_paleta; }
    // A description as a card shows it (two lines, the second cut at the end) or as a row
    // does (one line, cut), at that font and width; kept until the next opening.
    enum class Corte { umaLinha, duasLinhas };
    QStringList
    textosCortados(const QString &texto, const QFont &fonte, qreal largura, Corte corte);
    // Many texts a frame will ask for, cut together on the pool's threads and kept, for those
    // not kept yet.
    struct PedidoDeCorte
    {
        QString texto;
        QFont fonte;
        qreal largura = 0;
        Corte corte = Corte::umaLinha;
    };
    void cortarAdiante(const QList<PedidoDeCorte> &pedidos);
    // A short text's width at that font, as QFontMetricsF gives it; kept until the next
    // opening.
    qreal larguraDe(const QFont &fonte, const QString &texto);
    // One line of text drawn from `baseLinha` in the painter's font and pen, as
    // QPainter::drawText(QPointF, QString) draws it; a plain line's shaped glyphs are kept
    // until the next opening.
    void desenharLinha(QPainter &p, const QPointF &baseLinha, const QString &texto);
    // One line of text in `caixa` with alignment flags alone, as QPainter::drawText(QRectF,
    // int, QString) draws it in the painter's font and pen; a line that fits the box is laid
    // out once and kept until the next opening.
    void desenharNaCaixa(QPainter &p, const QRectF &caixa, int alinhamento, const QString &texto);
    // A card's rounded ground and border over the body's ground, as that section draws it;
    // none when it cannot be copied as drawn.
    const QImage *
    fundoDoCartao(const QSize &tamanho, bool emFoco, bool arquivado, const QWidget &secao);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizar();
    void montarSecoes();
    void montarBlocos();
    void montarVazio();
    void montarRodape();
    void mostrarEmFoco();
    QHash<QString, QStringList> &guardados(const QFont &fonte, qreal largura, Corte corte);
    static QStringList
    cortado(const QString &texto, const QFont &fonte, qreal largura, Corte corte);

    VisaoDosProjetos &m_estado;
    QWidget *m_corpo = nullptr;
    QLabel *m_total = nullptr;
    QLineEdit *m_busca = nullptr;
    QCheckBox *m_arquivados = nullptr;
    QComboBox *m_ordem = nullptr;
    QToolButton *m_grade = nullptr;
    QToolButton *m_lista = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_secoes = nullptr;
    QVBoxLayout *m_pilha = nullptr;
    QLabel *m_vazio = nullptr;
    QWidget *m_rodape = nullptr;
    QList<QPair<QString, QString>> m_dicas;
    QList<SecaoDosProjetos *> m_desenhos;
    // Each section's count, kept with its drawing while the same sections show.
    QList<QLabel *> m_contas;
    QStringList m_titulosMontados;
    QList<VisaoDosProjetos::Item> m_itensDaPaleta;
    QStringList m_paleta;
    struct CortesDeUmaFonte
    {
        QFont fonte;
        qreal largura = 0;
        Corte corte = Corte::umaLinha;
        QHash<QString, QStringList> textos;
    };
    QList<CortesDeUmaFonte> m_cortados;
    struct LargurasDeUmaFonte
    {
        QFont fonte;
        QHash<QString, qreal> textos;
    };
    QList<LargurasDeUmaFonte> m_larguras;
    struct LinhasDeUmaFonte
    {
        QFont fonte;
        int dpi = 0;
        // None: a line drawn as Qt draws it each time.
        QHash<QString, std::optional<QList<QGlyphRun>>> textos;
    };
    QList<LinhasDeUmaFonte> m_linhas;
    struct CaixasDeUmaFonte
    {
        QFont fonte;
        int dpi = 0;
        Qt::LayoutDirection direcao = Qt::LayoutDirectionAuto;
        // Laid out as one line from the box's corner.
        QHash<QString, std::shared_ptr<QTextLayout>> textos;
    };
    QList<CaixasDeUmaFonte> m_caixas;
    QHash<QString, QImage> m_fundos;
    // Cut a frame's texts beside the asking thread.
    QThreadPool *m_ajudantes = nullptr;
    // What the sections were built from, so a change of focus alone only repaints.
    QList<VisaoDosProjetos::Secao> m_montadas;
    bool m_gradeMontada = true;
    bool m_jaMontou = false;
    int m_focoAntes = -1;
};
