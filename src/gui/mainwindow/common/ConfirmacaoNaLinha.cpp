#include "gui/mainwindow/common/ConfirmacaoNaLinha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/VistaDaLista.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

class SimboloDaPergunta final : public QWidget
{
public:
    SimboloDaPergunta(const QString &nome, const QColor &cor, QWidget *parent)
        : QWidget(parent)
        , m_nome(nome)
        , m_cor(cor)
    {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        SimbolosDaJanela::desenhar(p, QRectF(rect()).adjusted(1, 1, -1, -1), m_nome, m_cor);
    }

private:
    QString m_nome;
    QColor m_cor;
};

QFont fonteDaConfirmacao(qreal pontos, QFont::Weight peso = QFont::Normal)
{
    QFont f;
    f.setPointSizeF(pontos * 0.75);
    f.setWeight(peso);
    return f;
}

} // namespace

ConfirmacaoNaLinha::ConfirmacaoNaLinha(const Textos &textos,
                                       const QColor &cor,
                                       bool emCartao,
                                       int margem,
                                       std::function<void()> confirmar,
                                       std::function<void()> cancelar,
                                       QWidget *parent)
    : QWidget(parent)
    , m_cor(cor)
    , m_emCartao(emCartao)
    , m_margem(margem)
{
    const VistaDaLista::Pergunta pergunta = VistaDaLista::dividirPergunta(textos.pergunta);

    // The content lies on a child of its own: a widget with a layout is measured by that
    // layout, which knows nothing of the two forms, and the one-line form came out 0 high.
    m_corpo = new QWidget(this);
    m_rotulo = new QWidget(m_corpo);
    auto *rotulo = Disposicao::emLinha(m_rotulo, {}, 7);
    m_simbolo = new SimboloDaPergunta(textos.simbolo, cor, m_rotulo);
    rotulo->addWidget(m_simbolo, 0, Qt::AlignTop);
    auto *textosDoRotulo = new QVBoxLayout;
    textosDoRotulo->setSpacing(2);
    m_titulo = new QLabel(pergunta.titulo, m_rotulo);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    // Questions name references and thread titles, which come from outside.
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(fonteDaConfirmacao(12.5, QFont::DemiBold));
    textosDoRotulo->addWidget(m_titulo);
    m_subtitulo = new QLabel(pergunta.subtitulo.value_or(QString()), m_rotulo);
    m_subtitulo->setObjectName(QStringLiteral("subtitulo"));
    m_subtitulo->setTextFormat(Qt::PlainText);
    m_subtitulo->setFont(fonteDaConfirmacao(11));
    m_subtitulo->setVisible(pergunta.subtitulo.has_value());
    QPalette secundaria = m_subtitulo->palette();
    secundaria.setColor(QPalette::WindowText,
                        SimbolosDaJanela::cor(VistaDaLista::Cor::secundaria, palette()));
    m_subtitulo->setPalette(secundaria);
    textosDoRotulo->addWidget(m_subtitulo);
    rotulo->addLayout(textosDoRotulo, 1);

    m_dica = new QLabel(NomesDasTeclas::naTela(traduzido(textos.dica)), m_corpo);
    m_dica->setObjectName(QStringLiteral("dica"));
    m_dica->setFont(fonteDaConfirmacao(10));
    QPalette terciaria = m_dica->palette();
    terciaria.setColor(QPalette::WindowText,
                       SimbolosDaJanela::cor(VistaDaLista::Cor::terciaria, palette()));
    m_dica->setPalette(terciaria);

    m_botoes = new QWidget(m_corpo);
    auto *botoes = Disposicao::emLinha(m_botoes, {}, 6);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), m_botoes);
    m_confirmar = new QPushButton(traduzido(textos.botao), m_botoes);
    m_confirmar->setDefault(false);
    m_confirmar->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: white; border-radius: 5px; padding: 2px 10px; }")
            .arg(Contraste::legivel(cor, QColor(Qt::white)).name()));
    for (QPushButton *b : {m_cancelar, m_confirmar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(fonteDaConfirmacao(11));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    botoes->addWidget(m_cancelar);
    botoes->addWidget(m_confirmar);
    connect(m_cancelar, &QPushButton::clicked, this, [cancelar] {
        if (cancelar)
            cancelar();
    });
    connect(m_confirmar, &QPushButton::clicked, this, [confirmar] {
        if (confirmar)
            confirmar();
    });

    m_grade = new QGridLayout(m_corpo);
    // The strip decides its own size: the form follows the width it is given.
    m_grade->setSizeConstraint(QLayout::SetNoConstraint);
    const int lado = (emCartao ? 11 : 14) + margem;
    m_grade->setContentsMargins(lado, 9, lado, 9 + (emCartao ? 12 : 0));
    arranjar(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString ConfirmacaoNaLinha::titulo() const
{
    return m_titulo->text();
}

QString ConfirmacaoNaLinha::subtitulo() const
{
    return m_subtitulo->text();
}

int ConfirmacaoNaLinha::larguraDaLinhaUnica() const
{
    const QMargins m = m_grade->contentsMargins();
    return m.left() + m.right() + m_rotulo->sizeHint().width() + 10 + 10
           + m_dica->sizeHint().width() + 10 + m_botoes->sizeHint().width();
}

void ConfirmacaoNaLinha::arranjar(bool larga)
{
    if (m_arranjada && larga == m_larga)
        return;
    m_arranjada = true;
    m_larga = larga;
    while (m_grade->count() > 0)
        delete m_grade->takeAt(0);
    m_grade->setColumnStretch(0, 0);
    m_grade->setColumnStretch(1, 0);
    m_grade->setColumnStretch(2, 0);
    if (larga) {
        m_grade->setHorizontalSpacing(10);
        m_grade->addWidget(m_rotulo, 0, 0);
        m_grade->setColumnStretch(1, 1);
        m_grade->addWidget(m_dica, 0, 2);
        m_grade->addWidget(m_botoes, 0, 3);
    } else {
        m_grade->setHorizontalSpacing(6);
        m_grade->setVerticalSpacing(8);
        m_grade->addWidget(m_rotulo, 0, 0, 1, 3);
        m_grade->addWidget(m_dica, 1, 0);
        m_grade->setColumnStretch(1, 1);
        m_grade->addWidget(m_botoes, 1, 2);
    }
    m_titulo->setWordWrap(!larga);
    m_subtitulo->setWordWrap(!larga);
    // Under the question the hint gives the buttons their room and wraps before them.
    m_dica->setWordWrap(!larga);
}

int ConfirmacaoNaLinha::heightForWidth(int largura) const
{
    const QMargins m = m_grade->contentsMargins();
    const int linha = std::max({m_rotulo->sizeHint().height(),
                                m_dica->sizeHint().height(),
                                m_botoes->sizeHint().height()});
    if (largura >= larguraDaLinhaUnica())
        return m.top() + m.bottom() + linha;
    // Measured as the narrow form wraps them, whichever form the strip has now: it is asked
    // before it is given the width.
    const auto embrulhado = [](const QLabel *l, int largura) {
        const QMargins d = l->contentsMargins();
        return l->fontMetrics()
                   .boundingRect(QRect(0, 0, std::max(1, largura - d.left() - d.right()), 1 << 20),
                                 Qt::TextWordWrap,
                                 l->text())
                   .height()
               + d.top() + d.bottom();
    };
    // The question's texts have the width beside its symbol.
    const int interna = std::max(1, largura - m.left() - m.right() - m_simbolo->sizeHint().width()
                                        - m_rotulo->layout()->spacing());
    int rotulo = embrulhado(m_titulo, interna);
    if (!m_subtitulo->text().isEmpty())
        rotulo += 2 + embrulhado(m_subtitulo, interna);
    // Under the question the hint has what the buttons leave.
    const int paraADica
        = std::max(1, largura - m.left() - m.right() - 12 - m_botoes->sizeHint().width());
    return m.top() + m.bottom() + std::max(rotulo, m_simbolo->sizeHint().height()) + 8
           + std::max(embrulhado(m_dica, paraADica), m_botoes->sizeHint().height());
}

QSize ConfirmacaoNaLinha::sizeHint() const
{
    const int w = larguraDaLinhaUnica();
    return {w, heightForWidth(w)};
}

void ConfirmacaoNaLinha::resizeEvent(QResizeEvent *event)
{
    arranjar(width() >= larguraDaLinhaUnica());
    m_corpo->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void ConfirmacaoNaLinha::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF fundo = QRectF(rect()).adjusted(m_margem, 0, -m_margem, m_emCartao ? -12 : 0);
    QColor tinta = m_cor;
    tinta.setAlphaF(m_emCartao ? 0.12 : 0.13);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    const qreal raio = m_emCartao ? 8 : 0;
    p.drawRoundedRect(fundo, raio, raio);
    if (!m_emCartao) {
        QColor barra = m_cor;
        barra.setAlphaF(0.8);
        p.fillRect(QRectF(fundo.left(), fundo.top(), 3, fundo.height()), barra);
    }
}
