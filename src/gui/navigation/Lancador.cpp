#include "gui/navigation/Lancador.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Tecla.h"
#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/UsoDoLancador.h"
#include "gui/navigation/VistaDoLancador.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "platform/DesktopOpener.h"
#include "platform/WindowRaiser.h"

namespace {

constexpr qreal kRaioDoLancador = 14;

// Whether the window-system id is one of this process's windows.
bool janelaNossa(quint64 id)
{
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::any_of(janelas.begin(), janelas.end(), [id](const QWidget *w) {
        return w->internalWinId() && quint64(w->internalWinId()) == id;
    });
}

bool soComando(const Tecla &t)
{
    return t.mods.command && !t.mods.shift && !t.mods.control && !t.mods.option;
}

bool soControle(const Tecla &t)
{
    return t.mods.control && !t.mods.shift && !t.mods.option && !t.mods.command;
}

// 1 to 9 for a key that types that digit, else 0.
int digitoDaTecla(const Tecla &t)
{
    if (t.letra.size() != 1 || t.letra.at(0) < u'1' || t.letra.at(0) > u'9')
        return 0;
    return t.letra.at(0).unicode() - u'0';
}

} // namespace

PainelDoLancador::PainelDoLancador(QWidget *parent)
    : PainelFlutuante(kRaioDoLancador, parent)
{
    setObjectName(QStringLiteral("painelDoLancador"));
    setWindowTitle(traduzido(QStringLiteral("Lançador")));
    PapelAcessivel::definir(this, QAccessible::Window);
    auto *layout = Disposicao::emColuna(this, {}, 0);
    // The launcher sets the height from the results; the content never pushes it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

bool PainelDoLancador::editar(const Tecla &tecla)
{
    if (!soComando(tecla))
        return false;
    auto *campo = qobject_cast<QLineEdit *>(focusWidget());
    if (!campo)
        return false;
    const QString letra = tecla.letraMinuscula();
    if (letra == u"a")
        campo->selectAll();
    else if (letra == u"c")
        campo->copy();
    else if (letra == u"v")
        campo->paste();
    else if (letra == u"x")
        campo->cut();
    else if (letra == u"z")
        campo->undo();
    else
        return false;
    return true;
}

Lancador::Lancador(QObject *parent)
    : QObject(parent)
{
    foco.janelaAtiva = [] { return Platform::WindowRaiser::activeWindow(); };
    foco.donoDaJanela = [](quint64 janela) { return Platform::WindowRaiser::donoDaJanela(janela); };
    foco.ativar = [](quint64 janela) {
        if (const auto falha = Platform::WindowRaiser::activate(janela))
            Log::write(QStringLiteral("lançador: não devolvi o foco — ") + *falha);
    };
}

Lancador::~Lancador()
{
    if (qApp)
        qApp->removeEventFilter(this);
    delete m_painel;
}

bool Lancador::visivel() const
{
    return m_painel && m_painel->isVisible();
}

int Lancador::alturaPara(int resultados, bool comBusca)
{
    if (resultados >= 1)
        return 101 + 46 * std::min(resultados, 8);
    return comBusca ? 135 : 88;
}

void Lancador::montar()
{
    m_painel = new PainelDoLancador;
    m_painel->setGeometry(0, 0, kLargura, 58);
    m_vista = new VistaDoLancador(m_modelo, *this, m_painel);
    m_painel->layout()->addWidget(m_vista);
    connect(m_painel, &PainelFlutuante::desativado, this, [this] { aoPerderAtivacao(); });
    // The key monitor: every key pressed in the panel passes here before its field.
    qApp->installEventFilter(this);
}

void Lancador::abrir()
{
    if (!m_painel)
        montar();
    if (const std::optional<quint64> ativa = foco.janelaAtiva ? foco.janelaAtiva() : std::nullopt) {
        const std::optional<qint64> dono
            = foco.donoDaJanela ? foco.donoDaJanela(*ativa) : std::nullopt;
        if (dono != QCoreApplication::applicationPid() && !janelaNossa(*ativa))
            m_anterior = ativa;
    }
    m_modelo.setBusca(QString());
    m_modelo.carregar();
    ajustarAltura();
    posicionar();
    m_painel->show();
    m_painel->raise();
    m_painel->activateWindow();
    // A window manager may refuse a program's own request while another one is in front:
    // ask once more as the user's pager would (again once the window is mapped, below).
    if (QGuiApplication::platformName() == QLatin1String("xcb") && m_painel->internalWinId())
        Platform::WindowRaiser::activate(quint64(m_painel->internalWinId()));
    m_modelo.contarAbertura();
    Log::write(
        QStringLiteral("lançador aberto (%1 na lista vazia)").arg(m_modelo.resultados().size()));
}

void Lancador::esconder()
{
    if (visivel())
        m_painel->hide();
    m_anterior.reset();
}

void Lancador::fechar()
{
    if (!visivel())
        return;
    const std::optional<quint64> anterior = m_anterior;
    esconder();
    if (anterior && foco.ativar)
        foco.ativar(*anterior);
}

void Lancador::alternar()
{
    if (visivel())
        fechar();
    else
        abrir();
}

void Lancador::aoPerderAtivacao()
{
    if (visivel())
        esconder();
}

void Lancador::posicionar()
{
    QScreen *tela = QGuiApplication::screenAt(QCursor::pos());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela || !m_painel)
        return;
    const QRect area = tela->availableGeometry();
    const int x = area.x() + area.width() / 2 - kLargura / 2;
    const int y = area.y() + int(0.22 * area.height());
    m_painel->setGeometry(x, y, kLargura, m_painel->height());
    m_painel->update();
}

void Lancador::ajustarAltura()
{
    if (!m_painel)
        return;
    int altura = alturaPara(int(m_modelo.resultados().size()), !m_modelo.busca().isEmpty());
    // A file of the items that does not read is named above the list, which keeps its room.
    if (m_vista && !m_vista->aviso()->isHidden())
        altura += m_vista->aviso()->heightForWidth(kLargura);
    const QRect atual = m_painel->geometry();
    m_painel->setGeometry(atual.x(), atual.y(), kLargura, altura);
    m_painel->update();
}

void Lancador::lancar(const std::optional<ItemDoLancador> &dado, bool secundaria)
{
    const std::optional<ItemDoLancador> item = dado ? dado : m_modelo.atual();
    if (!item) {
        Bipe::tocar();
        return;
    }
    UsoDoLancador::lancou(item->id,
                          m_modelo.relogio ? m_modelo.relogio() : QDateTime::currentDateTimeUtc());
    const std::optional<quint64> anterior = m_anterior;
    esconder();
    const bool projeto = item->tipo == ItemDoLancador::Tipo::projeto;
    const std::optional<QUrl> endereco
        = projeto ? std::nullopt : LinksDoLancador::endereco(item->destino);
    if (secundaria) {
        if (projeto) {
            if (DesktopOpener::reveal(item->id.mid(2)) != DesktopOpener::Outcome::revealed)
                Bipe::tocar();
            return;
        }
        QGuiApplication::clipboard()->setText(endereco ? endereco->toString() : item->destino);
        if (anterior && foco.ativar)
            foco.ativar(*anterior);
        return;
    }
    if (projeto) {
        Log::write(QStringLiteral("lançador: projeto ") + item->destino);
        if (aoAbrirProjeto)
            aoAbrirProjeto(item->destino);
        return;
    }
    if (!endereco) {
        Bipe::tocar();
        return;
    }
    Log::write(QStringLiteral("lançador: link ")
               + (endereco->host().isEmpty() ? endereco->toString() : endereco->host()));
    // Links come from links.md files that agents write too: the one opener reaches only the
    // desktop's handler for the scheme and never runs a file.
    const DesktopOpener::Outcome aberto = DesktopOpener::open(*endereco);
    if (aberto == DesktopOpener::Outcome::refused || aberto == DesktopOpener::Outcome::failed)
        Bipe::tocar();
}

bool Lancador::consumiria(const Tecla &t) const
{
    if (t.retornoOuEnter() || t.eh(Tecla::esc) || t.eh(Tecla::baixo) || t.eh(Tecla::cima))
        return true;
    if (soComando(t) && digitoDaTecla(t) > 0)
        return true;
    const QString letra = t.letraMinuscula();
    return soControle(t) && (letra == u"n" || letra == u"j" || letra == u"p" || letra == u"k");
}

bool Lancador::tratar(const Tecla &t)
{
    if (t.retornoOuEnter()) {
        lancar(std::nullopt, t.mods.command);
        return true;
    }
    if (t.eh(Tecla::esc)) {
        fechar();
        return true;
    }
    if (t.eh(Tecla::baixo)) {
        m_modelo.mover(+1);
        return true;
    }
    if (t.eh(Tecla::cima)) {
        m_modelo.mover(-1);
        return true;
    }
    if (const int n = digitoDaTecla(t); n > 0 && soComando(t)) {
        if (n > m_modelo.resultados().size())
            Bipe::tocar();
        else
            lancar(m_modelo.resultados().at(n - 1), false);
        return true;
    }
    if (soControle(t)) {
        const QString letra = t.letraMinuscula();
        if (letra == u"n" || letra == u"j") {
            m_modelo.mover(+1);
            return true;
        }
        if (letra == u"p" || letra == u"k") {
            m_modelo.mover(-1);
            return true;
        }
    }
    return false;
}

bool Lancador::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::Expose && m_painel
        && objeto == static_cast<QObject *>(m_painel->windowHandle())) {
        // Mapped now: a request made before the map reached a window the window manager did
        // not manage yet.
        if (visivel() && !m_painel->isActiveWindow()
            && QGuiApplication::platformName() == QLatin1String("xcb"))
            Platform::WindowRaiser::activate(quint64(m_painel->internalWinId()));
        return false;
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(objeto);
    if (!widget || !visivel() || widget->window() != m_painel)
        return false;
    const Tecla tecla = Tecla::doEvento(*static_cast<QKeyEvent *>(evento));
    if (tipo == QEvent::ShortcutOverride) {
        // The launcher's keys beat any shortcut of the application.
        if (consumiria(tecla)) {
            evento->accept();
            return true;
        }
        return false;
    }
    return tratar(tecla) || m_painel->editar(tecla);
}
