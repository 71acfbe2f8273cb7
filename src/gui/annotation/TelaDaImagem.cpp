#include "gui/annotation/TelaDaImagem.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/annotation/EstadoDaImagem.h"
#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/history/Texto.h"
#include "gui/annotation/CanvasDaImagem.h"
#include "gui/annotation/JanelaDeImagem.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/DicaDeTecla.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

// A tool: its symbol, its key letter in the corner, filled with the accent when chosen.
class BotaoDaFerramentaDaImagem final : public QToolButton
{
public:
    BotaoDaFerramentaDaImagem(FerramentaDeAnotacao ferramenta, QWidget *parent)
        : QToolButton(parent)
        , m_ferramenta(ferramenta)
    {
        setFixedSize(34, 30);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setAutoRaise(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool escolhida = isChecked();
        const QColor frente = escolhida ? QColor(Qt::white) : palette().color(QPalette::WindowText);
        if (escolhida) {
            QPainterPath fundo;
            fundo.addRoundedRect(QRectF(rect()), 6, 6);
            p.fillPath(fundo, palette().color(QPalette::Highlight));
        }
        const QRectF simbolo(QPointF(10, 8), QSizeF(14, 14));
        SimbolosDaJanela::desenhar(
            p, simbolo, FerramentasDeAnotacao::simbolo(m_ferramenta), frente);
        QFont letra(QStringLiteral("monospace"));
        letra.setStyleHint(QFont::Monospace);
        letra.setPointSizeF(8.5);
        letra.setWeight(QFont::DemiBold);
        p.setFont(letra);
        // The key's letter, fainter than the symbol, still reads on the button.
        const QColor corDaLetra = escolhida ? Contraste::comOpacidadeLegivel(
                                      frente, 0.85, palette().color(QPalette::Highlight))
                                            : Contraste::tom(palette(), 0.5);
        p.setPen(corDaLetra);
        p.drawText(QRectF(rect()).adjusted(0, 0, -3, -1),
                   Qt::AlignRight | Qt::AlignBottom,
                   QString(FerramentasDeAnotacao::tecla(m_ferramenta)).toUpper());
    }

private:
    FerramentaDeAnotacao m_ferramenta;
};

// A colour of the palette: a filled circle, ringed with the accent when chosen.
class AmostraDaCorDaImagem final : public QToolButton
{
public:
    AmostraDaCorDaImagem(CorDeAnotacao cor, QWidget *parent)
        : QToolButton(parent)
        , m_cor(cor)
    {
        setFixedSize(15 + 2 * 3 + 2 * 2, 15 + 2 * 3 + 2 * 2);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF fora = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (isChecked()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(fora);
        }
        const QRectF circulo = QRectF(rect()).adjusted(5, 5, -5, -5);
        p.setBrush(CoresDeAnotacao::cor(m_cor));
        QColor aro = palette().color(QPalette::WindowText);
        aro.setAlphaF(0.25);
        p.setPen(QPen(aro, 1));
        p.drawEllipse(circulo.adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    CorDeAnotacao m_cor;
};

// One of the two background squares.
class QuadradoDoFundoDaImagem final : public QToolButton
{
public:
    QuadradoDoFundoDaImagem(QWidget *parent, std::function<QColor()> cor)
        : QToolButton(parent)
        , m_cor(std::move(cor))
    {
        setFixedSize(18, 18);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor aro = palette().color(QPalette::WindowText);
        aro.setAlphaF(0.5);
        p.setPen(QPen(aro, 1));
        p.setBrush(m_cor());
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }

private:
    std::function<QColor()> m_cor;
};

// The stroke's colour at its width (3 points at least), centred in 16 × 16.
class PreviaDaEspessuraDaImagem final : public QWidget
{
public:
    PreviaDaEspessuraDaImagem(EstadoDaImagem *estado, QWidget *parent)
        : QWidget(parent)
        , m_estado(estado)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal d = std::max<qreal>(m_estado->espessura(), 3);
        QColor aro = palette().color(QPalette::WindowText);
        aro.setAlphaF(0.25);
        p.setPen(QPen(aro, 1));
        p.setBrush(CoresDeAnotacao::cor(m_estado->cor()));
        p.drawEllipse(QRectF(rect()).center(), d / 2, d / 2);
    }

private:
    EstadoDaImagem *m_estado;
};

QToolButton *acaoDaBarraDaImagem(const QString &simbolo, int lado, int tamanho, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(
        SimbolosDaJanela::icone(simbolo, parent->palette().color(QPalette::WindowText), lado));
    b->setIconSize(QSize(lado, lado));
    b->setFixedSize(tamanho, tamanho);
    return b;
}

QFrame *divisorDaImagem(QFrame::Shape forma, QWidget *parent)
{
    auto *d = new QFrame(parent);
    d->setFrameShape(forma);
    d->setFrameShadow(QFrame::Sunken);
    if (forma == QFrame::VLine) {
        d->setFixedHeight(20);
        d->setContentsMargins(4, 0, 4, 0);
    }
    return d;
}

// Title and key hint on one button; the hint as this keyboard names it.
QPushButton *botaoComDicaDaImagem(const QString &titulo, const QString &tecla, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setText(titulo + QStringLiteral("   ") + NomesDasTeclas::naTela(tecla));
    return b;
}

} // namespace

TelaDaImagem::TelaDaImagem(EstadoDaImagem *estado,
                           CanvasDaImagem *canvas,
                           JanelaDeImagem *controle,
                           QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
    , m_canvas(canvas)
    , m_controle(controle)
{
    auto *coluna = Disposicao::emColuna(this, {}, 0);
    montarBarra();
    coluna->addWidget(divisorDaImagem(QFrame::HLine, this));
    coluna->addWidget(m_canvas, 1);
    coluna->addWidget(divisorDaImagem(QFrame::HLine, this));
    montarRodape();
    connect(m_estado, &EstadoDaImagem::mudou, this, &TelaDaImagem::atualizar);
    connect(m_estado, &EstadoDaImagem::textoMudou, this, [this](const QString &texto) {
        if (m_nota->texto() != texto)
            m_nota->setTexto(texto);
    });
    connect(m_estado, &EstadoDaImagem::tokenDoCampoMudou, this, [this] {
        m_nota->atualizar(opcoesDaNota());
    });
    atualizar();
}

CampoDeTexto::Opcoes TelaDaImagem::opcoesDaNota() const
{
    CampoDeTexto::Opcoes opcoes;
    opcoes.focarAoAparecer = false;
    opcoes.fonte.setPointSizeF(14);
    opcoes.recuo = QSizeF(6, 8);
    opcoes.margemDaLinha = 5;
    opcoes.tokenDeFoco = m_estado->tokenDoCampo();
    // Tab and Shift-Tab hand the keys back to the canvas.
    opcoes.aoTab = opcoes.aoShiftTab = [controle = m_controle] { controle->focarCanvas(); };
    opcoes.linhasMinimas = 2;
    opcoes.linhasMaximas = 5;
    return opcoes;
}

void TelaDaImagem::montarBarra()
{
    auto *barra = new QWidget(this);
    auto *linha = Disposicao::emLinha(barra, {12, 7, 12, 7}, 3);

    for (const FerramentaDeAnotacao f : FerramentasDeAnotacao::todas()) {
        auto *b = new BotaoDaFerramentaDaImagem(f, barra);
        const QString nome = traduzido(FerramentasDeAnotacao::nome(f));
        b->setToolTip(nome + QStringLiteral(" (")
                      + QString(FerramentasDeAnotacao::tecla(f)).toUpper() + u')');
        PapelAcessivel::nomearPelaDica(b);
        connect(b, &QToolButton::clicked, this, [this, f] {
            m_controle->escolher(f);
            atualizar();
        });
        m_ferramentas << b;
        linha->addWidget(b);
    }
    linha->addWidget(divisorDaImagem(QFrame::VLine, barra));

    static const char *const kNomesDasCores[]
        = {"Vermelho", "Laranja", "Amarelo", "Verde", "Azul", "Roxo", "Branco", "Preto"};
    int numero = 0;
    for (const CorDeAnotacao c : CoresDeAnotacao::todas()) {
        auto *b = new AmostraDaCorDaImagem(c, barra);
        const QString nome = traduzido(QString::fromUtf8(kNomesDasCores[numero]));
        ++numero;
        b->setToolTip(nome + QStringLiteral(" (%1)").arg(numero));
        PapelAcessivel::nomearPelaDica(b);
        connect(b, &QToolButton::clicked, this, [this, c] {
            m_controle->escolher(c);
            atualizar();
        });
        m_amostras << b;
        linha->addWidget(b);
    }
    linha->addWidget(divisorDaImagem(QFrame::VLine, barra));

    // Thickness: the view steps the state itself.
    const QString diminuir
        = traduzido(QStringLiteral("Diminuir a espessura")) + QStringLiteral(" ([)");
    const QString aumentar
        = traduzido(QStringLiteral("Aumentar a espessura")) + QStringLiteral(" (])");
    m_menos = acaoDaBarraDaImagem(QStringLiteral("minus"), 11, 22, barra);
    m_menos->setToolTip(diminuir);
    PapelAcessivel::nomearPelaDica(m_menos);
    m_previa = new PreviaDaEspessuraDaImagem(m_estado, barra);
    m_mais = acaoDaBarraDaImagem(QStringLiteral("plus"), 11, 22, barra);
    m_mais->setToolTip(aumentar);
    PapelAcessivel::nomearPelaDica(m_mais);
    connect(m_menos, &QToolButton::clicked, this, [this] {
        m_estado->setIndiceDaEspessura(std::clamp(m_estado->indiceDaEspessura() - 1, 0, 5));
    });
    connect(m_mais, &QToolButton::clicked, this, [this] {
        m_estado->setIndiceDaEspessura(std::clamp(m_estado->indiceDaEspessura() + 1, 0, 5));
    });
    auto *espessura = new QHBoxLayout();
    espessura->setSpacing(4);
    espessura->addWidget(m_menos);
    espessura->addWidget(m_previa);
    espessura->addWidget(m_mais);
    linha->addLayout(espessura);
    linha->addWidget(divisorDaImagem(QFrame::VLine, barra));

    // Backgrounds: the reserve square behind, 9 points down and right of the main one.
    auto *fundos = new QWidget(barra);
    fundos->setToolTip(
        traduzido(QStringLiteral("Fundo do que a imagem ganha quando uma marca passa da borda")));
    auto *linhaDosFundos = Disposicao::emLinha(fundos, {}, 2);
    auto *quadrados = new QWidget(fundos);
    quadrados->setFixedSize(27, 27);
    m_quadradoDaReserva
        = new QuadradoDoFundoDaImagem(quadrados, [this] { return m_estado->fundoReserva(); });
    m_quadradoDaReserva->move(9, 9);
    m_quadradoDaReserva->setToolTip(
        traduzido(QStringLiteral("Fundo de reserva: clique para mudar a cor")));
    m_quadradoDaReserva->setAccessibleName(traduzido(QStringLiteral("Fundo de reserva")));
    m_quadradoDoFundo
        = new QuadradoDoFundoDaImagem(quadrados, [this] { return m_estado->fundo(); });
    m_quadradoDoFundo->move(0, 0);
    m_quadradoDoFundo->setToolTip(traduzido(QStringLiteral("Fundo: clique para mudar a cor")));
    m_quadradoDoFundo->setAccessibleName(traduzido(QStringLiteral("Fundo")));
    connect(m_quadradoDoFundo, &QToolButton::clicked, this, [this] {
        m_controle->escolherFundo(false);
    });
    connect(m_quadradoDaReserva, &QToolButton::clicked, this, [this] {
        m_controle->escolherFundo(true);
    });
    linhaDosFundos->addWidget(quadrados, 0, Qt::AlignTop | Qt::AlignLeft);
    auto *trocas = Disposicao::emColuna(nullptr, {}, 0);
    auto *trocar = acaoDaBarraDaImagem(QStringLiteral("arrow.left.arrow.right"), 9, 14, fundos);
    trocar->setFixedSize(14, 13);
    const QString textoDeTrocar = traduzido(QStringLiteral("Trocar os fundos (X)"));
    trocar->setToolTip(textoDeTrocar);
    PapelAcessivel::nomearPelaDica(trocar);
    connect(trocar, &QToolButton::clicked, this, [this] { m_controle->trocarFundo(); });
    auto *padrao = acaoDaBarraDaImagem(QStringLiteral("arrow.counterclockwise"), 9, 14, fundos);
    padrao->setFixedSize(14, 13);
    const QString textoDoPadrao = traduzido(QStringLiteral("Fundo preto e branco (D)"));
    padrao->setToolTip(textoDoPadrao);
    PapelAcessivel::nomearPelaDica(padrao);
    connect(padrao, &QToolButton::clicked, this, [this] { m_controle->fundoPadrao(); });
    trocas->addWidget(trocar);
    trocas->addWidget(padrao);
    linhaDosFundos->addLayout(trocas);
    linha->addWidget(fundos);
    linha->addWidget(divisorDaImagem(QFrame::VLine, barra));

    const auto acao = [&](const QString &simbolo, const QString &titulo, const QString &tecla) {
        auto *b = acaoDaBarraDaImagem(simbolo, 13, 28, barra);
        const QString nome = traduzido(titulo);
        b->setToolTip(nome + QStringLiteral(" (") + NomesDasTeclas::naTela(tecla) + u')');
        PapelAcessivel::nomearPelaDica(b);
        return b;
    };
    m_desfazer = acao(
        QStringLiteral("arrow.uturn.backward"), QStringLiteral("Desfazer"), QStringLiteral("⌘Z"));
    m_refazer = acao(
        QStringLiteral("arrow.uturn.forward"), QStringLiteral("Refazer"), QStringLiteral("⇧⌘Z"));
    connect(m_desfazer, &QToolButton::clicked, this, [this] { m_controle->desfazer(); });
    connect(m_refazer, &QToolButton::clicked, this, [this] { m_controle->refazer(); });
    linha->addWidget(m_desfazer);
    linha->addWidget(m_refazer);
    linha->addSpacing(8);
    linha->addStretch(1);
    auto *abrir = acao(QStringLiteral("arrow.up.forward.app"),
                       QStringLiteral("Abrir no app padrão"),
                       QStringLiteral("⌘O"));
    connect(abrir, &QToolButton::clicked, this, [this] { m_controle->abrirNoAppPadrao(); });
    linha->addWidget(abrir);

    static_cast<QVBoxLayout *>(layout())->addWidget(barra);
}

void TelaDaImagem::montarRodape()
{
    auto *rodape = new QWidget(this);
    auto *coluna = Disposicao::emColuna(rodape, {12, 12, 12, 12}, 8);

    // The note over a faint rounded fill, with its placeholder while it is empty.
    auto *area = new QFrame(rodape);
    area->setObjectName(QStringLiteral("areaDaNota"));
    QColor fundo = palette().color(QPalette::WindowText);
    fundo.setAlphaF(0.05);
    area->setStyleSheet(QStringLiteral("#areaDaNota { background: %1; border-radius: 8px; }")
                            .arg(fundo.name(QColor::HexArgb)));
    // The placeholder lies over the field's first line, as wide as the field, cut with "…"
    // where it is longer.
    auto *dentro = new QGridLayout(area);
    dentro->setContentsMargins(0, 0, 0, 0);
    m_nota = new CampoDeTexto(m_estado->texto(), opcoesDaNota(), area);
    m_nota->campoVim()->setAccessibleName(traduzido(QStringLiteral("Nota")));
    connect(m_nota, &CampoDeTexto::textoMudou, m_estado, &EstadoDaImagem::setTexto);
    dentro->addWidget(m_nota, 0, 0);
    m_apoio = new RotuloCortado(
        m_controle->ehCaptura()
            ? NomesDasTeclas::naTela(traduzido(QStringLiteral("Escreva uma nota, se quiser (⇥)")))
            : NomesDasTeclas::naTela(traduzido(
                QStringLiteral("Escreva aqui o que mais precisa mudar, se quiser (⇥)"))),
        area);
    m_apoio->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont fonteDoApoio = m_apoio->font();
    fonteDoApoio.setPointSizeF(14);
    m_apoio->setFont(fonteDoApoio);
    QPalette paletaDoApoio = m_apoio->palette();
    paletaDoApoio.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
    m_apoio->setPalette(paletaDoApoio);
    m_apoio->setToolTip(m_apoio->text());
    m_nota->campoVim()->setAccessibleDescription(m_apoio->text());
    m_apoio->setContentsMargins(11, 8, 11, 0);
    dentro->addWidget(m_apoio, 0, 0, Qt::AlignTop);
    m_apoio->raise();
    coluna->addWidget(area);

    // The notice has a line of its own over the buttons: beside a capture's six buttons the
    // status keeps a few letters only, and a warning must be read whole.
    m_aviso = new QLabel(rodape);
    m_aviso->setObjectName(QStringLiteral("aviso"));
    QFont fonteDoAviso = m_aviso->font();
    fonteDoAviso.setPointSizeF(12);
    m_aviso->setFont(fonteDoAviso);
    QPalette paletaDoAviso = m_aviso->palette();
    paletaDoAviso.setColor(QPalette::WindowText,
                           Contraste::legivel(QColor(255, 149, 0), paletaDoAviso));
    m_aviso->setPalette(paletaDoAviso);
    m_aviso->setWordWrap(true);
    m_aviso->setTextFormat(Qt::PlainText);
    m_aviso->setVisible(false);
    coluna->addWidget(m_aviso);

    auto *linha = new QHBoxLayout();
    linha->setSpacing(12);
    m_status = new QWidget(rodape);
    m_status->setMinimumWidth(0);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The hints that fit follow the room the buttons leave.
    m_status->installEventFilter(this);
    auto *linhaDoStatus = Disposicao::emLinha(m_status, {}, 12);
    const auto dica = [&](const QString &tecla, const QString &oque) {
        auto *d = new DicaDeTecla(tecla, oque, m_status);
        linhaDoStatus->addWidget(d);
        return static_cast<QWidget *>(d);
    };
    if (m_controle->ehCaptura()) {
        QWidget *tab = dica(QStringLiteral("⇥"), QStringLiteral("escrever"));
        QWidget *esc = dica(QStringLiteral("esc"), QStringLiteral("fechar"));
        m_conjuntosDeDicas = {{tab, esc}, {esc}, {}};
    } else {
        m_conjuntosDeDicas = {{dica(QStringLiteral("⇥"), QStringLiteral("escrever")),
                               dica(QStringLiteral("C 1–8"), QStringLiteral("cor")),
                               dica(QStringLiteral("[ ]"), QStringLiteral("espessura")),
                               dica(QStringLiteral("⌫"), QStringLiteral("apagar")),
                               dica(QStringLiteral("esc"), QStringLiteral("fechar"))}};
    }
    linhaDoStatus->addStretch(1);
    linha->addWidget(m_status, 1);
    linha->addSpacing(8);

    // A capture's row is long, longer still in Portuguese: where the window is narrow the
    // buttons go on to a second line instead of being squeezed past their words and keys.
    auto *botoes = new FluxoDeChips(8);
    const auto botao = [&](const QString &titulo, const QString &tecla, auto acao) {
        QPushButton *b = botaoComDicaDaImagem(titulo, tecla, rodape);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        m_botoes << b;
        return b;
    };
    if (!m_controle->ehCaptura()) {
        QPushButton *b = botao(traduzido(QStringLiteral("Enviar retrabalho")),
                               QStringLiteral("⌘⏎"),
                               [this] { m_controle->enviar(); });
        b->setDefault(true);
    } else {
        botao(traduzido(QStringLiteral("Copiar")), QStringLiteral("⌘C"), [this] {
            m_controle->copiarImagem();
        });
        botao(traduzido(QStringLiteral("Copiar texto")), QStringLiteral("⇧⌘C"), [this] {
            m_controle->copiarTexto();
        })->setToolTip(traduzido(QStringLiteral("Extrai o texto da imagem (OCR) e copia")));
        botao(traduzido(QStringLiteral("Salvar…")), QStringLiteral("⌘S"), [this] {
            m_controle->salvarImagem();
        });
        const bool pronto = m_controle->inboxPronto;
        m_novoPedido = botao(traduzido(QStringLiteral("Novo pedido")),
                             pronto ? QStringLiteral("⇧⌘⏎") : QStringLiteral("⌘⏎"),
                             [this] { m_controle->mandarParaPedido(); });
        m_projeto
            = botao(QString(), QStringLiteral("⌥⌘⏎"), [this] { m_controle->enviarAoProjeto(); });
        m_inbox = botao(traduzido(QStringLiteral("Enviar para o inbox")),
                        QStringLiteral("⌘⏎"),
                        [this] { m_controle->enviarAoInbox(); });
        m_inbox->setDefault(true);
        m_inbox->setEnabled(pronto);
        if (!pronto)
            m_inbox->setToolTip(traduzido(QStringLiteral("O inbox não está configurado.")));
    }
    linha->addLayout(botoes);
    coluna->addLayout(linha);
    static_cast<QVBoxLayout *>(layout())->addWidget(rodape);
}

void TelaDaImagem::atualizar()
{
    const FerramentaDeAnotacao ferramenta = m_estado->ferramenta();
    for (qsizetype i = 0; i < m_ferramentas.size(); ++i)
        m_ferramentas[i]->setChecked(FerramentasDeAnotacao::todas().at(i) == ferramenta);
    for (qsizetype i = 0; i < m_amostras.size(); ++i)
        m_amostras[i]->setChecked(CoresDeAnotacao::todas().at(i) == m_estado->cor());
    m_previa->update();
    m_quadradoDoFundo->update();
    m_quadradoDaReserva->update();
    m_desfazer->setEnabled(!m_estado->documento().passado.isEmpty());
    m_refazer->setEnabled(!m_estado->documento().futuro.isEmpty());
    m_apoio->setVisible(m_estado->texto().isEmpty());

    if (m_projeto) {
        const std::optional<QString> projeto = m_estado->projeto();
        m_projeto->setVisible(projeto.has_value());
        if (projeto) {
            m_projeto->setText(::tr(QStringLiteral("Enviar para %@"), encurtado(*projeto, 22))
                               + QStringLiteral("   ")
                               + NomesDasTeclas::naTela(QStringLiteral("⌥⌘⏎")));
            m_projeto->setToolTip(
                ::tr(QStringLiteral("Pedido novo ao agente de %@, com a imagem"), *projeto));
        }
    }
    ajustarDicas();
}

void TelaDaImagem::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ajustarDicas();
}

bool TelaDaImagem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_status && evento->type() == QEvent::Resize)
        ajustarDicas();
    return QWidget::eventFilter(objeto, evento);
}

void TelaDaImagem::ajustarDicas()
{
    const std::optional<QString> &aviso = m_estado->aviso();
    m_aviso->setVisible(aviso.has_value());
    m_aviso->setText(aviso.value_or(QString()));
    QList<QWidget *> todas;
    for (const QList<QWidget *> &conjunto : std::as_const(m_conjuntosDeDicas))
        for (QWidget *d : conjunto)
            if (!todas.contains(d))
                todas << d;
    QList<QWidget *> mostrar;
    if (!aviso) {
        // The first set that fits the room the buttons leave.
        const int largura = m_status->width();
        for (const QList<QWidget *> &conjunto : std::as_const(m_conjuntosDeDicas)) {
            int precisa = 0;
            for (QWidget *d : conjunto)
                precisa += d->sizeHint().width() + 12;
            if (precisa - 12 <= largura || conjunto.isEmpty()
                || &conjunto == &m_conjuntosDeDicas.last()) {
                mostrar = conjunto;
                break;
            }
        }
    }
    for (QWidget *d : std::as_const(todas))
        d->setVisible(mostrar.contains(d));
}

QStringList TelaDaImagem::dicasVisiveis() const
{
    QStringList out;
    for (const QList<QWidget *> &conjunto : m_conjuntosDeDicas)
        for (QWidget *d : conjunto) {
            const auto *dica = static_cast<DicaDeTecla *>(d);
            const QString texto = dica->tecla() + u' ' + dica->oque();
            if (!d->isHidden() && !out.contains(texto))
                out << texto;
        }
    return out;
}

QToolButton *TelaDaImagem::botaoDaFerramenta(FerramentaDeAnotacao ferramenta) const
{
    return m_ferramentas.value(FerramentasDeAnotacao::todas().indexOf(ferramenta));
}

QToolButton *TelaDaImagem::amostra(CorDeAnotacao cor) const
{
    return m_amostras.value(CoresDeAnotacao::todas().indexOf(cor));
}

QString TelaDaImagem::encurtado(const QString &nome, int limite)
{
    if (limite <= 3 || Texto::caracteres(nome) <= limite)
        return nome;
    const int cauda = (limite - 1) / 3;
    const int cabeca = limite - 1 - cauda;
    QList<qsizetype> limites{0};
    QTextBoundaryFinder fronteiras(QTextBoundaryFinder::Grapheme, nome);
    for (qsizetype p = fronteiras.toNextBoundary(); p > 0; p = fronteiras.toNextBoundary())
        limites << p;
    const qsizetype n = limites.size() - 1;
    const QString inicio = nome.left(limites.at(cabeca));
    const QString fim = nome.mid(limites.at(n - cauda));
    return Texto::aparaEspacos(inicio) + u'…' + Texto::aparaEspacos(fim);
}
