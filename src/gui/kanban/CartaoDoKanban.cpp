#include "gui/kanban/CartaoDoKanban.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/kanban/ModeloDoKanban.h"
#include "gui/kanban/CaixaGuardada.h"
#include "gui/kanban/CampoDoCartao.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/kanban/PecaDoQuadro.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloMedido.h"
#include "gui/widgets/SimbolosDaJanela.h"

int CartaoDoKanban::construcoes = 0;

namespace SolturaNoQuadro {

bool soltar(ModeloDoKanban &modelo,
            const QMimeData *dados,
            int coluna,
            const std::optional<QString> &antesDe)
{
    if (!dados || !dados->hasText())
        return false;
    const QString texto = dados->text().split(QLatin1Char('\n')).constFirst();
    if (texto.startsWith(kPrefixoDaTarefa))
        return modelo.transformar(texto.mid(kPrefixoDaTarefa.size()), coluna, antesDe);
    if (!texto.startsWith(kPrefixoDaThread))
        return false;
    const QString chave = texto.mid(kPrefixoDaThread.size());
    if (antesDe && chave == *antesDe)
        return false;
    modelo.mover(chave, coluna, antesDe);
    return true;
}

void arrastar(QWidget *origem, const QString &texto, const QString &titulo, int largura)
{
    auto *dados = new QMimeData;
    dados->setText(texto);
    auto *drag = new QDrag(origem);
    drag->setMimeData(dados);

    QLabel previa;
    previa.setText(titulo);
    previa.setWordWrap(true);
    previa.setFont(EstiloDoQuadro::fonte(13, QFont::Medium));
    previa.setContentsMargins(9, 9, 9, 9);
    previa.setFixedWidth(largura);
    const int duas = previa.fontMetrics().lineSpacing() * 2 + 18;
    previa.setFixedHeight(qMin(previa.heightForWidth(largura), duas));
    QPixmap figura(previa.size() * origem->devicePixelRatioF());
    figura.setDevicePixelRatio(origem->devicePixelRatioF());
    figura.fill(Qt::transparent);
    {
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(origem->palette().color(QPalette::Base));
        p.drawRoundedRect(QRectF(QPointF(), QSizeF(previa.size())), 9, 9);
    }
    previa.render(&figura, QPoint(), QRegion(), QWidget::DrawChildren);
    drag->setPixmap(figura);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

void seguir(InicioDoArrasto &arrasto,
            const QMouseEvent *evento,
            QWidget *origem,
            const QString &texto,
            const QString &titulo,
            int largura)
{
    if (arrasto.comecou(evento))
        arrastar(origem, texto, titulo, largura);
}

} // namespace SolturaNoQuadro

namespace {

// The state chip's rounded fill, drawn as a style sheet draws a 5 px border radius: a style
// sheet on each card's chip cost every card a style of its own to polish and paint with.
class ChipDaSituacao final : public QFrame
{
public:
    ChipDaSituacao(const QColor &fundo, QWidget *parent)
        : QFrame(parent)
        , m_fundo(fundo)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr qreal kRaio = 5;
        const QRectF r(rect());
        QPainterPath caminho;
        caminho.moveTo(r.left() + kRaio, r.top());
        caminho.lineTo(r.right() - kRaio, r.top());
        caminho.arcTo(r.right() - 2 * kRaio, r.top(), 2 * kRaio, 2 * kRaio, 90, -90);
        caminho.lineTo(r.right(), r.bottom() - kRaio);
        caminho.arcTo(r.right() - 2 * kRaio, r.bottom() - 2 * kRaio, 2 * kRaio, 2 * kRaio, 0, -90);
        caminho.lineTo(r.left() + kRaio, r.bottom());
        caminho.arcTo(r.left(), r.bottom() - 2 * kRaio, 2 * kRaio, 2 * kRaio, 270, -90);
        caminho.lineTo(r.left(), r.top() + kRaio);
        caminho.arcTo(r.left(), r.top(), 2 * kRaio, 2 * kRaio, 180, -90);
        caminho.closeSubpath();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(caminho, m_fundo);
    }

private:
    QColor m_fundo;
};

} // namespace

CartaoDoKanban::CartaoDoKanban(ModeloDoKanban &modelo, const Valores &valores, QWidget *parent)
    : QFrame(parent)
    , m_modelo(modelo)
    , m_valores(valores)
{
    setAcceptDrops(true);
    // The card fills its slot, which is as tall as the card asks for its width: a card kept to
    // its size hint would lay its title out at the title's preferred width, often in fewer
    // lines than the card's width gives it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    PecaDoQuadro::montar(this, m_valores, [this] { construir(); });
}

void CartaoDoKanban::definir(const Valores &valores)
{
    PecaDoQuadro::definir(this, m_valores, valores, [this] { construir(); });
}

QString CartaoDoKanban::nomeAcessivel(const Valores &valores)
{
    const Kanban::Cartao &c = valores.cartao;
    QStringList partes{c.titulo};
    if (!valores.nomeDaColuna.isEmpty())
        partes << valores.nomeDaColuna;
    partes << EstiloDoQuadro::rotulo(c.situacao);
    if (c.demandas >= 2)
        partes << trPlural(c.demandas,
                           QStringLiteral("%@ demanda"),
                           QStringLiteral("%@ demandas"),
                           QString::number(c.demandas));
    if (!c.quando.isEmpty())
        partes << c.quando;
    if (c.agente)
        partes << *c.agente;
    partes << c.id;
    return partes.join(QStringLiteral(", "));
}

void CartaoDoKanban::construir()
{
    ++construcoes;
    // Children go later: the rebuild may come from a click or drop on one of them.
    const QList<QWidget *> antigos = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *filho : antigos) {
        filho->hide();
        filho->deleteLater();
    }
    delete layout();
    // Children made on a card already shown are hidden until shown, and a layout leaves hidden
    // widgets out: the card, measured and placed at once by its column, would be as tall as its
    // margins. They are shown as they are made.
    const auto mostrarOsNovos = qScopeGuard([this, &antigos] {
        for (QWidget *filho : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!antigos.contains(filho))
                filho->show();
    });
    const Kanban::Cartao &c = m_valores.cartao;
    setAccessibleName(nomeAcessivel(m_valores));

    auto *pilha = new QVBoxLayout(this);
    if (m_valores.renomeando) {
        pilha->setContentsMargins(0, 0, 0, 0);
        pilha->addWidget(new CampoDoCartao(
            c.titulo,
            QStringLiteral("Título da thread"),
            [m = &m_modelo](const QString &texto) { m->definirTextoDoTitulo(texto); },
            this));
        update();
        return;
    }
    const QColor secundaria = EstiloDoQuadro::secundaria(palette());
    const auto rotulo = [this](const QString &texto, const QFont &fonte, const QColor &cor) {
        auto *l = new RotuloMedido(texto, this);
        l->setFont(fonte);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
        return l;
    };
    pilha->setContentsMargins(10, 9, 10, 9);
    pilha->setSpacing(6);

    auto *ident = new QHBoxLayout;
    ident->setSpacing(6);
    QLabel *id = rotulo(c.id, EstiloDoQuadro::fonte(10.5, QFont::Normal, true), secundaria);
    id->setObjectName(QStringLiteral("idDoCartao"));
    ident->addWidget(id);
    ident->addStretch(1);
    if (c.agente) {
        QLabel *agente = rotulo(*c.agente, EstiloDoQuadro::fonte(10.5), secundaria);
        agente->setObjectName(QStringLiteral("agenteDoCartao"));
        ident->addWidget(agente);
    }
    pilha->addLayout(ident);

    QLabel *titulo = rotulo(c.titulo,
                            EstiloDoQuadro::fonte(13, QFont::Medium),
                            c.arquivada ? secundaria : palette().color(QPalette::WindowText));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setWordWrap(true);
    // Three lines at most, the first three: a longer title is cut under its third line.
    titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titulo->setMaximumHeight(titulo->fontMetrics().lineSpacing() * 3 + 2);
    pilha->addWidget(titulo);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(8);
    const QColor corDaSituacao = EstiloDoQuadro::corDaSituacao(c.situacao, palette());
    QColor fundo = corDaSituacao;
    fundo.setAlphaF(0.12);
    auto *chip = new ChipDaSituacao(fundo, this);
    chip->setObjectName(QStringLiteral("situacao"));
    auto *linhaDoChip = Disposicao::emLinha(chip, {6, 2, 6, 2}, 4);
    if (c.situacao == Kanban::Situacao::enviando) {
        auto *girando = new QProgressBar(chip);
        girando->setObjectName(QStringLiteral("enviando"));
        girando->setRange(0, 0);
        girando->setTextVisible(false);
        girando->setFixedSize(12, 6);
        linhaDoChip->addWidget(girando);
    } else {
        linhaDoChip->addWidget(
            new SimbolosDaJanela::Simbolo(QStringLiteral("circle.fill"), 6, corDaSituacao, chip));
    }
    RotuloMedido *situacao = rotulo(EstiloDoQuadro::rotulo(c.situacao),
                                    EstiloDoQuadro::fonte(11, QFont::Medium),
                                    Contraste::legivelSobreTinta(corDaSituacao, 0.12, palette()));
    situacao->setObjectName(QStringLiteral("rotuloDaSituacao"));
    // A long state beside the age on a narrow column is cut too, rather than widen the card.
    situacao->setCortarNoFim(true);
    situacao->setToolTip(situacao->text());
    linhaDoChip->addWidget(situacao);
    meta->addWidget(chip);
    meta->addStretch(1);
    if (c.demandas >= 2) {
        meta->addWidget(
            new SimbolosDaJanela::Simbolo(QStringLiteral("bubble.left"), 10.5, secundaria, this));
        QLabel *n = rotulo(QString::number(c.demandas), EstiloDoQuadro::fonte(10.5), secundaria);
        n->setObjectName(QStringLiteral("demandas"));
        meta->addWidget(n);
    }
    RotuloMedido *quando = rotulo(c.quando, EstiloDoQuadro::fonte(10.5), secundaria);
    quando->setObjectName(QStringLiteral("quando"));
    // Short of room, the age gives way first, so the card keeps to its column's width.
    quando->setCortarNoFim(true);
    quando->setToolTip(c.quando);
    meta->addWidget(quando);
    pilha->addLayout(meta);
    update();
}

void CartaoDoKanban::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(palette().color(QPalette::Base));
    if (m_valores.emFoco) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    } else {
        QColor borda = palette().color(QPalette::WindowText);
        borda.setAlphaF(0.09);
        p.setPen(QPen(borda, 1));
    }
    // A tall card's outline would go to the painter's pool at once; the board's cards are of a
    // few sizes, and each size's box is kept.
    CaixaGuardada::desenhar(p, this, caixa, 9, evento->region());
    if (m_soltandoAqui) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Highlight));
        p.drawRoundedRect(QRectF(0, 0, width(), 2), 1, 1);
    }
}

void CartaoDoKanban::mousePressEvent(QMouseEvent *event)
{
    m_arrasto.pressionar(event, !m_valores.renomeando);
}

void CartaoDoKanban::mouseMoveEvent(QMouseEvent *event)
{
    SolturaNoQuadro::seguir(m_arrasto,
                            event,
                            this,
                            SolturaNoQuadro::kPrefixoDaThread + m_valores.cartao.id,
                            m_valores.cartao.titulo,
                            250);
}

void CartaoDoKanban::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_arrasto.clicou())
        return;
    // The first click focuses, a second one on the focused card opens it.
    if (m_valores.emFoco)
        m_modelo.abrir(m_valores.cartao.id);
    else
        m_modelo.focar(m_valores.cartao.id, m_valores.coluna);
}

void CartaoDoKanban::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_valores.renomeando)
        return;
    const QString id = m_valores.cartao.id;
    QMenu menu(this);
    ModeloDoKanban *modelo = &m_modelo;
    menu.addAction(
        traduzido(QStringLiteral("Abrir a thread")), this, [modelo, id] { modelo->abrir(id); });
    menu.addAction(
        traduzido(QStringLiteral("Renomear")), this, [modelo, id] { modelo->abrirRenome(id); });
    QMenu *mover = menu.addMenu(traduzido(QStringLiteral("Mover para")));
    const QList<Kanban::Coluna> &colunas = m_modelo.estado().colunas;
    for (int i = 0; i < colunas.size(); ++i) {
        if (i == m_valores.coluna)
            continue;
        mover->addAction(
            colunas[i].nome, this, [modelo, id, i] { modelo->mover(id, i, std::nullopt); });
    }
    menu.addSeparator();
    menu.addAction(traduzido(m_valores.cartao.arquivada ? QStringLiteral("Desarquivar")
                                                        : QStringLiteral("Arquivar")),
                   this,
                   [modelo, id] { modelo->alternarArquivamento(id); });
    menu.exec(event->globalPos());
}

void CartaoDoKanban::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    m_soltandoAqui = true;
    update();
}

void CartaoDoKanban::dragLeaveEvent(QDragLeaveEvent *)
{
    m_soltandoAqui = false;
    update();
}

void CartaoDoKanban::dropEvent(QDropEvent *event)
{
    m_soltandoAqui = false;
    update();
    const bool aceita = SolturaNoQuadro::soltar(
        m_modelo, event->mimeData(), m_valores.coluna, m_valores.cartao.id);
    if (aceita)
        event->acceptProposedAction();
    else
        event->ignore();
}

// One hidden card of a kind, measured once: what its rows ask around the texts that vary.
struct MedidaDoCartao::Prova
{
    std::unique_ptr<CartaoDoKanban> cartao;
    // The height of all but the title, and the widths of the id and state rows but their texts.
    int alturaSemTitulo = 0;
    int identSemTextos = 0;
    int metaSemTextos = 0;
    int margens = 0;
    QLabel *id = nullptr;
    QLabel *agente = nullptr;
    QLabel *titulo = nullptr;
    QLabel *situacao = nullptr;
    QLabel *demandas = nullptr;
    QLabel *quando = nullptr;
};

MedidaDoCartao::MedidaDoCartao(ModeloDoKanban &modelo, QWidget *lista)
    : m_modelo(modelo)
    , m_lista(lista)
{}

MedidaDoCartao::~MedidaDoCartao()
{
    qDeleteAll(m_provas);
}

namespace {

int larguraDoRotulo(const QLabel *l)
{
    return l ? ListaSobDemanda::larguraMinimaNoLayout(l) : 0;
}

} // namespace

MedidaDoCartao::Prova &MedidaDoCartao::prova(const CartaoDoKanban::Valores &valores)
{
    const Kanban::Cartao &c = valores.cartao;
    const int tipo = int(c.agente.has_value()) | int(c.situacao == Kanban::Situacao::enviando) << 1
                     | int(c.demandas >= 2) << 2;
    Prova *&p = m_provas[tipo];
    if (!p) {
        CartaoDoKanban::Valores simples = valores;
        simples.emFoco = false;
        simples.renomeando = false;
        simples.cartao.titulo = QStringLiteral("x");
        // A card built to be measured is not one of the board's builds. It has no parent, so it
        // takes the list's font as its own.
        const int antes = CartaoDoKanban::construcoes;
        p = new Prova{std::make_unique<CartaoDoKanban>(m_modelo, simples)};
        CartaoDoKanban::construcoes = antes;
        CartaoDoKanban *k = p->cartao.get();
        k->setFont(m_lista->font());
        const auto rotulo
            = [k](const char *nome) { return k->findChild<QLabel *>(QLatin1String(nome)); };
        p->id = rotulo("idDoCartao");
        p->agente = rotulo("agenteDoCartao");
        p->titulo = rotulo("titulo");
        p->situacao = rotulo("rotuloDaSituacao");
        p->demandas = rotulo("demandas");
        p->quando = rotulo("quando");
        const QMargins m = k->layout()->contentsMargins();
        p->margens = m.left() + m.right();
        const int larga = 1000;
        p->alturaSemTitulo = ListaSobDemanda::alturaNoLayout(k, larga)
                             - ListaSobDemanda::alturaNoLayout(p->titulo, larga - p->margens);
        const auto texto = [this](QLabel *l) { return l ? larguraDoTexto(l, l->text()) : 0; };
        p->identSemTextos
            = k->layout()->itemAt(0)->minimumSize().width() - texto(p->id) - texto(p->agente);
        const auto cortavel = [this](QLabel *l) { return l ? larguraCortavel(l, l->text()) : 0; };
        p->metaSemTextos = k->layout()->itemAt(2)->minimumSize().width() - cortavel(p->situacao)
                           - texto(p->demandas) - cortavel(p->quando);
    }
    return *p;
}

int MedidaDoCartao::larguraDoTexto(QLabel *rotulo, const QString &texto)
{
    QHash<QString, int> &larguras = m_textos[rotulo];
    if (const auto it = larguras.constFind(texto); it != larguras.constEnd())
        return *it;
    int largura = 0;
    if (Qt::mightBeRichText(texto)) {
        rotulo->setText(texto);
        largura = larguraDoRotulo(rotulo);
    } else {
        // What a plain label asks: its text laid out with no room, as its size hint does, its
        // tabs reaching their stops as the label's do.
        const int bandeiras = int(rotulo->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter))
                              | (rotulo->wordWrap() ? int(Qt::TextWordWrap) : 0)
                              | int(Qt::TextExpandTabs);
        largura = rotulo->fontMetrics().boundingRect(0, 0, 0, 2000, bandeiras, texto).width();
    }
    return *larguras.insert(texto, largura);
}

int MedidaDoCartao::larguraCortavel(QLabel *rotulo, const QString &texto)
{
    if (!rotulo)
        return 0;
    return std::min(larguraDoTexto(rotulo, texto),
                    static_cast<RotuloMedido *>(rotulo)->larguraCortada());
}

int MedidaDoCartao::alturaDoTitulo(Prova &p, const QString &titulo, int largura)
{
    QLabel *l = p.titulo;
    int altura = 0;
    if (Qt::mightBeRichText(titulo)) {
        l->setText(titulo);
        altura = l->heightForWidth(largura);
    } else {
        // The label expands its tabs, though its alignment() leaves the flag out.
        const int bandeiras = int(l->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter))
                              | int(Qt::TextWordWrap) | int(Qt::TextExpandTabs);
        altura = l->fontMetrics().boundingRect(0, 0, largura, 2000, bandeiras, titulo).height();
    }
    return std::clamp(altura, l->minimumHeight(), l->maximumHeight());
}

int MedidaDoCartao::altura(const CartaoDoKanban::Valores &valores, int largura)
{
    // The rename field is one card at a time: it is measured on a card of its own.
    if (valores.renomeando) {
        const int antes = CartaoDoKanban::construcoes;
        CartaoDoKanban sozinho(m_modelo, valores);
        CartaoDoKanban::construcoes = antes;
        sozinho.setFont(m_lista->font());
        return ListaSobDemanda::alturaNoLayout(&sozinho, largura);
    }
    Prova &p = prova(valores);
    return p.alturaSemTitulo + alturaDoTitulo(p, valores.cartao.titulo, largura - p.margens);
}

int MedidaDoCartao::larguraMinima(const CartaoDoKanban::Valores &valores)
{
    if (valores.renomeando) {
        const int antes = CartaoDoKanban::construcoes;
        CartaoDoKanban sozinho(m_modelo, valores);
        CartaoDoKanban::construcoes = antes;
        sozinho.setFont(m_lista->font());
        return ListaSobDemanda::larguraMinimaNoLayout(&sozinho);
    }
    const Kanban::Cartao &c = valores.cartao;
    Prova &p = prova(valores);
    const int ident = p.identSemTextos + larguraDoTexto(p.id, c.id)
                      + (p.agente ? larguraDoTexto(p.agente, c.agente.value_or(QString())) : 0);
    const int meta = p.metaSemTextos
                     + larguraCortavel(p.situacao, EstiloDoQuadro::rotulo(c.situacao))
                     + (p.demandas ? larguraDoTexto(p.demandas, QString::number(c.demandas)) : 0)
                     + larguraCortavel(p.quando, c.quando);
    return std::max({ident, meta, larguraDoTexto(p.titulo, c.titulo)}) + p.margens;
}
