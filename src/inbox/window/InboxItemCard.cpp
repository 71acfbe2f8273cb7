#include "inbox/window/InboxItemCard.h"

#include <algorithm>
#include <cmath>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/style/EstiloDoInbox.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelasDoInbox.h"

namespace {

using namespace EstiloDoInbox;

QColor corSecundariaDoCartao(const QWidget &w)
{
    return hierarquica(w.palette(), Nivel::secundario);
}

QLabel *rotuloDoCartao(const QFont &fonte, QWidget *parent)
{
    auto *rotulo = new QLabel(parent);
    rotulo->setFont(fonte);
    rotulo->setTextFormat(Qt::PlainText);
    return rotulo;
}

// A symbol beside a text, as the video and file lines draw them.
QWidget *
linhaComSimbolo(const QString &simbolo, const QString &texto, const QString &fim, QWidget *parent)
{
    auto *linha = new QWidget(parent);
    auto *caixa = Disposicao::emLinha(linha, {});
    const QColor cor = linha->palette().color(QPalette::WindowText);
    caixa->addWidget(new SimbolosDaJanela::Simbolo(simbolo, 17, cor, linha));
    QLabel *nome = rotuloDoCartao(Font::capBody(), linha);
    nome->setText(texto);
    nome->setObjectName(QStringLiteral("nomeDoArquivo"));
    caixa->addWidget(nome);
    caixa->addStretch(1);
    if (!fim.isEmpty()) {
        QLabel *dica = rotuloDoCartao(Font::capCaption2(), linha);
        dica->setText(fim);
        QPalette cores = dica->palette();
        cores.setColor(QPalette::WindowText, hierarquica(linha->palette(), Nivel::terciario));
        dica->setPalette(cores);
        caixa->addWidget(dica);
    }
    return linha;
}

// The transcription's box: a faint fill with a lime bar along its leading edge.
class CaixaDaTranscricao final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 4, 4);
        p.setClipPath(forma);
        p.fillRect(rect(), comOpacidade(hierarquica(palette(), Nivel::quaternario), 0.4));
        p.fillRect(QRect(0, 0, 3, height()), Color::tvxLime());
    }
};

} // namespace

namespace CartaoDoInbox {

void abrirThread(const QString &thread)
{
    const QUrl url(QStringLiteral("quenvar://thread/") + thread, QUrl::StrictMode);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

// --- text cut after some lines ------------------------------------------------------------------

TextoLimitado::TextoLimitado(int linhas, QWidget *parent)
    : QWidget(parent)
    , m_linhas(linhas)
{
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

void TextoLimitado::setTexto(const QString &texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    updateGeometry();
    update();
}

void TextoLimitado::setCor(const QColor &cor)
{
    m_cor = cor;
    update();
}

QStringList TextoLimitado::linhasMostradas(int largura) const
{
    QStringList linhas;
    if (m_texto.isEmpty() || largura <= 0)
        return linhas;
    const QFontMetricsF metricas(font());
    // Each paragraph wraps on its own; the lines past the limit are cut into the last one.
    const QStringList paragrafos = m_texto.split(u'\n');
    bool cortado = false;
    for (const QString &paragrafo : paragrafos) {
        QTextLayout layout(paragrafo, font());
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        while (true) {
            QTextLine linha = layout.createLine();
            if (!linha.isValid())
                break;
            linha.setLineWidth(largura);
            if (m_linhas > 0 && linhas.size() == m_linhas) {
                cortado = true;
                break;
            }
            linhas << paragrafo.mid(linha.textStart(), linha.textLength());
        }
        layout.endLayout();
        if (cortado)
            break;
    }
    if (cortado && !linhas.isEmpty()) {
        // The text goes on past the last line: it ends in "…".
        const QString ultima = linhas.takeLast().trimmed() + u'…';
        linhas << metricas.elidedText(ultima, Qt::ElideRight, largura);
    }
    return linhas;
}

int TextoLimitado::heightForWidth(int largura) const
{
    const int linhas = std::max<int>(1, int(linhasMostradas(largura).size()));
    return qCeil(QFontMetricsF(font()).lineSpacing() * linhas);
}

QSize TextoLimitado::sizeHint() const
{
    const int largura = 300;
    return {largura, heightForWidth(largura)};
}

QSize TextoLimitado::minimumSizeHint() const
{
    return {40, QFontMetrics(font()).height()};
}

void TextoLimitado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_cor.isValid() ? m_cor : palette().color(QPalette::WindowText));
    const QFontMetricsF metricas(font());
    qreal y = metricas.ascent();
    for (const QString &linha : linhasMostradas(width())) {
        p.drawText(QPointF(0, y), linha);
        y += metricas.lineSpacing();
    }
}

// --- the hand-off badge ------------------------------------------------------------------------

namespace {

constexpr int kMargemDoSelo = 4;
constexpr int kSimboloDoSelo = 13;

QFont fonteDoSelo()
{
    return Font::sistema(12, QFont::Medium);
}

} // namespace

BotaoDoSelo::BotaoDoSelo(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_selo.thread)
            abrirThread(*m_selo.thread);
    });
}

void BotaoDoSelo::setSelo(const SeloDoAgente &selo)
{
    const bool mudouTamanho = selo.texto != m_selo.texto;
    m_selo = selo;
    setToolTip(selo.dica);
    // The badge's words are painted, not a text of the button's: a screen reader hears them
    // from its name. The tool tip can be a whole report; the description says what a press does.
    setAccessibleName(selo.nome.isEmpty() ? selo.texto : selo.nome);
    setAccessibleDescription(selo.thread ? traduzido(QStringLiteral("Abrir a thread"))
                                         : traduzido(QStringLiteral("Enviado ao agente")));
    // Only a badge that opens something says so.
    if (selo.thread)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (mudouTamanho)
        updateGeometry();
    update();
}

QColor BotaoDoSelo::fundo() const
{
    // The window under the card's faint fill (see InboxItemCard::paintEvent), then the badge's.
    const QColor cartao = hierarquica(palette(), Nivel::quaternario);
    const QColor sob
        = Color::sobre(palette().color(QPalette::Window), cartao, cartao.alphaF() * 0.35);
    return Color::sobre(sob, m_selo.cor, 0.15);
}

QColor BotaoDoSelo::corDoTexto() const
{
    // The badge's colour on its own faint fill: lime on a light card would be barely legible.
    return Color::legivelSobre(m_selo.cor, fundo());
}

QSize BotaoDoSelo::sizeHint() const
{
    const QFontMetrics metricas(fonteDoSelo());
    const int largura = 10 + kSimboloDoSelo + 5 + metricas.horizontalAdvance(m_selo.texto) + 10;
    const int altura = std::max(26, metricas.height() + 12);
    return {largura + 2 * kMargemDoSelo, altura + 2 * kMargemDoSelo};
}

void BotaoDoSelo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa
        = QRectF(rect()).adjusted(kMargemDoSelo, kMargemDoSelo, -kMargemDoSelo, -kMargemDoSelo);
    p.setPen(Qt::NoPen);
    p.setBrush(comOpacidade(m_selo.cor, 0.15));
    p.drawRoundedRect(caixa, 6, 6);
    const QRectF simbolo(caixa.left() + 10,
                         caixa.center().y() - kSimboloDoSelo / 2.0,
                         kSimboloDoSelo,
                         kSimboloDoSelo);
    const QColor tinta = corDoTexto();
    SimbolosDaJanela::desenhar(p, simbolo, m_selo.simbolo, tinta);
    p.setFont(fonteDoSelo());
    p.setPen(tinta);
    const QRectF texto(
        simbolo.right() + 5, caixa.top(), caixa.right() - simbolo.right() - 5, caixa.height());
    p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft, m_selo.texto);
}

// --- the audio row -------------------------------------------------------------------------------

namespace {

constexpr int kSimboloDoAudio = 28;

} // namespace

LinhaDoAudio::LinhaDoAudio(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(traduzido(QStringLiteral("Tocar o áudio")));
}

void LinhaDoAudio::mostrar(bool tocando, double progresso, const QString &tempo)
{
    if (tocando == m_tocando && progresso == m_progresso && tempo == m_tempo)
        return;
    const bool outraLargura = tempo.size() != m_tempo.size();
    m_tocando = tocando;
    m_progresso = progresso;
    m_tempo = tempo;
    // The play symbol and the time are painted: a screen reader hears them from the name.
    const QString acao = tocando ? traduzido(QStringLiteral("Pausar o áudio"))
                                 : traduzido(QStringLiteral("Tocar o áudio"));
    setAccessibleName(tempo.isEmpty() ? acao : acao + QStringLiteral(", ") + tempo);
    if (outraLargura)
        updateGeometry();
    update();
}

QSize LinhaDoAudio::sizeHint() const
{
    return {240, kSimboloDoAudio + 4};
}

void LinhaDoAudio::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF simbolo(0, (height() - kSimboloDoAudio) / 2.0, kSimboloDoAudio, kSimboloDoAudio);
    SimbolosDaJanela::desenhar(p,
                               simbolo,
                               m_tocando ? QStringLiteral("pause.circle.fill")
                                         : QStringLiteral("play.circle.fill"),
                               palette().color(QPalette::WindowText));
    // The system faces draw their digits at one width already.
    const QFont &fonte = Font::capCaption();
    p.setFont(fonte);
    const QFontMetricsF metricas(fonte);
    const qreal larguraDoTempo = metricas.horizontalAdvance(m_tempo);
    const qreal inicio = simbolo.right() + 10;
    const qreal fim = width() - larguraDoTempo - 10;
    if (fim > inicio) {
        const QRectF trilho(inicio, height() / 2.0 - 2.5, fim - inicio, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(hierarquica(palette(), Nivel::quaternario));
        p.drawRoundedRect(trilho, 2.5, 2.5);
        const qreal cheio = std::min(trilho.width(),
                                     std::max(m_tocando ? 5.0 : 0.0, m_progresso * trilho.width()));
        if (cheio > 0) {
            p.setBrush(comOpacidade(Color::tvxLime(), 0.85));
            p.drawRoundedRect(QRectF(trilho.left(), trilho.top(), cheio, 5), 2.5, 2.5);
        }
    }
    p.setPen(corSecundariaDoCartao(*this));
    p.drawText(QRectF(width() - larguraDoTempo, 0, larguraDoTempo, height()),
               Qt::AlignVCenter | Qt::AlignRight,
               m_tempo);
}

// --- the picture ---------------------------------------------------------------------------------

QuadroDaImagem::QuadroDaImagem(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

void QuadroDaImagem::setImagem(const QImage &imagem)
{
    if (imagem.cacheKey() == m_imagem.cacheKey())
        return;
    m_imagem = imagem;
    updateGeometry();
    update();
}

int QuadroDaImagem::heightForWidth(int largura) const
{
    if (m_imagem.isNull() || m_imagem.width() <= 0)
        return kAlturaMaxima;
    return std::min(kAlturaMaxima, qRound(double(largura) * m_imagem.height() / m_imagem.width()));
}

QSize QuadroDaImagem::sizeHint() const
{
    return {300, heightForWidth(300)};
}

void QuadroDaImagem::paintEvent(QPaintEvent *)
{
    if (m_imagem.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), 6, 6);
    p.setClipPath(forma);
    // Scaled to fill: the picture covers the frame, its overflow cut evenly.
    const qreal escala
        = std::max(double(width()) / m_imagem.width(), double(height()) / m_imagem.height());
    const QSizeF tamanho(m_imagem.width() * escala, m_imagem.height() * escala);
    const QRectF alvo(QPointF((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2),
                      tamanho);
    p.drawImage(alvo, m_imagem);
}

void QuadroDaImagem::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    evento->accept();
    emit clicado();
}

EsperaDaImagem::EsperaDaImagem(QWidget *parent)
    : QWidget(parent)
    , m_nome(rotuloDoCartao(Font::capCaption2(), this))
{
    setFixedHeight(kAltura);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *coluna = new QVBoxLayout(this);
    coluna->setSpacing(4);
    coluna->addStretch(1);
    coluna->addWidget(new Spinner(14, this), 0, Qt::AlignHCenter);
    QPalette cores = m_nome->palette();
    cores.setColor(QPalette::WindowText, corSecundariaDoCartao(*this));
    m_nome->setPalette(cores);
    coluna->addWidget(m_nome, 0, Qt::AlignHCenter);
    coluna->addStretch(1);
}

void EsperaDaImagem::setNome(const QString &nome)
{
    m_nome->setText(nome);
}

void EsperaDaImagem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(comOpacidade(hierarquica(palette(), Nivel::quaternario), 0.6));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace CartaoDoInbox

// --- the card --------------------------------------------------------------------------------------

using namespace CartaoDoInbox;

InboxItemCard::InboxItemCard(InboxModel &model, DictationModel &dictation, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_dictation(dictation)
    , m_coluna(new QVBoxLayout(this))
    , m_tipo(new QLabel(this))
    , m_selo(new BotaoDoSelo(this))
    , m_legenda(new TextoLimitado(6, this))
    , m_caixaDaTranscricao(new CaixaDaTranscricao(this))
    , m_transcricao(rotuloDoCartao(Font::capCaption(), m_caixaDaTranscricao))
    , m_meta(rotuloDoCartao(Font::capCaption2(), this))
    , m_apagar(new QPushButton(this))
    , m_ditar(new QToolButton(this))
    , m_migrar(new QPushButton(traduzido(QStringLiteral("Migrar")), this))
{
    setAttribute(Qt::WA_StyledBackground, false);
    m_coluna->setContentsMargins(12, 12, 12, 12);
    m_coluna->setSpacing(8);

    auto *cabecalho = Disposicao::emLinha(nullptr, {});
    m_tipo->setFont(Font::sistema(11, QFont::Bold));
    m_tipo->setTextFormat(Qt::PlainText);
    cabecalho->addWidget(m_tipo);
    cabecalho->addWidget(m_selo);
    cabecalho->addStretch(1);
    m_coluna->addLayout(cabecalho);

    m_legenda->setFont(Font::capBody());
    m_coluna->addWidget(m_legenda);

    auto *dentro = Disposicao::emColuna(m_caixaDaTranscricao, {8 + 3, 8, 8, 8});
    m_transcricao->setWordWrap(true);
    dentro->addWidget(m_transcricao);
    m_coluna->addWidget(m_caixaDaTranscricao);

    QPalette cores = m_meta->palette();
    cores.setColor(QPalette::WindowText, corSecundariaDoCartao(*this));
    m_meta->setPalette(cores);
    m_coluna->addWidget(m_meta);

    auto *acoes = Disposicao::emLinha(nullptr, {});
    for (QAbstractButton *botao : {static_cast<QAbstractButton *>(m_apagar),
                                   static_cast<QAbstractButton *>(m_ditar),
                                   static_cast<QAbstractButton *>(m_migrar)}) {
        botao->setFont(Font::capCallout());
        // The window's keys are the inbox keyboard's: no button takes the focus.
        botao->setFocusPolicy(Qt::NoFocus);
    }
    glassStyle(*m_migrar);
    m_ditar->setIcon(
        SimbolosDaJanela::icone(QStringLiteral("mic"), palette().color(QPalette::ButtonText), 18));
    m_ditar->setIconSize(QSize(18, 18));
    m_ditar->setAutoRaise(true);
    m_ditar->setToolTip(
        traduzido(QStringLiteral("Ditar sobre este item (v) — vai para um agente")));
    PapelAcessivel::nomearPelaDica(m_ditar);
    PapelAcessivel::definir(this, QAccessible::ListItem);
    acoes->addWidget(m_apagar);
    acoes->addStretch(1);
    acoes->addWidget(m_ditar);
    acoes->addWidget(m_migrar);
    m_coluna->addLayout(acoes);

    connect(m_apagar, &QPushButton::clicked, this, &InboxItemCard::deleteRequested);
    connect(m_migrar, &QPushButton::clicked, this, &InboxItemCard::migrateRequested);
    connect(m_ditar, &QToolButton::clicked, this, [this] { m_dictation.start(m_item); });
}

QString InboxItemCard::fmtTime(double segundos)
{
    if (!std::isfinite(segundos))
        return QStringLiteral("0:00");
    const long long inteiros = std::llround(segundos);
    return QStringLiteral("%1:%2").arg(QString::number(inteiros / 60),
                                       QString::number(inteiros % 60).rightJustified(2, u'0'));
}

QString InboxItemCard::hourFmt(const QDateTime &momento)
{
    static const QString forma = QStringLiteral("HH:mm");
    return momento.toLocalTime().toString(forma);
}

QColor InboxItemCard::kindColor(const QString &kind)
{
    if (kind == u"audio")
        return Color::orange();
    if (kind == u"url")
        return Color::blue();
    if (kind == u"image")
        return Color::purple();
    if (kind == u"text")
        return Color::green();
    return Color::gray();
}

QString InboxItemCard::kindLabel(const QString &kind)
{
    if (kind == u"audio")
        return traduzido(QStringLiteral("ÁUDIO"));
    if (kind == u"url")
        return QStringLiteral("URL");
    if (kind == u"image")
        return traduzido(QStringLiteral("IMAGEM"));
    if (kind == u"text")
        return traduzido(QStringLiteral("TEXTO"));
    if (kind == u"file")
        return traduzido(QStringLiteral("ARQUIVO"));
    return kind.toUpper();
}

std::optional<SeloDoAgente> InboxItemCard::selo(const DictationModel &dictation, qint64 id)
{
    const std::optional<DictationModel::SentRecord> registro = dictation.record(id);
    if (!registro)
        return std::nullopt;
    const std::optional<DictationModel::ThreadStatus> situacao = dictation.status(id);
    // The kind is stored as a key ("ditado", "migração") and read in the interface's language.
    const QString &k = registro->kind;
    const QString tipo = traduzido(k);
    SeloDoAgente selo;
    selo.cor = Color::tvxLime();
    const QString estado = situacao ? situacao->state : QString();
    if (estado == u"trabalhando") {
        const std::optional<QString> hora = DictationModel::localHour(situacao->ackAt);
        selo.texto = hora ? ::tr(QStringLiteral("%@ · trabalhando desde %@"), tipo, *hora)
                          : ::tr(QStringLiteral("%@ · trabalhando"), tipo);
    } else if (estado == u"concluido") {
        selo.texto = ::tr(QStringLiteral("%@ ✓ concluído"), tipo);
        selo.nome = ::tr(QStringLiteral("%@ · concluído"), tipo);
    } else if (estado == u"falhou") {
        selo.texto = ::tr(QStringLiteral("%@ · falhou"), tipo);
        selo.cor = Color::orange();
    } else {
        selo.texto = registro->thread
                         ? ::tr(QStringLiteral("%@ %@ · acompanhar"), tipo, hourFmt(registro->date))
                         : ::tr(QStringLiteral("%@ %@ · aguardando retorno"),
                                tipo,
                                hourFmt(registro->date));
    }
    selo.simbolo = k == u"ditado" ? QStringLiteral("waveform") : QStringLiteral("paperplane");
    if (situacao && situacao->summary)
        selo.dica = *situacao->summary;
    else if (registro->thread)
        selo.dica = traduzido(
            QStringLiteral("Enviado ao agente — clique para abrir a thread e conversar com ele"));
    else
        selo.dica = traduzido(QStringLiteral("Enviado ao agente — aguardando retorno"));
    selo.thread = registro->thread;
    if (selo.nome.isEmpty())
        selo.nome = selo.texto;
    return selo;
}

InboxItemCard::Forma InboxItemCard::formaDoItem() const
{
    const QString &k = m_item.kind;
    if (k == u"url")
        return Forma::link;
    if (k == u"text")
        return Forma::texto;
    if (k == u"audio")
        return Forma::audio;
    if (k == u"image")
        return m_model.images.contains(m_item.id) ? Forma::imagem : Forma::espera;
    if (k == u"video")
        return Forma::video;
    return Forma::arquivo;
}

void InboxItemCard::mostrar(const InboxWebItem &item, bool selected, bool deleteArmed, bool playing)
{
    const bool outraBorda = selected != m_selected;
    const bool outroTipo = item.kind != m_item.kind || m_tipo->text().isEmpty();
    const bool outroApagar = deleteArmed != m_deleteArmed || m_apagar->text().isEmpty();
    m_item = item;
    m_selected = selected;
    m_deleteArmed = deleteArmed;
    m_playing = playing;

    if (outroTipo) {
        const QColor corDoTipo = kindColor(item.kind);
        m_tipo->setText(kindLabel(item.kind));
        const QColor texto = palette().color(QPalette::WindowText);
        m_tipo->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2,%3,%4,0.25);"
                                             " border-radius: 4px; padding: 3px 7px; }")
                                  .arg(texto.name(),
                                       QString::number(corDoTipo.red()),
                                       QString::number(corDoTipo.green()),
                                       QString::number(corDoTipo.blue())));
    }

    const std::optional<SeloDoAgente> selo = InboxItemCard::selo(m_dictation, item.id);
    if (selo)
        m_selo->setSelo(*selo);
    m_selo->setVisible(selo.has_value());

    const Forma forma = formaDoItem();
    if (forma != m_forma)
        refazerConteudo(forma);
    atualizarConteudo();

    // The caption: the item's own text, except for the kinds whose content it already is.
    std::optional<QString> legenda;
    if (item.kind != u"text" && item.kind != u"url" && item.text) {
        const QString aparada = item.text->trimmed();
        if (!aparada.isEmpty())
            legenda = aparada;
    }
    m_legenda->setTexto(legenda.value_or(QString()));
    m_legenda->setVisible(legenda.has_value());

    m_transcricao->setText(item.transcription.value_or(QString()));
    m_caixaDaTranscricao->setVisible(item.transcription.has_value());

    m_meta->setText(traduzido(QStringLiteral("#%1 · %2")).arg(QString::number(item.id), item.meta));

    if (outroApagar) {
        m_apagar->setText(deleteArmed ? traduzido(QStringLiteral("Confirma?"))
                                      : traduzido(QStringLiteral("Apagar")));
        if (deleteArmed) {
            glassProminentStyle(*m_apagar);
        } else {
            m_apagar->setPalette(palette());
            glassStyle(*m_apagar);
        }
    }
    QStringList partes{kindLabel(item.kind)};
    if (item.displayName && !item.displayName->trimmed().isEmpty())
        partes << item.displayName->trimmed();
    if (item.text && !item.text->trimmed().isEmpty()) {
        // As the card shows it: a long text is cut.
        const QString texto = item.text->simplified();
        partes << (texto.size() > 200 ? texto.left(199) + QStringLiteral("…") : texto);
    }
    if (item.transcription && !item.transcription->trimmed().isEmpty())
        partes << item.transcription->simplified();
    partes << m_meta->text();
    setAccessibleName(partes.join(QStringLiteral(", ")));
    if (outraBorda) {
        update();
        // The list's cursor is the inbox's own, not Qt's focus: a screen reader hears it here.
        if (selected)
            PapelAcessivel::anunciarAtual(this);
        else
            PapelAcessivel::largar(this);
    }
}

void InboxItemCard::refazerConteudo(Forma forma)
{
    delete m_conteudo;
    m_conteudo = nullptr;
    m_forma = forma;
    switch (forma) {
    case Forma::nenhuma:
        return;
    case Forma::link: {
        auto *link = new TextoLimitado(2, this);
        QFont fonte = Font::capBody();
        fonte.setUnderline(true);
        link->setFont(fonte);
        link->setCor(Color::blue());
        m_conteudo = link;
        break;
    }
    case Forma::texto: {
        auto *texto = new TextoLimitado(0, this);
        texto->setFont(Font::capBody());
        m_conteudo = texto;
        break;
    }
    case Forma::audio: {
        auto *audio = new LinhaDoAudio(this);
        connect(audio, &QAbstractButton::clicked, this, [this] { m_model.togglePlay(m_item); });
        m_conteudo = audio;
        break;
    }
    case Forma::imagem: {
        auto *quadro = new QuadroDaImagem(this);
        connect(quadro, &QuadroDaImagem::clicado, this, [this] { clicarNaImagem(); });
        m_conteudo = quadro;
        break;
    }
    case Forma::espera:
        m_conteudo = new EsperaDaImagem(this);
        break;
    case Forma::video:
        m_conteudo = linhaComSimbolo(QStringLiteral("film"),
                                     m_item.displayName.value_or(QStringLiteral("vídeo")),
                                     traduzido(QStringLiteral("Enter abre")),
                                     this);
        break;
    case Forma::arquivo:
        m_conteudo = linhaComSimbolo(QStringLiteral("doc"),
                                     m_item.displayName.value_or(QStringLiteral("arquivo")),
                                     QString(),
                                     this);
        break;
    }
    m_conteudo->setObjectName(QStringLiteral("conteudoDoCartao"));
    // Under the header row.
    m_coluna->insertWidget(1, m_conteudo);
}

void InboxItemCard::atualizarConteudo()
{
    switch (m_forma) {
    case Forma::link:
    case Forma::texto:
        static_cast<TextoLimitado *>(m_conteudo)->setTexto(m_item.text.value_or(QString()));
        break;
    case Forma::audio: {
        const double duracao = m_model.durations.value(m_item.id, 0);
        const double progresso
            = m_playing && duracao > 0 ? std::min(m_model.playbackTime / duracao, 1.0) : 0.0;
        const QString tempo
            = m_playing ? fmtTime(m_model.playbackTime) + QStringLiteral(" / ") + fmtTime(duracao)
                        : fmtTime(duracao);
        static_cast<LinhaDoAudio *>(m_conteudo)->mostrar(m_playing, progresso, tempo);
        break;
    }
    case Forma::imagem:
        static_cast<QuadroDaImagem *>(m_conteudo)->setImagem(m_model.images.value(m_item.id));
        break;
    case Forma::espera:
        static_cast<EsperaDaImagem *>(m_conteudo)->setNome(m_item.displayName.value_or(QString()));
        break;
    case Forma::video:
    case Forma::arquivo:
        if (auto *nome = m_conteudo->findChild<QLabel *>(QStringLiteral("nomeDoArquivo")))
            nome->setText(m_item.displayName.value_or(
                m_forma == Forma::video ? QStringLiteral("vídeo") : QStringLiteral("arquivo")));
        break;
    case Forma::nenhuma:
        break;
    }
}

QWidget *InboxItemCard::esperaDaImagem() const
{
    return m_forma == Forma::espera ? m_conteudo : nullptr;
}

void InboxItemCard::clicarNaImagem()
{
    const auto listado = std::find_if(m_model.items.cbegin(),
                                      m_model.items.cend(),
                                      [this](const InboxWebItem &i) { return i.id == m_item.id; });
    if (listado != m_model.items.cend()) {
        m_model.selection = int(listado - m_model.items.cbegin());
        m_model.avisar();
    }
    ImageViewer &visualizador = ImageViewer::shared();
    if (visualizador.panelVisible()) {
        visualizador.close(true);
        return;
    }
    const auto imagem = m_model.images.constFind(m_item.id);
    if (imagem != m_model.images.cend())
        visualizador.show(*imagem, m_item);
}

void InboxItemCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(comOpacidade(hierarquica(palette(), Nivel::quaternario), 0.35));
    p.drawRoundedRect(caixa, 10, 10);
    if (m_selected) {
        p.setPen(QPen(comOpacidade(Color::tvxLime(), 0.9), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(caixa.adjusted(1, 1, -1, -1), 9, 9);
    }
}

void InboxItemCard::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    evento->accept();
    emit clicado();
}

void InboxItemCard::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(evento);
        return;
    }
    evento->accept();
    emit clicadoDuasVezes();
}
