#include "gui/report/TextoDoRelato.h"

#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCache>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolTip>
#include <QUuid>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Contraste.h"
#include "gui/report/Destaque.h"
#include "gui/report/MarkdownEmLinha.h"
#include "gui/widgets/CardParts.h"
#include "platform/DesktopOpener.h"

namespace {

using Bloco = Relato::Bloco;

struct Estilo
{
    QColor primaria;
    QColor secundaria;
    QColor terciaria;
    QColor acento;
    QColor link;
};

Estilo estiloDe(const QPalette &p)
{
    const QColor texto = p.color(QPalette::Text);
    // The lighter tones, the accent and the links are read as text on the card.
    return Estilo{texto,
                  Contraste::tom(p, 0.62, QPalette::Text),
                  Contraste::tom(p, 0.38, QPalette::Text),
                  Contraste::legivel(p.color(QPalette::Highlight), p),
                  Contraste::legivel(p.color(QPalette::Link), p)};
}

QColor corDoAlerta(std::optional<Relato::Alerta> alerta, const Estilo &e)
{
    if (!alerta)
        return CardParts::comOpacidade(e.primaria, 0.25);
    switch (*alerta) {
    case Relato::Alerta::note:
        return QColor(0, 122, 255);
    case Relato::Alerta::tip:
        return QColor(52, 199, 89);
    case Relato::Alerta::important:
        return QColor(175, 82, 222);
    case Relato::Alerta::warning:
        return QColor(255, 149, 0);
    case Relato::Alerta::caution:
        return QColor(255, 59, 48);
    }
    return e.primaria;
}

QString simboloDoAlerta(Relato::Alerta alerta)
{
    switch (alerta) {
    case Relato::Alerta::note:
        return QStringLiteral("\u2139");
    case Relato::Alerta::tip:
        return QStringLiteral("\u2731");
    case Relato::Alerta::important:
        return QStringLiteral("\u203C");
    case Relato::Alerta::warning:
        return QStringLiteral("\u26A0");
    case Relato::Alerta::caution:
        return QStringLiteral("\u26D4");
    }
    return {};
}

Qt::Alignment alinhamentoDe(Relato::Alinhamento a)
{
    switch (a) {
    case Relato::Alinhamento::leading:
        return Qt::AlignLeading;
    case Relato::Alinhamento::center:
        return Qt::AlignHCenter;
    case Relato::Alinhamento::trailing:
        return Qt::AlignTrailing;
    }
    return Qt::AlignLeading;
}

bool ehItem(const Bloco &b)
{
    return b.tipo == Bloco::Tipo::item || b.tipo == Bloco::Tipo::caixa;
}

// The heights of every text laid out lately, per width, by what its layout depends on: a
// thread shown again, or a text that stands in two places, is not laid out again to be
// measured. Only the main thread lays text out.
QCache<QByteArray, QHash<int, int>> &medidasGuardadas()
{
    static QCache<QByteArray, QHash<int, int>> guardadas(2048);
    return guardadas;
}

// Writes blocks at a cursor, one text block (or table) per display block.
class Construtor
{
public:
    Construtor(QTextCursor &cursor,
               const TextoDoRelato::Dados &dados,
               const Estilo &estilo,
               QString prefixoDaCaixa,
               qreal opacidade)
        : m_cur(cursor)
        , m_d(dados)
        , m_e(estilo)
        , m_prefixo(std::move(prefixoDaCaixa))
        , m_opacidade(opacidade)
    {}

    void escreverBlocos(const QList<Bloco> &blocos)
    {
        const qreal t = m_d.tamanho;
        int ordem = 0;
        for (qsizetype i = 0; i < blocos.size(); ++i) {
            const Bloco &b = blocos.at(i);
            const qreal acima = m_primeiro ? m_espacoInicial : 0.5 * t;
            const bool depoisDoItem
                = ehItem(b) && i + 1 < blocos.size() && !ehItem(blocos.at(i + 1));
            switch (b.tipo) {
            case Bloco::Tipo::paragrafo:
                bloco(acima, 0);
                escrever(inline_(b.texto, t, QFont::Normal, corDoTexto()));
                break;
            case Bloco::Tipo::titulo: {
                const qreal fator = b.nivel == 1   ? 1.45
                                    : b.nivel == 2 ? 1.25
                                    : b.nivel == 3 ? 1.1
                                                   : 1.0;
                bloco(acima + (b.nivel <= 2 ? 0.5 * t : 2), 0);
                escrever(inline_(b.texto,
                                 t * fator,
                                 b.nivel <= 2 ? QFont::Bold : QFont::DemiBold,
                                 CardParts::comOpacidade(m_e.primaria, m_opacidade)));
                break;
            }
            case Bloco::Tipo::item: {
                QString marcador = b.marcador;
                if (b.nivel >= 1 && marcador == QStringLiteral("\u2022"))
                    marcador = QStringLiteral("\u25E6");
                QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                mono.setPointSizeF(t);
                QTextCharFormat fm;
                fm.setFont(mono);
                fm.setForeground(CardParts::comOpacidade(m_e.terciaria, m_opacidade));
                recuado(acima, depoisDoItem ? 0.5 * t : 0, b.nivel, QFontMetricsF(mono), marcador);
                m_cur.insertText(marcador + QLatin1Char(' '), fm);
                escrever(inline_(b.texto, t, QFont::Normal, corDoTexto()));
                break;
            }
            case Bloco::Tipo::caixa: {
                QFont fonte = QApplication::font();
                fonte.setPointSizeF(0.95 * t);
                QTextCharFormat fc;
                fc.setFont(fonte);
                fc.setForeground(
                    CardParts::comOpacidade(b.feita ? m_e.acento : m_e.terciaria, m_opacidade));
                if (!m_prefixo.isEmpty()) {
                    fc.setAnchor(true);
                    fc.setAnchorHref(m_prefixo + QString::number(ordem));
                    fc.setToolTip(b.feita ? ::tr(QStringLiteral("Desmarcar"))
                                          : ::tr(QStringLiteral("Marcar como feito")));
                }
                const QString caixa = b.feita ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
                recuado(acima, depoisDoItem ? 0.5 * t : 0, b.nivel, QFontMetricsF(fonte), caixa);
                m_cur.insertText(caixa, fc);
                QTextCharFormat espaco;
                espaco.setFont(fonte);
                m_cur.insertText(QStringLiteral(" "), espaco);
                Destaque::Atribuido texto = inline_(b.texto, t, QFont::Normal, corDoTexto());
                if (b.feita) {
                    for (Destaque::Corrida &c : texto) {
                        c.formato.setFontStrikeOut(true);
                        // Struck through and ticked, it is still read: the tertiary tone.
                        c.formato.setForeground(
                            CardParts::comOpacidade(m_e.terciaria, m_opacidade));
                    }
                }
                escrever(texto);
                ++ordem;
                break;
            }
            case Bloco::Tipo::tabela:
                tabela(b, acima);
                break;
            case Bloco::Tipo::citacao:
                citacao(b, acima);
                break;
            case Bloco::Tipo::codigo:
                codigo(b, acima);
                break;
            case Bloco::Tipo::linha: {
                QTextBlockFormat f;
                f.setTopMargin(acima + 0.3 * t);
                f.setBottomMargin(0.3 * t);
                f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                              QTextLength(QTextLength::PercentageLength, 100));
                novoBloco(f);
                break;
            }
            }
            m_primeiro = false;
        }
    }

private:
    QColor corDoTexto() const
    {
        return CardParts::comOpacidade(m_d.escritoAMao ? m_e.primaria : m_e.secundaria,
                                       m_opacidade);
    }

    void novoBloco(const QTextBlockFormat &f)
    {
        if (m_reusar) {
            m_cur.setBlockFormat(f);
            m_reusar = false;
        } else {
            m_cur.insertBlock(f);
        }
    }

    void bloco(qreal acima, qreal abaixo)
    {
        QTextBlockFormat f;
        f.setTopMargin(acima);
        f.setBottomMargin(abaixo);
        novoBloco(f);
    }

    // A list row: the marker hangs in the indentation, wrapped lines align with the text.
    void recuado(qreal acima,
                 qreal abaixo,
                 int nivel,
                 const QFontMetricsF &metricas,
                 const QString &marcador)
    {
        const qreal recuo = 1.3 * m_d.tamanho * nivel + 2;
        const qreal largura = metricas.horizontalAdvance(marcador + QLatin1Char(' '));
        QTextBlockFormat f;
        f.setTopMargin(acima);
        f.setBottomMargin(abaixo);
        f.setLeftMargin(recuo + largura);
        f.setTextIndent(-largura);
        novoBloco(f);
    }

    Destaque::Atribuido
    inline_(const QString &texto, qreal tamanho, QFont::Weight peso, const QColor &cor) const
    {
        QTextCharFormat base;
        QFont fonte = QApplication::font();
        fonte.setPointSizeF(tamanho);
        fonte.setWeight(peso);
        base.setFont(fonte);
        base.setForeground(cor);
        const QString fonteDoTexto = m_d.escritoAMao ? Relato::encurtarLinks(texto) : texto;
        Destaque::Atribuido out = MarkdownEmLinha::interpretar(fonteDoTexto, base);
        for (Destaque::Corrida &c : out) {
            if (c.formato.isAnchor())
                c.formato.setForeground(CardParts::comOpacidade(m_e.link, m_opacidade));
        }
        Destaque::marcar(out, m_d.destaque);
        Destaque::numerarLinks(out, m_d.dicas);
        return out;
    }

    void escrever(const Destaque::Atribuido &texto)
    {
        for (const Destaque::Corrida &c : texto)
            m_cur.insertText(c.texto, c.formato);
    }

    void depoisDaTabela(QTextTable *tabela)
    {
        m_cur = tabela->lastCursorPosition();
        m_cur.movePosition(QTextCursor::NextBlock);
        m_reusar = true;
    }

    void tabela(const Bloco &b, qreal acima)
    {
        const qreal t = m_d.tamanho;
        const int colunas = int(b.alinhamentos.size());
        if (colunas == 0)
            return;
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setCellPadding(0);
        tf.setBorderCollapse(true);
        tf.setBorder(1);
        tf.setBorderBrush(CardParts::comOpacidade(m_e.primaria, 0.12));
        tf.setTopMargin(acima + 0.45 * t);
        tf.setBottomMargin(0.45 * t);
        tf.setHeaderRowCount(1);
        tf.setAlignment(Qt::AlignLeading);
        m_reusar = false;
        QTextTable *tabela = m_cur.insertTable(int(b.linhas.size()) + 1, colunas, tf);

        const auto celula = [&](int linha, int coluna, const QString &texto, bool cabecalho) {
            QTextTableCell cell = tabela->cellAt(linha, coluna);
            QTextTableCellFormat cf;
            cf.setLeftPadding(0.85 * t);
            cf.setRightPadding(0.85 * t);
            cf.setTopPadding(0.5 * t);
            cf.setBottomPadding(0.5 * t);
            cf.setTopBorder(0);
            cf.setLeftBorder(0);
            cf.setRightBorder(0);
            cf.setBottomBorder(cabecalho ? 1 : 0);
            cf.setBottomBorderBrush(CardParts::comOpacidade(m_e.primaria, 0.12));
            if (!cabecalho && linha % 2 == 0)
                cf.setBackground(CardParts::comOpacidade(m_e.primaria, 0.04));
            cell.setFormat(cf);
            QTextCursor c = cell.firstCursorPosition();
            QTextBlockFormat bf;
            bf.setAlignment(alinhamentoDe(b.alinhamentos.at(coluna)));
            c.setBlockFormat(bf);
            const Destaque::Atribuido runs = inline_(
                texto,
                0.93 * t,
                cabecalho ? QFont::DemiBold : QFont::Normal,
                cabecalho ? CardParts::comOpacidade(m_e.primaria, m_opacidade) : corDoTexto());
            for (const Destaque::Corrida &r : runs)
                c.insertText(r.texto, r.formato);
        };
        for (int c = 0; c < colunas; ++c)
            celula(0, c, b.cabecalho.value(c), true);
        for (int r = 0; r < b.linhas.size(); ++r) {
            for (int c = 0; c < colunas; ++c)
                celula(r + 1, c, b.linhas.at(r).value(c), false);
        }
        depoisDaTabela(tabela);
    }

    // A fenced block: its lines as written, in the fixed-width font, on a faint ground; the
    // lines stay lines, and no mark inside is read as Markdown.
    void codigo(const Bloco &b, qreal acima)
    {
        const qreal t = m_d.tamanho;
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setCellPadding(0.5 * t);
        tf.setBorder(0);
        tf.setTopMargin(acima + 0.15 * t);
        tf.setBottomMargin(0.15 * t);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setBackground(CardParts::comOpacidade(m_e.primaria, 0.07 * m_opacidade));
        m_reusar = false;
        QTextTable *quadro = m_cur.insertTable(1, 1, tf);
        QTextCursor dentro = quadro->cellAt(0, 0).firstCursorPosition();
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSizeF(0.92 * t);
        QTextCharFormat fm;
        fm.setFont(mono);
        fm.setForeground(corDoTexto());
        QString texto = b.texto;
        texto.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        dentro.insertText(texto, fm);
        depoisDaTabela(quadro);
    }

    void citacao(const Bloco &b, qreal acima)
    {
        const qreal t = m_d.tamanho;
        const QColor cor = corDoAlerta(b.alerta, m_e);
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setCellPadding(0);
        tf.setBorderCollapse(true);
        tf.setBorder(0);
        tf.setTopMargin(acima + 0.15 * t);
        tf.setBottomMargin(0.15 * t);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        m_reusar = false;
        QTextTable *quadro = m_cur.insertTable(1, 1, tf);
        QTextTableCell cell = quadro->cellAt(0, 0);
        QTextTableCellFormat cf;
        cf.setLeftBorder(3);
        cf.setLeftBorderBrush(cor);
        cf.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        cf.setTopBorder(0);
        cf.setRightBorder(0);
        cf.setBottomBorder(0);
        cf.setLeftPadding(0.75 * t);
        cf.setTopPadding(2);
        cf.setBottomPadding(2);
        cell.setFormat(cf);

        QTextCursor dentro = cell.firstCursorPosition();
        bool comRotulo = false;
        if (b.alerta) {
            QFont fonte = QApplication::font();
            fonte.setPointSizeF(0.93 * t);
            fonte.setWeight(QFont::DemiBold);
            QTextCharFormat fr;
            fr.setFont(fonte);
            fr.setForeground(CardParts::comOpacidade(cor, m_opacidade));
            dentro.insertText(
                simboloDoAlerta(*b.alerta) + QLatin1Char(' ') + Relato::rotulo(*b.alerta), fr);
            comRotulo = true;
        }
        if (!b.texto.isEmpty()) {
            TextoDoRelato::Dados aninhado = m_d;
            aninhado.texto = b.texto;
            aninhado.aoMarcar = nullptr;
            aninhado.jaArrumado = true;
            Construtor filho(
                dentro, aninhado, m_e, QString(), m_opacidade * (b.alerta ? 1.0 : 0.85));
            filho.m_reusar = !comRotulo;
            filho.m_espacoInicial = comRotulo ? 0.35 * t : 0;
            filho.escreverBlocos(Relato::blocos(b.texto));
        }
        depoisDaTabela(quadro);
    }

    QTextCursor &m_cur;
    const TextoDoRelato::Dados &m_d;
    Estilo m_e;
    QString m_prefixo;
    qreal m_opacidade = 1;
    bool m_reusar = true;
    bool m_primeiro = true;
    qreal m_espacoInicial = 0;
};

} // namespace

void SelecaoDeTexto::aplicar(QTextEdit *vista) const
{
    Qt::TextInteractionFlags flags = Qt::LinksAccessibleByMouse;
    if (ligada)
        flags |= Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    vista->setTextInteractionFlags(flags);
}

TextoDoRelato::TextoDoRelato(Dados dados, QWidget *parent)
    : QTextBrowser(parent)
    , m_dados(std::move(dados))
    , m_prefixoDaCaixa(QStringLiteral("quenvar-caixa-") + QUuid::createUuid().toString(QUuid::Id128)
                       + QLatin1Char(':'))
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Drawn over its bubble: nothing of its own behind the text. A palette rather than a style
    // sheet, which would give every report its own style to polish.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette fundo = palette();
    fundo.setBrush(QPalette::Base, Qt::transparent);
    setPalette(fundo);
    document()->setDocumentMargin(0);
    // The view sets the width the text wraps at (see `acompanharALargura`), so a text measured
    // at its coming width before it is shown is not laid out again when it gets that width.
    // Until then nothing is laid out, as the text edit does by itself.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    document()->setPageSize(QSizeF(0, 0));
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    connect(this, &QTextBrowser::anchorClicked, this, &TextoDoRelato::ativar);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // A document changed by anything but `construir` no longer answers to its fields.
        if (!m_construindo)
            m_comoConstruido = false;
        esquecerMedidas();
    });
    construir();
}

void TextoDoRelato::setDados(Dados dados)
{
    m_dados = std::move(dados);
    construir();
}

void TextoDoRelato::construir()
{
    m_construindo = true;
    const auto fim = qScopeGuard([this] {
        m_construindo = false;
        m_comoConstruido = true;
        esquecerMedidas();
    });
    SelecaoDeTexto{m_dados.selecionavel}.aplicar(this);
    esquecerMedidas();
    // The fonts the formats are written with.
    m_fontesDoTexto = QApplication::font().key() + QChar(0x1f)
                      + QFontDatabase::systemFont(QFontDatabase::FixedFont).key();
    QTextDocument *doc = document();
    doc->clear();
    doc->setDocumentMargin(0);
    QTextCursor cursor(doc);
    if (m_dados.simples) {
        QTextCharFormat base;
        QFont fonte = QApplication::font();
        fonte.setPointSizeF(m_dados.tamanho);
        base.setFont(fonte);
        base.setForeground(estiloDe(palette()).primaria);
        Destaque::Atribuido corridas{{m_dados.texto, base}};
        Destaque::marcar(corridas, m_dados.destaque);
        Destaque::numerarLinks(corridas, m_dados.dicas);
        for (const Destaque::Corrida &c : std::as_const(corridas))
            cursor.insertText(c.texto, c.formato);
        guardarGlifos();
        updateGeometry();
        return;
    }
    const QString texto = m_dados.escritoAMao || m_dados.jaArrumado
                              ? m_dados.texto
                              : Relato::arrumar(m_dados.texto);
    Construtor construtor(
        cursor, m_dados, estiloDe(palette()), m_dados.aoMarcar ? m_prefixoDaCaixa : QString(), 1.0);
    construtor.escreverBlocos(Relato::blocos(texto));
    guardarGlifos();
    updateGeometry();
}

void TextoDoRelato::guardarGlifos()
{
    // A paragraph's layout drops its shaped glyphs once laid out and once drawn, so every paint
    // (and the cursor's place the view asks as it first shows) shaped the text again: kept,
    // only a new width shapes it anew.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
}

QString TextoDoRelato::enderecoDaCaixa(int ordem) const
{
    return m_dados.aoMarcar ? m_prefixoDaCaixa + QString::number(ordem) : QString();
}

void TextoDoRelato::ativar(const QUrl &url)
{
    const QString href = url.toString();
    if (href.startsWith(m_prefixoDaCaixa)) {
        bool ok = false;
        const int ordem = href.mid(m_prefixoDaCaixa.size()).toInt(&ok);
        if (ok && m_dados.aoMarcar)
            m_dados.aoMarcar(ordem);
        return;
    }
    if (aoAbrirLink) {
        aoAbrirLink(url);
        return;
    }
    const DesktopOpener::Outcome resultado = DesktopOpener::open(url);
    if (resultado == DesktopOpener::Outcome::refused
        || resultado == DesktopOpener::Outcome::failed) {
        Log::write(QStringLiteral("relato: link não aberto (%1)").arg(url.scheme()));
        Bipe::tocar();
    }
}

QVariant TextoDoRelato::loadResource(int, const QUrl &)
{
    // Report text never pulls anything in, local or remote.
    return {};
}

bool TextoDoRelato::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QTextCursor c = cursorForPosition(help->pos());
        QTextCursor depois = c;
        depois.movePosition(QTextCursor::NextCharacter);
        QString dica = depois.charFormat().toolTip();
        if (dica.isEmpty())
            dica = c.charFormat().toolTip();
        if (!dica.isEmpty() && !anchorAt(help->pos()).isEmpty())
            QToolTip::showText(help->globalPos(), dica, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QTextBrowser::viewportEvent(event);
}

int TextoDoRelato::heightForWidth(int width) const
{
    if (m_soUmaLinha && !testAttribute(Qt::WA_Resized))
        return fontMetrics().lineSpacing();
    width = std::max(width, 1);
    if (const auto guardada = m_alturas.constFind(width); guardada != m_alturas.constEnd())
        return *guardada;
    const QByteArray chave = chaveDasMedidas();
    if (!chave.isEmpty()) {
        if (const QHash<int, int> *porLargura = medidasGuardadas().object(chave)) {
            if (const auto h = porLargura->constFind(width); h != porLargura->constEnd()) {
                m_alturas.insert(width, *h);
                return *h;
            }
        }
    }
    int altura = 0;
    if (document()->textWidth() == qreal(width) && !document()->pageSize().isNull()) {
        // Laid out at that width already (or about to be, for painting): no copy needed.
        altura = int(std::ceil(document()->size().height()));
    } else if (testAttribute(Qt::WA_PendingResizeEvent)) {
        // Not drawn before its size reaches it, and then it follows its width: the document
        // itself is laid out, most often at the width it is about to get.
        ++m_arrumacoes;
        const_cast<TextoDoRelato *>(this)->setLineWrapColumnOrWidth(width);
        altura = int(std::ceil(document()->size().height()));
    } else {
        if (!m_copiaParaMedir) {
            m_copiaParaMedir.reset(document()->clone());
            m_copiaParaMedir->documentLayout()->setPaintDevice(viewport());
        }
        ++m_arrumacoes;
        m_copiaParaMedir->setTextWidth(width);
        altura = int(std::ceil(m_copiaParaMedir->size().height()));
    }
    // A window being resized asks at every width it passes.
    if (m_alturas.size() >= 16)
        m_alturas.clear();
    m_alturas.insert(width, altura);
    if (!chave.isEmpty()) {
        QHash<int, int> *porLargura = medidasGuardadas().object(chave);
        if (!porLargura) {
            porLargura = new QHash<int, int>;
            medidasGuardadas().insert(chave, porLargura);
        }
        if (porLargura->size() >= 16)
            porLargura->clear();
        porLargura->insert(width, altura);
    }
    return altura;
}

QByteArray TextoDoRelato::chaveDasMedidas() const
{
    if (!m_comoConstruido)
        return {};
    if (m_chave.isEmpty()) {
        // Every field `construir` reads but the colours and what only a click uses, and the
        // fonts and resolution the text is laid out with.
        QStringList dicas;
        for (auto it = m_dados.dicas.constBegin(); it != m_dados.dicas.constEnd(); ++it)
            dicas.append(it.key() + QLatin1Char('=') + QString::number(it.value()));
        dicas.sort();
        const QChar s(0x1f);
        const QString tudo
            = QStringList{QString::number(m_dados.tamanho, 'g', 17),
                          QString::number(int(m_dados.escritoAMao) | int(m_dados.jaArrumado) << 1
                                          | int(m_dados.simples) << 2
                                          | int(bool(m_dados.aoMarcar)) << 3
                                          | int(m_dados.destaque.has_value()) << 4
                                          | int(layoutDirection()) << 5),
                          m_dados.destaque.value_or(QString()),
                          dicas.join(s),
                          font().key(),
                          m_fontesDoTexto,
                          QString::number(viewport()->logicalDpiX()),
                          QString::number(viewport()->logicalDpiY()),
                          QString::number(document()->documentMargin(), 'g', 17),
                          m_dados.texto}
                  .join(s);
        m_chave = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char *>(tudo.constData()),
                           tudo.size() * qsizetype(sizeof(QChar))),
            QCryptographicHash::Sha1);
    }
    return m_chave;
}

QSize TextoDoRelato::sizeHint() const
{
    const int largura
        = width() > 0 ? width() : int(std::ceil(std::min<qreal>(document()->idealWidth(), 600)));
    // Until a layout places it, its width is the hundred pixels every widget starts with, at
    // which it is never shown, and the layouts around it ask its hint as soon as they look at
    // it: laying a long text out there cost more than at its real width. Layouts take a
    // text's height from its height for their width, so until then a line stands for it.
    if (!testAttribute(Qt::WA_Resized))
        return QSize(largura, fontMetrics().lineSpacing());
    return QSize(largura, heightForWidth(largura));
}

QSize TextoDoRelato::minimumSizeHint() const
{
    return QSize(0, 0);
}

void TextoDoRelato::changeEvent(QEvent *event)
{
    const bool medidas
        = event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    if (medidas)
        esquecerMedidas();
    QTextBrowser::changeEvent(event);
    if (medidas)
        esquecerMedidas();
}

void TextoDoRelato::esquecerMedidas()
{
    m_alturas.clear();
    m_copiaParaMedir.reset();
    m_chave.clear();
}

void TextoDoRelato::acompanharALargura()
{
    const int largura = viewport()->width();
    if (lineWrapColumnOrWidth() != largura || document()->pageSize().isNull()) {
        ++m_arrumacoes;
        setLineWrapColumnOrWidth(largura);
    }
}

void TextoDoRelato::resizeEvent(QResizeEvent *event)
{
    // The text edit's own resize only sets its scroll bars, at the wrap width set here.
    acompanharALargura();
    QTextBrowser::resizeEvent(event);
    updateGeometry();
}
