#include "gui/references/ListaDosAnexos.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "base/config/Traducao.h"
#include "base/references/AnexosDaThread.h"
#include "gui/contacts/MarcaDoContato.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

constexpr int kMargemDaLinhaDeAnexo = 12;
constexpr int kAlturaNaLinhaDeAnexo = 6;
constexpr int kLadoDoIconeDoAnexo = 18;
constexpr int kEspacoNaLinhaDeAnexo = 8;

// The lines of one row's text column, top to bottom; empty ones are not drawn.
struct TextosDaLinhaDeAnexo
{
    QString projeto;
    QString detalhe;
    QString origem;
};

TextosDaLinhaDeAnexo textosDaLinhaDeAnexo(const AnexosDaThread &m, const AnexosDaThread::Anexo &a)
{
    TextosDaLinhaDeAnexo t;
    if (!m.soDoProjeto() && !a.projeto.isEmpty())
        t.projeto = a.projeto;
    if (a.contato) {
        const Contato &c = *a.contato;
        t.detalhe = Contato::rotulo(c.tipo()) + QStringLiteral(" · ")
                    + c.telefoneLegivel().value_or(c.endereco.value_or(QString()));
    } else if (a.link) {
        t.detalhe = LinksDoProjeto::site(a.link->endereco);
    }
    if (a.origem != QLatin1String("reference"))
        t.origem = traduzido(a.origem);
    return t;
}

QFont fonteDoProjetoNaLinha(const QWidget *w)
{
    return CardParts::fonte(w, 10.5, QFont::DemiBold);
}
QFont fonteDoNomeNaLinha(const QWidget *w, bool focada)
{
    return CardParts::fonte(w, 12, focada ? QFont::DemiBold : QFont::Normal);
}
QFont fonteDoDetalheNaLinha(const QWidget *w)
{
    return CardParts::fonte(w, 10.5);
}
QFont fonteDaOrigemNaLinha(const QWidget *w)
{
    return CardParts::fonte(w, 10);
}

// The rename field is a little taller than the name it replaces.
constexpr int kSobraDoCampoDoNome = 4;

} // namespace

ModeloDosAnexos::ModeloDosAnexos(AnexosDaThread &anexos, QObject *parent)
    : QAbstractListModel(parent)
    , m_anexos(anexos)
{
    connect(&m_anexos, &AnexosDaThread::listaMudou, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ModeloDosAnexos::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_anexos.filtrados().size());
}

QVariant ModeloDosAnexos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_anexos.filtrados().size())
        return {};
    const AnexosDaThread::Anexo &a = m_anexos.filtrados().at(indice.row());
    if (papel == Qt::DisplayRole)
        return a.nome();
    if (papel == Qt::UserRole)
        return a.url;
    return {};
}

DelegadoDosAnexos::DelegadoDosAnexos(AnexosDaThread &anexos, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_anexos(anexos)
{}

QSize DelegadoDosAnexos::sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &i) const
{
    const QWidget *w = opcao.widget;
    if (!w || i.row() >= m_anexos.filtrados().size())
        return {};
    const AnexosDaThread::Anexo &a = m_anexos.filtrados().at(i.row());
    const TextosDaLinhaDeAnexo t = textosDaLinhaDeAnexo(m_anexos, a);
    int altura = QFontMetrics(fonteDoNomeNaLinha(w, true)).height();
    if (m_anexos.renomeando() == a.url)
        altura += kSobraDoCampoDoNome;
    int linhas = 1;
    if (!t.projeto.isEmpty()) {
        altura += QFontMetrics(fonteDoProjetoNaLinha(w)).height();
        ++linhas;
    }
    if (a.contato || a.link) {
        altura += QFontMetrics(fonteDoDetalheNaLinha(w)).height();
        ++linhas;
    }
    if (!t.origem.isEmpty()) {
        altura += QFontMetrics(fonteDaOrigemNaLinha(w)).height();
        ++linhas;
    }
    altura += linhas - 1;
    altura = std::max(altura, kLadoDoIconeDoAnexo);
    return {w->width(), altura + 2 * kAlturaNaLinhaDeAnexo};
}

QPoint DelegadoDosAnexos::inicioDoNome(const QWidget *lista, int linha) const
{
    int y = kAlturaNaLinhaDeAnexo;
    if (linha >= 0 && linha < m_anexos.filtrados().size()) {
        if (!textosDaLinhaDeAnexo(m_anexos, m_anexos.filtrados().at(linha)).projeto.isEmpty())
            y += QFontMetrics(fonteDoProjetoNaLinha(lista)).height() + 1;
    }
    return {kMargemDaLinhaDeAnexo + kLadoDoIconeDoAnexo + kEspacoNaLinhaDeAnexo, y};
}

DelegadoDosAnexos::Icone DelegadoDosAnexos::iconeDe(const AnexosDaThread::Anexo &a,
                                                    const QWidget *w)
{
    const QColor destaque = w->palette().color(QPalette::Highlight);
    if (a.contato) {
        const Contato::Tipo tipo = a.contato->tipo();
        return {MarcaDoContato::simbolo(tipo), MarcaDoContato::cor(tipo, w), 13};
    }
    if (a.ehLink())
        return {QStringLiteral("link"), destaque, 13};
    if (a.conteudo)
        return {QStringLiteral("text.bubble"), CardParts::tom(w, CardParts::Tom::secundario), 14};
    if (a.ehPasta)
        return {QStringLiteral("folder.fill"), destaque, 14};
    return {};
}

QStringList DelegadoDosAnexos::linhasDe(int linha) const
{
    if (linha < 0 || linha >= m_anexos.filtrados().size())
        return {};
    const AnexosDaThread::Anexo &a = m_anexos.filtrados().at(linha);
    const TextosDaLinhaDeAnexo t = textosDaLinhaDeAnexo(m_anexos, a);
    QStringList linhas;
    if (!t.projeto.isEmpty())
        linhas.append(t.projeto);
    linhas.append(m_anexos.renomeando() == a.url ? QString() : a.nome());
    if (a.contato || a.link)
        linhas.append(t.detalhe);
    if (!t.origem.isEmpty())
        linhas.append(t.origem);
    return linhas;
}

void DelegadoDosAnexos::paint(QPainter *p,
                              const QStyleOptionViewItem &opcao,
                              const QModelIndex &i) const
{
    const QWidget *w = opcao.widget;
    if (!w || i.row() >= m_anexos.filtrados().size())
        return;
    const AnexosDaThread::Anexo &a = m_anexos.filtrados().at(i.row());
    const bool focada = i.row() == m_anexos.emFoco();
    const QColor destaque = w->palette().color(QPalette::Highlight);
    const QRect r = opcao.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    if (m_anexos.confirmandoExclusao() == a.url)
        p->fillRect(r, CardParts::comOpacidade(CardParts::vermelho(), 0.18));
    else if (focada)
        p->fillRect(r, CardParts::comOpacidade(destaque, m_anexos.naLista() ? 0.25 : 0.12));
    if (focada)
        p->fillRect(QRect(r.left(), r.top(), 3, r.height()), destaque);

    // The icon, centred on the row in its square.
    const QRect icone(r.left() + kMargemDaLinhaDeAnexo,
                      r.top() + (r.height() - kLadoDoIconeDoAnexo) / 2,
                      kLadoDoIconeDoAnexo,
                      kLadoDoIconeDoAnexo);
    if (const Icone i = iconeDe(a, w); !i.simbolo.isEmpty()) {
        const QRectF caixa(QPointF(icone.center()) - QPointF(i.pontos / 2, i.pontos / 2),
                           QSizeF(i.pontos, i.pontos));
        SimbolosDaJanela::desenhar(*p, caixa, i.simbolo, i.cor);
    } else {
        m_anexos.icone(a.url).paint(p, icone);
    }

    const TextosDaLinhaDeAnexo t = textosDaLinhaDeAnexo(m_anexos, a);
    const int x = icone.right() + 1 + kEspacoNaLinhaDeAnexo;
    const int largura = std::max(0, r.right() - kMargemDaLinhaDeAnexo - x);
    int y = r.top() + kAlturaNaLinhaDeAnexo;
    const auto linha =
        [&](const QString &texto, const QFont &fonte, const QColor &cor, Qt::TextElideMode corte) {
            const QFontMetrics medida(fonte);
            p->setFont(fonte);
            p->setPen(cor);
            p->drawText(QRect(x, y, largura, medida.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        medida.elidedText(texto, corte, largura));
            y += medida.height() + 1;
        };
    // Lines under the text column's height are centred with the icon when the row is short.
    if (!t.projeto.isEmpty())
        linha(t.projeto, fonteDoProjetoNaLinha(w), destaque, Qt::ElideRight);
    if (m_anexos.renomeando() == a.url) {
        // The field laid over the row stands here.
        y += QFontMetrics(fonteDoNomeNaLinha(w, true)).height() + kSobraDoCampoDoNome + 1;
    } else {
        linha(a.nome(),
              fonteDoNomeNaLinha(w, focada),
              CardParts::tom(w, CardParts::Tom::primario),
              Qt::ElideMiddle);
    }
    if (a.contato || a.link)
        linha(t.detalhe,
              fonteDoDetalheNaLinha(w),
              CardParts::tom(w, CardParts::Tom::terciario),
              Qt::ElideRight);
    if (!t.origem.isEmpty())
        linha(t.origem,
              fonteDaOrigemNaLinha(w),
              CardParts::tom(w, CardParts::Tom::terciario),
              Qt::ElideLeft);
    p->restore();
}

ListaDosAnexos::ListaDosAnexos(AnexosDaThread &anexos, QWidget *parent)
    : QListView(parent)
    , m_anexos(anexos)
{
    setObjectName(QStringLiteral("listaDosAnexos"));
    PapelAcessivel::definir(this, QAccessible::List, traduzido(QStringLiteral("Arquivos")));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(false);
    // Row heights are measured a batch at a time, as the rows come into view.
    setLayoutMode(QListView::Batched);
    setBatchSize(100);
    setViewportMargins(0, 4, 0, 4);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    m_modelo = new ModeloDosAnexos(anexos, this);
    m_delegado = new DelegadoDosAnexos(anexos, this);
    setModel(m_modelo);
    setItemDelegate(m_delegado);

    connect(&m_anexos, &AnexosDaThread::focoMudou, this, &ListaDosAnexos::aoMudarAFoco);
    connect(&m_anexos, &AnexosDaThread::mudou, this, [this] {
        atualizarCampo();
        viewport()->update();
    });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        m_linhaDoCampo = -1;
        m_campo = nullptr;
        m_suporteDoCampo = nullptr;
        atualizarCampo();
        aoMudarAFoco(m_anexos.emFoco());
    });
    atualizarCampo();
}

int ListaDosAnexos::linhaEm(const QPoint &ponto) const
{
    const QModelIndex i = indexAt(ponto);
    return i.isValid() ? i.row() : -1;
}

void ListaDosAnexos::focar(int linha)
{
    // The model moves by steps; a click is the step from the focused row to this one.
    if (linha >= 0 && linha != m_anexos.emFoco())
        m_anexos.mover(linha - m_anexos.emFoco());
}

void ListaDosAnexos::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    if (evento->button() == Qt::LeftButton)
        focar(linhaEm(evento->position().toPoint()));
}

void ListaDosAnexos::mouseDoubleClickEvent(QMouseEvent *evento)
{
    evento->accept();
    if (evento->button() != Qt::LeftButton)
        return;
    const int linha = linhaEm(evento->position().toPoint());
    if (linha < 0)
        return;
    focar(linha);
    m_anexos.abrirNoApp();
}

void ListaDosAnexos::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
}

void ListaDosAnexos::mouseMoveEvent(QMouseEvent *evento)
{
    evento->accept();
}

void ListaDosAnexos::contextMenuEvent(QContextMenuEvent *evento)
{
    evento->accept();
    const int linha = linhaEm(evento->pos());
    if (linha >= 0)
        emit menuPedido(linha, evento->globalPos());
}

void ListaDosAnexos::aoMudarAFoco(int emFoco)
{
    // An index outside the list is ignored: nothing scrolls.
    if (emFoco < 0 || emFoco >= m_modelo->rowCount())
        return;
    scrollTo(m_modelo->index(emFoco), QAbstractItemView::EnsureVisible);
    viewport()->update();
}

void ListaDosAnexos::atualizarCampo()
{
    int linha = -1;
    if (const std::optional<QUrl> &url = m_anexos.renomeando()) {
        const QList<AnexosDaThread::Anexo> &itens = m_anexos.filtrados();
        for (qsizetype i = 0; i < itens.size(); ++i) {
            if (itens.at(i).url == *url) {
                linha = int(i);
                break;
            }
        }
    }
    if (linha != m_linhaDoCampo) {
        if (m_suporteDoCampo)
            m_suporteDoCampo->hide();
        if (m_linhaDoCampo >= 0 && m_linhaDoCampo < m_modelo->rowCount())
            setIndexWidget(m_modelo->index(m_linhaDoCampo), nullptr);
        m_campo = nullptr;
        m_suporteDoCampo = nullptr;
        m_linhaDoCampo = linha;
        // The row changes height with the field.
        scheduleDelayedItemsLayout();
        if (linha < 0)
            return;
        const AnexosDaThread::Anexo a = m_anexos.filtrados().at(linha);
        auto *suporte = new QWidget;
        suporte->setObjectName(QStringLiteral("campoDoNomeNaLinha"));
        suporte->setAttribute(Qt::WA_TranslucentBackground);
        auto *fila = new QHBoxLayout(suporte);
        const QPoint inicio = m_delegado->inicioDoNome(this, linha);
        fila->setContentsMargins(inicio.x() - 4, inicio.y(), kMargemDaLinhaDeAnexo, 0);
        fila->setSpacing(0);
        fila->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        auto *campo = new QLineEdit(suporte);
        campo->setObjectName(QStringLiteral("campoDoNome"));
        campo->setFrame(false);
        campo->setFont(fonteDoNomeNaLinha(this, true));
        campo->setTextMargins(4, 1, 4, 1);
        const QColor fundo = palette().color(QPalette::Base);
        const QColor borda = palette().color(QPalette::Highlight);
        campo->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1.5px solid %2; "
                                            "border-radius: 4px; }")
                                 .arg(fundo.name(QColor::HexArgb), borda.name(QColor::HexArgb)));
        campo->setText(m_anexos.nomeNovo());
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
            m_anexos.setNomeNovo(texto);
        });
        fila->addWidget(campo, 1);
        const auto [base, extensao] = AnexosDaThread::partesDoNome(a.nome(), a.ehPasta);
        Q_UNUSED(base);
        if (!a.ehLink() && !extensao.isEmpty()) {
            auto *ext = CardParts::rotulo(QStringLiteral(".") + extensao,
                                          12,
                                          CardParts::tom(this, CardParts::Tom::secundario),
                                          suporte);
            ext->setObjectName(QStringLiteral("extensaoDoNome"));
            ext->setContentsMargins(3, 0, 0, 0);
            fila->addWidget(ext, 0, Qt::AlignVCenter);
        }
        fila->addStretch(0);
        setIndexWidget(m_modelo->index(linha), suporte);
        m_suporteDoCampo = suporte;
        m_campo = campo;
        scrollTo(m_modelo->index(linha), QAbstractItemView::EnsureVisible);
        // The field takes the keyboard at once, and again once it is laid out. Losing it while
        // the rename still stands abandons the rename.
        campo->installEventFilter(this);
        focarCampo();
        return;
    }
    if (m_campo && m_campo->text() != m_anexos.nomeNovo())
        m_campo->setText(m_anexos.nomeNovo());
}

bool ListaDosAnexos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::FocusOut) {
        // Another window or a menu in front takes nothing from the field; a click elsewhere
        // in the window gives the rename up, and the file keeps its name.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
            && m_linhaDoCampo >= 0 && m_linhaDoCampo < m_anexos.filtrados().size()
            && m_anexos.renomeando() == m_anexos.filtrados().at(m_linhaDoCampo).url) {
            QTimer::singleShot(0, &m_anexos, [a = &m_anexos, url = *m_anexos.renomeando()] {
                if (a->renomeando() == url)
                    a->desistirDeRenomear();
            });
        }
    }
    return QListView::eventFilter(objeto, evento);
}

void ListaDosAnexos::focarCampo()
{
    QPointer<QLineEdit> campo = m_campo;
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [campo] {
        if (campo && campo->isVisible())
            campo->setFocus(Qt::OtherFocusReason);
    });
}
