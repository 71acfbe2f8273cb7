#include "gui/missions/LevarMissaoParaThread.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/missions/EscolhaDaThread.h"
#include "base/missions/MissaoNoRegistro.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/projects/ListaDeProjetos.h"
#include "gui/missions/PecasDoTobrin.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

using namespace PecasDoTobrin;

namespace {

QPushButton *botaoDeLista(const QString &texto, const QString &simbolo, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(CardParts::fonte(pai, 12.5));
    b->setIcon(SimbolosDaJanela::icone(simbolo, pai->palette().color(QPalette::WindowText), 13));
    b->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 1px 0; text-align: left; }"));
    return b;
}

} // namespace

LevarMissaoParaThread::LevarMissaoParaThread(const Missao &missao,
                                             PendenciasDoTobrin &modelo,
                                             AoTerminar aoTerminar,
                                             QWidget *parent)
    : QWidget(parent)
    , m_missao(missao)
    , m_modelo(&modelo)
    , m_aoTerminar(std::move(aoTerminar))
{
    setObjectName(QStringLiteral("levarParaThread"));
    m_coluna = Disposicao::emColuna(this, {14, 9, 14, 9}, 8);
    montar();
}

QStringList LevarMissaoParaThread::projetos() const
{
    QStringList nomes;
    for (const auto &p : ListaDeProjetos::todos())
        nomes.append(p.nome);
    return EscolhaDaThread::projetos(nomes, m_busca);
}

void LevarMissaoParaThread::montar()
{
    descartar(m_coluna, m_conteudo);
    QVBoxLayout *v = coluna(m_conteudo, this, 8);
    auto *topo = new QHBoxLayout;
    topo->setSpacing(6);
    const auto cancelar = [this, &topo] {
        QAbstractButton *c = botao(traduzido(QStringLiteral("Cancelar")), m_conteudo);
        c->setObjectName(QStringLiteral("cancelar"));
        connect(c, &QAbstractButton::clicked, this, [this] { terminar(std::nullopt); });
        topo->addStretch(1);
        topo->addWidget(c);
    };

    if (!m_projeto) {
        topo->addWidget(new Rotulo(traduzido(QStringLiteral("Levar para qual projeto?")),
                                   12.5,
                                   QFont::DemiBold,
                                   primario(),
                                   m_conteudo));
        cancelar();
        v->addLayout(topo);
        auto *busca = new QLineEdit(m_busca, m_conteudo);
        busca->setObjectName(QStringLiteral("buscaDeProjeto"));
        busca->setPlaceholderText(traduzido(QStringLiteral("buscar projeto…")));
        v->addWidget(busca);
        m_itens = new QWidget(m_conteudo);
        m_lista = Disposicao::emColuna(m_itens, {}, 2);
        v->addWidget(m_itens);
        const auto listar = [this] {
            while (QLayoutItem *item = m_lista->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            for (const QString &nome : projetos()) {
                QPushButton *b = botaoDeLista(nome, QStringLiteral("folder"), m_itens);
                b->setObjectName(QStringLiteral("projeto:") + nome);
                connect(
                    b, &QAbstractButton::clicked, this, [this, nome] { escolherProjeto(nome); });
                m_lista->addWidget(b, 0, Qt::AlignLeft);
                b->show();
            }
        };
        connect(busca, &QLineEdit::textEdited, this, [this, listar](const QString &t) {
            m_busca = t;
            listar();
        });
        listar();
    } else {
        const QString projeto = *m_projeto;
        topo->addWidget(new Rotulo(::tr(QStringLiteral("Thread em %@"), projeto),
                                   12.5,
                                   QFont::DemiBold,
                                   primario(),
                                   m_conteudo));
        QAbstractButton *trocar
            = botaoDeLink(traduzido(QStringLiteral("trocar projeto")), 11.5, m_conteudo);
        trocar->setObjectName(QStringLiteral("trocarProjeto"));
        connect(trocar, &QAbstractButton::clicked, this, [this] {
            m_projeto.reset();
            montar();
        });
        topo->addWidget(trocar);
        cancelar();
        v->addLayout(topo);

        QList<EscolhaDaThread::Thread> abertas;
        if (m_modelo && m_modelo->threadsDoProjeto) {
            for (const auto &t : m_modelo->threadsDoProjeto(projeto))
                abertas.append({t.chave, t.titulo});
        }
        const auto mostradas = EscolhaDaThread::threads(abertas);
        for (const auto &t : mostradas) {
            QPushButton *b = botaoDeLista(t.titulo, QStringLiteral("text.bubble"), m_conteudo);
            b->setObjectName(QStringLiteral("thread:") + t.chave);
            connect(b, &QAbstractButton::clicked, this, [this, projeto, t] {
                gravar(projeto, t.chave, t.titulo);
            });
            v->addWidget(b, 0, Qt::AlignLeft);
        }
        if (mostradas.isEmpty()) {
            auto *nenhuma
                = new Rotulo(traduzido(QStringLiteral("Nenhuma thread aberta neste projeto.")),
                             12,
                             QFont::Normal,
                             secundario(),
                             m_conteudo);
            nenhuma->setObjectName(QStringLiteral("nenhumaThread"));
            v->addWidget(nenhuma);
        }
        auto *nova = new QHBoxLayout;
        nova->setSpacing(6);
        auto *titulo = new QLineEdit(m_tituloNovo, m_conteudo);
        titulo->setObjectName(QStringLiteral("tituloNovo"));
        titulo->setPlaceholderText(traduzido(QStringLiteral("título da thread nova")));
        nova->addWidget(titulo, 1);
        QAbstractButton *criar = botao(traduzido(QStringLiteral("Criar thread")), m_conteudo);
        criar->setObjectName(QStringLiteral("criarThread"));
        criar->setEnabled(!m_tituloNovo.trimmed().isEmpty());
        nova->addWidget(criar);
        v->addLayout(nova);
        connect(titulo, &QLineEdit::textEdited, this, [this, criar](const QString &t) {
            m_tituloNovo = t;
            criar->setEnabled(!t.trimmed().isEmpty());
        });
        connect(criar, &QAbstractButton::clicked, this, [this, projeto] {
            const QString limpo = m_tituloNovo.trimmed();
            if (!limpo.isEmpty())
                gravar(projeto, std::nullopt, limpo);
        });
    }
    m_coluna->addWidget(m_conteudo);
    m_conteudo->show();
}

void LevarMissaoParaThread::escolherProjeto(const QString &nome)
{
    m_projeto = nome;
    m_tituloNovo = m_missao.missao;
    montar();
}

void LevarMissaoParaThread::gravar(const QString &projeto,
                                   const std::optional<QString> &thread,
                                   const QString &titulo)
{
    // Writing reloads the main window, which may take this view (and its board) away while
    // the hook runs: what is needed afterwards is copied first.
    const QString texto = MissaoNoRegistro::texto(m_missao);
    const QString id = m_missao.id();
    const AoTerminar aoTerminar = m_aoTerminar;
    std::optional<QString> chave;
    if (m_modelo && m_modelo->registrarNaThread)
        chave = m_modelo->registrarNaThread(projeto, thread, titulo, texto);
    if (!aoTerminar)
        return;
    if (!chave) {
        aoTerminar(
            std::make_pair(traduzido(QStringLiteral("Não consegui gravar na thread.")), true));
        return;
    }
    Log::write(QStringLiteral("tobrin: missão ") + id + QStringLiteral(" levada para ") + *chave
               + QStringLiteral(" (") + projeto + u')');
    aoTerminar(std::make_pair(
        ::tr(QStringLiteral("Resumo da missão gravado na thread “%@” (%@)."), titulo, projeto),
        false));
}

void LevarMissaoParaThread::terminar(const std::optional<std::pair<QString, bool>> &aviso)
{
    // The host closes this view from here on.
    if (m_aoTerminar)
        m_aoTerminar(aviso);
}
