#include "gui/projects/PecasDosEventos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/calendar/VistaDosEventos.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/mainwindow/overlays/PainelModal.h"
#include "gui/projects/MenuDoEventoNoProjeto.h"
#include "gui/projects/SeletorDeProjetoDoEvento.h"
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
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("lista"));
    area->setFixedHeight(altura);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    auto *dentro = new QHBoxLayout(l);
    dentro->setContentsMargins(6, 4, 6, 4);
    return l;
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

void abrirPagina(const AgendaDoGoogle::Evento &evento)
{
    const std::optional<QUrl> url = VistaDosEventos::endereco(evento);
    if (!url || DesktopOpener::open(*url) != DesktopOpener::Outcome::opened)
        Bipe::tocar();
}

QMenu *menuDoEvento(const AgendaDoGoogle::Evento &evento,
                    EventosDosProjetos &ligacoes,
                    std::function<void(const AgendaDoGoogle::Evento &)> ligar,
                    QWidget *pai)
{
    auto *menu = new QMenu(pai);
    MenuDoEventoNoProjeto::preencher(
        menu, evento, ligacoes, [ligar = std::move(ligar), evento] { ligar(evento); });
    return menu;
}

void mostrarSeletorDoProjeto(PainelModal &painel,
                             const AgendaDoGoogle::Evento &evento,
                             EventosDosProjetos &ligacoes,
                             std::function<void()> aoFechar,
                             QWidget *janela)
{
    QPointer<PainelModal> p(&painel);
    painel.mostrar(new SeletorDeProjetoDoEvento(evento,
                                                ligacoes,
                                                [p, aoFechar = std::move(aoFechar)] {
                                                    if (!p)
                                                        return;
                                                    aoFechar();
                                                    p->fechar();
                                                }),
                   janela);
}

} // namespace PecasDosEventos
