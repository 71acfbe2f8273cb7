#include "gui/projects/AgendaDoProjeto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "base/calendar/VistaDosEventos.h"
#include "base/config/Traducao.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/calendar/RespostaDoEvento.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/PecasDosEventos.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/FundoArredondado.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

// Today and the seven days after it.
constexpr int kDiasPedidos = 8;

} // namespace

AgendaDoProjeto::AgendaDoProjeto(AgendaDoGoogle &agenda,
                                 EventosDosProjetos &ligacoes,
                                 double escala,
                                 std::function<QDateTime()> agora,
                                 QWidget *parent)
    : ListaDeEventos(ligacoes, parent)
    , m_agenda(agenda)
    , m_ligacoes(ligacoes)
    , m_escala(escala)
    , m_agora(std::move(agora))
{
    setObjectName(QStringLiteral("agendaDoProjeto"));
    m_cartao = PecasDosEventos::caixaDeEventos(this, QStringLiteral("cartao"), m_pilha);

    auto *cabeca = Disposicao::emLinha(nullptr, {0, 0, 0, 2}, 5);
    PecasDosEventos::tituloDaAgenda(cabeca, escala, m_cartao);
    cabeca->addStretch(1);
    m_pilha->addLayout(cabeca);
    m_cartao->hide();

    connect(&m_agenda, &AgendaDoGoogle::diasMudaram, this, &AgendaDoProjeto::atualizar);
    connect(&m_ligacoes, &EventosDosProjetos::mudou, this, &AgendaDoProjeto::atualizar);
}

AgendaDoProjeto::~AgendaDoProjeto() = default;

void AgendaDoProjeto::setProjeto(const QString &projeto)
{
    if (projeto == m_projeto)
        return;
    m_projeto = projeto;
    pedir();
    atualizar();
}

void AgendaDoProjeto::pedir()
{
    if (m_projeto.isEmpty())
        return;
    const QDate hoje = m_agora().toLocalTime().date();
    for (int i = 0; i < kDiasPedidos; ++i) {
        const QDate dia = hoje.addDays(i);
        if (dia.isValid())
            m_agenda.pedir(dia.startOfDay(), false);
    }
}

void AgendaDoProjeto::atualizar()
{
    const QList<Evento> eventos
        = m_projeto.isEmpty() ? QList<Evento>() : m_ligacoes.eventos(m_projeto, m_agora());
    // "hoje" turns into a date at midnight even when nothing else changed.
    const QDate hoje = m_agora().toLocalTime().date();
    if (eventos == m_eventos && (eventos.isEmpty() || linhas().size() == eventos.size())
        && property("dia").toDate() == hoje)
        return;
    setProperty("dia", hoje);
    m_eventos = eventos;
    montar();
}

void AgendaDoProjeto::montar()
{
    // An old line may be handling its own click.
    if (m_corpo)
        m_corpo->deleteLater();
    esquecerLinhas();
    m_corpo = new QWidget(m_cartao);
    auto *coluna = Disposicao::emColuna(m_corpo, {}, 3);
    const QDateTime agora = m_agora();
    const QColor secundaria = Composicao::secundaria(palette());
    for (qsizetype i = 0; i < m_eventos.size(); ++i) {
        const Evento &e = m_eventos.at(i);
        QHBoxLayout *dentro = nullptr;
        auto *linha = novaLinha(int(i), m_corpo, dentro);
        linha->setToolTip(VistaDosEventos::ajuda(e));
        auto *quando = new QLabel(VistaDosEventos::quando(e, agora), linha);
        quando->setObjectName(QStringLiteral("quando"));
        quando->setFont(EscalaDasTarefas::fonte(10.5, m_escala, QFont::Normal, true));
        quando->setMinimumWidth(EscalaDasTarefas::px(92 * m_escala));
        Composicao::pintarTexto(quando, secundaria);
        dentro->addWidget(quando);
        if (QWidget *resposta = RespostaDoEvento::criar(e, linha))
            dentro->addWidget(resposta);
        QFont f = EscalaDasTarefas::fonte(12, m_escala);
        const bool recusado = VistaDosEventos::recusado(e);
        f.setStrikeOut(recusado);
        dentro->addWidget(PecasDosEventos::tituloDoEvento(e.titulo(), f, linha), 1);
        if (recusado)
            PecasDosEventos::esmaecer(linha, 0.45);
        coluna->addWidget(linha);
    }
    m_pilha->addWidget(m_corpo);
    m_cartao->setVisible(!m_eventos.isEmpty());
    updateGeometry();
    emit alturaMudou();
}

int AgendaDoProjeto::heightForWidth(int) const
{
    return m_eventos.isEmpty() ? 0 : layout()->totalSizeHint().height();
}

QSize AgendaDoProjeto::sizeHint() const
{
    return m_eventos.isEmpty() ? QSize(0, 0) : layout()->totalSizeHint();
}

const AgendaDoProjeto::Evento *AgendaDoProjeto::evento(int linha) const
{
    return linha >= 0 && linha < m_eventos.size() ? &m_eventos.at(linha) : nullptr;
}
