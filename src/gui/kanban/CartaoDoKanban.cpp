#include "gui/kanban/CartaoDoKanban.h"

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
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/kanban/ModeloDoKanban.h"
#include "gui/kanban/CampoDoCartao.h"
#include "gui/kanban/EstiloDoQuadro.h"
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

} // namespace SolturaNoQuadro

CartaoDoKanban::CartaoDoKanban(ModeloDoKanban &modelo, const Valores &valores, QWidget *parent)
    : QFrame(parent)
    , m_modelo(modelo)
    , m_valores(valores)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    construir();
}

void CartaoDoKanban::definir(const Valores &valores)
{
    if (valores == m_valores)
        return;
    m_valores = valores;
    construir();
}

void CartaoDoKanban::construir()
{
    ++construcoes;
    // Children go later: the rebuild may come from a click or drop on one of them.
    for (QWidget *filho : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        filho->hide();
        filho->deleteLater();
    }
    delete layout();
    const Kanban::Cartao &c = m_valores.cartao;
    setAccessibleName(c.titulo);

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
        auto *l = new QLabel(texto, this);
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
    ident->addWidget(rotulo(c.id, EstiloDoQuadro::fonte(10.5, QFont::Normal, true), secundaria));
    ident->addStretch(1);
    if (c.agente)
        ident->addWidget(rotulo(*c.agente, EstiloDoQuadro::fonte(10.5), secundaria));
    pilha->addLayout(ident);

    QLabel *titulo = rotulo(c.titulo,
                            EstiloDoQuadro::fonte(13, QFont::Medium),
                            c.arquivada ? secundaria : palette().color(QPalette::WindowText));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setWordWrap(true);
    titulo->setMaximumHeight(titulo->fontMetrics().lineSpacing() * 3 + 2);
    pilha->addWidget(titulo);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(8);
    const QColor corDaSituacao = EstiloDoQuadro::corDaSituacao(c.situacao, palette());
    auto *chip = new QFrame(this);
    chip->setObjectName(QStringLiteral("situacao"));
    QColor fundo = corDaSituacao;
    fundo.setAlphaF(0.12);
    chip->setStyleSheet(QStringLiteral("#situacao { background: %1; border-radius: 5px; }")
                            .arg(fundo.name(QColor::HexArgb)));
    auto *linhaDoChip = new QHBoxLayout(chip);
    linhaDoChip->setContentsMargins(6, 2, 6, 2);
    linhaDoChip->setSpacing(4);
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
    linhaDoChip->addWidget(rotulo(EstiloDoQuadro::rotulo(c.situacao),
                                  EstiloDoQuadro::fonte(11, QFont::Medium),
                                  corDaSituacao));
    meta->addWidget(chip);
    meta->addStretch(1);
    if (c.demandas >= 2) {
        meta->addWidget(
            new SimbolosDaJanela::Simbolo(QStringLiteral("bubble.left"), 10.5, secundaria, this));
        QLabel *n = rotulo(QString::number(c.demandas), EstiloDoQuadro::fonte(10.5), secundaria);
        n->setObjectName(QStringLiteral("demandas"));
        meta->addWidget(n);
    }
    QLabel *quando = rotulo(c.quando, EstiloDoQuadro::fonte(10.5), secundaria);
    quando->setObjectName(QStringLiteral("quando"));
    meta->addWidget(quando);
    pilha->addLayout(meta);
    update();
}

void CartaoDoKanban::paintEvent(QPaintEvent *)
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
    p.drawRoundedRect(caixa, 9, 9);
    if (m_soltandoAqui) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Highlight));
        p.drawRoundedRect(QRectF(0, 0, width(), 2), 1, 1);
    }
}

void CartaoDoKanban::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_valores.renomeando || event->button() != Qt::LeftButton)
        return;
    m_inicioDoArrasto = event->position().toPoint();
}

void CartaoDoKanban::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_inicioDoArrasto
        || (event->position().toPoint() - *m_inicioDoArrasto).manhattanLength()
               < QApplication::startDragDistance())
        return;
    m_inicioDoArrasto.reset();
    SolturaNoQuadro::arrastar(this,
                              SolturaNoQuadro::kPrefixoDaThread + m_valores.cartao.id,
                              m_valores.cartao.titulo,
                              250);
}

void CartaoDoKanban::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!std::exchange(m_inicioDoArrasto, std::nullopt))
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
