#include "gui/projects/BuscaDeIcones.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/projects/DesenhoDoGlifo.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using SimbolosDaJanela::Simbolo;

namespace {

constexpr int kLarguraDaBusca = 340;
constexpr int kColunas = 8;
constexpr int kCelulaL = 34;
constexpr int kCelulaA = 30;
constexpr int kEspacoDaBusca = 6;
constexpr int kMargemDaBusca = 10;
constexpr int kAlturaDaGrade = 240;

// One line, shortened in the middle when it does not fit.
class RotuloEncurtadoDaBusca final : public QLabel
{
public:
    explicit RotuloEncurtadoDaBusca(QWidget *parent)
        : QLabel(parent)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
    }
};

} // namespace

// The grid paints only the rows inside the visible area, so a long result list costs no
// widgets; it finds the cell under the pointer by arithmetic.
class GradeDeGlifos final : public QWidget
{
public:
    explicit GradeDeGlifos(BuscaDeIcones &busca, QWidget *parent)
        : QWidget(parent)
        , m_busca(busca)
    {
        setMouseTracking(true);
        setFixedWidth(2 * kMargemDaBusca + kColunas * kCelulaL + (kColunas - 1) * kEspacoDaBusca);
    }

    void atualizar()
    {
        const qsizetype n = m_busca.resultados().size();
        const qsizetype linhas = (n + kColunas - 1) / kColunas;
        const int altura
            = linhas == 0
                  ? 0
                  : int(2 * kMargemDaBusca + linhas * kCelulaA + (linhas - 1) * kEspacoDaBusca);
        setFixedHeight(std::max(altura, 1));
        m_sob = -1;
        update();
    }

    QRect caixa(qsizetype i) const
    {
        const int coluna = int(i % kColunas);
        const int linha = int(i / kColunas);
        return {kMargemDaBusca + coluna * (kCelulaL + kEspacoDaBusca),
                kMargemDaBusca + linha * (kCelulaA + kEspacoDaBusca),
                kCelulaL,
                kCelulaA};
    }

    qsizetype indiceEm(const QPoint &ponto) const
    {
        const int x = ponto.x() - kMargemDaBusca;
        const int y = ponto.y() - kMargemDaBusca;
        if (x < 0 || y < 0)
            return -1;
        const int coluna = x / (kCelulaL + kEspacoDaBusca);
        const int linha = y / (kCelulaA + kEspacoDaBusca);
        if (coluna >= kColunas || x % (kCelulaL + kEspacoDaBusca) >= kCelulaL
            || y % (kCelulaA + kEspacoDaBusca) >= kCelulaA)
            return -1;
        const qsizetype i = qsizetype(linha) * kColunas + coluna;
        return i < m_busca.resultados().size() ? i : -1;
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QList<Glifos::Glifo> &todos = m_busca.resultados();
        const QString escolhido = m_busca.escolhidoAgora();
        const QColor destaque = SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, palette());
        const QColor primaria = CardParts::tom(this, Tom::primario);
        const int primeira
            = std::max(0, (evento->rect().top() - kMargemDaBusca) / (kCelulaA + kEspacoDaBusca));
        const int ultima = (evento->rect().bottom() - kMargemDaBusca) / (kCelulaA + kEspacoDaBusca);
        for (int linha = primeira; linha <= ultima; ++linha) {
            for (int coluna = 0; coluna < kColunas; ++coluna) {
                const qsizetype i = qsizetype(linha) * kColunas + coluna;
                if (i >= todos.size())
                    return;
                const QRectF r = caixa(i);
                QPainterPath fundo;
                fundo.addRoundedRect(r, 6, 6);
                p.fillPath(fundo,
                           todos.at(i).caractere == escolhido
                               ? CardParts::comOpacidade(destaque, 0.28)
                               : CardParts::comOpacidade(primaria, 0.05));
                DesenhoDoGlifo::desenhar(p, r, todos.at(i).caractere, 18, primaria, this);
            }
        }
    }

    void mouseMoveEvent(QMouseEvent *evento) override
    {
        const qsizetype i = indiceEm(evento->position().toPoint());
        if (i == m_sob)
            return;
        if (m_sob >= 0 && m_sob < m_busca.resultados().size())
            m_busca.saiu(m_busca.resultados().at(m_sob));
        m_sob = i;
        if (i >= 0)
            m_busca.entrou(m_busca.resultados().at(i));
    }

    void leaveEvent(QEvent *) override
    {
        if (m_sob >= 0 && m_sob < m_busca.resultados().size())
            m_busca.saiu(m_busca.resultados().at(m_sob));
        m_sob = -1;
    }

    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() != Qt::LeftButton)
            return;
        const qsizetype i = indiceEm(evento->position().toPoint());
        if (i >= 0)
            m_busca.escolher(m_busca.resultados().at(i));
    }

    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::ToolTip) {
            const auto *ajuda = static_cast<QHelpEvent *>(evento);
            const qsizetype i = indiceEm(ajuda->pos());
            if (i >= 0)
                QToolTip::showText(ajuda->globalPos(),
                                   BuscaDeIcones::descricao(m_busca.resultados().at(i)),
                                   this,
                                   caixa(i));
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(evento);
    }

private:
    BuscaDeIcones &m_busca;
    qsizetype m_sob = -1;
};

BuscaDeIcones::BuscaDeIcones(Escolhido escolhido, std::function<void()> fechar, QWidget *parent)
    : QWidget(parent)
    , m_escolhido(std::move(escolhido))
    , m_fechar(std::move(fechar))
{
    setFixedWidth(kLarguraDaBusca);
    auto *coluna = Disposicao::emColuna(this, {}, 0);

    auto *busca = Disposicao::emLinha(nullptr, {12, 10, 12, 10}, 7);
    busca->addWidget(new Simbolo(
        QStringLiteral("magnifyingglass"), 11, CardParts::tom(this, Tom::terciario), this));
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("termo"));
    m_campo->setFrame(false);
    m_campo->setFont(CardParts::fonte(this, 13));
    m_campo->setPlaceholderText(::tr(QStringLiteral("casa, dinheiro, foguete, python…")));
    m_campo->installEventFilter(this);
    busca->addWidget(m_campo, 1);
    m_limpar = new QToolButton(this);
    m_limpar->setObjectName(QStringLiteral("limpar"));
    m_limpar->setAutoRaise(true);
    m_limpar->setFocusPolicy(Qt::NoFocus);
    m_limpar->setIcon(QIcon(SimbolosDaJanela::figura(QStringLiteral("xmark.circle.fill"),
                                                     CardParts::tom(this, Tom::terciario),
                                                     11,
                                                     devicePixelRatioF())));
    m_limpar->setVisible(false);
    busca->addWidget(m_limpar);
    coluna->addLayout(busca);
    coluna->addWidget(CardParts::divisor(this));

    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("grade"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setFixedHeight(kAlturaDaGrade);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_grade = new GradeDeGlifos(*this, m_rolagem);
    m_rolagem->setWidget(m_grade);
    coluna->addWidget(m_rolagem);
    coluna->addWidget(CardParts::divisor(this));

    auto *rodape = Disposicao::emLinha(nullptr, {12, 8, 12, 8}, 8);
    m_status = new RotuloEncurtadoDaBusca(this);
    m_status->setFont(CardParts::fonte(this, 11));
    CardParts::pintar(m_status, CardParts::tom(this, Tom::terciario));
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setMinimumWidth(1);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rodape->addWidget(m_status, 1);
    rodape->addSpacing(6);
    m_porMim = new QPushButton(::tr(QStringLiteral("Escolher por mim")), this);
    m_porMim->setObjectName(QStringLiteral("porMim"));
    m_porMim->setFlat(true);
    m_porMim->setFocusPolicy(Qt::NoFocus);
    m_porMim->setCursor(Qt::PointingHandCursor);
    m_porMim->setFont(CardParts::fonte(this, 11));
    m_porMim->setToolTip(
        ::tr(QStringLiteral("Deixa o Tarvix tirar um ícone estável do nome do projeto")));
    {
        QPalette cores = m_porMim->palette();
        cores.setColor(QPalette::ButtonText,
                       SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, palette()));
        m_porMim->setPalette(cores);
    }
    rodape->addWidget(m_porMim);
    coluna->addLayout(rodape);

    connect(m_campo, &QLineEdit::textChanged, this, [this] { buscar(); });
    connect(m_limpar, &QToolButton::clicked, m_campo, &QLineEdit::clear);
    connect(m_porMim, &QPushButton::clicked, this, [this] {
        if (m_escolhido.escrever)
            m_escolhido.escrever(QString());
        if (m_fechar)
            m_fechar();
    });
    recomecar();
}

void BuscaDeIcones::mostrarEm(QWidget *popover, bool mostrando, const QPoint &onde)
{
    if (!mostrando) {
        popover->hide();
        return;
    }
    recomecar();
    popover->adjustSize();
    popover->move(onde);
    popover->show();
    recomecar();
}

void BuscaDeIcones::recomecar()
{
    m_sobOMouse.reset();
    if (m_campo->text().isEmpty())
        buscar();
    else
        m_campo->clear();
    m_rolagem->verticalScrollBar()->setValue(0);
    m_campo->setFocus(Qt::PopupFocusReason);
}

void BuscaDeIcones::buscar()
{
    m_resultados = Glifos::buscar(m_campo->text(), 400);
    m_limpar->setVisible(!m_campo->text().isEmpty());
    m_grade->atualizar();
    atualizarStatus();
}

QString BuscaDeIcones::status() const
{
    if (m_sobOMouse)
        return descricao(*m_sobOMouse);
    if (m_campo->text().trimmed().isEmpty())
        return ::tr(QStringLiteral("%@ ícones — digite para procurar"),
                    QString::number(Glifos::catalogo().size()));
    if (m_resultados.isEmpty())
        return traduzido(QStringLiteral("nada com esse nome"));
    return ::tr(QStringLiteral("%@ encontrados"), QString::number(m_resultados.size()));
}

void BuscaDeIcones::atualizarStatus()
{
    m_status->setText(status());
}

QString BuscaDeIcones::descricao(const Glifos::Glifo &glifo)
{
    if (glifo.nome.isEmpty())
        return glifo.caractere;
    return glifo.nome + QStringLiteral(" · ") + glifo.conjunto;
}

void BuscaDeIcones::entrou(const Glifos::Glifo &glifo)
{
    m_sobOMouse = glifo;
    atualizarStatus();
}

void BuscaDeIcones::saiu(const Glifos::Glifo &glifo)
{
    // A late leave of the previous cell must not clear the one the pointer is on now.
    if (m_sobOMouse && *m_sobOMouse == glifo) {
        m_sobOMouse.reset();
        atualizarStatus();
    }
}

void BuscaDeIcones::escolher(const Glifos::Glifo &glifo)
{
    if (m_escolhido.escrever)
        m_escolhido.escrever(glifo.caractere);
    if (m_fechar)
        m_fechar();
}

bool BuscaDeIcones::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (!m_resultados.isEmpty())
                escolher(m_resultados.first());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
