#include "gui/projects/PecasDosEventos.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/calendar/VistaDosEventos.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/DestaqueDoSeletor.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/MenuDoEventoNoProjeto.h"
#include "gui/projects/SeletorDeProjetoDoEvento.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/FundoArredondado.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

namespace PecasDosEventos {

QLabel *sobrescrito(const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    QFont f = Composicao::fonte(10, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    rotulo->setFont(f);
    Composicao::pintarTexto(rotulo, Composicao::terciaria(rotulo->palette()));
    return rotulo;
}

QScrollArea *rolagem(int altura, QWidget *parent)
{
    auto *area = Disposicao::rolagem(parent);
    area->setObjectName(QStringLiteral("lista"));
    area->setFixedHeight(altura);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QLabel *vazio(const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setObjectName(QStringLiteral("vazio"));
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    rotulo->setMargin(6);
    rotulo->setFont(Composicao::fonte(11));
    Composicao::pintarTexto(rotulo, Composicao::terciaria(rotulo->palette()));
    return rotulo;
}

Composicao::LinhaDaLista *linha(QWidget *parent)
{
    auto *l = new Composicao::LinhaDaLista(parent);
    l->raio = 5;
    Disposicao::emLinha(l, {6, 4, 6, 4});
    return l;
}

FundoArredondado *caixaDeEventos(QWidget *lista, const QString &nome, QVBoxLayout *&pilha)
{
    auto *fora = Disposicao::emColuna(lista, {});
    auto *caixa = new FundoArredondado(
        {8,
         Composicao::comOpacidade(lista->palette().color(QPalette::WindowText), 0.04),
         {},
         {},
         false},
        lista);
    caixa->setObjectName(nome);
    fora->addWidget(caixa);
    pilha = Disposicao::emColuna(caixa, {10, 8, 10, 8}, 3);
    return caixa;
}

Composicao::LinhaDaLista *linhaDoEvento(int indice,
                                        QWidget *pai,
                                        std::function<void()> clicar,
                                        std::function<QMenu *()> menu,
                                        QHBoxLayout *&dentro)
{
    auto *linha = new Composicao::LinhaDaLista(pai);
    linha->setObjectName(QStringLiteral("evento-%1").arg(indice));
    linha->opacidadeDoDestaque = 0;
    linha->aoClicar = std::move(clicar);
    linha->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(linha,
                     &QWidget::customContextMenuRequested,
                     linha,
                     [menu = std::move(menu), linha](const QPoint &p) {
                         QMenu *aberto = menu();
                         aberto->setAttribute(Qt::WA_DeleteOnClose);
                         aberto->popup(linha->mapToGlobal(p));
                     });
    dentro = Disposicao::emLinha(linha, {}, 7);
    return linha;
}

RotuloCortado *tituloDoEvento(const QString &titulo, const QFont &fonte, QWidget *linha)
{
    auto *rotulo = new RotuloCortado(titulo, linha);
    rotulo->setObjectName(QStringLiteral("titulo"));
    // A long title is cut to the row; the whole one is at hand.
    rotulo->setToolTip(titulo);
    rotulo->setFont(fonte);
    return rotulo;
}

void esmaecer(QWidget *linha, qreal opacidade)
{
    auto *esmaecido = new QGraphicsOpacityEffect(linha);
    esmaecido->setOpacity(opacidade);
    linha->setGraphicsEffect(esmaecido);
}

void tituloDaAgenda(QHBoxLayout *cabeca, double escala, QWidget *parent)
{
    const QColor terciaria = Composicao::terciaria(parent->palette());
    cabeca->addWidget(
        new SimbolosDaJanela::Simbolo(QStringLiteral("calendar"), 9.5 * escala, terciaria, parent));
    auto *titulo = new QLabel(traduzido(QStringLiteral("AGENDA")), parent);
    titulo->setObjectName(QStringLiteral("tituloDaAgenda"));
    QFont f = EscalaDasTarefas::fonte(9.5, escala, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6 * escala);
    titulo->setFont(f);
    Composicao::pintarTexto(titulo, terciaria);
    cabeca->addWidget(titulo);
}

QHBoxLayout *rodape(const QString &dica, QPushButton **cancelar, QWidget *parent)
{
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(dica, parent);
    rotulo->setObjectName(QStringLiteral("dica"));
    rotulo->setFont(Composicao::fonte(10));
    Composicao::pintarTexto(rotulo, Composicao::terciaria(rotulo->palette()));
    // Where the keys' names run longer than the picker is wide, the hint takes a second line.
    rotulo->setWordWrap(true);
    linha->addWidget(rotulo, 1);
    auto *botao = new QPushButton(traduzido(QStringLiteral("Cancelar")), parent);
    botao->setObjectName(QStringLiteral("cancelar"));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setFont(Composicao::fonte(11));
    linha->addWidget(botao);
    *cancelar = botao;
    return linha;
}

} // namespace PecasDosEventos

AcoesDosEventos::AcoesDosEventos(EventosDosProjetos &ligacoes, QWidget *lista)
    : m_ligacoes(ligacoes)
    , m_lista(lista)
    , m_painel(new PainelModal(lista))
{}

void AcoesDosEventos::abrirPagina(const Evento &evento)
{
    const std::optional<QUrl> url = VistaDosEventos::endereco(evento);
    if (!url || DesktopOpener::open(*url) != DesktopOpener::Outcome::opened)
        Bipe::tocar();
}

QMenu *AcoesDosEventos::menu(const Evento *evento, QWidget *pai)
{
    auto *menu = new QMenu(pai);
    if (!evento)
        return menu;
    // The menu may outlive the list; the list owns this.
    QPointer<QWidget> lista = m_lista;
    MenuDoEventoNoProjeto::preencher(menu, *evento, m_ligacoes, [this, lista, e = *evento] {
        if (lista)
            ligar(e);
    });
    return menu;
}

void AcoesDosEventos::ligar(const Evento &evento)
{
    m_ligando = evento;
    QPointer<PainelModal> p(m_painel);
    m_painel->mostrar(new SeletorDeProjetoDoEvento(evento,
                                                   m_ligacoes,
                                                   [this, p] {
                                                       if (!p)
                                                           return;
                                                       m_ligando.reset();
                                                       p->fechar();
                                                   }),
                      m_lista ? m_lista->window() : nullptr);
}

QVBoxLayout *ListaDoSeletor::recomecar(const std::optional<QString> &vazio)
{
    if (QWidget *antigo = m_rolagem->takeWidget())
        antigo->deleteLater();
    m_conteudo = new QWidget;
    auto *coluna = Disposicao::emColuna(m_conteudo, {}, 0);
    m_linhas.clear();
    m_vazio = nullptr;
    if (vazio) {
        m_vazio = PecasDosEventos::vazio(*vazio, m_conteudo);
        coluna->addWidget(m_vazio);
    }
    return coluna;
}

void ListaDoSeletor::acrescentar(Composicao::LinhaDaLista *linha)
{
    m_conteudo->layout()->addWidget(linha);
    m_linhas.append(linha);
}

void ListaDoSeletor::mostrar(std::optional<int> destacado)
{
    static_cast<QVBoxLayout *>(m_conteudo->layout())->addStretch(1);
    m_rolagem->setWidget(m_conteudo);
    setDestacado(destacado.value_or(m_destacado));
}

void ListaDoSeletor::setDestacado(int destacado)
{
    m_destacado = destacado;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        m_linhas.at(i)->setDestacada(i == m_destacado);
    if (m_destacado >= 0 && m_destacado < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas.at(m_destacado), 0, 0);
}

bool ListaDoSeletor::tecla(const QKeyEvent *evento,
                           qsizetype total,
                           const std::function<void(int)> &escolher,
                           const std::function<void()> &fechar)
{
    switch (evento->key()) {
    case Qt::Key_Down:
        setDestacado(DestaqueDoSeletor::descer(m_destacado, total));
        return true;
    case Qt::Key_Up:
        setDestacado(DestaqueDoSeletor::subir(m_destacado));
        return true;
    case Qt::Key_Escape:
        fechar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        escolher(m_destacado);
        return true;
    default:
        return false;
    }
}
