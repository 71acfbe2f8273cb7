#include "gui/missions/PainelDaMissao.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/missions/RegrasDoPainel.h"
#include "gui/missions/ChatDaMissao.h"
#include "gui/missions/CorDoTobrin.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/missions/InformarAgente.h"
#include "gui/missions/LevarMissaoParaThread.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

using namespace PecasDoTobrin;

namespace {

// A status's dot: filled in the status's colour, or a ring for the paused and the unknown.
class PontoDoStatus final : public QWidget
{
public:
    PontoDoStatus(const QString &status, QWidget *parent)
        : QWidget(parent)
        , m_status(status)
    {
        setFixedSize(9, 9);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        std::optional<QColor> cheio;
        if (m_status == u"aguardando-halvorn")
            cheio = espera()(this);
        else if (m_status == u"ativo")
            cheio = destaque()(this);
        else if (m_status == u"concluido")
            cheio = ok()(this);
        else if (m_status == u"encerrado")
            cheio = secundario(0.6)(this);
        if (cheio) {
            p.setPen(Qt::NoPen);
            p.setBrush(*cheio);
            p.drawEllipse(QRectF(rect()));
        } else {
            p.setPen(QPen(secundario()(this), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r);
        }
    }

private:
    QString m_status;
};

Capsula::Estilo estiloDoPlacar(const QString &status)
{
    // The score's words read on their chip, over a row that may be lit under the pointer.
    const Cor texto
        = [](const QWidget *w) { return Contraste::tomNaPlaca(w->palette(), 0.6, 0.16); };
    Capsula::Estilo e{11.5, QFont::DemiBold, texto, primario(0.07), nullptr};
    if (status == u"aguardando-halvorn") {
        e.texto = espera();
        e.fundo = espera(0.14);
    } else if (status == u"concluido") {
        e.texto = ok();
        e.fundo = ok(0.14);
    }
    return e;
}

QString quandoNaLinha(const QString &texto)
{
    const auto quando = RegrasDoPainel::lerInstante(texto);
    if (!quando)
        return {};
    const QDateTime local = quando->toLocalTime();
    switch (RegrasDoPainel::formaDaHora(*quando, QDateTime::currentDateTime())) {
    case RegrasDoPainel::FormaDaHora::hora:
        return CorDoTobrin::hora().string(local);
    case RegrasDoPainel::FormaDaHora::diaEHora:
        return CorDoTobrin::diaEHora().string(local);
    case RegrasDoPainel::FormaDaHora::diaNoAno:
        break;
    }
    return DateFormatter::diaNoAno(local.date());
}

} // namespace

PainelDaMissao::PainelDaMissao(const Missao &missao,
                               bool somenteLeitura,
                               PendenciasDoTobrin &modelo,
                               const QSet<QString> &comCartao,
                               QWidget *parent)
    : Caixa(10, fundoDeControle(), primario(0.12), parent)
    , m_missao(missao)
    , m_somenteLeitura(somenteLeitura)
    , m_modelo(&modelo)
    , m_comCartao(comCartao)
{
    setObjectName(QStringLiteral("painelDaMissao"));
    m_coluna = Disposicao::emColuna(this, {}, 0);
    montarCorpo();
    montarSecoes();
}

void PainelDaMissao::setMissao(const Missao &missao, const QSet<QString> &comCartao)
{
    if (missao == m_missao && comCartao == m_comCartao)
        return;
    m_missao = missao;
    m_comCartao = comCartao;
    montarCorpo();
    montarSecoes();
}

void PainelDaMissao::montarCorpo()
{
    descartar(m_coluna, m_corpo);
    QVBoxLayout *v = coluna(m_corpo, this);
    v->addWidget(cabecalho(m_corpo));
    for (const Item &item : std::as_const(m_missao.itens)) {
        v->addWidget(regua(m_corpo));
        v->addWidget(linha(item, m_corpo));
    }
    m_coluna->insertWidget(0, m_corpo);
    m_corpo->show();
}

QWidget *PainelDaMissao::cabecalho(QWidget *pai)
{
    auto *c = new Caixa(10, primario(0.035), nullptr, pai);
    c->setObjectName(QStringLiteral("cabecalhoDaMissao"));
    auto *h = Disposicao::emLinha(c, {14, 9, 14, 9}, 10);
    auto *titulo = new Rotulo(m_missao.missao, 14, QFont::DemiBold, primario(), c);
    titulo->setObjectName(QStringLiteral("tituloDaMissao"));
    titulo->setWordWrap(true);
    h->addWidget(titulo, 1, Qt::AlignTop);
    h->addSpacing(8);
    auto *placar = new QWidget(c);
    placar->setObjectName(QStringLiteral("placar"));
    auto *fluxo = new FluxoDeChips(6, placar);
    for (const auto &e : RegrasDoPainel::placar(m_missao)) {
        auto *chip = new Capsula(
            RegrasDoPainel::rotulo(e.status, e.n), -1, 9, 2, estiloDoPlacar(e.status), placar);
        chip->setObjectName(QStringLiteral("placar:") + e.status);
        // The score only shows: a click on it is the header's.
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        fluxo->addWidget(chip);
    }
    h->addWidget(placar, 0, Qt::AlignTop);
    return c;
}

QWidget *PainelDaMissao::linha(const Item &item, QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(QStringLiteral("conversa:") + item.id);
    auto *h = Disposicao::emLinha(w, {14, 9, 14, 9}, 10);

    auto *lugarDoPonto = Disposicao::emColuna(nullptr, {0, 5, 0, 0});
    lugarDoPonto->addWidget(new PontoDoStatus(item.status, w));
    lugarDoPonto->addStretch(1);
    h->addLayout(lugarDoPonto);

    auto *meio = new QVBoxLayout;
    meio->setSpacing(3);
    meio->addWidget(new Rotulo(item.com, 13.5, QFont::DemiBold, primario(), w));
    if (!item.resumo.value_or(QString()).isEmpty()) {
        auto *resumo = new TextoDoTobrin(*item.resumo, 13, QFont::Normal, secundario(), w);
        resumo->setObjectName(QStringLiteral("resumoDaConversa"));
        meio->addWidget(resumo);
    }
    if (!m_somenteLeitura && RegrasDoPainel::respostaNoCartao(item, m_comCartao)) {
        auto *aponta = new QWidget(w);
        aponta->setObjectName(QStringLiteral("respostaNoCartao"));
        auto *ah = Disposicao::emLinha(aponta, {}, 4);
        ah->addWidget(simbolo(QStringLiteral("arrow.turn.left.up"), 12, espera(), aponta));
        ah->addWidget(
            new Rotulo(traduzido(QStringLiteral("Resposta no cartão de pendência acima.")),
                       12,
                       QFont::Medium,
                       espera(),
                       aponta));
        ah->addStretch(1);
        meio->addWidget(aponta);
    }
    const auto apurados = RegrasDoPainel::apurados(item);
    if (!apurados.isEmpty()) {
        auto *valores = new QWidget(w);
        valores->setObjectName(QStringLiteral("apurado"));
        auto *fluxo = new FluxoDeChips(6, valores);
        for (const auto &[chave, valor] : apurados) {
            fluxo->addWidget(
                new Capsula(chave + QStringLiteral(": ") + valor,
                            6,
                            7,
                            1,
                            Capsula::Estilo{12, QFont::Normal, ok(), ok(0.13), nullptr},
                            valores));
        }
        meio->addSpacing(2);
        meio->addWidget(valores);
    }
    h->addLayout(meio, 1);

    auto *fim = new QVBoxLayout;
    fim->setSpacing(2);
    const QString quando = quandoNaLinha(item.atualizadoEm.value_or(QString()));
    if (!quando.isEmpty()) {
        auto *hora = new Rotulo(quando, 12, QFont::Normal, secundario(), w);
        hora->setObjectName(QStringLiteral("atualizadoEm"));
        fim->addWidget(hora, 0, Qt::AlignRight);
    }
    auto *acoes = new QHBoxLayout;
    acoes->setSpacing(8);
    acoes->addStretch(1);
    if (const auto url = enderecoDaWeb(item.abrir.value_or(QString()))) {
        auto *abrir = botaoDeLink(traduzido(QStringLiteral("Abrir")), 12, w);
        abrir->setObjectName(QStringLiteral("abrir"));
        const QString endereco = *item.abrir;
        connect(abrir, &QAbstractButton::clicked, abrir, [endereco] {
            PecasDoTobrin::abrir(endereco);
        });
        acoes->addWidget(abrir);
    }
    if (!m_somenteLeitura)
        acoes->addWidget(menuDaConversa(item, w));
    fim->addLayout(acoes);
    fim->addStretch(1);
    h->addLayout(fim);
    return w;
}

QWidget *PainelDaMissao::menuDaConversa(const Item &item, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QStringLiteral("menuDaConversa"));
    b->setAutoRaise(true);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"
                                    "QToolButton::menu-indicator { image: none; width: 0; }"));
    b->setIcon(SimbolosDaJanela::icone(QStringLiteral("ellipsis.circle"), secundario()(pai), 15));
    b->setIconSize(QSize(15, 15));
    b->setToolTip(::tr(QStringLiteral("Pausar, retomar ou encerrar a conversa com %@"), item.com));
    b->setAccessibleName(b->toolTip());
    auto *menu = new QMenu(b);
    for (const auto &opcao : RegrasDoPainel::menuDaConversa(m_missao, item)) {
        const QString status = opcao.status;
        menu->addAction(
            traduzido(opcao.rotulo), this, [this, item, status] { mudarConversa(item, status); });
    }
    b->setMenu(menu);
    b->setEnabled(!m_ocupado && !RegrasDoPainel::fechada(m_missao));
    return b;
}

void PainelDaMissao::montarSecoes()
{
    // Inform section: kept across refreshes, so what is being typed stays.
    const bool informar = !m_somenteLeitura && !RegrasDoPainel::fechada(m_missao);
    if (informar && !m_informar) {
        QVBoxLayout *v = coluna(m_informar, this);
        v->addWidget(regua(m_informar));
        m_informarAgente = new InformarAgente(m_missao, *m_modelo, m_informar);
        v->addWidget(m_informarAgente);
        m_coluna->insertWidget(1, m_informar);
        m_informar->show();
    } else if (!informar && m_informar) {
        descartar(m_coluna, m_informar);
        m_informarAgente = nullptr;
    } else if (m_informarAgente) {
        m_informarAgente->setMissao(m_missao);
    }

    if (m_chatAberto && !m_chat && m_modelo) {
        QVBoxLayout *v = coluna(m_chat, this);
        v->addWidget(regua(m_chat));
        v->addWidget(new ChatDaMissao(m_missao.id(), m_missao.missao, *m_modelo, m_chat));
        m_coluna->insertWidget(m_informar ? 2 : 1, m_chat);
        m_chat->show();
    } else if (!m_chatAberto && m_chat) {
        descartar(m_coluna, m_chat);
    }

    montarRodape();

    if (m_levando && !m_levar && m_modelo) {
        QVBoxLayout *v = coluna(m_levar, this);
        v->addWidget(regua(m_levar));
        const QPointer<PainelDaMissao> self(this);
        m_levarParaThread = new LevarMissaoParaThread(
            m_missao,
            *m_modelo,
            [self](const std::optional<std::pair<QString, bool>> &aviso) {
                if (!self)
                    return;
                self->m_levando = false;
                if (aviso)
                    self->m_aviso = Aviso{aviso->first, aviso->second};
                self->montarSecoes();
            },
            m_levar);
        v->addWidget(m_levarParaThread);
        m_coluna->addWidget(m_levar);
        m_levar->show();
    } else if (!m_levando && m_levar) {
        descartar(m_coluna, m_levar);
        m_levarParaThread = nullptr;
    } else if (m_levarParaThread) {
        m_levarParaThread->setMissao(m_missao);
    }
}

void PainelDaMissao::montarRodape()
{
    descartar(m_coluna, m_rodape);
    // The conversation menus follow `ocupado` too.
    for (QToolButton *b : findChildren<QToolButton *>(QStringLiteral("menuDaConversa")))
        b->setEnabled(!m_ocupado && !RegrasDoPainel::fechada(m_missao));
    if (m_somenteLeitura)
        return;
    QVBoxLayout *v = coluna(m_rodape, this);
    m_rodape->setObjectName(QStringLiteral("rodape"));
    v->addWidget(regua(m_rodape));
    auto *fundo = new Caixa(0, primario(0.025), nullptr, m_rodape);
    v->addWidget(fundo);
    auto *h = Disposicao::emLinha(fundo, {14, 7, 14, 7}, 8);
    const auto botao = [&](const QString &chave, const QString &nome, auto acao) {
        QAbstractButton *b = PecasDoTobrin::botao(traduzido(chave), fundo);
        b->setObjectName(nome);
        b->setEnabled(!m_ocupado);
        connect(b, &QAbstractButton::clicked, this, acao);
        h->addWidget(b);
        return b;
    };
    if (m_aviso) {
        h->addWidget(PecasDoTobrin::aviso(m_aviso->texto, m_aviso->erro, 12.5, fundo), 1);
    } else if (m_confirmando) {
        const int n = RegrasDoPainel::emCursoN(m_missao);
        auto *pergunta
            = new Rotulo(trPlural(n,
                                  QStringLiteral("Encerrar a conversa em andamento?"),
                                  QStringLiteral("Encerrar as %@ conversas em andamento?"),
                                  QString::number(n)),
                         12.5,
                         QFont::DemiBold,
                         primario(),
                         fundo);
        pergunta->setObjectName(QStringLiteral("confirmacao"));
        h->addWidget(pergunta);
        botao(QStringLiteral("Com despedida"), QStringLiteral("comDespedida"), [this] {
            encerrarMissao(true);
        });
        botao(QStringLiteral("Sem mensagem"), QStringLiteral("semMensagem"), [this] {
            encerrarMissao(false);
        });
        botao(QStringLiteral("Cancelar"), QStringLiteral("cancelar"), [this] {
            m_confirmando = false;
            montarRodape();
        });
        h->addStretch(1);
    } else {
        botao(m_chatAberto ? QStringLiteral("Fechar perguntas")
                           : QStringLiteral("Perguntar sobre a pesquisa"),
              QStringLiteral("perguntas"),
              [this] {
                  m_chatAberto = !m_chatAberto;
                  montarSecoes();
              });
        const RegrasDoPainel::Rodape r = RegrasDoPainel::rodape(m_missao);
        if (r.retomar)
            botao(QStringLiteral("Retomar missão"), QStringLiteral("retomarMissao"), [this] {
                mudarMissao(QStringLiteral("ativo"));
            });
        else if (r.pausar)
            botao(QStringLiteral("Pausar missão"), QStringLiteral("pausarMissao"), [this] {
                mudarMissao(QStringLiteral("pausado"));
            });
        if (r.encerrar) {
            QAbstractButton *b = botao(
                QStringLiteral("Encerrar missão…"), QStringLiteral("encerrarMissao"), [this] {
                    m_confirmando = true;
                    montarRodape();
                });
            // On the button's face, which the style draws lighter than its colour.
            const QColor cor = Contraste::legivel(
                espera()(this), b->palette().color(QPalette::Button).lighter(135));
            b->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(cor.name()));
        }
        botao(QStringLiteral("Levar para uma thread…"), QStringLiteral("levar"), [this] {
            m_levando = !m_levando;
            montarSecoes();
        });
        botao(QStringLiteral("Arquivar"), QStringLiteral("arquivar"), [this] { arquivar(); });
        h->addStretch(1);
    }
    // Before the hand-over section, after the chat.
    const int lugar = m_levar ? m_coluna->indexOf(m_levar) : m_coluna->count();
    m_coluna->insertWidget(lugar, m_rodape);
    m_rodape->show();
}

void PainelDaMissao::setAviso(const QString &texto, bool erro)
{
    m_aviso = Aviso{texto, erro};
}

void PainelDaMissao::terminar(const std::optional<QString> &falha, const QString &sucesso)
{
    m_ocupado = false;
    setAviso(falha ? *falha : sucesso, falha.has_value());
    montarSecoes();
}

void PainelDaMissao::mudarMissao(const QString &status)
{
    if (!m_modelo)
        return;
    m_ocupado = true;
    montarRodape();
    const QPointer<PainelDaMissao> self(this);
    m_modelo->acao(
        QStringLiteral("api/missao/status"),
        QJsonObject{{QStringLiteral("missao"), m_missao.id()}, {QStringLiteral("status"), status}},
        [self, status](const std::optional<QString> &falha) {
            if (!self)
                return;
            self->terminar(falha,
                           status == u"pausado"
                               ? traduzido(QStringLiteral(
                                   "Missão pausada: o Tobrin não responde até você retomar."))
                               : traduzido(QStringLiteral(
                                   "Missão retomada: cada conversa volta ao status dela.")));
        });
}

void PainelDaMissao::mudarConversa(const Item &item, const QString &status)
{
    if (!item.slug || !item.numero || !m_modelo) {
        m_ocupado = false;
        setAviso(traduzido(QStringLiteral("Conversa sem endereço no Orvessa.")), true);
        montarSecoes();
        return;
    }
    m_ocupado = true;
    montarRodape();
    const QPointer<PainelDaMissao> self(this);
    const QString com = item.com;
    m_modelo->acao(QStringLiteral("api/conversa/status"),
                   QJsonObject{{QStringLiteral("id"), *item.slug},
                               {QStringLiteral("numero"), *item.numero},
                               {QStringLiteral("status"), status}},
                   [self, com, status](const std::optional<QString> &falha) {
                       if (!self)
                           return;
                       // The three words the board sends have their translations.
                       self->terminar(
                           falha, ::tr(QStringLiteral("%@: conversa %@."), com, traduzido(status)));
                   });
}

void PainelDaMissao::encerrarMissao(bool despedida)
{
    if (!m_modelo)
        return;
    m_confirmando = false;
    m_ocupado = true;
    montarRodape();
    const QPointer<PainelDaMissao> self(this);
    const QString titulo = m_missao.missao;
    m_modelo->encerrar(
        RegistrosDoTobrin::Alvo::missaoComId(m_missao.id()),
        despedida,
        [self, titulo, despedida](const std::optional<QString> &falha) {
            if (!self)
                return;
            if (!falha)
                self->m_levando = true;
            self->terminar(
                falha,
                despedida ? ::tr(
                    QStringLiteral("%@: encerrada. O Tobrin está mandando a despedida."), titulo)
                          : ::tr(QStringLiteral(
                                     "%@: encerrada sem mensagem. O Tobrin não responde mais."),
                                 titulo));
        });
}

void PainelDaMissao::arquivar()
{
    if (!m_modelo)
        return;
    m_ocupado = true;
    montarRodape();
    const QPointer<PainelDaMissao> self(this);
    m_modelo->acao(QStringLiteral("api/missao/arquivar"),
                   RegistrosDoTobrin::Alvo::missaoComId(m_missao.id()).corpo(),
                   [self](const std::optional<QString> &falha) {
                       if (!self)
                           return;
                       self->terminar(falha,
                                      traduzido(QStringLiteral(
                                          "Arquivada. Sai do painel na próxima atualização.")));
                   });
}
