#include "gui/mainwindow/thread/timeline/RegistroDaTimeline.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/thread/Miniaturas.h"
#include "gui/mainwindow/thread/PecasDaThread.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/tasks/SeloDeFlag.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;
using AcaoDoRegistro = VistaDaThread::ItemDoRegistro::Acao;

// The popover of a record's date: it clears the open date only while it still names its
// record, so a popover opened meanwhile for another record stays.
class PopoverDaData final : public QWidget
{
public:
    PopoverDaData(ModeloDaThread &modelo, QString chave, QWidget *pai)
        : QWidget(pai, Qt::Popup)
        , m_modelo(&modelo)
        , m_chave(std::move(chave))
    {
        setObjectName(QStringLiteral("popoverDaData"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto *coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (m_modelo && m_modelo->mudandoDataDoNo() == m_chave)
            m_modelo->setMudandoDataDoNo(std::nullopt);
        QWidget::closeEvent(event);
    }

private:
    QPointer<ModeloDaThread> m_modelo;
    QString m_chave;
};

} // namespace

RegistroDaTimeline::RegistroDaTimeline(const Contexto &contexto,
                                       const Demanda &registro,
                                       int nivel,
                                       const ThreadDeDemandas &thread,
                                       bool emFoco,
                                       const QDate &hoje,
                                       QWidget *parent)
    : QWidget(parent)
    , m_contexto(contexto)
    , m_registro(registro)
    , m_nivel(nivel)
    , m_thread(thread)
    , m_emFoco(emFoco)
{
    setObjectName(QStringLiteral("pedido-") + registro.chave);
    // An item of the thread, named by what it shows, selected while in focus.
    PapelAcessivel::definir(this, QAccessible::ListItem);
    PapelAcessivel::selecionar(this, emFoco);
    ModeloDaThread &modelo = *m_contexto.modelo;
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(nivel * 18, 0, 0, 0);
    fora->setSpacing(0);

    m_linha = new QWidget(this);
    m_linha->setObjectName(QStringLiteral("linhaDoRegistro"));
    auto *conteudo = new QHBoxLayout(m_linha);
    conteudo->setContentsMargins(10, 12, 10, 12);
    conteudo->setSpacing(14);
    conteudo->addWidget(margem(hoje), 0, Qt::AlignTop);
    conteudo->addWidget(corpo(), 1, Qt::AlignTop);
    const bool escondido
        = modelo.editandoNo() == registro.chave || modelo.escrevendoEm() == registro.chave;
    if (!escondido) {
        m_botaoDoMenu = new QToolButton(m_linha);
        m_botaoDoMenu->setObjectName(QStringLiteral("menuDoRegistro"));
        m_botaoDoMenu->setAutoRaise(true);
        m_botaoDoMenu->setFixedSize(26, 22);
        m_botaoDoMenu->setFocusPolicy(Qt::NoFocus);
        m_botaoDoMenu->setPopupMode(QToolButton::InstantPopup);
        m_botaoDoMenu->setStyleSheet(
            QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
        m_botaoDoMenu->setIcon(icone(QStringLiteral("ellipsis"), cor(Cor::secundaria, this), 13));
        PapelAcessivel::nomearPelaDica(m_botaoDoMenu,
                                       traduzido(QStringLiteral("Ações do registro")));
        m_botaoDoMenu->setMenu(menu(m_botaoDoMenu));
        if (!emFoco) {
            auto *efeito = new QGraphicsOpacityEffect(m_botaoDoMenu);
            efeito->setOpacity(0.45);
            m_botaoDoMenu->setGraphicsEffect(efeito);
        }
        conteudo->addWidget(m_botaoDoMenu, 0, Qt::AlignTop);
    }
    fora->addWidget(m_linha);

    auto *separador = new QHBoxLayout;
    separador->setContentsMargins(112, 0, 0, 0);
    separador->addWidget(EstiloDaThread::linha(0.07, this));
    fora->addLayout(separador);

    if (registro.arquivada) {
        auto *efeito = new QGraphicsOpacityEffect(this);
        efeito->setOpacity(0.5);
        setGraphicsEffect(efeito);
    }

    // A click anywhere focuses the record; the row's own controls still get it.
    for (QWidget *filho : findChildren<QWidget *>())
        filho->installEventFilter(this);

    if (modelo.mudandoDataDoNo() == registro.chave) {
        QPointer<RegistroDaTimeline> eu(this);
        QMetaObject::invokeMethod(
            this,
            [eu] {
                if (eu)
                    eu->abrirData();
            },
            Qt::QueuedConnection);
    }
}

QWidget *RegistroDaTimeline::margem(const QDate &hoje)
{
    auto *w = new QWidget(m_linha);
    w->setObjectName(QStringLiteral("margem"));
    w->setFixedWidth(88);
    auto *coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 3, 0, 0);
    coluna->setSpacing(3);
    // Out of focus the margin is fainter, as faint as still reads.
    const QColor c = m_emFoco ? cor(Cor::destaque, this) : Contraste::tom(palette(), 0.62 * 0.75);
    const auto linhaDaMargem
        = [&](const QString &simboloNome, const QString &texto, qreal tamanho, QFont::Weight peso) {
              auto *l = new QWidget(w);
              auto *h = new QHBoxLayout(l);
              h->setContentsMargins(0, 0, 0, 0);
              h->setSpacing(4);
              h->addWidget(simbolo(simboloNome, c, 10, l));
              // The margin keeps one width down the timeline; a larger font cuts the day there,
              // whole in the tool tip.
              auto *rotulo = new RotuloCortado(texto, l);
              rotulo->setObjectName(QStringLiteral("texto"));
              rotulo->setToolTip(texto);
              rotulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
              QFont f = fonte(tamanho, peso);
              f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
              rotulo->setFont(f);
              pintar(rotulo, c);
              h->addWidget(rotulo);
              h->addStretch(1);
              coluna->addWidget(l);
              return l;
          };
    const QDateTime agora(hoje, QTime(12, 0));
    if (const auto dia = VistaDaLista::diaNaMargem(m_registro.em, agora)) {
        m_linhaDoDia = linhaDaMargem(QStringLiteral("calendar"), *dia, 10.5, QFont::Medium);
        m_linhaDoDia->setObjectName(QStringLiteral("diaNaMargem"));
    }
    QWidget *hora = linhaDaMargem(QStringLiteral("clock"),
                                  m_registro.em.toLocalTime().toString(QStringLiteral("HH:mm")),
                                  11,
                                  QFont::Normal);
    hora->setObjectName(QStringLiteral("horaNaMargem"));
    coluna->addStretch(1);
    return w;
}

QWidget *RegistroDaTimeline::corpo()
{
    ModeloDaThread &modelo = *m_contexto.modelo;
    auto *w = new QWidget(m_linha);
    w->setObjectName(QStringLiteral("corpo"));
    w->setMaximumWidth(680);
    auto *coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);

    const QList<Flag> flags = Flags::shared().doNo(m_registro.chave);
    if (m_registro.arquivada || !flags.isEmpty()) {
        m_cabecalho = new QWidget(w);
        m_cabecalho->setObjectName(QStringLiteral("cabecalhoDoRegistro"));
        auto *h = new QHBoxLayout(m_cabecalho);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        if (m_registro.arquivada) {
            const QColor c = cor(Cor::terciaria, this);
            h->addWidget(simbolo(QStringLiteral("archivebox"), c, 11, m_cabecalho));
            auto *rotulo = new QLabel(traduzido(QStringLiteral("arquivada")), m_cabecalho);
            rotulo->setObjectName(QStringLiteral("arquivada"));
            rotulo->setFont(fonte(11, QFont::Medium));
            pintar(rotulo, c);
            h->addWidget(rotulo);
        }
        if (!flags.isEmpty())
            h->addWidget(new SelosDeFlag(flags, 10.5, m_cabecalho));
        h->addStretch(1);
        coluna->addWidget(m_cabecalho);
    }

    const QString &chave = m_registro.chave;
    QWidget *conteudo = nullptr;
    if (modelo.editandoNo() == chave) {
        if (m_contexto.pecas)
            conteudo = m_contexto.pecas->editorNoLugar(modelo, m_registro, w);
        if (!conteudo) {
            conteudo = new QWidget(w);
            conteudo->setObjectName(QStringLiteral("editorNoLugar"));
        }
    } else if (const auto sugestao = VistaDaThread::sugestaoDe(m_registro);
               sugestao && m_contexto.cartao) {
        conteudo = m_contexto.cartao(m_registro, *sugestao, w);
    } else if (QWidget *missao = m_contexto.pecas
                                     ? m_contexto.pecas->painelDaMissao(m_registro.texto, w)
                                     : nullptr) {
        conteudo = missao;
    } else {
        TextoDoRelato::Dados dados
            = textoDe(modelo, m_registro, modelo.destaqueNosNos(), modelo.dicasDeLink(), true);
        dados.tamanho = 14.5;
        dados.selecionavel = m_emFoco;
        auto *texto = new TextoDoRelato(dados, w);
        texto->setObjectName(QStringLiteral("textoDoRegistro"));
        texto->setAccessibleName(traduzido(QStringLiteral("registro manual")));
        conteudo = texto;
    }
    coluna->addWidget(conteudo);

    const QList<QUrl> urls = AnexosDoTexto::urls(m_registro.texto);
    if (!urls.isEmpty())
        coluna->addWidget(
            Miniaturas::emFaixa(Miniaturas::miniaturas(modelo, urls, m_registro, w), 66, w));
    return w;
}

TextoDoRelato::Dados RegistroDaTimeline::textoDe(ModeloDaThread &modelo,
                                                 const Demanda &registro,
                                                 const std::optional<QString> &destaque,
                                                 const QHash<QString, int> &dicas,
                                                 bool marcavel)
{
    TextoDoRelato::Dados dados;
    dados.texto = AnexosDoTexto::semBloco(Referencias::semCabecalho(registro.texto));
    dados.escritoAMao = true;
    dados.destaque = destaque;
    dados.dicas = dicas;
    if (marcavel) {
        QPointer<ModeloDaThread> m(&modelo);
        dados.aoMarcar = [m, registro](int n) {
            if (m)
                m->alternarCaixa(registro, n);
        };
    }
    return dados;
}

QMenu *RegistroDaTimeline::menu(QWidget *pai)
{
    auto *m = new QMenu(pai);
    for (const VistaDaThread::ItemDoRegistro &item : VistaDaThread::itensDoRegistro()) {
        if (item.acao == AcaoDoRegistro::divisor) {
            m->addSeparator();
            continue;
        }
        QAction *a = m->addAction(item.titulo);
        a->setData(int(item.acao));
        QPointer<RegistroDaTimeline> eu(this);
        const AcaoDoRegistro acao = item.acao;
        connect(a, &QAction::triggered, m, [eu, acao] {
            if (eu)
                eu->agir(acao);
        });
    }
    return m;
}

void RegistroDaTimeline::agir(AcaoDoRegistro acao)
{
    ModeloDaThread &modelo = *m_contexto.modelo;
    // The model may rebuild this row while it acts: keep what the action needs.
    const Demanda registro = m_registro;
    const QString chave = registro.chave;
    switch (acao) {
    case AcaoDoRegistro::editar:
        modelo.setDemandaEmFoco(chave);
        modelo.iniciarEdicaoDoNo();
        break;
    case AcaoDoRegistro::editarNoVim:
        modelo.setDemandaEmFoco(chave);
        modelo.editarNoNoVim();
        break;
    case AcaoDoRegistro::mudarData:
        modelo.setDemandaEmFoco(chave);
        modelo.setMudandoDataDoNo(chave);
        break;
    case AcaoDoRegistro::notaEmbaixo:
        modelo.abrirEscrita(ModeloDaThread::TipoDeEscrita::adendo, registro);
        break;
    case AcaoDoRegistro::flags:
        if (m_contexto.acoes)
            m_contexto.acoes->abrirFlags(AlvoDaFlag::no(chave));
        break;
    case AcaoDoRegistro::arquivar: {
        const auto atual = modelo.atual();
        modelo.selecionar(atual ? std::optional<QString>(atual->chave) : std::nullopt,
                          QStringLiteral("arquivar registro"));
        modelo.setConfirmandoArquivamento(chave);
        break;
    }
    case AcaoDoRegistro::apagar:
        modelo.setDemandaEmFoco(chave);
        modelo.setConfirmandoExclusaoDoNo(chave);
        break;
    case AcaoDoRegistro::divisor:
        break;
    }
}

void RegistroDaTimeline::abrirData()
{
    ModeloDaThread &modelo = *m_contexto.modelo;
    const QString chave = m_registro.chave;
    if (modelo.mudandoDataDoNo() != chave)
        return;
    auto *popover = new PopoverDaData(modelo, chave, this);
    QPointer<ModeloDaThread> m(&modelo);
    QPointer<QWidget> p(popover);
    const auto aoGravar = [m, p, chave](const std::optional<QDateTime> &data) {
        if (m)
            m->gravarDataDoNo(chave, data);
        if (p)
            p->close();
    };
    const auto aoCancelar = [m, p, chave] {
        if (m && m->mudandoDataDoNo() == chave)
            m->setMudandoDataDoNo(std::nullopt);
        if (p)
            p->close();
    };
    const bool mudada = VistaDaThread::dataMudada(chave);
    QWidget *seletor = m_contexto.pecas ? m_contexto.pecas->dataDoRegistro(
                           m_registro.em, mudada, aoGravar, aoCancelar, popover)
                                        : nullptr;
    if (!seletor) {
        delete popover;
        return;
    }
    popover->layout()->addWidget(seletor);
    popover->adjustSize();
    // Beside the row, on its trailing edge.
    const QPoint canto = mapToGlobal(QPoint(width(), 0));
    popover->move(canto.x() - popover->width(), canto.y() + height());
    popover->show();
}

QWidget *RegistroDaTimeline::popoverDaData() const
{
    return findChild<QWidget *>(QStringLiteral("popoverDaData"));
}

bool RegistroDaTimeline::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress)
        m_contexto.modelo->selecionarNoPeloClique(m_registro.chave);
    return QWidget::eventFilter(objeto, evento);
}

void RegistroDaTimeline::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_contexto.modelo->selecionarNoPeloClique(m_registro.chave);
}

void RegistroDaTimeline::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *m = menu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->popup(event->globalPos());
    event->accept();
}

void RegistroDaTimeline::paintEvent(QPaintEvent *)
{
    if (!m_emFoco)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = palette().color(QPalette::Highlight);
    c.setAlphaF(0.09f);
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(m_linha->geometry()), 8, 8);
    p.fillPath(caminho, c);
}
