// The reference-material model's search and focus, and its caches of thumbnails, text
// previews and file icons.
#include <algorithm>

#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QTimer>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/core/QuandoPronto.h"
#include "base/references/AnexosDaThread.h"
#include "base/references/BuscaDeAnexos.h"

namespace {

constexpr int kMiniaturasGuardadas = 12;
constexpr int kPreviasGuardadas = 40;
constexpr int kLadoDaMiniatura = 1200;
constexpr int kPrioridadeDaBusca = 1;

struct TextosDoItem
{
    QString nome;
    QString resto;
};

TextosDoItem textosParaBuscar(const AnexosDaThread::Anexo &a)
{
    QString doContato;
    if (a.contato) {
        const Contato &c = *a.contato;
        QStringList nomes{c.nome};
        nomes += c.apelidos.value_or(QStringList());
        doContato = nomes.join(QLatin1Char(' ')) + QLatin1Char(' ') + c.telefone.value_or(QString())
                    + QLatin1Char(' ') + c.email.value_or(QString()) + QLatin1Char(' ') + c.notas
                    + QStringLiteral(" contato");
    }
    QString doLink;
    if (a.link)
        doLink = a.link->endereco + QLatin1Char(' ') + a.link->nota + QStringLiteral(" link");
    QString resto
        = QStringList{a.thread, a.projeto, a.url.path(), doContato, doLink}.join(QLatin1Char(' '));
    if (a.conteudo)
        resto += QLatin1Char(' ') + *a.conteudo;
    return {a.nome(), resto};
}

QImage lerMiniatura(const QString &caminho)
{
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    QSize tamanho = leitor.size();
    if (tamanho.isValid()
        && (tamanho.width() > kLadoDaMiniatura || tamanho.height() > kLadoDaMiniatura)) {
        tamanho.scale(kLadoDaMiniatura, kLadoDaMiniatura, Qt::KeepAspectRatio);
        leitor.setScaledSize(tamanho);
    }
    QImage imagem = leitor.read();
    if (imagem.isNull()) {
        // A reader that cannot tell the size or scale may still load the whole image.
        imagem.load(caminho);
        if (!imagem.isNull()
            && (imagem.width() > kLadoDaMiniatura || imagem.height() > kLadoDaMiniatura))
            imagem = imagem.scaled(
                kLadoDaMiniatura, kLadoDaMiniatura, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return imagem;
}

} // namespace

// The index being built: searches started before it is ready wait here for it.
struct AnexosDaThread::IndiceEmObra
{
    bool pronto = false;
    BuscaDeAnexos::Indice indice;
    QList<std::function<void(const BuscaDeAnexos::Indice &)>> esperando;
};

void AnexosDaThread::setAnexos(const QList<Anexo> &anexos)
{
    std::optional<QUrl> foco;
    if (m_focoPedido) {
        const auto it = std::find_if(anexos.cbegin(), anexos.cend(), m_focoPedido);
        if (it != anexos.cend())
            foco = it->url;
    }
    if (!foco) {
        if (const auto a = atual())
            foco = a->url;
    }
    m_anexos = anexos;
    emit listaMudou();
    indexar(foco);
}

void AnexosDaThread::indexar(const std::optional<QUrl> &focoEm)
{
    const int versao = ++m_versaoDoIndice;
    QList<TextosDoItem> textos;
    textos.reserve(m_anexos.size());
    for (const Anexo &a : std::as_const(m_anexos))
        textos.append(textosParaBuscar(a));
    auto obra = std::make_shared<IndiceEmObra>();
    m_indice = obra;
    const QFuture<BuscaDeAnexos::Indice> feito
        = QtConcurrent::task([versao, textos] {
              BuscaDeAnexos::Indice indice;
              indice.versao = versao;
              indice.itens.reserve(textos.size());
              for (const TextosDoItem &t : textos)
                  indice.itens.append(
                      {BuscaDeAnexos::dobrar(t.nome), BuscaDeAnexos::dobrar(t.resto)});
              return indice;
          })
              .withPriority(kPrioridadeDaBusca)
              .spawn();
    Utils::Async::quandoPronto(this, feito, [obra](const BuscaDeAnexos::Indice &indice) {
        obra->indice = indice;
        obra->pronto = true;
        const auto esperando = std::exchange(obra->esperando, {});
        for (const auto &continuar : esperando)
            continuar(obra->indice);
    });
    buscar(false, focoEm);
}

void AnexosDaThread::setBusca(const QString &busca)
{
    if (busca == m_busca)
        return;
    m_busca = busca;
    m_recemRenomeado.reset();
    emit mudou();
    buscar(true, std::nullopt);
}

void AnexosDaThread::buscar(bool esperar, const std::optional<QUrl> &focoEm)
{
    m_espera->stop();
    m_espera->disconnect(this);
    const int busca = ++m_buscaEmCurso;
    const QString consulta = m_busca;
    if (consulta.trimmed().isEmpty()) {
        mostrar(m_anexos, focoEm);
        return;
    }
    if (!m_indice)
        return;
    const int versao = m_versaoDoIndice;
    if (!esperar) {
        filtrarAgora(consulta, versao, focoEm);
        return;
    }
    // One timer restarted by every keystroke: a burst of typing costs one filter run.
    connect(m_espera, &QTimer::timeout, this, [this, busca, consulta, versao, focoEm] {
        if (busca == m_buscaEmCurso)
            filtrarAgora(consulta, versao, focoEm);
    });
    m_espera->start();
}

void AnexosDaThread::filtrarAgora(const QString &consulta,
                                  int versao,
                                  const std::optional<QUrl> &focoEm)
{
    const int busca = m_buscaEmCurso;
    const std::shared_ptr<IndiceEmObra> obra = m_indice;
    const auto filtrar = [this, busca, consulta, versao, focoEm](
                             const BuscaDeAnexos::Indice &indice) {
        if (busca != m_buscaEmCurso)
            return;
        ++m_buscasFeitas;
        Utils::Async::quandoPronto(
            this,
            m_motor->filtrar(indice, consulta),
            [this, busca, consulta, versao, focoEm](const QList<qsizetype> &posicoes) {
                // Late: the text, the list or a newer search overtook this one.
                if (busca != m_buscaEmCurso || m_busca != consulta || m_versaoDoIndice != versao)
                    return;
                QList<Anexo> lista;
                lista.reserve(posicoes.size());
                for (const qsizetype p : posicoes) {
                    if (p >= 0 && p < m_anexos.size())
                        lista.append(m_anexos.at(p));
                }
                mostrar(lista, focoEm);
            });
    };
    if (obra->pronto)
        filtrar(obra->indice);
    else
        obra->esperando.append(filtrar);
}

void AnexosDaThread::mostrar(QList<Anexo> lista, const std::optional<QUrl> &focoEm)
{
    if (m_recemRenomeado) {
        const QUrl url = *m_recemRenomeado;
        const auto mesmo = [&url](const Anexo &a) { return a.url == url; };
        if (std::none_of(lista.cbegin(), lista.cend(), mesmo)) {
            const auto it = std::find_if(m_anexos.cbegin(), m_anexos.cend(), mesmo);
            if (it != m_anexos.cend())
                lista.prepend(*it);
        }
    }
    const int antes = m_emFoco;
    m_filtrados = lista;
    emit listaMudou();
    int foco = 0;
    if (focoEm) {
        const auto it = std::find_if(
            lista.cbegin(), lista.cend(), [&focoEm](const Anexo &a) { return a.url == *focoEm; });
        if (it != lista.cend())
            foco = int(it - lista.cbegin());
        else
            foco = std::max(0, std::min(antes, int(lista.size()) - 1));
    }
    setEmFoco(foco);
}

void AnexosDaThread::mover(int passo)
{
    if (m_filtrados.isEmpty())
        return;
    setEmFoco(std::clamp(m_emFoco + passo, 0, int(m_filtrados.size()) - 1));
}

QImage AnexosDaThread::miniatura(const QUrl &url) const
{
    return m_miniaturas.value(url);
}

void AnexosDaThread::pedirMiniatura(const QUrl &url)
{
    if (m_miniaturas.contains(url) || m_pedidas.contains(url) || m_semMiniatura.contains(url))
        return;
    m_pedidas.insert(url);
    const QString caminho = url.toLocalFile();
    Utils::Async::quandoPronto(this,
                               QtConcurrent::task([caminho] { return lerMiniatura(caminho); })
                                   .withPriority(kPrioridadeDaBusca)
                                   .spawn(),
                               [this, url](const QImage &imagem) { guardar(imagem, url); });
}

void AnexosDaThread::guardar(const QImage &imagem, const QUrl &url)
{
    m_pedidas.remove(url);
    if (imagem.isNull()) {
        m_semMiniatura.insert(url);
        Log::write(QStringLiteral("anexos: não consegui ler a imagem ") + url.toLocalFile());
        emit mudou();
        return;
    }
    m_miniaturas.insert(url, imagem);
    m_ordemDasMiniaturas.append(url);
    if (m_ordemDasMiniaturas.size() > kMiniaturasGuardadas)
        m_miniaturas.remove(m_ordemDasMiniaturas.takeFirst());
    emit miniaturaGuardada(url);
}

std::optional<QString> AnexosDaThread::previaPronta(const QUrl &url) const
{
    const auto it = m_previas.constFind(url);
    if (it == m_previas.cend())
        return std::nullopt;
    return *it;
}

void AnexosDaThread::pedirPrevia(const QUrl &url, Prioridade prioridade)
{
    if (m_previas.contains(url) || m_previasPedidas.contains(url))
        return;
    m_previasPedidas.insert(url);
    Utils::Async::quandoPronto(this,
                               QtConcurrent::task([url] { return previa(url); })
                                   .withPriority(prioridade == Prioridade::usuario ? 1 : 0)
                                   .spawn(),
                               [this, url](const QString &texto) { guardarPrevia(texto, url); });
}

void AnexosDaThread::guardarPrevia(const QString &texto, const QUrl &url)
{
    m_previasPedidas.remove(url);
    m_previas.insert(url, texto);
    m_ordemDasPrevias.append(url);
    if (m_ordemDasPrevias.size() > kPreviasGuardadas)
        m_previas.remove(m_ordemDasPrevias.takeFirst());
    emit previaGuardada(url);
}

QIcon AnexosDaThread::icone(const QUrl &url)
{
    const QString caminho = url.toLocalFile();
    const QString extensao = QFileInfo(caminho).suffix().toLower();
    const QString chave
        = (extensao.isEmpty() || extensao == QLatin1String("app")) ? caminho : extensao;
    const auto it = m_icones.constFind(chave);
    if (it != m_icones.cend())
        return *it;
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(caminho);
    const QIcon icone = QIcon::fromTheme(tipo.iconName(), QIcon::fromTheme(tipo.genericIconName()));
    m_icones.insert(chave, icone);
    return icone;
}

QStringList AnexosDaThread::iconesGuardados() const
{
    return m_icones.keys();
}
