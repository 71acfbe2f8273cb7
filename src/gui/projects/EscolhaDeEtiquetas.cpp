#include "gui/projects/EscolhaDeEtiquetas.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/tasks/Etiquetas.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kColunaMinima = 110;
constexpr int kEspacoDasEtiquetas = 6;
constexpr int kAlturaMaxima = 132;

} // namespace

// One tag as a capsule: a "#" or a check mark and the name, cut at its end when long.
class FichaDeEtiqueta final : public QAbstractButton
{
public:
    FichaDeEtiqueta(const QString &nome, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(nome);
        setObjectName(QStringLiteral("ficha"));
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab where the form walks its controls; Space picks it.
        setFocusPolicy(Qt::StrongFocus);
        setFont(CardParts::fonte(this, 11.5));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setToolTip(nome);
    }

    bool escolhida = false;

    QSize sizeHint() const override { return {kColunaMinima, fontMetrics().height() + 8}; }
    QSize minimumSizeHint() const override { return {kColunaMinima, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor destaque = SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, palette());
        const QColor primaria = CardParts::tom(this, Tom::primario);
        const QColor tinta = escolhida ? destaque : primaria;
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsula;
        capsula.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(capsula, CardParts::comOpacidade(tinta, escolhida ? 0.16 : 0.06));
        if (escolhida) {
            p.setPen(QPen(CardParts::comOpacidade(destaque, 0.6), 1));
            p.drawPath(capsula);
        }
        const qreal lado = 9;
        const QRectF simbolo(8, (height() - lado) / 2, lado, lado);
        SimbolosDaJanela::desenhar(
            p, simbolo, escolhida ? QStringLiteral("checkmark") : QStringLiteral("number"), tinta);
        const QRectF texto(simbolo.right() + 4, 0, width() - simbolo.right() - 4 - 8, height());
        p.setPen(tinta);
        p.setFont(font());
        p.drawText(texto,
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, int(texto.width())));
    }
};

EscolhaDeEtiquetas::EscolhaDeEtiquetas(Escolhidas escolhidas, QWidget *parent)
    : QWidget(parent)
    , m_escolhidas(std::move(escolhidas))
{
    auto *coluna = Disposicao::emColuna(this, {}, 6);
    m_vazio = CardParts::rotulo(
        traduzido(QStringLiteral("Nenhuma etiqueta ainda — crie pondo #nome numa tarefa.")),
        11,
        CardParts::tom(this, Tom::terciario),
        this);
    m_vazio->setObjectName(QStringLiteral("semEtiquetas"));
    m_vazio->setWordWrap(true);
    coluna->addWidget(m_vazio);
    m_rolagem = Disposicao::rolagem(this);
    m_rolagem->setObjectName(QStringLiteral("etiquetas"));
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_grade = new QWidget(m_rolagem);
    m_grade->setAutoFillBackground(false);
    m_disposicao = new QGridLayout(m_grade);
    m_disposicao->setContentsMargins(0, 0, 0, 0);
    m_disposicao->setSpacing(kEspacoDasEtiquetas);
    m_disposicao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_rolagem->setWidget(m_grade);
    coluna->addWidget(m_rolagem);
    m_legenda = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), this);
    m_legenda->setObjectName(QStringLiteral("legenda"));
    m_legenda->setWordWrap(true);
    coluna->addWidget(m_legenda);
    recarregar();
}

void EscolhaDeEtiquetas::recarregar()
{
    QStringList nomes;
    for (const Etiquetas::Etiqueta &e : Etiquetas::todas())
        nomes.append(e.nome);
    if (nomes != m_todas || m_fichas.size() != m_todas.size()) {
        m_todas = nomes;
        montar();
    }
    atualizar();
}

void EscolhaDeEtiquetas::montar()
{
    qDeleteAll(m_fichas);
    m_fichas.clear();
    for (const QString &nome : std::as_const(m_todas)) {
        auto *ficha = new FichaDeEtiqueta(nome, m_grade);
        connect(ficha, &QAbstractButton::clicked, this, [this, nome] { alternar(nome); });
        m_fichas.append(ficha);
    }
    m_colunas = 0;
    dispor();
}

void EscolhaDeEtiquetas::dispor()
{
    const int largura = std::max(kColunaMinima, width());
    const int colunas
        = std::max(1, (largura + kEspacoDasEtiquetas) / (kColunaMinima + kEspacoDasEtiquetas));
    if (colunas == m_colunas)
        return;
    m_colunas = colunas;
    for (FichaDeEtiqueta *ficha : std::as_const(m_fichas))
        m_disposicao->removeWidget(ficha);
    for (int c = 0; c < m_disposicao->columnCount(); ++c)
        m_disposicao->setColumnStretch(c, 0);
    for (qsizetype i = 0; i < m_fichas.size(); ++i)
        m_disposicao->addWidget(m_fichas.at(i), int(i / colunas), int(i % colunas));
    for (int c = 0; c < colunas; ++c)
        m_disposicao->setColumnStretch(c, 1);
    const int linhas = int((m_fichas.size() + colunas - 1) / colunas);
    const int alturaDaFicha = m_fichas.isEmpty() ? 0 : m_fichas.first()->sizeHint().height();
    const int altura = linhas * alturaDaFicha + std::max(0, linhas - 1) * kEspacoDasEtiquetas;
    m_rolagem->setFixedHeight(std::min(kAlturaMaxima, std::max(altura, 1)));
}

void EscolhaDeEtiquetas::atualizar()
{
    const bool vazio = m_todas.isEmpty();
    m_vazio->setVisible(vazio);
    m_rolagem->setVisible(!vazio);
    m_legenda->setVisible(!vazio);
    const QStringList escolhidas = m_escolhidas.ler ? m_escolhidas.ler() : QStringList();
    for (FichaDeEtiqueta *ficha : std::as_const(m_fichas)) {
        const bool escolhida = escolhidas.contains(ficha->text());
        if (ficha->escolhida != escolhida) {
            ficha->escolhida = escolhida;
            ficha->update();
        }
    }
    m_legenda->setText(legenda());
}

QString EscolhaDeEtiquetas::legenda() const
{
    const QStringList escolhidas = m_escolhidas.ler ? m_escolhidas.ler() : QStringList();
    if (escolhidas.isEmpty())
        return traduzido(
            QStringLiteral("Escolha uma ou mais — entra a tarefa que tiver qualquer uma delas."));
    return trPlural(int(escolhidas.size()),
                    QStringLiteral("%@ escolhida — entra a tarefa que a tiver."),
                    QStringLiteral("%@ escolhidas — entra a tarefa que tiver qualquer uma delas."),
                    QString::number(escolhidas.size()));
}

void EscolhaDeEtiquetas::alternar(const QString &tag)
{
    QStringList escolhidas = m_escolhidas.ler ? m_escolhidas.ler() : QStringList();
    if (escolhidas.contains(tag))
        escolhidas.removeAll(tag);
    else
        escolhidas.append(tag);
    if (m_escolhidas.escrever)
        m_escolhidas.escrever(escolhidas);
    atualizar();
}

void EscolhaDeEtiquetas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    dispor();
}
