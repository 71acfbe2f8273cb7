#include "gui/mainwindow/thread/BarrasDaThread.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include "base/core/Contraste.h"
#include "base/mainwindow/VistaDasPecas.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/Repintura.h"

namespace BarrasDaThread {

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;
using VistaDasPecas::Botao;
using Acao = Botao::Acao;

QString nomeDaAcao(Acao acao)
{
    switch (acao) {
    case Acao::editar:
        return QStringLiteral("editar");
    case Acao::arquivar:
        return QStringLiteral("arquivar");
    case Acao::apagar:
        return QStringLiteral("apagar");
    case Acao::aprovar:
        return QStringLiteral("aprovar");
    case Acao::retrabalho:
        return QStringLiteral("retrabalho");
    case Acao::adendo:
        return QStringLiteral("adendo");
    case Acao::parar:
        return QStringLiteral("parar");
    case Acao::acompanhar:
        return QStringLiteral("acompanhar");
    case Acao::reenviar:
        return QStringLiteral("reenviar");
    }
    return {};
}

QWidget *fileira(const QString &nome, QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(nome);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    return w;
}

void fechar(QWidget *barra)
{
    static_cast<QHBoxLayout *>(barra->layout())->addStretch(1);
}

// The record goes by value: a press may come after the model read the history again.
std::function<void()> acaoDoRegistro(ModeloDaThread &modelo, const Demanda &demanda, Acao acao)
{
    QPointer<ModeloDaThread> m(&modelo);
    return [m, demanda, acao] {
        if (!m)
            return;
        switch (acao) {
        case Acao::editar:
            m->setDemandaEmFoco(demanda.chave);
            m->iniciarEdicaoDoNo();
            break;
        case Acao::arquivar:
            pedirArquivamento(*m, demanda.chave);
            break;
        case Acao::apagar:
            m->setConfirmandoExclusaoDoNo(demanda.chave);
            break;
        case Acao::aprovar:
            m->decisoes().aprovar(demanda.chave);
            break;
        case Acao::retrabalho:
            m->abrirEscrita(ModeloDaThread::TipoDeEscrita::retrabalho, demanda);
            break;
        case Acao::adendo:
            m->abrirEscrita(ModeloDaThread::TipoDeEscrita::adendo, demanda);
            break;
        case Acao::parar:
            m->pararExecucao(demanda);
            break;
        case Acao::acompanhar:
            m->acompanhar(demanda, QStringLiteral("botão"));
            break;
        case Acao::reenviar:
            m->reenviar(demanda);
            break;
        }
    };
}

QPushButton *botaoDe(
    ModeloDaThread &modelo, const Demanda &demanda, const Botao &b, bool comRotulo, QWidget *pai)
{
    QPushButton *botao = botaoDoRegistro(
        b.titulo, b.simbolo, comRotulo, b.dica, acaoDoRegistro(modelo, demanda, b.acao), pai);
    botao->setObjectName(nomeDaAcao(b.acao));
    botao->setEnabled(b.habilitado);
    if (b.proeminente || b.vermelho)
        destacar(botao, b.vermelho);
    return botao;
}

} // namespace

QPushButton *botaoDoRegistro(const QString &titulo,
                             const QString &simbolo,
                             bool comRotulo,
                             const QString &dica,
                             std::function<void()> acao,
                             QWidget *pai)
{
    auto *b = new QPushButton(pai);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(fonte(11));
    if (comRotulo)
        b->setText(titulo);
    b->setProperty("simbolo", simbolo);
    Repintura::aoMudarAPaleta(b, [b, pai, simbolo] {
        // A prominent button's white symbol is its own.
        if (!b->property("proeminente").toBool())
            b->setIcon(icone(simbolo, cor(Cor::primaria, pai), 12));
    });
    b->setProperty("titulo", titulo);
    b->setToolTip(NomesDasTeclas::naTela(dica));
    // Narrow, the button shows its symbol alone: its name stays.
    b->setAccessibleName(titulo);
    b->setAccessibleDescription(b->toolTip());
    if (acao)
        QObject::connect(b, &QPushButton::clicked, b, std::move(acao));
    return b;
}

void pedirArquivamento(ModeloDaThread &modelo, const QString &chave)
{
    const auto atual = modelo.atual();
    modelo.selecionar(atual ? std::optional<QString>(atual->chave) : std::nullopt,
                      QStringLiteral("arquivar registro"));
    modelo.setConfirmandoArquivamento(chave);
}

QWidget *
barraDoRegistro(ModeloDaThread &modelo, const Demanda &demanda, bool comRotulo, QWidget *pai)
{
    QWidget *barra = fileira(QStringLiteral("barraDoRegistro"), pai);
    const QList<Botao> botoes = VistaDasPecas::botoesDoRegistro();
    for (const Botao &b : botoes)
        barra->layout()->addWidget(botaoDe(modelo, demanda, b, comRotulo, barra));
    fechar(barra);
    return barra;
}

QWidget *barraDoAgente(ModeloDaThread &modelo, const Demanda &demanda, bool comRotulo, QWidget *pai)
{
    QWidget *barra = fileira(QStringLiteral("barraDoAgente"), pai);
    const QList<Botao> botoes
        = VistaDasPecas::botoesDoAgente(demanda.estado,
                                        modelo.confirmandoParada() == demanda.chave,
                                        modelo.parando().contains(demanda.chave));
    for (const Botao &b : botoes)
        barra->layout()->addWidget(botaoDe(modelo, demanda, b, comRotulo, barra));
    fechar(barra);
    return barra;
}

} // namespace BarrasDaThread
