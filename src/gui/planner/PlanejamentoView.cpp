#include "gui/planner/PlanejamentoView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/planner/ConfirmarApagar.h"
#include "gui/planner/FolhaDoPlanejamento.h"
#include "gui/planner/GradeDoDiaView.h"
#include "gui/planner/ListaDoPlanejamento.h"
#include "gui/planner/NovoEventoNaAgenda.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/planner/SincroniaDoPlano.h"
#include "gui/projects/SeletorDeProjetoDoEvento.h"
#include "gui/tasks/AdiarTarefa.h"
#include "gui/tasks/MigrarTarefa.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/Tecla.h"

namespace {

// "Resetar o plano do dia?": Return resets, Escape keeps the plan.
class ConfirmarReset final : public FolhaDoPlanejamento
{
public:
    ConfirmarReset(std::function<void()> resetar, std::function<void()> cancelar, QWidget *parent)
        : FolhaDoPlanejamento(parent)
        , m_resetar(std::move(resetar))
        , m_cancelar(std::move(cancelar))
    {
        setObjectName(QStringLiteral("confirmarReset"));
        setFixedWidth(400);
        auto *coluna = Disposicao::emColuna(this, {20, 28, 20, 20}, 12);
        coluna->addWidget(titulo(traduzido(QStringLiteral("Resetar o plano do dia?"))));
        auto *texto = CardParts::rotulo(
            traduzido(QStringLiteral(
                "Tudo sai da grade, os itens criados só no plano são apagados e os de \"não vou "
                "fazer hoje\" voltam para a lista. As tarefas e a agenda não mudam.")),
            12,
            palette().color(QPalette::WindowText),
            this);
        texto->setWordWrap(true);
        coluna->addWidget(texto);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch(1);
        auto *botaoCancelar
            = botao(traduzido(QStringLiteral("Cancelar")), QStringLiteral("cancelar"));
        connect(botaoCancelar, &QPushButton::clicked, this, [this] { m_cancelar(); });
        botoes->addWidget(botaoCancelar);
        auto *botaoResetar
            = botao(traduzido(QStringLiteral("Resetar")), QStringLiteral("resetar"), true);
        connect(botaoResetar, &QPushButton::clicked, this, [this] { m_resetar(); });
        botoes->addWidget(botaoResetar);
        coluna->addLayout(botoes);
    }

private:
    void confirmar() override { m_resetar(); }
    void fechar() override { m_cancelar(); }

    std::function<void()> m_resetar;
    std::function<void()> m_cancelar;
};

QPushButton *botaoPequeno(const QString &texto, const QString &dica, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(CardParts::fonte(parent, 11));
    return b;
}

} // namespace

PlanejamentoView::PlanejamentoView(PlanejamentoModelo &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_painel(new PainelModal(this))
    , m_paineis(*m_painel)
{
    setObjectName(QStringLiteral("planejamentoView"));
    // It holds the keyboard for the list and the grid, whose current rows are its own.
    setFocusPolicy(Qt::StrongFocus);
    PapelAcessivel::definir(
        this, QAccessible::Form, traduzido(QStringLiteral("Planejamento do dia")));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    auto *coluna = Disposicao::emColuna(this, {}, 0);
    m_avisoDoArquivo = CardParts::rotulo(QString(), 12, PecasDoPlanejamento::vermelho(), this);
    m_avisoDoArquivo->setObjectName(QStringLiteral("avisoDoArquivo"));
    m_avisoDoArquivo->setTextFormat(Qt::PlainText);
    m_avisoDoArquivo->setWordWrap(true);
    m_avisoDoArquivo->setContentsMargins(16, 8, 16, 8);
    m_avisoDoArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_avisoDoArquivo->setVisible(false);
    coluna->addWidget(m_avisoDoArquivo);
    auto *colunas = new QHBoxLayout;
    colunas->setSpacing(0);
    m_lista = new ListaDoPlanejamento(modelo, this);
    m_lista->setFixedWidth(330);
    m_lista->setFocusPolicy(Qt::NoFocus);
    colunas->addWidget(m_lista);
    auto *divisor = new LinhaEmFaixas(this);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFrameShadow(QFrame::Plain);
    divisor->setFixedWidth(1);
    divisor->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(CardParts::comOpacidade(palette().color(QPalette::WindowText), 0.12)
                     .name(QColor::HexArgb)));
    colunas->addWidget(divisor);
    m_grade = new GradeDoDiaView(modelo, EventosDosProjetos::shared(), this);
    colunas->addWidget(m_grade, 1);
    coluna->addLayout(colunas, 1);
    coluna->addWidget(CardParts::divisor(this));

    auto *barra = Disposicao::emLinha(nullptr, {16, 8, 16, 8}, 10);
    // The hints give way to the buttons beside them, cut with "…" and whole in the tool-tip.
    m_dica = new RotuloCortado(QString(), this);
    m_dica->setFont(CardParts::fonte(this, 11));
    CardParts::pintar(m_dica, PecasDoPlanejamento::secundaria(this));
    m_dica->setObjectName(QStringLiteral("dica"));
    barra->addWidget(m_dica, 1);
    m_sincronizar = botaoPequeno(
        QString(),
        traduzido(QStringLiteral("Manda para a agenda do Google o que mudou no plano (S)")),
        this);
    m_sincronizar->setObjectName(QStringLiteral("sincronizar"));
    m_sincronizar->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("arrow.triangle.2.circlepath"), PecasDoPlanejamento::secundaria(this), 12));
    connect(
        m_sincronizar, &QPushButton::clicked, this, [this] { m_modelo.setSincronizando(true); });
    barra->addWidget(m_sincronizar);
    m_resetar = botaoPequeno(
        traduzido(QStringLiteral("Resetar plano")),
        traduzido(QStringLiteral("Recomeça o plano do dia do zero — tarefas e agenda não mudam")),
        this);
    m_resetar->setObjectName(QStringLiteral("resetar"));
    connect(m_resetar, &QPushButton::clicked, this, [this] { setConfirmandoReset(true); });
    barra->addWidget(m_resetar);
    coluna->addLayout(barra);

    m_criandoItemVisto = modelo.criandoItem();
    connect(&m_modelo, &PlanejamentoModelo::mudou, this, &PlanejamentoView::atualizar);
    qApp->installEventFilter(this);
    atualizar();
}

PlanejamentoView::~PlanejamentoView()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString PlanejamentoView::dica(const PlanejamentoModelo &modelo)
{
    QString texto;
    if (modelo.colocando())
        texto = QStringLiteral("j k meia hora · ⇧J ⇧K uma hora · ⏎ põe aqui · esc desiste");
    else if (modelo.editandoDuracao())
        texto = QStringLiteral("duração: j +15 min · k −15 min · ⇧J ⇧K move · e de novo abre a "
                               "edição · ⏎ ou esc termina");
    else if (modelo.foco() == PlanejamentoModelo::Foco::grade)
        texto = QStringLiteral(
            "j k anda nos blocos · . ações do item · ⏎ muda o horário · ⇧J ⇧K move meia hora · "
            "⇧L ⇧H aumenta e diminui · e duração · espaço feita · m migra · n evento novo · a "
            "lança na agenda · p agenda pessoal/trabalho · dd apaga · S sincroniza · ⇧P projeto "
            "do evento · x tira do horário (evento: sai do plano) · ⇥ lista");
    else
        texto = QStringLiteral(
            "j k anda · ⏎ escolhe o horário · n item novo · espaço feita · p adia · m migra · x "
            "não vou fazer hoje (ou resgata) · f mostra os de fora · dd apaga item do plano · ⇥ "
            "grade");
    return NomesDasTeclas::naTela(traduzido(texto));
}

void PlanejamentoView::setConfirmandoReset(bool aberto)
{
    if (m_confirmandoReset == aberto)
        return;
    m_confirmandoReset = aberto;
    acompanharPaineis();
}

void PlanejamentoView::atualizar()
{
    m_dica->setText(dica(m_modelo));
    m_dica->setToolTip(m_dica->text());
    m_avisoDoArquivo->setText(m_modelo.avisoDoArquivo().value_or(QString()));
    m_avisoDoArquivo->setVisible(m_modelo.avisoDoArquivo().has_value());
    const int aSincronizar = int(m_modelo.aSincronizar().size());
    m_sincronizar->setVisible(aSincronizar > 0);
    m_sincronizar->setText(::tr("Sincronizar (%@)", QString::number(aSincronizar)));
    acompanharPaineis();
    const bool criando = m_modelo.criandoItem();
    if (m_criandoItemVisto && !criando)
        setFocus(Qt::OtherFocusReason);
    m_criandoItemVisto = criando;
}

QWidget *PlanejamentoView::criarPainel(const QString &qual)
{
    const QPointer<PlanejamentoModelo> modelo(&m_modelo);
    if (qual == QLatin1String("reset"))
        return new ConfirmarReset(
            [this] {
                m_modelo.resetar();
                setConfirmandoReset(false);
            },
            [this] { setConfirmandoReset(false); },
            nullptr);
    if (qual == QLatin1String("projeto"))
        return new SeletorDeProjetoDoEvento(
            *m_modelo.ligandoEvento(), EventosDosProjetos::shared(), [modelo] {
                if (modelo)
                    modelo->setLigandoEvento(std::nullopt);
            });
    if (qual == QLatin1String("evento"))
        return new NovoEventoNaAgenda(m_modelo, *m_modelo.novoEvento());
    if (qual == QLatin1String("adiar"))
        return new AdiarTarefa(m_modelo, *m_modelo.adiando(), [modelo] {
            return modelo ? modelo->agora() : QDateTime::currentDateTime();
        });
    if (qual == QLatin1String("migrar"))
        return new MigrarTarefa(m_modelo, *m_modelo.migrando());
    if (qual == QLatin1String("sincronia"))
        return new SincroniaDoPlano(m_modelo);
    if (qual == QLatin1String("apagar"))
        return new ConfirmarApagar(m_modelo, *m_modelo.apagando());
    return nullptr;
}

void PlanejamentoView::acompanharPaineis()
{
    // The first value set, in the order the panels are attached, is the one shown.
    QString qual;
    QString identidade;
    if (m_confirmandoReset) {
        qual = QStringLiteral("reset");
        identidade = qual;
    } else if (const auto &e = m_modelo.ligandoEvento()) {
        qual = QStringLiteral("projeto");
        identidade = qual + e->id;
    } else if (const auto &r = m_modelo.novoEvento()) {
        qual = QStringLiteral("evento");
        identidade = qual + r->id.toString();
    } else if (const auto id = m_modelo.adiando()) {
        qual = QStringLiteral("adiar");
        identidade = qual + *id;
    } else if (const auto id = m_modelo.migrando()) {
        qual = QStringLiteral("migrar");
        identidade = qual + *id;
    } else if (m_modelo.sincronizando()) {
        qual = QStringLiteral("sincronia");
        identidade = qual;
    } else if (const auto &id = m_modelo.apagando()) {
        qual = QStringLiteral("apagar");
        identidade = qual + *id;
    }
    if (m_paineis.trocar(
            qual, identidade, [this, &qual] { return criarPainel(qual); }, window())
        == PainelDaVez::Troca::fechou) {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
}

bool PlanejamentoView::tratar(const Tecla &tecla)
{
    return m_modelo.tecla(tecla, Teclas::campoDeTextoComFoco());
}

bool PlanejamentoView::eventFilter(QObject *objeto, QEvent *evento)
{
    QWidget *janela = window();
    const std::optional<Tecla> tecla = Teclas::daJanela(objeto, evento, janela);
    if (!tecla)
        return false;
    if (!Teclas::primeiroAlvo(objeto, janela))
        return false;
    return tratar(*tecla);
}

void PlanejamentoView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void PlanejamentoView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}
