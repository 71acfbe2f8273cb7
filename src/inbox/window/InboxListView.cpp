#include "inbox/window/InboxListView.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/dictation/DictationInlineView.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/migration/MigrationView.h"
#include "inbox/style/EstiloDoInbox.h"
#include "inbox/window/InboxItemCard.h"
#include "inbox/window/InboxModel.h"

namespace {

using namespace EstiloDoInbox;

QFrame *divisoriaDaLista(QWidget *parent)
{
    auto *linha = new QFrame(parent);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Plain);
    linha->setFixedHeight(1);
    QPalette cores = linha->palette();
    cores.setColor(QPalette::WindowText, hierarquica(parent->palette(), Nivel::quaternario));
    linha->setPalette(cores);
    return linha;
}

void pintarTextoDaLista(QLabel &rotulo, const QColor &cor)
{
    QPalette cores = rotulo.palette();
    cores.setColor(QPalette::WindowText, cor);
    rotulo.setPalette(cores);
}

// The form's card: the regular material in a rounded rectangle with a faint outline.
class CartaoDoFormulario final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(hierarquica(palette(), Nivel::quaternario), 1));
        p.setBrush(palette().color(QPalette::Window));
        p.drawRoundedRect(caixa, 16, 16);
    }
};

} // namespace

// --- the migration layer ---------------------------------------------------------------------

CamadaDaMigracao::CamadaDaMigracao(InboxModel &model, DictationModel &dictation, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_dictation(dictation)
    , m_formulario(new CartaoDoFormulario(this))
{
    // Modal over the list, a click outside closes it: a dialog.
    PapelAcessivel::definir(this, QAccessible::Dialog);
    auto *coluna = Disposicao::emColuna(m_formulario, {});
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    auto *sombra = new QGraphicsDropShadowEffect(m_formulario);
    sombra->setColor(QColor(0, 0, 0, qRound(0.33 * 255)));
    sombra->setBlurRadius(18);
    sombra->setOffset(0, 6);
    m_formulario->setGraphicsEffect(sombra);
    hide();
}

void CamadaDaMigracao::mostrar()
{
    if (!m_model.migrating)
        return;
    if (!m_vista || m_vista->state().item.id != m_model.migrating->id) {
        esconder();
        m_vista = new MigrationView(*m_model.migrating, m_model, m_dictation, {}, m_formulario);
        setAccessibleName(
            traduzido(QStringLiteral("Migrar #%1 para o Tarvix")).arg(m_model.migrating->id));
        // The card takes the form's dark colours.
        m_formulario->setPalette(m_vista->palette());
        m_formulario->layout()->addWidget(m_vista);
        connect(m_vista, &MigrationView::tamanhoMudou, this, [this] { resizeEvent(nullptr); });
    }
    resizeEvent(nullptr);
}

void CamadaDaMigracao::esconder()
{
    if (!m_vista)
        return;
    // Its own operation may be what closed it: it goes after the event.
    m_vista->hide();
    m_vista->deleteLater();
    m_vista = nullptr;
}

void CamadaDaMigracao::fechar()
{
    if (!m_model.migrating)
        return;
    m_model.migrating.reset();
    m_model.avisar();
}

void CamadaDaMigracao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.6 * 255)));
}

void CamadaDaMigracao::mousePressEvent(QMouseEvent *evento)
{
    // Only the dark layer: the form's own clicks stay in the form.
    if (evento->button() == Qt::LeftButton && !m_formulario->geometry().contains(evento->pos())) {
        evento->accept();
        fechar();
        return;
    }
    QWidget::mousePressEvent(evento);
}

void CamadaDaMigracao::resizeEvent(QResizeEvent *)
{
    m_formulario->adjustSize();
    const QSize tamanho = m_formulario->sizeHint();
    m_formulario->setGeometry(QRect(
        QPoint((width() - tamanho.width()) / 2, std::max(0, (height() - tamanho.height()) / 2)),
        tamanho));
}

// --- the list ----------------------------------------------------------------------------------

InboxListView::InboxListView(InboxModel &model, DictationModel &dictation, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_dictation(dictation)
    , m_titulo(new QLabel(traduzido(QStringLiteral("Inbox")), this))
    , m_girador(new Spinner(16, this))
    , m_atualizar(new QPushButton(this))
    , m_status(new QLabel(this))
    , m_vazio(new QLabel(traduzido(QStringLiteral("Inbox vazio 🎉")), this))
    , m_rolagem(new QScrollArea(this))
    , m_conteudo(new QWidget)
    , m_linhas(new QVBoxLayout(m_conteudo))
    , m_dica(new QLabel(this))
    , m_linhaDoDitado(new DictationInlineView(dictation, m_conteudo))
    , m_camada(new CamadaDaMigracao(model, dictation, this))
    , m_selecaoVista(model.selection)
{
    setFont(Font::capBody());
    // The window's keys reach the inbox keyboard here; the list itself takes none.
    setFocusPolicy(Qt::StrongFocus);
    PapelAcessivel::definir(this, QAccessible::Form, m_titulo->text());
    // The cards stand in it: the list whose current card a screen reader is told.
    PapelAcessivel::definir(
        m_conteudo, QAccessible::List, traduzido(QStringLiteral("Itens do inbox")));

    auto *coluna = Disposicao::emColuna(this, {}, 0);

    auto *cabecalho = Disposicao::emLinha(nullptr, {16, 12, 16, 12}, 8);
    const QColor texto = palette().color(QPalette::WindowText);
    cabecalho->addWidget(
        new SimbolosDaJanela::Simbolo(QStringLiteral("tray.and.arrow.down.fill"), 22, texto, this));
    m_titulo->setFont(Font::capTitle());
    cabecalho->addWidget(m_titulo);
    cabecalho->addStretch(1);
    cabecalho->addWidget(m_girador);
    m_atualizar->setIcon(SimbolosDaJanela::icone(QStringLiteral("arrow.clockwise"), texto, 16));
    m_atualizar->setToolTip(traduzido(QStringLiteral("Atualizar (r)")));
    PapelAcessivel::nomearPelaDica(m_atualizar);
    m_atualizar->setFocusPolicy(Qt::NoFocus);
    glassStyle(*m_atualizar);
    cabecalho->addWidget(m_atualizar);
    coluna->addLayout(cabecalho);
    coluna->addWidget(divisoriaDaLista(this));

    m_status->setFont(Font::capCaption());
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAlignment(Qt::AlignHCenter);
    m_status->setWordWrap(true);
    m_status->setContentsMargins(0, 8, 0, 0);
    pintarTextoDaLista(*m_status, Color::orange());
    coluna->addWidget(m_status);

    m_vazio->setAlignment(Qt::AlignCenter);
    pintarTextoDaLista(*m_vazio, hierarquica(palette(), Nivel::secundario));
    coluna->addWidget(m_vazio, 1);

    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_conteudo->setAutoFillBackground(false);
    m_linhas->setContentsMargins(16, 16, 16, 16);
    m_linhas->setSpacing(10);
    m_linhas->addStretch(1);
    m_linhaDoDitado->hide();
    m_rolagem->setWidget(m_conteudo);
    coluna->addWidget(m_rolagem, 1);

    coluna->addWidget(divisoriaDaLista(this));
    m_dica->setText(traduzido(QStringLiteral(
        "j/k · espaço tocar · Enter abrir · a anotar · y copiar · m migrar · p agente · dd apagar"
        " · r atualizar")));
    m_dica->setFont(Font::capCaption2());
    m_dica->setAlignment(Qt::AlignHCenter);
    m_dica->setWordWrap(true);
    m_dica->setContentsMargins(0, 6, 0, 6);
    pintarTextoDaLista(*m_dica, hierarquica(palette(), Nivel::terciario));
    coluna->addWidget(m_dica);

    connect(m_atualizar, &QPushButton::clicked, this, [this] { m_model.load(); });
    connect(&m_model, &InboxModel::mudou, this, &InboxListView::atualizarTudo);
    connect(&m_dictation, &DictationModel::mudou, this, &InboxListView::atualizarTudo);
    connect(m_rolagem->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        completarVisiveis();
        pedirImagensVisiveis();
    });
    atualizarTudo();
}

void InboxListView::atualizarTudo()
{
    // A card's own signal may land here while the list rebuilds.
    if (m_atualizando)
        return;
    m_atualizando = true;
    m_girador->setVisible(m_model.loading);
    m_status->setText(m_model.status.value_or(QString()));
    m_status->setVisible(m_model.status.has_value());
    const bool mostrarVazio = m_model.items.isEmpty() && !m_model.loading;
    m_vazio->setVisible(mostrarVazio);
    m_rolagem->setVisible(!mostrarVazio);

    reconciliarCartoes();
    colocarLinhaDoDitado();
    completarVisiveis();

    const bool migrando = m_model.migrating.has_value();
    if (migrando) {
        const bool abrindo = m_camada->isHidden();
        m_camada->setGeometry(rect());
        m_camada->mostrar();
        m_camada->show();
        m_camada->raise();
        if (abrindo && isVisible() && m_camada->vista())
            m_camada->vista()->setFocus();
    } else if (!m_camada->isHidden()) {
        const bool tinhaFoco = m_camada->isAncestorOf(focusWidget());
        m_camada->esconder();
        m_camada->hide();
        if (tinhaFoco || !focusWidget())
            setFocus();
    }

    if (m_model.selection != m_selecaoVista) {
        m_selecaoVista = m_model.selection;
        rolarParaSelecao();
    }
    pedirImagensVisiveis();
    m_atualizando = false;
}

InboxItemCard *InboxListView::novoCartao()
{
    auto *cartao = new InboxItemCard(m_model, m_dictation, m_conteudo);
    connect(cartao, &InboxItemCard::deleteRequested, this, [this, cartao] {
        m_model.armOrDelete(cartao->item());
    });
    connect(cartao, &InboxItemCard::migrateRequested, this, [this, cartao] {
        const int linha = int(m_cartoes.indexOf(cartao));
        if (linha < 0)
            return;
        m_model.selection = linha;
        m_model.migrating = m_model.selected();
        m_model.avisar();
    });
    connect(cartao, &InboxItemCard::clicado, this, [this, cartao] {
        const int linha = int(m_cartoes.indexOf(cartao));
        if (linha < 0 || linha == m_model.selection)
            return;
        m_model.selection = linha;
        m_model.avisar();
    });
    connect(cartao, &InboxItemCard::clicadoDuasVezes, cartao, &InboxItemCard::migrateRequested);
    return cartao;
}

void InboxListView::reconciliarCartoes()
{
    const QList<InboxWebItem> &itens = m_model.items;
    const int feitas = std::min(int(itens.size()), int(m_cartoes.size()));
    QHash<qint64, InboxItemCard *> antigos;
    for (InboxItemCard *cartao : std::as_const(m_cartoes))
        antigos.insert(cartao->item().id, cartao);
    QList<InboxItemCard *> novos;
    novos.reserve(feitas);
    for (int i = 0; i < feitas; ++i) {
        InboxItemCard *cartao = antigos.take(itens.at(i).id);
        novos << (cartao ? cartao : novoCartao());
    }
    // Cards of items that left the list; one may be the sender of what brought us here.
    for (InboxItemCard *cartao : std::as_const(antigos)) {
        cartao->hide();
        cartao->deleteLater();
    }
    if (novos != m_cartoes) {
        m_linhas->removeWidget(m_linhaDoDitado);
        for (InboxItemCard *cartao : std::as_const(m_cartoes))
            m_linhas->removeWidget(cartao);
        for (int i = 0; i < int(novos.size()); ++i) {
            m_linhas->insertWidget(i, novos.at(i));
            novos.at(i)->show();
        }
        m_cartoes = novos;
    }
    for (int i = 0; i < int(m_cartoes.size()); ++i)
        mostrarCartao(i);
}

void InboxListView::mostrarCartao(int linha)
{
    const InboxWebItem &item = m_model.items.at(linha);
    m_cartoes.at(linha)->mostrar(item,
                                 linha == m_model.selection,
                                 m_model.armedDeleteId == item.id,
                                 m_model.playingId == item.id);
}

void InboxListView::fazerLinhasAte(int linha)
{
    const int ultima = std::min(linha, int(m_model.items.size()) - 1);
    if (int(m_cartoes.size()) > ultima)
        return;
    // Placed again under its card afterwards.
    m_linhas->removeWidget(m_linhaDoDitado);
    while (int(m_cartoes.size()) <= ultima) {
        InboxItemCard *cartao = novoCartao();
        m_linhas->insertWidget(int(m_cartoes.size()), cartao);
        m_cartoes << cartao;
        mostrarCartao(int(m_cartoes.size()) - 1);
        cartao->show();
    }
    colocarLinhaDoDitado();
    assentar();
}

void InboxListView::assentar()
{
    // The scroll area sizes its content on a posted request: now, so the rows have their places.
    m_linhas->activate();
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_rolagem, &pedido);
}

void InboxListView::completarVisiveis()
{
    // A batch at a time, until the made rows reach a screenful below the visible part.
    while (int(m_cartoes.size()) < int(m_model.items.size())) {
        assentar();
        const int fundo = m_cartoes.isEmpty() ? 0 : m_cartoes.last()->geometry().bottom();
        const int visivel = m_rolagem->verticalScrollBar()->value()
                            + 2 * std::max(m_rolagem->viewport()->height(), 200);
        if (!m_cartoes.isEmpty() && fundo > visivel)
            break;
        fazerLinhasAte(int(m_cartoes.size()) + 4);
    }
}

void InboxListView::colocarLinhaDoDitado()
{
    InboxItemCard *dono = nullptr;
    if (m_dictation.itemId)
        for (InboxItemCard *cartao : std::as_const(m_cartoes))
            if (cartao->item().id == *m_dictation.itemId)
                dono = cartao;
    const int atual = m_linhas->indexOf(m_linhaDoDitado);
    if (!dono) {
        if (atual >= 0)
            m_linhas->removeWidget(m_linhaDoDitado);
        m_linhaDoDitado->hide();
        return;
    }
    const int lugar = m_linhas->indexOf(dono) + 1;
    if (atual != lugar) {
        if (atual >= 0)
            m_linhas->removeWidget(m_linhaDoDitado);
        m_linhas->insertWidget(m_linhas->indexOf(dono) + 1, m_linhaDoDitado);
    }
    m_linhaDoDitado->show();
}

InboxItemCard *InboxListView::cartao(int linha)
{
    if (linha < 0 || linha >= int(m_model.items.size()))
        return nullptr;
    fazerLinhasAte(linha);
    return m_cartoes.value(linha);
}

void InboxListView::rolarParaSelecao()
{
    InboxItemCard *alvo = cartao(m_model.selection);
    if (!alvo)
        return;
    assentar();
    // The least scrolling that shows the whole card, at once.
    m_rolagem->ensureWidgetVisible(alvo, 0, 0);
}

void InboxListView::pedirImagensVisiveis()
{
    if (!isVisible())
        return;
    const QRect vista(QPoint(0, m_rolagem->verticalScrollBar()->value()),
                      m_rolagem->viewport()->size());
    QSet<qint64> agora;
    for (InboxItemCard *cartao : std::as_const(m_cartoes)) {
        QWidget *espera = cartao->esperaDaImagem();
        if (!espera || !m_rolagem->isVisible())
            continue;
        const QRect onde(espera->mapTo(m_conteudo, QPoint(0, 0)), espera->size());
        if (!onde.intersects(vista))
            continue;
        const qint64 id = cartao->item().id;
        agora.insert(id);
        // Once per appearance: a placeholder still in view is not asked again.
        if (!m_esperasVistas.contains(id))
            m_model.image(cartao->item());
    }
    m_esperasVistas = agora;
}

void InboxListView::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    m_camada->setGeometry(rect());
    completarVisiveis();
    pedirImagensVisiveis();
}

void InboxListView::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    completarVisiveis();
    pedirImagensVisiveis();
}
