#include "gui/kanban/CampoDoCartao.h"

#include <QTextBlock>
#include <QTimer>

#include "base/config/Traducao.h"
#include "gui/kanban/EstiloDoQuadro.h"

CampoDoCartao::CampoDoCartao(const QString &inicial,
                             const QString &rotulo,
                             std::function<void(const QString &)> aoMudar,
                             QWidget *parent)
    : QPlainTextEdit(parent)
    , m_aoMudar(std::move(aoMudar))
{
    setFont(EstiloDoQuadro::fonte(13));
    setPlaceholderText(traduzido(rotulo));
    setStyleSheet(QStringLiteral("QPlainTextEdit { border: 2px solid palette(highlight);"
                                 " border-radius: 9px; background: palette(base);"
                                 " padding: 7px 8px; }"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        ajustarAltura();
        if (m_aoMudar)
            m_aoMudar(toPlainText());
    });
    // Taking the first text is a change like any other: the owner hears it.
    if (!inicial.isEmpty())
        setPlainText(inicial);
    ajustarAltura();
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void CampoDoCartao::definirLinhas(int minimas, int maximas)
{
    m_minimas = minimas;
    m_maximas = maximas;
    ajustarAltura();
}

void CampoDoCartao::ajustarAltura()
{
    int linhas = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        linhas += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    linhas = qBound(m_minimas, linhas, m_maximas);
    const int altura = fontMetrics().lineSpacing() * linhas + 18 + 2 * frameWidth() + 6;
    setFixedHeight(altura);
}
