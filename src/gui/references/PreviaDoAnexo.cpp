#include "gui/references/PreviaDoAnexo.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Datas.h"
#include "base/history/Texto.h"
#include "gui/contacts/MarcaDoContato.h"
#include "gui/references/TextoLongo.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

// The thumbnail, as large as the pane allows with its proportions kept, on rounded corners.
class ImagemDaPrevia final : public QWidget
{
public:
    ImagemDaPrevia(QImage imagem, QWidget *pai)
        : QWidget(pai)
        , m_imagem(std::move(imagem))
    {
        setObjectName(QStringLiteral("imagemDaPrevia"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_imagem.isNull())
            return;
        const QRectF area = QRectF(rect()).adjusted(14, 14, -14, -14);
        QSizeF tamanho = QSizeF(m_imagem.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF alvo(area.center() - QPointF(tamanho.width() / 2, tamanho.height() / 2),
                          tamanho);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath canto;
        canto.addRoundedRect(alvo, 6, 6);
        p.setClipPath(canto);
        p.drawImage(alvo, m_imagem);
    }

private:
    QImage m_imagem;
};

QVBoxLayout *pilhaDoCartaoDaPrevia(QWidget *cartao)
{
    auto *pilha = Disposicao::emColuna(cartao, {18, 18, 18, 18}, 8);
    pilha->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return pilha;
}

// A label with a symbol before it, as the cards head their kind.
QWidget *rotuloComSimboloDaPrevia(const QString &simbolo, const QString &texto, QWidget *pai)
{
    auto *linha = new QWidget(pai);
    linha->setObjectName(QStringLiteral("tipoDoCartao"));
    auto *fila = Disposicao::emLinha(linha, {}, 5);
    const QColor cor = CardParts::tom(pai, Tom::secundario);
    fila->addWidget(new SimbolosDaJanela::Simbolo(simbolo, 12, cor, linha));
    auto *r = CardParts::rotulo(texto, 12, cor, linha);
    r->setFont(CardParts::fonte(pai, 12, QFont::DemiBold));
    fila->addWidget(r);
    fila->addStretch(1);
    return linha;
}

QLabel *linhaDoCartaoDaPrevia(
    const QString &nome, const QString &texto, const QFont &fonte, const QColor &cor, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setObjectName(nome);
    r->setTextFormat(Qt::PlainText);
    r->setFont(fonte);
    CardParts::pintar(r, cor);
    return r;
}

QScrollArea *rolagemDaPrevia(QWidget *conteudo, QWidget *pai)
{
    auto *rolagem = Disposicao::rolagem(pai);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rolagem->viewport()->setAutoFillBackground(false);
    conteudo->setAutoFillBackground(false);
    rolagem->setWidget(conteudo);
    return rolagem;
}

// The content built for the previous item leaves the pane at once and goes on the next turn,
// so nothing still running in it is destroyed under it.
void retirarConteudoDaPrevia(QWidget *conteudo)
{
    if (!conteudo)
        return;
    conteudo->hide();
    conteudo->setParent(nullptr);
    conteudo->deleteLater();
}

} // namespace

PreviaDoAnexo::PreviaDoAnexo(AnexosDaThread &anexos, QWidget *parent)
    : QWidget(parent)
    , m_anexos(anexos)
{
    setObjectName(QStringLiteral("previaDoAnexo"));
    m_lugar = Disposicao::emColuna(this, {}, 0);
    connect(&m_anexos, &AnexosDaThread::mudou, this, &PreviaDoAnexo::atualizar);
    connect(&m_anexos, &AnexosDaThread::listaMudou, this, &PreviaDoAnexo::atualizar);
    connect(&m_anexos, &AnexosDaThread::focoMudou, this, &PreviaDoAnexo::atualizar);
    connect(&m_anexos, &AnexosDaThread::miniaturaGuardada, this, [this](const QUrl &url) {
        if (m_url == url)
            atualizar();
    });
    connect(&m_anexos, &AnexosDaThread::previaGuardada, this, [this](const QUrl &url) {
        if (m_url == url)
            atualizar();
    });
    atualizar();
}

PreviaDoAnexo::Caso PreviaDoAnexo::casoDe(const AnexosDaThread::Anexo &a)
{
    if (a.contato)
        return Caso::contato;
    if (a.link)
        return Caso::link;
    if (a.conteudo)
        return Texto::caracteres(*a.conteudo) <= kMaximoRenderizado ? Caso::thread
                                                                    : Caso::threadLonga;
    if (a.ehPasta)
        return Caso::pasta;
    if (a.ehImagem())
        return Caso::imagem;
    if (a.ehTexto())
        return Caso::texto;
    return Caso::icone;
}

QList<AnexosDaThread::EntradaDaPasta> PreviaDoAnexo::listar(const QUrl &pasta)
{
    QList<AnexosDaThread::EntradaDaPasta> entradas;
    QDirIterator it(pasta.toLocalFile(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName().startsWith(QLatin1Char('.')))
            continue;
        entradas.append({QUrl::fromLocalFile(info.absoluteFilePath()), info.isDir()});
    }
    std::stable_sort(entradas.begin(), entradas.end(), &AnexosDaThread::antesNaPrevia);
    return entradas;
}

void PreviaDoAnexo::atualizar()
{
    const std::optional<AnexosDaThread::Anexo> atual = m_anexos.atual();
    if (!atual) {
        retirarConteudoDaPrevia(m_conteudo);
        m_conteudo = nullptr;
        m_url.reset();
        m_marca.clear();
        m_caso = Caso::nada;
        return;
    }
    const AnexosDaThread::Anexo &a = *atual;
    const Caso caso = casoDe(a);
    // What the content shows of the item beyond its identity.
    QString marca = QString::number(int(caso));
    switch (caso) {
    case Caso::contato:
    case Caso::link:
        marca += QString::number(qHash(a.contato ? a.contato->nome : a.link->titulo)) + a.tamanho;
        break;
    case Caso::thread:
        marca += QStringLiteral("|") + m_anexos.busca() + QStringLiteral("|")
                 + QString::number(qHash(*a.conteudo));
        break;
    case Caso::threadLonga:
        marca += QString::number(qHash(*a.conteudo));
        break;
    case Caso::imagem:
        marca += m_anexos.miniatura(a.url).isNull()
                     ? (m_anexos.semMiniatura().contains(a.url) ? QStringLiteral("x")
                                                                : QStringLiteral("…"))
                     : QStringLiteral("i");
        break;
    case Caso::texto:
        marca += m_anexos.previaPronta(a.url) ? QStringLiteral("t") : QStringLiteral("…");
        break;
    case Caso::pasta:
    case Caso::icone:
    case Caso::nada:
        break;
    }
    if (m_url == a.url && marca == m_marca) {
        // A text preview that changed under the same item keeps its scroll position.
        if (caso == Caso::texto && m_conteudo) {
            if (auto *texto = m_conteudo->findChild<TextoLongo *>())
                texto->setTexto(m_anexos.previaPronta(a.url).value_or(QString()));
        }
        return;
    }
    const bool outroItem = m_url != a.url;
    m_url = a.url;
    m_marca = marca;
    m_caso = caso;
    if (outroItem) {
        // Asked once per focus change: the model keeps what it made and what it is making.
        if (caso == Caso::imagem)
            m_anexos.pedirMiniatura(a.url);
        else if (caso == Caso::texto)
            m_anexos.pedirPrevia(a.url, AnexosDaThread::Prioridade::usuario);
    }
    montar(a);
}

void PreviaDoAnexo::montar(const AnexosDaThread::Anexo &a)
{
    retirarConteudoDaPrevia(m_conteudo);
    switch (m_caso) {
    case Caso::contato:
        m_conteudo = cartaoDoContato(a);
        break;
    case Caso::link:
        m_conteudo = cartaoDoLink(a);
        break;
    case Caso::thread:
        m_conteudo = textoDaThread(a);
        break;
    case Caso::threadLonga:
        m_conteudo = new TextoLongo(*a.conteudo, this);
        break;
    case Caso::pasta:
        m_conteudo = conteudoDaPasta(a);
        break;
    case Caso::imagem:
        m_conteudo = imagem(a);
        break;
    case Caso::texto:
        m_conteudo = textoDoArquivo(a);
        break;
    case Caso::icone:
        m_conteudo = cartaoDoIcone(a);
        break;
    case Caso::nada:
        m_conteudo = nullptr;
        return;
    }
    m_lugar->addWidget(m_conteudo);
    m_conteudo->show();
}

QLabel *PreviaDoAnexo::aviso(const QString &texto, QWidget *pai)
{
    auto *r = CardParts::rotulo(texto, 11, CardParts::tom(this, Tom::terciario), pai);
    r->setObjectName(QStringLiteral("avisoDaPrevia"));
    r->setAlignment(Qt::AlignCenter);
    r->setWordWrap(true);
    return r;
}

QWidget *PreviaDoAnexo::cartaoDoContato(const AnexosDaThread::Anexo &a)
{
    const Contato &c = *a.contato;
    const Contato::Tipo tipo = c.tipo();
    auto *cartao = new QWidget(this);
    cartao->setObjectName(QStringLiteral("cartaoDoContato"));
    QVBoxLayout *pilha = pilhaDoCartaoDaPrevia(cartao);
    pilha->addWidget(
        rotuloComSimboloDaPrevia(MarcaDoContato::simbolo(tipo), Contato::rotulo(tipo), cartao));
    pilha->addWidget(linhaDoCartaoDaPrevia(QStringLiteral("nome"),
                                           c.nome,
                                           CardParts::fonte(this, 18, QFont::DemiBold),
                                           CardParts::tom(this, Tom::primario),
                                           cartao));
    if (const std::optional<QString> numero
        = c.telefoneLegivel() ? c.telefoneLegivel() : c.endereco) {
        QLabel *n = linhaDoCartaoDaPrevia(QStringLiteral("numero"),
                                          *numero,
                                          FonteFixa::emPixels(this, 13),
                                          CardParts::tom(this, Tom::primario),
                                          cartao);
        n->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pilha->addWidget(n);
    }
    if (c.apelidos && !c.apelidos->isEmpty()) {
        pilha->addWidget(linhaDoCartaoDaPrevia(QStringLiteral("apelidos"),
                                               ::traduzido(QStringLiteral("também: "))
                                                   + c.apelidos->join(QStringLiteral(", ")),
                                               CardParts::fonte(this, 12),
                                               CardParts::tom(this, Tom::secundario),
                                               cartao));
    }
    if (!c.notas.isEmpty()) {
        QLabel *notas = linhaDoCartaoDaPrevia(QStringLiteral("notas"),
                                              c.notas,
                                              CardParts::fonte(this, 12),
                                              CardParts::tom(this, Tom::secundario),
                                              cartao);
        notas->setWordWrap(true);
        pilha->addWidget(notas);
    }
    pilha->addWidget(
        linhaDoCartaoDaPrevia(QStringLiteral("dica"),
                              NomesDasTeclas::naTela(::tr(
                                  QStringLiteral("⏎ %@ · ⌘C copia o número"), Contato::acao(tipo))),
                              CardParts::fonte(this, 11),
                              CardParts::tom(this, Tom::terciario),
                              cartao));
    pilha->addStretch(1);
    return cartao;
}

QWidget *PreviaDoAnexo::cartaoDoLink(const AnexosDaThread::Anexo &a)
{
    const LinkDoProjeto &l = *a.link;
    auto *cartao = new QWidget(this);
    cartao->setObjectName(QStringLiteral("cartaoDoLink"));
    QVBoxLayout *pilha = pilhaDoCartaoDaPrevia(cartao);
    pilha->addWidget(rotuloComSimboloDaPrevia(
        QStringLiteral("link"), ::traduzido(QStringLiteral("Link")), cartao));
    pilha->addWidget(linhaDoCartaoDaPrevia(QStringLiteral("titulo"),
                                           l.titulo,
                                           CardParts::fonte(this, 18, QFont::DemiBold),
                                           CardParts::tom(this, Tom::primario),
                                           cartao));
    QLabel *endereco = linhaDoCartaoDaPrevia(QStringLiteral("endereco"),
                                             l.endereco,
                                             FonteFixa::emPixels(this, 12),
                                             CardParts::tom(this, Tom::primario),
                                             cartao);
    endereco->setWordWrap(true);
    endereco->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pilha->addWidget(endereco);
    if (!l.nota.isEmpty()) {
        QLabel *nota = linhaDoCartaoDaPrevia(QStringLiteral("nota"),
                                             l.nota,
                                             CardParts::fonte(this, 12),
                                             CardParts::tom(this, Tom::secundario),
                                             cartao);
        nota->setWordWrap(true);
        pilha->addWidget(nota);
    }
    pilha->addWidget(linhaDoCartaoDaPrevia(QStringLiteral("dica"),
                                           NomesDasTeclas::naTela(::traduzido(QStringLiteral(
                                               "⏎ abre no navegador · ⌘C copia o link"))),
                                           CardParts::fonte(this, 11),
                                           CardParts::tom(this, Tom::terciario),
                                           cartao));
    pilha->addStretch(1);
    return cartao;
}

QWidget *PreviaDoAnexo::textoDaThread(const AnexosDaThread::Anexo &a)
{
    TextoDoRelato::Dados dados;
    dados.texto = *a.conteudo;
    dados.tamanho = 12.5;
    dados.escritoAMao = true;
    if (!m_anexos.busca().isEmpty())
        dados.destaque = m_anexos.busca();
    dados.selecionavel = true;
    dados.jaArrumado = false;
    auto *folha = new QWidget;
    auto *margem = Disposicao::emColuna(folha, {14, 14, 14, 14});
    auto *relato = new TextoDoRelato(dados, folha);
    relato->setObjectName(QStringLiteral("relatoDaThread"));
    margem->addWidget(relato);
    margem->addStretch(1);
    QScrollArea *rolagem = rolagemDaPrevia(folha, this);
    rolagem->setObjectName(QStringLiteral("threadDaPrevia"));
    return rolagem;
}

QWidget *PreviaDoAnexo::conteudoDaPasta(const AnexosDaThread::Anexo &a)
{
    // Read once as the folder takes the focus and kept while it stays focused: the pane is
    // painted far more often than the focus moves.
    m_entradas = listar(a.url);
    auto *folha = new QWidget;
    folha->setObjectName(QStringLiteral("conteudoDaPasta"));
    auto *pilha = Disposicao::emColuna(folha, {14, 14, 14, 14}, 4);
    pilha->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    if (m_entradas.isEmpty()) {
        auto *vazia = CardParts::rotulo(::traduzido(QStringLiteral("pasta vazia")),
                                        11,
                                        CardParts::tom(this, Tom::terciario),
                                        folha);
        vazia->setObjectName(QStringLiteral("pastaVazia"));
        pilha->addWidget(vazia);
    }
    const qsizetype mostradas = std::min<qsizetype>(m_entradas.size(), kMaximoNaPasta);
    for (qsizetype i = 0; i < mostradas; ++i) {
        const AnexosDaThread::EntradaDaPasta &e = m_entradas.at(i);
        auto *linha = new QWidget(folha);
        linha->setObjectName(QStringLiteral("entradaDaPasta"));
        auto *fila = Disposicao::emLinha(linha, {}, 6);
        auto *icone = new QLabel(linha);
        icone->setFixedSize(14, 14);
        if (e.ehPasta) {
            icone->setPixmap(SimbolosDaJanela::figura(
                QStringLiteral("folder"), palette().color(QPalette::Highlight), 14));
        } else {
            icone->setPixmap(m_anexos.icone(e.url).pixmap(14, 14));
        }
        fila->addWidget(icone);
        auto *nome = new RotuloCortado(e.url.fileName(), linha);
        nome->setObjectName(QStringLiteral("nomeDaEntrada"));
        nome->setCorte(Qt::ElideMiddle);
        nome->setFont(CardParts::fonte(this, 11.5));
        fila->addWidget(nome, 1);
        pilha->addWidget(linha);
    }
    auto *abre
        = CardParts::rotulo(NomesDasTeclas::naTela(::traduzido(QStringLiteral("⏎ abre no gerenciador de arquivos"))),
                            10.5,
                            CardParts::tom(this, Tom::terciario),
                            folha);
    abre->setObjectName(QStringLiteral("abreNoFinder"));
    abre->setContentsMargins(0, 6, 0, 0);
    pilha->addWidget(abre);
    QScrollArea *rolagem = rolagemDaPrevia(folha, this);
    rolagem->setObjectName(QStringLiteral("pastaDaPrevia"));
    return rolagem;
}

QWidget *PreviaDoAnexo::imagem(const AnexosDaThread::Anexo &a)
{
    const QImage miniatura = m_anexos.miniatura(a.url);
    if (!miniatura.isNull())
        return new ImagemDaPrevia(miniatura, this);
    return aviso(m_anexos.semMiniatura().contains(a.url)
                     ? NomesDasTeclas::naTela(::traduzido(
                         QStringLiteral("não consegui ler esta imagem · ⏎ abre no app padrão")))
                     : ::traduzido(QStringLiteral("carregando…")),
                 this);
}

QWidget *PreviaDoAnexo::textoDoArquivo(const AnexosDaThread::Anexo &a)
{
    if (const std::optional<QString> texto = m_anexos.previaPronta(a.url))
        return new TextoLongo(*texto, this);
    return aviso(::traduzido(QStringLiteral("carregando…")), this);
}

QWidget *PreviaDoAnexo::cartaoDoIcone(const AnexosDaThread::Anexo &a)
{
    auto *cartao = new QWidget(this);
    cartao->setObjectName(QStringLiteral("cartaoDoIcone"));
    auto *pilha = Disposicao::emColuna(cartao, {20, 20, 20, 20}, 10);
    pilha->addStretch(1);
    auto *icone = new QLabel(cartao);
    icone->setFixedSize(64, 64);
    icone->setPixmap(m_anexos.icone(a.url).pixmap(64, 64));
    pilha->addWidget(icone, 0, Qt::AlignHCenter);
    auto *nome = CardParts::rotulo(a.nome(), 12, CardParts::tom(this, Tom::primario), cartao);
    nome->setObjectName(QStringLiteral("nome"));
    nome->setAlignment(Qt::AlignHCenter);
    nome->setWordWrap(true);
    nome->setMaximumHeight(nome->fontMetrics().lineSpacing() * 2 + 2);
    pilha->addWidget(nome);
    auto *sem = CardParts::rotulo(NomesDasTeclas::naTela(::traduzido(QStringLiteral(
                                      "sem pré-visualização · ⏎ abre no app padrão"))),
                                  11,
                                  CardParts::tom(this, Tom::terciario),
                                  cartao);
    sem->setObjectName(QStringLiteral("semPrevia"));
    sem->setAlignment(Qt::AlignHCenter);
    pilha->addWidget(sem);
    pilha->addStretch(1);
    return cartao;
}

RodapeDaPrevia::RodapeDaPrevia(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rodapeDaPrevia"));
    auto *fila = Disposicao::emLinha(this, {14, 7, 14, 7}, 6);
    m_pasta = new SimbolosDaJanela::Simbolo(
        QStringLiteral("folder"), 10.5, CardParts::tom(this, Tom::secundario), this);
    fila->addWidget(m_pasta);
    m_projeto = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::primario), this);
    m_projeto->setObjectName(QStringLiteral("projeto"));
    m_projeto->setFont(CardParts::fonte(this, 11, QFont::DemiBold));
    fila->addWidget(m_projeto);
    m_texto = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::secundario), this);
    m_texto->setObjectName(QStringLiteral("partes"));
    fila->addWidget(m_texto);
    fila->addStretch(1);
    // One line even when it is empty.
    setMinimumHeight(QFontMetrics(CardParts::fonte(this, 11)).height() + 14);
}

QStringList RodapeDaPrevia::partes(const AnexosDaThread::Anexo &a)
{
    QStringList partes;
    if (a.contato || a.link)
        return partes;
    if (a.quando.isValid() && a.quando != Utils::Dates::distantPast()
        && a.quando != Utils::Dates::distantFuture()) {
        const QDateTime local = a.quando.toLocalTime();
        partes.append(::tr(QStringLiteral("modificado em %@ às %@"),
                           DateFormatter::diaNoAno(local.date()),
                           DateFormatter::horaCurta().string(local)));
    }
    if (!a.tamanho.isEmpty())
        partes.append(a.tamanho);
    return partes;
}

void RodapeDaPrevia::mostrar(const AnexosDaThread::Anexo &a)
{
    const bool comProjeto = !a.projeto.isEmpty();
    m_pasta->setVisible(comProjeto);
    m_projeto->setVisible(comProjeto);
    m_projeto->setText(a.projeto);
    const QStringList p = partes(a);
    m_texto->setVisible(!p.isEmpty());
    m_texto->setText(p.isEmpty() ? QString()
                                 : (comProjeto ? QStringLiteral("· ") : QString())
                                       + p.join(QStringLiteral(" · ")));
}

QString RodapeDaPrevia::projeto() const
{
    return m_projeto->isVisibleTo(this) ? m_projeto->text() : QString();
}

QString RodapeDaPrevia::texto() const
{
    return m_texto->isVisibleTo(this) ? m_texto->text() : QString();
}
