#include "gui/missions/PecasDoTobrin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBlock>
#include <QVBoxLayout>

#include "base/core/Contraste.h"
#include "base/missions/MarkdownDoTobrin.h"
#include "gui/missions/CorDoTobrin.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

namespace PecasDoTobrin {

namespace {

QColor textoDe(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// The widget's rounded shape (a capsule for a radius below 0), filled, with its border inside.
void desenharForma(QPainter &p, const QWidget *w, qreal raio, const Cor &fundo, const Cor &borda)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal curva = raio < 0 ? r.height() / 2 : raio;
    QPainterPath forma;
    forma.addRoundedRect(r, curva, curva);
    if (fundo)
        p.fillPath(forma, fundo(w));
    if (borda) {
        p.setPen(QPen(borda(w), 1));
        p.drawPath(forma);
    }
}

} // namespace

Cor primario(qreal opacidade)
{
    return [opacidade](const QWidget *w) { return CardParts::comOpacidade(textoDe(w), opacidade); };
}

// At full strength these are texts and symbols: they read on the windows' grounds. Weaker,
// they are fills.
Cor secundario(qreal opacidade)
{
    return [opacidade](const QWidget *w) {
        return opacidade >= 1 ? Contraste::tom(w->palette(), 0.6)
                              : CardParts::comOpacidade(textoDe(w), 0.6 * opacidade);
    };
}

namespace {

QColor legivelOuTinta(const QColor &cor, qreal opacidade, const QWidget *w)
{
    return opacidade >= 1 ? Contraste::legivel(cor, w->palette())
                          : CardParts::comOpacidade(cor, opacidade);
}

} // namespace

Cor destaque(qreal opacidade)
{
    return [opacidade](const QWidget *w) {
        return legivelOuTinta(w->palette().color(QPalette::Highlight), opacidade, w);
    };
}

Cor espera(qreal opacidade)
{
    return [opacidade](const QWidget *w) {
        return legivelOuTinta(CorDoTobrin::espera(CorDoTobrin::escuro(w->palette())), opacidade, w);
    };
}

Cor ok(qreal opacidade)
{
    return [opacidade](const QWidget *w) {
        return legivelOuTinta(CorDoTobrin::ok(CorDoTobrin::escuro(w->palette())), opacidade, w);
    };
}

Cor fundoDeControle()
{
    return [](const QWidget *w) {
        // A shade off the window, as a control's ground is, in either appearance.
        const QColor janela = w->palette().color(QPalette::Window);
        return CorDoTobrin::escuro(w->palette()) ? janela.lighter(118) : janela.lighter(104);
    };
}

Cor fundoDeTexto()
{
    return [](const QWidget *w) { return w->palette().color(QPalette::Base); };
}

Caixa::Caixa(qreal raio, Cor fundo, Cor borda, QWidget *parent)
    : QWidget(parent)
    , m_raio(raio)
    , m_fundo(std::move(fundo))
    , m_borda(std::move(borda))
{}

void Caixa::setCores(Cor fundo, Cor borda)
{
    m_fundo = std::move(fundo);
    m_borda = std::move(borda);
    update();
}

void Caixa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    desenharForma(p, this, m_raio, m_fundo, m_borda);
}

void descartar(QLayout *layout, QWidget *&w)
{
    if (!w)
        return;
    layout->removeWidget(w);
    w->hide();
    w->deleteLater();
    w = nullptr;
}

QVBoxLayout *coluna(QWidget *&w, QWidget *pai, int espaco)
{
    w = new QWidget(pai);
    auto *v = Disposicao::emColuna(w, {}, espaco);
    return v;
}

QWidget *regua(QWidget *parent)
{
    auto *r = new Caixa(0, primario(0.10), nullptr, parent);
    r->setFixedHeight(1);
    r->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return r;
}

Capsula::Capsula(
    const QString &texto, qreal raio, int margemH, int margemV, Estilo estilo, QWidget *parent)
    : QAbstractButton(parent)
    , m_raio(raio)
    , m_margemH(margemH)
    , m_margemV(margemV)
    , m_estilo(std::move(estilo))
{
    setText(texto);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Capsula::setEstilo(Estilo estilo)
{
    m_estilo = std::move(estilo);
    updateGeometry();
    update();
}

QFont Capsula::fonte() const
{
    return CardParts::fonte(this, m_estilo.pontos, m_estilo.peso);
}

QSize Capsula::sizeHint() const
{
    const QFontMetrics fm(fonte());
    return {fm.horizontalAdvance(text()) + 2 * m_margemH, fm.height() + 2 * m_margemV};
}

void Capsula::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    desenharForma(p, this, m_raio, m_estilo.fundo, m_estilo.borda);
    p.setFont(fonte());
    p.setPen(m_estilo.texto ? m_estilo.texto(this) : textoDe(this));
    p.drawText(rect(), Qt::AlignCenter, text());
}

Rotulo::Rotulo(const QString &texto, qreal pontos, QFont::Weight peso, Cor cor, QWidget *parent)
    : QLabel(texto, parent)
    , m_cor(std::move(cor))
{
    setFont(CardParts::fonte(parent, pontos, peso));
    setTextFormat(Qt::PlainText);
    pintar();
}

void Rotulo::setCor(Cor cor)
{
    m_cor = std::move(cor);
    pintar();
}

void Rotulo::changeEvent(QEvent *evento)
{
    QLabel::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange && parentWidget())
        pintar();
}

void Rotulo::pintar()
{
    if (!m_cor)
        return;
    // Our own colour is set on a copy of the parent's palette, so a later change of the
    // appearance reaches this label again through its parent.
    QPalette pal = parentWidget() ? parentWidget()->palette() : palette();
    const QColor c = m_cor(parentWidget() ? parentWidget() : this);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    if (pal != palette())
        setPalette(pal);
}

TextoDoTobrin::TextoDoTobrin(
    const QString &markdown, qreal pontos, QFont::Weight peso, Cor cor, QWidget *parent)
    : QLabel(parent)
    , m_markdown(markdown)
    , m_cor(std::move(cor))
{
    setFont(CardParts::fonte(parent, pontos, peso));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    QObject::connect(this, &QLabel::linkActivated, this, [](const QString &url) { abrir(url); });
    montar();
}

void TextoDoTobrin::changeEvent(QEvent *evento)
{
    QLabel::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange && !m_montando)
        montar();
}

void TextoDoTobrin::montar()
{
    m_montando = true;
    const QWidget *origem = parentWidget() ? parentWidget() : this;
    QPalette pal = origem->palette();
    const QColor base = m_cor ? m_cor(origem) : textoDe(origem);
    pal.setColor(QPalette::WindowText, base);
    pal.setColor(QPalette::Text, base);
    setPalette(pal);
    const QString primaria = textoDe(origem).name(QColor::HexRgb);
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    for (const MarkdownDoTobrin::Trecho &t : MarkdownDoTobrin::inline_(m_markdown)) {
        QString s = t.texto.toHtmlEscaped();
        if (t.codigo)
            s = QStringLiteral("<code>") + s + QStringLiteral("</code>");
        if (t.riscado)
            s = QStringLiteral("<s>") + s + QStringLiteral("</s>");
        if (t.enfase)
            s = QStringLiteral("<i>") + s + QStringLiteral("</i>");
        if (t.forte)
            s = QStringLiteral("<b style=\"color: %1\">").arg(primaria) + s
                + QStringLiteral("</b>");
        if (!t.link.isEmpty())
            s = QStringLiteral("<a href=\"%1\">").arg(t.link.toHtmlEscaped()) + s
                + QStringLiteral("</a>");
        html += s;
    }
    html += QStringLiteral("</span>");
    setText(html);
    m_montando = false;
}

std::optional<QUrl> enderecoDaWeb(const QString &texto)
{
    const QUrl url(texto.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != u"http" && esquema != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void abrir(const QString &texto)
{
    if (const auto url = enderecoDaWeb(texto))
        DesktopOpener::open(*url);
}

QAbstractButton *botaoDeLink(const QString &texto, qreal pontos, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(CardParts::fonte(parent, pontos));
    b->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; color: palette(link); }"
                       "QPushButton:hover { text-decoration: underline; }"));
    return b;
}

QAbstractButton *botao(const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setAutoDefault(false);
    b->setFont(CardParts::fonte(parent, 12));
    return b;
}

QWidget *simbolo(const QString &nome, int lado, Cor cor, QWidget *parent)
{
    class Figura final : public QWidget
    {
    public:
        Figura(QString nome, int lado, Cor cor, QWidget *parent)
            : QWidget(parent)
            , m_nome(std::move(nome))
            , m_cor(std::move(cor))
        {
            setFixedSize(lado, lado);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            SimbolosDaJanela::desenhar(p, QRectF(rect()), m_nome, m_cor(this));
        }

    private:
        QString m_nome;
        Cor m_cor;
    };
    return new Figura(nome, lado, std::move(cor), parent);
}

QWidget *aviso(const QString &texto, bool erro, qreal pontos, QWidget *parent, bool textoNaCor)
{
    auto *w = new QWidget(parent);
    w->setObjectName(erro ? QStringLiteral("avisoDeErro") : QStringLiteral("aviso"));
    auto *h = Disposicao::emLinha(w, {}, 6);
    h->addWidget(simbolo(erro ? QStringLiteral("exclamationmark.triangle.fill")
                              : QStringLiteral("checkmark.circle.fill"),
                         int(pontos),
                         erro ? espera() : ok(),
                         w),
                 0,
                 Qt::AlignTop);
    auto *r = new Rotulo(
        texto, pontos, QFont::Medium, textoNaCor ? (erro ? espera() : ok()) : primario(), w);
    r->setWordWrap(true);
    r->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(r, 1);
    return w;
}

} // namespace PecasDoTobrin

namespace PecasDoTobrin {

CampoQueCresce::CampoQueCresce(
    const QString &placeholder, qreal pontos, int minimo, int maximo, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_minimo(minimo)
    , m_maximo(maximo)
{
    setPlaceholderText(placeholder);
    setFont(CardParts::fonte(parent, pontos));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    document()->setDocumentMargin(0);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        updateGeometry();
        setVerticalScrollBarPolicy(document()->lineCount() > m_maximo ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    });
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CampoQueCresce::setTexto(const QString &texto)
{
    if (texto == toPlainText())
        return;
    setPlainText(texto);
    moveCursor(QTextCursor::End);
}

QSize CampoQueCresce::sizeHint() const
{
    int linhas = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        linhas += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    // An empty field is as tall as its placeholder wraps, so the hint is never cut off.
    if (document()->isEmpty() && !placeholderText().isEmpty() && viewport()->width() > 0) {
        const QRect caixa = fontMetrics().boundingRect(
            QRect(0, 0, viewport()->width(), 10000), Qt::TextWordWrap, placeholderText());
        linhas = std::max(linhas, caixa.height() / std::max(1, fontMetrics().lineSpacing()));
    }
    linhas = std::clamp(linhas, m_minimo, m_maximo);
    const int altura = fontMetrics().lineSpacing() * linhas + 2;
    return {200, altura};
}

void CampoQueCresce::resizeEvent(QResizeEvent *evento)
{
    const int antes = evento->oldSize().width();
    QPlainTextEdit::resizeEvent(evento);
    // Wrapping follows the width, and with it the height this field asks for.
    if (antes != evento->size().width())
        updateGeometry();
}

void CampoQueCresce::keyPressEvent(QKeyEvent *evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && !(evento->modifiers() & Qt::ShiftModifier)) {
        emit enviado();
        return;
    }
    QPlainTextEdit::keyPressEvent(evento);
}

QColor sobre(const QColor &cor, const QColor &fundo)
{
    const qreal a = cor.alphaF();
    return QColor::fromRgbF(cor.redF() * a + fundo.redF() * (1 - a),
                            cor.greenF() * a + fundo.greenF() * (1 - a),
                            cor.blueF() * a + fundo.blueF() * (1 - a));
}

} // namespace PecasDoTobrin
