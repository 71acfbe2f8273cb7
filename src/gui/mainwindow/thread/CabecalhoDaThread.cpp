#include "gui/mainwindow/thread/CabecalhoDaThread.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/agents/Canal.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/mainwindow/comum/EstiloDaThread.h"
#include "gui/tasks/SeloDeFlag.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/RotuloCortado.h"

namespace {

using namespace EstiloDaThread;

// A capsule of a symbol and a text in one colour.
class Selo final : public QWidget
{
public:
    Selo(const QString &nomeDoSimbolo,
         const QString &texto,
         const QString &explicacao,
         const QColor &cor,
         QWidget *pai)
        : QWidget(pai)
        , m_cor(cor)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(7, 2, 7, 2);
        h->setSpacing(4);
        h->addWidget(simbolo(nomeDoSimbolo, cor, 9, this));
        // A narrow header cuts the word with "…"; the tool-tip keeps it whole with its meaning.
        auto *rotulo = new RotuloCortado(texto, this);
        rotulo->setObjectName(QStringLiteral("texto"));
        rotulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        rotulo->setFont(fonte(11, QFont::Medium));
        rotulo->setToolTip(QStringLiteral("%1 — %2").arg(texto, explicacao));
        pintar(rotulo, cor);
        h->addWidget(rotulo);
        setToolTip(explicacao);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fundo = m_cor;
        fundo.setAlphaF(0.14f);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor m_cor;
};

// The project chip: a rounded rectangle behind the name, which a narrow header cuts with "…"
// (whole in the tool-tip).
class Chip final : public RotuloCortado
{
public:
    Chip(const QString &texto, QWidget *pai)
        : RotuloCortado(texto, pai)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setToolTip(texto);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QColor fundo = palette().color(QPalette::Text);
            fundo.setAlphaF(0.1f);
            p.setPen(Qt::NoPen);
            p.setBrush(fundo);
            p.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        RotuloCortado::paintEvent(e);
    }
};

QToolButton *botao(const QString &nome, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(fonte(11.5));
    return b;
}

} // namespace

CabecalhoDaThread::CabecalhoDaThread(
    DemandsModel &modelo,
    std::function<void(QMenu *, const ThreadDeDemandas &)> menuDaThread,
    QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_menuDaThread(std::move(menuDaThread))
{
    setObjectName(QStringLiteral("cabecalhoDaThread"));
    temCanal = [](const QString &projeto) { return Canal::temCanal(projeto); };
    setFixedHeight(104);
}

void CabecalhoDaThread::mostrar(const ThreadDeDemandas &thread)
{
    m_thread = thread;
    // Rebuilt whole: the header is small and changes with the thread.
    for (QWidget *filho : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete filho;
    delete layout();

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(20, 16, 20, 14);
    coluna->setSpacing(8);
    coluna->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto *linha = new QHBoxLayout;
    linha->setSpacing(10);
    m_projeto = new Chip(VistaDaThread::chipDoProjeto(thread), this);
    m_projeto->setObjectName(QStringLiteral("chipDoProjeto"));
    m_projeto->setTextFormat(Qt::PlainText);
    m_projeto->setFont(fonte(11.5, QFont::Medium));
    m_projeto->setContentsMargins(8, 2, 8, 2);
    pintar(m_projeto, cor(VistaDaLista::Cor::secundaria, this));
    linha->addWidget(m_projeto);

    m_flags = new SelosDeFlag(Flags::shared().daThread(thread.chave), 11, this);
    m_flags->setObjectName(QStringLiteral("flagsDaThread"));
    linha->addWidget(m_flags);

    m_seloManual = nullptr;
    m_seloDoCanal = nullptr;
    if (VistaDaThread::seloManual(thread)) {
        m_seloManual
            = new Selo(QStringLiteral("note.text"),
                       traduzido(QStringLiteral("registro manual")),
                       traduzido(QStringLiteral(
                           "Linha do tempo do projeto — nada aqui vai para agente nenhum")),
                       cor(VistaDaLista::Cor::petroleo, this),
                       this);
        m_seloManual->setObjectName(QStringLiteral("seloManual"));
        linha->addWidget(m_seloManual);
    } else if (VistaDaThread::seloDoCanal(thread, temCanal)) {
        m_seloDoCanal = new Selo(
            QStringLiteral("antenna.radiowaves.left.and.right"),
            traduzido(QStringLiteral("canal")),
            traduzido(QStringLiteral("Entregue direto na sessão do agente: os pedidos deste "
                                     "projeto chegam nela na hora, sem fila")),
            cor(VistaDaLista::Cor::verde, this),
            this);
        m_seloDoCanal->setObjectName(QStringLiteral("seloDoCanal"));
        m_seloDoCanal->setAccessibleName(
            traduzido(QStringLiteral("Canal ligado: pedidos chegam direto na sessão do agente")));
        linha->addWidget(m_seloDoCanal);
    }
    linha->addStretch(1);
    linha->addSpacing(8);

    m_ordem = nullptr;
    m_arquivados = nullptr;
    const QColor texto = palette().color(QPalette::Text);
    if (thread.manual()) {
        const OrdemDaThread atual = thread.ordem();
        m_ordem = botao(QStringLiteral("ordemDosRegistros"), this);
        m_ordem->setText(Tipos::rotulo(atual));
        m_ordem->setIcon(icone(Tipos::simbolo(atual), texto, 12));
        m_ordem->setPopupMode(QToolButton::InstantPopup);
        m_ordem->setToolTip(
            traduzido(QStringLiteral("Ordem dos registros: pela data ou arrumada à mão")));
        auto *menu = new QMenu(m_ordem);
        auto *grupo = new QActionGroup(menu);
        const QString chave = thread.chave;
        for (OrdemDaThread o : Tipos::todasAsOrdens()) {
            QAction *a = menu->addAction(icone(Tipos::simbolo(o), texto, 12), Tipos::nome(o));
            a->setCheckable(true);
            a->setChecked(o == atual);
            a->setData(int(o));
            grupo->addAction(a);
            connect(a, &QAction::triggered, this, [this, o, chave] {
                m_modelo.definirOrdem(o, chave);
            });
        }
        m_ordem->setMenu(menu);
        linha->addWidget(m_ordem);

        const bool mostrando = m_modelo.mostrarArquivadas();
        const VistaDaThread::Botao b = VistaDaThread::botaoDosArquivados(mostrando);
        m_arquivados = botao(QStringLiteral("alternarArquivados"), this);
        m_arquivados->setText(b.titulo);
        const QColor tinta = mostrando ? palette().color(QPalette::Highlight) : texto;
        m_arquivados->setIcon(icone(b.simbolo, tinta, 12));
        if (mostrando)
            pintar(m_arquivados, tinta);
        m_arquivados->setToolTip(NomesDasTeclas::naTela(b.dica));
        connect(m_arquivados, &QToolButton::clicked, this, [this] {
            m_modelo.setMostrarArquivadas(!m_modelo.mostrarArquivadas());
        });
        linha->addWidget(m_arquivados);
    }

    const bool arquivada = m_modelo.arquivadaNaVista(thread);
    const VistaDaThread::Botao b = VistaDaThread::botaoDeArquivo(arquivada);
    m_arquivar = botao(QStringLiteral("arquivarThread"), this);
    m_arquivar->setText(b.titulo);
    m_arquivar->setIcon(icone(b.simbolo, texto, 12));
    m_arquivar->setToolTip(NomesDasTeclas::naTela(b.dica));
    const QString chave = thread.chave;
    connect(m_arquivar, &QToolButton::clicked, this, [this, arquivada, chave] {
        if (arquivada)
            m_modelo.alternarEncerramento(chave);
        else
            m_modelo.setConfirmandoEncerramento(chave);
    });
    linha->addWidget(m_arquivar);

    m_mais = new QToolButton(this);
    m_mais->setObjectName(QStringLiteral("maisAcoes"));
    m_mais->setAutoRaise(true);
    m_mais->setFixedSize(22, 18);
    m_mais->setFocusPolicy(Qt::NoFocus);
    m_mais->setPopupMode(QToolButton::InstantPopup);
    m_mais->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    m_mais->setIcon(icone(QStringLiteral("ellipsis"), texto, 13));
    m_mais->setToolTip(traduzido(QStringLiteral("Mais ações da thread")));
    auto *menu = new QMenu(m_mais);
    if (m_menuDaThread)
        m_menuDaThread(menu, thread);
    m_mais->setMenu(menu);
    linha->addWidget(m_mais);
    coluna->addLayout(linha);

    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("tituloDaThread"));
    // Agents name threads through the API: a title is shown as written.
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(fonte(17, QFont::DemiBold));
    m_titulo->setWordWrap(true);
    m_titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titulo->setToolTip(thread.titulo);
    // At most two lines; the tip holds the whole title.
    const QFontMetrics medida(m_titulo->font());
    m_titulo->setMaximumHeight(medida.lineSpacing() * 2);
    m_titulo->setText(thread.titulo);
    coluna->addWidget(m_titulo);
}

void CabecalhoDaThread::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menuDaThread)
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menuDaThread(menu, m_thread);
    menu->popup(event->globalPos());
    event->accept();
}
