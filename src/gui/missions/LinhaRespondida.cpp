#include "gui/missions/LinhaRespondida.h"

#include <QEvent>
#include <QHBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "gui/missions/CorDoTobrin.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

LinhaRespondida::LinhaRespondida(const RegistrosDoTobrin::Resposta &resposta, QWidget *parent)
    : Caixa(9, PecasDoTobrin::ok(0.1), nullptr, parent)
    , m_resposta(resposta)
{
    setObjectName(QStringLiteral("linhaRespondida"));
    auto *h = Disposicao::emLinha(this, {12, 8, 12, 8}, 7);
    h->addWidget(PecasDoTobrin::simbolo(
                     QStringLiteral("checkmark.circle.fill"), 13, PecasDoTobrin::ok(), this),
                 0,
                 Qt::AlignTop);
    m_texto = new QLabel(this);
    m_texto->setObjectName(QStringLiteral("textoRespondido"));
    m_texto->setTextFormat(Qt::RichText);
    m_texto->setWordWrap(true);
    m_texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_texto->setFont(CardParts::fonte(this, 13));
    h->addWidget(m_texto, 1);
    montar();
}

void LinhaRespondida::changeEvent(QEvent *evento)
{
    Caixa::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange)
        montar();
}

void LinhaRespondida::montar()
{
    const QColor ok = PecasDoTobrin::ok()(this);
    const QColor meio = PecasDoTobrin::sobre(PecasDoTobrin::secundario()(this),
                                             palette().color(QPalette::Window));
    const QString quando = ::tr(QStringLiteral("Respondido %@"),
                                CorDoTobrin::hora().string(m_resposta.em.toLocalTime()));
    m_texto->setText(
        QStringLiteral("<span style=\"white-space: pre-wrap; color: %1\"><b>%2</b>"
                       "<span style=\"color: %3\">%4</span>%5</span>")
            .arg(ok.name(),
                 quando.toHtmlEscaped(),
                 meio.name(),
                 (QStringLiteral(" · ") + m_resposta.com + QStringLiteral(" — ")).toHtmlEscaped(),
                 m_resposta.resposta.toHtmlEscaped()));
}
