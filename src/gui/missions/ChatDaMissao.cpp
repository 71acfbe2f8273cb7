#include "gui/missions/ChatDaMissao.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/missions/ConversaDaMissao.h"
#include "gui/missions/PecasDoTobrin.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

using namespace PecasDoTobrin;

ChatDaMissao::ChatDaMissao(const QString &missaoId,
                           const QString &nome,
                           PendenciasDoTobrin &modelo,
                           QWidget *parent)
    : QWidget(parent)
    , m_conversa(new ConversaDaMissao(modelo, missaoId, nome, this))
{
    setObjectName(QStringLiteral("chatDaMissao"));
    auto *v = Disposicao::emColuna(this, {14, 10, 14, 10}, 8);
    m_linhas = Disposicao::emColuna(nullptr, {});
    v->addLayout(m_linhas);

    auto *entrada = new QHBoxLayout;
    entrada->setSpacing(8);
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("campoDaPergunta"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("Pergunte sobre a pesquisa…")));
    m_campo->setFont(CardParts::fonte(this, 12));
    entrada->addWidget(m_campo, 1);
    m_perguntar = botao(traduzido(QStringLiteral("Perguntar")), this);
    m_perguntar->setObjectName(QStringLiteral("perguntar"));
    entrada->addWidget(m_perguntar);
    m_nova = botao(traduzido(QStringLiteral("Nova conversa")), this);
    m_nova->setObjectName(QStringLiteral("novaConversa"));
    m_nova->setToolTip(traduzido(QStringLiteral(
        "Limpa esta conversa e começa outra; a anterior fica guardada no Orvessa.")));
    entrada->addWidget(m_nova);
    v->addLayout(entrada);

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_conversa->setTexto(t);
    });
    connect(m_campo, &QLineEdit::returnPressed, this, [this] { m_conversa->enviar(); });
    connect(m_perguntar, &QAbstractButton::clicked, this, [this] { m_conversa->enviar(); });
    connect(m_nova, &QAbstractButton::clicked, this, [this] { m_conversa->novaConversa(); });
    connect(m_conversa, &ConversaDaMissao::mudou, this, [this] { redesenhar(); });
    redesenhar();
}

void ChatDaMissao::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_aberto)
        return;
    m_aberto = true;
    m_campo->setFocus(Qt::OtherFocusReason);
    m_conversa->abrir();
}

QWidget *ChatDaMissao::bolha(const RegistrosDoTobrin::MensagemDoChat &mensagem, QWidget *pai) const
{
    const bool minha = mensagem.de == u"halvorn";
    auto *linha = new QWidget(pai);
    linha->setObjectName(minha ? QStringLiteral("linhaMinha") : QStringLiteral("linhaDoTobrin"));
    auto *h = Disposicao::emLinha(linha, {}, 0);
    auto *caixa = new Caixa(9, minha ? destaque(0.16) : primario(0.06), nullptr, linha);
    auto *dentro = Disposicao::emLinha(caixa, {10, 6, 10, 6});
    auto *texto = new TextoDoTobrin(mensagem.texto, 13, QFont::Normal, primario(), caixa);
    texto->setObjectName(QStringLiteral("textoDaBolha"));
    dentro->addWidget(texto);
    if (minha) {
        h->addSpacing(40);
        h->addStretch(1);
        h->addWidget(caixa, 0);
    } else {
        h->addWidget(caixa, 0);
        h->addStretch(1);
        h->addSpacing(40);
    }
    return linha;
}

void ChatDaMissao::redesenhar()
{
    const ConversaDaMissao &c = *m_conversa;
    // Typing changes only the field and the buttons: the lines stay as drawn.
    const Desenho agora{c.mensagens(), c.pensando(), c.erro()};
    if (m_conteudo && agora == m_desenhado) {
        atualizarEntrada();
        return;
    }
    m_desenhado = agora;
    descartar(m_linhas, m_conteudo);
    QVBoxLayout *v = coluna(m_conteudo, this, 8);
    if (c.mensagens().isEmpty() && !c.pensando()) {
        auto *intro = new Rotulo(
            ::tr(QStringLiteral(
                     "Pergunte qualquer coisa sobre \"%@\": preços, condições, quem disse o quê. "
                     "O Tobrin responde com o que está nas conversas; nada é enviado a ninguém."),
                 c.nome()),
            12.5,
            QFont::Normal,
            secundario(),
            m_conteudo);
        intro->setObjectName(QStringLiteral("introducao"));
        intro->setWordWrap(true);
        v->addWidget(intro);
    }
    for (const auto &m : c.mensagens())
        v->addWidget(bolha(m, m_conteudo));
    if (c.pensando()) {
        auto *lendo = new QWidget(m_conteudo);
        lendo->setObjectName(QStringLiteral("pensando"));
        auto *h = Disposicao::emLinha(lendo, {}, 6);
        auto *giro = new QProgressBar(lendo);
        giro->setRange(0, 0);
        giro->setTextVisible(false);
        giro->setFixedSize(28, 6);
        h->addWidget(giro);
        h->addWidget(new Rotulo(traduzido(QStringLiteral("O Tobrin está lendo a pesquisa…")),
                                12.5,
                                QFont::Normal,
                                secundario(),
                                lendo));
        h->addStretch(1);
        v->addWidget(lendo);
    }
    if (c.erro())
        v->addWidget(aviso(*c.erro(), true, 12.5, m_conteudo, true));
    m_linhas->addWidget(m_conteudo);
    m_conteudo->show();
    atualizarEntrada();
}

void ChatDaMissao::atualizarEntrada()
{
    const ConversaDaMissao &c = *m_conversa;
    if (m_campo->text() != c.texto())
        m_campo->setText(c.texto());
    m_perguntar->setEnabled(c.podePerguntar());
    m_nova->setVisible(!c.mensagens().isEmpty());
    m_nova->setEnabled(!c.pensando());
}
