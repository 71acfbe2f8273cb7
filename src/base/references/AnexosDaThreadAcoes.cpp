// What the reference-material screen does to one item: open, reveal, copy, send to the
// Trash, take a link out, turn a text file into a manual thread, rename.
#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/references/AnexosDaThread.h"
#include "platform/DesktopOpener.h"
#include "platform/Trash.h"

namespace {

// What an agent can read in one record; a bigger file stays a reference.
constexpr qint64 kMaiorArquivoParaThread = 1048576;

bool ehThreadManual(const AnexosDaThread::Anexo &a)
{
    return a.conteudo.has_value();
}

bool abriuNoDesktop(DesktopOpener::Outcome resultado)
{
    return resultado == DesktopOpener::Outcome::opened
           || resultado == DesktopOpener::Outcome::revealed;
}

} // namespace

void AnexosDaThread::abrirNoApp(const std::optional<Anexo> &anexo)
{
    const std::optional<Anexo> item = anexo ? anexo : atual();
    if (!item) {
        Bipe::tocar();
        return;
    }
    if (ehThreadManual(*item)) {
        if (const auto alvo = Links::Alvo::fromUrl(item->url)) {
            fechar();
            if (aoIrPara)
                aoIrPara(*alvo);
            return;
        }
    }
    if (item->contato) {
        const Contato &c = *item->contato;
        if (!c.abrir()) {
            Bipe::tocar();
            return;
        }
        Log::write(QStringLiteral("contatos: ") + Contato::valorDoTipo(c.tipo())
                   + QStringLiteral(" → ") + c.id + QStringLiteral(" (anexos)"));
        fechar();
        return;
    }
    if (item->link) {
        const std::optional<QString> endereco = LinksDoProjeto::normalizar(item->link->endereco);
        const QUrl url = endereco ? QUrl(*endereco, QUrl::StrictMode) : QUrl();
        if (url.isValid() && !url.isEmpty() && abriuNoDesktop(DesktopOpener::open(url)))
            return;
        Bipe::tocar();
        avisar(::tr(QStringLiteral("Não consegui abrir %@: o endereço “%@” não é um link."),
                    item->link->titulo,
                    item->link->endereco));
        return;
    }
    // Files (the opener reveals programs and scripts, never runs them) and unreadable threads.
    DesktopOpener::open(item->url);
}

void AnexosDaThread::mostrarNoFinder(const std::optional<Anexo> &anexo)
{
    const std::optional<Anexo> item = anexo ? anexo : atual();
    if (!item || ehThreadManual(*item) || item->contato) {
        Bipe::tocar();
        return;
    }
    DesktopOpener::reveal(item->link ? item->link->arquivo.toLocalFile() : item->url.toLocalFile());
}

void AnexosDaThread::copiarCaminho(const std::optional<Anexo> &anexo)
{
    const std::optional<Anexo> item = anexo ? anexo : atual();
    if (!item) {
        Bipe::tocar();
        return;
    }
    QString texto;
    if (item->contato)
        texto = item->contato->telefone.value_or(
            item->contato->endereco.value_or(item->contato->nome));
    else if (item->link)
        texto = item->link->endereco;
    else if (ehThreadManual(*item))
        texto = item->url.toString(QUrl::FullyEncoded);
    else
        texto = item->url.toLocalFile();
    if (AreaDeTransferencia::definida())
        AreaDeTransferencia::copiar(texto);
    else
        Log::write(QStringLiteral("anexos: sem área de transferência para copiar"));
}

QString AnexosDaThread::pedirExclusao()
{
    const std::optional<Anexo> item = atual();
    if (!item) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Nada em foco."));
    }
    if (ehThreadManual(*item)) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Thread não se apaga daqui — ⏎ abre, e lá o d d apaga."));
    }
    if (item->contato) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Contato se apaga no ⌘J."));
    }
    if (m_confirmandoExclusao == item->url)
        return mandarParaOLixo(*item);
    setConfirmandoExclusao(item->url);
    if (item->link)
        return ::tr(QStringLiteral("d de novo tira %@ de links.md · esc desiste"), item->nome());
    return ::tr(QStringLiteral("d de novo manda %@ para o Lixo · esc desiste"), item->nome());
}

QString AnexosDaThread::mandarParaOLixo(const Anexo &anexo)
{
    setConfirmandoExclusao(std::nullopt);
    if (ehThreadManual(anexo) || anexo.contato) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Só arquivo vai para o Lixo."));
    }
    if (anexo.link)
        return tirarLink(*anexo.link, anexo.projeto);
    const QString caminho = anexo.url.toLocalFile();
    QString erro;
    if (!Trash::move(caminho, &erro)) {
        Bipe::tocar();
        return ::tr(QStringLiteral("Não consegui apagar %@: %@"), anexo.nome(), erro);
    }
    const auto mesmo = [&anexo](const Anexo &a) { return a.url == anexo.url; };
    const auto it = std::find_if(m_filtrados.begin(), m_filtrados.end(), mesmo);
    if (it != m_filtrados.end()) {
        m_filtrados.erase(it);
        emit listaMudou();
        setEmFoco(std::max(0, std::min(m_emFoco, int(m_filtrados.size()) - 1)));
    }
    QList<Anexo> restantes = m_anexos;
    restantes.removeIf(mesmo);
    setAnexos(restantes);
    Log::write(QStringLiteral("anexos: ") + caminho + QStringLiteral(" foi para o Lixo"));
    return ::tr(QStringLiteral("%@ foi para o Lixo (%@)."), anexo.nome(), anexo.projeto);
}

QString AnexosDaThread::tirarLink(const LinkDoProjeto &link, const QString &projeto)
{
    const Result<void> feito = LinksDoProjeto::remover(link);
    if (!feito) {
        Bipe::tocar();
        return ::tr(QStringLiteral("Não consegui tirar %@: %@"), link.titulo, feito.message());
    }
    Log::write(QStringLiteral("anexos: link da linha ") + QString::number(link.linha)
               + QStringLiteral(" saiu de ") + link.arquivo.toLocalFile());
    recarregar();
    return ::tr(QStringLiteral("%@ saiu de links.md (%@)."), link.titulo, projeto);
}

QString AnexosDaThread::converterEmThread(const Anexo &anexo)
{
    if (!anexo.ehTexto()) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Só arquivo de texto vira thread."));
    }
    const QString caminho = anexo.url.toLocalFile();
    const QString nome = anexo.nome();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Bipe::tocar();
        return ::tr(QStringLiteral("Não consegui ler %@."), nome);
    }
    // Read one byte past the limit: a file that grew since it was measured is still caught.
    const QByteArray bytes = arquivo.read(kMaiorArquivoParaThread + 1);
    if (arquivo.error() != QFileDevice::NoError) {
        Bipe::tocar();
        return ::tr(QStringLiteral("Não consegui ler %@."), nome);
    }
    if (bytes.size() > kMaiorArquivoParaThread) {
        Log::write(QStringLiteral("anexos: ") + caminho + QStringLiteral(" tem ")
                   + QString::number(std::max(arquivo.size(), qint64(bytes.size())))
                   + QStringLiteral(" bytes — grande demais para virar thread"));
        Bipe::tocar();
        return ::tr(QStringLiteral("%@ não virou thread."), nome);
    }
    arquivo.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    const std::optional<std::pair<QString, QString>> thread
        = aoConverterEmThread ? aoConverterEmThread(nome, texto, anexo.projeto, caminho)
                              : std::nullopt;
    if (!thread) {
        Bipe::tocar();
        return ::tr(QStringLiteral("%@ não virou thread."), nome);
    }
    const QUrl link(Links::daThread(thread->first), QUrl::StrictMode);
    const auto onde = std::find_if(m_anexos.cbegin(), m_anexos.cend(), [&anexo](const Anexo &a) {
        return a.url == anexo.url;
    });
    if (link.isValid() && !link.isEmpty() && onde != m_anexos.cend()) {
        Anexo novo;
        novo.url = link;
        novo.origem = QStringLiteral("thread manual");
        novo.thread = thread->second;
        novo.projeto = anexo.projeto;
        novo.quando = QDateTime::currentDateTime();
        novo.conteudo = texto;
        novo.tamanho = medir(novo);
        QList<Anexo> lista = m_anexos;
        lista.insert(onde - m_anexos.cbegin() + 1, novo);
        setAnexos(lista);
    }
    return ::tr(
        QStringLiteral("%@ virou a thread \"%@\" em %@ — o arquivo continua nas referências."),
        nome,
        thread->second,
        anexo.projeto);
}

std::optional<QString> AnexosDaThread::comecarARenomear(const std::optional<Anexo> &anexo)
{
    const std::optional<Anexo> item = anexo ? anexo : atual();
    if (!item) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Nada em foco."));
    }
    if (item->contato) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Contato se edita no ⌘J."));
    }
    if (ehThreadManual(*item)) {
        Bipe::tocar();
        return traduzido(QStringLiteral("Thread se renomeia na janela: ⏎ abre."));
    }
    const auto it = std::find_if(m_filtrados.cbegin(), m_filtrados.cend(), [&item](const Anexo &a) {
        return a.url == item->url;
    });
    if (it != m_filtrados.cend())
        setEmFoco(int(it - m_filtrados.cbegin()));
    setConfirmandoExclusao(std::nullopt);
    setNomeNovo(item->link ? item->link->titulo : partesDoNome(item->nome(), item->ehPasta).first);
    trocar(m_renomeando, std::optional<QUrl>(item->url));
    return std::nullopt;
}

void AnexosDaThread::desistirDeRenomear()
{
    trocar(m_renomeando, std::optional<QUrl>());
    setNomeNovo(QString());
}

QString AnexosDaThread::confirmarRenomear()
{
    const auto it = m_renomeando
                        ? std::find_if(m_anexos.cbegin(),
                                       m_anexos.cend(),
                                       [this](const Anexo &a) { return a.url == *m_renomeando; })
                        : m_anexos.cend();
    if (it == m_anexos.cend()) {
        desistirDeRenomear();
        return traduzido(QStringLiteral("Esse item não está mais na lista."));
    }
    const Anexo velho = *it;
    QString novo = m_nomeNovo.trimmed();

    if (!velho.link) {
        const QString extensao = partesDoNome(velho.nome(), velho.ehPasta).second;
        if (!extensao.isEmpty())
            novo += QLatin1Char('.') + extensao;
        const Result<QUrl> feito = renomearArquivo(velho.url, novo);
        if (!feito) {
            Bipe::tocar();
            return ::tr(
                QStringLiteral("Não consegui renomear %@: %@"), velho.nome(), feito.message());
        }
        desistirDeRenomear();
        if (*feito == velho.url)
            return QString();
        const QString nomeNovo = QFileInfo(feito->toLocalFile()).fileName();
        Log::write(QStringLiteral("anexos: ") + velho.url.toLocalFile() + QStringLiteral(" → ")
                   + nomeNovo);
        Anexo trocado = velho;
        trocado.url = *feito;
        trocarNaLista(velho.url, trocado);
        // Everything inside a renamed folder has a new URL: only a scan knows them.
        if (velho.ehPasta)
            recarregar();
        if (aoMudarOMaterial)
            aoMudarOMaterial();
        return ::tr(QStringLiteral("%@ agora se chama %@."), velho.nome(), nomeNovo);
    }

    const LinkDoProjeto &link = *velho.link;
    if (novo == link.titulo) {
        desistirDeRenomear();
        return QString();
    }
    const Result<LinkDoProjeto> feito = LinksDoProjeto::renomear(link, novo);
    if (!feito) {
        Bipe::tocar();
        return ::tr(QStringLiteral("Não consegui renomear %@: %@"), link.titulo, feito.message());
    }
    desistirDeRenomear();
    Log::write(QStringLiteral("anexos: link da linha ") + QString::number(link.linha)
               + QStringLiteral(" de ") + link.arquivo.toLocalFile() + QStringLiteral(" virou “")
               + novo + QStringLiteral("”"));
    Anexo trocado = velho;
    trocado.url = feito->marca();
    trocado.link = *feito;
    trocarNaLista(velho.url, trocado);
    if (aoMudarOMaterial)
        aoMudarOMaterial();
    return ::tr(QStringLiteral("%@ agora se chama %@."), link.titulo, feito->titulo);
}

void AnexosDaThread::trocarNaLista(const QUrl &url, const Anexo &novo)
{
    m_recemRenomeado = novo.url;
    const auto mesmo = [&url](const Anexo &a) { return a.url == url; };
    const auto nosFiltrados = std::find_if(m_filtrados.begin(), m_filtrados.end(), mesmo);
    if (nosFiltrados != m_filtrados.end()) {
        *nosFiltrados = novo;
        emit listaMudou();
    }
    const auto nosAnexos = std::find_if(m_anexos.cbegin(), m_anexos.cend(), mesmo);
    if (nosAnexos == m_anexos.cend())
        return;
    QList<Anexo> lista = m_anexos;
    lista[nosAnexos - m_anexos.cbegin()] = novo;
    setAnexos(lista);
}
