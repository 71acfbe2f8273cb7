#include "gui/mainwindow/screens/TelaDeEtiquetas.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

// ---------------------------------------------------------------- the rows

// One row of the list: the new tag's field, a tag, or the rename field in a tag's place.
class ModeloDaTelaDeEtiquetas final : public QAbstractListModel
{
public:
    enum class Tipo { novo, etiqueta, campo };
    struct Linha
    {
        Tipo tipo = Tipo::etiqueta;
        Etiquetas::Etiqueta etiqueta;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &pai = {}) const override
    {
        return pai.isValid() ? 0 : int(m_linhas.size());
    }
    QVariant data(const QModelIndex &index, int papel) const override
    {
        if (papel == Qt::AccessibleTextRole && index.row() < m_linhas.size())
            return QStringLiteral("#") + m_linhas.at(index.row()).etiqueta.nome;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }
    const Linha &linha(int i) const { return m_linhas.at(i); }
    const QList<Linha> &linhas() const { return m_linhas; }
    void definir(QList<Linha> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    void mudouALinha(int i) { emit dataChanged(index(i), index(i)); }

private:
    QList<Linha> m_linhas;
};

namespace {

// Black at 89 of 255 over the window; the panel places itself, centred both ways.
constexpr qreal kFundoDasEtiquetas = 89 / 255.0;

// A tag's name is written in its colour, made to read on the screen's grounds.
QColor corDaEtiquetaNaTela(const QString &nome)
{
    return Contraste::legivel(CoresDasEtiquetas::paleta().at(CoresDasEtiquetas::indice(nome)).cor,
                              QGuiApplication::palette());
}

QColor laranjaDaTelaDeEtiquetas()
{
    for (const CoresDasEtiquetas::Cor &c : CoresDasEtiquetas::paleta()) {
        if (c.nome == QLatin1String("laranja"))
            return c.cor;
    }
    return QColor(255, 149, 0);
}

QString usosDaEtiqueta(int usos)
{
    return usos != 0 ? trPlural(usos,
                                QStringLiteral("%@ tarefa"),
                                QStringLiteral("%@ tarefas"),
                                QString::number(usos))
                     : traduzido(QStringLiteral("sem uso"));
}

QString avisoDeExclusaoDaEtiqueta(int usos)
{
    return usos < 1
               ? traduzido(QStringLiteral("d de novo apaga."))
               : trPlural(
                   usos,
                   QStringLiteral("d de novo tira a etiqueta de %@ tarefa — a tarefa fica."),
                   QStringLiteral("d de novo tira a etiqueta de %@ tarefas — as tarefas ficam."),
                   QString::number(usos));
}

// The description field: Return saves, Alt+Return breaks the line; it grows from two lines
// to six.
class DescricaoDaEtiqueta final : public QPlainTextEdit
{
public:
    DescricaoDaEtiqueta(ModeloDasEtiquetas &modelo, QWidget *pai)
        : QPlainTextEdit(pai)
        , m_modelo(modelo)
    {
        setObjectName(QStringLiteral("descricaoDaEtiqueta"));
        setTabChangesFocus(true);
        setPlaceholderText(
            traduzido(QStringLiteral("para que serve — o agente lê isto para acertar a etiqueta")));
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool retorno = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (retorno && !(e->modifiers() & Qt::AltModifier)) {
            ModeloDasEtiquetas *m = &m_modelo;
            // Saving closes this field: not under its own handler.
            QTimer::singleShot(0, m, [m] { m->confirmarDescricaoDeEtiqueta(); });
            return;
        }
        if (retorno) {
            insertPlainText(QStringLiteral("\n"));
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

private:
    ModeloDasEtiquetas &m_modelo;
};

} // namespace

// Draws the rows, places the two fields as persistent editors and turns clicks into the
// model's operations.
class DelegadoDaTelaDeEtiquetas final : public QStyledItemDelegate
{
public:
    DelegadoDaTelaDeEtiquetas(ModeloDasEtiquetas &modelo,
                              ModeloDaTelaDeEtiquetas &linhas,
                              double escala,
                              QObject *pai)
        : QStyledItemDelegate(pai)
        , m_modelo(modelo)
        , m_linhas(linhas)
        , m_escala(escala)
    {}

    QFont fonte(const QWidget *w, qreal pontos, QFont::Weight peso = QFont::Normal) const
    {
        return CardParts::fonte(w, pontos * m_escala, peso);
    }

    bool destacada(const Etiquetas::Etiqueta &e) const
    {
        return m_modelo.etiquetaEmFoco() == e.nome;
    }
    bool comPaleta(const Etiquetas::Etiqueta &e) const
    {
        return destacada(e) && !m_modelo.editandoEtiqueta()
               && m_modelo.descrevendoEtiqueta() != e.nome;
    }
    bool descrevendo(const Etiquetas::Etiqueta &e) const
    {
        return m_modelo.descrevendoEtiqueta() == e.nome;
    }

    int alturaDoCampo(const QWidget *w) const { return QFontMetrics(fonte(w, 13)).height() + 6; }
    int alturaDaDescricao(const QWidget *w) const
    {
        const int linhas
            = std::clamp(int(m_modelo.textoDaDescricao().count(QLatin1Char('\n'))) + 1, 2, 6);
        return linhas * QFontMetrics(fonte(w, 12)).lineSpacing() + 12;
    }

    // The parts of a tag row, top to bottom, for a row `largura` wide.
    struct Partes
    {
        QRect nome;
        QRect paleta;
        QRect descricao;
        QRect aviso;
        int altura = 0;
    };
    Partes partes(const Etiquetas::Etiqueta &e, const QWidget *w, int largura) const
    {
        Partes p;
        const int esquerda = 18;
        const int util = std::max(40, largura - 36);
        int y = 7;
        const int alturaDoNome
            = std::max(QFontMetrics(fonte(w, 13, QFont::DemiBold)).height(), int(9 * m_escala));
        p.nome = QRect(esquerda, y, util, alturaDoNome);
        y += alturaDoNome;
        if (comPaleta(e)) {
            y += 5;
            const int lado = int(14 * m_escala);
            p.paleta = QRect(esquerda + int(18 * m_escala), y, util, lado);
            y += lado;
        }
        if (descrevendo(e)) {
            y += 5;
            p.descricao = QRect(esquerda, y, util, alturaDaDescricao(w));
            y += p.descricao.height();
        } else if (e.descricao && !e.descricao->isEmpty()) {
            y += 5;
            const QFontMetrics fm(fonte(w, 11.5));
            const int h
                = destacada(e)
                      ? fm.boundingRect(QRect(0, 0, util, 100000), Qt::TextWordWrap, *e.descricao)
                            .height()
                      : fm.height();
            p.descricao = QRect(esquerda, y, util, h);
            y += h;
        }
        if (m_modelo.confirmandoExclusaoDeEtiqueta() == e.nome) {
            y += 5;
            const int h = QFontMetrics(fonte(w, 11))
                              .boundingRect(QRect(0, 0, util, 100000),
                                            Qt::TextWordWrap,
                                            avisoDeExclusaoDaEtiqueta(e.usos))
                              .height();
            p.aviso = QRect(esquerda, y, util, h);
            y += h;
        }
        p.altura = y + 7;
        return p;
    }

    QRect circulo(const Partes &p, int i) const
    {
        const int lado = p.paleta.height();
        return QRect(p.paleta.left() + i * (lado + 6), p.paleta.top(), lado, lado);
    }

    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &index) const override
    {
        const QWidget *w = opcao.widget;
        const auto *vista = qobject_cast<const QAbstractItemView *>(w);
        const int largura = vista && vista->viewport()->width() > 0 ? vista->viewport()->width()
                                                                    : TelaDeEtiquetas::kLargura;
        const ModeloDaTelaDeEtiquetas::Linha &l = m_linhas.linha(index.row());
        if (l.tipo != ModeloDaTelaDeEtiquetas::Tipo::etiqueta)
            return QSize(largura, alturaDoCampo(w) + 14);
        return QSize(largura, partes(l.etiqueta, w, largura).altura);
    }

    void
    paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &index) const override
    {
        const QWidget *w = opcao.widget;
        const QRect r = opcao.rect;
        const ModeloDaTelaDeEtiquetas::Linha &l = m_linhas.linha(index.row());
        const QColor destaque = w->palette().color(QPalette::Highlight);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (l.tipo != ModeloDaTelaDeEtiquetas::Tipo::etiqueta) {
            p->fillRect(r, CardParts::comOpacidade(destaque, 0.1));
            p->fillRect(QRect(r.left(), r.top(), 3, r.height()), destaque);
            p->setFont(fonte(w, 13));
            p->setPen(CardParts::tom(w, Tom::terciario));
            p->drawText(QRect(r.left() + 18, r.top() + 7, 20, r.height() - 14),
                        Qt::AlignVCenter | Qt::AlignLeft,
                        QStringLiteral("#"));
            p->restore();
            return;
        }
        const Etiquetas::Etiqueta &e = l.etiqueta;
        const Partes pt = partes(e, w, r.width());
        if (destacada(e)) {
            p->fillRect(r, CardParts::comOpacidade(destaque, 0.18));
            p->fillRect(QRect(r.left(), r.top(), 3, r.height()), destaque);
        }
        p->translate(r.topLeft());
        const QColor cor = corDaEtiquetaNaTela(e.nome);
        const int ponto = int(9 * m_escala);
        p->setPen(Qt::NoPen);
        p->setBrush(cor);
        p->drawEllipse(QRectF(pt.nome.left(), pt.nome.center().y() - ponto / 2.0, ponto, ponto));
        const QFont fonteDoNome = fonte(w, 13, destacada(e) ? QFont::DemiBold : QFont::Normal);
        p->setFont(fonteDoNome);
        p->setPen(cor);
        const QRect areaDoNome = pt.nome.adjusted(ponto + 9, 0, 0, 0);
        const QString usos = usosDaEtiqueta(e.usos);
        const QFont fonteDosUsos = fonte(w, 11);
        const int larguraDosUsos = QFontMetrics(fonteDosUsos).horizontalAdvance(usos);
        p->drawText(areaDoNome.adjusted(0, 0, -(larguraDosUsos + 10), 0),
                    Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(fonteDoNome)
                        .elidedText(QStringLiteral("#") + e.nome,
                                    Qt::ElideRight,
                                    areaDoNome.width() - larguraDosUsos - 10));
        p->setFont(fonteDosUsos);
        p->setPen(CardParts::tom(w, Tom::terciario));
        p->drawText(pt.nome, Qt::AlignVCenter | Qt::AlignRight, usos);
        if (!pt.paleta.isNull()) {
            const int atual = CoresDasEtiquetas::indice(e.nome);
            const QList<CoresDasEtiquetas::Cor> &paleta = CoresDasEtiquetas::paleta();
            for (int i = 0; i < int(paleta.size()); ++i) {
                const QRectF c = QRectF(circulo(pt, i));
                p->setPen(Qt::NoPen);
                p->setBrush(paleta.at(i).cor);
                p->drawEllipse(c);
                if (i == atual) {
                    p->setBrush(Qt::NoBrush);
                    p->setPen(
                        QPen(CardParts::comOpacidade(CardParts::tom(w, Tom::primario), 0.9), 2));
                    p->drawEllipse(c.adjusted(1, 1, -1, -1));
                }
            }
        }
        if (!descrevendo(e) && !pt.descricao.isNull()) {
            p->setFont(fonte(w, 11.5));
            p->setPen(CardParts::tom(w, Tom::secundario));
            if (destacada(e))
                p->drawText(
                    pt.descricao, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, *e.descricao);
            else
                p->drawText(pt.descricao,
                            Qt::AlignLeft | Qt::AlignTop,
                            QFontMetrics(p->font()).elidedText(
                                e.descricao->simplified(), Qt::ElideRight, pt.descricao.width()));
        }
        if (!pt.aviso.isNull()) {
            p->setFont(fonte(w, 11));
            p->setPen(laranjaDaTelaDeEtiquetas());
            p->drawText(pt.aviso,
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                        avisoDeExclusaoDaEtiqueta(e.usos));
        }
        p->restore();
    }

    QWidget *createEditor(QWidget *pai,
                          const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        const ModeloDaTelaDeEtiquetas::Linha &l = m_linhas.linha(index.row());
        ModeloDasEtiquetas *m = &m_modelo;
        if (l.tipo == ModeloDaTelaDeEtiquetas::Tipo::etiqueta) {
            auto *campo = new DescricaoDaEtiqueta(m_modelo, pai);
            campo->setFont(fonte(pai, 12));
            campo->setPlainText(m_modelo.textoDaDescricao());
            campo->moveCursor(QTextCursor::End);
            const int linha = index.row();
            ModeloDaTelaDeEtiquetas *linhas = &m_linhas;
            auto *eu = const_cast<DelegadoDaTelaDeEtiquetas *>(this);
            connect(campo, &QPlainTextEdit::textChanged, campo, [m, campo, linhas, linha, eu] {
                m->setTextoDaDescricao(campo->toPlainText());
                if (linha < linhas->rowCount())
                    emit eu->sizeHintChanged(linhas->index(linha));
            });
            return campo;
        }
        auto *campo = new QLineEdit(pai);
        campo->setObjectName(QStringLiteral("campo-de-etiqueta"));
        campo->setFrame(false);
        campo->setFont(fonte(pai, 13));
        QPalette semFundo = campo->palette();
        semFundo.setColor(QPalette::Base, Qt::transparent);
        campo->setPalette(semFundo);
        campo->setPlaceholderText(traduzido(l.tipo == ModeloDaTelaDeEtiquetas::Tipo::novo
                                                ? QStringLiteral("nome da etiqueta nova")
                                                : QStringLiteral("novo nome")));
        campo->setText(m_modelo.textoDaEtiqueta());
        connect(campo, &QLineEdit::textEdited, campo, [m](const QString &t) {
            m->setTextoDaEtiqueta(t);
        });
        connect(campo, &QLineEdit::returnPressed, campo, [m] {
            // Confirming closes this field: not under its own handler.
            QTimer::singleShot(0, m, [m] { m->confirmarEdicaoDeEtiqueta(); });
        });
        return campo;
    }
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor,
                              const QStyleOptionViewItem &opcao,
                              const QModelIndex &index) const override
    {
        const ModeloDaTelaDeEtiquetas::Linha &l = m_linhas.linha(index.row());
        const QRect r = opcao.rect;
        if (l.tipo == ModeloDaTelaDeEtiquetas::Tipo::etiqueta) {
            const Partes pt = partes(l.etiqueta, opcao.widget, r.width());
            editor->setGeometry(pt.descricao.translated(r.topLeft()));
            return;
        }
        editor->setGeometry(
            QRect(r.left() + 18 + 20, r.top() + 7, r.width() - 36 - 20, r.height() - 14));
    }
    // The fields keep their own keys: Return, Esc and Tab come from the window's dispatcher.
    bool eventFilter(QObject *, QEvent *) override { return false; }

    bool editorEvent(QEvent *evento,
                     QAbstractItemModel *,
                     const QStyleOptionViewItem &opcao,
                     const QModelIndex &index) override
    {
        if (evento->type() != QEvent::MouseButtonPress)
            return false;
        const ModeloDaTelaDeEtiquetas::Linha &l = m_linhas.linha(index.row());
        if (l.tipo != ModeloDaTelaDeEtiquetas::Tipo::etiqueta)
            return true;
        const QPoint em
            = static_cast<QMouseEvent *>(evento)->position().toPoint() - opcao.rect.topLeft();
        const Partes pt = partes(l.etiqueta, opcao.widget, opcao.rect.width());
        const QString nome = l.etiqueta.nome;
        ModeloDasEtiquetas *m = &m_modelo;
        int cor = -1;
        if (!pt.paleta.isNull()) {
            for (int i = 0; i < int(CoresDasEtiquetas::paleta().size()); ++i) {
                if (circulo(pt, i).contains(em))
                    cor = i;
            }
        }
        // The row is rebuilt by either: not under the view's own handler.
        QTimer::singleShot(0, m, [m, nome, cor] {
            if (cor >= 0)
                m->pintarEtiqueta(nome, cor);
            else
                m->setEtiquetaEmFoco(nome);
        });
        return true;
    }

    bool helpEvent(QHelpEvent *evento,
                   QAbstractItemView *vista,
                   const QStyleOptionViewItem &opcao,
                   const QModelIndex &index) override
    {
        const ModeloDaTelaDeEtiquetas::Linha &l = m_linhas.linha(index.row());
        if (l.tipo == ModeloDaTelaDeEtiquetas::Tipo::etiqueta) {
            const Partes pt = partes(l.etiqueta, opcao.widget, opcao.rect.width());
            const QPoint em = evento->pos() - opcao.rect.topLeft();
            for (int i = 0; !pt.paleta.isNull() && i < int(CoresDasEtiquetas::paleta().size());
                 ++i) {
                if (circulo(pt, i).contains(em)) {
                    // The palette's name as stored.
                    QToolTip::showText(
                        evento->globalPos(), CoresDasEtiquetas::paleta().at(i).nome, vista);
                    return true;
                }
            }
        }
        QToolTip::hideText();
        return true;
    }

private:
    ModeloDasEtiquetas &m_modelo;
    ModeloDaTelaDeEtiquetas &m_linhas;
    double m_escala;
};

// ---------------------------------------------------------------- the screen

TelaDeEtiquetas::TelaDeEtiquetas(ModeloDasEtiquetas &modelo, double escala, QWidget *parent)
    : CamadaFlutuante(kFundoDasEtiquetas, 0, parent)
    , m_modelo(modelo)
    , m_escala(escala)
{
    setObjectName(QStringLiteral("telaDeEtiquetas"));
    auto *cartao = new CardParts::Cartao(CardParts::Fundo::opaco, this);
    cartao->setObjectName(QStringLiteral("painel"));
    auto *sombra = new QGraphicsDropShadowEffect(cartao);
    sombra->setColor(QColor(0, 0, 0, 89));
    sombra->setBlurRadius(26);
    sombra->setOffset(0, 10);
    cartao->setGraphicsEffect(sombra);
    auto *coluna = usarCartao(cartao, traduzido(QStringLiteral("Etiquetas")));
    connect(this, &CamadaFlutuante::clicouFora, this, [this] {
        ModeloDasEtiquetas *m = &m_modelo;
        // Closing takes this screen away: not under its own handler.
        QTimer::singleShot(0, m, [m] { m->fecharEtiquetas(); });
    });

    auto *cabeca = Disposicao::emLinha(nullptr, {18, 15, 18, 10}, 7);
    cabeca->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("tag"), 11 * escala, CardParts::tom(this, Tom::terciario), painel()));
    auto *titulo = new QLabel(traduzido(QStringLiteral("ETIQUETAS")), painel());
    titulo->setObjectName(QStringLiteral("titulo"));
    QFont fonteDoTitulo = CardParts::fonte(this, 10 * escala, QFont::DemiBold);
    fonteDoTitulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    titulo->setFont(fonteDoTitulo);
    CardParts::pintar(titulo, CardParts::tom(this, Tom::terciario));
    cabeca->addWidget(titulo);
    m_contagem = new QLabel(painel());
    m_contagem->setObjectName(QStringLiteral("contagem"));
    const QFont mono = FonteFixa::emPixels(this, 10.5 * escala);
    m_contagem->setFont(mono);
    CardParts::pintar(m_contagem, CardParts::tom(this, Tom::terciario));
    cabeca->addWidget(m_contagem);
    cabeca->addStretch(1);
    coluna->addLayout(cabeca);

    m_linhaDaBusca = new QWidget(painel());
    m_linhaDaBusca->setObjectName(QStringLiteral("linhaDaBusca"));
    auto *foraDaBusca = Disposicao::emLinha(m_linhaDaBusca, {14, 0, 14, 8});
    auto *fundoDaBusca = new QWidget(m_linhaDaBusca);
    fundoDaBusca->setObjectName(QStringLiteral("fundoDaBusca"));
    const QColor quaternario = CardParts::comOpacidade(CardParts::tom(this, Tom::quaternario), 0.7);
    fundoDaBusca->setStyleSheet(
        QStringLiteral("#fundoDaBusca { background: rgba(%1, %2, %3, %4); "
                       "border-radius: 7px; }")
            .arg(QString::number(quaternario.red()),
                 QString::number(quaternario.green()),
                 QString::number(quaternario.blue()),
                 QString::number(quaternario.alphaF(), 'g', QLocale::FloatingPointShortest)));
    auto *busca = Disposicao::emLinha(fundoDaBusca, {10, 6, 10, 6}, 7);
    busca->addWidget(new SimbolosDaJanela::Simbolo(QStringLiteral("magnifyingglass"),
                                                   11 * escala,
                                                   CardParts::tom(this, Tom::terciario),
                                                   fundoDaBusca));
    m_busca = new QLineEdit(fundoDaBusca);
    m_busca->setObjectName(QStringLiteral("busca"));
    m_busca->setFrame(false);
    m_busca->setFont(CardParts::fonte(this, 13 * escala));
    m_busca->setPlaceholderText(traduzido(QStringLiteral("buscar etiqueta…")));
    // The row's own background shows through (its style sheet would paint the field white).
    m_busca->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    busca->addWidget(m_busca, 1);
    foraDaBusca->addWidget(fundoDaBusca);
    coluna->addWidget(m_linhaDaBusca);
    coluna->addWidget(CardParts::divisor(painel()));

    m_linhas = new ModeloDaTelaDeEtiquetas(this);
    m_delegado = new DelegadoDaTelaDeEtiquetas(m_modelo, *m_linhas, escala, this);
    m_lista = new QListView(painel());
    m_lista->setObjectName(QStringLiteral("listaDeEtiquetas"));
    m_lista->setModel(m_linhas);
    m_lista->setItemDelegate(m_delegado);
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lista->setResizeMode(QListView::Adjust);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setMouseTracking(true);
    m_lista->viewport()->setAutoFillBackground(false);
    m_lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_lista->setContentsMargins(0, 4, 0, 4);
    coluna->addWidget(m_lista);
    m_vazio
        = CardParts::rotulo(QString(), 12 * escala, CardParts::tom(this, Tom::terciario), painel());
    m_vazio->setObjectName(QStringLiteral("vazio"));
    m_vazio->setWordWrap(true);
    m_vazio->setAlignment(Qt::AlignCenter);
    m_vazio->setContentsMargins(18, 16, 18, 16);
    coluna->addWidget(m_vazio);
    coluna->addWidget(CardParts::divisor(painel()));

    auto *margens = Disposicao::emLinha(nullptr, {18, 10, 18, 10});
    // The nine hints wrap onto a second row where the keys' names and captions are longer than
    // the card is wide, instead of being cut.
    auto *rodape = new QWidget(painel());
    rodape->setObjectName(QStringLiteral("dicasDoRodape"));
    auto *fluxo = new FluxoDeChips(8, rodape);
    const std::pair<const char *, const char *> dicas[] = {
        {"j k", "anda"},
        {"/", "busca"},
        {"⏎", "tarefas"},
        {"c", "renomeia"},
        {"e", "descreve"},
        {"p", "cor"},
        {"n", "nova"},
        {"d d", "apaga"},
        {"esc", "fecha"},
    };
    for (const auto &[tecla, rotulo] : dicas)
        fluxo->addWidget(CardParts::dica(
            QString::fromUtf8(tecla), traduzido(QString::fromUtf8(rotulo)), rodape));
    margens->addWidget(rodape, 1);
    coluna->addLayout(margens);

    connect(m_busca, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_modelo.setBuscaDeEtiquetas(t);
    });
    connect(&m_modelo, &ModeloDasEtiquetas::mudou, this, &TelaDeEtiquetas::aoMudar);
    connect(
        &m_modelo, &ModeloDasEtiquetas::anunciou, this, [this] { m_lista->viewport()->update(); });
    connect(m_delegado, &QAbstractItemDelegate::sizeHintChanged, this, [this] {
        m_lista->doItemsLayout();
        dimensionarLista();
    });
    reconstruir();
    atualizarBusca(false);
}

TelaDeEtiquetas::~TelaDeEtiquetas() = default;

QLineEdit *TelaDeEtiquetas::campoDaEtiqueta() const
{
    // A field of a row gone is hidden at once and deleted later.
    for (QLineEdit *c : m_lista->findChildren<QLineEdit *>(QStringLiteral("campo-de-etiqueta"))) {
        if (!c->isHidden())
            return c;
    }
    return nullptr;
}

QWidget *TelaDeEtiquetas::campoDaDescricao() const
{
    for (QPlainTextEdit *c :
         m_lista->findChildren<QPlainTextEdit *>(QStringLiteral("descricaoDaEtiqueta"))) {
        if (!c->isHidden())
            return c;
    }
    return nullptr;
}

QStringList TelaDeEtiquetas::linhas() const
{
    QStringList out;
    for (const ModeloDaTelaDeEtiquetas::Linha &l : m_linhas->linhas()) {
        switch (l.tipo) {
        case ModeloDaTelaDeEtiquetas::Tipo::novo:
            out.append(QStringLiteral("novo"));
            break;
        case ModeloDaTelaDeEtiquetas::Tipo::etiqueta:
            out.append(QStringLiteral("etiqueta:") + l.etiqueta.nome);
            break;
        case ModeloDaTelaDeEtiquetas::Tipo::campo:
            out.append(QStringLiteral("campo:") + l.etiqueta.nome);
            break;
        }
    }
    return out;
}

void TelaDeEtiquetas::aoMudar(ModeloDasEtiquetas::Campo campo)
{
    using Campo = ModeloDasEtiquetas::Campo;
    switch (campo) {
    case Campo::todasAsEtiquetasDaGestao:
    case Campo::editandoEtiqueta:
    case Campo::descrevendoEtiqueta:
        reconstruir();
        break;
    case Campo::buscaDeEtiquetas:
        if (m_busca->text() != m_modelo.buscaDeEtiquetas())
            m_busca->setText(m_modelo.buscaDeEtiquetas());
        reconstruir();
        atualizarBusca(false);
        break;
    case Campo::buscandoEtiquetas:
        atualizarBusca(true);
        break;
    case Campo::textoDaEtiqueta:
        if (QLineEdit *c = campoDaEtiqueta(); c && c->text() != m_modelo.textoDaEtiqueta())
            c->setText(m_modelo.textoDaEtiqueta());
        break;
    case Campo::textoDaDescricao:
        if (auto *d = static_cast<QPlainTextEdit *>(campoDaDescricao());
            d && d->toPlainText() != m_modelo.textoDaDescricao())
            d->setPlainText(m_modelo.textoDaDescricao());
        break;
    case Campo::etiquetaEmFoco:
    case Campo::confirmandoExclusaoDeEtiqueta:
        // The highlighted and warned rows change height.
        m_lista->doItemsLayout();
        dimensionarLista();
        {
            QModelIndex emFoco;
            if (const std::optional<QString> foco = m_modelo.etiquetaEmFoco()) {
                const QList<ModeloDaTelaDeEtiquetas::Linha> &ls = m_linhas->linhas();
                for (qsizetype i = 0; i < ls.size(); ++i) {
                    if (ls.at(i).etiqueta.nome == *foco)
                        emFoco = m_linhas->index(int(i));
                }
            }
            if (emFoco.isValid())
                m_lista->scrollTo(emFoco);
            // The highlighted row is the screen's own, not Qt's current one: a screen reader
            // hears of it when it moves, not when the warning opens on it.
            PapelAcessivel::anunciarItem(m_lista, emFoco, campo == Campo::etiquetaEmFoco);
        }
        m_lista->viewport()->update();
        break;
    default:
        break;
    }
}

void TelaDeEtiquetas::reconstruir()
{
    QWidget *comFoco = QApplication::focusWidget();
    const bool campoTinhaFoco = comFoco && m_lista->isAncestorOf(comFoco);
    QList<ModeloDaTelaDeEtiquetas::Linha> linhas;
    const std::optional<QString> editando = m_modelo.editandoEtiqueta();
    if (editando && editando->isEmpty())
        linhas.append({ModeloDaTelaDeEtiquetas::Tipo::novo, {}});
    const QList<Etiquetas::Etiqueta> listadas = m_modelo.etiquetasDaGestao();
    for (const Etiquetas::Etiqueta &e : listadas) {
        const bool campo = editando && *editando == e.nome;
        linhas.append(
            {campo ? ModeloDaTelaDeEtiquetas::Tipo::campo : ModeloDaTelaDeEtiquetas::Tipo::etiqueta,
             e});
    }
    m_linhas->definir(linhas);
    abrirEditores();
    if (campoTinhaFoco) {
        if (QLineEdit *c = campoDaEtiqueta())
            c->setFocus(Qt::OtherFocusReason);
        else if (QWidget *d = campoDaDescricao())
            d->setFocus(Qt::OtherFocusReason);
    }

    const QString busca = m_modelo.buscaDeEtiquetas();
    QString vazio;
    if (listadas.isEmpty()) {
        if (!busca.isEmpty())
            vazio = ::tr(QStringLiteral("Nenhuma etiqueta com “%@”."), busca);
        else if (!editando)
            vazio = traduzido(QStringLiteral(
                "Nenhuma etiqueta ainda. Escreva #algo numa tarefa, ou crie aqui com \"n\"."));
    }
    m_vazio->setText(vazio);
    m_vazio->setVisible(!vazio.isEmpty());
    atualizarCabecalho();
    dimensionarLista();
}

void TelaDeEtiquetas::abrirEditores()
{
    const QList<ModeloDaTelaDeEtiquetas::Linha> &ls = m_linhas->linhas();
    for (qsizetype i = 0; i < ls.size(); ++i) {
        const ModeloDaTelaDeEtiquetas::Linha &l = ls.at(i);
        const bool campo = l.tipo != ModeloDaTelaDeEtiquetas::Tipo::etiqueta;
        const bool descricao = !campo && m_modelo.descrevendoEtiqueta() == l.etiqueta.nome;
        if (!campo && !descricao)
            continue;
        m_lista->openPersistentEditor(m_linhas->index(int(i)));
        if (descricao) {
            // Its keyboard comes on the next turn, once it is laid out.
            QPointer<QWidget> d(campoDaDescricao());
            QTimer::singleShot(0, this, [d] {
                if (d)
                    d->setFocus(Qt::OtherFocusReason);
            });
        }
    }
}

void TelaDeEtiquetas::atualizarCabecalho()
{
    const int todas = int(m_modelo.todasAsEtiquetasDaGestao().size());
    m_contagem->setText(m_modelo.buscaDeEtiquetas().isEmpty()
                            ? QString::number(todas)
                            : ::tr(QStringLiteral("%@ de %@"),
                                   QString::number(m_modelo.etiquetasDaGestao().size()),
                                   QString::number(todas)));
}

void TelaDeEtiquetas::atualizarBusca(bool focar)
{
    const bool antes = m_linhaDaBusca->isVisibleTo(this);
    const bool mostrar = m_modelo.buscandoEtiquetas() || !m_modelo.buscaDeEtiquetas().isEmpty();
    m_linhaDaBusca->setVisible(mostrar);
    if (mostrar && (!antes || focar) && m_modelo.buscandoEtiquetas()) {
        m_busca->setFocus(Qt::OtherFocusReason);
        QPointer<QLineEdit> campo(m_busca);
        QTimer::singleShot(0, this, [campo] {
            if (campo)
                campo->setFocus(Qt::OtherFocusReason);
        });
    } else if (focar && !m_modelo.buscandoEtiquetas() && m_busca->hasFocus()) {
        m_busca->clearFocus();
    }
    posicionarPainel();
}

void TelaDeEtiquetas::focarCampo()
{
    if (QLineEdit *c = campoDaEtiqueta())
        c->setFocus(Qt::OtherFocusReason);
    QPointer<TelaDeEtiquetas> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (!eu)
            return;
        if (QLineEdit *c = eu->campoDaEtiqueta())
            c->setFocus(Qt::OtherFocusReason);
    });
}

void TelaDeEtiquetas::dimensionarLista()
{
    QStyleOptionViewItem opcao;
    opcao.initFrom(m_lista);
    opcao.widget = m_lista;
    opcao.rect = QRect(0, 0, kLargura, 0);
    int altura = 8;
    for (int i = 0; i < m_linhas->rowCount() && altura < kAlturaMaximaDaLista; ++i)
        altura += m_delegado->sizeHint(opcao, m_linhas->index(i)).height();
    m_lista->setFixedHeight(m_linhas->rowCount() == 0 ? 0 : std::min(altura, kAlturaMaximaDaLista));
    m_lista->setVerticalScrollBarPolicy(altura > kAlturaMaximaDaLista ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    posicionarPainel();
}

void TelaDeEtiquetas::posicionarPainel()
{
    CardParts::dimensionar(painel(), kLargura);
    painel()->move((width() - painel()->width()) / 2,
                   std::max(0, (height() - painel()->height()) / 2));
}

void TelaDeEtiquetas::showEvent(QShowEvent *evento)
{
    CamadaFlutuante::showEvent(evento);
    atualizarBusca(true);
}
