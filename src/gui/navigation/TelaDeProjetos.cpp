#include "gui/navigation/TelaDeProjetos.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/EmPedacos.h"
#include "base/projects/Glifos.h"
#include "gui/projects/DesenhoDoGlifo.h"
#include "gui/widgets/CamadaFlutuante.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/CorteDeTextoLongo.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/JanelaDaVista.h"
#include "gui/widgets/JanelasPrincipais.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

using CardParts::Tom;
using ItemDaVisao = VisaoDosProjetos::Item;

namespace {

constexpr int kLarguraMaximaDosProjetos = 1180;
constexpr int kMargemLateralDosProjetos = 28;
constexpr int kMargemVerticalDosProjetos = 24;
constexpr int kMargemDasSecoes = 18;
constexpr int kEspacoDaGrade = 12;
// The panel's own threads that cut a frame's texts beside the asking one.
constexpr int kAjudantesDosCortesDaVisao = 2;

QDateTime agoraNaVisao()
{
    return VisaoDosProjetos::agora ? VisaoDosProjetos::agora() : QDateTime::currentDateTimeUtc();
}

QColor corDoContador(const QString &cor, const QWidget *w)
{
    if (cor == QLatin1String("laranja"))
        return SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, w->palette());
    if (cor == QLatin1String("destaque"))
        return SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, w->palette());
    return CardParts::tom(w, Tom::secundario);
}

QFont fonteArredondada(const QWidget *w, qreal pontos)
{
    QFont f = CardParts::fonte(w, pontos);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The pieces of one card or row, in its own coordinates, for painting and for tooltips.
struct PecasDoItem
{
    QRectF glifo;
    QRectF nome;
    QList<QRectF> contadores;
};

// A card's rounded ground and border, at the card's corner.
void pintarFundoDoCartao(QPainter &p, const QSize &tamanho, bool emFoco, const QWidget &w)
{
    const QRectF caixa = QRectF(QPointF(0, 0), QSizeF(tamanho));
    p.setBrush(w.palette().color(QPalette::Base));
    if (emFoco)
        p.setPen(QPen(w.palette().color(QPalette::Highlight), 2));
    else
        p.setPen(QPen(CardParts::comOpacidade(CardParts::tom(&w, Tom::primario), 0.08), 1));
    const qreal meia = emFoco ? 1 : 0.5;
    p.drawRoundedRect(caixa.adjusted(meia, meia, -meia, -meia), 10, 10);
}

// Characters that change an elided text from anywhere in it: the separator of a text's
// variants (the first that fits is given whole) and the bidirectional marks, embeddings and
// isolates, which the cut keeps after the ellipsis even from the part it leaves out.
bool mudaOCorteDeLonge(QStringView texto)
{
    // Most characters of a description fall below all of them: one comparison each.
    return std::any_of(texto.begin(), texto.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x9c
               && (u == 0x9c || u == 0x61c || u == 0x200e || u == 0x200f
                   || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069));
    });
}

// Characters a piece of a long text keeps past its cut: far past any neighbour a glyph's shape
// or kerning follows, so the piece is cut as the whole text is.
constexpr qsizetype kFolgaDoCorteNoFim = 24;

// `texto` cut at the end to `largura`, as QFontMetricsF::elidedText cuts it. What lies well
// past the cut changes nothing of it but for the few characters above, so a long text without
// them is cut from a piece that holds the width at four fifths of the average width a character
// and the margin, twice as long while the cut falls within the margin: shaping a description
// of 2,000 characters whole for two lines of it was most of a card's first frame, and measuring
// a piece before cutting it, as long as twice the width, most of what was left.
QString cortarNoFim(const QFontMetricsF &m, const QString &texto, qreal largura)
{
    qsizetype n
        = qsizetype(std::max<qreal>(0, largura) * 1.25 / std::max<qreal>(1, m.averageCharWidth()))
          + kFolgaDoCorteNoFim;
    if (n < texto.size() && !mudaOCorteDeLonge(texto)) {
        for (; n < texto.size(); n *= 2) {
            const QString parte = texto.left(n);
            // A piece that fits keeps the whole size and is no answer.
            const QString corte = m.elidedText(parte, Qt::ElideRight, largura);
            if (corte.size() + kFolgaDoCorteNoFim <= parte.size())
                return corte;
        }
    }
    return m.elidedText(texto, Qt::ElideRight, largura);
}

QStringList quebrar(const QString &texto, const QFont &fonte, qreal largura)
{
    // Word by word into two lines; the second takes the rest, cut at the end.
    const QFontMetricsF m(fonte);
    const QString juntas = texto.simplified();
    if (juntas.isEmpty())
        return {cortarNoFim(m, QString(), largura)};
    // Where the text of the first n words ends in `juntas`: the spaces are single there. Found
    // only as far as the first line asks: splitting a long description into all its words was
    // a good part of its cut.
    std::vector<qsizetype> fim{0};
    const auto tem = [&](qsizetype n) {
        // Whether the text has n words; `fim` then reaches the n-th.
        while (qsizetype(fim.size()) <= n) {
            if (fim.size() > 1 && fim.back() == juntas.size())
                return false;
            const qsizetype espaco
                = juntas.indexOf(QLatin1Char(' '), fim.size() == 1 ? 0 : fim.back() + 1);
            fim.push_back(espaco < 0 ? juntas.size() : espaco);
        }
        return true;
    };
    tem(1);
    const auto cabe
        = [&](qsizetype n) { return m.horizontalAdvance(juntas.left(fim[size_t(n)])) <= largura; };
    // The first line holds the first word and every next one while the line fits. A line
    // only grows with its words, so the last count that fits is found from a guess by the
    // average width and a few tries around it, instead of trying every word from the first:
    // that was most of a new card's frame.
    const qreal porCaractere = std::max<qreal>(1, m.averageCharWidth());
    qsizetype n = 1;
    while (tem(n + 1) && qreal(fim[size_t(n) + 1]) * porCaractere <= largura)
        ++n;
    bool medida = false;
    if (n > 1 && !cabe(n)) {
        do
            --n;
        while (n > 1 && !cabe(n));
        medida = n > 1;
    } else {
        medida = n > 1;
        while (tem(n + 1) && cabe(n + 1)) {
            ++n;
            medida = true;
        }
    }
    const QString primeira = juntas.left(fim[size_t(n)]);
    QStringList linhas;
    // A line of more than one word was measured whole within the width: the cut leaves it as
    // it is. Only at a width Qt's fixed point holds as given, so both compare the same number.
    const bool exata = std::floor(largura * 64) == largura * 64 && !primeira.contains(QChar(0x9c));
    linhas.append(medida && exata ? primeira : cortarNoFim(m, primeira, largura));
    if (tem(n + 1))
        linhas.append(cortarNoFim(m, juntas.mid(fim[size_t(n)] + 1), largura));
    return linhas;
}

} // namespace

// ---------------------------------------------------------------- what an item shows

DesenhoDoProjeto DesenhoDoProjeto::de(const ItemDaVisao &item, const QDateTime &agora)
{
    return de(item, agora, Glifos::palheta());
}

DesenhoDoProjeto
DesenhoDoProjeto::de(const ItemDaVisao &item, const QDateTime &agora, const QStringList &paleta)
{
    DesenhoDoProjeto d;
    // Registries written by hand or by other programs may name the glyph instead of holding it.
    const QString glifo = Glifos::glifoDoIcone(item.icone);
    d.glifo = glifo.isEmpty() ? Glifos::sugerido(item.nome, paleta) : glifo;
    d.nome = item.nome;
    d.descricao = item.descricao;
    if (item.tipo != MarcaDoProjeto::Tipo::projeto)
        d.selos.append(MarcaDoProjeto::rotulo(item.tipo));
    if (!item.comIA)
        d.selos.append(::traduzido(QStringLiteral("sem IA")));
    d.estrela = item.favorito;
    const auto contador
        = [](const QString &simbolo, int n, const QString &cor, const QString &dica) {
              return Contador{simbolo, n, cor, dica};
          };
    d.contadores.append(contador(QStringLiteral("checklist"),
                                 item.tarefasAbertas,
                                 {},
                                 ::trPlural(item.tarefasAbertas,
                                            QStringLiteral("%@ tarefa aberta"),
                                            QStringLiteral("%@ tarefas abertas"),
                                            QString::number(item.tarefasAbertas))));
    d.contadores.append(contador(QStringLiteral("bubble.left.and.bubble.right"),
                                 item.threadsAbertas,
                                 {},
                                 ::trPlural(item.threadsAbertas,
                                            QStringLiteral("%@ thread aberta"),
                                            QStringLiteral("%@ threads abertas"),
                                            QString::number(item.threadsAbertas))));
    if (item.aguardandoVoce >= 1)
        d.contadores.append(contador(QStringLiteral("exclamationmark.circle.fill"),
                                     item.aguardandoVoce,
                                     QStringLiteral("laranja"),
                                     ::trPlural(item.aguardandoVoce,
                                                QStringLiteral("%@ aguarda você"),
                                                QStringLiteral("%@ aguardam você"),
                                                QString::number(item.aguardandoVoce))));
    if (item.emExecucao >= 1)
        d.contadores.append(
            contador(QStringLiteral("gearshape.2"),
                     item.emExecucao,
                     QStringLiteral("destaque"),
                     ::tr(QStringLiteral("%@ em execução"), QString::number(item.emExecucao))));
    d.atividade = item.ultimaAtividade ? VisaoDosProjetos::relativo(*item.ultimaAtividade, agora)
                                       : QStringLiteral("—");
    d.arquivado = item.arquivado;
    return d;
}

// ---------------------------------------------------------------- one section, painted

// The items of one section as cards in adaptive columns or as rows, painted only where they
// show; clicks, double clicks, the context menu and the tooltips are found by position.
class SecaoDosProjetos final : public QWidget
{
public:
    SecaoDosProjetos(VisaoDosProjetos &estado,
                     PainelDosProjetos &painel,
                     QList<ItemDaVisao> itens,
                     int primeiro,
                     bool grade,
                     QWidget *pai)
        : QWidget(pai)
        , m_estado(estado)
        , m_painel(painel)
        , m_itens(std::move(itens))
        , m_primeiro(primeiro)
        , m_grade(grade)
    {
        setObjectName(grade ? QStringLiteral("gradeDosProjetos")
                            : QStringLiteral("listaDosProjetos"));
        PapelAcessivel::definir(this, QAccessible::List, traduzido(QStringLiteral("Projetos")));
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        setMouseTracking(true);
        m_foco = focoLocal();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override
    {
        if (m_itens.isEmpty())
            return 0;
        if (!m_grade)
            return int(m_itens.size()) * alturaDaLinha();
        const int colunas = colunasDaGrade(largura);
        const int linhas = int((m_itens.size() + colunas - 1) / colunas);
        return linhas * alturaDoCartao() + (linhas - 1) * kEspacoDaGrade;
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

    int primeiro() const { return m_primeiro; }
    int quantos() const { return int(m_itens.size()); }
    bool grade() const { return m_grade; }

    // Other items in the same place: painted again, and measured again by the layout.
    void setItens(const QList<ItemDaVisao> &itens, int primeiro)
    {
        if (m_primeiro == primeiro && m_itens == itens)
            return;
        const bool outraAltura = itens.size() != m_itens.size();
        m_itens = itens;
        m_primeiro = primeiro;
        m_foco = focoLocal();
        if (outraAltura)
            updateGeometry();
        update();
    }

    // Only the cards that gain or lose the focus are painted again.
    void acompanharFoco()
    {
        const int agora = focoLocal();
        if (agora == m_foco)
            return;
        if (m_foco >= 0 && m_foco < quantos())
            update(retangulo(m_foco));
        if (agora >= 0)
            update(retangulo(agora));
        m_foco = agora;
    }

    QRect retangulo(int i) const
    {
        if (!m_grade)
            return QRect(0, i * alturaDaLinha(), width(), alturaDaLinha());
        const int colunas = colunasDaGrade(width());
        const int larguraDoCartao = (width() - (colunas - 1) * kEspacoDaGrade) / colunas;
        const int linha = i / colunas;
        const int coluna = i % colunas;
        return QRect(coluna * (larguraDoCartao + kEspacoDaGrade),
                     linha * (alturaDoCartao() + kEspacoDaGrade),
                     larguraDoCartao,
                     alturaDoCartao());
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!m_grade) {
            // The list's rounded ground under every row.
            const QRectF fundo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.setBrush(palette().color(QPalette::Base));
            p.setPen(QPen(CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.08), 1));
            p.drawRoundedRect(fundo, 9, 9);
        }
        const std::optional<ItemDaVisao> atual = m_estado.atual();
        const QDateTime agora = agoraNaVisao();
        std::vector<std::pair<int, DesenhoDoProjeto>> aPintar;
        for (int i = 0; i < m_itens.size(); ++i) {
            if (retangulo(i).intersects(evento->rect()))
                aPintar.emplace_back(
                    i, DesenhoDoProjeto::de(m_itens.at(i), agora, m_painel.paletaDosGlifos()));
        }
        cortarAdiante(aPintar);
        for (const auto &[i, d] : aPintar) {
            const QRect r = retangulo(i);
            const bool emFoco = atual && atual->pasta == m_itens.at(i).pasta;
            p.save();
            p.translate(r.topLeft());
            if (m_grade)
                pintarCartao(p, d, QSize(r.size()), emFoco);
            else
                pintarLinha(p, d, QSize(r.size()), emFoco, i == m_itens.size() - 1);
            p.restore();
        }
    }

    void mousePressEvent(QMouseEvent *evento) override
    {
        const int i = itemEm(evento->position().toPoint());
        if (i < 0)
            return;
        evento->accept();
        if (evento->button() == Qt::LeftButton)
            m_estado.setEmFoco(m_primeiro + i);
    }
    void mouseDoubleClickEvent(QMouseEvent *evento) override
    {
        const int i = itemEm(evento->position().toPoint());
        if (i < 0 || evento->button() != Qt::LeftButton)
            return;
        evento->accept();
        m_estado.abrirProjeto(m_itens.at(i));
    }
    void contextMenuEvent(QContextMenuEvent *evento) override
    {
        const int i = itemEm(evento->pos());
        if (i < 0)
            return;
        evento->accept();
        QMenu *menu = m_painel.acoes(m_itens.at(i), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(evento->globalPos());
    }
    void changeEvent(QEvent *evento) override
    {
        if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange) {
            m_alturaDoCartao.reset();
            m_alturaDaLinha.reset();
        }
        QWidget::changeEvent(evento);
    }
    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::ToolTip) {
            auto *ajuda = static_cast<QHelpEvent *>(evento);
            const QString dica = dicaEm(ajuda->pos());
            if (dica.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(ajuda->globalPos(), dica, this);
            return true;
        }
        return QWidget::event(evento);
    }

private:
    // The item drawn as focused, by its place here; -1 for none.
    int focoLocal() const
    {
        const int i = m_estado.emFoco() - m_primeiro;
        return i >= 0 && i < quantos() ? i : -1;
    }
    int colunasDaGrade(int largura) const
    {
        // The same count the model is told, from the width of the sections with their margin.
        return VisaoDosProjetos::colunasPara(largura + 2 * kMargemDasSecoes);
    }
    // Measured once per font: the layout asks for the height many times a frame.
    int alturaDoCartao() const
    {
        if (!m_alturaDoCartao) {
            const QFontMetrics nome(CardParts::fonte(this, 13.5, QFont::DemiBold));
            const QFontMetrics descricao(CardParts::fonte(this, 11.5));
            const QFontMetrics numeros(fonteArredondada(this, 11.5));
            m_alturaDoCartao = 12 + std::max(nome.height(), 26) + 8 + descricao.lineSpacing() * 2
                               + 8 + numeros.height() + 12;
        }
        return *m_alturaDoCartao;
    }
    int alturaDaLinha() const
    {
        if (!m_alturaDaLinha) {
            const QFontMetrics nome(CardParts::fonte(this, 12.5, QFont::Medium));
            const QFontMetrics descricao(CardParts::fonte(this, 11));
            m_alturaDaLinha = 7 + std::max(nome.height() + 1 + descricao.height(), 23) + 7;
        }
        return *m_alturaDaLinha;
    }
    int itemEm(const QPoint &ponto) const
    {
        for (int i = 0; i < m_itens.size(); ++i) {
            if (retangulo(i).contains(ponto))
                return i;
        }
        return -1;
    }

    PecasDoItem pecas(const DesenhoDoProjeto &d, const QSize &tamanho) const
    {
        PecasDoItem out;
        const QFont fonteDosNumeros = fonteArredondada(this, 11.5);
        const QFontMetricsF metrica(fonteDosNumeros);
        if (m_grade) {
            out.glifo = QRectF(12, 12, 18 + 8, 26);
            out.nome
                = QRectF(out.glifo.right() + 8, 12, tamanho.width() - 24 - 34, out.glifo.height());
            qreal x = 12;
            const qreal y = tamanho.height() - 12 - metrica.height();
            for (const DesenhoDoProjeto::Contador &c : d.contadores) {
                const qreal w = metrica.height() + 3
                                + m_painel.larguraDe(fonteDosNumeros, QString::number(c.numero));
                out.contadores.append(QRectF(x, y, w, metrica.height()));
                x += w + 10;
            }
        } else {
            out.glifo = QRectF(12, (tamanho.height() - 23) / 2.0, 15 + 8, 23);
            out.nome
                = QRectF(out.glifo.right() + 10, 7, tamanho.width() / 2.0, tamanho.height() - 14);
            qreal x = tamanho.width() - 12 - 92 - 210;
            const qreal y = (tamanho.height() - metrica.height()) / 2.0;
            for (const DesenhoDoProjeto::Contador &c : d.contadores) {
                const qreal w = metrica.height() + 3
                                + m_painel.larguraDe(fonteDosNumeros, QString::number(c.numero));
                out.contadores.append(QRectF(x, y, w, metrica.height()));
                x += w + 10;
            }
        }
        return out;
    }

    QString dicaEm(const QPoint &ponto) const
    {
        const int i = itemEm(ponto);
        if (i < 0)
            return {};
        const QRect r = retangulo(i);
        const DesenhoDoProjeto d
            = DesenhoDoProjeto::de(m_itens[i], agoraNaVisao(), m_painel.paletaDosGlifos());
        const PecasDoItem pc = pecas(d, r.size());
        const QPointF local = ponto - r.topLeft();
        for (int k = 0; k < pc.contadores.size(); ++k) {
            if (pc.contadores[k].contains(local))
                return d.contadores[k].dica;
        }
        if (m_grade && pc.nome.contains(local))
            return d.nome;
        return {};
    }

    // The descriptions and the cards' names this frame will cut, cut ahead together. Each width
    // is the one its painting asks with; one that differs only leaves that text to be cut as
    // it is painted.
    void cortarAdiante(const std::vector<std::pair<int, DesenhoDoProjeto>> &aPintar)
    {
        QList<PainelDosProjetos::PedidoDeCorte> pedidos;
        const QFont fonteDoNome = CardParts::fonte(this, 13.5, QFont::DemiBold);
        const QFont fonteDaDescricao = CardParts::fonte(this, m_grade ? 11.5 : 11);
        for (const auto &[i, d] : aPintar) {
            const QSize tamanho = retangulo(i).size();
            if (m_grade) {
                pedidos.append({d.descricao,
                                fonteDaDescricao,
                                larguraDaDescricao(tamanho),
                                PainelDosProjetos::Corte::duasLinhas});
                pedidos.append({d.nome,
                                fonteDoNome,
                                larguraDoNomeNoCartao(d, tamanho),
                                PainelDosProjetos::Corte::umaLinha});
            } else if (!d.descricao.isEmpty()) {
                pedidos.append({d.descricao,
                                fonteDaDescricao,
                                larguraDaDescricao(tamanho),
                                PainelDosProjetos::Corte::umaLinha});
            }
        }
        m_painel.cortarAdiante(pedidos);
    }

    qreal larguraDaDescricao(const QSize &tamanho) const
    {
        if (m_grade)
            return tamanho.width() - 24;
        const qreal limite = tamanho.width() - 12 - 92 - 210 - 8;
        return std::max(0.0, limite - pecas(DesenhoDoProjeto(), tamanho).nome.left());
    }

    // Where the badges after a card's name start, as `pintarSelos` places them.
    qreal esquerdaDosSelos(const DesenhoDoProjeto &d, qreal direita) const
    {
        const QFont fonte = CardParts::fonte(this, 10, QFont::Medium);
        const QFontMetricsF m(fonte);
        qreal x = direita;
        if (d.estrela) {
            x -= m.height();
            x -= 4;
        }
        for (qsizetype k = d.selos.size() - 1; k >= 0; --k) {
            const qreal w = m_painel.larguraDe(fonte, d.selos[k]) + 10;
            x -= w + 4;
        }
        return x;
    }

    qreal larguraDoNomeNoCartao(const DesenhoDoProjeto &d, const QSize &tamanho) const
    {
        const QRectF nome = pecas(d, tamanho).nome;
        return std::max(0.0, esquerdaDosSelos(d, tamanho.width() - 12) - 4 - nome.left());
    }

    // A name or a date cut at the end to `largura`, kept by the panel: a key shows mostly
    // the cards shown before, and measuring each text again was much of their frame.
    QString umaLinha(const QString &texto, const QFont &fonte, qreal largura)
    {
        return m_painel.textosCortados(texto, fonte, largura, PainelDosProjetos::Corte::umaLinha)
            .value(0);
    }

    void pintarGlifo(QPainter &p, const QRectF &caixa, const DesenhoDoProjeto &d, qreal tamanho)
    {
        const QColor cor = d.arquivado
                               ? CardParts::tom(this, Tom::secundario)
                               : SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, palette());
        DesenhoDoGlifo::desenhar(p, caixa, d.glifo, tamanho, cor, this);
    }

    // The badges after the name, right-aligned at `direita`; returns their left edge.
    qreal pintarSelos(QPainter &p, const DesenhoDoProjeto &d, qreal direita, qreal centro)
    {
        const QFont fonte = CardParts::fonte(this, 10, QFont::Medium);
        const QFontMetricsF m(fonte);
        qreal x = direita;
        if (d.estrela) {
            const qreal lado = m.height();
            x -= lado;
            SimbolosDaJanela::desenhar(p,
                                       QRectF(x, centro - lado / 2, lado, lado),
                                       QStringLiteral("star.fill"),
                                       QColor(255, 204, 0));
            x -= 4;
        }
        for (qsizetype k = d.selos.size() - 1; k >= 0; --k) {
            const qreal w = m_painel.larguraDe(fonte, d.selos[k]) + 10;
            const QRectF capsula(x - w, centro - (m.height() + 2) / 2, w, m.height() + 2);
            p.setPen(Qt::NoPen);
            p.setBrush(CardParts::comOpacidade(CardParts::tom(this, Tom::secundario), 0.15));
            p.drawRoundedRect(capsula, capsula.height() / 2, capsula.height() / 2);
            p.setPen(CardParts::tom(this, Tom::secundario));
            p.setFont(fonte);
            m_painel.desenharNaCaixa(p, capsula, Qt::AlignCenter, d.selos[k]);
            x -= w + 4;
        }
        return x;
    }

    void pintarContadores(QPainter &p, const DesenhoDoProjeto &d, const PecasDoItem &pc)
    {
        const QFont fonte = fonteArredondada(this, 11.5);
        const QFontMetricsF m(fonte);
        p.setFont(fonte);
        for (int k = 0; k < pc.contadores.size(); ++k) {
            const QRectF r = pc.contadores[k];
            const QColor cor = corDoContador(d.contadores[k].cor, this);
            SimbolosDaJanela::desenhar(
                p, QRectF(r.left(), r.top(), m.height(), m.height()), d.contadores[k].simbolo, cor);
            p.setPen(d.contadores[k].cor.isEmpty() ? CardParts::tom(this, Tom::secundario) : cor);
            m_painel.desenharNaCaixa(
                p,
                QRectF(r.left() + m.height() + 3, r.top(), r.width(), r.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                QString::number(d.contadores[k].numero));
        }
    }

    void pintarCartao(QPainter &p, const DesenhoDoProjeto &d, const QSize &tamanho, bool emFoco)
    {
        if (d.arquivado)
            p.setOpacity(0.6);
        // The rounded card with its border is the same for every card of a size; drawn once
        // over the body's ground, it is copied, which is what drawing it again gives.
        const QImage *fundo = m_painel.fundoDoCartao(tamanho, emFoco, d.arquivado, *this);
        if (fundo) {
            const qreal opacidade = p.opacity();
            p.setOpacity(1);
            p.drawImage(QPointF(0, 0), *fundo);
            p.setOpacity(opacidade);
        } else {
            pintarFundoDoCartao(p, tamanho, emFoco, *this);
        }

        const PecasDoItem pc = pecas(d, tamanho);
        pintarGlifo(p, pc.glifo, d, 18);
        const qreal esquerdaDosSelos
            = pintarSelos(p, d, tamanho.width() - 12, pc.nome.center().y());
        const QFont fonteDoNome = CardParts::fonte(this, 13.5, QFont::DemiBold);
        p.setFont(fonteDoNome);
        p.setPen(CardParts::tom(this, Tom::primario));
        const QRectF nome(pc.nome.left(),
                          pc.nome.top(),
                          std::max(0.0, esquerdaDosSelos - 4 - pc.nome.left()),
                          pc.nome.height());
        m_painel.desenharNaCaixa(
            p, nome, Qt::AlignLeft | Qt::AlignVCenter, umaLinha(d.nome, fonteDoNome, nome.width()));

        const QFont fonteDaDescricao = CardParts::fonte(this, 11.5);
        const QFontMetricsF md(fonteDaDescricao);
        p.setFont(fonteDaDescricao);
        p.setPen(CardParts::tom(this, Tom::secundario));
        const QRectF descricao(
            12, pc.glifo.bottom() + 8, larguraDaDescricao(tamanho), md.lineSpacing() * 2);
        // Two lines at most, the second cut at the end; an empty one keeps its room.
        const QStringList linhas = m_painel.textosCortados(
            d.descricao, fonteDaDescricao, descricao.width(), PainelDosProjetos::Corte::duasLinhas);
        for (int k = 0; k < linhas.size() && k < 2; ++k)
            m_painel.desenharLinha(
                p,
                QPointF(descricao.left(), descricao.top() + md.ascent() + k * md.lineSpacing()),
                linhas[k]);

        pintarContadores(p, d, pc);
        const QFont fonteDaAtividade = CardParts::fonte(this, 11);
        p.setFont(fonteDaAtividade);
        p.setPen(CardParts::tom(this, Tom::terciario));
        const qreal inicio = pc.contadores.isEmpty() ? 12 : pc.contadores.last().right() + 4;
        const QRectF atividade(inicio,
                               pc.contadores.value(0).top(),
                               tamanho.width() - 12 - inicio,
                               pc.contadores.value(0).height());
        m_painel.desenharNaCaixa(
            p,
            atividade,
            Qt::AlignRight | Qt::AlignVCenter,
            umaLinha(d.atividade, fonteDaAtividade, std::max(0.0, atividade.width())));
    }

    void pintarLinha(
        QPainter &p, const DesenhoDoProjeto &d, const QSize &tamanho, bool emFoco, bool ultima)
    {
        const QColor acento = palette().color(QPalette::Highlight);
        if (emFoco) {
            p.fillRect(QRectF(0, 0, tamanho.width(), tamanho.height()),
                       CardParts::comOpacidade(acento, 0.18));
            p.fillRect(QRectF(0, 0, 3, tamanho.height()), acento);
        }
        // A divider at half strength after every row, the last one too.
        p.fillRect(QRectF(0, tamanho.height() - 1, tamanho.width(), 1),
                   CardParts::comOpacidade(CardParts::tom(this, Tom::quaternario), 0.5));
        Q_UNUSED(ultima);
        if (d.arquivado)
            p.setOpacity(0.6);
        const PecasDoItem pc = pecas(d, tamanho);
        pintarGlifo(p, pc.glifo, d, 15);

        const QFont fonteDoNome
            = CardParts::fonte(this, 12.5, emFoco ? QFont::DemiBold : QFont::Medium);
        const QFontMetricsF mn(fonteDoNome);
        const QFont fonteDaDescricao = CardParts::fonte(this, 11);
        const QFontMetricsF md(fonteDaDescricao);
        const bool comDescricao = !d.descricao.isEmpty();
        const qreal altura = mn.height() + (comDescricao ? 1 + md.height() : 0);
        const qreal topo = (tamanho.height() - altura) / 2;
        const qreal limite = tamanho.width() - 12 - 92 - 210 - 8;
        const qreal larguraDoNome
            = std::min(mn.horizontalAdvance(d.nome), std::max(0.0, limite - pc.nome.left() - 120));
        p.setFont(fonteDoNome);
        p.setPen(CardParts::tom(this, Tom::primario));
        m_painel.desenharNaCaixa(p,
                                 QRectF(pc.nome.left(), topo, larguraDoNome + 1, mn.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 umaLinha(d.nome, fonteDoNome, larguraDoNome + 1));
        // Badges right after the name.
        const QFont fonteDosSelos = CardParts::fonte(this, 10, QFont::Medium);
        const QFontMetricsF ms(fonteDosSelos);
        qreal larguraDosSelos = d.estrela ? ms.height() + 4 : 0;
        for (const QString &s : d.selos)
            larguraDosSelos += m_painel.larguraDe(fonteDosSelos, s) + 14;
        pintarSelos(
            p, d, pc.nome.left() + larguraDoNome + 6 + larguraDosSelos, topo + mn.height() / 2);
        if (comDescricao) {
            p.setFont(fonteDaDescricao);
            p.setPen(CardParts::tom(this, Tom::secundario));
            const qreal largura = larguraDaDescricao(tamanho);
            m_painel.desenharNaCaixa(
                p,
                QRectF(pc.nome.left(), topo + mn.height() + 1, largura, md.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                m_painel
                    .textosCortados(
                        d.descricao, fonteDaDescricao, largura, PainelDosProjetos::Corte::umaLinha)
                    .value(0));
        }
        pintarContadores(p, d, pc);
        const QFont fonteDaAtividade = CardParts::fonte(this, 11);
        p.setFont(fonteDaAtividade);
        p.setPen(CardParts::tom(this, Tom::terciario));
        m_painel.desenharNaCaixa(p,
                                 QRectF(tamanho.width() - 12 - 92, 0, 92, tamanho.height()),
                                 Qt::AlignRight | Qt::AlignVCenter,
                                 umaLinha(d.atividade, fonteDaAtividade, 92));
    }

    VisaoDosProjetos &m_estado;
    PainelDosProjetos &m_painel;
    QList<ItemDaVisao> m_itens;
    int m_primeiro;
    bool m_grade;
    mutable std::optional<int> m_alturaDoCartao;
    mutable std::optional<int> m_alturaDaLinha;
    int m_foco = -1;
};

// ---------------------------------------------------------------- the gate

TelaDeProjetos::TelaDeProjetos(VisaoDosProjetos &estado, QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("telaDeProjetos"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(this, QAccessible::Dialog, traduzido(QStringLiteral("Projetos")));
    m_vigia = new JanelaDaVista(
        [this](QWidget *janela) {
            m_minhaJanela = janela ? JanelasPrincipais::numero(janela) : std::nullopt;
            atualizar();
        },
        this);
    m_vigia->setFixedSize(0, 0);
    connect(&m_estado, &VisaoDosProjetos::mudou, this, &TelaDeProjetos::atualizar);
    // A window is built well before its overview opens: the projects' files are read by then.
    VisaoDosProjetos::lerAdiante();
    atualizar();
}

bool TelaDeProjetos::desenhando() const
{
    return m_estado.aberta()
           && (!m_estado.janelaDona() || !m_minhaJanela
               || *m_estado.janelaDona() == *m_minhaJanela);
}

void TelaDeProjetos::atualizar()
{
    const bool desenha = desenhando();
    if (desenha && !m_painel) {
        m_painel = new PainelDosProjetos(m_estado, this);
        m_painel->setGeometry(rect());
        m_painel->show();
        emit desenhoMudou();
    } else if (!desenha && m_painel) {
        m_painel->hide();
        m_painel->deleteLater();
        m_painel = nullptr;
        emit desenhoMudou();
    }
}

void TelaDeProjetos::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    if (m_painel)
        m_painel->setGeometry(rect());
}

// ---------------------------------------------------------------- the panel

PainelDosProjetos::PainelDosProjetos(VisaoDosProjetos &estado, QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("painelDosProjetos"));
    PapelAcessivel::definir(this, QAccessible::Form, traduzido(QStringLiteral("Projetos")));
    m_corpo = new CardParts::Cartao(CardParts::Fundo::opaco, this);
    m_corpo->setObjectName(QStringLiteral("corpoDosProjetos"));
    CardParts::sombrearPeloFundo(m_corpo);
    auto *coluna = Disposicao::emColuna(m_corpo, {}, 0);

    // Header.
    auto *cabecalho = new QWidget(m_corpo);
    auto *linha = Disposicao::emLinha(cabecalho, {18, 12, 18, 12}, 12);
    linha->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("square.grid.2x2"), 12, CardParts::tom(this, Tom::terciario), cabecalho));
    auto *titulo = CardParts::rotulo(::traduzido(QStringLiteral("PROJETOS")),
                                     10.5,
                                     CardParts::tom(this, Tom::primario),
                                     cabecalho);
    QFont fonteDoTitulo = CardParts::fonte(this, 10.5, QFont::DemiBold);
    fonteDoTitulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    titulo->setFont(fonteDoTitulo);
    linha->addWidget(titulo);
    m_total = CardParts::rotulo(QString(), 10.5, CardParts::tom(this, Tom::terciario), cabecalho);
    m_total->setObjectName(QStringLiteral("total"));
    QFont mono = CardParts::fonte(this, 10.5);
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_total->setFont(mono);
    linha->addWidget(m_total);

    auto *caixaDaBusca = CardParts::caixaDeBusca(cabecalho, m_busca);
    caixaDaBusca->setObjectName(QStringLiteral("caixaDaBusca"));
    caixaDaBusca->setMaximumWidth(340);
    m_busca->setObjectName(QStringLiteral("buscaDosProjetos"));
    m_busca->setPlaceholderText(::tr(QStringLiteral("buscar por nome ou descrição…")));
    connect(
        m_busca, &QLineEdit::textEdited, this, [this](const QString &t) { m_estado.setBusca(t); });
    linha->addWidget(caixaDaBusca, 1);
    linha->addSpacing(8);

    m_arquivados = new QCheckBox(::tr(QStringLiteral("Arquivados")), cabecalho);
    m_arquivados->setObjectName(QStringLiteral("arquivados"));
    m_arquivados->setFont(CardParts::fonte(this, 12));
    m_arquivados->setFocusPolicy(Qt::NoFocus);
    connect(m_arquivados, &QCheckBox::toggled, this, [this](bool v) {
        m_estado.setMostrarArquivados(v);
    });
    linha->addWidget(m_arquivados);
    m_ordem = new QComboBox(cabecalho);
    m_ordem->setObjectName(QStringLiteral("ordem"));
    m_ordem->setFocusPolicy(Qt::NoFocus);
    m_ordem->setToolTip(::tr(QStringLiteral("Ordem dentro de cada grupo")));
    for (const VisaoDosProjetos::Ordem o : VisaoDosProjetos::ordens())
        m_ordem->addItem(VisaoDosProjetos::rotulo(o), VisaoDosProjetos::valor(o));
    connect(m_ordem, &QComboBox::activated, this, [this](int i) {
        m_estado.setOrdem(VisaoDosProjetos::ordens().value(i));
    });
    linha->addWidget(m_ordem);
    const auto segmento = [&](const QString &simbolo, const QString &nome, bool valor) {
        auto *b = new QToolButton(cabecalho);
        b->setObjectName(valor ? QStringLiteral("emGrade") : QStringLiteral("emLista"));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(SimbolosDaJanela::icone(simbolo, CardParts::tom(this, Tom::secundario), 14));
        b->setAccessibleName(::traduzido(nome));
        b->setToolTip(NomesDasTeclas::naTela(::traduzido(QStringLiteral("Grade ou lista (⌘G)"))));
        connect(b, &QToolButton::clicked, this, [this, valor] { m_estado.setEmGrade(valor); });
        linha->addWidget(b);
        return b;
    };
    m_grade = segmento(QStringLiteral("square.grid.2x2"), QStringLiteral("Grade"), true);
    m_lista = segmento(QStringLiteral("list.bullet"), QStringLiteral("Lista"), false);
    auto *fechar = new QToolButton(cabecalho);
    fechar->setObjectName(QStringLiteral("fechar"));
    fechar->setAutoRaise(true);
    fechar->setFocusPolicy(Qt::NoFocus);
    fechar->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("xmark"), CardParts::tom(this, Tom::secundario), 14));
    fechar->setAccessibleName(::traduzido(QStringLiteral("Fechar")));
    connect(fechar, &QToolButton::clicked, this, [this] { m_estado.setAberta(false); });
    linha->addWidget(fechar);
    coluna->addWidget(cabecalho);
    coluna->addWidget(CardParts::divisor(m_corpo));

    // Content: the sections, or the empty text.
    m_rolagem = new QScrollArea(m_corpo);
    m_rolagem->setObjectName(QStringLiteral("rolagemDosProjetos"));
    // The overview's keys move through the projects; the list is no stop of its own.
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_secoes = new QWidget(m_rolagem);
    m_secoes->setObjectName(QStringLiteral("secoesDosProjetos"));
    m_secoes->installEventFilter(this);
    m_pilha = new QVBoxLayout(m_secoes);
    m_pilha->setContentsMargins(
        kMargemDasSecoes, kMargemDasSecoes, kMargemDasSecoes, kMargemDasSecoes);
    m_pilha->setSpacing(18);
    m_rolagem->setWidget(m_secoes);
    coluna->addWidget(m_rolagem, 1);
    m_vazio = CardParts::rotulo(QString(), 13, CardParts::tom(this, Tom::secundario), m_corpo);
    m_vazio->setObjectName(QStringLiteral("vazio"));
    m_vazio->setAlignment(Qt::AlignCenter);
    coluna->addWidget(m_vazio, 1);
    coluna->addWidget(CardParts::divisor(m_corpo));

    m_rodape = new QWidget(m_corpo);
    m_rodape->setObjectName(QStringLiteral("rodape"));
    auto *dicas = Disposicao::emLinha(m_rodape, {18, 9, 18, 9}, 14);
    coluna->addWidget(m_rodape);

    // The panel's own threads that cut beside this one, each with the cards' fonts' engines
    // loaded while the panel opens: a pool thread's first cut loads engines of its own, which
    // took longer than a screen of cuts.
    m_ajudantes = new QThreadPool(this);
    m_ajudantes->setMaxThreadCount(kAjudantesDosCortesDaVisao);
    m_ajudantes->setExpiryTimeout(-1);
    const QList<QFont> fontes{CardParts::fonte(this, 11.5),
                              CardParts::fonte(this, 11),
                              CardParts::fonte(this, 13.5, QFont::DemiBold)};
    for (int i = 0; i < kAjudantesDosCortesDaVisao; ++i) {
        m_ajudantes->start([fontes] {
            for (const QFont &f : fontes)
                cortado(QStringLiteral("Reforma da cozinha nova"), f, 60, Corte::duasLinhas);
        });
    }

    connect(&m_estado, &VisaoDosProjetos::mudou, this, &PainelDosProjetos::atualizar);
    atualizar();
}

QMenu *PainelDosProjetos::acoes(const ItemDaVisao &item, QWidget *pai)
{
    auto *menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("acoesDoProjeto"));
    VisaoDosProjetos *estado = &m_estado;
    menu->addAction(
        ::traduzido(QStringLiteral("Abrir")), menu, [estado, item] { estado->abrirProjeto(item); });
    menu->addAction(::traduzido(QStringLiteral("Editar projeto…")), menu, [estado, item] {
        estado->editar(item);
    });
    if (item.tipo == MarcaDoProjeto::Tipo::projeto) {
        menu->addAction(
            ::traduzido(QStringLiteral("Kanban")), menu, [estado, item] { estado->kanban(item); });
        menu->addAction(::traduzido(QStringLiteral("Mapa mental")), menu, [estado, item] {
            estado->mapaMental(item);
        });
    }
    menu->addSeparator();
    // Leaves the overview open.
    const QString pasta = item.pasta;
    menu->addAction(::traduzido(QStringLiteral("Mostrar a pasta no gerenciador de arquivos")),
                    menu,
                    [pasta] { DesktopOpener::reveal(pasta); });
    return menu;
}

void PainelDosProjetos::atualizar()
{
    if (m_busca->text() != m_estado.busca())
        m_busca->setText(m_estado.busca());
    if (m_arquivados->isChecked() != m_estado.mostrarArquivados()) {
        const QSignalBlocker quieto(m_arquivados);
        m_arquivados->setChecked(m_estado.mostrarArquivados());
    }
    const int ordem = int(VisaoDosProjetos::ordens().indexOf(m_estado.ordem()));
    if (m_ordem->currentIndex() != ordem)
        m_ordem->setCurrentIndex(ordem);
    m_grade->setChecked(m_estado.emGrade());
    m_lista->setChecked(!m_estado.emGrade());
    if (!m_itensDaPaleta.isSharedWith(m_estado.itens())) {
        m_itensDaPaleta = m_estado.itens();
        m_paleta = Glifos::palheta();
        m_cortados.clear();
        m_larguras.clear();
        m_linhas.clear();
        m_caixas.clear();
    }

    const QList<VisaoDosProjetos::Secao> secoes = m_estado.secoes();
    // Built at the first turn too when nothing shows, so the empty text and the count are there.
    if (!m_jaMontou || secoes != m_montadas || m_estado.emGrade() != m_gradeMontada) {
        m_jaMontou = true;
        m_montadas = secoes;
        m_gradeMontada = m_estado.emGrade();
        montarSecoes();
    }
    montarVazio();
    for (SecaoDosProjetos *s : std::as_const(m_desenhos))
        s->acompanharFoco();
    montarRodape();
    if (m_estado.emFoco() != m_focoAntes) {
        m_focoAntes = m_estado.emFoco();
        mostrarEmFoco();
    }
}

void PainelDosProjetos::montarSecoes()
{
    QStringList titulos;
    for (const VisaoDosProjetos::Secao &s : std::as_const(m_montadas))
        titulos.append(s.titulo);
    const bool mesmas = titulos == m_titulosMontados && !m_desenhos.isEmpty()
                        && m_desenhos.first()->grade() == m_gradeMontada;
    int total = 0;
    if (mesmas) {
        // The same sections with other items: the blocks stay, only their items and counts
        // change.
        for (qsizetype k = 0; k < m_montadas.size(); ++k) {
            const VisaoDosProjetos::Secao &s = m_montadas.at(k);
            m_contas[k]->setText(QString::number(s.itens.size()));
            m_desenhos[k]->setItens(s.itens, total);
            total += int(s.itens.size());
        }
        // Sections that grew or shrank in place: the scroll area fits its content again only
        // when asked.
        QCoreApplication::postEvent(m_rolagem, new QEvent(QEvent::LayoutRequest));
    } else {
        montarBlocos();
        for (const VisaoDosProjetos::Secao &s : std::as_const(m_montadas))
            total += int(s.itens.size());
    }
    m_titulosMontados = titulos;
    m_total->setText(QString::number(total));
    const bool vazio = m_montadas.isEmpty();
    m_vazio->setVisible(vazio);
    m_rolagem->setVisible(!vazio);
}

void PainelDosProjetos::montarVazio()
{
    // Another query can leave the sections as empty as they were, with another reason.
    const QString texto = m_estado.busca().isEmpty()
                              ? ::traduzido(QStringLiteral("Nenhum projeto ainda."))
                              : ::traduzido(QStringLiteral("Nenhum projeto com esse nome."));
    if (m_vazio->text() != texto)
        m_vazio->setText(texto);
}

void PainelDosProjetos::montarBlocos()
{
    CardParts::esvaziar(m_pilha);
    m_desenhos.clear();
    m_contas.clear();
    int total = 0;
    for (const VisaoDosProjetos::Secao &s : std::as_const(m_montadas)) {
        auto *bloco = new QWidget(m_secoes);
        auto *pilha = Disposicao::emColuna(bloco, {}, 8);
        auto *titulo = new QWidget(bloco);
        auto *linha = Disposicao::emLinha(titulo, {}, 6);
        auto *nome = CardParts::rotulo(
            s.titulo.toUpper(), 10.5, CardParts::tom(this, Tom::secundario), titulo);
        nome->setObjectName(QStringLiteral("tituloDaSecao"));
        QFont f = CardParts::fonte(this, 10.5, QFont::DemiBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        nome->setFont(f);
        linha->addWidget(nome);
        auto *conta = CardParts::rotulo(
            QString::number(s.itens.size()), 10.5, CardParts::tom(this, Tom::terciario), titulo);
        conta->setObjectName(QStringLiteral("contaDaSecao"));
        linha->addWidget(conta);
        linha->addStretch(1);
        pilha->addWidget(titulo);
        auto *desenho
            = new SecaoDosProjetos(m_estado, *this, s.itens, total, m_gradeMontada, bloco);
        pilha->addWidget(desenho);
        m_desenhos.append(desenho);
        m_contas.append(conta);
        m_pilha->addWidget(bloco);
        bloco->show();
        total += int(s.itens.size());
    }
    m_pilha->addStretch(1);
}

void PainelDosProjetos::montarRodape()
{
    const QList<QPair<QString, QString>> dicas{
        {QStringLiteral("⏎"), ::traduzido(QStringLiteral("abre"))},
        {m_estado.emGrade() ? QStringLiteral("← → ↑ ↓") : QStringLiteral("↑ ↓"),
         ::traduzido(QStringLiteral("andam"))},
        {QStringLiteral("⌘E"), ::traduzido(QStringLiteral("edita"))},
        {QStringLiteral("⌘B"), ::traduzido(QStringLiteral("Kanban"))},
        {QStringLiteral("⌘G"), ::traduzido(QStringLiteral("grade ou lista"))},
        {QStringLiteral("esc"), ::traduzido(QStringLiteral("fecha"))},
    };
    if (dicas == m_dicas)
        return;
    m_dicas = dicas;
    auto *linha = static_cast<QHBoxLayout *>(m_rodape->layout());
    CardParts::esvaziar(linha);
    for (const auto &[tecla, oque] : std::as_const(m_dicas)) {
        QWidget *d = CardParts::dica(tecla, oque, m_rodape);
        linha->addWidget(d);
        d->show();
    }
    linha->addStretch(1);
    auto *lembrete = CardParts::rotulo(
        NomesDasTeclas::naTela(::traduzido(QStringLiteral("p ou ⌘O trocam de projeto depressa"))),
        11,
        CardParts::tom(this, Tom::terciario),
        m_rodape);
    linha->addWidget(lembrete);
    lembrete->show();
}

namespace {

// The kept entry of `lista` that `igual` finds, or a new one `novo` makes, appended: a panel
// meets few fonts and widths, found faster by comparing them than by a key made of each.
template <typename T, typename Igual, typename Novo>
T &achadoOuAcrescentado(QList<T> &lista, Igual igual, Novo novo)
{
    for (T &c : lista) {
        if (igual(c))
            return c;
    }
    lista.append(novo());
    return lista.last();
}

} // namespace

QHash<QString, QStringList> &
PainelDosProjetos::guardados(const QFont &fonte, qreal largura, Corte corte)
{
    // Kept by text, font, width and cut: a key shows mostly the cards the last one showed, and
    // measuring a long description word by word is most of a card's frame. The few fonts and
    // widths of a frame are found by comparing them: a key written out from the font's whole
    // description for every text was a good part of a frame of cards shown before.
    return achadoOuAcrescentado(
               m_cortados,
               [&](const CortesDeUmaFonte &c) {
                   return c.largura == largura && c.corte == corte && c.fonte == fonte;
               },
               [&] {
                   return CortesDeUmaFonte{fonte, largura, corte, {}};
               })
        .textos;
}

QStringList PainelDosProjetos::textosCortados(const QString &texto,
                                              const QFont &fonte,
                                              qreal largura,
                                              Corte corte)
{
    QHash<QString, QStringList> &deste = guardados(fonte, largura, corte);
    if (const auto it = deste.constFind(texto); it != deste.cend())
        return *it;
    const QStringList linhas = cortado(texto, fonte, largura, corte);
    deste.insert(texto, linhas);
    return linhas;
}

// Fewer cuts than this are shared by the asking thread and the panel's own threads: about two
// screens of cards. More go to the pool's threads too.
constexpr size_t kCortesNumaVez = 128;

namespace {

// Cuts a thread takes at a time: a few cards, far longer than handing them over.
constexpr qsizetype kCortesPorPedacoDaVisao = 4;

} // namespace

void PainelDosProjetos::cortarAdiante(const QList<PedidoDeCorte> &pedidos)
{
    // What a frame will ask and is not kept yet, cut on the pool's threads and this one and
    // kept as the frame's own asking would keep it: shaping the descriptions of a screen of
    // cards never shown, one after another, was most of such a key. Qt gives each thread the
    // fonts' engines of its own.
    std::vector<const PedidoDeCorte *> faltam;
    for (const PedidoDeCorte &p : pedidos) {
        if (!guardados(p.fonte, p.largura, p.corte).contains(p.texto))
            faltam.push_back(&p);
    }
    if (faltam.size() < 4)
        return;
    std::vector<QStringList> feitos(faltam.size());
    const auto cortar = [&](qsizetype de, qsizetype ate) {
        for (qsizetype k = de; k < ate; ++k) {
            const PedidoDeCorte &p = *faltam[size_t(k)];
            feitos[size_t(k)] = cortado(p.texto, p.fonte, p.largura, p.corte);
        }
    };
    // A pool thread's first cut loads font engines of its own, which took longer than a
    // screen of cuts takes on this thread: only more than two screens go to the pool, fewer to
    // the panel's own threads, whose engines are loaded.
    if (faltam.size() < kCortesNumaVez)
        Utils::Async::emPedacos(*m_ajudantes,
                                m_ajudantes->maxThreadCount(),
                                qsizetype(faltam.size()),
                                kCortesPorPedacoDaVisao,
                                [&](qsizetype de, qsizetype ate, qsizetype) { cortar(de, ate); });
    else
        Utils::Async::emPedacos(qsizetype(faltam.size()),
                                2,
                                [&](qsizetype de, qsizetype ate, qsizetype) { cortar(de, ate); });
    for (size_t k = 0; k < faltam.size(); ++k) {
        const PedidoDeCorte &p = *faltam[k];
        guardados(p.fonte, p.largura, p.corte).insert(p.texto, feitos[k]);
    }
}

void PainelDosProjetos::desenharLinha(QPainter &p, const QPointF &baseLinha, const QString &texto)
{
    // Shaping a card's description lines again at every frame was a good part of a key that
    // shows the same cards moved. Only a line of plain left-to-right characters of the font's
    // first face is kept: its glyphs and their places are those Qt's drawing shapes.
    const QFont &fonte = p.font();
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    LinhasDeUmaFonte *achadas = &achadoOuAcrescentado(
        m_linhas,
        [&](const LinhasDeUmaFonte &l) { return l.dpi == dpi && l.fonte == fonte; },
        [&] {
            return LinhasDeUmaFonte{fonte, dpi, {}};
        });
    auto it = achadas->textos.find(texto);
    if (it == achadas->textos.end()) {
        std::optional<QList<QGlyphRun>> corridas;
        if (!texto.isEmpty() && p.layoutDirection() != Qt::RightToLeft
            && CorteDeTextoLongo::umaLinhaDaEsquerdaNaPrimeiraFace(texto, fonte)) {
            QTextLayout layout(texto, fonte, p.device());
            QTextOption opcao;
            opcao.setTextDirection(Qt::LeftToRight);
            opcao.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(opcao);
            layout.beginLayout();
            QTextLine linha = layout.createLine();
            layout.endLayout();
            // The runs' places start at the line's top; the line is drawn from its baseline.
            QList<QGlyphRun> feitas = layout.glyphRuns();
            for (QGlyphRun &corrida : feitas) {
                QList<QPointF> lugares = corrida.positions();
                for (QPointF &lugar : lugares)
                    lugar.ry() -= linha.ascent();
                corrida.setPositions(lugares);
            }
            corridas = std::move(feitas);
        }
        it = achadas->textos.insert(texto, std::move(corridas));
    }
    if (!*it) {
        p.drawText(baseLinha, texto);
        return;
    }
    for (const QGlyphRun &corrida : std::as_const(**it))
        p.drawGlyphRun(baseLinha, corrida);
}

void PainelDosProjetos::desenharNaCaixa(QPainter &p,
                                        const QRectF &caixa,
                                        int alinhamento,
                                        const QString &texto)
{
    // A card's name, counts and date laid out again at every frame were a good part of a key
    // that shows cards drawn before. Qt lays out such a line as one line of a QTextLayout from
    // the box's corner and draws that line; kept, the same line is drawn from the same place.
    // Only what Qt draws unclipped and unchanged: no character it replaces or reads apart, no
    // flags but the alignment, a line left to right (by the painter's direction or, when that
    // follows the text, by the text's), no decoration the layout draws apart.
    constexpr int kAlinhamentos
        = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter;
    const QFont &fonte = p.font();
    const Qt::LayoutDirection direcao = p.layoutDirection();
    const bool simples = !texto.isEmpty() && (alinhamento & ~kAlinhamentos) == 0
                         && direcao != Qt::RightToLeft
                         && (direcao == Qt::LeftToRight || !texto.isRightToLeft())
                         && !fonte.underline() && !fonte.overline() && !fonte.strikeOut()
                         && std::none_of(texto.begin(), texto.end(), [](QChar c) {
                                return c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c);
                            });
    if (!simples) {
        p.drawText(caixa, alinhamento, texto);
        return;
    }
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    CaixasDeUmaFonte *achadas = &achadoOuAcrescentado(
        m_caixas,
        [&](const CaixasDeUmaFonte &c) {
            return c.dpi == dpi && c.direcao == direcao && c.fonte == fonte;
        },
        [&] {
            return CaixasDeUmaFonte{fonte, dpi, direcao, {}};
        });
    auto it = achadas->textos.find(texto);
    if (it == achadas->textos.end()) {
        auto layout = std::make_shared<QTextLayout>(texto, fonte);
        QTextOption opcao;
        opcao.setTextDirection(direcao);
        opcao.setAlignment(Qt::AlignLeft);
        layout->setTextOption(opcao);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine linha = layout->createLine();
        linha.setLineWidth(0x01000000);
        linha.setPosition(QPointF(0., 0.));
        layout->endLayout();
        it = achadas->textos.insert(texto, std::move(layout));
    }
    const QTextLine linha = (*it)->lineAt(0);
    // A line separator ends Qt's first line before the text does.
    if ((*it)->lineCount() != 1 || linha.textLength() != texto.size()) {
        p.drawText(caixa, alinhamento, texto);
        return;
    }
    // Where Qt places the line in the box, and whether it clips it there.
    const qreal altura = linha.ascent() + linha.descent();
    const qreal largura = linha.naturalTextWidth();
    qreal yoff = 0;
    if (alinhamento & Qt::AlignVCenter)
        yoff = (caixa.height() - altura) / 2;
    qreal xoff = 0;
    if (alinhamento & Qt::AlignRight)
        xoff = caixa.width() - largura;
    else if (alinhamento & Qt::AlignHCenter)
        xoff = (caixa.width() - largura) / 2;
    if (!caixa.contains(QRectF(caixa.x() + xoff, caixa.y() + yoff, largura, altura))) {
        p.drawText(caixa, alinhamento, texto);
        return;
    }
    const qreal avanco = linha.horizontalAdvance();
    xoff = 0;
    if (alinhamento & Qt::AlignRight)
        xoff = caixa.width() - avanco;
    else if (alinhamento & Qt::AlignHCenter)
        xoff = (caixa.width() - avanco) / 2;
    linha.draw(&p, QPointF(caixa.x() + xoff, caixa.y() + yoff));
}

qreal PainelDosProjetos::larguraDe(const QFont &fonte, const QString &texto)
{
    // A badge's or a count's width, measured once per font: every card measures the same few.
    for (LargurasDeUmaFonte &l : m_larguras) {
        if (l.fonte == fonte) {
            if (const auto it = l.textos.constFind(texto); it != l.textos.cend())
                return *it;
            const qreal largura = QFontMetricsF(fonte).horizontalAdvance(texto);
            l.textos.insert(texto, largura);
            return largura;
        }
    }
    const qreal largura = QFontMetricsF(fonte).horizontalAdvance(texto);
    m_larguras.append(LargurasDeUmaFonte{fonte, {{texto, largura}}});
    return largura;
}

QStringList
PainelDosProjetos::cortado(const QString &texto, const QFont &fonte, qreal largura, Corte corte)
{
    return corte == Corte::duasLinhas
               ? quebrar(texto, fonte, largura)
               : QStringList{cortarNoFim(QFontMetricsF(fonte), texto, largura)};
}

const QImage *PainelDosProjetos::fundoDoCartao(const QSize &tamanho,
                                               bool emFoco,
                                               bool arquivado,
                                               const QWidget &secao)
{
    // Copied pixel for pixel only over the body's opaque ground, at a whole pixel scale.
    const QColor chao = m_corpo->palette().color(QPalette::Window);
    const qreal escala = secao.devicePixelRatioF();
    if (chao.alpha() != 255 || escala != std::floor(escala) || tamanho.isEmpty())
        return nullptr;
    QStringList partes;
    for (const qint64 valor : {qint64(tamanho.width()),
                               qint64(tamanho.height()),
                               qint64(emFoco),
                               qint64(arquivado),
                               qint64(escala),
                               qint64(chao.rgba()),
                               qint64(secao.palette().color(QPalette::Base).rgba()),
                               qint64(secao.palette().color(QPalette::Highlight).rgba()),
                               qint64(CardParts::tom(&secao, Tom::primario).rgba())})
        partes.append(QString::number(valor));
    const QString chave = partes.join(QLatin1Char(' '));
    if (const auto it = m_fundos.constFind(chave); it != m_fundos.cend())
        return &*it;
    if (m_fundos.size() >= 8)
        m_fundos.clear();
    QImage fundo(tamanho * escala, QImage::Format_ARGB32_Premultiplied);
    fundo.setDevicePixelRatio(escala);
    fundo.fill(chao);
    QPainter p(&fundo);
    p.setRenderHint(QPainter::Antialiasing);
    if (arquivado)
        p.setOpacity(0.6);
    pintarFundoDoCartao(p, tamanho, emFoco, secao);
    p.end();
    // Opaque all over, over the opaque ground: copied as such instead of blended pixel by pixel.
    return &*m_fundos.insert(chave, fundo.convertToFormat(QImage::Format_RGB32));
}

QRect PainelDosProjetos::retanguloDe(int indice) const
{
    for (SecaoDosProjetos *s : m_desenhos) {
        if (indice >= s->primeiro() && indice < s->primeiro() + s->quantos()) {
            const QRect r = s->retangulo(indice - s->primeiro());
            return QRect(s->mapTo(this, r.topLeft()), r.size());
        }
    }
    return {};
}

void PainelDosProjetos::mostrarEmFoco()
{
    // The least movement that brings the focused item into view.
    for (SecaoDosProjetos *s : std::as_const(m_desenhos)) {
        const int i = m_estado.emFoco() - s->primeiro();
        if (i < 0 || i >= s->quantos() || !m_estado.atual())
            continue;
        const QRect r = s->retangulo(i);
        const QPoint emSecoes = s->mapTo(m_secoes, r.center());
        m_rolagem->ensureVisible(emSecoes.x(), emSecoes.y(), r.width() / 2, r.height() / 2);
        return;
    }
}

QString PainelDosProjetos::textoVazio() const
{
    return m_vazio->isVisibleTo(this) ? m_vazio->text() : QString();
}

QString PainelDosProjetos::contagem() const
{
    return m_total->text();
}

QStringList PainelDosProjetos::secoesNaTela() const
{
    QStringList out;
    for (const VisaoDosProjetos::Secao &s : m_montadas) {
        QStringList nomes;
        for (const ItemDaVisao &i : s.itens)
            nomes.append(i.nome);
        out.append(s.titulo + QLatin1Char(':') + nomes.join(QLatin1Char(',')));
    }
    return out;
}

void PainelDosProjetos::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    // The backdrop the opaque body covers is not dimmed: only what shows around the body and
    // under its rounded, blended edge is. Dimming the whole height under the cards a key
    // repaints was a good part of such a key.
    for (const QRect &r : evento->region() - cobertaPeloCorpo())
        p.fillRect(r, QColor::fromRgbF(0, 0, 0, 0.35));
}

QRegion PainelDosProjetos::cobertaPeloCorpo() const
{
    if (m_corpo->palette().color(QPalette::Window).alpha() != 255)
        return {};
    // Past the corners' radius and the border, with a pixel to spare.
    constexpr int kBorda = 2;
    constexpr int kCanto = 14 + kBorda;
    const QRect c = m_corpo->geometry();
    return QRegion(c.adjusted(kCanto, kBorda, -kCanto, -kBorda))
        .united(c.adjusted(kBorda, kCanto, -kBorda, -kCanto));
}

void PainelDosProjetos::mousePressEvent(QMouseEvent *evento)
{
    // What reaches here is the backdrop: the body keeps its own presses.
    evento->accept();
    m_estado.setAberta(false);
}

void PainelDosProjetos::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    const int largura
        = std::min(kLarguraMaximaDosProjetos, width() - 2 * kMargemLateralDosProjetos);
    m_corpo->setGeometry((width() - largura) / 2,
                         kMargemVerticalDosProjetos,
                         std::max(0, largura),
                         std::max(0, height() - 2 * kMargemVerticalDosProjetos));
}

void PainelDosProjetos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The field takes the keyboard on the next turn, once the panel is on screen.
    const QPointer<QLineEdit> campo(m_busca);
    QTimer::singleShot(0, this, [campo] {
        if (campo && campo->isVisible())
            campo->setFocus(Qt::OtherFocusReason);
    });
}

bool PainelDosProjetos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_secoes && evento->type() == QEvent::Resize) {
        // The grid's column count as the model's arrows need it, in list mode too.
        m_estado.setColunas(VisaoDosProjetos::colunasPara(m_secoes->width()));
    }
    return QWidget::eventFilter(objeto, evento);
}
