#include "gui/navigation/PaletaDeThreads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDaLista.h"
#include "gui/tasks/CardParts.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kLarguraDaPaleta = 580;
constexpr int kTopoDaPaleta = 90;

QFont monoDaPaleta(const QWidget *w, qreal pontos)
{
    QFont f = CardParts::fonte(w, pontos);
    f.setStyleHint(QFont::Monospace);
    f.setFamily(QStringLiteral("monospace"));
    return f;
}

// One open thread; a click highlights it and goes there.
class LinhaDaPaleta final : public QWidget
{
public:
    LinhaDaPaleta(
        DemandsModel &modelo, const ThreadDeDemandas &t, int indice, bool destacada, QWidget *pai)
        : QWidget(pai)
        , m_modelo(modelo)
        , m_indice(indice)
    {
        setObjectName(QStringLiteral("linhaDaPaleta"));
        setProperty("destacada", destacada);
        setProperty("chave", t.chave);
        if (destacada) {
            setAutoFillBackground(true);
            QPalette cores = palette();
            cores.setColor(QPalette::Window,
                           CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.22));
            setPalette(cores);
        }
        auto *linha = new QHBoxLayout(this);
        linha->setContentsMargins(16, 8, 16, 8);
        linha->setSpacing(10);
        linha->setAlignment(Qt::AlignTop);

        const EstadoDemanda situacao = t.situacao();
        auto *icone = new QWidget(this);
        icone->setFixedWidth(16);
        auto *lugar = new QVBoxLayout(icone);
        lugar->setContentsMargins(2, 2, 2, 0);
        auto *simbolo = new SimbolosDaJanela::Simbolo(
            VistaDaLista::simboloDaSituacao(situacao),
            12,
            SimbolosDaJanela::cor(VistaDaLista::corDaSituacao(situacao), palette()),
            icone);
        simbolo->setObjectName(QStringLiteral("situacao"));
        lugar->addWidget(simbolo);
        lugar->addStretch(1);
        linha->addWidget(icone, 0, Qt::AlignTop);

        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(3);
        auto *titulo = CardParts::rotulo(t.titulo, 14, CardParts::tom(this, Tom::primario), this);
        titulo->setObjectName(QStringLiteral("titulo"));
        titulo->setFont(CardParts::fonte(this, 14, destacada ? QFont::DemiBold : QFont::Normal));
        titulo->setMinimumWidth(0);
        titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        coluna->addWidget(titulo);
        auto *detalhes = new QHBoxLayout;
        detalhes->setSpacing(6);
        auto *projeto
            = CardParts::rotulo(t.projeto, 11, CardParts::tom(this, Tom::secundario), this);
        projeto->setObjectName(QStringLiteral("projeto"));
        projeto->setFont(CardParts::fonte(this, 11, QFont::Medium));
        detalhes->addWidget(projeto);
        auto *resumo = CardParts::rotulo(
            QStringLiteral("· ") + t.resumo(), 11, CardParts::tom(this, Tom::terciario), this);
        resumo->setObjectName(QStringLiteral("resumo"));
        detalhes->addWidget(resumo);
        detalhes->addStretch(1);
        coluna->addLayout(detalhes);
        linha->addLayout(coluna, 1);
        linha->addSpacing(8);
        auto *hora = CardParts::rotulo(DateFormatter::horaCurta().string(t.ultimaEm.toLocalTime()),
                                       10.5,
                                       CardParts::tom(this, Tom::terciario),
                                       this);
        hora->setObjectName(QStringLiteral("hora"));
        hora->setFont(monoDaPaleta(this, 10.5));
        linha->addWidget(hora, 0, Qt::AlignTop);
        m_titulo = titulo;
        m_textoDoTitulo = t.titulo;
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_modelo.setPaletaDestacada(m_indice);
        m_modelo.confirmarPaleta();
    }
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        // One line, cut at the end; the time keeps its place at the right.
        m_titulo->setText(m_titulo->fontMetrics().elidedText(
            m_textoDoTitulo, Qt::ElideRight, std::max(0, m_titulo->width())));
    }

private:
    DemandsModel &m_modelo;
    int m_indice;
    QLabel *m_titulo = nullptr;
    QString m_textoDoTitulo;
};

} // namespace

PaletaDeThreads::PaletaDeThreads(DemandsModel &modelo, QWidget *parent)
    : CamadaFlutuante(
        0.30, kTopoDaPaleta, [m = &modelo] { m->setPaletaAberta(false); }, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("paletaDeThreads"));
    m_painel = new CardParts::Cartao(CardParts::Fundo::translucido, this);
    m_painel->setObjectName(QStringLiteral("painelDaPaleta"));
    CardParts::sombrear(m_painel);
    setPainel(m_painel);
    auto *coluna = new QVBoxLayout(m_painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    auto *campo = new QWidget(m_painel);
    auto *linha = new QHBoxLayout(campo);
    linha->setContentsMargins(16, 14, 16, 14);
    linha->setSpacing(10);
    linha->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("arrow.right.circle"), 15, CardParts::tom(this, Tom::secundario), campo));
    m_campo = new QLineEdit(campo);
    m_campo->setObjectName(QStringLiteral("buscaDaPaleta"));
    m_campo->setFrame(false);
    m_campo->setFont(CardParts::fonte(this, 17));
    m_campo->setPlaceholderText(::tr(QStringLiteral("Ir para a thread…")));
    QPalette semFundo = m_campo->palette();
    semFundo.setColor(QPalette::Base, Qt::transparent);
    m_campo->setPalette(semFundo);
    m_campo->setText(m_modelo.buscaPaleta());
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setBuscaPaleta(texto);
    });
    linha->addWidget(m_campo, 1);
    coluna->addWidget(campo);
    coluna->addWidget(CardParts::divisor(m_painel));

    m_resultados = new QWidget(m_painel);
    m_lista = new QVBoxLayout(m_resultados);
    m_lista->setContentsMargins(0, 4, 0, 4);
    m_lista->setSpacing(0);
    coluna->addWidget(m_resultados);

    auto *rodape = new QWidget(m_painel);
    rodape->setObjectName(QStringLiteral("rodape"));
    rodape->setAutoFillBackground(true);
    QPalette cores = rodape->palette();
    cores.setColor(QPalette::Window,
                   CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.03));
    rodape->setPalette(cores);
    auto *dicas = new QHBoxLayout(rodape);
    dicas->setContentsMargins(16, 8, 16, 8);
    dicas->setSpacing(14);
    m_dicas = {{QStringLiteral("↑ ↓"), ::traduzido(QStringLiteral("escolher"))},
               {QStringLiteral("⏎"), ::traduzido(QStringLiteral("abrir e entrar"))},
               {QStringLiteral("esc"), ::traduzido(QStringLiteral("fechar"))}};
    for (const auto &[tecla, oque] : std::as_const(m_dicas))
        dicas->addWidget(CardParts::dica(tecla, oque, rodape));
    dicas->addStretch(1);
    coluna->addWidget(rodape);

    connect(&m_modelo, &DemandsModel::mudou, this, &PaletaDeThreads::aoMudar);
    montarLinhas();
}

void PaletaDeThreads::aoMudar(DemandsModel::Campo campo)
{
    switch (campo) {
    case DemandsModel::Campo::buscaPaleta:
    case DemandsModel::Campo::paletaDestacada:
    case DemandsModel::Campo::threads:
        montarLinhas();
        break;
    default:
        break;
    }
}

void PaletaDeThreads::montarLinhas()
{
    if (m_campo->text() != m_modelo.buscaPaleta())
        m_campo->setText(m_modelo.buscaPaleta());
    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    m_vazio = nullptr;
    const QList<ThreadDeDemandas> resultados = m_modelo.resultadosPaleta();
    const bool comLinhas = !resultados.isEmpty();
    m_lista->setContentsMargins(0, comLinhas ? 4 : 0, 0, comLinhas ? 4 : 0);
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        auto *linha = new LinhaDaPaleta(
            m_modelo, resultados[i], int(i), i == m_modelo.paletaDestacada(), m_resultados);
        m_lista->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    if (!comLinhas) {
        const QString &busca = m_modelo.buscaPaleta();
        const QString texto = busca.isEmpty()
                                  ? ::traduzido(QStringLiteral("Nenhuma thread aberta."))
                                  : ::tr(QStringLiteral("Nada casa com “%@”."), busca);
        m_vazio = CardParts::rotulo(texto, 13, CardParts::tom(this, Tom::terciario), m_resultados);
        m_vazio->setObjectName(QStringLiteral("vazio"));
        m_vazio->setContentsMargins(16, 14, 16, 14);
        m_vazio->setWordWrap(true);
        m_lista->addWidget(m_vazio);
        m_vazio->show();
    }
    CardParts::dimensionar(m_painel, kLarguraDaPaleta);
    posicionarPainel();
}

QString PaletaDeThreads::textoVazio() const
{
    return m_vazio ? m_vazio->text() : QString();
}

void PaletaDeThreads::showEvent(QShowEvent *evento)
{
    CamadaFlutuante::showEvent(evento);
    focarJaEDepois(m_campo);
}
