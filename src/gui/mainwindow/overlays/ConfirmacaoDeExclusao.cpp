#include "gui/mainwindow/overlays/ConfirmacaoDeExclusao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kLarguraDaExclusao = 460;

} // namespace

QString ConfirmacaoDeExclusao::levando(int threads, int tarefas)
{
    QStringList partes;
    if (threads == 1)
        partes.append(traduzido(QStringLiteral("a thread dele")));
    else if (threads > 1)
        partes.append(::tr(QStringLiteral("as %@ threads dele"), QString::number(threads)));
    if (tarefas == 1)
        partes.append(traduzido(QStringLiteral("a tarefa da lista")));
    else if (tarefas > 1)
        partes.append(::tr(QStringLiteral("as %@ tarefas da lista"), QString::number(tarefas)));
    if (partes.isEmpty())
        return {};
    return ::tr(QStringLiteral(" e leva junto %@"), partes.join(traduzido(QStringLiteral(" e "))));
}

ConfirmacaoDeExclusao::ConfirmacaoDeExclusao(ModeloDoProjeto &modelo,
                                             const ListaDeProjetos::Resumo &projeto,
                                             double escala,
                                             QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("confirmacaoDeExclusao"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(this, QAccessible::Dialog, traduzido(QStringLiteral("Excluir")));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::opaco, this);
    m_cartao->setObjectName(QStringLiteral("cartao"));
    CardParts::sombrear(m_cartao);

    auto *coluna = Disposicao::emColuna(m_cartao, {20, 20, 20, 20}, 14);

    auto *cabeca = new QHBoxLayout;
    cabeca->setSpacing(9);
    cabeca->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("trash"), 14 * escala, CardParts::vermelho(), m_cartao));
    m_titulo = CardParts::rotulo(::tr(QStringLiteral("Excluir o projeto %@?"), projeto.nome),
                                 15 * escala,
                                 CardParts::tom(this, Tom::primario),
                                 m_cartao);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setFont(CardParts::fonte(this, 15 * escala, QFont::DemiBold));
    cabeca->addWidget(m_titulo, 1);
    coluna->addLayout(cabeca);

    auto *linhas = new QVBoxLayout;
    linhas->setSpacing(5);
    const QString fica
        = projeto.pasta.isEmpty()
              ? traduzido(
                  QStringLiteral("Nada é apagado em disco: o history.jsonl continua inteiro."))
              : ::tr(QStringLiteral("Nada é apagado em disco: a pasta %@, o .quenvar.json e o "
                                    "history.jsonl ficam como estão."),
                     projeto.pasta);
    m_oQueSai = CardParts::rotulo(
        ::tr(QStringLiteral("Ele sai da lista de projetos%@ — some do filtro, do seletor e das "
                            "sessões que o Relvo abre."),
             levando(int(modelo.threadsDoProjeto(projeto).size()),
                     modelo.tarefasDoProjeto(projeto))),
        12.5 * escala,
        CardParts::tom(this, Tom::secundario),
        m_cartao);
    m_oQueSai->setObjectName(QStringLiteral("oQueSai"));
    m_oQueFica
        = CardParts::rotulo(fica, 12.5 * escala, CardParts::tom(this, Tom::terciario), m_cartao);
    m_oQueFica->setObjectName(QStringLiteral("oQueFica"));
    for (QLabel *l : {m_oQueSai, m_oQueFica}) {
        l->setWordWrap(true);
        linhas->addWidget(l);
    }
    coluna->addLayout(linhas);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(10);
    botoes->addStretch(1);
    auto *cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), m_cartao);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    cancelar->setFocusPolicy(Qt::NoFocus);
    botoes->addWidget(cancelar);
    auto *dica = CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("d ou ⏎ exclui · esc cancela"))),
        11 * escala,
        CardParts::tom(this, Tom::terciario),
        m_cartao);
    dica->setObjectName(QStringLiteral("dica"));
    botoes->addWidget(dica);
    auto *excluir = new QPushButton(traduzido(QStringLiteral("Excluir")), m_cartao);
    excluir->setObjectName(QStringLiteral("excluir"));
    excluir->setDefault(true);
    excluir->setFocusPolicy(Qt::NoFocus);
    botoes->addWidget(excluir);
    coluna->addLayout(botoes);

    ModeloDoProjeto *m = &m_modelo;
    // Both close this card: not under the button's own handler.
    connect(cancelar, &QPushButton::clicked, this, [m] {
        QTimer::singleShot(0, m, [m] { m->setConfirmandoExclusaoDoProjeto(std::nullopt); });
    });
    connect(excluir, &QPushButton::clicked, this, [m] {
        QTimer::singleShot(0, m, [m] { m->excluirProjetoConfirmado(); });
    });
}

void ConfirmacaoDeExclusao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 89));
}

void ConfirmacaoDeExclusao::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    m_modelo.setConfirmandoExclusaoDoProjeto(std::nullopt);
}

void ConfirmacaoDeExclusao::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    CardParts::dimensionar(m_cartao, kLarguraDaExclusao);
    m_cartao->move((width() - m_cartao->width()) / 2, (height() - m_cartao->height()) / 2);
}
