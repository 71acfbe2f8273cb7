#include "gui/agents/CorpoDoPedidoDoAgente.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

using namespace CoresDoAgente;

LinhaOuColuna::LinhaOuColuna(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

LinhaOuColuna::~LinhaOuColuna()
{
    qDeleteAll(m_itens);
}

void LinhaOuColuna::addItem(QLayoutItem *item)
{
    m_itens.append(item);
}

QLayoutItem *LinhaOuColuna::takeAt(int index)
{
    if (index < 0 || index >= m_itens.size())
        return nullptr;
    return m_itens.takeAt(index);
}

int LinhaOuColuna::larguraDaLinha() const
{
    int largura = 0;
    for (const QLayoutItem *item : m_itens)
        largura += item->sizeHint().width();
    return largura + kEspacoNaLinha * int(qMax<qsizetype>(0, m_itens.size() - 1));
}

QSize LinhaOuColuna::sizeHint() const
{
    int altura = 0;
    for (const QLayoutItem *item : m_itens)
        altura = qMax(altura, item->sizeHint().height());
    return {larguraDaLinha(), altura};
}

QSize LinhaOuColuna::minimumSize() const
{
    int largura = 0;
    for (const QLayoutItem *item : m_itens)
        largura = qMax(largura, item->sizeHint().width());
    return {largura, heightForWidth(largura)};
}

int LinhaOuColuna::heightForWidth(int largura) const
{
    return arrumar(QRect(0, 0, largura, 0), false);
}

void LinhaOuColuna::setGeometry(const QRect &area)
{
    QLayout::setGeometry(area);
    m_emLinha = larguraDaLinha() <= area.width();
    arrumar(area, true);
}

int LinhaOuColuna::arrumar(const QRect &area, bool aplicar) const
{
    if (larguraDaLinha() <= area.width()) {
        const int altura = sizeHint().height();
        int x = area.x();
        for (QLayoutItem *item : m_itens) {
            const QSize tamanho = item->sizeHint();
            if (aplicar)
                item->setGeometry(
                    QRect(QPoint(x, area.y() + (altura - tamanho.height()) / 2), tamanho));
            x += tamanho.width() + kEspacoNaLinha;
        }
        return altura;
    }
    int y = area.y();
    for (QLayoutItem *item : m_itens) {
        const QSize tamanho = item->sizeHint();
        if (aplicar)
            item->setGeometry(QRect(QPoint(area.x(), y),
                                    QSize(qMin(tamanho.width(), area.width()), tamanho.height())));
        y += tamanho.height() + kEspacoNaColuna;
    }
    return qMax(0, y - area.y() - kEspacoNaColuna);
}

QString CorpoDoPedidoDoAgente::tituloDaOpcao(const PedidoDoAgente::Opcao &opcao)
{
    QString titulo = traduzido(opcao.rotulo);
    if (opcao.complemento)
        titulo += QStringLiteral(": ") + *opcao.complemento;
    return titulo;
}

CorpoDoPedidoDoAgente::CorpoDoPedidoDoAgente(
    PedidoDoAgente pedido,
    std::function<void()> aoAbrirTerminal,
    std::function<void(const PedidoDoAgente::Opcao &)> aoResponder,
    QWidget *parent)
    : QFrame(parent)
    , m_pedido(std::move(pedido))
    , m_aoAbrirTerminal(std::move(aoAbrirTerminal))
    , m_aoResponder(std::move(aoResponder))
{
    setObjectName(QStringLiteral("corpoDoPedido"));
    const QColor laranjaFundo = comOpacidade(laranja(), 0.09);
    const QColor laranjaBorda = comOpacidade(laranja(), 0.35);
    setStyleSheet(QStringLiteral("#corpoDoPedido { background: %1; border: 1px solid %2; "
                                 "border-radius: 10px; }")
                      .arg(laranjaFundo.name(QColor::HexArgb), laranjaBorda.name(QColor::HexArgb)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *pilha = Disposicao::emColuna(this, {12, 12, 12, 12}, 9);

    const bool permissao = m_pedido.tipo == PedidoDoAgente::Tipo::permissao;
    auto *titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("titulo"));
    auto *linha = Disposicao::emLinha(titulo, {}, 6);
    auto *mao = new QLabel(titulo);
    mao->setPixmap(SimbolosDaJanela::figura(
        QStringLiteral("hand.raised.fill"), laranja(), 14, devicePixelRatioF()));
    linha->addWidget(mao);
    auto *frase
        = new QLabel(permissao ? traduzido(QStringLiteral("O agente está pedindo permissão"))
                               : traduzido(QStringLiteral("O agente está perguntando")),
                     titulo);
    frase->setObjectName(QStringLiteral("frase"));
    frase->setFont(fonte(13, QFont::DemiBold));
    pintarTexto(frase, laranja());
    linha->addWidget(frase);
    linha->addStretch(1);
    pilha->addWidget(titulo);

    if (!permissao) {
        auto *pergunta = new QLabel(m_pedido.pergunta, this);
        pergunta->setObjectName(QStringLiteral("pergunta"));
        pergunta->setTextFormat(Qt::PlainText);
        pergunta->setFont(fonte(13));
        pergunta->setWordWrap(true);
        pilha->addWidget(pergunta);
    } else if (!m_pedido.assunto.isEmpty()) {
        auto *assunto = new QLabel(traduzido(m_pedido.assunto), this);
        assunto->setObjectName(QStringLiteral("assunto"));
        assunto->setTextFormat(Qt::PlainText);
        assunto->setFont(fonte(12));
        pintarTexto(assunto, secundaria(palette()));
        pilha->addWidget(assunto);
    }

    if (!m_pedido.detalhe.isEmpty()) {
        auto *detalhe = new QLabel(m_pedido.detalhe.join(QLatin1Char('\n')), this);
        detalhe->setObjectName(QStringLiteral("detalhe"));
        detalhe->setTextFormat(Qt::PlainText);
        detalhe->setFont(fonteFixa(11.5));
        detalhe->setWordWrap(true);
        detalhe->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detalhe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        detalhe->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        detalhe->setStyleSheet(
            QStringLiteral("#detalhe { background: %1; border-radius: 6px; padding: 8px; }")
                .arg(comOpacidade(palette().color(QPalette::WindowText), 0.06)
                         .name(QColor::HexArgb)));
        pilha->addWidget(detalhe);
    }

    auto *botoes = new QWidget(this);
    botoes->setObjectName(QStringLiteral("botoes"));
    m_disposicao = new LinhaOuColuna(botoes);
    const QString primeira = m_pedido.opcoes.isEmpty() ? QString() : m_pedido.opcoes.first().tecla;
    const QString vermelhoTexto = vermelho().name();
    const QString acentoFundo = acento(palette()).name();
    const QString acentoTexto = palette().color(QPalette::HighlightedText).name();
    for (const PedidoDoAgente::Opcao &opcao : std::as_const(m_pedido.opcoes)) {
        auto *botao = new QPushButton(tituloDaOpcao(opcao), botoes);
        botao->setObjectName(QStringLiteral("opcao-") + opcao.tecla);
        QString destaque = QStringLiteral("normal");
        if (opcao.tecla == primeira) {
            // The agent's own default: drawn as the one to press, even when it refuses.
            destaque = QStringLiteral("proeminente");
            botao->setDefault(true);
            botao->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; "
                                                "border-radius: 5px; padding: 4px 12px; }")
                                     .arg(acentoFundo, acentoTexto));
        } else if (opcao.nega) {
            destaque = QStringLiteral("vermelho");
            pintarTexto(botao, vermelho());
            botao->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(vermelhoTexto));
        }
        botao->setProperty("destaque", destaque);
        connect(botao, &QPushButton::clicked, this, [this, opcao] {
            if (m_aoResponder)
                m_aoResponder(opcao);
        });
        m_disposicao->addWidget(botao);
        m_botoes.append(botao);
    }
    m_terminal = new QPushButton(traduzido(QStringLiteral("Abrir no terminal")), botoes);
    m_terminal->setObjectName(QStringLiteral("terminal"));
    m_terminal->setFlat(true);
    m_terminal->setFont(fonte(12));
    connect(m_terminal, &QPushButton::clicked, this, [this] {
        if (m_aoAbrirTerminal)
            m_aoAbrirTerminal();
    });
    m_disposicao->addWidget(m_terminal);
    m_botoes.append(m_terminal);
    pilha->addWidget(botoes);
}
