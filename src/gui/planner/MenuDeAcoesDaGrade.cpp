#include "gui/planner/MenuDeAcoesDaGrade.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/RotuloCortado.h"

namespace {

// One row: the whole padded strip takes the click, the highlight sits 4 in from its sides.
class LinhaDoMenu final : public QWidget
{
public:
    LinhaDoMenu(bool destacada, std::function<void()> aoClicar, QWidget *parent)
        : QWidget(parent)
        , m_aoClicar(std::move(aoClicar))
    {
        setObjectName(QStringLiteral("linhaDoMenu"));
        setProperty("destacada", destacada);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!property("destacada").toBool())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath fundo;
        fundo.addRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 5, 5);
        p.fillPath(fundo, CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.25));
    }
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        evento->accept();
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())
            && m_aoClicar) {
            // The handler may end with this row (and its menu) gone: nothing of it is read after.
            const std::function<void()> aoClicar = m_aoClicar;
            aoClicar();
        }
    }

private:
    std::function<void()> m_aoClicar;
};

} // namespace

MenuDeAcoesDaGrade::MenuDeAcoesDaGrade(PlanejamentoModelo *modelo,
                                       const QString &id,
                                       QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_id(id)
{
    setObjectName(QStringLiteral("menuDeAcoesDaGrade"));
    setFixedWidth(kLargura);
    setAttribute(Qt::WA_StyledBackground, false);

    auto *sombra = new QGraphicsDropShadowEffect(this);
    sombra->setColor(QColor::fromRgbF(0, 0, 0, 0.3));
    sombra->setBlurRadius(14);
    sombra->setOffset(0, 5);
    setGraphicsEffect(sombra);

    m_coluna = Disposicao::emColuna(this, {}, 0);

    auto *titulo = new RotuloCortado(QString(), this);
    titulo->setObjectName(QStringLiteral("tituloDoMenu"));
    titulo->setFont(CardParts::fonte(this, 11, QFont::DemiBold));
    CardParts::pintar(titulo, CardParts::tom(this, CardParts::Tom::secundario));
    titulo->setContentsMargins(10, 8, 10, 4);
    m_titulo = titulo;
    m_coluna->addWidget(m_titulo);

    auto *rodape = CardParts::rotulo(traduzido(QStringLiteral("j k anda · ⏎ faz · esc fecha")),
                                     10,
                                     CardParts::tom(this, CardParts::Tom::terciario),
                                     this);
    rodape->setText(NomesDasTeclas::naTela(rodape->text()));
    rodape->setObjectName(QStringLiteral("rodapeDoMenu"));
    rodape->setContentsMargins(10, 5, 10, 8);
    m_rodape = rodape;
    m_coluna->addWidget(m_rodape);

    if (m_modelo)
        connect(m_modelo.data(), &PlanejamentoModelo::mudou, this, [this] { acompanhar(); });
    acompanhar();
}

void MenuDeAcoesDaGrade::acompanhar()
{
    if (!m_modelo)
        return;
    m_acoes = m_modelo->acoesDaGrade(m_id);
    Vista vista;
    if (const std::optional<QString> t = m_modelo->titulo(m_id))
        vista.titulo = *t;
    else if (const std::optional<AgendaDoGoogle::Evento> e = m_modelo->evento(m_id))
        vista.titulo = e->titulo();
    for (const PlanejamentoModelo::AcaoDaGrade &a : std::as_const(m_acoes))
        vista.linhas.append(
            Vista::Linha{a.rotulo,
                         a.teclaVisivel ? NomesDasTeclas::naTela(*a.teclaVisivel) : QString(),
                         a.destrutiva,
                         a.separada});
    // A highlight outside the rows (they may have shrunk) marks none.
    const int foco = m_modelo->menuEmFoco();
    vista.emFoco = foco >= 0 && foco < vista.linhas.size() ? foco : -1;
    if (m_montado && vista == m_vista)
        return;
    montar(vista);
}

void MenuDeAcoesDaGrade::montar(const Vista &vista)
{
    m_vista = vista;
    m_montado = true;
    m_titulo->setText(vista.titulo);
    m_titulo->setToolTip(vista.titulo);

    // Old rows go on a later turn: the click that led here may still be inside one of them.
    for (QWidget *w : std::as_const(m_linhas)) {
        m_coluna->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    for (QWidget *w : std::as_const(m_divisores)) {
        m_coluna->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    m_linhas.clear();
    m_divisores.clear();

    int posicao = 1; // after the title
    for (qsizetype i = 0; i < vista.linhas.size(); ++i) {
        const Vista::Linha &l = vista.linhas.at(i);
        if (l.separada) {
            auto *caixa = new QWidget(this);
            caixa->setObjectName(QStringLiteral("divisorDoMenu"));
            auto *lugar = Disposicao::emColuna(caixa, {0, 3, 0, 3});
            lugar->addWidget(CardParts::divisor(caixa));
            m_coluna->insertWidget(posicao++, caixa);
            caixa->show();
            m_divisores.append(caixa);
        }
        auto *linha = new LinhaDoMenu(
            i == vista.emFoco, [this, i] { escolher(int(i)); }, this);
        auto *dentro = new QHBoxLayout(linha);
        // 4 of margin outside the highlight, then 10 inside it.
        dentro->setContentsMargins(14, 4, 14, 4);
        dentro->setSpacing(10);
        auto *rotulo = CardParts::rotulo(
            l.rotulo,
            12,
            l.destrutiva ? CardParts::vermelho() : CardParts::tom(this, CardParts::Tom::primario),
            linha);
        rotulo->setObjectName(QStringLiteral("rotuloDaLinha"));
        dentro->addWidget(rotulo);
        dentro->addSpacing(12);
        dentro->addStretch(1);
        if (!l.tecla.isEmpty()) {
            auto *tecla = CardParts::rotulo(
                l.tecla, 10.5, CardParts::tom(this, CardParts::Tom::secundario), linha);
            QFont mono = tecla->font();
            mono.setStyleHint(QFont::Monospace);
            mono.setFamily(QStringLiteral("monospace"));
            tecla->setFont(mono);
            tecla->setObjectName(QStringLiteral("teclaDaLinha"));
            dentro->addWidget(tecla);
        }
        m_coluna->insertWidget(posicao++, linha);
        // Shown now, so the size below counts it even while the menu is on screen.
        linha->show();
        m_linhas.append(linha);
    }
    adjustSize();
    update();
}

void MenuDeAcoesDaGrade::escolher(int indice)
{
    if (!m_modelo || indice < 0 || indice >= m_acoes.size())
        return;
    const std::function<void()> fazer = m_acoes.at(indice).fazer;
    const QPointer<PlanejamentoModelo> modelo = m_modelo;
    // Closing the menu may take this view away; only locals are used after it.
    modelo->setMenuDaGrade(std::nullopt);
    if (fazer)
        fazer();
}

void MenuDeAcoesDaGrade::paintEvent(QPaintEvent *)
{
    FundoFlutuante::contornar(
        *this,
        9,
        palette().color(QPalette::Window),
        CardParts::comOpacidade(CardParts::tom(this, CardParts::Tom::primario), 0.14));
}
