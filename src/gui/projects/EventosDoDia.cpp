#include "gui/projects/EventosDoDia.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/PecasDosEventos.h"
#include "gui/projects/ProjetoDoEvento.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/FundoArredondado.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

EventosDoDia::EventosDoDia(const QDate &dia, double escala, QWidget *parent)
    : EventosDoDia(
        AgendaDoGoogle::shared(),
        EventosDosProjetos::shared(),
        dia,
        escala,
        [] { return QDateTime::currentDateTime(); },
        parent)
{}

EventosDoDia::EventosDoDia(AgendaDoGoogle &agenda,
                           EventosDosProjetos &projetos,
                           const QDate &dia,
                           double escala,
                           std::function<QDateTime()> agora,
                           QWidget *parent)
    : ListaDeEventos(projetos, parent)
    , m_agenda(agenda)
    , m_projetos(projetos)
    , m_dia(dia)
    , m_escala(escala)
    , m_agora(std::move(agora))
    , m_relogio(new QTimer(this))
{
    setObjectName(QStringLiteral("eventosDoDia"));
    m_caixa = PecasDosEventos::caixaDeEventos(this, QStringLiteral("caixa"), m_pilha);

    m_cabeca = new QWidget(m_caixa);
    m_cabeca->setObjectName(QStringLiteral("cabecalho"));
    auto *cabeca = Disposicao::emLinha(m_cabeca, {}, 5);
    PecasDosEventos::tituloDaAgenda(cabeca, escala, m_cabeca);
    const QColor terciaria = Composicao::terciaria(palette());
    m_aviso = new RotuloCortado(QString(), m_cabeca);
    m_aviso->setObjectName(QStringLiteral("aviso"));
    m_aviso->setFont(EscalaDasTarefas::fonte(9.5, escala));
    Composicao::pintarTexto(m_aviso, terciaria);
    cabeca->addWidget(m_aviso, 1);
    cabeca->addStretch(0);
    m_botao = new QToolButton(m_cabeca);
    m_botao->setObjectName(QStringLiteral("passados"));
    m_botao->setAutoRaise(true);
    m_botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_botao->setFont(EscalaDasTarefas::fonte(9.5, escala));
    m_botao->setCursor(Qt::PointingHandCursor);
    m_botao->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    connect(m_botao, &QToolButton::clicked, this, [] {
        MostraPassados &p = MostraPassados::shared();
        p.setValor(!p.valor());
    });
    cabeca->addWidget(m_botao);
    m_pilha->addWidget(m_cabeca);

    m_relogio->setSingleShot(true);
    connect(m_relogio, &QTimer::timeout, this, [this] {
        redesenhar();
        armarRelogio();
    });
    connect(&m_agenda, &AgendaDoGoogle::diasMudaram, this, &EventosDoDia::redesenhar);
    connect(&m_agenda, &AgendaDoGoogle::falhasMudaram, this, &EventosDoDia::redesenhar);
    connect(&m_projetos, &EventosDosProjetos::mudou, this, &EventosDoDia::redesenhar);
    connect(&MostraPassados::shared(), &MostraPassados::mudou, this, &EventosDoDia::redesenhar);
    redesenhar();
    armarRelogio();
}

EventosDoDia::~EventosDoDia() = default;

void EventosDoDia::setDia(const QDate &dia)
{
    if (dia == m_dia)
        return;
    m_dia = dia;
    pedir();
    redesenhar();
}

void EventosDoDia::pedir()
{
    if (m_dia.isValid())
        m_agenda.pedir(m_dia.startOfDay(), false);
}

void EventosDoDia::armarRelogio()
{
    const QDateTime agora = m_agora();
    const qint64 ms = agora.msecsTo(ListaDoDia::proximoMinuto(agora));
    m_relogio->start(int(std::clamp<qint64>(ms, 1, 60000)));
}

void EventosDoDia::redesenhar()
{
    const QDateTime momento = m_dia.startOfDay();
    m_conteudo = ListaDoDia::montar(m_agenda.eventos(momento),
                                    m_agenda.falha(momento),
                                    m_agora(),
                                    MostraPassados::shared().valor());
    // An old row may be handling its own click: out of sight now, gone later.
    if (m_corpo) {
        m_corpo->hide();
        m_pilha->removeWidget(m_corpo);
        m_corpo->deleteLater();
    }
    esquecerLinhas();
    m_corpo = new QWidget(m_caixa);
    m_corpo->setObjectName(QStringLiteral("linhas"));
    auto *coluna = Disposicao::emColuna(m_corpo, {}, 3);
    for (qsizetype i = 0; i < m_conteudo.linhas.size(); ++i)
        coluna->addWidget(montarLinha(m_conteudo.linhas.at(i), int(i), m_corpo));
    m_pilha->addWidget(m_corpo);
    const bool semLinhas = linhas().isEmpty();
    m_corpo->setVisible(!semLinhas);
    m_pilha->setSpacing(semLinhas ? 0 : 3);
    m_cabeca->layout()->setContentsMargins(0, 0, 0, semLinhas ? 0 : 2);

    m_aviso->setText(NomesDasTeclas::naTela(m_conteudo.aviso.value_or(QString())));
    m_aviso->setVisible(m_conteudo.aviso.has_value());
    const bool mostra = MostraPassados::shared().valor();
    m_botao->setVisible(m_conteudo.passados > 0);
    m_botao->setText(ListaDoDia::textoDoBotao(m_conteudo.passados, mostra));
    m_botao->setToolTip(ListaDoDia::dicaDoBotao(mostra));
    m_botao->setIcon(Composicao::icone(mostra ? QStringLiteral("eye.slash")
                                              : QStringLiteral("clock.arrow.circlepath"),
                                       9.5 * m_escala,
                                       Composicao::terciaria(palette())));
    m_caixa->setVisible(m_conteudo.visivel);
    updateGeometry();
    emit alturaMudou();
}

QWidget *EventosDoDia::montarLinha(const ListaDoDia::Linha &l, int indice, QWidget *pai)
{
    QHBoxLayout *dentro = nullptr;
    auto *linha = novaLinha(indice, pai, dentro);
    if (!l.dica.isEmpty())
        linha->setToolTip(l.dica);

    auto *hora = new QLabel(l.hora, linha);
    hora->setObjectName(QStringLiteral("hora"));
    hora->setFont(EscalaDasTarefas::fonte(10.5, m_escala, QFont::Normal, true));
    hora->setMinimumWidth(EscalaDasTarefas::px(78 * m_escala));
    Composicao::pintarTexto(
        hora,
        l.acontecendo ? Contraste::legivel(palette().color(QPalette::Highlight), palette())
                      : Composicao::secundaria(palette()));
    dentro->addWidget(hora, 0, Qt::AlignBaseline);

    auto *marca = new QLabel(l.marca, linha);
    marca->setObjectName(QStringLiteral("marca"));
    marca->setFont(EscalaDasTarefas::fonte(10.5, m_escala));
    Composicao::pintarTexto(marca, Composicao::terciaria(palette()));
    dentro->addWidget(marca, 0, Qt::AlignBaseline);

    QFont f
        = EscalaDasTarefas::fonte(12, m_escala, l.acontecendo ? QFont::DemiBold : QFont::Normal);
    f.setStrikeOut(l.recusado);
    dentro->addWidget(
        PecasDosEventos::tituloDoEvento(l.evento.titulo(), f, linha), 1, Qt::AlignBaseline);

    if (const std::optional<QString> projeto = m_projetos.projeto(l.evento)) {
        auto *selo = new ProjetoDoEvento(*projeto, 9.5 * m_escala, linha);
        selo->setObjectName(QStringLiteral("projeto"));
        dentro->addWidget(selo, 0, Qt::AlignVCenter);
    }
    dentro->addStretch(0);
    // The calendar's mark is an icon or a bullet: not read.
    QStringList partes{l.hora, l.evento.titulo()};
    if (const std::optional<QString> projeto = m_projetos.projeto(l.evento))
        partes << *projeto;
    partes.removeAll(QString());
    // A click opens the event's page: an item of the day's list to a screen reader.
    PapelAcessivel::definir(linha, QAccessible::ListItem, partes.join(QStringLiteral(", ")));

    if (l.esmaecida())
        PecasDosEventos::esmaecer(linha, l.opacidade());
    return linha;
}

QSize EventosDoDia::sizeHint() const
{
    return m_conteudo.visivel ? layout()->totalSizeHint() : QSize(0, 0);
}

const EventosDoDia::Evento *EventosDoDia::evento(int linha) const
{
    return linha >= 0 && linha < m_conteudo.linhas.size() ? &m_conteudo.linhas.at(linha).evento
                                                          : nullptr;
}
