#include "gui/mindmap/MapaMentalWindowController.h"

#include <QApplication>
#include <QTimer>

#include "base/config/Traducao.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/mindmap/TelaDoMapaMental.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/JanelaSecundaria.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

MapaMentalWindowController::MapaMentalWindowController(const QString &projeto, QObject *parent)
    : QObject(parent)
    , m_controle(TarefasDoMapa::raizVazia(projeto))
    , m_tarefas(projeto, m_controle)
    , m_acoes(projeto)
{
    m_controle.idDosMarcadores = projeto;
    const QPointer<MapaMentalWindowController> self(this);
    m_controle.aoMudar = [self](const NoDoMapaDeTarefas &raiz) {
        return self ? self->m_tarefas.aplicar(raiz) : QHash<QUuid, QString>();
    };
    m_controle.aoPedir = [self](AcaoDoMapa acao, const QString &chave) {
        if (self)
            self->m_acoes.pedir(acao, chave);
    };
    m_acoes.aoMudar = [self] {
        if (self)
            self->recarregar();
    };
    m_controle.aoFecharJanela = [self](bool escape) {
        if (!self)
            return;
        // Escape closes what is open over the map first.
        if (escape && self->m_tela && !self->m_tela->painelAberto().isEmpty()) {
            self->m_tela->fecharPaineis();
            return;
        }
        // After the key is done: closing lets the controller go.
        const QPointer<JanelaReusavel> janela = self->m_window;
        if (janela)
            QTimer::singleShot(0, janela, [janela] {
                if (janela)
                    janela->close();
            });
    };
}

MapaMentalWindowController::~MapaMentalWindowController()
{
    // Whoever drops the controller knows it is gone: no close hook from here.
    disconnect(this, &MapaMentalWindowController::fechada, nullptr, nullptr);
    JanelaSecundaria::descartar(m_window, [this] { windowWillClose(); });
}

QWidget *MapaMentalWindowController::window() const
{
    return m_window;
}

void MapaMentalWindowController::recarregar()
{
    m_tarefas.recarregar();
}

void MapaMentalWindowController::conferir()
{
    m_tarefas.conferirAssinatura();
}

void MapaMentalWindowController::construir()
{
    m_window = JanelaSecundaria::construir(
        {QStringLiteral("janelaDoMapaMental"),
         ::tr(QStringLiteral("%@ · mapa mental"), projeto()),
         {kLarguraMinima, kAlturaMinima},
         {kLargura, kAltura},
         kNomeDaMoldura},
        [this](QWidget *janela) {
            m_tela = new TelaDoMapaMental(m_controle, m_acoes, TagsDaTarefa::shared(), janela);
            return m_tela;
        },
        [this] { windowWillClose(); });
}

void MapaMentalWindowController::show()
{
    recarregar();
    if (!m_window)
        construir();
    JanelaSecundaria::trazer(m_window);
    // The keyboard starts on the map, not in a field.
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != m_window)
        m_tela->setFocus(Qt::ActiveWindowFocusReason);

    delete m_relogio;
    m_relogio = new QTimer(this);
    m_relogio->setObjectName(QStringLiteral("relogioDoMapaMental"));
    m_relogio->setInterval(kIntervaloDoRelogioMs);
    connect(m_relogio, &QTimer::timeout, this, &MapaMentalWindowController::conferir);
    m_relogio->start();
}

void MapaMentalWindowController::windowWillClose()
{
    delete std::exchange(m_relogio, nullptr);
    if (m_tela)
        m_tela->fecharPaineis();
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
    emit fechada();
}
