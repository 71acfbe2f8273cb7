#include "gui/planner/SincroniaDoPlano.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using Pendencia = PlanejamentoModelo::Pendencia;

// Past this the list scrolls.
constexpr int kAlturaMaximaDaLista = 320;

QString simboloDe(Pendencia::Tipo tipo)
{
    switch (tipo) {
    case Pendencia::Tipo::criar:
        return QStringLiteral("plus.circle");
    case Pendencia::Tipo::mudar:
    case Pendencia::Tipo::mudarEvento:
        return QStringLiteral("clock.arrow.circlepath");
    case Pendencia::Tipo::trocarAgenda:
        return QStringLiteral("arrow.left.arrow.right");
    case Pendencia::Tipo::soNoPlano:
        return QStringLiteral("person.2");
    }
    return {};
}

QProgressBar *progresso(QWidget *parent)
{
    auto *p = new QProgressBar(parent);
    p->setRange(0, 0);
    p->setTextVisible(false);
    p->setFixedSize(16, 16);
    p->hide();
    return p;
}

} // namespace

SincroniaDoPlano::SincroniaDoPlano(PlanejamentoModelo &modelo, QWidget *parent)
    : FolhaDoPlanejamento(parent)
    , m_modelo(modelo)
    , m_agendar(
          [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); })
{
    setObjectName(QStringLiteral("sincroniaDoPlano"));
    setFixedWidth(480);
    auto *coluna = Disposicao::emColuna(this, {20, 20, 20, 20}, 10);
    QLabel *titulo = this->titulo(
        ::tr("Sincronizar com a agenda · %@",
             Diario::tituloDoDia(modelo.dia())));
    // A long day's name takes a second line; the sheet's width is fixed, so is that height,
    // which the panel then sizes itself to.
    titulo->setWordWrap(true);
    titulo->setMinimumHeight(titulo->heightForWidth(width() - coluna->contentsMargins().left()
                                                    - coluna->contentsMargins().right()));
    coluna->addWidget(titulo);
    setAccessibleName(titulo->text());
    m_vazio = CardParts::rotulo(
        traduzido(QStringLiteral("Nada a mandar: o plano e a agenda estão iguais.")),
        12,
        PecasDoPlanejamento::secundaria(this),
        this);
    m_vazio->setObjectName(QStringLiteral("vazio"));
    coluna->addWidget(m_vazio);

    m_lista = Disposicao::rolagem(this);
    m_lista->setObjectName(QStringLiteral("listaDaSincronia"));
    m_lista->setAccessibleName(traduzido(QStringLiteral("Mudanças a mandar para a agenda")));
    // The scroll bar only when the rows are taller than the list.
    m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_conteudo = new QWidget(m_lista);
    m_linhas = Disposicao::emColuna(m_conteudo, {}, 6);
    m_linhas->addStretch(1);
    m_lista->setWidget(m_conteudo);
    coluna->addWidget(m_lista);

    m_mensagem = CardParts::rotulo(QString(), 12, PecasDoPlanejamento::laranja(), this);
    m_mensagem->setObjectName(QStringLiteral("mensagem"));
    m_mensagem->setWordWrap(true);
    coluna->addWidget(m_mensagem);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⏎ manda para o Google · esc fecha"))),
        11,
        PecasDoPlanejamento::secundaria(this),
        this));
    rodape->addStretch(1);
    m_progresso = progresso(this);
    rodape->addWidget(m_progresso);
    m_fechar = botao(traduzido(QStringLiteral("Fechar")), QStringLiteral("fechar"));
    connect(m_fechar, &QPushButton::clicked, this, &SincroniaDoPlano::fechar);
    rodape->addWidget(m_fechar);
    m_sincronizar = botao(QString(), QStringLiteral("sincronizar"), true);
    connect(m_sincronizar, &QPushButton::clicked, this, &SincroniaDoPlano::mandar);
    rodape->addWidget(m_sincronizar);
    coluna->addLayout(rodape);

    connect(&m_modelo, &PlanejamentoModelo::mudou, this, &SincroniaDoPlano::atualizar);
    atualizar();
}

void SincroniaDoPlano::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

int SincroniaDoPlano::alturaDaLista(int diferencas)
{
    return std::min(46 * diferencas + 4, kAlturaMaximaDaLista);
}

QList<QWidget *> SincroniaDoPlano::linhas() const
{
    QList<QWidget *> linhas;
    for (int i = 0; i < m_linhas->count(); ++i)
        if (QWidget *w = m_linhas->itemAt(i)->widget())
            linhas.append(w);
    return linhas;
}

void SincroniaDoPlano::atualizar()
{
    const QList<Pendencia> pendencias = m_modelo.pendencias();
    QList<std::optional<QString>> falhas;
    for (const Pendencia &p : pendencias)
        falhas.append(m_modelo.falha(p.id));
    m_vazio->setVisible(pendencias.isEmpty());
    if (pendencias != m_mostradas || falhas != m_falhasMostradas || m_linhas->count() <= 1) {
        m_mostradas = pendencias;
        m_falhasMostradas = falhas;
        CardParts::esvaziar(m_linhas);
        for (int i = 0; i < pendencias.size(); ++i) {
            const Pendencia &p = pendencias[i];
            auto *linha = new QWidget(m_conteudo);
            linha->setObjectName(QStringLiteral("linhaDaSincronia"));
            auto *h = Disposicao::emLinha(linha, {}, 8);
            const bool soNoPlano = p.tipo == Pendencia::Tipo::soNoPlano;
            auto *simbolo
                = new SimbolosDaJanela::Simbolo(simboloDe(p.tipo),
                                                11,
                                                soNoPlano ? PecasDoPlanejamento::secundaria(this)
                                                          : PecasDoPlanejamento::acento(this),
                                                linha);
            simbolo->setObjectName(QStringLiteral("simbolo"));
            simbolo->setFixedWidth(16);
            if (soNoPlano)
                simbolo->setOpacidade(0.6);
            h->addWidget(simbolo, 0, Qt::AlignTop);
            auto *textos = new QVBoxLayout;
            textos->setSpacing(1);
            const qreal tom = soNoPlano ? 0.6 : 1.0;
            auto *t = CardParts::rotulo(
                p.titulo,
                12,
                CardParts::comOpacidade(palette().color(QPalette::WindowText), tom),
                linha);
            t->setObjectName(QStringLiteral("titulo"));
            t->setFont(CardParts::fonte(this, 12, QFont::Medium));
            textos->addWidget(t);
            auto *d = CardParts::rotulo(
                p.descricao,
                11,
                CardParts::comOpacidade(PecasDoPlanejamento::secundaria(this), tom),
                linha);
            d->setObjectName(QStringLiteral("descricao"));
            d->setWordWrap(true);
            textos->addWidget(d);
            if (falhas[i]) {
                auto *f = CardParts::rotulo(
                    ::tr("falhou: %@", *falhas[i]),
                    11,
                    CardParts::comOpacidade(PecasDoPlanejamento::vermelho(), tom),
                    linha);
                f->setObjectName(QStringLiteral("falha"));
                f->setWordWrap(true);
                textos->addWidget(f);
            }
            h->addLayout(textos, 1);
            m_linhas->addWidget(linha);
        }
        m_linhas->addStretch(1);
    }
    // Rows whose texts wrap are taller than the list's share of them: the list grows to show
    // them whole, still within its limit, past which it scrolls.
    const int largura
        = width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    const int conteudo = m_linhas->hasHeightForWidth() ? m_linhas->totalHeightForWidth(largura)
                                                       : m_linhas->totalSizeHint().height();
    m_lista->setFixedHeight(std::min(
        std::max(alturaDaLista(int(pendencias.size())), pendencias.isEmpty() ? 0 : conteudo + 4),
        kAlturaMaximaDaLista));

    if (m_resultado) {
        m_mensagem->show();
        if (m_resultado->recusada) {
            m_mensagem->setText(*m_resultado->recusada);
            CardParts::pintar(m_mensagem, PecasDoPlanejamento::vermelho());
        } else if (m_resultado->falhas != 0) {
            m_mensagem->setText(
                ::trPlural(m_resultado->falhas,
                           "Feitas: %@ · com falha: %@, marcada para tentar de novo.",
                           "Feitas: %@ · com falha: %@, marcadas para tentar de novo.",
                           QString::number(m_resultado->feitas),
                           QString::number(m_resultado->falhas)));
            CardParts::pintar(m_mensagem, PecasDoPlanejamento::laranja());
        } else {
            m_mensagem->setText(::trPlural(m_resultado->feitas,
                                           "Pronto: %@ mudança na agenda.",
                                           "Pronto: %@ mudanças na agenda.",
                                           QString::number(m_resultado->feitas)));
            CardParts::pintar(m_mensagem, PecasDoPlanejamento::verde());
        }
    } else {
        m_mensagem->hide();
    }
    m_progresso->setVisible(m_mandando);
    m_sincronizar->setText(
        traduzido(m_mandando ? QStringLiteral("Sincronizando…") : QStringLiteral("Sincronizar")));
    const bool algoAMandar
        = std::any_of(pendencias.begin(), pendencias.end(), [](const Pendencia &p) {
              return p.tipo != Pendencia::Tipo::soNoPlano;
          });
    m_sincronizar->setEnabled(!m_mandando && algoAMandar);
}

void SincroniaDoPlano::mandar()
{
    if (m_mandando || !m_sincronizar->isEnabled())
        return;
    m_mandando = true;
    atualizar();
    const QPointer<SincroniaDoPlano> eu(this);
    const QPointer<PlanejamentoModelo> modelo(&m_modelo);
    m_modelo.sincronizar([eu, modelo](const PlanejamentoModelo::Sincronia &s) {
        if (!eu)
            return;
        eu->m_mandando = false;
        eu->m_resultado = s;
        eu->atualizar();
        if (s.falhas != 0 || s.recusada)
            return;
        eu->m_agendar(kEsperaAoFecharMs, [eu, modelo] {
            // A sheet closed meanwhile has nothing left to close.
            if (eu && modelo)
                modelo->setSincronizando(false);
        });
    });
}

void SincroniaDoPlano::showEvent(QShowEvent *event)
{
    FolhaDoPlanejamento::showEvent(event);
    m_modelo.agenda().pedir(m_modelo.dia(), true);
}
