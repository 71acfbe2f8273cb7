#include "gui/planner/CaixaDoEvento.h"

#include <cmath>
#include <utility>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/calendar/RespostaDoEvento.h"
#include "gui/planner/MenuDaGrade.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/projects/MenuDoEventoNoProjeto.h"
#include "gui/projects/ProjetoDoEvento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

constexpr qreal kMargemXDoEvento = 7;
constexpr qreal kMargemYDoEvento = 3;

} // namespace

CaixaDoEvento::CaixaDoEvento(PlanejamentoModelo &modelo,
                             EventosDosProjetos &projetos,
                             QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_projetos(projetos)
{
    setObjectName(QStringLiteral("caixaDoEvento"));
    m_tirar = new QToolButton(this);
    m_tirar->setObjectName(QStringLiteral("tirarDoPlano"));
    m_tirar->setAutoRaise(true);
    m_tirar->setFocusPolicy(Qt::NoFocus);
    m_tirar->setToolTip(traduzido(QStringLiteral("Tirar do plano — a agenda não muda (x)")));
    PapelAcessivel::nomearPelaDica(m_tirar);
    PapelAcessivel::definir(this, QAccessible::ListItem);
    m_tirar->setIcon(
        SimbolosDaJanela::icone(QStringLiteral("xmark"), PecasDoPlanejamento::secundaria(this), 8));
    m_tirar->setIconSize(QSize(8, 8));
    m_tirar->setFixedSize(18, 18);
    m_tirar->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(
        m_tirar, &QToolButton::clicked, this, [this] { m_modelo.alternarForaDeHoje(idDoItem()); });
}

QString CaixaDoEvento::idDoItem() const
{
    return PlanejamentoModelo::kPrefixoDoEvento + m_evento.id;
}

std::optional<QString> CaixaDoEvento::projeto() const
{
    return m_projetos.projeto(m_evento);
}

bool CaixaDoEvento::recusado() const
{
    return m_evento.selfResponseStatus == QStringLiteral("declined");
}

QString CaixaDoEvento::linhaDoHorario() const
{
    return GradeDoDia::horarioDoEvento(m_modelo, m_evento, m_item);
}

void CaixaDoEvento::definir(const AgendaDoGoogle::Evento &evento,
                            const GradeDoDia::Item &item,
                            qreal w,
                            qreal x,
                            qreal altura)
{
    m_evento = evento;
    m_item = item;
    m_altura = altura;
    setGeometry(int(std::lround(x)),
                int(std::lround(PecasDoPlanejamento::y(item.inicio) + 1
                                + PecasDoPlanejamento::kMargemDaGrade)),
                int(std::lround(std::max<qreal>(w - 3, 1))),
                int(std::lround(altura)));
    setToolTip(evento.titulo());
    m_tirar->move(width() - m_tirar->width(), 0);
    PapelAcessivel::selecionar(this, m_modelo.naGrade() == idDoItem());

    const std::optional<QString> nome = projeto();
    const QString atual = m_projeto ? m_projeto->nome()->text() : QString();
    if (!nome || *nome != atual) {
        delete std::exchange(m_projeto, nullptr);
        if (nome) {
            m_projeto = new ProjetoDoEvento(*nome, 9.5, this);
            m_projeto->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    QStringList partes{evento.titulo(), linhaDoHorario()};
    if (nome)
        partes << *nome;
    // A declined event is drawn struck out and faded.
    if (const auto resposta = RespostaDoEvento::marca(evento.selfResponseStatus);
        resposta && recusado())
        partes << resposta->dica;
    partes.removeAll(QString());
    setAccessibleName(partes.join(QStringLiteral(", ")));
    update();
}

void CaixaDoEvento::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString k = idDoItem();
    const bool selecionado = m_modelo.naGrade() == k;
    const bool ajustando = m_modelo.editandoDuracao() == k;
    const bool pendente = m_modelo.aSincronizar().contains(k);
    const std::optional<QString> falha = m_modelo.falha(k);
    const bool livre = m_modelo.ehLivre(k);
    if (recusado())
        p.setOpacity(0.5);

    const QRectF caixa(0, 0, width(), height());
    const QColor sec = PecasDoPlanejamento::secundaria(this);
    QPainterPath forma;
    forma.addRoundedRect(caixa, 6, 6);
    p.save();
    p.setClipPath(forma);
    p.fillPath(forma, CardParts::comOpacidade(sec, livre ? 0.05 : 0.16));
    if (livre) {
        p.setPen(QPen(CardParts::comOpacidade(sec, 0.45), 1));
        p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(CardParts::comOpacidade(sec, 0.6));
    p.drawRoundedRect(QRectF(0, 0, 3, height()), 1, 1);
    p.restore();
    if (selecionado) {
        p.setBrush(Qt::NoBrush);
        p.setPen(ajustando ? PecasDoPlanejamento::tracejado(PecasDoPlanejamento::acento(this), 2)
                           : QPen(PecasDoPlanejamento::acento(this), 2));
        p.drawRoundedRect(caixa.adjusted(1, 1, -1, -1), 6, 6);
    } else if (pendente) {
        p.setBrush(Qt::NoBrush);
        p.setPen(PecasDoPlanejamento::tracejado(
            falha ? PecasDoPlanejamento::vermelho() : PecasDoPlanejamento::laranja(), 1));
        p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

    qreal x = kMargemXDoEvento;
    qreal yLinha = kMargemYDoEvento;
    const QFont fonteDoTitulo = CardParts::fonte(this, 11.5, QFont::Medium);
    const qreal alturaDaLinha = QFontMetricsF(fonteDoTitulo).height();
    if (const std::optional<RespostaDoEvento::Marca> m
        = RespostaDoEvento::marca(m_evento.selfResponseStatus)) {
        const qreal lado = 9.5 * 1.2;
        SimbolosDaJanela::desenhar(
            p, QRectF(x, yLinha + (alturaDaLinha - lado) / 2, lado, lado), m->simbolo, m->cor);
        x += lado + 4;
    }
    const bool alta = m_altura > 34;
    const std::optional<QString> nome = projeto();
    qreal direita = width() - 12 - kMargemXDoEvento;
    if (m_projeto) {
        m_projeto->adjustSize();
        if (!alta) {
            m_projeto->setVisible(true);
            const qreal larguraDoSelo = std::min<qreal>(m_projeto->sizeHint().width(),
                                                        std::max<qreal>(0, direita - x - 20));
            m_projeto->resize(int(larguraDoSelo), m_projeto->sizeHint().height());
        }
    }
    QFont fonte = fonteDoTitulo;
    fonte.setStrikeOut(recusado());
    p.setFont(fonte);
    p.setPen(palette().color(QPalette::WindowText));
    const QString titulo = m_modelo.tituloDoEvento(m_evento);
    const qreal larguraDoSelo = (m_projeto && !alta) ? m_projeto->width() + 4 : 0;
    const qreal larguraDoTitulo = std::max<qreal>(0, direita - x - larguraDoSelo);
    const int linhas = m_altura > 40 ? 2 : 1;
    qreal usadoNoTitulo = alturaDaLinha;
    if (linhas == 1) {
        const QString cortado
            = QFontMetricsF(fonte).elidedText(titulo, Qt::ElideRight, larguraDoTitulo);
        p.drawText(QRectF(x, yLinha, larguraDoTitulo, alturaDaLinha),
                   Qt::AlignLeft | Qt::AlignTop,
                   cortado);
        if (m_projeto && !alta)
            m_projeto->move(int(x + QFontMetricsF(fonte).horizontalAdvance(cortado) + 4),
                            int(yLinha + (alturaDaLinha - m_projeto->height()) / 2));
    } else {
        const QRectF area(x, yLinha, larguraDoTitulo, alturaDaLinha * 2);
        QRectF usado;
        p.save();
        p.setClipRect(area);
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titulo, &usado);
        p.restore();
        usadoNoTitulo = std::min(usado.height(), area.height());
    }
    yLinha += usadoNoTitulo + 1;
    if (alta || ajustando) {
        p.setOpacity(recusado() ? 0.5 : 1.0);
        p.setFont(CardParts::fonte(this, 10));
        p.setPen(sec);
        const qreal h = QFontMetricsF(p.font()).height();
        const qreal w = width() - 2 * kMargemXDoEvento;
        p.drawText(QRectF(kMargemXDoEvento, yLinha, w, h),
                   Qt::AlignLeft | Qt::AlignTop,
                   QFontMetricsF(p.font()).elidedText(linhaDoHorario(), Qt::ElideRight, w));
        yLinha += h + 1;
    }
    if (m_projeto && alta && nome) {
        m_projeto->setVisible(yLinha + m_projeto->height() <= height());
        m_projeto->resize(
            std::min(m_projeto->sizeHint().width(), int(width() - 2 * kMargemXDoEvento)),
            m_projeto->sizeHint().height());
        m_projeto->move(int(kMargemXDoEvento), int(yLinha));
    }
}

void CaixaDoEvento::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_modelo.setNaGrade(idDoItem());
    m_modelo.setFoco(PlanejamentoModelo::Foco::grade);
    event->accept();
}

void CaixaDoEvento::contextMenuEvent(QContextMenuEvent *event)
{
    // No parent: a change of the model while it is open may take this box away.
    QMenu menu;
    MenuDaGrade::preencher(&menu, m_modelo, idDoItem());
    menu.addSeparator();
    const QPointer<PlanejamentoModelo> modelo(&m_modelo);
    const AgendaDoGoogle::Evento evento = m_evento;
    MenuDoEventoNoProjeto::preencher(&menu, evento, m_projetos, [modelo, evento] {
        if (modelo)
            modelo->setLigandoEvento(evento);
    });
    menu.exec(event->globalPos());
}
