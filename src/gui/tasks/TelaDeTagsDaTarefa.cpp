#include "gui/tasks/TelaDeTagsDaTarefa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using SimbolosDaJanela::Simbolo;

using CardParts::Tom;

namespace {

constexpr int kLarguraDasTags = 440;
constexpr int kAlturaDaListaDeTags = 380;

// A tag's name is written in its colour, made to read on the screen's grounds.
QColor corDaEtiqueta(const QString &nome)
{
    const auto &paleta = CoresDasEtiquetas::paleta();
    return Contraste::legivel(paleta.value(CoresDasEtiquetas::indice(nome)).cor,
                              QGuiApplication::palette());
}

// The keys the list answers wherever the key was pressed: confirm, close and move the focus.
bool teclaDaLista(TagsDaTarefa &tags, int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tags.confirmar();
        return true;
    case Qt::Key_Escape:
        tags.fechar();
        return true;
    case Qt::Key_Down:
        tags.mover(1);
        return true;
    case Qt::Key_Up:
        tags.mover(-1);
        return true;
    default:
        return false;
    }
}

// One row: highlighted with a bar on its leading edge when it has the focus.
class LinhaDeTag final : public QWidget
{
public:
    LinhaDeTag(bool emFoco, QWidget *parent)
        : QWidget(parent)
        , m_emFoco(emFoco)
    {
        setObjectName(QStringLiteral("linhaDeTag"));
        setProperty("emFoco", emFoco);
        Disposicao::emLinha(this, {18, 6, 18, 6}, 9);
    }

    QHBoxLayout *linha() const { return static_cast<QHBoxLayout *>(layout()); }
    QString texto;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_emFoco)
            return;
        QPainter p(this);
        const QColor destaque = palette().color(QPalette::Highlight);
        p.fillRect(rect(), CardParts::comOpacidade(destaque, 0.18));
        p.fillRect(QRect(0, 0, 3, height()), destaque);
    }

private:
    bool m_emFoco;
};

} // namespace

TelaDeTagsDaTarefa::TelaDeTagsDaTarefa(TagsDaTarefa &tags, bool emPainel, QWidget *parent)
    : QWidget(parent)
    , m_tags(tags)
    , m_emPainel(emPainel)
{
    setObjectName(QStringLiteral("telaDeTagsDaTarefa"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(this, QAccessible::Dialog, traduzido(QStringLiteral("Etiquetas")));
    m_cartao = new CardParts::Cartao(
        emPainel ? CardParts::Fundo::opacoSemBorda : CardParts::Fundo::opaco, this);
    m_cartao->setFixedWidth(kLarguraDasTags);
    if (!emPainel) {
        CardParts::sombrear(m_cartao);
    }
    auto *coluna = Disposicao::emColuna(m_cartao, {}, 0);

    auto *cabecalho = Disposicao::emLinha(nullptr, {18, 15, 18, 4}, 7);
    cabecalho->addWidget(
        new Simbolo(QStringLiteral("tag"), 11, CardParts::tom(this, Tom::terciario), m_cartao));
    auto *rotulo = CardParts::rotulo(::tr(QStringLiteral("ETIQUETAS DA TAREFA")),
                                     10,
                                     CardParts::tom(this, Tom::terciario),
                                     m_cartao);
    QFont fonteDoRotulo = CardParts::fonte(this, 10, QFont::DemiBold);
    fonteDoRotulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    rotulo->setFont(fonteDoRotulo);
    cabecalho->addWidget(rotulo);
    cabecalho->addStretch(1);
    coluna->addLayout(cabecalho);

    m_titulo = CardParts::rotulo(QString(), 13, CardParts::tom(this, Tom::primario), m_cartao);
    m_titulo->setFont(CardParts::fonte(this, 13, QFont::DemiBold));
    m_titulo->setWordWrap(true);
    m_titulo->setFixedWidth(kLarguraDasTags);
    m_titulo->setContentsMargins(18, 0, 18, 10);
    m_titulo->setMaximumHeight(2 * m_titulo->fontMetrics().lineSpacing() + 10);
    coluna->addWidget(m_titulo);

    auto *busca = CardParts::caixaDeBusca(m_cartao, m_campo);
    m_campo->setPlaceholderText(::tr(QStringLiteral("buscar ou criar etiqueta…")));
    m_campo->installEventFilter(this);
    busca->setFixedWidth(kLarguraDasTags - 28);
    auto *margemDaBusca = Disposicao::emLinha(nullptr, {14, 0, 14, 8});
    margemDaBusca->addWidget(busca);
    coluna->addLayout(margemDaBusca);
    coluna->addWidget(CardParts::divisor(m_cartao));

    m_rolagem = CardParts::listaRolavel(m_cartao, kLarguraDasTags, m_conteudo, m_lista);
    coluna->addWidget(m_rolagem);
    coluna->addWidget(CardParts::divisor(m_cartao));

    auto *rodape = CardParts::rotulo(
        NomesDasTeclas::naTela(
            ::tr(QStringLiteral("↑ ↓ anda · ⏎ põe ou tira · nome novo + ⏎ cria · esc fecha"))),
        10.5,
        CardParts::tom(this, Tom::terciario),
        m_cartao);
    rodape->setContentsMargins(18, 10, 18, 10);
    rodape->setWordWrap(true);
    coluna->addWidget(rodape);

    if (emPainel) {
        auto *so = Disposicao::emColuna(this, {});
        so->addWidget(m_cartao);
    }

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_tags.setBusca(texto);
    });
    connect(&m_tags, &TagsDaTarefa::mudou, this, &TelaDeTagsDaTarefa::atualizar);
    m_pedidoVisto = m_tags.pedirFoco();
    atualizar();
}

QStringList TelaDeTagsDaTarefa::textosDasLinhas() const
{
    QStringList out;
    for (QWidget *linha : m_linhas)
        out.append(static_cast<LinhaDeTag *>(linha)->texto);
    return out;
}

void TelaDeTagsDaTarefa::atualizar()
{
    m_titulo->setText(m_tags.titulo());
    if (m_campo->text() != m_tags.busca())
        m_campo->setText(m_tags.busca());

    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    const auto nomeNovo = m_tags.nomeNovo();
    const int emFoco = m_tags.emFoco();
    if (nomeNovo) {
        auto *linha = new LinhaDeTag(emFoco == 0, m_conteudo);
        linha->texto = ::tr(QStringLiteral("criar #%@"), *nomeNovo);
        linha->linha()->addWidget(new Simbolo(
            QStringLiteral("plus.circle"), 13, palette().color(QPalette::Highlight), linha));
        linha->linha()->addWidget(
            CardParts::rotulo(linha->texto, 13, CardParts::tom(this, Tom::primario), linha));
        linha->linha()->addStretch(1);
        m_lista->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    for (const Etiquetas::Etiqueta &etiqueta : m_tags.linhas()) {
        const bool marcada = m_tags.marcadas().contains(etiqueta.nome);
        const QColor cor = corDaEtiqueta(etiqueta.nome);
        auto *linha = new LinhaDeTag(emFoco == m_linhas.size(), m_conteudo);
        linha->texto = ::tr(QStringLiteral("#%@"), etiqueta.nome);
        auto *caixa = new Simbolo(marcada ? QStringLiteral("checkmark.square.fill")
                                          : QStringLiteral("square"),
                                  13,
                                  marcada ? cor : CardParts::tom(this, Tom::secundario),
                                  linha);
        caixa->setObjectName(QStringLiteral("caixa"));
        linha->linha()->addWidget(caixa);
        auto *textos = Disposicao::emColuna(nullptr, {}, 1);
        auto *nome = CardParts::rotulo(linha->texto, 13, cor, linha);
        nome->setFont(CardParts::fonte(this, 13, marcada ? QFont::DemiBold : QFont::Normal));
        textos->addWidget(nome);
        if (etiqueta.descricao) {
            auto *descricao
                = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), linha);
            descricao->setObjectName(QStringLiteral("descricao"));
            const int largura = kLarguraDasTags - 36 - 9 - 17;
            descricao->setText(descricao->fontMetrics().elidedText(
                QString(*etiqueta.descricao).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                Qt::ElideRight,
                largura));
            descricao->setToolTip(*etiqueta.descricao);
            textos->addWidget(descricao);
        }
        linha->linha()->addLayout(textos);
        linha->linha()->addStretch(1);
        m_lista->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    CardParts::ajustarAltura(m_rolagem, m_lista, m_conteudo, kLarguraDasTags, kAlturaDaListaDeTags);
    if (emFoco != m_focoVisto && emFoco >= 0 && emFoco < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas[emFoco], 0, 0);
    m_focoVisto = emFoco;
    CardParts::dimensionar(m_cartao, kLarguraDasTags);
    centrarCartao();

    if (m_tags.pedirFoco() != m_pedidoVisto) {
        m_pedidoVisto = m_tags.pedirFoco();
        focar();
    }
}

bool TelaDeTagsDaTarefa::teclaDoCampo(QKeyEvent *evento)
{
    if (!m_emPainel)
        return false;
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    if (teclaDaLista(m_tags, evento->key()))
        return true;
    switch (evento->key()) {
    case Qt::Key_N:
    case Qt::Key_P:
        // The Mac's Control is Meta here; only Control alone moves.
        if (mods != Qt::MetaModifier)
            return false;
        m_tags.mover(evento->key() == Qt::Key_N ? 1 : -1);
        return true;
    default:
        return false;
    }
}

bool TelaDeTagsDaTarefa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::KeyPress)
        return teclaDoCampo(static_cast<QKeyEvent *>(evento));
    return QWidget::eventFilter(objeto, evento);
}

void TelaDeTagsDaTarefa::paintEvent(QPaintEvent *)
{
    if (m_emPainel)
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 89));
}

void TelaDeTagsDaTarefa::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    if (!m_emPainel)
        m_tags.fechar();
}

void TelaDeTagsDaTarefa::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    centrarCartao();
}

void TelaDeTagsDaTarefa::centrarCartao()
{
    if (m_emPainel)
        return;
    m_cartao->move((width() - m_cartao->width()) / 2, (height() - m_cartao->height()) / 2);
}

void TelaDeTagsDaTarefa::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    centrarCartao();
    // The host may still be settling its own focus; ask again twice.
    focar();
    QTimer::singleShot(0, this, &TelaDeTagsDaTarefa::focar);
    QTimer::singleShot(120, this, &TelaDeTagsDaTarefa::focar);
}

void TelaDeTagsDaTarefa::focar()
{
    if (isVisible())
        m_campo->setFocus(Qt::OtherFocusReason);
}

CamadaDeTagsDaTarefa::CamadaDeTagsDaTarefa(TagsDaTarefa &tags, QWidget *parent)
    : QWidget(parent)
    , m_tags(tags)
{
    setObjectName(QStringLiteral("camadaDeTagsDaTarefa"));
    auto *so = Disposicao::emColuna(this, {});
    m_tela = new TelaDeTagsDaTarefa(tags, false, this);
    so->addWidget(m_tela);
    connect(&m_tags, &TagsDaTarefa::mudou, this, &CamadaDeTagsDaTarefa::atualizar);
    if (parent)
        parent->installEventFilter(this);
    cobrirPai();
    atualizar();
}

void CamadaDeTagsDaTarefa::atualizar()
{
    setVisible(m_tags.aberta() && !m_tags.noPainel());
    if (isVisible())
        cobrirPai();
}

void CamadaDeTagsDaTarefa::cobrirPai()
{
    if (QWidget *pai = parentWidget()) {
        setGeometry(pai->rect());
        raise();
    }
}

bool CamadaDeTagsDaTarefa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        cobrirPai();
    return QWidget::eventFilter(objeto, evento);
}

void CamadaDeTagsDaTarefa::keyPressEvent(QKeyEvent *evento)
{
    // Keys the search field left alone come up here, with a text field holding the keyboard.
    if (teclaDaJanela(evento, true))
        evento->accept();
    else
        QWidget::keyPressEvent(evento);
}

bool CamadaDeTagsDaTarefa::teclaDaJanela(QKeyEvent *evento, bool emTexto)
{
    if (!m_tags.aberta() || m_tags.noPainel())
        return false;
    const Qt::KeyboardModifiers mods = evento->modifiers();
    if (teclaDaLista(m_tags, evento->key())) {
        if (evento->key() == Qt::Key_Escape) {
            if (QWidget *foco = QApplication::focusWidget(); foco && window()->isAncestorOf(foco))
                foco->clearFocus();
        }
        return true;
    }
    if ((mods & Qt::MetaModifier) && (evento->key() == Qt::Key_N || evento->key() == Qt::Key_P)) {
        m_tags.mover(evento->key() == Qt::Key_N ? 1 : -1);
        return true;
    }
    if (emTexto || (mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
        return false;
    if (evento->key() == Qt::Key_Backspace) {
        QString busca = m_tags.busca();
        if (!busca.isEmpty()) {
            busca.chop(QChar::isLowSurrogate(busca.back().unicode()) && busca.size() > 1 ? 2 : 1);
            m_tags.setBusca(busca);
        }
        m_tags.pedirFocoDeNovo();
        return true;
    }
    const QString texto = evento->text();
    if (texto.isEmpty() || std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        }))
        return false;
    m_tags.setBusca(m_tags.busca() + texto);
    m_tags.pedirFocoDeNovo();
    return true;
}
