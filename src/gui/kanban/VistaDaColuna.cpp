#include "gui/kanban/VistaDaColuna.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/kanban/ModeloDoKanban.h"
#include "gui/kanban/CaixaGuardada.h"
#include "gui/kanban/CampoDoCartao.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

int VistaDaColuna::construcoes = 0;

namespace {

// What a card's size follows from; the focus ring is drawn inside the card.
QString chaveDaMedida(const CartaoDoKanban::Valores &v)
{
    const Kanban::Cartao &c = v.cartao;
    return QStringList{c.id,
                       c.titulo,
                       c.agente ? QStringLiteral("1") + *c.agente : QStringLiteral("0"),
                       QString::number(int(c.situacao)),
                       QString::number(c.demandas),
                       c.quando,
                       v.renomeando ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QChar(0x1f));
}

void tirarDaColuna(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

} // namespace

VistaDaColuna::VistaDaColuna(ModeloDoKanban &modelo,
                             const Valores &valores,
                             std::shared_ptr<MedidaDoCartao> medida,
                             QWidget *parent,
                             bool cartoesAdiados)
    : QFrame(parent)
    , m_modelo(modelo)
    , m_valores(valores)
    , m_cartoesAdiados(cartoesAdiados)
    , m_medida(std::move(medida))
{
    setAcceptDrops(true);
    setFixedWidth(kLargura);
    // A click on the column focuses it: to a screen reader it is the list of its cards.
    PapelAcessivel::definir(this, QAccessible::List, valores.coluna.nome);
    auto *pilha = Disposicao::emColuna(this, {9, 9, 9, 9}, 8);
    m_rolagem = Disposicao::rolagem(this);
    // Its bar runs the window's height.
    BarraEmFaixas::naVertical(m_rolagem);
    // A scroll area takes the focus and Qt has no role for it: without one it is a blank
    // filler to a screen reader.
    PapelAcessivel::definir(
        m_rolagem, QAccessible::Form, traduzido(QStringLiteral("Cartões da coluna")));
    m_rolagem->viewport()->setAutoFillBackground(false);
    auto *conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    m_lista = Disposicao::emColuna(conteudo, {0, 0, 0, 4}, 7);
    m_listaDeCartoes = new ListaSobDemanda(m_rolagem, m_lista->spacing(), conteudo);
    // At the top of its slot and at its height for the width it is given: a box layout centres
    // a fixed widget in a slot taller than its size hint, and the list's hint may still be
    // the one of the width it had before the layout, far from the cards in view.
    m_lista->addWidget(m_listaDeCartoes, 0, Qt::AlignTop);
    m_lista->addStretch(1);
    m_rolagem->setWidget(conteudo);
    pilha->addWidget(m_rolagem, 1);
    construir(std::nullopt);
}

QColor VistaDaColuna::cor() const
{
    return EstiloDoQuadro::corDaColuna(m_valores.coluna.tipo, m_valores.indice);
}

void VistaDaColuna::definir(const Valores &valores)
{
    if (valores == m_valores)
        return;
    const Valores antes = std::exchange(m_valores, valores);
    construir(antes);
}

void VistaDaColuna::cabecalho()
{
    tirarDaColuna(m_cabecalho);
    const Kanban::Coluna &c = m_valores.coluna;
    const QColor cor = this->cor();
    const QColor secundaria = EstiloDoQuadro::secundaria(palette());
    m_cabecalho = new QWidget(this);
    auto *linha = Disposicao::emLinha(m_cabecalho, {}, 7);

    auto *chip = new QFrame(m_cabecalho);
    chip->setObjectName(QStringLiteral("nomeDaColuna"));
    QColor fundo = cor;
    fundo.setAlphaF(0.16);
    chip->setStyleSheet(QStringLiteral("#nomeDaColuna { background: %1; border-radius: 10px; }"
                                       " QLabel { color: %2; }")
                            .arg(fundo.name(QColor::HexArgb),
                                 Contraste::legivelSobreTinta(cor, 0.16, palette()).name()));
    auto *linhaDoChip = Disposicao::emLinha(chip, {8, 3, 8, 3}, 5);
    const bool execucao = c.tipo == ColunaDoKanban::Tipo::execucao;
    const QString simbolo = execucao ? QStringLiteral("circle.fill")
                            : c.tipo == ColunaDoKanban::Tipo::referencia
                                ? QStringLiteral("book.closed.fill")
                                : QStringLiteral("archivebox.fill");
    linhaDoChip->addWidget(new SimbolosDaJanela::Simbolo(simbolo, execucao ? 6.5 : 9, cor, chip));
    auto *nome = new QLabel(c.nome, chip);
    nome->setFont(EstiloDoQuadro::fonte(12, QFont::DemiBold));
    linhaDoChip->addWidget(nome);
    linha->addWidget(chip);

    auto *conta = new QLabel(QString::number(c.cartoes.size() + c.escondidas), m_cabecalho);
    conta->setObjectName(QStringLiteral("contagem"));
    conta->setFont(EstiloDoQuadro::fonte(11.5));
    QPalette p = conta->palette();
    p.setColor(QPalette::WindowText, secundaria);
    conta->setPalette(p);
    linha->addWidget(conta);
    linha->addStretch(1);
    if (c.agente) {
        auto *agente = new QLabel(*c.agente, m_cabecalho);
        agente->setObjectName(QStringLiteral("agente"));
        agente->setFont(EstiloDoQuadro::fonte(10.5));
        agente->setPalette(p);
        agente->setToolTip(
            c.agente->startsWith(QLatin1Char('@'))
                ? ::tr("O que nasce nesta coluna vai para %@", *c.agente)
                : ::tr("O que nasce nesta coluna vai para o agente de %@", *c.agente));
        linha->addWidget(new SimbolosDaJanela::Simbolo(
            QStringLiteral("person.crop.circle"), 10.5, secundaria, m_cabecalho));
        linha->addWidget(agente);
    }
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_cabecalho);
}

void VistaDaColuna::construir(const std::optional<Valores> &antes)
{
    ++construcoes;
    const Kanban::Coluna &c = m_valores.coluna;
    setAccessibleName(c.nome);
    if (!antes || antes->coluna.nome != c.nome || antes->coluna.tipo != c.tipo
        || antes->coluna.agente != c.agente || antes->indice != m_valores.indice
        || antes->coluna.cartoes.size() != c.cartoes.size()
        || antes->coluna.escondidas != c.escondidas)
        cabecalho();

    // Cards: kept by id, each told its new values when it is in view, in the column's order.
    QHash<QString, CartaoDoKanban *> restantes = m_cartoes;
    m_valoresDosCartoes.clear();
    m_valoresDosCartoes.reserve(c.cartoes.size());
    for (const Kanban::Cartao &k : c.cartoes) {
        m_valoresDosCartoes.append({k,
                                    m_valores.indice,
                                    m_valores.cartaoEmFoco == k.id,
                                    m_valores.renomeando == k.id,
                                    c.nome});
        restantes.remove(k.id);
    }
    for (auto it = restantes.cbegin(); it != restantes.cend(); ++it) {
        m_cartoes.remove(it.key());
        tirarDaColuna(it.value());
    }
    definirCartoes();
    // An empty list takes no room, not even the spacing before the next item.
    m_listaDeCartoes->setVisible(!c.cartoes.isEmpty());

    int depois = m_lista->indexOf(m_listaDeCartoes) + 1;
    const auto colocar = [&](QWidget *w) { m_lista->insertWidget(depois++, w); };
    if (c.escondidas > 0) {
        if (!m_escondidas) {
            m_escondidas = new QLabel(m_lista->parentWidget());
            m_escondidas->setObjectName(QStringLiteral("escondidas"));
            m_escondidas->setFont(EstiloDoQuadro::fonte(11));
            m_escondidas->setContentsMargins(4, 0, 4, 0);
            QPalette p = m_escondidas->palette();
            p.setColor(QPalette::WindowText, EstiloDoQuadro::secundaria(palette()));
            m_escondidas->setPalette(p);
        }
        m_escondidas->setText(trPlural(c.escondidas,
                                       QStringLiteral("e mais %@ arquivada"),
                                       QStringLiteral("e mais %@ arquivadas"),
                                       QString::number(c.escondidas)));
        m_lista->removeWidget(m_escondidas);
        colocar(m_escondidas);
    } else if (m_escondidas) {
        m_lista->removeWidget(m_escondidas);
        tirarDaColuna(std::exchange(m_escondidas, nullptr));
    }

    const bool campoAntes = antes && antes->criando;
    if (m_valores.criando) {
        if (!campoAntes || !m_campo) {
            m_campo = new CampoDoCartao(
                QString(),
                c.tipo == ColunaDoKanban::Tipo::referencia
                    ? QStringLiteral("O que guardar aqui?")
                    : QStringLiteral("O que o agente deve fazer?"),
                [m = &m_modelo](const QString &texto) { m->definirTextoNovo(texto); },
                m_lista->parentWidget());
            m_campo->setObjectName(QStringLiteral("novo"));
            QTimer::singleShot(0, m_campo, [this] { m_rolagem->ensureWidgetVisible(m_campo); });
        }
        m_lista->removeWidget(m_campo);
        colocar(m_campo);
    } else if (m_campo) {
        m_lista->removeWidget(m_campo);
        tirarDaColuna(std::exchange(m_campo, nullptr));
    }

    const bool botao = !m_valores.criando && c.tipo != ColunaDoKanban::Tipo::concluidas;
    if (botao) {
        if (!m_nova) {
            m_nova = new QToolButton(m_lista->parentWidget());
            m_nova->setObjectName(QStringLiteral("novaThread"));
            m_nova->setAutoRaise(true);
            m_nova->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            m_nova->setText(traduzido(QStringLiteral("Nova thread")));
            m_nova->setFont(EstiloDoQuadro::fonte(12));
            m_nova->setIcon(SimbolosDaJanela::icone(
                QStringLiteral("plus"), EstiloDoQuadro::secundaria(palette()), 12));
            m_nova->setFocusPolicy(Qt::NoFocus);
            connect(m_nova, &QToolButton::clicked, this, [this] {
                m_modelo.abrirCriacao(m_valores.indice);
            });
        }
        m_nova->setAccessibleName(::tr("Nova thread em %@", c.nome));
        m_lista->removeWidget(m_nova);
        colocar(m_nova);
    } else if (m_nova) {
        m_lista->removeWidget(m_nova);
        tirarDaColuna(std::exchange(m_nova, nullptr));
    }

    // Focus on a column with no card in focus (an empty one) is told of the column itself.
    if (m_valores.emFoco && !m_valores.cartaoEmFoco) {
        if (!PapelAcessivel::atual(this))
            PapelAcessivel::anunciarAtual(this);
    } else {
        PapelAcessivel::largar(this);
    }
    if (antes && m_valores.cartaoEmFoco && m_valores.cartaoEmFoco != antes->cartaoEmFoco) {
        const QString id = *m_valores.cartaoEmFoco;
        if (CartaoDoKanban *w = cartao(id))
            QTimer::singleShot(0, w, [this, id] {
                for (int i = 0; i < m_valoresDosCartoes.size(); ++i)
                    if (m_valoresDosCartoes[i].cartao.id == id)
                        m_listaDeCartoes->rolarAte(i);
            });
    }
    update();
}

void VistaDaColuna::definirCartoes()
{
    ListaSobDemanda::Linhas linhas{
        int(m_valoresDosCartoes.size()),
        [this](int i, int largura) { return m_medida->altura(m_valoresDosCartoes[i], largura); },
        [this](int i) { return m_medida->larguraMinima(m_valoresDosCartoes[i]); },
        {},
        [this](int i) { return chaveDaMedida(m_valoresDosCartoes[i]); }};
    // With no widgets to ask for, the list measures and places its rows and builds none.
    if (!m_cartoesAdiados)
        linhas.widget = [this](int i) -> QWidget * {
            const CartaoDoKanban::Valores &v = m_valoresDosCartoes[i];
            CartaoDoKanban *w = m_cartoes.value(v.cartao.id);
            if (w) {
                w->definir(v);
            } else {
                w = new CartaoDoKanban(m_modelo, v, m_listaDeCartoes);
                m_cartoes.insert(v.cartao.id, w);
            }
            return w;
        };
    m_listaDeCartoes->definir(std::move(linhas));
}

bool VistaDaColuna::soltarCartoes()
{
    if (!std::exchange(m_cartoesAdiados, false))
        return false;
    // The area settles its bar first: the rows' heights so far tell whether it shows, and the
    // cards built at the width without it would be laid out again at the narrower one.
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_rolagem, &pedido);
    // The rows keep what was measured of them: the cards in view are built where they stand.
    definirCartoes();
    // The list's layout follows now, as it would have followed its rows given at the build.
    QCoreApplication::sendPostedEvents(m_listaDeCartoes->parentWidget(), QEvent::LayoutRequest);
    return true;
}

CartaoDoKanban *VistaDaColuna::cartao(const QString &id)
{
    soltarCartoes();
    for (int i = 0; i < m_valoresDosCartoes.size(); ++i)
        if (m_valoresDosCartoes[i].cartao.id == id)
            return static_cast<CartaoDoKanban *>(m_listaDeCartoes->construir(i));
    return nullptr;
}

void VistaDaColuna::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundo = cor();
    fundo.setAlphaF(m_soltandoNoFim ? 0.16 : 0.055);
    p.setBrush(fundo);
    if (m_soltandoNoFim) {
        QColor borda = cor();
        borda.setAlphaF(0.6);
        p.setPen(QPen(borda, 1.5));
    } else {
        p.setPen(Qt::NoPen);
    }
    // The column is as tall as the window: in bands, its ground stays on this thread. The
    // columns of a board are as tall, in a few colours: each one's ground is kept.
    CaixaGuardada::desenhar(
        p, this, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, evento->region());
}

void VistaDaColuna::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_modelo.focar(m_valores.indice);
}

void VistaDaColuna::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    m_soltandoNoFim = true;
    update();
}

void VistaDaColuna::dragLeaveEvent(QDragLeaveEvent *)
{
    m_soltandoNoFim = false;
    update();
}

void VistaDaColuna::dropEvent(QDropEvent *event)
{
    m_soltandoNoFim = false;
    update();
    if (SolturaNoQuadro::soltar(m_modelo, event->mimeData(), m_valores.indice, std::nullopt))
        event->acceptProposedAction();
    else
        event->ignore();
}
