#include "gui/mindmap/BarraDeBusca.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include "base/config/Traducao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"

namespace CapsulaDoMapa {

void pintar(QPainter &p, const QRectF &capsula, const QWidget *widget, bool comSombra)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const auto forma = [](const QRectF &r) {
        QPainterPath caminho;
        caminho.addRoundedRect(r, r.height() / 2, r.height() / 2);
        return caminho;
    };
    if (comSombra) {
        // Black at 0.18 in all, fading over the blur's 10 pixels, 3 down.
        const int raio = 10;
        for (int i = raio; i >= 1; --i) {
            const double peso = 1.0 - double(i) / (raio + 1);
            p.fillPath(forma(capsula.adjusted(-i, -i, i, i).translated(0, 3)),
                       QColor(0, 0, 0, int(255 * 0.18 * peso * peso / 3.5)));
        }
    }
    const QColor fundo = widget->palette().color(QPalette::Window);
    p.fillPath(forma(capsula), CardParts::comOpacidade(fundo, 0.94));
    p.setPen(
        QPen(CardParts::comOpacidade(CardParts::tom(widget, CardParts::Tom::primario), 0.12), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma(capsula.adjusted(0.5, 0.5, -0.5, -0.5)));
    p.restore();
}

} // namespace CapsulaDoMapa

BarraDeBusca::BarraDeBusca(ControleDoMapaDeTarefas &controle, QWidget *parent)
    : QWidget(parent)
    , m_controle(controle)
{
    setObjectName(QStringLiteral("barraDeBusca"));
    auto *linha = new QHBoxLayout(this);
    const QMargins sombra = CapsulaDoMapa::margemDaSombra;
    linha->setContentsMargins(
        sombra.left() + 12, sombra.top() + 8, sombra.right() + 12, sombra.bottom() + 8);
    linha->setSpacing(8);
    linha->setSizeConstraint(QLayout::SetFixedSize);

    const QColor secundaria = CardParts::tom(this, CardParts::Tom::secundario);
    m_lupa = new SimbolosDaJanela::Simbolo(QStringLiteral("magnifyingglass"), 12, secundaria, this);
    linha->addWidget(m_lupa, 0, Qt::AlignVCenter);

    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("campoDaBusca"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("buscar no mapa")));
    m_campo->setFont(CardParts::fonte(this, 13));
    m_campo->setFrame(false);
    m_campo->setFixedWidth(240);
    m_campo->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette transparente = m_campo->palette();
    transparente.setColor(QPalette::Base, Qt::transparent);
    m_campo->setPalette(transparente);
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_controle.setTextoDaBusca(texto);
    });
    linha->addWidget(m_campo, 0, Qt::AlignVCenter);

    m_texto
        = CardParts::rotulo(QString(), 13, CardParts::tom(this, CardParts::Tom::primario), this);
    m_texto->setObjectName(QStringLiteral("textoDaBusca"));
    m_texto->setFont(CardParts::fonte(this, 13, QFont::Medium));
    linha->addWidget(m_texto, 0, Qt::AlignVCenter);

    m_contagem = CardParts::rotulo(QString(), 11, secundaria, this);
    m_contagem->setObjectName(QStringLiteral("contagemDaBusca"));
    const QFont mono = FonteFixa::emPixels(this, 11);
    m_contagem->setFont(mono);
    linha->addWidget(m_contagem, 0, Qt::AlignVCenter);

    m_dica
        = CardParts::rotulo(QString(), 10.5, CardParts::tom(this, CardParts::Tom::terciario), this);
    m_dica->setObjectName(QStringLiteral("dicaDaBusca"));
    linha->addWidget(m_dica, 0, Qt::AlignVCenter);

    atualizar();
}

QString BarraDeBusca::contagem(const ControleDoMapaDeTarefas &controle)
{
    if (controle.buscaAplicada().trimmed().isEmpty())
        return QString();
    if (controle.achados() == 0)
        return traduzido(QStringLiteral("nada"));
    return ::tr(QStringLiteral("%@ de %@"),
                QString::number(controle.achadoAtual() + 1),
                QString::number(controle.achados()));
}

QString BarraDeBusca::dica(bool buscando)
{
    return buscando ? traduzido(QStringLiteral("⏎ fica · ↑↓ anda · esc limpa"))
                    : traduzido(QStringLiteral("n N anda · esc limpa"));
}

void BarraDeBusca::atualizar()
{
    const bool buscando = m_controle.buscando();
    const QString &texto = m_controle.textoDaBusca();
    if (m_campo->text() != texto)
        m_campo->setText(texto);
    m_campo->setVisible(buscando);
    m_texto->setText(texto);
    m_texto->setVisible(!buscando);
    const QString quantos = contagem(m_controle);
    m_contagem->setText(quantos);
    m_contagem->setVisible(!quantos.isEmpty());
    m_dica->setText(dica(buscando));
    // The field takes the keyboard once, when the search opens.
    if (buscando && !m_buscandoVisto)
        m_campo->setFocus(Qt::OtherFocusReason);
    m_buscandoVisto = buscando;
}

void BarraDeBusca::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    CapsulaDoMapa::pintar(
        p, QRectF(rect()).marginsRemoved(QMarginsF(CapsulaDoMapa::margemDaSombra)), this, true);
}
