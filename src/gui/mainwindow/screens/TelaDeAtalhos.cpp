#include "gui/mainwindow/screens/TelaDeAtalhos.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"

using CardParts::Tom;

namespace {

constexpr int kColunaMinimaDosAtalhos = 250;
constexpr int kColunaMaximaDosAtalhos = 340;
constexpr int kEntreColunasDosAtalhos = 26;
constexpr int kMargemDaGradeDosAtalhos = 20;

// A key as typed, in a small monospaced chip that keeps its natural size.
class ChipDeAtalho final : public QLabel
{
public:
    ChipDeAtalho(const QString &tecla, double escala, QWidget *pai)
        : QLabel(tecla, pai)
    {
        setObjectName(QStringLiteral("tecla"));
        setTextFormat(Qt::PlainText);
        const QFont mono = FonteFixa::emPixels(pai, 11 * escala);
        setFont(mono);
        setContentsMargins(5, 2, 5, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        CardParts::pintar(this, CardParts::tom(pai, Tom::primario));
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(CardParts::tom(this, Tom::quaternario));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.end();
        QLabel::paintEvent(evento);
    }
};

} // namespace

TelaDeAtalhos::Grade TelaDeAtalhos::grade(int largura)
{
    const int n = std::max(1,
                           (largura + kEntreColunasDosAtalhos)
                               / (kColunaMinimaDosAtalhos + kEntreColunasDosAtalhos));
    const int cada = (largura - (n - 1) * kEntreColunasDosAtalhos) / n;
    return {n, std::clamp(cada, kColunaMinimaDosAtalhos, kColunaMaximaDosAtalhos)};
}

TelaDeAtalhos::TelaDeAtalhos(std::function<void()> fechar,
                             const QList<VistaDaLista::Secao> &mapa,
                             double escala,
                             QWidget *parent)
    : QWidget(parent)
    , m_fechar(std::move(fechar))
{
    setObjectName(QStringLiteral("telaDeAtalhos"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(
        this, QAccessible::Dialog, traduzido(QStringLiteral("Atalhos de teclado")));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::opaco, this);
    m_cartao->setObjectName(QStringLiteral("cartao"));
    CardParts::sombrear(m_cartao);

    auto *coluna = Disposicao::emColuna(m_cartao, {}, 0);
    auto *cabeca = Disposicao::emLinha(nullptr, {20, 15, 20, 15});
    auto *titulo = CardParts::rotulo(traduzido(QStringLiteral("Atalhos do teclado")),
                                     15 * escala,
                                     CardParts::tom(this, Tom::primario),
                                     m_cartao);
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setFont(CardParts::fonte(this, 15 * escala, QFont::DemiBold));
    cabeca->addWidget(titulo);
    cabeca->addStretch(1);
    auto *fecha = CardParts::rotulo(traduzido(QStringLiteral("qualquer tecla fecha")),
                                    11 * escala,
                                    CardParts::tom(this, Tom::terciario),
                                    m_cartao);
    fecha->setObjectName(QStringLiteral("qualquerTecla"));
    cabeca->addWidget(fecha);
    coluna->addLayout(cabeca);
    coluna->addWidget(CardParts::divisor(m_cartao));

    m_rolagem = new QScrollArea(m_cartao);
    m_rolagem->setObjectName(QStringLiteral("rolagemDosAtalhos"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_conteudo = new QWidget;
    m_conteudo->setObjectName(QStringLiteral("gradeDosAtalhos"));
    m_conteudo->setAutoFillBackground(false);
    m_gradeLayout = new QGridLayout(m_conteudo);
    m_gradeLayout->setContentsMargins(kMargemDaGradeDosAtalhos,
                                      kMargemDaGradeDosAtalhos,
                                      kMargemDaGradeDosAtalhos,
                                      kMargemDaGradeDosAtalhos);
    m_gradeLayout->setHorizontalSpacing(kEntreColunasDosAtalhos);
    m_gradeLayout->setVerticalSpacing(22);
    m_gradeLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (const VistaDaLista::Secao &s : mapa)
        m_secoes.append(secao(s, escala, m_conteudo));
    m_rolagem->setWidget(m_conteudo);
    m_rolagem->viewport()->installEventFilter(this);
    coluna->addWidget(m_rolagem, 1);
}

QWidget *TelaDeAtalhos::secao(const VistaDaLista::Secao &secao, double escala, QWidget *pai)
{
    auto *celula = new QWidget(pai);
    celula->setObjectName(QStringLiteral("secao"));
    celula->setProperty("titulo", secao.titulo);
    auto *pilha = Disposicao::emColuna(celula, {}, 7);
    auto *titulo = CardParts::rotulo(traduzido(secao.titulo).toUpper(),
                                     10 * escala,
                                     CardParts::tom(this, Tom::terciario),
                                     celula);
    titulo->setObjectName(QStringLiteral("tituloDaSecao"));
    QFont fonte = CardParts::fonte(this, 10 * escala, QFont::DemiBold);
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    titulo->setFont(fonte);
    titulo->setContentsMargins(0, 0, 0, 2);
    pilha->addWidget(titulo);
    for (const auto &[tecla, significado] : secao.linhas) {
        auto *linha = new QHBoxLayout;
        linha->setSpacing(8);
        auto *caixa = new QWidget(celula);
        caixa->setMinimumWidth(52);
        auto *dentro = Disposicao::emLinha(caixa, {});
        dentro->addWidget(new ChipDeAtalho(NomesDasTeclas::naTela(traduzido(tecla)), escala, caixa),
                          0,
                          Qt::AlignLeft | Qt::AlignTop);
        caixa->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        linha->addWidget(caixa, 0, Qt::AlignTop);
        // The grid, the row and the cell each ask a wrapped description's height at the same
        // few widths while the screen opens: the label keeps its answers.
        auto *texto = CardParts::rotuloMedido(NomesDasTeclas::naTela(traduzido(significado)),
                                              12 * escala,
                                              CardParts::tom(this, Tom::secundario),
                                              celula);
        texto->setObjectName(QStringLiteral("significado"));
        texto->setWordWrap(true);
        linha->addWidget(texto, 1, Qt::AlignTop);
        pilha->addLayout(linha);
    }
    pilha->addStretch(1);
    return celula;
}

void TelaDeAtalhos::arrumar()
{
    // Before it shows, the viewport has the scroll area's first size, a hundred wide: the
    // sections laid out there would be laid out again at once at the card's width.
    if (!m_rolagem->viewport()->isVisible())
        return;
    const int disponivel = m_rolagem->viewport()->width() - 2 * kMargemDaGradeDosAtalhos;
    const Grade g = grade(disponivel);
    if (g == m_grade)
        return;
    m_grade = g;
    for (QWidget *s : std::as_const(m_secoes))
        m_gradeLayout->removeWidget(s);
    for (qsizetype i = 0; i < m_secoes.size(); ++i) {
        QWidget *secao = m_secoes.at(i);
        secao->setFixedWidth(g.largura);
        // The grid gives a cell its one-line height; the descriptions that wrap at this
        // width need the height their lines take.
        QLayout *pilha = secao->layout();
        pilha->activate();
        secao->setMinimumHeight(pilha->hasHeightForWidth() ? pilha->heightForWidth(g.largura)
                                                           : pilha->sizeHint().height());
        m_gradeLayout->addWidget(
            m_secoes.at(i), int(i / g.colunas), int(i % g.colunas), Qt::AlignTop | Qt::AlignLeft);
    }
    // Laid out as the screen shows, the grid gives the scroll area its height now: asked for
    // later, the first frame would show a column one screen tall, then the whole one.
    m_gradeLayout->activate();
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_rolagem, &pedido);
}

void TelaDeAtalhos::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 89));
}

void TelaDeAtalhos::mousePressEvent(QMouseEvent *evento)
{
    // Presses inside the card stay in the card; what reaches here is the backdrop.
    evento->accept();
    m_fechar();
}

void TelaDeAtalhos::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    const QSize tamanho(int(width() * 0.75), int(height() * 0.75));
    m_cartao->setGeometry(
        QRect(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho));
    arrumar();
}

bool TelaDeAtalhos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_rolagem->viewport()
        && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        arrumar();
    return QWidget::eventFilter(objeto, evento);
}
