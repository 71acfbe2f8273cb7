#include "gui/missions/CartaoDePendencia.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/missions/RegrasDoPainel.h"
#include "gui/missions/CorDoTobrin.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

using namespace PecasDoTobrin;

CartaoDePendencia::CartaoDePendencia(PendenciasDoTobrin &modelo,
                                     const Pendencia &pendencia,
                                     QWidget *parent)
    : Caixa(10, fundoDeControle(), espera(0.45), parent)
    , m_modelo(&modelo)
    , m_pendencia(pendencia)
{
    setObjectName(QStringLiteral("cartaoDePendencia"));
    auto *v = Disposicao::emColuna(this, {14, 12, 14, 12}, 10);

    // Header, summary and question: rebuilt when the service sends the question again.
    m_textos = new QWidget(this);
    v->addWidget(m_textos);

    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("chips"));
    m_fluxo = new FluxoDeChips(6, m_chips);
    v->addWidget(m_chips);

    auto *linha = new QHBoxLayout;
    linha->setSpacing(8);
    auto *fundoDoCampo = new Caixa(8, fundoDeTexto(), primario(0.12), this);
    auto *dentro = Disposicao::emLinha(fundoDoCampo, {10, 7, 10, 7});
    m_campo = new CampoQueCresce(traduzido(QStringLiteral("Ou escreva a resposta para o Tobrin…")),
                                 13.5,
                                 1,
                                 5,
                                 fundoDoCampo);
    m_campo->setObjectName(QStringLiteral("campoDaResposta"));
    dentro->addWidget(m_campo);
    linha->addWidget(fundoDoCampo, 1);

    auto *botao = new QPushButton(this);
    botao->setObjectName(QStringLiteral("responder"));
    botao->setDefault(false);
    botao->setAutoDefault(false);
    m_rotuloDoBotao = new QStackedWidget(botao);
    auto *rotulo = new QLabel(traduzido(QStringLiteral("Responder")), m_rotuloDoBotao);
    rotulo->setAlignment(Qt::AlignCenter);
    auto *progresso = new QProgressBar(m_rotuloDoBotao);
    progresso->setRange(0, 0);
    progresso->setTextVisible(false);
    progresso->setFixedHeight(6);
    m_rotuloDoBotao->addWidget(rotulo);
    m_rotuloDoBotao->addWidget(progresso);
    auto *noBotao = Disposicao::emLinha(botao, {12, 2, 12, 2});
    noBotao->addWidget(m_rotuloDoBotao);
    botao->setMinimumWidth(rotulo->sizeHint().width() + 30);
    m_responder = botao;
    linha->addWidget(botao, 0, Qt::AlignVCenter);
    v->addLayout(linha);

    m_erroRotulo = new QLabel(this);
    m_erroRotulo->setObjectName(QStringLiteral("erroDaResposta"));
    m_erroRotulo->setWordWrap(true);
    m_erroRotulo->setFont(CardParts::fonte(this, 12));
    CardParts::pintar(m_erroRotulo, CardParts::vermelho());
    m_erroRotulo->hide();
    v->addWidget(m_erroRotulo);

    auto *rodape = new QHBoxLayout;
    rodape->setSpacing(8);
    m_abrir = botaoDeLink(traduzido(QStringLiteral("Abrir conversa")), 12.5, this);
    m_abrir->setObjectName(QStringLiteral("abrirConversa"));
    rodape->addWidget(m_abrir);
    rodape->addStretch(1);
    rodape->addWidget(new Rotulo(traduzido(QStringLiteral("a resposta vai só para o Tobrin")),
                                 12,
                                 QFont::Normal,
                                 primario(0.4),
                                 this));
    v->addLayout(rodape);

    connect(m_campo, &CampoQueCresce::enviado, this, [this] { enviar(); });
    connect(m_campo, &QPlainTextEdit::textChanged, this, [this] { aoMudarTexto(); });
    connect(m_responder, &QAbstractButton::clicked, this, [this] { enviar(); });
    connect(m_abrir, &QAbstractButton::clicked, this, [this] {
        PecasDoTobrin::abrir(m_pendencia.abrir.value_or(QString()));
    });
    montarTextos();
    atualizarEnvio();
}

void CartaoDePendencia::setPendencia(const Pendencia &pendencia)
{
    if (pendencia == m_pendencia)
        return;
    m_pendencia = pendencia;
    montarTextos();
}

void CartaoDePendencia::changeEvent(QEvent *evento)
{
    Caixa::changeEvent(evento);
    // The header's secondary tone is written into its rich text.
    if (evento->type() == QEvent::PaletteChange && m_abrir)
        montarTextos();
}

void CartaoDePendencia::montarTextos()
{
    delete m_textos->layout();
    qDeleteAll(m_textos->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *v = Disposicao::emColuna(m_textos, {}, 10);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(8);
    auto *quem = new QLabel(m_textos);
    quem->setObjectName(QStringLiteral("quem"));
    quem->setTextFormat(Qt::RichText);
    quem->setWordWrap(true);
    const QColor secundaria = sobre(secundario()(this), fundoDeControle()(this));
    quem->setText(QStringLiteral("<span style=\"font-size: %1px; font-weight: 600\">%2</span>"
                                 "<span style=\"font-size: %3px; color: %4\">%5</span>")
                      .arg(QString::number(14),
                           m_pendencia.com.toHtmlEscaped(),
                           QString::number(13),
                           secundaria.name(),
                           (QStringLiteral(" · ") + m_pendencia.objetivo).toHtmlEscaped()));
    cabecalho->addWidget(quem, 1, Qt::AlignTop);
    cabecalho->addSpacing(8);
    if (const auto desde = RegrasDoPainel::lerInstante(m_pendencia.desde.value_or(QString()))) {
        auto *pilula
            = new Capsula(::tr(QStringLiteral("esperando você desde %@"),
                               CorDoTobrin::hora().string(desde->toLocalTime())),
                          -1,
                          9,
                          2,
                          Capsula::Estilo{11.5, QFont::DemiBold, espera(), espera(0.14), nullptr},
                          m_textos);
        pilula->setObjectName(QStringLiteral("esperandoDesde"));
        cabecalho->addWidget(pilula, 0, Qt::AlignTop);
    }
    v->addLayout(cabecalho);

    if (!m_pendencia.resumo.value_or(QString()).isEmpty()) {
        auto *resumo
            = new TextoDoTobrin(*m_pendencia.resumo, 13, QFont::Normal, secundario(), m_textos);
        resumo->setObjectName(QStringLiteral("resumo"));
        v->addWidget(resumo);
    }
    auto *pergunta
        = new TextoDoTobrin(m_pendencia.pergunta, 14.5, QFont::DemiBold, primario(), m_textos);
    pergunta->setObjectName(QStringLiteral("pergunta"));
    v->addWidget(pergunta);

    while (QLayoutItem *item = m_fluxo->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList sugestoes = RegrasDoPainel::sugestoesMostradas(m_pendencia);
    for (const QString &s : sugestoes) {
        auto *chip = new Capsula(s, -1, 11, 4, Capsula::Estilo(), m_chips);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QAbstractButton::clicked, this, [this, s] { escolher(s); });
        m_fluxo->addWidget(chip);
    }
    m_chips->setVisible(!sugestoes.isEmpty());
    // Widgets added to a card already on screen show at once, not at the next turn.
    for (QWidget *w : m_textos->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
    for (QWidget *w : m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
    atualizarChips();
    m_abrir->setVisible(enderecoDaWeb(m_pendencia.abrir.value_or(QString())).has_value());
}

QString CartaoDePendencia::texto() const
{
    return m_campo->texto();
}

bool CartaoDePendencia::vazio() const
{
    return texto().trimmed().isEmpty();
}

void CartaoDePendencia::escolher(const QString &sugestao)
{
    m_campo->setTexto(sugestao);
    m_escolhida = sugestao;
    m_campo->setFocus(Qt::OtherFocusReason);
    atualizarChips();
}

void CartaoDePendencia::aoMudarTexto()
{
    // Typing never brings a highlight back: only a click on the chip does.
    if (m_escolhida && texto() != *m_escolhida) {
        m_escolhida.reset();
        atualizarChips();
    }
    atualizarEnvio();
}

void CartaoDePendencia::atualizarChips()
{
    for (int i = 0; i < m_fluxo->count(); ++i) {
        auto *chip = static_cast<Capsula *>(m_fluxo->itemAt(i)->widget());
        const bool escolhido = m_escolhida == chip->text();
        chip->setObjectName(escolhido ? QStringLiteral("chipEscolhido") : QStringLiteral("chip"));
        chip->setEstilo(
            escolhido
                ? Capsula::Estilo{12.5, QFont::DemiBold, destaque(), destaque(0.14), destaque()}
                : Capsula::Estilo{12.5, QFont::Normal, primario(), primario(0.06), primario(0.12)});
    }
}

void CartaoDePendencia::atualizarEnvio()
{
    m_responder->setEnabled(!vazio() && !m_enviando);
    m_rotuloDoBotao->setCurrentIndex(m_enviando ? 1 : 0);
    m_erroRotulo->setText(m_erro.value_or(QString()));
    m_erroRotulo->setVisible(m_erro.has_value());
}

void CartaoDePendencia::enviar()
{
    const QString resposta = texto().trimmed();
    if (resposta.isEmpty() || m_enviando || !m_modelo)
        return;
    m_enviando = true;
    m_erro.reset();
    atualizarEnvio();
    const QPointer<CartaoDePendencia> self(this);
    m_modelo->responder(
        m_pendencia, resposta, [self](const std::optional<RegistrosDoTobrin::Falha> &falha) {
            // The model may have taken the card away already.
            if (!self)
                return;
            self->m_enviando = false;
            if (falha) {
                switch (falha->tipo) {
                case RegistrosDoTobrin::Falha::Tipo::NaoExiste:
                    self->m_erro
                        = traduzido(QStringLiteral("Essa pendência não existe mais no Orvessa."));
                    break;
                case RegistrosDoTobrin::Falha::Tipo::NaoEspera:
                    self->m_erro
                        = traduzido(QStringLiteral("A conversa não está mais esperando você."));
                    break;
                case RegistrosDoTobrin::Falha::Tipo::Outra:
                    self->m_erro = ::tr(QStringLiteral("Não consegui falar com o Orvessa: %@"),
                                        falha->mensagem);
                    break;
                }
            }
            self->atualizarEnvio();
        });
}
