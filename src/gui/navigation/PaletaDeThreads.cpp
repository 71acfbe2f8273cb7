#include "gui/navigation/PaletaDeThreads.h"

#include <utility>

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/intake/Destinations.h"
#include "base/mainwindow/VistaDaLista.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kLarguraDaPaleta = 580;
constexpr int kTopoDaPaleta = 90;

// One open thread; a click highlights it and goes there.
class LinhaDaPaleta final : public QWidget
{
public:
    // What a row shows: a key that leaves all of it alike keeps the row.
    struct Conteudo
    {
        QString chave;
        QString titulo;
        QString projeto;
        QString resumo;
        QDateTime ultimaEm;
        EstadoDemanda situacao{};
        int indice = 0;
        bool destacada = false;
        bool operator==(const Conteudo &) const = default;

        static Conteudo de(const ThreadDeDemandas &t, int indice, bool destacada)
        {
            return {t.chave,
                    t.titulo,
                    t.projeto,
                    t.resumo(),
                    t.ultimaEm,
                    t.situacao(),
                    indice,
                    destacada};
        }
    };

    LinhaDaPaleta(ModeloDaColunaDaLista &modelo,
                  const ThreadDeDemandas &t,
                  int indice,
                  bool destacada,
                  QWidget *pai)
        : QWidget(pai)
        , m_modelo(modelo)
    {
        setObjectName(QStringLiteral("linhaDaPaleta"));
        // Named by what it shows.
        PapelAcessivel::definir(this, QAccessible::ListItem);
        auto *linha = Disposicao::emLinha(this, {16, 8, 16, 8}, 10);
        linha->setAlignment(Qt::AlignTop);

        m_simbolo = new SimbolosDaJanela::Simbolo(QString(), 12, QColor(), this);
        m_simbolo->setObjectName(QStringLiteral("situacao"));
        linha->addWidget(CamadaFlutuante::colunaDoSimbolo(m_simbolo, this), 0, Qt::AlignTop);

        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(3);
        // One line, cut at the end; the time keeps its place at the right.
        m_titulo = new RotuloCortado(QString(), this);
        m_titulo->setObjectName(QStringLiteral("titulo"));
        coluna->addWidget(m_titulo);
        auto *detalhes = new QHBoxLayout;
        detalhes->setSpacing(6);
        m_projeto
            = CardParts::rotuloMedido(QString(), 11, CardParts::tom(this, Tom::secundario), this);
        m_projeto->setObjectName(QStringLiteral("projeto"));
        m_projeto->setFont(CardParts::fonte(this, 11, QFont::Medium));
        detalhes->addWidget(m_projeto);
        m_resumo
            = CardParts::rotuloMedido(QString(), 11, CardParts::tom(this, Tom::terciario), this);
        m_resumo->setObjectName(QStringLiteral("resumo"));
        detalhes->addWidget(m_resumo);
        detalhes->addStretch(1);
        coluna->addLayout(detalhes);
        linha->addLayout(coluna, 1);
        linha->addSpacing(8);
        m_hora
            = CardParts::rotuloMedido(QString(), 10.5, CardParts::tom(this, Tom::terciario), this);
        m_hora->setObjectName(QStringLiteral("hora"));
        m_hora->setFont(CamadaFlutuante::mono(this, 10.5));
        linha->addWidget(m_hora, 0, Qt::AlignTop);
        mostrar(t, Conteudo::de(t, indice, destacada));
    }

    // Another thread, place or highlight in the same row: what a row built for it shows.
    void mostrar(const ThreadDeDemandas &t, Conteudo conteudo)
    {
        const bool estavaDestacada = m_conteudo.destacada;
        const int indice = conteudo.indice;
        const bool destacada = conteudo.destacada;
        m_indice = indice;
        m_conteudo = std::move(conteudo);
        setProperty("destacada", destacada);
        setProperty("chave", t.chave);
        if (destacada) {
            CamadaFlutuante::destacar(this);
            if (!estavaDestacada)
                QTimer::singleShot(0, this, [this] { PapelAcessivel::anunciarAtual(this); });
        } else if (estavaDestacada) {
            setAutoFillBackground(false);
            setPalette(QPalette());
        }
        const EstadoDemanda situacao = m_conteudo.situacao;
        m_simbolo->setNome(VistaDaLista::simboloDaSituacao(situacao));
        m_simbolo->setCor(SimbolosDaJanela::cor(VistaDaLista::corDaSituacao(situacao), palette()));
        m_titulo->setText(t.titulo);
        m_titulo->setFont(CardParts::fonte(this, 14, destacada ? QFont::DemiBold : QFont::Normal));
        CardParts::pintar(m_titulo, CardParts::tom(this, Tom::primario));
        m_projeto->setText(Destinations::nomeNaTela(t.projeto));
        m_resumo->setText(QStringLiteral("· ") + m_conteudo.resumo);
        m_hora->setText(DateFormatter::horaCurta().string(t.ultimaEm.toLocalTime()));
    }

    const Conteudo &conteudo() const { return m_conteudo; }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_modelo.setPaletaDestacada(m_indice);
        m_modelo.confirmarPaleta();
    }

private:
    ModeloDaColunaDaLista &m_modelo;
    int m_indice = 0;
    Conteudo m_conteudo;
    SimbolosDaJanela::Simbolo *m_simbolo = nullptr;
    RotuloCortado *m_titulo = nullptr;
    QLabel *m_projeto = nullptr;
    QLabel *m_resumo = nullptr;
    QLabel *m_hora = nullptr;
};

void retirar(QVBoxLayout *lista, QWidget *w)
{
    lista->removeWidget(w);
    w->hide();
    w->deleteLater();
}

} // namespace

PaletaDeThreads::PaletaDeThreads(ModeloDaColunaDaLista &modelo, QWidget *parent)
    : CamadaFlutuante(0.30, kTopoDaPaleta, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("paletaDeThreads"));
    connect(this, &CamadaFlutuante::clicouFora, this, [this] { m_modelo.setPaletaAberta(false); });
    QVBoxLayout *coluna = montarPainel(QStringLiteral("painelDaPaleta"));
    nomear(traduzido(QStringLiteral("Paleta de threads")));
    m_campo = new QLineEdit;
    m_campo->setObjectName(QStringLiteral("buscaDaPaleta"));
    m_campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_campo->setPlaceholderText(::tr(QStringLiteral("Ir para a thread…")));
    m_campo->setText(m_modelo.buscaPaleta());
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setBuscaPaleta(texto);
    });
    QHBoxLayout *linha = nullptr;
    coluna->addWidget(linhaDoCampo(QStringLiteral("arrow.right.circle"), m_campo, linha));
    coluna->addWidget(CardParts::divisor(painel()));

    m_resultados = new QWidget(painel());
    m_lista = Disposicao::emColuna(m_resultados, {0, 4, 0, 4}, 0);
    coluna->addWidget(m_resultados);

    m_dicas = {{QStringLiteral("↑ ↓"), ::traduzido(QStringLiteral("escolher"))},
               {QStringLiteral("⏎"), ::traduzido(QStringLiteral("abrir e entrar"))},
               {QStringLiteral("esc"), ::traduzido(QStringLiteral("fechar"))}};
    QHBoxLayout *dicas = nullptr;
    coluna->addWidget(rodapeComDicas(m_dicas, dicas));

    connect(&m_modelo, &ModeloDaColunaDaLista::mudou, this, &PaletaDeThreads::aoMudar);
    montarLinhas();
}

void PaletaDeThreads::aoMudar(ModeloDaColunaDaLista::Campo campo)
{
    switch (campo) {
    case ModeloDaColunaDaLista::Campo::buscaPaleta:
    case ModeloDaColunaDaLista::Campo::paletaDestacada:
    case ModeloDaColunaDaLista::Campo::threads:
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
    const QList<ThreadDeDemandas> resultados = m_modelo.resultadosPaleta();
    const bool comLinhas = !resultados.isEmpty();
    // The rows stay; only those whose thread, place or highlight changed show their new one,
    // and a key that leaves them all alike lays nothing out.
    bool mudou = false;
    if (comLinhas && m_vazio) {
        retirar(m_lista, m_vazio);
        m_vazio = nullptr;
        mudou = true;
    }
    m_lista->setContentsMargins(0, comLinhas ? 4 : 0, 0, comLinhas ? 4 : 0);
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        const bool destacada = i == m_modelo.paletaDestacada();
        if (i < m_linhas.size()) {
            auto *linha = static_cast<LinhaDaPaleta *>(m_linhas[i]);
            // Worked out once: the test and the row's new contents are the same value.
            LinhaDaPaleta::Conteudo conteudo
                = LinhaDaPaleta::Conteudo::de(resultados[i], int(i), destacada);
            if (linha->conteudo() == conteudo)
                continue;
            linha->mostrar(resultados[i], std::move(conteudo));
        } else {
            auto *linha
                = new LinhaDaPaleta(m_modelo, resultados[i], int(i), destacada, m_resultados);
            m_linhas.append(linha);
            m_lista->insertWidget(int(i), linha);
            linha->show();
        }
        mudou = true;
    }
    while (m_linhas.size() > resultados.size()) {
        retirar(m_lista, m_linhas.takeLast());
        mudou = true;
    }
    if (!comLinhas) {
        const QString &busca = m_modelo.buscaPaleta();
        const QString texto = busca.isEmpty()
                                  ? ::traduzido(QStringLiteral("Nenhuma thread aberta."))
                                  : ::tr(QStringLiteral("Nada casa com “%@”."), busca);
        if (!m_vazio || m_vazio->text() != texto) {
            if (m_vazio)
                retirar(m_lista, m_vazio);
            m_vazio
                = CardParts::rotulo(texto, 13, CardParts::tom(this, Tom::terciario), m_resultados);
            m_vazio->setObjectName(QStringLiteral("vazio"));
            m_vazio->setContentsMargins(16, 14, 16, 14);
            m_vazio->setWordWrap(true);
            m_lista->addWidget(m_vazio);
            m_vazio->show();
            mudou = true;
        }
    }
    if (!mudou)
        return;
    CardParts::dimensionar(painel(), kLarguraDaPaleta);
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
