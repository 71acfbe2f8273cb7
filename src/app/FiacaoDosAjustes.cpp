#include "app/FiacaoDosAjustes.h"

#include <QPointer>

#include "app/AppDelegate.h"
#include "app/ItemDeLogin.h"
#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/assistant/PrimeiraAbertura.h"
#include "base/config/Log.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/settings/Preferencias.h"
#include "base/sync/ContaDoVexhall.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/settings/AjustesWindowController.h"
#include "inbox/facade/InboxEmbutido.h"
#include "platform/UserDefaults.h"

FiacaoDosAjustes::FiacaoDosAjustes(AppDelegate &app)
    : m_app(app)
{
    AppDelegate::Pecas &p = app.pecas();
    m_ajustes = std::make_unique<AjustesWindowController>(Preferencias::shared());
    m_primeiraAbertura = std::make_unique<PrimeiraAberturaWindowController>(
        [pecas = p.assistente] { return pecas ? *pecas : PecasDoAssistente::doSistema(); });
    auto alerta = [ambiente = p.ambiente](const QString &mensagem, const QString &informativo) {
        ambiente->alerta(mensagem, informativo);
    };
    m_itemDeLogin
        = std::make_unique<ItemDeLogin>(ItemDeLogin::Pecas{p.itemDeLogin, p.executavel, alerta});
}

FiacaoDosAjustes::~FiacaoDosAjustes() = default;

void FiacaoDosAjustes::abrirAjustes()
{
    m_app.janelas().abrirAjustes();
}

void FiacaoDosAjustes::ligar()
{
    const QPointer<AppDelegate> self(&m_app);
    m_ajustes->aoDescobrirTecla = [self](AlvoDoAtalho alvo) {
        if (self)
            self->discover(alvo);
    };
    Preferencias::shared().aoGravar = [self] {
        if (self)
            self->reloadConfig();
    };
}

void FiacaoDosAjustes::instalarAjustesDoInbox()
{
    InboxEmbutido::instalarAjustes();
}

void FiacaoDosAjustes::decidirPrimeiraAbertura()
{
    const QString concluida = AssistenteDaPrimeiraAbertura::kConcluida;
    if (UserDefaults::boolean(concluida).value_or(false))
        return;
    const ContaDoVexhall &conta = m_app.fiacaoDaSincronia().conta();
    if (PrimeiraAbertura::temDados(conta.sessao().has_value())) {
        UserDefaults::setValue(concluida, true);
        Log::write(QStringLiteral("primeira abertura: este computador já tinha dados — assistente "
                                  "dispensado"));
        return;
    }
    m_assistenteNaAbertura = true;
    m_assistentePendente = true;
}

void FiacaoDosAjustes::mostrarAssistenteDecidido()
{
    if (!m_assistentePendente)
        return;
    m_assistentePendente = false;
    Log::write(QStringLiteral("primeira abertura: mostrando o assistente"));
    m_primeiraAbertura->show();
    const QPointer<AppDelegate> self(&m_app);
    m_primeiraAbertura->aoTerminar = [self] {
        if (!self)
            return;
        self->fiacaoDaJanelaPrincipal().mostrar();
        if (const std::optional<QString> nome = self->primeiraAbertura().projetoCriado()) {
            self->modeloPrincipal().leitura().recarregar();
            self->fiacaoDaJanelaPrincipal().irPara(AlvoDoLink{AlvoDoLink::Tipo::Projeto, *nome});
        }
    };
}
