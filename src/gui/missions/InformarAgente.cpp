#include "gui/missions/InformarAgente.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/missions/RegrasDoPainel.h"
#include "gui/widgets/Disposicao.h"

using namespace PecasDoTobrin;

InformarAgente::InformarAgente(const Missao &missao, PendenciasDoTobrin &modelo, QWidget *parent)
    : QWidget(parent)
    , m_missao(missao)
    , m_modelo(&modelo)
{
    setObjectName(QStringLiteral("informarAgente"));
    auto *v = Disposicao::emColuna(this, {14, 9, 14, 9}, 7);

    auto *linha = new QHBoxLayout;
    linha->setSpacing(8);
    auto *fundo = new Caixa(6, fundoDeTexto(), primario(0.18), this);
    auto *dentro = Disposicao::emLinha(fundo, {7, 4, 7, 4});
    m_campo = new CampoQueCresce(
        traduzido(QStringLiteral(
            "Informar o agente: algo que o Tobrin deve saber para seguir as conversas…")),
        12,
        1,
        4,
        fundo);
    m_campo->setObjectName(QStringLiteral("campoDeInformar"));
    m_campo->setAccessibleName(traduzido(QStringLiteral("Informar o agente")));
    dentro->addWidget(m_campo);
    linha->addWidget(fundo, 1);
    m_para = new QComboBox(this);
    m_para->setObjectName(QStringLiteral("para"));
    m_para->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    linha->addWidget(m_para, 0, Qt::AlignVCenter);
    m_enviar = botao(traduzido(QStringLiteral("Enviar ao agente")), this);
    m_enviar->setObjectName(QStringLiteral("enviarAoAgente"));
    linha->addWidget(m_enviar, 0, Qt::AlignVCenter);
    v->addLayout(linha);

    m_abaixo = Disposicao::emColuna(nullptr, {});
    v->addLayout(m_abaixo);

    connect(m_campo, &CampoQueCresce::enviado, this, [this] { enviar(); });
    connect(m_campo, &QPlainTextEdit::textChanged, this, [this] { atualizarBotao(); });
    connect(m_enviar, &QAbstractButton::clicked, this, [this] { enviar(); });
    montarEscolhas();
    montarAbaixo();
    atualizarBotao();
}

void InformarAgente::setMissao(const Missao &missao)
{
    if (missao == m_missao)
        return;
    m_missao = missao;
    montarEscolhas();
    montarAbaixo();
}

QString InformarAgente::texto() const
{
    return m_campo->texto();
}

QString InformarAgente::para() const
{
    return m_para->currentData().toString();
}

void InformarAgente::montarEscolhas()
{
    const QString escolhido = m_para->count() ? para() : QString();
    const QSignalBlocker bloqueio(m_para);
    m_para->clear();
    m_para->addItem(traduzido(QStringLiteral("Todas as conversas ativas")), QString());
    for (const auto &item : RegrasDoPainel::ativas(m_missao))
        m_para->addItem(item.com, *item.numero);
    const int i = m_para->findData(escolhido);
    m_para->setCurrentIndex(i < 0 ? 0 : i);
}

void InformarAgente::montarAbaixo()
{
    descartar(m_abaixo, m_conteudoAbaixo);
    QVBoxLayout *v = coluna(m_conteudoAbaixo, this, 7);
    if (m_aviso) {
        v->addWidget(PecasDoTobrin::aviso(m_aviso->texto, m_aviso->erro, 12, m_conteudoAbaixo));
    } else if (m_missao.status == u"pausado") {
        auto *nota = new Rotulo(
            traduzido(QStringLiteral(
                "Missão pausada: a informação fica guardada e o Tobrin usa quando você retomar.")),
            12,
            QFont::Normal,
            secundario(),
            m_conteudoAbaixo);
        nota->setObjectName(QStringLiteral("notaDePausa"));
        nota->setWordWrap(true);
        v->addWidget(nota);
    }
    for (const auto &info : m_missao.informacoes.value_or(QList<Missao::Informacao>())) {
        auto *entrada = new QWidget(m_conteudoAbaixo);
        entrada->setObjectName(QStringLiteral("informacao"));
        auto *h = Disposicao::emLinha(entrada, {}, 6);
        auto *barra = new Caixa(0, destaque(0.5), nullptr, entrada);
        barra->setFixedWidth(2);
        h->addWidget(barra);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(2);
        const QString texto = info.texto.value_or(QString());
        const QString primeira = info.para
                                     ? ::tr(QStringLiteral("Você → %@: %@"), *info.para, texto)
                                     : ::tr(QStringLiteral("Você → missão: %@"), texto);
        auto *l1 = new Rotulo(primeira, 12.5, QFont::Normal, secundario(), entrada);
        l1->setWordWrap(true);
        textos->addWidget(l1);
        auto *l2 = new Rotulo(info.avaliacao ? ::tr(QStringLiteral("Tobrin: %@"), *info.avaliacao)
                                             : traduzido(QStringLiteral("Tobrin: avaliando…")),
                              12.5,
                              QFont::Normal,
                              primario(),
                              entrada);
        l2->setWordWrap(true);
        l2->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textos->addWidget(l2);
        h->addLayout(textos, 1);
        v->addWidget(entrada);
    }
    m_abaixo->addWidget(m_conteudoAbaixo);
    m_conteudoAbaixo->show();
}

void InformarAgente::atualizarBotao()
{
    m_enviar->setEnabled(!m_enviando && !texto().trimmed().isEmpty());
}

void InformarAgente::enviar()
{
    const QString limpo = texto().trimmed();
    if (limpo.isEmpty() || m_enviando || !m_modelo)
        return;
    m_enviando = true;
    m_aviso.reset();
    atualizarBotao();
    montarAbaixo();
    const QPointer<InformarAgente> self(this);
    m_modelo->informar(m_missao.id(), limpo, para(), [self](const std::optional<QString> &falha) {
        if (!self)
            return;
        self->m_enviando = false;
        if (falha) {
            self->m_aviso = Aviso{*falha, true};
        } else {
            self->m_campo->setTexto(QString());
            self->m_aviso
                = Aviso{traduzido(QStringLiteral(
                            "Enviado. O Tobrin está avaliando; o veredito aparece aqui.")),
                        false};
        }
        self->atualizarBotao();
        self->montarAbaixo();
    });
}
