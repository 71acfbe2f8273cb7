#include "inbox/dictation/DictationInlineView.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTextLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/style/EstiloDoInbox.h"

namespace {

// Drawn as a symbol and as the failure's text: it reads on the application's grounds.
QColor laranjaDoDitado()
{
    return EstiloDoInbox::Color::orange();
}
constexpr int kLinhasDaFalhaDoDitado = 2;

QFont fonteDoDitado(qreal pontos, QFont::Weight peso = QFont::Normal)
{
    QFont fonte = QApplication::font();
    fonte.setPointSizeF(pontos);
    fonte.setWeight(peso);
    return fonte;
}

// The recording light: a filled red circle.
class PontoDaGravacao final : public QWidget
{
public:
    explicit PontoDaGravacao(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(11, 11);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(rect());
    }
};

// The failure's warning triangle, drawn in orange.
class AvisoDaFalhaDoDitado final : public QWidget
{
public:
    explicit AvisoDaFalhaDoDitado(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(16, 15);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen traco(laranjaDoDitado(), 1.6);
        traco.setJoinStyle(Qt::RoundJoin);
        p.setPen(traco);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath triangulo;
        triangulo.moveTo(r.center().x(), r.top());
        triangulo.lineTo(r.right(), r.bottom());
        triangulo.lineTo(r.left(), r.bottom());
        triangulo.closeSubpath();
        p.drawPath(triangulo);
        p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.35),
                   QPointF(r.center().x(), r.top() + r.height() * 0.65));
        p.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.82));
    }
};

// The text in at most `linhas` lines of `largura`, the last one cut with an ellipsis.
QString emLinhasDoDitado(const QString &texto, const QFont &fonte, int largura, int linhas)
{
    if (largura <= 0)
        return texto;
    QTextLayout layout(texto, fonte);
    layout.beginLayout();
    QStringList partes;
    for (;;) {
        QTextLine linha = layout.createLine();
        if (!linha.isValid())
            break;
        linha.setLineWidth(largura);
        if (partes.size() == linhas - 1) {
            const QString resto = texto.mid(linha.textStart());
            partes.append(QFontMetrics(fonte).elidedText(resto, Qt::ElideRight, largura));
            break;
        }
        partes.append(texto.mid(linha.textStart(), linha.textLength()).trimmed());
    }
    layout.endLayout();
    return partes.join(u'\n');
}

} // namespace

DictationInlineView::DictationInlineView(DictationModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *linha = Disposicao::emLinha(this, {12, 9, 12, 9}, 10);

    m_ponto = new PontoDaGravacao(this);
    m_aviso = new AvisoDaFalhaDoDitado(this);
    m_progresso = new QProgressBar(this);
    m_progresso->setRange(0, 0);
    m_progresso->setTextVisible(false);
    m_progresso->setFixedSize(16, 16);
    m_texto = new QLabel(this);
    m_texto->setTextFormat(Qt::PlainText);
    m_texto->installEventFilter(this);
    m_dica = new QLabel(this);
    m_dica->setFont(fonteDoDitado(12));

    linha->addWidget(m_ponto, 0, Qt::AlignVCenter);
    linha->addWidget(m_aviso, 0, Qt::AlignVCenter);
    linha->addWidget(m_progresso, 0, Qt::AlignVCenter);
    linha->addWidget(m_texto, 1, Qt::AlignVCenter);
    linha->addStretch(0);
    linha->addWidget(m_dica, 0, Qt::AlignVCenter);

    connect(&m_model, &DictationModel::mudou, this, &DictationInlineView::atualizar);
    atualizar();
}

QColor DictationInlineView::corDoLimao()
{
    return EstiloDoInbox::Color::tvxLime();
}

void DictationInlineView::atualizar()
{
    using Kind = DictationModel::Phase::Kind;
    const DictationModel::Phase &fase = m_model.phase;
    m_ponto->setVisible(fase.kind == Kind::recording);
    m_aviso->setVisible(fase.kind == Kind::failed);
    m_progresso->setVisible(fase.kind == Kind::transcribing || fase.kind == Kind::sending);
    m_mensagem.clear();

    QPalette cores = palette();
    QColor dica = cores.color(QPalette::WindowText);
    switch (fase.kind) {
    case Kind::recording:
        m_texto->setFont(fonteDoDitado(16, QFont::Medium));
        m_texto->setText(::tr("Gravando · %@s", QString::number(m_model.elapsed)));
        m_dica->setText(traduzido(QStringLiteral("Enter ou v envia · Esc cancela")));
        dica.setAlphaF(0.6);
        break;
    case Kind::transcribing:
        m_texto->setFont(fonteDoDitado(16));
        m_texto->setText(traduzido(QStringLiteral("Transcrevendo…")));
        m_dica->clear();
        break;
    case Kind::sending:
        m_texto->setFont(fonteDoDitado(16));
        m_texto->setText(traduzido(QStringLiteral("Enviando…")));
        m_dica->clear();
        break;
    case Kind::failed:
        m_texto->setFont(fonteDoDitado(13));
        m_mensagem = fase.message;
        m_dica->setText(traduzido(QStringLiteral("Esc fecha")));
        dica.setAlphaF(0.35);
        break;
    }
    QPalette textoCores = m_texto->palette();
    textoCores.setColor(QPalette::WindowText,
                        fase.kind == Kind::failed ? laranjaDoDitado()
                                                  : cores.color(QPalette::WindowText));
    m_texto->setPalette(textoCores);
    m_texto->setWordWrap(fase.kind == Kind::failed);
    QPalette dicaCores = m_dica->palette();
    dicaCores.setColor(QPalette::WindowText, dica);
    m_dica->setPalette(dicaCores);
    m_dica->setVisible(!m_dica->text().isEmpty());
    ajustarMensagem();
    update();
}

// The failure is shown verbatim on at most two lines.
void DictationInlineView::ajustarMensagem()
{
    if (m_model.phase.kind != DictationModel::Phase::Kind::failed)
        return;
    m_texto->setText(
        emLinhasDoDitado(m_mensagem, m_texto->font(), m_texto->width(), kLinhasDaFalhaDoDitado));
}

// The message is cut to the width the layout gives its label.
bool DictationInlineView::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == m_texto && event->type() == QEvent::Resize)
        ajustarMensagem();
    return QWidget::eventFilter(objeto, event);
}

void DictationInlineView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fundo = palette().color(QPalette::Mid);
    fundo.setAlphaF(0.4 * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(caixa, 8, 8);
    QColor borda = m_model.phase.kind == DictationModel::Phase::Kind::recording ? QColor(Qt::red)
                                                                                : corDoLimao();
    borda.setAlphaF(0.5);
    p.setPen(QPen(borda, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(caixa, 8, 8);
}
