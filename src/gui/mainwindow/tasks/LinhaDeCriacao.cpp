#include "gui/mainwindow/tasks/LinhaDeCriacao.h"

#include <algorithm>
#include <cmath>

#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/intake/Attachments.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/SimbolosDaJanela.h"

using EscalaDasTarefas::px;

LinhaDeCriacao::LinhaDeCriacao(ModeloDasTarefasDaJanela &modelo,
                               ModeloDaThread &thread,
                               double escala,
                               QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_thread(thread)
    , m_escala(escala)
{
    setObjectName(QStringLiteral("criacao-de-tarefa"));
    setAcceptDrops(true);
    setAttribute(Qt::WA_NoSystemBackground);
    m_pilha = new QVBoxLayout(this);
    m_pilha->setSpacing(4);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(8);
    linha->setAlignment(Qt::AlignTop);
    m_simbolo = new QLabel(this);
    m_simbolo->setObjectName(QStringLiteral("simboloDaCriacao"));
    linha->addWidget(m_simbolo, 0, Qt::AlignTop);
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("campoDaTarefa"));
    m_campo->setAccessibleName(traduzido(QStringLiteral("Nova tarefa")));
    m_campo->setFrame(false);
    m_campo->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    linha->addWidget(m_campo, 1);
    m_pilha->addLayout(linha);

    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("rolagemDosAnexos"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setFixedHeight(38);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_fichas = new QWidget(m_rolagem);
    m_fichas->setObjectName(QStringLiteral("fichasDaCriacao"));
    m_fichas->setAutoFillBackground(false);
    m_filaDeFichas = new QHBoxLayout(m_fichas);
    m_filaDeFichas->setContentsMargins(px(21 * m_escala), 0, 0, 0);
    m_filaDeFichas->setSpacing(6);
    m_filaDeFichas->addStretch(1);
    m_rolagem->setWidget(m_fichas);
    m_rolagem->hide();
    m_pilha->addWidget(m_rolagem);

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setTituloDaTarefa(texto);
    });
    connect(m_campo, &QLineEdit::returnPressed, this, [this] { m_modelo.salvarTarefa(); });
    atualizar();
}

void LinhaDeCriacao::atualizar()
{
    const bool cabecalho = m_modelo.criandoCabecalho();
    const double s = m_escala;
    m_pilha->setContentsMargins(
        px(s * (20 + 16 * m_modelo.recuoDaCriacao())), px(8 * s), px(20 * s), px(8 * s));
    if (m_campo->text() != m_modelo.tituloDaTarefa())
        m_campo->setText(m_modelo.tituloDaTarefa());
    if (cabecalho != m_cabecalho || m_simbolo->pixmap().isNull()) {
        m_cabecalho = cabecalho;
        const int lado = px(13 * s);
        m_simbolo->setPixmap(SimbolosDaJanela::figura(cabecalho ? QStringLiteral("text.alignleft")
                                                                : QStringLiteral("circle"),
                                                      Composicao::quaternaria(palette()),
                                                      lado,
                                                      devicePixelRatioF()));
        m_simbolo->setFixedSize(lado, std::max(lado, m_campo->sizeHint().height()));
        m_campo->setFont(
            EscalaDasTarefas::fonte(12.5, s, cabecalho ? QFont::DemiBold : QFont::Normal));
        m_campo->setPlaceholderText(traduzido(
            cabecalho
                ? QStringLiteral("nome da seção")
                : QStringLiteral("o que precisa ser feito · amanhã 9h #casa *semanal //nota")));
        // A narrow column cuts the example with "…": the tool-tip holds it whole.
        m_campo->setToolTip(m_campo->placeholderText());
    }
    montarFichas();
    setFixedHeight(m_pilha->sizeHint().height());
}

void LinhaDeCriacao::montarFichas()
{
    const QList<QUrl> &anexos = m_modelo.anexosDaCriacao();
    if (anexos == m_anexosMostrados)
        return;
    m_anexosMostrados = anexos;
    while (m_filaDeFichas->count() > 1) {
        QLayoutItem *item = m_filaDeFichas->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (const QUrl &url : anexos) {
        auto *ficha = new Composicao::Capsula(Composicao::quaternaria(palette()), m_fichas);
        ficha->setObjectName(QStringLiteral("fichaDeAnexo"));
        ficha->setToolTip(url.toLocalFile());
        auto *dentro = new QHBoxLayout(ficha);
        dentro->setContentsMargins(8, 3, 4, 3);
        dentro->setSpacing(4);
        auto *clipe = new QLabel(ficha);
        clipe->setPixmap(SimbolosDaJanela::figura(
            QStringLiteral("paperclip"), palette().color(QPalette::Text), 9, devicePixelRatioF()));
        dentro->addWidget(clipe);
        auto *nome = new QLabel(Attachments::describe(url), ficha);
        nome->setFont(EscalaDasTarefas::fonte(11, m_escala));
        dentro->addWidget(nome);
        auto *tirar = new QToolButton(ficha);
        tirar->setObjectName(QStringLiteral("tirarAnexo"));
        tirar->setAutoRaise(true);
        tirar->setFocusPolicy(Qt::NoFocus);
        tirar->setIcon(Composicao::icone(
            QStringLiteral("xmark.circle.fill"), 10, Composicao::terciaria(palette())));
        tirar->setToolTip(traduzido(QStringLiteral("Tirar o anexo")));
        dentro->addWidget(tirar);
        // The chip goes with the list it belongs to: remove after the click is over.
        connect(tirar, &QToolButton::clicked, this, [this, url] {
            QTimer::singleShot(0, this, [this, url] { m_modelo.tirarAnexoDaCriacao(url); });
        });
        m_filaDeFichas->insertWidget(m_filaDeFichas->count() - 1, ficha, 0, Qt::AlignVCenter);
    }
    m_rolagem->setVisible(!anexos.isEmpty());
}

void LinhaDeCriacao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor destaque = palette().color(QPalette::Highlight);
    p.fillRect(rect(), Composicao::comOpacidade(destaque, 0.09));
    p.fillRect(QRect(0, 0, 3, height()), destaque);
}

void LinhaDeCriacao::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit alturaMudou(height());
}

void LinhaDeCriacao::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_modelo.criandoCabecalho() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LinhaDeCriacao::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_modelo.criandoCabecalho() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LinhaDeCriacao::dropEvent(QDropEvent *event)
{
    if (m_modelo.criandoCabecalho()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QPointer<LinhaDeCriacao> eu(this);
    for (const QUrl &url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        QTimer::singleShot(0, this, [eu, url] {
            if (eu)
                eu->m_thread.colarAnexos({url});
        });
    }
}

// ---------------------------------------------------------------- suggestions

EscolhaDeSugestoes::EscolhaDeSugestoes(ModeloDasTarefasDaJanela &modelo,
                                       double escala,
                                       QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_escala(escala)
{
    setObjectName(QStringLiteral("escolhaDeSugestoes"));
    auto *sombra = new QGraphicsDropShadowEffect(this);
    sombra->setColor(QColor(0, 0, 0, 71));
    sombra->setBlurRadius(14);
    sombra->setOffset(0, 5);
    setGraphicsEffect(sombra);
    hide();
}

QFont EscolhaDeSugestoes::fonte(qreal pontos, bool fixa) const
{
    return EscalaDasTarefas::fonte(pontos, m_escala, QFont::Normal, fixa);
}

int EscolhaDeSugestoes::alturaDaLinha() const
{
    return QFontMetrics(fonte(12)).height() + 10;
}

int EscolhaDeSugestoes::alturaDaDica() const
{
    return QFontMetrics(fonte(10)).height() + 11;
}

void EscolhaDeSugestoes::atualizar()
{
    const int n = int(m_modelo.sugestoes().size());
    if (n == 0) {
        hide();
        return;
    }
    setFixedSize(230, n * alturaDaLinha() + alturaDaDica());
    show();
    raise();
    update();
}

int EscolhaDeSugestoes::linhaEm(const QPoint &ponto) const
{
    const int i = ponto.y() / alturaDaLinha();
    return ponto.y() >= 0 && i < m_modelo.sugestoes().size() ? i : -1;
}

void EscolhaDeSugestoes::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    QPainterPath fundo;
    fundo.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(fundo, pal.color(QPalette::Window));
    p.setPen(QPen(Composicao::comOpacidade(pal.color(QPalette::Text), 0.14), 1));
    p.drawPath(fundo);
    p.setClipPath(fundo);
    const int h = alturaDaLinha();
    const QList<MarcasDoTexto::Sugestao> &lista = m_modelo.sugestoes();
    for (int i = 0; i < lista.size(); ++i) {
        const MarcasDoTexto::Sugestao &s = lista.at(i);
        const bool destacada = i == m_modelo.sugestaoDestacada();
        const QRect linha(0, i * h, width(), h);
        if (destacada)
            p.fillRect(linha, Composicao::comOpacidade(pal.color(QPalette::Highlight), 0.22));
        const QString detalhe
            = s.repeticao ? s.repeticao->descricaoNaTela() : s.detalhe.value_or(QString());
        const QFont fd = fonte(10.5, true);
        const int wDetalhe = detalhe.isEmpty() ? 0 : QFontMetrics(fd).horizontalAdvance(detalhe);
        const QRect texto = linha.adjusted(10, 5, -10, -5);
        p.setFont(fonte(12));
        p.setPen(destacada ? pal.color(QPalette::Text) : Composicao::secundaria(pal));
        p.drawText(texto.adjusted(0, 0, -(wDetalhe + 8), 0),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(p.font()).elidedText(
                       s.rotulo, Qt::ElideRight, texto.width() - wDetalhe - 8));
        if (!detalhe.isEmpty()) {
            p.setFont(fd);
            p.setPen(Composicao::terciaria(pal));
            p.drawText(texto, Qt::AlignRight | Qt::AlignVCenter, detalhe);
        }
    }
    p.setFont(fonte(10));
    p.setPen(Composicao::terciaria(pal));
    p.drawText(QRect(10, int(lista.size()) * h + 5, width() - 20, alturaDaDica() - 11),
               Qt::AlignLeft | Qt::AlignVCenter,
               traduzido(QStringLiteral("↑↓ escolhe · ⏎ ou ⇥ usa · esc fecha")));
}

void EscolhaDeSugestoes::mousePressEvent(QMouseEvent *event)
{
    const int i = linhaEm(event->position().toPoint());
    if (i < 0)
        return;
    m_modelo.setSugestaoDestacada(i);
    m_modelo.aplicarSugestao();
}
