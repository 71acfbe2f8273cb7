#include "gui/navigation/TelaDeBusca.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kLarguraDaBuscaGeral = 720;
constexpr int kTopoDaBuscaGeral = 70;
constexpr int kAlturaDosAchados = 520;
constexpr int kLimiteDaBusca = 60;

QString simboloDoAchado(const AchadoDaBusca &a)
{
    switch (a.alvo.tipo) {
    case AchadoDaBusca::Alvo::Tipo::tarefa:
        return a.concluida ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    case AchadoDaBusca::Alvo::Tipo::demanda:
        return QStringLiteral("bubble.left.and.text.bubble.right");
    case AchadoDaBusca::Alvo::Tipo::material:
        return QStringLiteral("doc.text");
    }
    return {};
}

QString tipoDoAchado(const AchadoDaBusca &a)
{
    switch (a.alvo.tipo) {
    case AchadoDaBusca::Alvo::Tipo::tarefa:
        return ::traduzido(QStringLiteral("tarefa"));
    case AchadoDaBusca::Alvo::Tipo::demanda:
        return ::traduzido(QStringLiteral("thread"));
    case AchadoDaBusca::Alvo::Tipo::material:
        return ::traduzido(QStringLiteral("referência"));
    }
    return {};
}

// One hit; a click highlights it and opens it.
class LinhaDaBusca final : public QWidget
{
public:
    LinhaDaBusca(ModeloDaBuscaGeral &modelo,
                 const AchadoDaBusca &a,
                 const QStringList &palavras,
                 int indice,
                 bool destacada,
                 QWidget *pai)
        : QWidget(pai)
        , m_modelo(modelo)
        , m_indice(indice)
    {
        setObjectName(QStringLiteral("linhaDaBusca"));
        setProperty("destacada", destacada);
        setProperty("achado", a.id);
        // Named by what it shows.
        PapelAcessivel::definir(this, QAccessible::ListItem);
        if (destacada) {
            CamadaFlutuante::destacar(this);
            // Told once the row is laid out and shown.
            QTimer::singleShot(0, this, [this] { PapelAcessivel::anunciarAtual(this); });
        }
        auto *linha = Disposicao::emLinha(this, {16, 8, 16, 8}, 10);
        linha->setAlignment(Qt::AlignTop);

        const bool ehTarefa = a.alvo.tipo == AchadoDaBusca::Alvo::Tipo::tarefa;
        auto *simbolo = new SimbolosDaJanela::Simbolo(
            simboloDoAchado(a),
            12,
            ehTarefa ? palette().color(QPalette::Highlight) : CardParts::tom(this, Tom::secundario),
            this);
        simbolo->setObjectName(QStringLiteral("tipo"));
        linha->addWidget(CamadaFlutuante::colunaDoSimbolo(simbolo, this), 0, Qt::AlignTop);

        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(3);
        // One line, cut at the end.
        auto *titulo = new RotuloCortado(a.titulo, this);
        titulo->setObjectName(QStringLiteral("titulo"));
        QFont fonteDoTitulo
            = CardParts::fonte(this, 14, destacada ? QFont::DemiBold : QFont::Normal);
        fonteDoTitulo.setStrikeOut(ehTarefa && a.concluida);
        titulo->setFont(fonteDoTitulo);
        CardParts::pintar(titulo,
                          CardParts::tom(this, a.concluida ? Tom::secundario : Tom::primario));
        coluna->addWidget(titulo);
        if (const std::optional<QString> trecho = a.trecho(palavras)) {
            auto *t = CardParts::rotulo(*trecho, 11.5, CardParts::tom(this, Tom::secundario), this);
            t->setObjectName(QStringLiteral("trecho"));
            t->setWordWrap(true);
            // Any width, and the height its lines need at the width it gets.
            QSizePolicy politica(QSizePolicy::Ignored, QSizePolicy::Preferred);
            politica.setHeightForWidth(true);
            t->setSizePolicy(politica);
            t->setMaximumHeight(t->fontMetrics().lineSpacing() * 2 + 2);
            coluna->addWidget(t);
        }
        auto *detalhes = new QHBoxLayout;
        detalhes->setSpacing(6);
        auto *tipo
            = CardParts::rotulo(tipoDoAchado(a), 10, CardParts::tom(this, Tom::terciario), this);
        tipo->setObjectName(QStringLiteral("palavraDoTipo"));
        QFont fonteDoTipo = CardParts::fonte(this, 10, QFont::DemiBold);
        fonteDoTipo.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        tipo->setFont(fonteDoTipo);
        detalhes->addWidget(tipo);
        auto *projeto
            = CardParts::rotulo(a.projeto, 11, CardParts::tom(this, Tom::secundario), this);
        projeto->setObjectName(QStringLiteral("projeto"));
        projeto->setFont(CardParts::fonte(this, 11, QFont::Medium));
        detalhes->addWidget(projeto);
        if (a.alvo.tipo == AchadoDaBusca::Alvo::Tipo::demanda) {
            auto *ref = CardParts::rotulo(QStringLiteral("· ") + a.alvo.referencia,
                                          10.5,
                                          CardParts::tom(this, Tom::terciario),
                                          this);
            ref->setObjectName(QStringLiteral("referencia"));
            ref->setFont(CamadaFlutuante::mono(this, 10.5));
            detalhes->addWidget(ref);
        }
        detalhes->addStretch(1);
        coluna->addLayout(detalhes);
        linha->addLayout(coluna, 1);
        linha->addSpacing(8);
        if (a.em) {
            auto *data = CardParts::rotulo(TelaDeBusca::dataNaLinha(*a.em, QDate::currentDate()),
                                           10.5,
                                           CardParts::tom(this, Tom::terciario),
                                           this);
            data->setObjectName(QStringLiteral("data"));
            data->setFont(CamadaFlutuante::mono(this, 10.5));
            linha->addWidget(data, 0, Qt::AlignTop);
        }
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_modelo.setBuscaGeralDestacada(m_indice);
        m_modelo.confirmarBuscaGeral();
    }

private:
    ModeloDaBuscaGeral &m_modelo;
    int m_indice;
};

} // namespace

TelaDeBusca::TelaDeBusca(ModeloDaBuscaGeral &modelo, QWidget *parent)
    : CamadaFlutuante(0.30, kTopoDaBuscaGeral, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("telaDeBusca"));
    connect(this, &CamadaFlutuante::clicouFora, this, [this] { m_modelo.fecharBuscaGeral(); });
    QVBoxLayout *coluna = montarPainel(QStringLiteral("painelDaBusca"));
    nomear(traduzido(QStringLiteral("Busca geral")));
    m_campo = new QLineEdit;
    m_campo->setObjectName(QStringLiteral("campoDaBusca"));
    m_campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_campo->setPlaceholderText(::tr(QStringLiteral("Buscar em tarefas e threads…")));
    m_campo->setText(m_modelo.textoDaBuscaGeral());
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setTextoDaBuscaGeral(texto);
    });
    QHBoxLayout *linha = nullptr;
    QWidget *campo = linhaDoCampo(QStringLiteral("magnifyingglass"), m_campo, linha);
    m_concluidas = new QCheckBox(::tr(QStringLiteral("incluir tarefas concluídas")), campo);
    m_concluidas->setObjectName(QStringLiteral("incluirConcluidas"));
    m_concluidas->setFont(CardParts::fonte(this, 11.5));
    m_concluidas->setFocusPolicy(Qt::NoFocus);
    m_concluidas->setToolTip(NomesDasTeclas::naTela(QStringLiteral("⌘⇧C")));
    m_concluidas->setChecked(m_modelo.buscaIncluiConcluidas());
    QPalette cores = m_concluidas->palette();
    cores.setColor(QPalette::WindowText, CardParts::tom(this, Tom::secundario));
    m_concluidas->setPalette(cores);
    connect(m_concluidas, &QCheckBox::toggled, this, [this](bool marcada) {
        m_modelo.setBuscaIncluiConcluidas(marcada);
    });
    linha->addWidget(m_concluidas);
    m_contagem = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), campo);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    m_contagem->setFont(mono(this, 11));
    linha->addWidget(m_contagem);
    coluna->addWidget(campo);
    coluna->addWidget(CardParts::divisor(painel()));

    m_rolagem = CardParts::listaRolavel(painel(), kLarguraDaBuscaGeral, m_conteudo, m_lista);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    coluna->addWidget(m_rolagem);

    m_dicas = {{QStringLiteral("↑ ↓"), ::traduzido(QStringLiteral("escolher"))},
               {QStringLiteral("⏎"), ::traduzido(QStringLiteral("abrir"))},
               {QStringLiteral("esc"), ::traduzido(QStringLiteral("fechar"))},
               {QStringLiteral("⌘⇧C"), ::traduzido(QStringLiteral("concluídas"))}};
    QHBoxLayout *dicas = nullptr;
    QWidget *rodape = rodapeComDicas(m_dicas, dicas);
    // The scope gives way to the key hints, cut with "…" and whole in its tool-tip.
    m_escopo = new RotuloCortado(QString(), rodape);
    m_escopo->setFont(CardParts::fonte(this, 10.5));
    CardParts::pintar(m_escopo, CardParts::tom(this, Tom::terciario));
    m_escopo->setObjectName(QStringLiteral("escopo"));
    dicas->addWidget(m_escopo);
    coluna->addWidget(rodape);

    connect(&m_modelo, &ModeloDaBuscaGeral::mudou, this, &TelaDeBusca::aoMudar);
    montarLinhas();
}

QString TelaDeBusca::dataNaLinha(const QDateTime &em, const QDate &hoje)
{
    const QDate dia = em.toLocalTime().date();
    int anoDoDia = 0;
    int anoDeHoje = 0;
    if (dia.weekNumber(&anoDoDia) == hoje.weekNumber(&anoDeHoje) && anoDoDia == anoDeHoje) {
        static const DateFormatter comDiaDaSemana
            = DateFormatter::daInterface(QStringLiteral("EEEddMM"));
        return comDiaDaSemana.string(dia).remove(QLatin1Char('.'));
    }
    return DateFormatter::diaNoAno(dia, hoje);
}

void TelaDeBusca::aoMudar(ModeloDaBuscaGeral::Campo campo)
{
    switch (campo) {
    case ModeloDaBuscaGeral::Campo::resultadosDaBusca:
    case ModeloDaBuscaGeral::Campo::textoDaBuscaGeral:
    case ModeloDaBuscaGeral::Campo::buscaIncluiConcluidas:
        montarLinhas();
        break;
    case ModeloDaBuscaGeral::Campo::buscaGeralDestacada:
        montarLinhas();
        mostrarDestacada();
        break;
    default:
        break;
    }
}

void TelaDeBusca::montarLinhas()
{
    if (m_campo->text() != m_modelo.textoDaBuscaGeral())
        m_campo->setText(m_modelo.textoDaBuscaGeral());
    if (m_concluidas->isChecked() != m_modelo.buscaIncluiConcluidas()) {
        const QSignalBlocker quieto(m_concluidas);
        m_concluidas->setChecked(m_modelo.buscaIncluiConcluidas());
    }
    const QList<AchadoDaBusca> &achados = m_modelo.resultadosDaBusca();
    m_contagem->setVisible(!achados.isEmpty());
    m_contagem->setText(QString::number(achados.size())
                        + (achados.size() == kLimiteDaBusca ? QStringLiteral("+") : QString()));
    m_escopo->setText(
        m_modelo.buscaIncluiConcluidas()
            ? ::traduzido(QStringLiteral("tarefas abertas e concluídas · pedidos e relatos"))
            : ::traduzido(
                QStringLiteral("tarefas abertas · pedidos e relatos das threads · referências")));
    m_escopo->setToolTip(m_escopo->text());

    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    m_vazio = nullptr;
    const QStringList palavras = AchadoDaBusca::palavras(m_modelo.textoDaBuscaGeral());
    const int destacada = m_modelo.buscaGeralDestacada();
    m_lista->setContentsMargins(0, achados.isEmpty() ? 0 : 4, 0, achados.isEmpty() ? 0 : 4);
    for (qsizetype i = 0; i < achados.size(); ++i) {
        auto *linha
            = new LinhaDaBusca(m_modelo, achados[i], palavras, int(i), i == destacada, m_conteudo);
        m_lista->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    if (achados.isEmpty()) {
        const QString &consulta = m_modelo.textoDaBuscaGeral();
        const QString texto
            = Utils::Strings::trimmedSpacesAndTabs(consulta).isEmpty()
                  ? ::traduzido(QStringLiteral("Digite para buscar nos títulos e notas das tarefas "
                                               "e no que foi pedido e relatado nas threads."))
                  : ::tr(QStringLiteral("Nada casa com “%@”."), consulta);
        m_vazio = CardParts::rotulo(texto, 13, CardParts::tom(this, Tom::terciario), m_conteudo);
        m_vazio->setObjectName(QStringLiteral("vazio"));
        m_vazio->setContentsMargins(16, 14, 16, 14);
        m_vazio->setWordWrap(true);
        m_lista->addWidget(m_vazio);
        m_vazio->show();
    }
    m_lista->activate();
    // Rows wrap their excerpts at the width they get: beside the scroll bar once the list
    // outgrows the panel (the scroll area alone lays them out for the wider width first).
    const auto alturaEm = [this](int largura) {
        return m_lista->hasHeightForWidth() ? m_lista->heightForWidth(largura)
                                            : m_conteudo->sizeHint().height();
    };
    int largura = kLarguraDaBuscaGeral;
    int altura = alturaEm(largura);
    if (altura > kAlturaDosAchados) {
        largura -= m_rolagem->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rolagem);
        altura = alturaEm(largura);
    }
    m_conteudo->setFixedWidth(largura);
    m_rolagem->setFixedHeight(std::min(altura, kAlturaDosAchados));
    CardParts::dimensionar(painel(), kLarguraDaBuscaGeral);
    posicionarPainel();
}

void TelaDeBusca::mostrarDestacada()
{
    const int i = m_modelo.buscaGeralDestacada();
    if (i < 0 || i >= m_linhas.size())
        return;
    m_conteudo->adjustSize();
    m_rolagem->ensureWidgetVisible(m_linhas[i], 0, 0);
}

QString TelaDeBusca::textoVazio() const
{
    return m_vazio ? m_vazio->text() : QString();
}

QString TelaDeBusca::escopo() const
{
    return m_escopo->text();
}

void TelaDeBusca::showEvent(QShowEvent *evento)
{
    CamadaFlutuante::showEvent(evento);
    focarJaEDepois(m_campo);
    Log::write(QStringLiteral("busca: tela na tela %1 ms depois do Ctrl+F")
                   .arg(m_modelo.buscaPedidaEm().msecsTo(m_modelo.agora())));
}
