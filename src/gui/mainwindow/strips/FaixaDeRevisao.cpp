#include "gui/mainwindow/strips/FaixaDeRevisao.h"

#include <algorithm>
#include <functional>

#include <QFontDatabase>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

// Room around the card for its shadow; the window keeps the card 115 above its foot.
constexpr int kMargemDaFaixaDeRevisao = 24;

// The card: the window's background in a rounded rectangle edged in the accent colour.
class CartaoDaFaixaDeRevisao final : public QWidget
{
public:
    explicit CartaoDaFaixaDeRevisao(QWidget *pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("cartao"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF caixa = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath forma;
        forma.addRoundedRect(caixa, 16, 16);
        p.fillPath(forma, palette().color(QPalette::Window));
        p.setPen(QPen(CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.6), 1.5));
        p.drawPath(forma);
    }
};

QFont monoDaFaixaDeRevisao(const QWidget *w, qreal pontos)
{
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(CardParts::emPontos(w, pontos));
    return mono;
}

// A bordered button whose label is made of labels (title and key, in their own fonts).
class BotaoDaFaixaDeRevisao final : public QPushButton
{
public:
    BotaoDaFaixaDeRevisao(const QString &titulo, QWidget *pai)
        : QPushButton(pai)
    {
        setObjectName(titulo);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(traduzido(titulo));
    }
    QSize sizeHint() const override
    {
        const QSize dentro = layout() ? layout()->sizeHint() : QSize();
        return QSize(dentro.width() + 12, std::max(dentro.height() + 8, 26));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QLabel *
rotuloDoBotaoDaRevisao(const QString &texto, const QFont &fonte, qreal opacidade, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    CardParts::pintar(l, Contraste::tom(pai->palette(), opacidade));
    return l;
}

} // namespace

FaixaDeRevisao::FaixaDeRevisao(ModeloDaRevisao &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("faixaDeRevisao"));
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(
        kMargemDaFaixaDeRevisao, 8, kMargemDaFaixaDeRevisao, kMargemDaFaixaDeRevisao);
    m_cartao = new CartaoDaFaixaDeRevisao(this);
    auto *sombra = new QGraphicsDropShadowEffect(m_cartao);
    sombra->setColor(QColor(0, 0, 0, 77));
    sombra->setBlurRadius(18);
    sombra->setOffset(0, 6);
    m_cartao->setGraphicsEffect(sombra);
    fora->addWidget(m_cartao);

    auto *coluna = new QVBoxLayout(m_cartao);
    coluna->setContentsMargins(24, 16, 24, 16);
    coluna->setSpacing(12);

    // Header: where in the queue, the project and its line; today's count; the arrows.
    auto *cabeca = new QHBoxLayout;
    cabeca->setSpacing(18);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(6);
    auto *linhaDoChip = new QHBoxLayout;
    linhaDoChip->setSpacing(8);
    auto *chip = new QLabel(traduzido(QStringLiteral("REVISÃO")), m_cartao);
    chip->setObjectName(QStringLiteral("chip"));
    QFont fonteDoChip = CardParts::fonte(this, 11, QFont::Bold);
    fonteDoChip.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    chip->setFont(fonteDoChip);
    // The chip's white word reads on its fill; the count beside it reads on the card.
    const QColor fundoDoChip
        = Contraste::legivel(palette().color(QPalette::Highlight), QColor(Qt::white));
    const QColor destaque = Contraste::legivel(palette().color(QPalette::Highlight), palette());
    chip->setStyleSheet(QStringLiteral("color: white; background: rgb(%1, %2, %3); "
                                       "border-radius: 4px; padding: 3px 7px;")
                            .arg(QString::number(fundoDoChip.red()),
                                 QString::number(fundoDoChip.green()),
                                 QString::number(fundoDoChip.blue())));
    linhaDoChip->addWidget(chip);
    m_posicao = new QLabel(m_cartao);
    m_posicao->setObjectName(QStringLiteral("posicao"));
    m_posicao->setFont(monoDaFaixaDeRevisao(this, 13));
    CardParts::pintar(m_posicao, CardParts::tom(this, Tom::secundario));
    linhaDoChip->addWidget(m_posicao);
    m_modo = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), m_cartao);
    m_modo->setObjectName(QStringLiteral("modo"));
    linhaDoChip->addWidget(m_modo);
    linhaDoChip->addStretch(1);
    textos->addLayout(linhaDoChip);
    m_projeto = CardParts::rotulo(QString(), 22, CardParts::tom(this, Tom::primario), m_cartao);
    m_projeto->setObjectName(QStringLiteral("projeto"));
    m_projeto->setFont(CardParts::fonte(this, 22, QFont::Bold));
    textos->addWidget(m_projeto);
    m_situacao = CardParts::rotulo(QString(), 14, CardParts::tom(this, Tom::secundario), m_cartao);
    m_situacao->setObjectName(QStringLiteral("situacao"));
    textos->addWidget(m_situacao);
    cabeca->addLayout(textos, 1);
    cabeca->addSpacing(12);

    auto *hoje = new QVBoxLayout;
    hoje->setSpacing(2);
    m_contagem = CardParts::rotulo(QString(), 34, destaque, m_cartao);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    m_contagem->setFont(CardParts::fonte(this, 34, QFont::Bold));
    m_contagem->setAlignment(Qt::AlignCenter);
    hoje->addWidget(m_contagem, 0, Qt::AlignHCenter);
    m_revisadosHoje
        = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::secundario), m_cartao);
    m_revisadosHoje->setObjectName(QStringLiteral("revisadosHoje"));
    hoje->addWidget(m_revisadosHoje, 0, Qt::AlignHCenter);
    cabeca->addLayout(hoje);
    auto *vertical = new QFrame(m_cartao);
    vertical->setFrameShape(QFrame::VLine);
    vertical->setFrameShadow(QFrame::Plain);
    vertical->setFixedSize(1, 52);
    QPalette corDoDivisor = vertical->palette();
    corDoDivisor.setColor(QPalette::WindowText, CardParts::tom(this, Tom::quaternario));
    vertical->setPalette(corDoDivisor);
    cabeca->addWidget(vertical);

    ModeloDaRevisao *m = &m_modelo;
    // Every button acts on the next turn: the action may close this strip under its handler.
    const auto depois = [this, m](QPushButton *b, std::function<void(ModeloDaRevisao &)> acao) {
        connect(b, &QPushButton::clicked, this, [m, acao] {
            QTimer::singleShot(0, m, [m, acao] { acao(*m); });
        });
    };
    auto *setas = new QHBoxLayout;
    setas->setSpacing(6);
    const auto passo =
        [&](const QString &simbolo, const QString &tecla, const QString &titulo, int direcao) {
            auto *b = new BotaoDaFaixaDeRevisao(titulo, m_cartao);
            b->setToolTip(traduzido(titulo) + QStringLiteral(" (") + tecla + QLatin1Char(')'));
            auto *dentro = new QVBoxLayout(b);
            dentro->setContentsMargins(0, 2, 0, 2);
            dentro->setSpacing(2);
            auto *figura = new SimbolosDaJanela::Simbolo(
                simbolo, 13, CardParts::tom(this, Tom::primario), b);
            figura->setAttribute(Qt::WA_TransparentForMouseEvents);
            dentro->addWidget(figura, 0, Qt::AlignHCenter);
            dentro->addWidget(rotuloDoBotaoDaRevisao(tecla, monoDaFaixaDeRevisao(this, 10), 0.6, b),
                              0,
                              Qt::AlignHCenter);
            b->setFixedSize(30 + 10, 34 + 6);
            depois(b, [direcao](ModeloDaRevisao &d) { d.andarNaRevisao(direcao); });
            setas->addWidget(b);
        };
    passo(QStringLiteral("chevron.left"),
          QStringLiteral("h"),
          QStringLiteral("Projeto anterior"),
          -1);
    passo(
        QStringLiteral("chevron.right"), QStringLiteral("l"), QStringLiteral("Próximo projeto"), 1);
    cabeca->addLayout(setas);
    coluna->addLayout(cabeca);
    coluna->addWidget(CardParts::divisor(m_cartao));

    // Actions: the next interval, then leaving the project or the review.
    auto *acoes = new QHBoxLayout;
    // Tighter than the header's gaps: the nine controls must fit 820 points in every language.
    acoes->setSpacing(4);
    auto *rotulo = CardParts::rotulo(traduzido(QStringLiteral("Próxima revisão em")),
                                     12,
                                     CardParts::tom(this, Tom::secundario),
                                     m_cartao);
    acoes->addWidget(rotulo);
    acoes->addSpacing(2);
    const auto acao = [&](const QString &titulo,
                          const QString &tecla,
                          bool principal,
                          std::function<void(ModeloDaRevisao &)> fazer) {
        auto *b = new BotaoDaFaixaDeRevisao(titulo, m_cartao);
        auto *dentro = new QHBoxLayout(b);
        dentro->setContentsMargins(0, 0, 0, 0);
        dentro->setSpacing(principal ? 6 : 5);
        dentro->addWidget(
            rotuloDoBotaoDaRevisao(traduzido(titulo), CardParts::fonte(this, 11.5), 1, b));
        dentro->addWidget(rotuloDoBotaoDaRevisao(NomesDasTeclas::naTela(tecla),
                                                 monoDaFaixaDeRevisao(this, 10.5),
                                                 principal ? 0.7 : 0.6,
                                                 b));
        if (principal)
            b->setDefault(true);
        depois(b, std::move(fazer));
        acoes->addWidget(b);
    };
    acao(QStringLiteral("1 semana"), QStringLiteral("1"), false, [](ModeloDaRevisao &d) {
        d.presetDeRevisao(1);
    });
    acao(QStringLiteral("2 semanas"), QStringLiteral("2"), false, [](ModeloDaRevisao &d) {
        d.presetDeRevisao(2);
    });
    acao(QStringLiteral("3 semanas"), QStringLiteral("3"), false, [](ModeloDaRevisao &d) {
        d.presetDeRevisao(3);
    });
    acao(QStringLiteral("Dias…"), QStringLiteral("4"), false, [](ModeloDaRevisao &d) {
        d.presetDeRevisao(4);
    });
    acoes->addStretch(1);
    acoes->addSpacing(6);
    acao(QStringLiteral("Excluir"), QStringLiteral("dd"), false, [](ModeloDaRevisao &d) {
        d.pedirExclusaoDoProjetoEmRevisao();
    });
    acao(QStringLiteral("Sair da revisão"), QStringLiteral("⌘R"), false, [](ModeloDaRevisao &d) {
        d.sairDaRevisao();
    });
    acao(QStringLiteral("Revisado"), QStringLiteral("r"), true, [](ModeloDaRevisao &d) {
        d.marcarRevisado();
    });
    coluna->addLayout(acoes);

    connect(&m_modelo, &ModeloDaRevisao::mudou, this, [this](ModeloDaRevisao::Campo campo) {
        using Campo = ModeloDaRevisao::Campo;
        switch (campo) {
        case Campo::filaDeRevisao:
        case Campo::posicaoNaRevisao:
        case Campo::revisadosHoje:
        case Campo::revisaoIncluiEmDia:
        case Campo::revisando:
        case Campo::filtroProjeto:
            atualizar();
            break;
        default:
            break;
        }
    });
    connect(&m_modelo, &ModeloDaRevisao::anunciou, this, &FaixaDeRevisao::atualizar);
    atualizar();
}

QPushButton *FaixaDeRevisao::botao(const QString &titulo) const
{
    return m_cartao->findChild<QPushButton *>(titulo);
}

QSize FaixaDeRevisao::sizeHint() const
{
    const QSize dentro = layout()->sizeHint();
    return QSize(std::min(dentro.width(), kLarguraMaxima + 2 * kMargemDaFaixaDeRevisao),
                 dentro.height());
}

void FaixaDeRevisao::atualizar()
{
    const std::optional<QString> projeto = m_modelo.projetoEmRevisao();
    if (!projeto)
        return;
    const ModeloDaRevisao::SituacaoDaRevisao s = m_modelo.situacaoDaRevisao(*projeto);
    m_posicao->setText(::tr(QStringLiteral("%@ de %@"),
                            QString::number(m_modelo.posicaoNaRevisao() + 1),
                            QString::number(m_modelo.filaDeRevisao().size())));
    m_modo->setText(traduzido(m_modelo.revisaoIncluiEmDia() ? QStringLiteral("todos com intervalo")
                                                            : QStringLiteral("só os vencidos")));
    m_projeto->setText(*projeto);
    m_situacao->setText(s.texto);
    CardParts::pintar(m_situacao,
                      s.vencida ? SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, palette())
                                : CardParts::tom(this, Tom::secundario));
    m_situacao->setProperty("vencida", s.vencida);
    const int n = m_modelo.revisadosHoje();
    m_contagem->setText(QString::number(n));
    m_revisadosHoje->setText(
        traduzido(n == 1 ? QStringLiteral("revisado hoje") : QStringLiteral("revisados hoje")));
    updateGeometry();
}
