#include "gui/settings/AjustesDaConta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/net/HttpClient.h"
#include "base/settings/ContaNosAjustes.h"
#include "base/sync/Sincronia.h"
#include "gui/settings/AjustesView.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using Modo = ContaDoVexhall::Modo;

AjustesDaConta::AjustesDaConta(AjustesView &vista,
                               ContaDoVexhall &conta,
                               std::function<void()> iniciarSincronia,
                               QWidget *parent)
    : QWidget(parent)
    , m_vista(vista)
    , m_conta(conta)
    , m_iniciarSincronia(std::move(iniciarSincronia))
{
    setObjectName(QStringLiteral("ajustesDaConta"));
    m_coluna = Disposicao::emColuna(this, {}, 14);
    m_textoDoAviso
        = CardParts::rotulo(QString(), 11.5, CardParts::tom(this, Tom::secundario), this);
    m_textoDoAviso->setObjectName(QStringLiteral("avisoDaConta"));
    m_textoDoAviso->setWordWrap(true);
    m_coluna->addWidget(m_textoDoAviso);
    m_recusaDaBase = CardParts::rotulo(
        QString(), 11.5, SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, palette()), this);
    m_recusaDaBase->setObjectName(QStringLiteral("recusaDaBase"));
    m_recusaDaBase->setWordWrap(true);
    m_coluna->addWidget(m_recusaDaBase);
    connect(&m_conta, &ContaDoVexhall::sessaoMudou, this, &AjustesDaConta::montar);
    montar();
}

void AjustesDaConta::montar()
{
    // Out of the section at once, deleted later: it may hold the button whose click led here.
    if (m_cartao) {
        m_cartao->hide();
        m_cartao->setParent(nullptr);
        m_cartao->deleteLater();
    }
    QList<QWidget *> linhas;
    if (const std::optional<ContaDoVexhall::Sessao> &sessao = m_conta.sessao()) {
        auto *sair = new QPushButton(traduzido(QStringLiteral("Sair")));
        sair->setObjectName(QStringLiteral("sair"));
        connect(sair, &QPushButton::clicked, this, [this] { m_conta.sair(); });
        QWidget *linha = m_vista.celula(
            ContaNosAjustes::titulo(*sessao), ContaNosAjustes::detalhe(*sessao), sair);
        linha->setObjectName(QStringLiteral("linhaDaSessao"));
        linhas << linha;
        if (const std::optional<QString> dono = ContaNosAjustes::outroDono(sessao->sub)) {
            linhas << CardParts::divisor(this);
            auto *aviso = new QWidget;
            aviso->setObjectName(QStringLiteral("avisoDoDono"));
            auto *fila = Disposicao::emLinha(aviso, {14, 10, 14, 10}, 6);
            const QColor laranja = SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, palette());
            fila->addWidget(
                new SimbolosDaJanela::Simbolo(
                    QStringLiteral("exclamationmark.triangle.fill"), 12, laranja, aviso),
                0,
                Qt::AlignTop);
            auto *texto
                = CardParts::rotulo(ContaNosAjustes::avisoDoDono(*dono), 12, laranja, aviso);
            texto->setObjectName(QStringLiteral("textoDoDono"));
            texto->setWordWrap(true);
            fila->addWidget(texto, 1);
            linhas << aviso;
        }
    } else {
        auto *botoes = new QWidget;
        auto *fila = Disposicao::emLinha(botoes, {}, 8);
        const auto botao = [this](const QString &rotulo, const char *nome, Modo modo) {
            auto *b = new QPushButton(traduzido(rotulo));
            b->setObjectName(QString::fromLatin1(nome));
            b->setEnabled(!m_trabalhando);
            connect(b, &QPushButton::clicked, this, [this, modo] { entrar(modo); });
            return b;
        };
        fila->addWidget(botao(QStringLiteral("Google"), "google", Modo::google));
        fila->addWidget(botao(QStringLiteral("Apple"), "apple", Modo::apple));
        QPushButton *email = botao(QStringLiteral("E-mail"), "email", Modo::entrar);
        email->setDefault(true);
        fila->addWidget(email);
        linhas << m_vista.celula(QStringLiteral("Entre com a sua conta"),
                                 QStringLiteral("Google, Apple ou e-mail. A senha fica no Vexhall; "
                                                "o Tarvix nunca a vê."),
                                 botoes)
               << CardParts::divisor(this)
               << m_vista.celula(
                      QStringLiteral("Não tem conta?"),
                      QStringLiteral("Crie uma conta Tarvix — vale para todos os apps da suíte."),
                      botao(QStringLiteral("Criar conta"), "criarConta", Modo::criarConta));
    }
    m_cartao = m_vista.grupo(linhas);
    m_cartao->setParent(this);
    m_coluna->insertWidget(0, m_cartao);
    m_textoDoAviso->setVisible(m_aviso.has_value());
    m_textoDoAviso->setText(m_aviso.value_or(QString()));
    const QUrl base
        = Sincronia::Credenciais::lerBase().value_or(Sincronia::Credenciais::baseDePadrao());
    const std::optional<QString> recusa = HttpClient::recusaDoToken(base.toString());
    m_recusaDaBase->setText(recusa.value_or(QString()));
    m_recusaDaBase->setVisible(recusa.has_value());
}

void AjustesDaConta::entrar(Modo modo)
{
    m_trabalhando = true;
    m_aviso.reset();
    montar();
    QPointer<AjustesDaConta> secao(this);
    m_conta.entrar(modo, false, [secao](const Result<void> &r) {
        if (!secao)
            return;
        if (r.ok()) {
            secao->m_aviso = ::tr(QStringLiteral("Pronto. A sincronia segue com a sua conta."));
            if (secao->m_iniciarSincronia)
                secao->m_iniciarSincronia();
        } else if (r.error().code == int(ContaDoVexhall::Falha::cancelado)) {
            secao->m_aviso.reset();
        } else {
            secao->m_aviso = r.error().message;
        }
        secao->m_trabalhando = false;
        secao->montar();
    });
}
