#include "gui/planner/ConfirmarApagar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"

ConfirmarApagar::ConfirmarApagar(PlanejamentoModelo &modelo, const QString &id, QWidget *parent)
    : FolhaDoPlanejamento(parent)
    , m_modelo(modelo)
    , m_id(id)
{
    setObjectName(QStringLiteral("confirmarApagar"));
    setFixedWidth(400);
    auto *coluna = Disposicao::emColuna(this, {20, 20, 20, 20}, 12);
    coluna->addWidget(titulo(traduzido(QStringLiteral("Apagar?"))));
    m_descricao = CardParts::rotulo(
        modelo.descricaoDoApagar(id), 12, palette().color(QPalette::WindowText), this);
    m_descricao->setObjectName(QStringLiteral("descricao"));
    m_descricao->setWordWrap(true);
    coluna->addWidget(m_descricao);
    m_mensagemDeErro = CardParts::rotulo(QString(), 11, PecasDoPlanejamento::vermelho(), this);
    m_mensagemDeErro->setObjectName(QStringLiteral("erro"));
    m_mensagemDeErro->setWordWrap(true);
    coluna->addWidget(m_mensagemDeErro);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⏎ apaga · esc desiste"))),
        11,
        PecasDoPlanejamento::secundaria(this),
        this));
    rodape->addStretch(1);
    m_progresso = new QProgressBar(this);
    m_progresso->setRange(0, 0);
    m_progresso->setTextVisible(false);
    m_progresso->setFixedSize(16, 16);
    rodape->addWidget(m_progresso);
    m_cancelar = botao(traduzido(QStringLiteral("Cancelar")), QStringLiteral("cancelar"));
    connect(m_cancelar, &QPushButton::clicked, this, &ConfirmarApagar::fechar);
    rodape->addWidget(m_cancelar);
    m_apagar = botao(traduzido(QStringLiteral("Apagar")), QStringLiteral("apagar"), true);
    connect(m_apagar, &QPushButton::clicked, this, &ConfirmarApagar::apagar);
    rodape->addWidget(m_apagar);
    coluna->addLayout(rodape);
    atualizar();
}

void ConfirmarApagar::atualizar()
{
    m_mensagemDeErro->setVisible(m_erro.has_value());
    if (m_erro)
        m_mensagemDeErro->setText(::tr("Não deu: %@", *m_erro));
    m_progresso->setVisible(m_apagando);
    m_apagar->setEnabled(!m_apagando);
}

void ConfirmarApagar::apagar()
{
    if (m_apagando)
        return;
    m_apagando = true;
    m_erro.reset();
    atualizar();
    const QPointer<ConfirmarApagar> eu(this);
    const QPointer<PlanejamentoModelo> modelo(&m_modelo);
    m_modelo.apagarDaGrade(m_id, [eu, modelo](const Result<void> &r) {
        if (r.ok()) {
            if (modelo)
                modelo->setApagando(std::nullopt);
            return;
        }
        if (!eu)
            return;
        eu->m_erro = r.message();
        eu->m_apagando = false;
        eu->atualizar();
    });
}

void ConfirmarApagar::fechar()
{
    m_modelo.setApagando(std::nullopt);
}
