#include "gui/tasks/SeletoresDoLink.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/taskeditor/Seletores.h"
#include "gui/contacts/MarcaDoContato.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/SimbolosDaJanela.h"

using SimbolosDaJanela::Simbolo;

using CardParts::Tom;

namespace {

// One option: a click chooses it; the highlighted one sits on the accent colour.
class LinhaDoSeletor final : public QWidget
{
public:
    LinhaDoSeletor(std::function<void()> aoClicar, QWidget *parent)
        : QWidget(parent)
        , m_aoClicar(std::move(aoClicar))
    {
        setCursor(Qt::PointingHandCursor);
    }
    void setDestacada(bool destacada)
    {
        m_destacada = destacada;
        setProperty("destacada", destacada);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_destacada)
            FundoFlutuante::preencher(
                *this, 5, CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.22));
    }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
            m_aoClicar();
    }

private:
    std::function<void()> m_aoClicar;
    bool m_destacada = false;
};

} // namespace

SeletorView::SeletorView(int largura, const QString &placeholder, QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setFixedWidth(largura);
    setFrameShape(QFrame::StyledPanel);
    auto *coluna = Disposicao::emColuna(this, {10, 10, 10, 10}, 6);
    m_campo = new QLineEdit(this);
    m_campo->setPlaceholderText(placeholder);
    m_campo->installEventFilter(this);
    coluna->addWidget(m_campo);
    m_rolagem = new QScrollArea(this);
    m_rolagem->setFixedHeight(220);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_conteudo = new QWidget(m_rolagem);
    m_lista = Disposicao::emColuna(m_conteudo, {}, 0);
    m_lista->addStretch();
    m_rolagem->setWidget(m_conteudo);
    coluna->addWidget(m_rolagem);
    coluna->addWidget(CardParts::rotulo(
        ::tr("↑ ↓ anda · ⏎ escolhe o destacado"), 10, CardParts::tom(this, Tom::terciario), this));
    connect(m_campo, &QLineEdit::textChanged, this, [this] {
        m_destacado = 0;
        atualizar();
    });
    connect(m_campo, &QLineEdit::returnPressed, this, [this] { escolherDestacado(); });
    // Keys the window relays while the popup itself has no keyboard.
    connect(&TeclasDoSeletor::shared(),
            &TeclasDoSeletor::pedidoMudou,
            this,
            [this](const TeclasDoSeletor::Numerado &n) { aplicar(n.qual); });
}

SeletorView::~SeletorView()
{
    // A picker destroyed while on screen gets no hide event of its own.
    if (isVisible())
        TeclasDoSeletor::shared().setAberto(false);
}

QStringList SeletorView::textosDasLinhas() const
{
    if (quantos() == 0 && m_vazio)
        return {m_vazio->text()};
    QStringList out;
    for (int i = 0; i < quantos(); ++i)
        out.append(textoDaLinha(i));
    return out;
}

void SeletorView::atualizar()
{
    recalcular(m_campo->text());
    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    m_vazio = nullptr;
    if (quantos() == 0) {
        // The search as typed, surrounding blanks included.
        m_vazio = CardParts::rotulo(
            vazio(m_campo->text()), 11, CardParts::tom(this, Tom::terciario), m_conteudo);
        m_vazio->setContentsMargins(6, 6, 6, 6);
        m_vazio->setWordWrap(true);
        m_lista->addWidget(m_vazio);
    }
    for (int i = 0; i < quantos(); ++i) {
        auto *fundo = new LinhaDoSeletor([this, i] { escolher(i); }, m_conteudo);
        auto *dentro = Disposicao::emLinha(fundo, {6, 4, 6, 4});
        dentro->addWidget(linha(i, fundo));
        fundo->setDestacada(i == m_destacado);
        m_lista->addWidget(fundo);
        m_linhas.append(fundo);
    }
    m_lista->addStretch();
    if (m_destacado >= 0 && m_destacado < m_linhas.size()) {
        QWidget *alvo = m_linhas.at(m_destacado);
        QTimer::singleShot(0, this, [this, alvo = QPointer<QWidget>(alvo)] {
            if (alvo)
                m_rolagem->ensureWidgetVisible(alvo, 0, 0);
        });
    }
}

void SeletorView::descer()
{
    m_destacado = DestaqueDoSeletor::descer(m_destacado, quantos());
    atualizar();
}

void SeletorView::subir()
{
    m_destacado = DestaqueDoSeletor::subir(m_destacado);
    atualizar();
}

void SeletorView::escolherDestacado()
{
    if (m_destacado >= 0 && m_destacado < quantos())
        escolher(m_destacado);
}

void SeletorView::aplicar(const TeclasDoSeletor::Pedido &pedido)
{
    recalcular(m_campo->text());
    using Caso = TeclasDoSeletor::Pedido::Caso;
    switch (pedido.caso) {
    case Caso::descer:
        descer();
        break;
    case Caso::subir:
        subir();
        break;
    case Caso::escolher:
        escolherDestacado();
        break;
    case Caso::fechar:
        emit pediuFechar();
        break;
    case Caso::apagar:
        if (!m_campo->text().isEmpty())
            m_campo->setText(m_campo->text().chopped(1));
        break;
    case Caso::digitar:
        m_campo->setText(m_campo->text() + pedido.texto);
        break;
    }
}

bool SeletorView::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Down) {
            descer();
            return true;
        }
        if (tecla->key() == Qt::Key_Up) {
            subir();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            emit pediuFechar();
            return true;
        }
    }
    return QFrame::eventFilter(objeto, evento);
}

void SeletorView::showEvent(QShowEvent *evento)
{
    QFrame::showEvent(evento);
    TeclasDoSeletor::shared().setAberto(true);
    m_campo->setFocus();
}

void SeletorView::hideEvent(QHideEvent *evento)
{
    TeclasDoSeletor::shared().setAberto(false);
    QFrame::hideEvent(evento);
    emit sumiu();
}

// ---------------------------------------------------------------- the two pickers

SeletorDoLinkView::SeletorDoLinkView(QWidget *parent)
    : SeletorView(280, ::tr("buscar projeto…"), parent)
{
    atualizar();
}

QWidget *SeletorDoLinkView::linha(int i, QWidget *pai) const
{
    return new QLabel(m_opcoes.at(i), pai);
}

void SeletorDoLinkView::escolher(int i)
{
    emit escolhido(m_opcoes.at(i));
}

QString SeletorDoLinkView::vazio(const QString &busca) const
{
    return ::tr("Nenhum projeto com “%@”.", busca);
}

void SeletorDoLinkView::recalcular(const QString &busca)
{
    m_opcoes = SeletorDoLink::opcoes(busca);
}

SeletorDeContatoView::SeletorDeContatoView(std::optional<QString> projeto, QWidget *parent)
    : SeletorView(320, ::tr("buscar contato…"), parent)
    , m_projeto(std::move(projeto))
{
    atualizar();
}

QWidget *SeletorDeContatoView::linha(int i, QWidget *pai) const
{
    const Contato &c = m_opcoes.at(i);
    auto *caixa = new QWidget(pai);
    auto *fila = Disposicao::emLinha(caixa, {}, 7);
    auto *simbolo = new Simbolo(
        MarcaDoContato::simbolo(c.tipo()), 10, CardParts::tom(pai, Tom::secundario), caixa);
    simbolo->setFixedWidth(14);
    fila->addWidget(simbolo);
    fila->addWidget(new QLabel(c.nome, caixa));
    fila->addStretch();
    fila->addSpacing(6);
    fila->addWidget(CardParts::rotulo(c.telefoneLegivel().value_or(Contato::rotulo(c.tipo())),
                                      10.5,
                                      CardParts::tom(pai, Tom::terciario),
                                      caixa));
    return caixa;
}

void SeletorDeContatoView::escolher(int i)
{
    emit escolhido(m_opcoes.at(i));
}

QString SeletorDeContatoView::vazio(const QString &busca) const
{
    return ::tr("Nenhum contato com “%@”.", busca);
}

void SeletorDeContatoView::recalcular(const QString &busca)
{
    m_opcoes = SeletorDeContato::opcoes(busca, m_projeto);
}
