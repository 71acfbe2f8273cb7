#include "gui/mainwindow/list/AcessoRapido.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "base/config/Traducao.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/widgets/BotaoDeConteudo.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/EspacoDosAcentos.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/RotuloMedido.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/BootClockTimer.h"
#include "platform/UserDefaults.h"

using CardParts::Tom;

namespace {

const QString kChaveDoAcessoRapido = QStringLiteral("acessoRapidoAberto");

// Tells every strip of the run that the shared choice changed.
class AvisoDoAcessoRapido final : public QObject
{
    Q_OBJECT

public:
    static AvisoDoAcessoRapido &compartilhado()
    {
        static AvisoDoAcessoRapido aviso;
        return aviso;
    }

signals:
    void mudou(bool aberto);
};

// A named colour of the one palette of named colours.
QColor corDoAcessoRapido(const QString &nome)
{
    for (const CoresDasEtiquetas::Cor &c : CoresDasEtiquetas::paleta()) {
        if (c.nome == nome)
            return c.cor;
    }
    return {};
}

// A shortcut's button, on the text colour at 4 % as the palette stands when it paints; the
// title row's has no fill.
class BotaoDoAcessoRapido final : public BotaoDeConteudo
{
public:
    BotaoDoAcessoRapido(bool comFundo, QWidget *pai)
        : BotaoDeConteudo(7, pai)
        , m_comFundo(comFundo)
    {}

protected:
    QColor fundo() const override
    {
        return m_comFundo ? CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.04)
                          : QColor();
    }

private:
    bool m_comFundo;
};

// The title row's chevron, pointing down while the strip is open.
class SetaDoAcessoRapido final : public QWidget
{
public:
    explicit SetaDoAcessoRapido(QWidget *pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("seta"));
        setFixedSize(11, 11);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setAberta(bool aberta)
    {
        setProperty("aberta", aberta);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        if (property("aberta").toBool())
            p.rotate(90);
        SimbolosDaJanela::desenhar(p,
                                   QRectF(-4.5, -4.5, 9, 9),
                                   QStringLiteral("chevron.right"),
                                   CardParts::tom(this, Tom::terciario));
    }
};

} // namespace

AcessoRapido::Ambiente AcessoRapido::Ambiente::padrao()
{
    Ambiente a;
    a.contar = [] { return ModeloDaRevisao::contarVencidas(QDateTime::currentDateTime()); };
    a.aoFundo = [](QObject *dono, std::function<int()> trabalho, std::function<void(int)> volta) {
        auto *vigia = new QFutureWatcher<int>(dono);
        QObject::connect(vigia, &QFutureWatcher<int>::finished, dono, [vigia, volta] {
            volta(vigia->result());
            vigia->deleteLater();
        });
        vigia->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), std::move(trabalho)));
    };
    return a;
}

AcessoRapido::AcessoRapido(ModeloDaColunaDaLista &modelo,
                           AcoesDaJanela &acoes,
                           QWidget *parent,
                           Ambiente ambiente)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_acoes(acoes)
    , m_ambiente(std::move(ambiente))
{
    setObjectName(QStringLiteral("acessoRapido"));
    const Ambiente padrao = Ambiente::padrao();
    if (!m_ambiente.contar)
        m_ambiente.contar = padrao.contar;
    if (!m_ambiente.aoFundo)
        m_ambiente.aoFundo = padrao.aoFundo;
    m_editandoProjeto = m_modelo.editandoProjeto().has_value();

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(12, 10, 12, 10);
    coluna->setSpacing(8);

    auto *titulo = new BotaoDoAcessoRapido(false, this);
    titulo->setObjectName(QStringLiteral("tituloDoAcessoRapido"));
    m_titulo = titulo;
    auto *linha = new QHBoxLayout(titulo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(6);
    // Below the calendar's block, which moves it when its badge comes or goes.
    auto *nome = new RotuloMedido(traduzido(QStringLiteral("ACESSO RÁPIDO")), titulo);
    nome->setObjectName(QStringLiteral("nome"));
    QFont fonteDoTitulo = CardParts::fonte(this, 10, QFont::DemiBold);
    fonteDoTitulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    nome->setFont(fonteDoTitulo);
    darEspacoAosAcentos(nome);
    Repintura::aoMudarAPaleta(
        nome, [this, nome] { CardParts::pintar(nome, CardParts::tom(this, Tom::terciario)); });
    linha->addWidget(nome);
    m_nota = CardParts::rotulo(QString(), 10, corDoAcessoRapido(QStringLiteral("índigo")), titulo);
    m_nota->setObjectName(QStringLiteral("nota"));
    linha->addWidget(m_nota);
    linha->addStretch(1);
    auto *seta = new SetaDoAcessoRapido(titulo);
    m_seta = seta;
    linha->addWidget(seta);
    for (QWidget *w : {static_cast<QWidget *>(nome), static_cast<QWidget *>(m_nota)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(titulo, &QAbstractButton::clicked, this, [this] { definirAberto(!m_aberto); });
    coluna->addWidget(titulo);

    m_grade = new QWidget(this);
    m_grade->setObjectName(QStringLiteral("grade"));
    m_gradeLayout = new QGridLayout(m_grade);
    m_gradeLayout->setContentsMargins(0, 0, 0, 0);
    m_gradeLayout->setHorizontalSpacing(6);
    m_gradeLayout->setVerticalSpacing(6);
    m_gradeLayout->setColumnStretch(0, 1);
    m_gradeLayout->setColumnStretch(1, 1);
    m_gradeLayout->setColumnMinimumWidth(0, 10);
    m_gradeLayout->setColumnMinimumWidth(1, 10);
    const QList<Atalho> lista = atalhos();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const Atalho &a = lista.at(i);
        auto *botao = new BotaoDoAcessoRapido(true, m_grade);
        botao->setObjectName(a.id);
        botao->setMinimumHeight(32);
        auto *dentro = new QHBoxLayout(botao);
        dentro->setContentsMargins(7, 5, 7, 5);
        dentro->setSpacing(8);
        auto *caixa = new QWidget(botao);
        caixa->setFixedWidth(18);
        caixa->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *centro = new QHBoxLayout(caixa);
        centro->setContentsMargins(0, 0, 0, 0);
        auto *figura = new SimbolosDaJanela::Simbolo(a.simbolo, 13, a.cor, caixa);
        figura->setObjectName(QStringLiteral("simbolo"));
        centro->addWidget(figura, 0, Qt::AlignCenter);
        dentro->addWidget(caixa);
        auto *rotulo = CardParts::rotulo(a.nome, 12.5, CardParts::tom(this, Tom::primario), botao);
        rotulo->setObjectName(QStringLiteral("nome"));
        rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
        dentro->addWidget(rotulo);
        dentro->addStretch(1);
        auto *conta = new QLabel(botao);
        conta->setObjectName(QStringLiteral("contagem"));
        QFont digitos = CardParts::fonte(this, 11, QFont::Medium);
        digitos.setFamilies(
            {QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), digitos.family()});
        conta->setFont(digitos);
        CardParts::pintar(conta, CardParts::tom(this, Tom::secundario));
        conta->setAttribute(Qt::WA_TransparentForMouseEvents);
        conta->hide();
        dentro->addWidget(conta);
        const QString id = a.id;
        // The tiles act on the next turn: opening a screen may rebuild this column.
        connect(botao, &QAbstractButton::clicked, this, [this, id] {
            QPointer<AcessoRapido> eu(this);
            QTimer::singleShot(0, this, [eu, id] {
                if (!eu)
                    return;
                for (const Atalho &a : eu->atalhos()) {
                    if (a.id == id)
                        a.acao();
                }
            });
        });
        m_gradeLayout->addWidget(botao, int(i / 2), int(i % 2));
    }
    coluna->addWidget(m_grade);

    m_espera = new BootClockTimer(this);
    connect(m_espera, &BootClockTimer::timeout, this, [this] {
        if (m_lacoRodando && isVisible())
            voltaDoLaco();
    });
    connect(&m_modelo, &ModeloDaColunaDaLista::mudou, this, &AcessoRapido::aoMudar);
    connect(&AvisoDoAcessoRapido::compartilhado(),
            &AvisoDoAcessoRapido::mudou,
            this,
            &AcessoRapido::aplicarAberto);
    aplicarAberto(abertoGuardado());
}

AcessoRapido::~AcessoRapido() = default;

bool AcessoRapido::abertoGuardado()
{
    return UserDefaults::boolean(kChaveDoAcessoRapido).value_or(false);
}

void AcessoRapido::definirAberto(bool aberto)
{
    UserDefaults::setValueSemEsperar(kChaveDoAcessoRapido, aberto);
    emit AvisoDoAcessoRapido::compartilhado().mudou(aberto);
}

QList<AcessoRapido::Atalho> AcessoRapido::atalhos() const
{
    ModeloDaColunaDaLista *m = &m_modelo;
    AcoesDaJanela *a = &m_acoes;
    const bool revisando = m_modelo.revisando();
    return {
        {QStringLiteral("projetos"),
         traduzido(QStringLiteral("Projetos")),
         QStringLiteral("square.grid.2x2"),
         corDoAcessoRapido(QStringLiteral("azul")),
         std::nullopt,
         traduzido(QStringLiteral("Todos os projetos, com o que cada um tem pendente")),
         [a] { a->abrirVisaoDosProjetos(); }},
        {QStringLiteral("busca"),
         traduzido(QStringLiteral("Buscar")),
         QStringLiteral("magnifyingglass"),
         corDoAcessoRapido(QStringLiteral("laranja")),
         std::nullopt,
         traduzido(QStringLiteral("Buscar em tarefas, threads e referências (⌘F)")),
         [a] { a->abrirBuscaGeral(); }},
        {QStringLiteral("etiquetas"),
         traduzido(QStringLiteral("Etiquetas")),
         QStringLiteral("tag"),
         corDoAcessoRapido(QStringLiteral("roxo")),
         std::nullopt,
         traduzido(QStringLiteral("Ver e organizar as etiquetas")),
         [m] { m->dasEtiquetas().abrirEtiquetas(); }},
        {QStringLiteral("revisao"),
         traduzido(revisando ? QStringLiteral("Sair da revisão") : QStringLiteral("Revisão")),
         QStringLiteral("checkmark.seal"),
         corDoAcessoRapido(QStringLiteral("índigo")),
         m_vencidas,
         traduzido(QStringLiteral("Revisar os projetos vencidos, um por um (⌘R)")),
         [m] {
             if (m->revisando())
                 m->revisao().sairDaRevisao();
             else
                 m->revisao().entrarNaRevisao();
         }},
    };
}

QAbstractButton *AcessoRapido::botao(const QString &id) const
{
    return m_grade->findChild<QAbstractButton *>(id, Qt::FindDirectChildrenOnly);
}

void AcessoRapido::aplicarAberto(bool aberto)
{
    m_aberto = aberto;
    atualizar();
}

void AcessoRapido::atualizar()
{
    m_grade->setVisible(m_aberto);
    static_cast<SetaDoAcessoRapido *>(m_seta)->setAberta(m_aberto);
    const QString dica = traduzido(m_aberto ? QStringLiteral("Recolher o acesso rápido")
                                            : QStringLiteral("Mostrar o acesso rápido"));
    m_titulo->setToolTip(dica);
    m_titulo->setAccessibleName(dica);
    m_nota->setText(::tr(QStringLiteral("%@ para revisar"), QString::number(m_vencidas)));
    m_nota->setVisible(!m_aberto && m_vencidas >= 1);
    for (const Atalho &a : atalhos()) {
        QAbstractButton *b = botao(a.id);
        if (!b)
            continue;
        b->findChild<QLabel *>(QStringLiteral("nome"))->setText(a.nome);
        b->setToolTip(NomesDasTeclas::naTela(a.ajuda));
        auto *conta = b->findChild<QLabel *>(QStringLiteral("contagem"));
        const bool comConta = a.contagem && *a.contagem > 0;
        conta->setVisible(comConta);
        conta->setText(comConta ? QString::number(*a.contagem) : QString());
        b->setAccessibleName(comConta ? a.nome + QStringLiteral(", ") + QString::number(*a.contagem)
                                      : a.nome);
    }
}

void AcessoRapido::recontar()
{
    const int pedido = ++m_ultimoPedido;
    ++m_recontagens;
    QPointer<AcessoRapido> eu(this);
    m_ambiente.aoFundo(this, m_ambiente.contar, [eu, pedido](int n) {
        if (!eu || pedido < eu->m_ultimoGuardado)
            return;
        eu->m_ultimoGuardado = pedido;
        eu->m_vencidas = n;
        eu->atualizar();
    });
}

void AcessoRapido::voltaDoLaco()
{
    // One count, then the pause; the loop never overlaps itself.
    const int geracao = m_geracaoDoLaco;
    const int pedido = ++m_ultimoPedido;
    ++m_recontagens;
    QPointer<AcessoRapido> eu(this);
    m_ambiente.aoFundo(this, m_ambiente.contar, [eu, pedido, geracao](int n) {
        if (!eu)
            return;
        if (pedido >= eu->m_ultimoGuardado) {
            eu->m_ultimoGuardado = pedido;
            eu->m_vencidas = n;
            eu->atualizar();
        }
        if (eu->m_lacoRodando && geracao == eu->m_geracaoDoLaco)
            eu->m_espera->start(eu->m_ambiente.intervaloMs);
    });
}

void AcessoRapido::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_lacoRodando)
        return;
    m_lacoRodando = true;
    voltaDoLaco();
}

void AcessoRapido::hideEvent(QHideEvent *evento)
{
    QWidget::hideEvent(evento);
    m_lacoRodando = false;
    ++m_geracaoDoLaco;
    m_espera->stop();
}

void AcessoRapido::aoMudar(ModeloDaColunaDaLista::Campo campo)
{
    using Campo = ModeloDaColunaDaLista::Campo;
    switch (campo) {
    case Campo::revisadosHoje:
    case Campo::filaDeRevisao:
        recontar();
        break;
    case Campo::revisando:
        recontar();
        atualizar();
        break;
    case Campo::editandoProjeto:
        if (m_modelo.editandoProjeto().has_value() != m_editandoProjeto) {
            m_editandoProjeto = !m_editandoProjeto;
            recontar();
        }
        break;
    case Campo::aviso:
        if (m_modelo.revisando())
            recontar();
        break;
    default:
        break;
    }
}

#include "AcessoRapido.moc"
