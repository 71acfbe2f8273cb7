#include "gui/settings/AjustesView.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/core/PonteDoInbox.h"
#include "base/intake/HotKeyCombo.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Sincronia.h"
#include "gui/settings/AjustesDaConta.h"
#include "gui/settings/AjustesDaHospedagem.h"
#include "gui/settings/AjustesDoInbox.h"
#include "gui/settings/AjustesDosContatos.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using SecoesDosAjustes::Secao;

namespace {

constexpr int kLarguraDaJanela = 820;
constexpr int kAlturaDaJanela = 620;
constexpr int kLarguraDaBarraLateral = 214;

void ladrilho(QPainter &p, const QRectF &caixa, qreal raio, Secao secao, qreal lado)
{
    const SecoesDosAjustes::Info &info = SecoesDosAjustes::info(secao);
    QPainterPath forma;
    forma.addRoundedRect(caixa, raio, raio);
    p.fillPath(forma, info.cor);
    QRectF simbolo(0, 0, lado, lado);
    simbolo.moveCenter(caixa.center());
    SimbolosDaJanela::desenhar(p, simbolo, info.simbolo, Qt::white);
}

// One sidebar row: the section's tile, its name and its short status.
class BotaoDaSecao final : public QAbstractButton
{
public:
    BotaoDaSecao(Secao secao, Preferencias &preferencias, QWidget *pai)
        : QAbstractButton(pai)
        , m_secao(secao)
        , m_preferencias(preferencias)
    {
        setObjectName(QStringLiteral("secao-") + SecoesDosAjustes::info(secao).id);
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the sections too; Space opens the one with the keyboard.
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(traduzido(SecoesDosAjustes::info(secao).nome));
        setAccessibleName(text());
    }

    Secao secao() const { return m_secao; }
    std::optional<QString> resumo() const
    {
        return SecoesDosAjustes::resumo(m_secao, m_preferencias.config());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool selecionado = isChecked();
        if (selecionado) {
            QPainterPath fundo;
            fundo.addRoundedRect(QRectF(rect()), 7, 7);
            p.fillPath(fundo, palette().color(QPalette::Highlight));
        }
        const qreal meio = height() / 2.0;
        ladrilho(p, QRectF(7, meio - 11, 22, 22), 6, m_secao, 12);
        const QColor corDoNome
            = selecionado ? QColor(Qt::white) : CardParts::tom(this, Tom::primario);
        qreal direita = width() - 7;
        if (const std::optional<QString> r = resumo()) {
            p.setFont(CardParts::fonte(this, 11));
            p.setPen(selecionado ? Contraste::comOpacidadeLegivel(
                         Qt::white, 0.85, palette().color(QPalette::Highlight))
                                 : CardParts::tom(this, Tom::secundario));
            const qreal largura = p.fontMetrics().horizontalAdvance(*r);
            p.drawText(QRectF(direita - largura, 0, largura, height()), Qt::AlignVCenter, *r);
            direita -= largura + 6;
        }
        p.setFont(CardParts::fonte(this, 13));
        p.setPen(corDoNome);
        const qreal x = 7 + 22 + 9;
        p.drawText(QRectF(x, 0, std::max(0.0, direita - x), height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(text(), Qt::ElideRight, int(direita - x)));
    }

private:
    Secao m_secao;
    Preferencias &m_preferencias;
};

// The sidebar's faint background.
class FundoDaBarra final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.035));
    }
};

class FundoDoCampoDaBusca final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        FundoFlutuante::preencher(
            *this, 7, CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.07));
    }
};

// A card: rows on the control background with a faint border drawn inside the edge.
class CartaoDosAjustes final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        FundoFlutuante::contornar(
            *this,
            10,
            palette().color(QPalette::Base),
            CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.10));
    }
};

class CabecalhoDaSecao final : public QWidget
{
public:
    CabecalhoDaSecao(Secao secao, QWidget *pai)
        : QWidget(pai)
        , m_secao(secao)
    {
        setObjectName(QStringLiteral("cabecalho"));
        auto *linha = Disposicao::emLinha(this, {}, 0);
        // The 40-point tile is painted here, 12 before the texts.
        linha->addSpacing(40 + 12);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(2);
        const SecoesDosAjustes::Info &info = SecoesDosAjustes::info(secao);
        auto *nome = CardParts::rotulo(
            traduzido(info.nome), 20, CardParts::tom(this, Tom::primario), this);
        nome->setObjectName(QStringLiteral("nome"));
        nome->setFont(CardParts::fonte(this, 20, QFont::Bold));
        auto *subtitulo = CardParts::rotulo(
            traduzido(info.subtitulo), 12, CardParts::tom(this, Tom::secundario), this);
        subtitulo->setObjectName(QStringLiteral("subtitulo"));
        subtitulo->setWordWrap(true);
        textos->addWidget(nome);
        textos->addWidget(subtitulo);
        linha->addLayout(textos, 1);
        setMinimumHeight(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ladrilho(p, QRectF(0, (height() - 40) / 2.0, 40, 40), 10, m_secao, 21);
    }

private:
    Secao m_secao;
};

} // namespace

AjustesView::AjustesView(Preferencias &preferencias, QWidget *parent)
    : QWidget(parent)
    , m_preferencias(preferencias)
{
    setObjectName(QStringLiteral("ajustes"));
    setFixedSize(kLarguraDaJanela, kAlturaDaJanela);
    auto *linha = Disposicao::emLinha(this, {}, 0);
    linha->addWidget(construirBarraLateral());

    auto *divisor = new QFrame(this);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFixedWidth(1);
    divisor->setStyleSheet(QStringLiteral("color: rgba(128,128,128,60);"));
    linha->addWidget(divisor);

    auto *direita = new QWidget(this);
    auto *coluna = Disposicao::emColuna(direita, {}, 0);

    m_aviso = new QWidget(direita);
    m_aviso->setObjectName(QStringLiteral("avisoDeGravacao"));
    auto *linhaDoAviso = Disposicao::emLinha(m_aviso, {26, 10, 26, 10}, 10);
    linhaDoAviso->addWidget(
        new SimbolosDaJanela::Simbolo(QStringLiteral("exclamationmark.triangle.fill"),
                                      12,
                                      SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, palette()),
                                      m_aviso));
    m_textoDoAviso = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::primario), m_aviso);
    m_textoDoAviso->setWordWrap(true);
    linhaDoAviso->addWidget(m_textoDoAviso, 1);
    auto *abrirDoAviso = new QPushButton(traduzido(QStringLiteral("Abrir config.json")), m_aviso);
    abrirDoAviso->setObjectName(QStringLiteral("abrirConfigDoAviso"));
    connect(abrirDoAviso, &QPushButton::clicked, this, [this] { emit aberturaDoConfigPedida(); });
    linhaDoAviso->addWidget(abrirDoAviso);
    m_aviso->hide();
    coluna->addWidget(m_aviso);

    m_coluna = Disposicao::rolagem(direita);
    m_coluna->setObjectName(QStringLiteral("colunaDaSecao"));
    // A stop of its own: the page the keyboard scrolls, down to a text with no field below it.
    // Qt has no role for a scroll area, so it is a form, named by its section.
    PapelAcessivel::definir(m_coluna, QAccessible::Form);
    coluna->addWidget(m_coluna, 1);
    linha->addWidget(direita, 1);

    connect(&m_preferencias, &Preferencias::configMudou, this, [this] {
        m_aviso->hide();
        atualizarBarraLateral();
    });
    connect(&m_preferencias, &Preferencias::gravacaoFalhou, this, &AjustesView::mostrarFalha);

    montarBarraLateral();
    montarConteudo();
}

QWidget *AjustesView::construirBarraLateral()
{
    auto *barra = new FundoDaBarra(this);
    barra->setObjectName(QStringLiteral("barraLateral"));
    barra->setFixedWidth(kLarguraDaBarraLateral);
    auto *coluna = Disposicao::emColuna(barra, {10, 12, 10, 12}, 2);

    auto *fundo = new FundoDoCampoDaBusca(barra);
    fundo->setFixedHeight(28);
    auto *linhaDaBusca = Disposicao::emLinha(fundo, {8, 0, 8, 0}, 6);
    linhaDaBusca->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("magnifyingglass"), 11, CardParts::tom(this, Tom::secundario), fundo));
    m_busca = new QLineEdit(fundo);
    m_busca->setObjectName(QStringLiteral("busca"));
    m_busca->setFrame(false);
    m_busca->setPlaceholderText(traduzido(QStringLiteral("Buscar")));
    m_busca->setAccessibleName(traduzido(QStringLiteral("Buscar nos ajustes")));
    m_busca->setFont(CardParts::fonte(this, 13));
    m_busca->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_busca->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    linhaDaBusca->addWidget(m_busca, 1);
    AnelDoFoco::emVoltaDaCaixa(m_busca, fundo);
    coluna->addWidget(fundo);
    coluna->addSpacing(10);
    connect(m_busca, &QLineEdit::textChanged, this, [this] { montarBarraLateral(); });
    connect(m_busca, &QLineEdit::returnPressed, this, [this] {
        const QList<Secao> achadas = secoesVisiveis();
        if (!achadas.isEmpty())
            selecionar(achadas.first());
    });

    m_linhasDaBarra = Disposicao::emColuna(nullptr, {}, 2);
    coluna->addLayout(m_linhasDaBarra);
    m_nada = CardParts::rotulo(traduzido(QStringLiteral("Nada com esse nome.")),
                               12,
                               CardParts::tom(this, Tom::secundario),
                               barra);
    m_nada->setObjectName(QStringLiteral("nadaEncontrado"));
    m_nada->setContentsMargins(8, 4, 8, 0);
    coluna->addWidget(m_nada);
    coluna->addStretch(1);

    auto *link = new QToolButton(barra);
    link->setObjectName(QStringLiteral("abrirConfig"));
    link->setAutoRaise(true);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setText(traduzido(QStringLiteral("Abrir config.json")));
    link->setToolTip(
        traduzido(QStringLiteral("Ferramentas, templates e o resto que não está aqui")));
    link->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("arrow.up.forward.square"), CardParts::tom(this, Tom::secundario), 12));
    link->setFont(CardParts::fonte(this, 12));
    link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    link->setMinimumHeight(28);
    link->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 8px; }"));
    connect(link, &QToolButton::clicked, this, [this] { emit aberturaDoConfigPedida(); });
    coluna->addWidget(link);
    return barra;
}

QString AjustesView::busca() const
{
    return m_busca->text();
}

QList<Secao> AjustesView::secoesVisiveis() const
{
    return SecoesDosAjustes::visiveis(busca());
}

Secao AjustesView::secaoSelecionada() const
{
    return SecoesDosAjustes::selecionada();
}

void AjustesView::selecionar(Secao secao)
{
    const bool mudou = secao != secaoSelecionada();
    SecoesDosAjustes::selecionar(secao);
    atualizarBarraLateral();
    if (mudou)
        montarConteudo();
}

void AjustesView::recarregar()
{
    montarBarraLateral();
    montarConteudo();
}

QList<QAbstractButton *> AjustesView::botoesDasSecoes() const
{
    return m_botoes;
}

void AjustesView::montarBarraLateral()
{
    // The old rows leave the sidebar now: deleted later, they would still be laid out and
    // drawn beside the new ones until the event loop comes round.
    for (QAbstractButton *b : std::as_const(m_botoes)) {
        m_linhasDaBarra->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    m_botoes.clear();
    const QList<Secao> visiveis = secoesVisiveis();
    for (const Secao secao : visiveis) {
        auto *botao = new BotaoDaSecao(secao, m_preferencias, m_linhasDaBarra->parentWidget());
        connect(botao, &QAbstractButton::clicked, this, [this, secao] { selecionar(secao); });
        m_linhasDaBarra->addWidget(botao);
        m_botoes.append(botao);
    }
    m_nada->setVisible(visiveis.isEmpty());
    atualizarBarraLateral();
}

void AjustesView::atualizarBarraLateral()
{
    const Secao atual = secaoSelecionada();
    for (QAbstractButton *b : std::as_const(m_botoes)) {
        b->setChecked(static_cast<BotaoDaSecao *>(b)->secao() == atual);
        b->update();
    }
}

void AjustesView::montarConteudo()
{
    const Secao secao = secaoSelecionada();
    delete m_vinculos;
    // Later: the old content may hold the control whose signal led here.
    if (QWidget *velho = m_coluna->takeWidget())
        velho->deleteLater();
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("conteudo-") + SecoesDosAjustes::info(secao).id);
    m_conteudo = conteudo;
    m_vinculos = new VinculosDosAjustes(m_preferencias, conteudo);
    auto *coluna = Disposicao::emColuna(conteudo, {26, 22, 26, 22}, 0);
    coluna->addWidget(new CabecalhoDaSecao(secao, conteudo));

    const QList<QWidget *> pecas = pecasDaSecao(secao);
    // 18 between pieces; a caption sits 8 above its card.
    bool depoisDeRotulo = false;
    for (QWidget *peca : std::as_const(pecas)) {
        coluna->addSpacing(depoisDeRotulo ? 8 : 18);
        peca->setParent(conteudo);
        coluna->addWidget(peca);
        depoisDeRotulo = peca->property("rotulo").toBool();
    }
    coluna->addStretch(1);
    // A new widget starts at the top.
    m_coluna->setWidget(conteudo);
    m_coluna->verticalScrollBar()->setValue(0);
    // The page the keyboard scrolls is read out by its section's name.
    m_coluna->setAccessibleName(traduzido(SecoesDosAjustes::info(secaoSelecionada()).nome));
}

QList<QWidget *> AjustesView::pecasDaSecao(Secao secao)
{
    // The sections this view lays out itself; the others are pieces of their own.
    using Montagem = QList<QWidget *> (AjustesView::*)();
    static constexpr std::pair<Secao, Montagem> kProprias[] = {
        {Secao::sistema, &AjustesView::sistema},
        {Secao::avisos, &AjustesView::avisos},
        {Secao::lancador, &AjustesView::lancador},
        {Secao::teclado, &AjustesView::teclado},
        {Secao::aparencia, &AjustesView::aparencia},
        {Secao::ditado, &AjustesView::ditado},
        {Secao::destino, &AjustesView::destino},
        {Secao::agentes, &AjustesView::agentes},
    };
    for (const auto &[propria, montar] : kProprias) {
        if (propria == secao)
            return (this->*montar)();
    }
    switch (secao) {
    case Secao::conta:
        return {new AjustesDaConta(
            *this, ContaDoVexhall::shared(), [] { Sincronia::shared().iniciar(); })};
    case Secao::hospedagem:
        return {new AjustesDaHospedagem(*this, m_preferencias)};
    case Secao::inbox:
        return {new AjustesDoInbox(*this)};
    case Secao::contatos:
        return {new AjustesDosContatos(
            *this, [](auto pronto) { ContatosDoSistema::espelharTodos(std::move(pronto)); })};
    default:
        return emBreve(secao);
    }
}

void AjustesView::mostrarFalha(Preferencias::Falha falha)
{
    // The refusal names the file and where it stopped decoding.
    const auto ilegivel = falha == Preferencias::Falha::ilegivel
                              ? ArquivoIlegivel::recusada(Config::filePath())
                              : std::nullopt;
    m_textoDoAviso->setText(
        ilegivel ? ArquivoIlegivel::aviso(*ilegivel)
        : falha == Preferencias::Falha::ilegivel
            ? traduzido(QStringLiteral(
                "O config.json não abre como JSON — não gravei por cima. Corrija o arquivo."))
            : traduzido(QStringLiteral("Não consegui gravar o config.json; nada mudou.")));
    m_aviso->show();
}

QWidget *AjustesView::grupo(const QList<QWidget *> &linhas)
{
    auto *cartao = new CartaoDosAjustes;
    cartao->setObjectName(QStringLiteral("grupo"));
    auto *coluna = Disposicao::emColuna(cartao, {}, 0);
    for (QWidget *l : linhas) {
        l->setParent(cartao);
        coluna->addWidget(l);
    }
    return cartao;
}

QWidget *
AjustesView::celula(const QString &titulo, const std::optional<QString> &ajuda, QWidget *controle)
{
    auto *linha = new QWidget;
    linha->setObjectName(QStringLiteral("celula"));
    linha->setProperty("titulo", titulo);
    linha->setMinimumHeight(44);
    auto *caixa = Disposicao::emLinha(linha, {14, 10, 14, 10}, 14);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *t = CardParts::rotulo(traduzido(titulo), 13, CardParts::tom(this, Tom::primario), linha);
    t->setObjectName(QStringLiteral("titulo"));
    // Beside a wide control (a shortcut the desktop did not take says so in its button) the
    // title goes on to a second line rather than push the section sideways.
    t->setWordWrap(true);
    textos->addWidget(t);
    if (ajuda) {
        auto *a = CardParts::rotulo(NomesDasTeclas::naTela(traduzido(*ajuda)),
                                    11.5,
                                    CardParts::tom(this, Tom::secundario),
                                    linha);
        a->setObjectName(QStringLiteral("ajuda"));
        a->setWordWrap(true);
        textos->addWidget(a);
    }
    caixa->addLayout(textos, 1);
    caixa->addSpacing(8);
    controle->setParent(linha);
    caixa->addWidget(controle, 0, Qt::AlignVCenter);
    // A field of the row is read out by the row's title; a button says its own text.
    QList<QWidget *> campos = controle->findChildren<QWidget *>();
    campos.prepend(controle);
    for (QWidget *campo : std::as_const(campos)) {
        if (campo->focusPolicy() != Qt::NoFocus && campo->accessibleName().isEmpty()
            && !qobject_cast<QAbstractButton *>(campo))
            campo->setAccessibleName(traduzido(titulo));
    }
    return linha;
}

QLabel *AjustesView::rotulo(const QString &texto)
{
    auto *r = new QLabel(traduzido(texto).toUpper());
    r->setObjectName(QStringLiteral("rotulo"));
    r->setProperty("rotulo", true);
    QFont fonte = CardParts::fonte(this, 10.5, QFont::DemiBold);
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    r->setFont(fonte);
    CardParts::pintar(r, CardParts::tom(this, Tom::secundario));
    r->setContentsMargins(4, 0, 0, 0);
    return r;
}

QPushButton *AjustesView::botaoDeAtalho(QString Config::*campo, AlvoDoAtalho alvo)
{
    auto *botao = new QPushButton;
    botao->setObjectName(QStringLiteral("atalho-") + Alvos::chave(alvo));
    const QFont mono = FonteFixa::emPixels(this, 12.5);
    botao->setFont(mono);
    botao->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 6px; }"));
    const Preferencias *preferencias = &m_preferencias;
    m_vinculos->acompanhar([botao, preferencias, campo, alvo] {
        const QString spec = preferencias->config().*campo;
        const bool semEfeito = preferencias->atalhosSemEfeito().contains(Alvos::chave(alvo));
        QString texto = spec.isEmpty()
                            ? QStringLiteral("—")
                            : NomesDasTeclas::naTela(HotKeyCombo::comoApertar(spec),
                                                     NomesDasTeclas::Teclado::atalhoGlobal);
        // The combination is kept, but the desktop did not take it.
        if (!spec.isEmpty() && semEfeito)
            texto = ::tr(QStringLiteral("%@ (não funciona nesta sessão)"), texto);
        botao->setText(texto);
        botao->setToolTip(
            !spec.isEmpty() && semEfeito
                ? traduzido(QStringLiteral("O desktop não aceitou esta combinação. Clique e "
                                           "aperte outra tecla."))
                : traduzido(QStringLiteral("Clique e aperte a tecla nova")));
    });
    connect(
        botao, &QPushButton::clicked, this, [this, alvo] { emit descobertaDeTeclaPedida(alvo); });
    return botao;
}

QWidget *AjustesView::celulaDoAtalhoDaCaptura()
{
    return celula(QStringLiteral("Atalho da captura"),
                  QStringLiteral("Abre a captura de qualquer app."),
                  botaoDeAtalho(&Config::capturaHotkey, AlvoDoAtalho::captura));
}

void AjustesView::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        emit fechamentoPedido();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void AjustesView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}
