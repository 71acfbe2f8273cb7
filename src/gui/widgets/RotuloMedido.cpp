#include "gui/widgets/RotuloMedido.h"

#include <QFont>
#include <QHash>
#include <QTextDocument>

namespace {

// Everything a plain label's sizes follow from, and the question asked.
struct Chave
{
    QString texto;
    // The font as asked (its family, size, weight, spacing and the rest), as fonts compare.
    QFont fonte;
    int dpi = 0;
    int pergunta = 0;
    int largura = 0;
    int alinhamento = 0;
    int indentacao = 0;
    int margem = 0;
    int moldura = 0;
    int direcao = 0;
    QMargins margens;
    QSize minimo;
    QSize maximo;

    bool operator==(const Chave &) const = default;
};

size_t qHash(const Chave &c, size_t semente = 0)
{
    return qHashMulti(semente,
                      c.texto,
                      c.fonte,
                      c.dpi,
                      c.pergunta,
                      c.largura,
                      c.alinhamento,
                      c.indentacao,
                      c.margem,
                      c.moldura,
                      c.direcao,
                      c.margens.left(),
                      c.margens.top(),
                      c.margens.right(),
                      c.margens.bottom(),
                      c.minimo.width(),
                      c.minimo.height(),
                      c.maximo.width(),
                      c.maximo.height());
}

// A list scrolled from end to end asks every row once; past this many answers the oldest are
// not worth their memory, and all are let go at once.
constexpr qsizetype kMaisGuardadas = 20000;

QHash<Chave, QSize> &guardadas()
{
    static QHash<Chave, QSize> tabela;
    return tabela;
}

int g_calculadas = 0;

} // namespace

RotuloMedido::RotuloMedido(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{}

int RotuloMedido::calculadas()
{
    return g_calculadas;
}

void RotuloMedido::esquecerTudo()
{
    guardadas().clear();
    g_calculadas = 0;
}

QSize RotuloMedido::lembrar(Pergunta pergunta,
                            int largura,
                            const std::function<QSize()> &calcular) const
{
    // A polish may change the font, as the label's own answers polish first.
    ensurePolished();
    const bool simples = textFormat() == Qt::PlainText
                         || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    // Selectable text is laid out by a text control of the label's own.
    const bool selecionavel
        = textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!simples || selecionavel || buddy()) {
        ++g_calculadas;
        return calcular();
    }
    const Chave chave{text(),
                      font(),
                      logicalDpiY(),
                      int(pergunta),
                      largura,
                      int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0),
                      indent(),
                      margin(),
                      frameWidth(),
                      int(layoutDirection()),
                      contentsMargins(),
                      minimumSize(),
                      maximumSize()};
    QHash<Chave, QSize> &tabela = guardadas();
    if (const auto it = tabela.constFind(chave); it != tabela.constEnd())
        return *it;
    ++g_calculadas;
    const QSize tamanho = calcular();
    if (tabela.size() >= kMaisGuardadas)
        tabela.clear();
    tabela.insert(chave, tamanho);
    return tamanho;
}

QSize RotuloMedido::sizeHint() const
{
    return lembrar(Pergunta::dica, 0, [this] { return QLabel::sizeHint(); });
}

QSize RotuloMedido::minimumSizeHint() const
{
    return lembrar(Pergunta::dicaMinima, 0, [this] { return QLabel::minimumSizeHint(); });
}

int RotuloMedido::heightForWidth(int largura) const
{
    return lembrar(Pergunta::alturaParaLargura,
                   largura,
                   [this, largura] { return QSize(0, QLabel::heightForWidth(largura)); })
        .height();
}
