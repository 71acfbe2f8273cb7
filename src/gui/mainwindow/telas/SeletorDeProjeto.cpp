#include "gui/mainwindow/telas/SeletorDeProjeto.h"

#include <algorithm>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/tasks/CardParts.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using Opcao = DemandsModel::OpcaoDaPaleta;

namespace {

constexpr int kLarguraDoSeletor = 460;
constexpr int kTopoDoSeletor = 70;
constexpr int kAlturaDoSeletor = 320;

QString simboloDaOpcao(const Opcao &o)
{
    switch (o.tipo) {
    case Opcao::Tipo::agenda:
        if (o.agenda == Agenda::ontem)
            return QStringLiteral("clock.arrow.circlepath");
        return o.agenda == Agenda::hoje ? QStringLiteral("sun.max") : QStringLiteral("sunrise");
    case Opcao::Tipo::projeto:
        return QStringLiteral("folder");
    case Opcao::Tipo::dia:
        return QStringLiteral("calendar");
    case Opcao::Tipo::criar:
        return QStringLiteral("folder.badge.plus");
    case Opcao::Tipo::todos:
        return QStringLiteral("square.stack.3d.up");
    }
    return {};
}

class LinhaDoSeletorDeProjeto final : public QWidget
{
public:
    LinhaDoSeletorDeProjeto(
        DemandsModel &modelo, const Opcao &o, int indice, bool destacada, QWidget *pai)
        : QWidget(pai)
        , m_modelo(modelo)
        , m_indice(indice)
    {
        setObjectName(QStringLiteral("opcao"));
        setProperty("id", o.id());
        setProperty("destacada", destacada);
        setFixedHeight(32);
        if (destacada) {
            setAutoFillBackground(true);
            QPalette cores = palette();
            cores.setColor(QPalette::Window,
                           CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.25));
            setPalette(cores);
        }
        auto *linha = new QHBoxLayout(this);
        linha->setContentsMargins(16, 0, 16, 0);
        linha->setSpacing(8);
        const QColor destaque = palette().color(QPalette::Highlight);
        const QColor cor
            = o.tipo == Opcao::Tipo::agenda ? destaque : CardParts::tom(this, Tom::secundario);
        auto *icone = new QWidget(this);
        icone->setFixedWidth(14);
        auto *lugar = new QHBoxLayout(icone);
        lugar->setContentsMargins(0, 0, 0, 0);
        lugar->addWidget(
            new SimbolosDaJanela::Simbolo(simboloDaOpcao(o), 11, cor, icone), 0, Qt::AlignCenter);
        linha->addWidget(icone);
        auto *rotulo = CardParts::rotulo(o.rotulo(), 14, CardParts::tom(this, Tom::primario), this);
        rotulo->setObjectName(QStringLiteral("rotulo"));
        linha->addWidget(rotulo);
        if (o.tipo == Opcao::Tipo::agenda) {
            auto *dica = CardParts::rotulo(traduzido(QStringLiteral("tarefas que vencem")),
                                           11,
                                           CardParts::tom(this, Tom::terciario),
                                           this);
            dica->setObjectName(QStringLiteral("dica"));
            linha->addWidget(dica);
        }
        linha->addStretch(1);
        if (o.tipo == Opcao::Tipo::projeto && modelo.filtroProjeto() == o.nome) {
            auto *marca
                = new SimbolosDaJanela::Simbolo(QStringLiteral("checkmark"), 11, destaque, this);
            marca->setObjectName(QStringLiteral("marcado"));
            linha->addWidget(marca);
        }
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_modelo.setProjetoDestacado(m_indice);
        // The choice closes the selector and rebuilds the rows: not under this row's handler.
        DemandsModel *modelo = &m_modelo;
        QTimer::singleShot(0, modelo, [modelo] { modelo->escolherProjetoDestacado(); });
    }

private:
    DemandsModel &m_modelo;
    int m_indice;
};

} // namespace

SeletorDeProjeto::SeletorDeProjeto(DemandsModel &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("seletorDeProjeto"));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::translucido, this);
    m_cartao->setObjectName(QStringLiteral("cartao"));
    auto *sombra = new QGraphicsDropShadowEffect(m_cartao);
    sombra->setColor(QColor(0, 0, 0, 84));
    sombra->setBlurRadius(24);
    sombra->setOffset(0, 8);
    m_cartao->setGraphicsEffect(sombra);

    auto *coluna = new QVBoxLayout(m_cartao);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    auto *busca = new QHBoxLayout;
    busca->setContentsMargins(16, 13, 16, 13);
    busca->setSpacing(9);
    busca->addWidget(new SimbolosDaJanela::Simbolo(QStringLiteral("line.3.horizontal.decrease"),
                                                   13,
                                                   CardParts::tom(this, Tom::secundario),
                                                   m_cartao));
    m_campo = new QLineEdit(m_cartao);
    m_campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_campo->setObjectName(QStringLiteral("busca"));
    m_campo->setFrame(false);
    m_campo->setFont(CardParts::fonte(this, 16));
    m_campo->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette semFundo = m_campo->palette();
    semFundo.setColor(QPalette::Base, Qt::transparent);
    m_campo->setPalette(semFundo);
    busca->addWidget(m_campo, 1);
    auto *dica = CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⏎ escolhe · esc cancela"))),
        11,
        CardParts::tom(this, Tom::terciario),
        m_cartao);
    dica->setObjectName(QStringLiteral("dica"));
    busca->addWidget(dica);
    coluna->addLayout(busca);
    coluna->addWidget(CardParts::divisor(m_cartao));
    m_rolagem = CardParts::listaRolavel(m_cartao, kLarguraDoSeletor, m_conteudo, m_lista);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    coluna->addWidget(m_rolagem);

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setBuscaProjeto(texto);
    });
    connect(&m_modelo, &DemandsModel::mudou, this, &SeletorDeProjeto::aoMudar);
    m_campo->setText(m_modelo.buscaProjeto());
    m_campo->setPlaceholderText(traduzido(m_modelo.migrandoParaProjeto()
                                              ? QStringLiteral("migrar a tarefa para…")
                                              : QStringLiteral("filtrar por projeto…")));
    montarLinhas();
}

void SeletorDeProjeto::aoMudar(DemandsModel::Campo campo)
{
    using Campo = DemandsModel::Campo;
    switch (campo) {
    case Campo::buscaProjeto:
        if (m_campo->text() != m_modelo.buscaProjeto())
            m_campo->setText(m_modelo.buscaProjeto());
        montarLinhas();
        break;
    case Campo::migrandoParaProjeto:
        m_campo->setPlaceholderText(traduzido(m_modelo.migrandoParaProjeto()
                                                  ? QStringLiteral("migrar a tarefa para…")
                                                  : QStringLiteral("filtrar por projeto…")));
        montarLinhas();
        break;
    case Campo::projetoDestacado:
    case Campo::projetos:
    case Campo::filtroProjeto:
    case Campo::threads:
        montarLinhas();
        break;
    default:
        break;
    }
}

void SeletorDeProjeto::montarLinhas()
{
    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    const QList<Opcao> opcoes = m_modelo.opcoesDaPaleta();
    for (qsizetype i = 0; i < opcoes.size(); ++i) {
        auto *linha = new LinhaDoSeletorDeProjeto(
            m_modelo, opcoes.at(i), int(i), i == m_modelo.projetoDestacado(), m_conteudo);
        m_lista->addWidget(linha);
        m_linhas.append(linha);
    }
    m_lista->addStretch(1);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows' own height: the new rows are not laid out yet.
    const QMargins margens = m_lista->contentsMargins();
    const int linhas = int(opcoes.size());
    const int altura = linhas * 32 + std::max(0, linhas - 1) * m_lista->spacing() + margens.top()
                       + margens.bottom() + 2 * m_rolagem->frameWidth();
    m_rolagem->setFixedHeight(linhas == 0 ? 0 : std::min(kAlturaDoSeletor, altura));
    const qsizetype destacada = m_modelo.projetoDestacado();
    if (destacada >= 0 && destacada < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas.at(destacada), 0, 0);
    posicionar();
}

void SeletorDeProjeto::posicionar()
{
    CardParts::dimensionar(m_cartao, kLarguraDoSeletor);
    m_cartao->move((width() - kLarguraDoSeletor) / 2,
                   std::min(kTopoDoSeletor, std::max(0, height() / 10)));
}

void SeletorDeProjeto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 89));
}

void SeletorDeProjeto::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    m_modelo.setSeletorProjetoAberto(false);
    m_modelo.setMigrandoParaProjeto(std::nullopt);
}

void SeletorDeProjeto::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    posicionar();
}

void SeletorDeProjeto::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    m_campo->setFocus(Qt::OtherFocusReason);
    // Once more on the next turn: the window may still be handing the keyboard around.
    QPointer<QLineEdit> campo(m_campo);
    QTimer::singleShot(0, this, [campo] {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
    });
}
