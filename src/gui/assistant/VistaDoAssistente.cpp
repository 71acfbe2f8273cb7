#include "gui/assistant/VistaDoAssistente.h"

#include <cmath>
#include <memory>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/intake/HotKeyCombo.h"
#include "base/projects/CriadorDeProjeto.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using Assistente = AssistenteDaPrimeiraAbertura;
using CardParts::Tom;
using SimbolosDaJanela::Simbolo;

namespace {

constexpr int kLargura = 720;
constexpr int kAltura = 500;
constexpr int kLarguraDaColuna = 270;
const QColor kFundoDaColuna = QColor::fromRgbF(0.09f, 0.094f, 0.11f);

QColor corDeDestaque(const QWidget *w)
{
    return SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, w->palette());
}

QColor secundaria(const QWidget *w)
{
    return CardParts::tom(w, Tom::secundario);
}

QColor verde()
{
    return SimbolosDaJanela::cor(VistaDaLista::Cor::verde, QPalette());
}

QColor laranja()
{
    return SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, QPalette());
}

QLabel *texto(const QString &conteudo,
              qreal pontos,
              const QColor &cor,
              QWidget *pai,
              QFont::Weight peso = QFont::Normal)
{
    QLabel *r = CardParts::rotulo(conteudo, pontos, cor, pai);
    r->setFont(CardParts::fonte(pai, pontos, peso));
    r->setWordWrap(true);
    r->setTextFormat(Qt::PlainText);
    return r;
}

QLabel *titulo(const QString &chave, QWidget *pai)
{
    return texto(traduzido(chave), 22, CardParts::tom(pai, Tom::primario), pai, QFont::Bold);
}

// The steps' primary button: Return presses it, inset 8 on each side, large. Only the enabled
// button wears the accent: a disabled one keeps the style's disabled look.
QPushButton *principal(const QString &chave, QWidget *pai)
{
    auto *b = new QPushButton(traduzido(chave), pai);
    b->setDefault(true);
    b->setMinimumHeight(32);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 16px; }"));
    QPalette cores = b->palette();
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        const QColor face
            = Contraste::faceDeBotao(pai->palette().color(QPalette::Highlight), Qt::white);
        // The style blends a default button's face with the highlight.
        cores.setColor(grupo, QPalette::Button, face);
        cores.setColor(grupo, QPalette::Highlight, face);
        cores.setColor(grupo, QPalette::ButtonText, Qt::white);
    }
    b->setPalette(cores);
    return b;
}

QPushButton *link(const QString &chave, QWidget *pai)
{
    auto *b = new QPushButton(traduzido(chave), pai);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 0; color: %1; }"
                                    "QPushButton:disabled { color: %2; }")
                         .arg(corDeDestaque(pai).name(), secundaria(pai).name(QColor::HexArgb)));
    return b;
}

QHBoxLayout *linhaDosBotoes(QWidget *esquerda, QWidget *direita)
{
    auto *linha = Disposicao::emLinha(nullptr, {});
    if (esquerda)
        linha->addWidget(esquerda);
    linha->addStretch(1);
    linha->addWidget(direita);
    return linha;
}

QVBoxLayout *pilha(QWidget *w, int espaco, const QMargins &margens = {})
{
    return Disposicao::emColuna(w, margens, espaco);
}

} // namespace

// The install command, to be pasted into a terminal: shown whole, wrapped wherever the line
// must break (a long address has no spaces), selectable, as tall as its lines.
class CaixaDoComando final : public QTextEdit
{
public:
    CaixaDoComando(const QString &comando, const QFont &fonte, QWidget *pai)
        : QTextEdit(pai)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setFont(fonte);
        document()->setDefaultFont(fonte);
        document()->setDocumentMargin(9);
        setPlainText(comando);
        QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override
    {
        const std::unique_ptr<QTextDocument> medida(document()->clone());
        medida->setTextWidth(std::max(1, largura - 2 * frameWidth()));
        return int(std::ceil(medida->size().height())) + 2 * frameWidth();
    }
    QSize sizeHint() const override
    {
        const int largura = width() > 0 ? width() : 300;
        return {QTextEdit::sizeHint().width(), heightForWidth(largura)};
    }
    QSize minimumSizeHint() const override { return {60, heightForWidth(std::max(width(), 60))}; }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QTextEdit::resizeEvent(evento);
        if (evento->oldSize().width() != evento->size().width())
            updateGeometry();
    }
};

// A rounded box of radius 10, filled and outlined as asked.
class CaixaDoAssistente : public QWidget
{
public:
    explicit CaixaDoAssistente(QWidget *pai)
        : QWidget(pai)
    {}
    QColor preenchimento = Qt::transparent;
    QColor borda = Qt::transparent;
    qreal espessura = 1;
    qreal raio = 10;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r
            = QRectF(rect()).adjusted(espessura / 2, espessura / 2, -espessura / 2, -espessura / 2);
        p.setPen(borda.alpha() ? QPen(borda, espessura) : Qt::NoPen);
        p.setBrush(preenchimento);
        p.drawRoundedRect(r, raio, raio);
    }
};

namespace {

CaixaDoAssistente *caixaComBorda(QWidget *pai, qreal opacidade = 0.1)
{
    auto *c = new CaixaDoAssistente(pai);
    c->borda = CardParts::comOpacidade(CardParts::tom(pai, Tom::primario), opacidade);
    return c;
}

// A key cap: the combination as the user presses it.
QLabel *rotuloDeTecla(QWidget *pai)
{
    auto *t = new QLabel(pai);
    t->setFont(CardParts::fonte(pai, 12.5, QFont::DemiBold));
    t->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; "
                                    "border-radius: 6px; padding: 4px 8px; }")
                         .arg(pai->palette().color(QPalette::Base).name(),
                              CardParts::comOpacidade(CardParts::tom(pai, Tom::primario), 0.2)
                                  .name(QColor::HexArgb)));
    return t;
}

} // namespace

// ---- Pieces of the steps -------------------------------------------------------------------------

// A selectable card of the first step; a click anywhere on it selects it.
class CartaoDaEscolha final : public CaixaDoAssistente
{
public:
    CartaoDaEscolha(const QString &tituloDoCartao, const QString &descricao, QWidget *pai)
        : CaixaDoAssistente(pai)
    {
        // One of two, chosen by a click: a radio button to a screen reader.
        PapelAcessivel::definir(this, QAccessible::RadioButton, traduzido(tituloDoCartao));
        setAccessibleDescription(traduzido(descricao));
        PapelAcessivel::marcar(this, false);
        corpo = pilha(this, 10, QMargins(14, 14, 14, 14));
        auto *cabecalho = new QHBoxLayout;
        cabecalho->setSpacing(12);
        m_radio = new Simbolo(QStringLiteral("circle"), 17, secundaria(this), this);
        cabecalho->addWidget(m_radio, 0, Qt::AlignTop);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(3);
        textos->addWidget(texto(traduzido(tituloDoCartao),
                                14,
                                CardParts::tom(this, Tom::primario),
                                this,
                                QFont::DemiBold));
        textos->addWidget(texto(traduzido(descricao), 12.5, secundaria(this), this));
        cabecalho->addLayout(textos, 1);
        corpo->addLayout(cabecalho);
    }

    void setSelecionado(bool selecionado)
    {
        m_radio->setNome(selecionado ? QStringLiteral("largecircle.fill.circle")
                                     : QStringLiteral("circle"));
        m_radio->setCor(selecionado ? corDeDestaque(this) : secundaria(this));
        preenchimento = selecionado ? CardParts::comOpacidade(corDeDestaque(this), 0.07)
                                    : QColor(Qt::transparent);
        borda = selecionado ? corDeDestaque(this)
                            : CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.15);
        espessura = selecionado ? 2 : 1;
        m_selecionado = selecionado;
        PapelAcessivel::marcar(this, selecionado);
        PapelAcessivel::selecionar(this, selecionado);
        update();
    }
    bool selecionado() const { return m_selecionado; }

    std::function<void()> aoClicar;
    QVBoxLayout *corpo = nullptr;

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && aoClicar)
            aoClicar();
    }

private:
    Simbolo *m_radio = nullptr;
    bool m_selecionado = false;
};

// A line with its symbol: a green check while it holds, a neutral circle otherwise.
class LinhaDeVerificacao final : public QWidget
{
public:
    LinhaDeVerificacao(const QString &chave, QWidget *pai)
        : QWidget(pai)
    {
        auto *linha = Disposicao::emLinha(this, {}, 6);
        m_simbolo = new Simbolo(QStringLiteral("checkmark"), 13, verde(), this);
        linha->addWidget(m_simbolo);
        m_texto = texto(traduzido(chave), 13, CardParts::tom(this, Tom::primario), this);
        linha->addWidget(m_texto, 1);
    }
    void setVale(bool vale)
    {
        m_vale = vale;
        m_simbolo->setNome(vale ? QStringLiteral("checkmark") : QStringLiteral("circle"));
        m_simbolo->setCor(vale ? verde() : secundaria(this));
    }
    bool vale() const { return m_vale; }
    QString simbolo() const { return m_simbolo->nome(); }

private:
    Simbolo *m_simbolo = nullptr;
    QLabel *m_texto = nullptr;
    bool m_vale = false;
};

// The column's three capsules, lit up to the current step.
class BarraDeProgresso final : public QWidget
{
public:
    explicit BarraDeProgresso(QWidget *pai)
        : QWidget(pai)
    {
        setFixedHeight(4);
    }
    int acesos = 1;
    QColor cor = Qt::blue;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const qreal largura = (width() - 2 * 6.0) / 3.0;
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i < acesos ? cor : QColor::fromRgbF(1, 1, 1, 0.15));
            p.drawRoundedRect(QRectF(i * (largura + 6), 0, largura, 4), 2, 2);
        }
    }
};

namespace {

// The column's illustration, from the symbols.
QWidget *ilustracao(const Assistente::Ilustracao &f, QWidget *pai, const QColor &corDoDestaque)
{
    auto *w = new QWidget(pai);
    auto *coluna = pilha(w, 8, QMargins(0, 0, 0, 4));
    const QColor cinza = QColor::fromRgbF(1, 1, 1, 0.6);
    if (f.nuvem) {
        auto *nuvem = new Simbolo(QStringLiteral("icloud"), 30, cinza, w);
        coluna->addWidget(nuvem, 0, Qt::AlignHCenter);
    }
    auto *linha = new QHBoxLayout;
    linha->setSpacing(14);
    linha->addStretch(1);
    auto *mac
        = f.terminal
              ? new Simbolo(QStringLiteral("apple.terminal"), 64, cinza, w)
              : new Simbolo(
                  QStringLiteral("laptopcomputer"), 76, f.macNoDestaque ? corDoDestaque : cinza, w);
    mac->setObjectName(f.terminal ? QStringLiteral("terminal") : QStringLiteral("mac"));
    linha->addWidget(mac, 0, Qt::AlignBottom);
    if (f.iphone) {
        auto *iphone = new Simbolo(QStringLiteral("iphone"), 50, cinza, w);
        iphone->setObjectName(QStringLiteral("iphone"));
        iphone->setOpacidade(f.iphoneTracejado ? 0.45 : 1.0);
        linha->addWidget(iphone, 0, Qt::AlignBottom);
    }
    linha->addStretch(1);
    coluna->addLayout(linha);
    return w;
}

QLabel *textoDaColuna(const QString &conteudo, QWidget *pai)
{
    QLabel *r = texto(conteudo, 12.5, QColor::fromRgbF(1, 1, 1, 0.75), pai);
    r->setObjectName(QStringLiteral("textoDaColuna"));
    return r;
}

} // namespace

// ---- The view -------------------------------------------------------------------------------------

VistaDoAssistente::VistaDoAssistente(AssistenteDaPrimeiraAbertura &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setFixedSize(kLargura, kAltura);
    auto *lado = Disposicao::emLinha(this, {}, 0);
    lado->addWidget(construirColuna());

    m_passos = new QStackedWidget(this);
    m_passos->addWidget(construirPassoDaConta());
    m_passos->addWidget(construirPassoDoClaude());
    m_passos->addWidget(construirPassoFinal());
    lado->addWidget(m_passos, 1);

    connect(&m_modelo, &AssistenteDaPrimeiraAbertura::mudou, this, &VistaDoAssistente::atualizar);
    atualizar();
}

QWidget *VistaDoAssistente::construirColuna()
{
    auto *coluna = new QWidget(this);
    coluna->setObjectName(QStringLiteral("coluna"));
    coluna->setFixedWidth(kLarguraDaColuna);
    coluna->setAutoFillBackground(true);
    QPalette escura = coluna->palette();
    escura.setColor(QPalette::Window, kFundoDaColuna);
    escura.setColor(QPalette::WindowText, Qt::white);
    escura.setColor(QPalette::Text, Qt::white);
    coluna->setPalette(escura);
    auto *l = pilha(coluna, 16, QMargins(26, 0, 26, 26));
    l->addSpacing(30);
    m_conteudoDaColuna = new QWidget(coluna);
    m_layoutDaColuna = pilha(m_conteudoDaColuna, 16);
    l->addWidget(m_conteudoDaColuna);
    l->addStretch(1);
    m_progresso = new BarraDeProgresso(coluna);
    m_progresso->cor = corDeDestaque(this);
    l->addWidget(m_progresso);
    return coluna;
}

QWidget *VistaDoAssistente::construirPassoDaConta()
{
    auto *passo = new QWidget(this);
    auto *l = pilha(passo, 0);
    m_facesDaConta = new QStackedWidget(passo);
    l->addWidget(m_facesDaConta);

    // Nobody signed in: the two cards.
    auto *semConta = new QWidget(passo);
    auto *s = pilha(semConta, 14, QMargins(34, 44, 34, 26));
    s->addWidget(titulo(QStringLiteral("Onde ficam seus dados?"), semConta));
    s->addWidget(texto(traduzido(QStringLiteral("Projetos, tarefas e conversas com os agentes.")),
                       13,
                       secundaria(this),
                       semConta));
    m_cartaoLocal = new CartaoDaEscolha(QStringLiteral("Local"),
                                        QStringLiteral("Tudo fica só neste computador, sem conta."),
                                        semConta);
    m_cartaoLocal->setObjectName(QStringLiteral("cartaoLocal"));
    m_cartaoLocal->aoClicar = [this] { m_modelo.escolher(Assistente::Escolha::local); };
    s->addWidget(m_cartaoLocal);
    m_cartaoComConta = new CartaoDaEscolha(
        QStringLiteral("Com conta"),
        QStringLiteral(
            "Tarefas e projetos sincronizados na nuvem: use em vários computadores e no celular."),
        semConta);
    m_cartaoComConta->setObjectName(QStringLiteral("cartaoComConta"));
    m_cartaoComConta->aoClicar = [this] { m_modelo.escolher(Assistente::Escolha::comConta); };
    s->addWidget(m_cartaoComConta);

    m_extrasDaConta = new QWidget(m_cartaoComConta);
    auto *e = pilha(m_extrasDaConta, 10, QMargins(29, 0, 0, 0));
    e->addWidget(texto(traduzido(QStringLiteral("Entre ou crie a conta, é o mesmo caminho:")),
                       12,
                       secundaria(this),
                       m_extrasDaConta));
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    const QList<std::pair<QString, ContaDoVexhall::Modo>> modos{
        {QStringLiteral("Apple"), ContaDoVexhall::Modo::apple},
        {QStringLiteral("Google"), ContaDoVexhall::Modo::google},
        {traduzido(QStringLiteral("E-mail")), ContaDoVexhall::Modo::entrar},
    };
    for (const auto &[rotulo, modo] : modos) {
        auto *b = new QPushButton(rotulo, m_extrasDaConta);
        b->setMinimumHeight(30);
        const ContaDoVexhall::Modo este = modo;
        connect(b, &QPushButton::clicked, this, [this, este] { m_modelo.entrar(este, false); });
        botoes->addWidget(b, 1);
        m_botoesDeEntrar << b;
    }
    e->addLayout(botoes);
    m_linhaDoNavegador = texto(QString(), 11.5, secundaria(this), m_extrasDaConta);
    e->addWidget(m_linhaDoNavegador);
    m_linhaInterrompida = new QWidget(m_extrasDaConta);
    auto *li = Disposicao::emLinha(m_linhaInterrompida, {}, 10);
    QLabel *errado = texto(traduzido(QStringLiteral("E-mail errado ou preso na confirmação?")),
                           11.5,
                           secundaria(this),
                           m_linhaInterrompida);
    errado->setWordWrap(false);
    li->addWidget(errado);
    QPushButton *outro = link(QStringLiteral("Usar outro e-mail"), m_linhaInterrompida);
    connect(outro, &QPushButton::clicked, this, [this] {
        m_modelo.entrar(ContaDoVexhall::Modo::entrar, true);
    });
    li->addWidget(outro);
    QPushButton *criarOutro = link(QStringLiteral("Criar com outro e-mail"), m_linhaInterrompida);
    connect(criarOutro, &QPushButton::clicked, this, [this] {
        m_modelo.entrar(ContaDoVexhall::Modo::criarConta, true);
    });
    li->addWidget(criarOutro);
    li->addStretch(1);
    e->addWidget(m_linhaInterrompida);
    m_cartaoComConta->corpo->addWidget(m_extrasDaConta);

    m_aviso = texto(QString(), 12, laranja(), semConta);
    m_aviso->setObjectName(QStringLiteral("aviso"));
    s->addWidget(m_aviso);
    s->addStretch(1);
    m_continuarSemConta = principal(QStringLiteral("Continuar"), semConta);
    connect(
        m_continuarSemConta, &QPushButton::clicked, this, [this] { m_modelo.continuarDaConta(); });
    s->addLayout(linhaDosBotoes(nullptr, m_continuarSemConta));
    m_facesDaConta->addWidget(semConta);

    // An account signed in.
    auto *comConta = new QWidget(passo);
    auto *c = pilha(comConta, 14, QMargins(34, 44, 34, 26));
    c->addWidget(titulo(QStringLiteral("Conta conectada"), comConta));
    CaixaDoAssistente *linhaDaConta = caixaComBorda(comConta);
    auto *lc = Disposicao::emLinha(linhaDaConta, {12, 12, 12, 12}, 12);
    m_avatar = new QLabel(linhaDaConta);
    m_avatar->setFixedSize(34, 34);
    m_avatar->setAlignment(Qt::AlignCenter);
    m_avatar->setFont(CardParts::fonte(this, 14, QFont::Bold));
    m_avatar->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 17px; }")
            .arg(corDeDestaque(this).name(),
                 CardParts::comOpacidade(corDeDestaque(this), 0.15).name(QColor::HexArgb)));
    lc->addWidget(m_avatar);
    auto *nomes = new QVBoxLayout;
    nomes->setSpacing(2);
    m_rotuloDaConta = texto(
        QString(), 13.5, CardParts::tom(this, Tom::primario), linhaDaConta, QFont::DemiBold);
    nomes->addWidget(m_rotuloDaConta);
    m_emailDaConta = texto(QString(), 12, secundaria(this), linhaDaConta);
    nomes->addWidget(m_emailDaConta);
    lc->addLayout(nomes, 1);
    QPushButton *trocar = link(QStringLiteral("Trocar"), linhaDaConta);
    connect(trocar, &QPushButton::clicked, this, [this] { m_modelo.trocarConta(); });
    lc->addWidget(trocar);
    c->addWidget(linhaDaConta);
    auto *verificacoes = new QVBoxLayout;
    verificacoes->setSpacing(8);
    m_linhaDaChave
        = new LinhaDeVerificacao(QStringLiteral("Chave de criptografia criada"), comConta);
    m_linhaDaSincronia = new LinhaDeVerificacao(QStringLiteral("Sincronia ligada"), comConta);
    verificacoes->addWidget(m_linhaDaChave);
    verificacoes->addWidget(m_linhaDaSincronia);
    c->addLayout(verificacoes);
    c->addStretch(1);
    m_continuarComConta = principal(QStringLiteral("Continuar"), comConta);
    connect(
        m_continuarComConta, &QPushButton::clicked, this, [this] { m_modelo.continuarDaConta(); });
    c->addLayout(linhaDosBotoes(nullptr, m_continuarComConta));
    m_facesDaConta->addWidget(comConta);
    return passo;
}

QWidget *VistaDoAssistente::construirPassoDoClaude()
{
    auto *passo = new QWidget(this);
    auto *l = pilha(passo, 14, QMargins(34, 44, 34, 26));
    l->addWidget(titulo(QStringLiteral("Claude Code"), passo));
    m_subtituloDoClaude = texto(QString(), 13, secundaria(this), passo);
    l->addWidget(m_subtituloDoClaude);

    CaixaDoAssistente *caixa = caixaComBorda(passo);
    auto *cx = pilha(caixa, 0);

    // Not found: how to install it.
    m_instalacao = new QWidget(caixa);
    auto *inst = pilha(m_instalacao, 10, QMargins(14, 14, 14, 14));
    inst->addWidget(texto(traduzido(QStringLiteral("1. Cole num terminal e aperte Enter")),
                          13,
                          CardParts::tom(this, Tom::primario),
                          m_instalacao,
                          QFont::DemiBold));
    auto *linhaDoComando = new QHBoxLayout;
    linhaDoComando->setSpacing(8);
    auto *comando = new CaixaDoComando(
        EstadoDoClaude::comandoDeInstalacao(), FonteFixa::emPixels(this, 11.5), m_instalacao);
    comando->setObjectName(QStringLiteral("comandoDeInstalacao"));
    comando->setStyleSheet(QStringLiteral("QTextEdit { color: white; background: %1; "
                                          "border-radius: 6px; }")
                               .arg(QColor::fromRgbF(0.11f, 0.11f, 0.11f).name()));
    linhaDoComando->addWidget(comando, 1);
    m_copiar = new QPushButton(m_instalacao);
    connect(m_copiar, &QPushButton::clicked, this, [this] { m_modelo.copiarInstalacao(); });
    linhaDoComando->addWidget(m_copiar, 0, Qt::AlignTop);
    inst->addLayout(linhaDoComando);
    QPushButton *abrirTerminal = link(QStringLiteral("Abrir um terminal"), m_instalacao);
    connect(abrirTerminal, &QPushButton::clicked, this, [this] { m_modelo.abrirTerminal(); });
    inst->addWidget(abrirTerminal, 0, Qt::AlignLeft);
    cx->addWidget(m_instalacao);

    // Found: the installed row, then signed in or the sign-in row.
    m_encontrado = new QWidget(caixa);
    auto *enc = pilha(m_encontrado, 0);
    const auto linhaOk = [this](const QString &chave, QLabel *&detalhe, QWidget *pai) {
        auto *w = new QWidget(pai);
        auto *h = Disposicao::emLinha(w, {13, 13, 13, 13}, 12);
        h->addWidget(new Simbolo(QStringLiteral("checkmark.circle.fill"), 20, verde(), w));
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(
            texto(traduzido(chave), 13.5, CardParts::tom(this, Tom::primario), w, QFont::DemiBold));
        detalhe = texto(QString(), 12, secundaria(this), w);
        v->addWidget(detalhe);
        h->addLayout(v, 1);
        return w;
    };
    enc->addWidget(linhaOk(QStringLiteral("Instalado"), m_detalheDoInstalado, m_encontrado));
    m_detalheDoInstalado->setObjectName(QStringLiteral("detalheDoInstalado"));
    enc->addWidget(CardParts::divisor(m_encontrado));
    m_conectado = linhaOk(
        QStringLiteral("Conectado à sua conta Claude"), m_detalheDoConectado, m_encontrado);
    m_detalheDoConectado->setObjectName(QStringLiteral("detalheDoConectado"));
    enc->addWidget(m_conectado);
    auto *semLogin = new CaixaDoAssistente(m_encontrado);
    semLogin->raio = 0;
    semLogin->preenchimento = CardParts::comOpacidade(laranja(), 0.07);
    m_semLogin = semLogin;
    auto *sl = Disposicao::emLinha(m_semLogin, {13, 13, 13, 13}, 12);
    sl->addWidget(new Simbolo(QStringLiteral("circle"), 20, secundaria(this), m_semLogin));
    auto *slt = new QVBoxLayout;
    slt->setSpacing(2);
    slt->addWidget(texto(traduzido(QStringLiteral("Entrar na conta Claude")),
                         13.5,
                         CardParts::tom(this, Tom::primario),
                         m_semLogin,
                         QFont::DemiBold));
    slt->addWidget(
        texto(traduzido(QStringLiteral("Abre um terminal com o login; volte aqui depois.")),
              12,
              secundaria(this),
              m_semLogin));
    sl->addLayout(slt, 1);
    auto *entrar = new QPushButton(traduzido(QStringLiteral("Entrar")), m_semLogin);
    entrar->setObjectName(QStringLiteral("entrarNoClaude"));
    connect(entrar, &QPushButton::clicked, this, [this] { m_modelo.entrarNoClaude(); });
    sl->addWidget(entrar);
    enc->addWidget(m_semLogin);
    cx->addWidget(m_encontrado);
    l->addWidget(caixa);

    m_esperando = new QWidget(passo);
    auto *esp = Disposicao::emLinha(m_esperando, {}, 8);
    auto *girando = new QProgressBar(m_esperando);
    girando->setRange(0, 0);
    girando->setTextVisible(false);
    girando->setFixedSize(28, 8);
    esp->addWidget(girando);
    m_textoDaEspera = texto(QString(), 12.5, secundaria(this), m_esperando);
    esp->addWidget(m_textoDaEspera, 1);
    l->addWidget(m_esperando);
    l->addStretch(1);

    QPushButton *voltar = link(QStringLiteral("Voltar"), passo);
    connect(voltar, &QPushButton::clicked, this, [this] { m_modelo.voltarDoClaude(); });
    m_continuarDoClaude = principal(QStringLiteral("Continuar"), passo);
    connect(
        m_continuarDoClaude, &QPushButton::clicked, this, [this] { m_modelo.continuarDoClaude(); });
    l->addLayout(linhaDosBotoes(voltar, m_continuarDoClaude));
    return passo;
}

QWidget *VistaDoAssistente::construirPassoFinal()
{
    auto *passo = new QWidget(this);
    auto *l = pilha(passo, 0);
    m_facesDoFinal = new QStackedWidget(passo);
    l->addWidget(m_facesDoFinal);

    // The project form.
    auto *form = new QWidget(passo);
    auto *f = pilha(form, 14, QMargins(34, 44, 34, 26));
    f->addWidget(titulo(QStringLiteral("Seu primeiro projeto"), form));
    f->addWidget(texto(traduzido(QStringLiteral("Um projeto é uma pasta no seu computador com um "
                                                "agente cuidando dela: um app, um site, uma "
                                                "pesquisa.")),
                       12.5,
                       secundaria(this),
                       form));
    const auto grupo = [this, form](const QString &rotulo, bool opcional, QWidget *campo) {
        auto *g = new QVBoxLayout;
        g->setSpacing(6);
        auto *cabeca = new QHBoxLayout;
        cabeca->setSpacing(6);
        cabeca->addWidget(texto(
            traduzido(rotulo), 12.5, CardParts::tom(this, Tom::primario), form, QFont::DemiBold));
        if (opcional)
            cabeca->addWidget(
                texto(traduzido(QStringLiteral("opcional")), 11.5, secundaria(this), form));
        cabeca->addStretch(1);
        g->addLayout(cabeca);
        g->addWidget(campo);
        return g;
    };
    m_nome = new QLineEdit(form);
    m_nome->setObjectName(QStringLiteral("nome"));
    m_nome->setPlaceholderText(traduzido(QStringLiteral("Ex.: Site da loja")));
    m_nome->setMinimumHeight(30);
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_modelo.setNomeDoProjeto(t);
    });
    f->addLayout(grupo(QStringLiteral("Nome"), false, m_nome));
    m_previa = new QWidget(form);
    auto *pv = Disposicao::emLinha(m_previa, {0, -6 + 6, 0, 0}, 8);
    pv->addWidget(new Simbolo(QStringLiteral("folder"), 12, secundaria(this), m_previa));
    m_caminhoDaPrevia = new QLabel(m_previa);
    m_caminhoDaPrevia->setObjectName(QStringLiteral("previa"));
    m_caminhoDaPrevia->setFont(FonteFixa::emPixels(this, 12));
    CardParts::pintar(m_caminhoDaPrevia, secundaria(this));
    pv->addWidget(m_caminhoDaPrevia, 1);
    f->addWidget(m_previa);
    m_objetivo = new QLineEdit(form);
    m_objetivo->setPlaceholderText(
        traduzido(QStringLiteral("Ex.: vender online até o fim do ano")));
    connect(m_objetivo, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_modelo.setObjetivoDoProjeto(t);
    });
    f->addLayout(grupo(QStringLiteral("Objetivo"), true, m_objetivo));
    m_descricao = new QPlainTextEdit(form);
    m_descricao->setPlaceholderText(
        traduzido(QStringLiteral("Ex.: loja de cerâmica artesanal; site em Next.js")));
    m_descricao->setTabChangesFocus(true);
    m_descricao->setFixedHeight(QFontMetrics(m_descricao->font()).lineSpacing() * 3 + 12);
    connect(m_descricao, &QPlainTextEdit::textChanged, this, [this] {
        m_modelo.setDescricaoDoProjeto(m_descricao->toPlainText());
    });
    f->addLayout(grupo(QStringLiteral("Descrição"), true, m_descricao));
    f->addWidget(texto(traduzido(QStringLiteral(
                           "É o contexto que o agente do projeto recebe, e o guia da conversa "
                           "entre os agentes. Dá para mudar depois.")),
                       11.5,
                       secundaria(this),
                       form));
    m_erroDoProjeto = texto(QString(), 12, laranja(), form);
    m_erroDoProjeto->setObjectName(QStringLiteral("erroDoProjeto"));
    f->addWidget(m_erroDoProjeto);
    f->addStretch(1);
    QPushButton *sem = link(QStringLiteral("Começar sem projeto"), form);
    sem->setObjectName(QStringLiteral("semProjeto"));
    connect(sem, &QPushButton::clicked, this, [this] { m_modelo.comecarSemProjeto(); });
    m_criar = principal(QStringLiteral("Criar projeto"), form);
    m_criar->setObjectName(QStringLiteral("criar"));
    connect(m_criar, &QPushButton::clicked, this, [this] { m_modelo.criarProjeto(); });
    f->addLayout(linhaDosBotoes(sem, m_criar));
    m_facesDoFinal->addWidget(form);

    // The final card.
    auto *fim = new QWidget(passo);
    auto *c = pilha(fim, 14, QMargins(34, 44, 34, 26));
    c->addWidget(titulo(QStringLiteral("Tudo pronto"), fim));
    CaixaDoAssistente *cartao = caixaComBorda(fim);
    m_cartaoDoProjeto = cartao;
    m_cartaoDoProjeto->setObjectName(QStringLiteral("cartaoDoProjeto"));
    auto *cp = Disposicao::emLinha(cartao, {12, 12, 12, 12}, 12);
    cp->addWidget(new Simbolo(QStringLiteral("folder"), 24, corDeDestaque(this), cartao));
    auto *cpt = new QVBoxLayout;
    cpt->setSpacing(2);
    m_nomeDoProjeto
        = texto(QString(), 13.5, CardParts::tom(this, Tom::primario), cartao, QFont::DemiBold);
    cpt->addWidget(m_nomeDoProjeto);
    m_pastaDoProjeto = new QLabel(cartao);
    m_pastaDoProjeto->setFont(FonteFixa::emPixels(this, 12));
    CardParts::pintar(m_pastaDoProjeto, secundaria(this));
    cpt->addWidget(m_pastaDoProjeto);
    cp->addLayout(cpt, 1);
    c->addWidget(cartao);

    auto *atalhos = new CaixaDoAssistente(fim);
    atalhos->preenchimento = CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.05);
    auto *a = pilha(atalhos, 8, QMargins(14, 14, 14, 14));
    m_tituloDosAtalhos = texto(traduzido(QStringLiteral("Faça o primeiro pedido")),
                               13,
                               CardParts::tom(this, Tom::primario),
                               atalhos,
                               QFont::DemiBold);
    m_tituloDosAtalhos->setObjectName(QStringLiteral("tituloDosAtalhos"));
    a->addWidget(m_tituloDosAtalhos);
    auto *ditado = new QHBoxLayout;
    ditado->setSpacing(8);
    m_teclaDoDitado = rotuloDeTecla(atalhos);
    m_teclaDoDitado->setObjectName(QStringLiteral("teclaDoDitado"));
    ditado->addWidget(m_teclaDoDitado);
    m_textoDoDitado = texto(QString(), 12.5, CardParts::tom(this, Tom::primario), atalhos);
    m_textoDoDitado->setObjectName(QStringLiteral("textoDoDitado"));
    ditado->addWidget(m_textoDoDitado, 1);
    a->addLayout(ditado);
    auto *escrito = new QHBoxLayout;
    escrito->setSpacing(8);
    m_teclaDoTexto = rotuloDeTecla(atalhos);
    m_teclaDoTexto->setObjectName(QStringLiteral("teclaDoTexto"));
    escrito->addWidget(m_teclaDoTexto);
    escrito->addWidget(texto(traduzido(QStringLiteral("abre o campo para escrever o pedido")),
                             12.5,
                             CardParts::tom(this, Tom::primario),
                             atalhos),
                       1);
    a->addLayout(escrito);
    a->addWidget(
        texto(traduzido(QStringLiteral("Dá para trocar os dois atalhos em Ajustes › Ditado.")),
              11.5,
              secundaria(this),
              atalhos));
    c->addWidget(atalhos);
    c->addStretch(1);
    m_voltarDoFinal = link(QStringLiteral("Voltar"), fim);
    m_voltarDoFinal->setObjectName(QStringLiteral("voltarDoFinal"));
    connect(
        m_voltarDoFinal, &QPushButton::clicked, this, [this] { m_modelo.voltarAoFormulario(); });
    m_abrir = principal(QStringLiteral("Abrir o Tarvix"), fim);
    m_abrir->setObjectName(QStringLiteral("abrir"));
    connect(m_abrir, &QPushButton::clicked, this, [this] { m_modelo.concluir(); });
    c->addLayout(linhaDosBotoes(m_voltarDoFinal, m_abrir));
    m_facesDoFinal->addWidget(fim);
    return passo;
}

// ---- Drawing the state ------------------------------------------------------------------------------

void VistaDoAssistente::atualizar()
{
    m_passos->setCurrentIndex(int(m_modelo.passo()));
    atualizarColuna();
    atualizarConta();
    atualizarClaude();
    atualizarFinal();
}

void VistaDoAssistente::atualizarColuna()
{
    int acesos = 0;
    for (int i = 0; i < 3; ++i)
        acesos += m_modelo.segmentoAceso(i) ? 1 : 0;
    if (m_progresso->acesos != acesos) {
        m_progresso->acesos = acesos;
        m_progresso->update();
    }
    const Assistente::Situacao situacao = m_modelo.situacao();
    if (m_situacaoDesenhada == situacao)
        return;
    m_situacaoDesenhada = situacao;
    while (QLayoutItem *item = m_layoutDaColuna->takeAt(0)) {
        // Nothing in the column takes input, so it can go at once.
        delete item->widget();
        delete item;
    }
    QWidget *pai = m_conteudoDaColuna;
    if (const auto figura = m_modelo.ilustracao())
        m_layoutDaColuna->addWidget(ilustracao(*figura, pai, corDeDestaque(this)));
    QLabel *cabeca = texto(
        traduzido(Assistente::tituloDaSituacao(situacao)), 16, Qt::white, pai, QFont::DemiBold);
    cabeca->setObjectName(QStringLiteral("tituloDaColuna"));
    m_layoutDaColuna->addWidget(cabeca);
    if (const QString corpo = Assistente::corpoDaSituacao(situacao); !corpo.isEmpty())
        m_layoutDaColuna->addWidget(textoDaColuna(traduzido(corpo), pai));
    if (const QStringList itens = Assistente::itensDaSituacao(situacao); !itens.isEmpty()) {
        auto *lista = new QWidget(pai);
        auto *v = pilha(lista, 8);
        for (const QString &item : itens) {
            auto *linha = new QHBoxLayout;
            linha->setSpacing(8);
            QLabel *bala = textoDaColuna(QStringLiteral("•"), lista);
            bala->setObjectName(QString());
            bala->setWordWrap(false);
            linha->addWidget(bala, 0, Qt::AlignTop);
            linha->addWidget(textoDaColuna(traduzido(item), lista), 1);
            v->addLayout(linha);
        }
        m_layoutDaColuna->addWidget(lista);
    }
    if (situacao == Assistente::Situacao::comoFunciona) {
        for (const Assistente::Etapa &etapa : Assistente::etapas()) {
            auto *linha = new QWidget(pai);
            auto *h = Disposicao::emLinha(linha, {}, 12);
            auto *numero = new QLabel(QString::number(etapa.numero), linha);
            numero->setFixedSize(24, 24);
            numero->setAlignment(Qt::AlignCenter);
            numero->setFont(CardParts::fonte(this, 12, QFont::DemiBold));
            numero->setStyleSheet(
                QStringLiteral("QLabel { color: white; border: 1.5px solid rgba(255,255,255,89); "
                               "border-radius: 12px; }"));
            h->addWidget(numero, 0, Qt::AlignTop);
            auto *v = new QVBoxLayout;
            v->setSpacing(3);
            QLabel *t = texto(traduzido(etapa.titulo), 13, Qt::white, linha, QFont::DemiBold);
            t->setObjectName(QStringLiteral("tituloDaEtapa"));
            v->addWidget(t);
            v->addWidget(textoDaColuna(traduzido(etapa.texto), linha));
            h->addLayout(v, 1);
            m_layoutDaColuna->addWidget(linha);
        }
    }
}

void VistaDoAssistente::atualizarConta()
{
    const Assistente::Estado &e = m_modelo.estado();
    const std::optional<ContaDoVexhall::Sessao> sessao = m_modelo.sessao();
    m_facesDaConta->setCurrentIndex(sessao ? 1 : 0);
    m_cartaoLocal->setSelecionado(e.escolha == Assistente::Escolha::local);
    m_cartaoComConta->setSelecionado(e.escolha == Assistente::Escolha::comConta);
    m_extrasDaConta->setVisible(e.escolha == Assistente::Escolha::comConta);
    for (QPushButton *b : std::as_const(m_botoesDeEntrar))
        b->setEnabled(!e.entrando);
    m_linhaDoNavegador->setText(traduzido(
        e.entrando ? QStringLiteral("Termine o login no navegador…")
                   : QStringLiteral("Abre o navegador para o login e volta para cá sozinho.")));
    m_linhaInterrompida->setVisible(m_modelo.tentativaInterrompida() && !e.entrando);
    m_aviso->setVisible(e.aviso.has_value());
    m_aviso->setText(NomesDasTeclas::naTela(e.aviso.value_or(QString())));
    m_continuarSemConta->setEnabled(m_modelo.podeContinuarDaConta());

    if (sessao) {
        const QString rotulo = sessao->rotulo();
        m_avatar->setText(rotulo.left(1).toUpper());
        m_rotuloDaConta->setText(rotulo);
        const bool comEmail
            = sessao->email && !sessao->email->isEmpty() && *sessao->email != rotulo;
        m_emailDaConta->setVisible(comEmail);
        m_emailDaConta->setText(comEmail ? *sessao->email : QString());
    }
    m_linhaDaChave->setVale(m_modelo.chaveCriada());
    m_linhaDaSincronia->setVale(m_modelo.sincroniaLigada());
}

void VistaDoAssistente::atualizarClaude()
{
    const Assistente::Estado &e = m_modelo.estado();
    const EstadoDoClaude &c = e.claude;
    m_subtituloDoClaude->setText(
        traduzido(!c.caminho    ? QStringLiteral("Ainda não está neste computador.")
                  : c.conectado ? QStringLiteral("Conferimos este computador sozinhos.")
                                : QStringLiteral("Falta só entrar na sua conta Claude.")));
    m_instalacao->setVisible(!c.caminho);
    m_encontrado->setVisible(c.caminho.has_value());
    m_copiar->setText(traduzido(e.copiado ? QStringLiteral("Copiado") : QStringLiteral("Copiar")));
    m_detalheDoInstalado->setText(c.versao ? ::tr(QStringLiteral("Versão %@"), *c.versao)
                                           : c.caminho.value_or(QString()));
    m_conectado->setVisible(c.conectado);
    m_detalheDoConectado->setText(c.conta.value_or(QString()));
    m_detalheDoConectado->setVisible(c.conta && !c.conta->isEmpty());
    m_semLogin->setVisible(!c.conectado);
    const bool pronto = c.caminho && c.conectado;
    m_esperando->setVisible(!pronto);
    m_textoDaEspera->setText(
        traduzido(!c.caminho ? QStringLiteral("Esperando a instalação… o Continuar libera sozinho.")
                             : QStringLiteral("Esperando o login… o Continuar libera sozinho.")));
    m_continuarDoClaude->setEnabled(m_modelo.podeContinuarDoClaude());
}

void VistaDoAssistente::atualizarFinal()
{
    const Assistente::Estado &e = m_modelo.estado();
    m_facesDoFinal->setCurrentIndex(m_modelo.mostrandoFormulario() ? 0 : 1);
    if (m_nome->text() != e.nomeDoProjeto)
        m_nome->setText(e.nomeDoProjeto);
    if (m_objetivo->text() != e.objetivoDoProjeto)
        m_objetivo->setText(e.objetivoDoProjeto);
    if (m_descricao->toPlainText() != e.descricaoDoProjeto) {
        const QSignalBlocker quieto(m_descricao);
        m_descricao->setPlainText(e.descricaoDoProjeto);
    }
    const std::optional<QString> previa = m_modelo.previaDaPasta();
    m_previa->setVisible(previa.has_value());
    m_caminhoDaPrevia->setText(previa.value_or(QString()));
    m_erroDoProjeto->setVisible(e.erroDoProjeto.has_value());
    m_erroDoProjeto->setText(e.erroDoProjeto.value_or(QString()));
    m_criar->setEnabled(m_modelo.podeCriarProjeto());

    m_cartaoDoProjeto->setVisible(e.projeto.has_value());
    std::optional<QString> exemplo;
    if (e.projeto) {
        exemplo = e.projeto->titulo.trimmed();
        m_nomeDoProjeto->setText(*exemplo);
        m_pastaDoProjeto->setText(
            CriadorDeProjeto::comTil(CriadorDeProjeto::pastaDe(e.projeto->titulo)));
    }
    m_tituloDosAtalhos->setVisible(exemplo.has_value());
    m_textoDoDitado->setText(Assistente::textoDoDitado(exemplo));
    if (!m_modelo.mostrandoFormulario()) {
        const auto naTela = [](const QString &spec) {
            return NomesDasTeclas::naTela(HotKeyCombo::comoApertar(spec),
                                          NomesDasTeclas::Teclado::atalhoGlobal);
        };
        m_teclaDoDitado->setText(naTela(Assistente::atalhoDoDitado()));
        m_teclaDoTexto->setText(naTela(Assistente::atalhoDoTexto()));
    }
    m_voltarDoFinal->setVisible(e.semProjeto && !e.projeto);
}

// ---- Keys and what tests read ---------------------------------------------------------------------

QPushButton *VistaDoAssistente::botaoPrincipal() const
{
    switch (m_modelo.passo()) {
    case Assistente::Passo::conta:
        return m_modelo.sessao() ? m_continuarComConta : m_continuarSemConta;
    case Assistente::Passo::claude:
        return m_continuarDoClaude;
    case Assistente::Passo::fim:
        return m_modelo.mostrandoFormulario() ? m_criar : m_abrir;
    }
    return nullptr;
}

void VistaDoAssistente::keyPressEvent(QKeyEvent *evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && evento->modifiers() == Qt::NoModifier) {
        if (QPushButton *b = botaoPrincipal(); b && b->isEnabled())
            b->click();
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

QStringList VistaDoAssistente::textosDaColuna() const
{
    QStringList textos;
    for (QLabel *l : m_conteudoDaColuna->findChildren<QLabel *>()) {
        if (l->objectName().isEmpty() || l->text().isEmpty())
            continue;
        textos << l->text();
    }
    return textos;
}

int VistaDoAssistente::segmentosAcesos() const
{
    return m_progresso->acesos;
}
