#include "gui/compose/ComporDemandaView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/intake/Attachments.h"
#include "base/projects/Glifos.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using SimbolosDaJanela::Simbolo;

namespace {

QColor acento(const QWidget *w)
{
    return w->palette().color(QPalette::Highlight);
}

QColor primaria(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// The dashed frame drawn over the window while files hover over it.
class MolduraDeArrasto final : public QWidget
{
public:
    explicit MolduraDeArrasto(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen traco(Composicao::comOpacidade(palette().color(QPalette::Highlight), 0.7), 2);
        traco.setMiterLimit(10);
        traco.setDashPattern({3, 2}); // 6 and 4 at this width
        p.setPen(traco);
        p.drawRoundedRect(QRectF(rect()).adjusted(9, 9, -9, -9), 10, 10);
    }
};

// The small round dot of the header's session state.
class Ponto final : public QWidget
{
public:
    explicit Ponto(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(5, 5);
    }
    QColor cor;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawEllipse(rect());
    }
};

QWidget *divisorDaComposicao(QWidget *parent)
{
    auto *linha = new QFrame(parent);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Plain);
    linha->setFixedHeight(1);
    return linha;
}

} // namespace

ComporDemandaView::ComporDemandaView(ComporDemandaModel &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setAcceptDrops(true);
    setMinimumSize(560, 460);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(fundo);

    auto *raiz = Disposicao::emColuna(this, {}, 0);

    // Header.
    auto *cabecalho = new QWidget(this);
    cabecalho->setFixedHeight(38);
    auto *topo = Disposicao::emLinha(cabecalho, {78, 0, 22, 0}, 7);
    topo->addWidget(
        new Simbolo(QStringLiteral("square.and.pencil"), 10.5, acento(this), cabecalho));
    auto *nome = new QLabel(::tr(QStringLiteral("NOVA DEMANDA")), cabecalho);
    QFont fonteDoNome = Composicao::fonte(10, QFont::DemiBold);
    fonteDoNome.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    nome->setFont(fonteDoNome);
    Composicao::pintarTexto(nome, Composicao::secundaria(palette()));
    topo->addWidget(nome);
    topo->addStretch();
    m_sessao = new QWidget(cabecalho);
    auto *sessao = Disposicao::emLinha(m_sessao, {}, 5);
    m_ponto = new Ponto(m_sessao);
    sessao->addWidget(m_ponto);
    m_estadoDaSessao = new QLabel(m_sessao);
    m_estadoDaSessao->setFont(Composicao::fonte(10.5));
    Composicao::pintarTexto(m_estadoDaSessao, Composicao::terciaria(palette()));
    sessao->addWidget(m_estadoDaSessao);
    topo->addWidget(m_sessao);
    raiz->addWidget(cabecalho);

    // Writing area.
    auto *escrita = Disposicao::emColuna(nullptr, {26, 4, 26, 0}, 4);
    m_titulo = new QLineEdit(this);
    m_titulo->setFrame(false);
    m_titulo->setPlaceholderText(::tr(QStringLiteral("Título do assunto")));
    m_titulo->setAccessibleName(m_titulo->placeholderText());
    m_titulo->setFont(Composicao::fonte(21, QFont::DemiBold));
    m_titulo->installEventFilter(this);
    connect(m_titulo, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_modelo.setTitulo(t);
    });
    escrita->addWidget(m_titulo);

    auto *corpo = new QWidget(this);
    auto *camadas = new QGridLayout(corpo);
    camadas->setContentsMargins(0, 0, 0, 0);
    m_texto = new CampoDeTexto(m_modelo.texto(), opcoesDoCampo(), corpo);
    m_texto->campoVim()->setAccessibleName(traduzido(QStringLiteral("Pedido")));
    // Files dropped on either field are attachments, not text to insert.
    m_texto->campoVim()->viewport()->installEventFilter(this);
    m_tokenAplicado = m_modelo.tokenDoTexto();
    connect(m_texto, &CampoDeTexto::textoMudou, this, [this](const QString &t) {
        m_modelo.setTexto(t);
    });
    camadas->addWidget(m_texto, 0, 0);
    m_placeholder = new QLabel(::tr(QStringLiteral("Descreva o pedido — o que precisa acontecer e "
                                                   "o contexto que o agente ainda não tem.")),
                               corpo);
    m_placeholder->setFont(Composicao::fonte(14));
    m_placeholder->setWordWrap(true);
    m_placeholder->setContentsMargins(0, 8, 0, 0);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    Composicao::pintarTexto(m_placeholder, Composicao::terciaria(palette()));
    camadas->addWidget(m_placeholder, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    m_placeholder->raise();
    escrita->addWidget(corpo, 1);
    raiz->addLayout(escrita, 1);

    // Destination picker and chips.
    auto *fichas = Disposicao::emLinha(nullptr, {26, 10, 26, 12}, 8);
    m_seletor = new Composicao::Capsula({}, this);
    m_seletor->setToolTip(::tr(QStringLiteral("Para onde o pedido vai")));
    m_seletor->setCursor(Qt::PointingHandCursor);
    m_seletor->installEventFilter(this);
    // A click drops the menu of destinations; it is named by the one it shows, the tool tip
    // says what it chooses.
    PapelAcessivel::definir(m_seletor, QAccessible::ButtonMenu);
    auto *rotulo = Disposicao::emLinha(m_seletor, {10, 5, 10, 5}, 6);
    m_glifo = new QLabel(m_seletor);
    QFont glifo = Composicao::fonte(12);
    glifo.setFamilies(Glifos::familias());
    m_glifo->setFont(glifo);
    rotulo->addWidget(m_glifo);
    m_simboloDoSeletor = new Simbolo(QStringLiteral("sparkles"), 10, primaria(this), m_seletor);
    rotulo->addWidget(m_simboloDoSeletor);
    m_rotuloDoSeletor = new QLabel(m_seletor);
    m_rotuloDoSeletor->setFont(Composicao::fonte(12, QFont::Medium));
    rotulo->addWidget(m_rotuloDoSeletor);
    auto *chevron = new Simbolo(QStringLiteral("chevron.down"), 8, primaria(this), m_seletor);
    chevron->setOpacidade(0.45);
    chevron->setObjectName(QStringLiteral("chevron"));
    rotulo->addWidget(chevron);
    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::aboutToShow, this, &ComporDemandaView::montarMenu);
    fichas->addWidget(m_seletor);

    auto *rolagem = Disposicao::rolagem(this);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFocusPolicy(Qt::NoFocus);
    auto *tira = new QWidget(rolagem);
    m_filaDeFichas = Disposicao::emLinha(tira, {0, 1, 0, 1}, 8);
    m_botaoDeAnexo
        = new Composicao::Capsula({}, tira, Composicao::comOpacidade(primaria(this), 0.18));
    m_botaoDeAnexo->tracejada = true;
    m_botaoDeAnexo->setCursor(Qt::PointingHandCursor);
    m_botaoDeAnexo->setToolTip(
        ::tr(QStringLiteral("Arraste arquivos para a janela ou escolha aqui")));
    m_botaoDeAnexo->installEventFilter(this);
    // Named by the word it shows ("Attach", "More").
    PapelAcessivel::definir(m_botaoDeAnexo, QAccessible::Button);
    auto *anexar = Disposicao::emLinha(m_botaoDeAnexo, {10, 5, 10, 5}, 5);
    anexar->addWidget(new Simbolo(
        QStringLiteral("paperclip"), 9.5, Composicao::secundaria(palette()), m_botaoDeAnexo));
    m_rotuloDoAnexo = new QLabel(m_botaoDeAnexo);
    m_rotuloDoAnexo->setFont(Composicao::fonte(11.5));
    Composicao::pintarTexto(m_rotuloDoAnexo, Composicao::secundaria(palette()));
    anexar->addWidget(m_rotuloDoAnexo);
    m_filaDeFichas->addWidget(m_botaoDeAnexo);
    m_filaDeFichas->addStretch();
    rolagem->setWidget(tira);
    rolagem->setFixedHeight(m_botaoDeAnexo->sizeHint().height() + 4);
    fichas->addWidget(rolagem, 1);
    raiz->addLayout(fichas);

    // Footer.
    auto *rodape = new QWidget(this);
    rodape->setAutoFillBackground(true);
    QPalette janela = rodape->palette();
    janela.setColor(QPalette::Window, QWidget::palette().color(QPalette::AlternateBase));
    rodape->setPalette(janela);
    auto *coluna = Disposicao::emColuna(rodape, {}, 0);
    coluna->addWidget(divisorDaComposicao(rodape));
    auto *fila = Disposicao::emLinha(nullptr, {22, 12, 22, 12}, 12);
    m_dica = new QLabel(rodape);
    m_dica->setFont(Composicao::fonte(11));
    m_dica->setWordWrap(true);
    m_dica->setMaximumHeight(2 * QFontMetrics(m_dica->font()).lineSpacing() + 2);
    Composicao::pintarTexto(m_dica, Composicao::terciaria(palette()));
    fila->addWidget(m_dica, 1);
    fila->addSpacing(8);
    m_cancelar = new QPushButton(::tr(QStringLiteral("Cancelar")), rodape);
    m_cancelar->setFlat(true);
    m_cancelar->setFont(Composicao::fonte(12));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    connect(m_cancelar, &QPushButton::clicked, &m_modelo, &ComporDemandaModel::cancelar);
    fila->addWidget(m_cancelar);
    m_enviar = new QPushButton(rodape);
    m_enviar->setText(::tr(QStringLiteral("Enviar"))
                      + NomesDasTeclas::naTela(QStringLiteral("   ⌘⏎")));
    m_enviar->setFont(Composicao::fonte(12.5, QFont::DemiBold));
    m_enviar->setFocusPolicy(Qt::NoFocus);
    connect(m_enviar, &QPushButton::clicked, this, [this] { m_modelo.enviar(); });
    fila->addWidget(m_enviar);
    coluna->addLayout(fila);
    raiz->addWidget(rodape);

    m_moldura = new MolduraDeArrasto(this);
    m_moldura->hide();

    connect(&m_modelo, &ComporDemandaModel::mudou, this, &ComporDemandaView::atualizar);
    atualizar();
}

CampoDeTexto::Opcoes ComporDemandaView::opcoesDoCampo() const
{
    CampoDeTexto::Opcoes o;
    o.fonte = Composicao::fonte(14);
    o.recuo = QSizeF(0, 8);
    o.margemDaLinha = 0;
    o.tokenDeFoco = m_modelo.tokenDoTexto();
    o.linhasMinimas = 2;
    o.aoTab = [this] { m_titulo->setFocus(Qt::TabFocusReason); };
    o.aoShiftTab = [this] { m_titulo->setFocus(Qt::BacktabFocusReason); };
    return o;
}

void ComporDemandaView::atualizar()
{
    const ComporDemandaModel::Estado &s = m_modelo.estado();
    if (m_titulo->text() != s.titulo)
        m_titulo->setText(s.titulo);
    if (m_texto->texto() != s.texto)
        m_texto->setTexto(s.texto);
    if (s.tokenDoTexto != m_tokenAplicado) {
        m_tokenAplicado = s.tokenDoTexto;
        m_texto->atualizar(opcoesDoCampo());
    }
    m_placeholder->setVisible(s.texto.isEmpty());

    // Header and picker follow the destination.
    m_sessao->setVisible(s.destino.has_value());
    const QColor cor = s.destino ? acento(this) : Composicao::secundaria(palette());
    if (s.destino) {
        const bool aberta = s.destino->session.has_value();
        static_cast<Ponto *>(m_ponto)->cor = aberta ? Composicao::verde() : Composicao::laranja();
        m_ponto->update();
        m_estadoDaSessao->setText(aberta ? ::tr(QStringLiteral("sessão aberta"))
                                         : ::tr(QStringLiteral("abre a sessão")));
        const QString glifo = Glifos::glifoDoIcone(m_modelo.glifo(*s.destino));
        m_glifo->setText(glifo);
        m_glifo->setVisible(!glifo.isEmpty());
        m_simboloDoSeletor->setNome(QStringLiteral("folder"));
        m_simboloDoSeletor->setVisible(glifo.isEmpty());
        m_rotuloDoSeletor->setText(s.destino->label());
        m_seletor->setAccessibleName(s.destino->label());
        m_seletor->setCores(Composicao::comOpacidade(acento(this), 0.14),
                            Composicao::comOpacidade(acento(this), 0.3));
    } else {
        m_glifo->hide();
        m_simboloDoSeletor->setNome(QStringLiteral("sparkles"));
        m_simboloDoSeletor->show();
        m_rotuloDoSeletor->setText(::tr(QStringLiteral("Escolha automática")));
        m_seletor->setAccessibleName(m_rotuloDoSeletor->text());
        m_seletor->setCores(Composicao::comOpacidade(primaria(this), 0.06),
                            Composicao::comOpacidade(primaria(this), 0.12));
    }
    Composicao::pintarTexto(m_rotuloDoSeletor, cor);
    Composicao::pintarTexto(m_glifo, cor);
    m_simboloDoSeletor->setCor(cor);
    if (auto *chevron = m_seletor->findChild<Simbolo *>(QStringLiteral("chevron")))
        chevron->setCor(cor);

    atualizarFichas();
    m_rotuloDoAnexo->setText(s.anexos.isEmpty() ? ::tr(QStringLiteral("Anexar"))
                                                : ::tr(QStringLiteral("Mais")));

    const QString titulo = s.titulo.trimmed();
    m_dica->setText(titulo.isEmpty()
                        ? ::tr(QStringLiteral(
                            "Sem título, o assunto é batizado pela primeira frase do pedido."))
                        : ::tr(QStringLiteral("O assunto vai se chamar “%@”."), titulo));

    const bool ativo = m_modelo.podeEnviar();
    m_enviar->setEnabled(ativo);
    const QColor fundo
        = ativo ? acento(this) : Composicao::comOpacidade(Composicao::quaternaria(palette()), 0.5);
    const QColor frente = ativo ? QColor(Qt::white) : Composicao::terciaria(palette());
    m_enviar->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 8px; "
                       "padding: 7px 13px; } QPushButton:pressed { background: %3; }")
            .arg(frente.name(QColor::HexArgb),
                 fundo.name(QColor::HexArgb),
                 Composicao::comOpacidade(fundo, 0.75).name(QColor::HexArgb)));
    m_enviar->setProperty("ativo", ativo);

    aplicarPedidoDeFoco();
}

void ComporDemandaView::atualizarFichas()
{
    const QList<QUrl> &anexos = m_modelo.anexos();
    if (anexos == m_anexosMostrados)
        return;
    m_anexosMostrados = anexos;
    // A chip may hold the remove button being clicked: it goes once that is over.
    for (QWidget *ficha : std::as_const(m_fichas)) {
        ficha->hide();
        m_filaDeFichas->removeWidget(ficha);
        ficha->deleteLater();
    }
    m_fichas.clear();
    const QColor primeira = primaria(this);
    for (int i = 0; i < anexos.size(); ++i) {
        const QUrl url = anexos.at(i);
        auto *ficha = new Composicao::Capsula(Composicao::comOpacidade(primeira, 0.06),
                                              m_botaoDeAnexo->parentWidget(),
                                              Composicao::comOpacidade(primeira, 0.12));
        ficha->setToolTip(url.toLocalFile());
        auto *fila = Disposicao::emLinha(ficha, {10, 5, 10, 5}, 6);
        fila->addWidget(new Simbolo(
            QStringLiteral("paperclip"), 9.5, Composicao::secundaria(palette()), ficha));
        auto *nome = new QLabel(Attachments::describe(url), ficha);
        nome->setFont(Composicao::fonte(11.5));
        Composicao::pintarTexto(nome, Composicao::secundaria(palette()));
        fila->addWidget(nome);
        auto *tirar = new QToolButton(ficha);
        tirar->setAutoRaise(true);
        tirar->setFocusPolicy(Qt::NoFocus);
        tirar->setIcon(
            Composicao::icone(QStringLiteral("xmark"), 8, Composicao::terciaria(palette())));
        PapelAcessivel::nomearPelaDica(
            tirar, ::tr(QStringLiteral("Tirar o anexo %@"), Attachments::describe(url)));
        connect(tirar, &QToolButton::clicked, this, [this, url] { m_modelo.tirar(url); });
        fila->addWidget(tirar);
        m_filaDeFichas->insertWidget(i, ficha);
        m_fichas.append(ficha);
    }
}

void ComporDemandaView::montarMenu()
{
    m_menu->clear();
    m_menu->addAction(::tr(QStringLiteral("O Tarvix escolhe pelo texto")), this, [this] {
        m_modelo.setDestino(std::nullopt);
    });
    const auto secao = [this](const QString &titulo, const QList<Destinations::Pick> &picks) {
        if (picks.isEmpty())
            return;
        m_menu->addSection(titulo);
        for (const Destinations::Pick &p : picks)
            m_menu->addAction(p.label(), this, [this, p] { m_modelo.setDestino(p); });
    };
    secao(::tr(QStringLiteral("Sessões abertas")), m_modelo.abertas());
    secao(::tr(QStringLiteral("Projetos")), m_modelo.paradas());
}

void ComporDemandaView::aplicarPedidoDeFoco()
{
    const auto &pedido = m_modelo.pedidoDeFoco();
    if (pedido == m_pedidoAplicado)
        return;
    m_pedidoAplicado = pedido;
    if (!pedido)
        return;
    if (pedido->campo == ComporDemandaModel::Campo::titulo) {
        m_titulo->setFocus(Qt::OtherFocusReason);
    } else {
        m_titulo->clearFocus();
        m_modelo.focarNoTexto();
    }
}

bool ComporDemandaView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titulo && event->type() == QEvent::KeyPress) {
        const auto *e = static_cast<QKeyEvent *>(event);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab) {
            if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                m_titulo->clearFocus();
                m_modelo.focarNoTexto();
                return true;
            }
        }
    }
    if (watched == m_titulo || watched == m_texto->campoVim()->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            if (!Composicao::temArquivos(e->mimeData()))
                return false;
            if (event->type() == QEvent::Drop) {
                dropEvent(e);
            } else {
                setArrastando(true);
                e->acceptProposedAction();
            }
            return true;
        }
        case QEvent::DragLeave:
            setArrastando(false);
            return false;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_seletor) {
            montarMenu();
            m_menu->popup(m_seletor->mapToGlobal(QPoint(0, m_seletor->height())));
            return true;
        }
        if (watched == m_botaoDeAnexo) {
            m_modelo.escolherAnexos();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ComporDemandaView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_pedidoAplicado.reset();
    aplicarPedidoDeFoco();
}

void ComporDemandaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_moldura->setGeometry(rect());
}

void ComporDemandaView::setArrastando(bool arrastando)
{
    m_arrastando = arrastando;
    m_moldura->setGeometry(rect());
    m_moldura->setVisible(arrastando);
    if (arrastando)
        m_moldura->raise();
}

void ComporDemandaView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!Composicao::temArquivos(event->mimeData()))
        return;
    setArrastando(true);
    event->acceptProposedAction();
}

void ComporDemandaView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setArrastando(false);
    QWidget::dragLeaveEvent(event);
}

void ComporDemandaView::dropEvent(QDropEvent *event)
{
    setArrastando(false);
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            m_modelo.colar({url});
    }
    event->acceptProposedAction();
}
