// The reference-material model's state: opening and closing the screen, the scan with its
// generation counter and per-project cache, and the fields the screen sets directly.
#include "base/references/AnexosDaThread.h"

#include <algorithm>

#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>

#include "base/config/Traducao.h"
#include "base/core/Datas.h"
#include "base/core/QuandoPronto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/BuscaDeAnexos.h"

namespace {

// The scan and the index answer the user; previews read ahead wait behind them.
constexpr int kPrioridadeDoUsuario = 1;
constexpr int kPreviasAposVarredura = 24;
constexpr int kEsperaDaDigitacaoMs = 90;

bool temExtensaoDe(const AnexosDaThread::Anexo &a, const QStringList &extensoes)
{
    if (a.conteudo || a.contato || a.link || a.ehPasta)
        return false;
    return extensoes.contains(QFileInfo(a.url.path()).suffix().toLower());
}

} // namespace

bool AnexosDaThread::Anexo::ehTexto() const
{
    return temExtensaoDe(*this, extensoesDeTexto());
}

bool AnexosDaThread::Anexo::ehImagem() const
{
    return temExtensaoDe(*this, extensoesDeImagem());
}

QString AnexosDaThread::Anexo::nome() const
{
    if (contato)
        return contato->nome;
    if (link)
        return link->titulo;
    if (conteudo)
        return thread;
    return QFileInfo(url.path()).fileName();
}

AnexosDaThread &AnexosDaThread::shared()
{
    static AnexosDaThread anexos;
    return anexos;
}

AnexosDaThread::AnexosDaThread(QObject *parent)
    : QObject(parent)
    , m_cadastro(new CadastroDeAnexo(this))
    , m_motor(std::make_unique<BuscaDeAnexos>())
    , m_espera(new QTimer(this))
{
    m_espera->setSingleShot(true);
    m_espera->setInterval(kEsperaDaDigitacaoMs);
}

AnexosDaThread::~AnexosDaThread() = default;

std::optional<AnexosDaThread::Anexo> AnexosDaThread::atual() const
{
    if (m_emFoco >= 0 && m_emFoco < m_filtrados.size())
        return m_filtrados.at(m_emFoco);
    return std::nullopt;
}

std::optional<QList<AnexosDaThread::Anexo>>
AnexosDaThread::ultimaVarredura(const QString &projeto) const
{
    const auto it = m_ultimaVarredura.constFind(projeto);
    if (it == m_ultimaVarredura.cend())
        return std::nullopt;
    return *it;
}

void AnexosDaThread::setNaLista(bool naLista)
{
    trocar(m_naLista, naLista);
}

void AnexosDaThread::setConfirmandoExclusao(const std::optional<QUrl> &url)
{
    trocar(m_confirmandoExclusao, url);
}

void AnexosDaThread::setNomeNovo(const QString &nome)
{
    trocar(m_nomeNovo, nome);
}

void AnexosDaThread::setCadastrando(bool cadastrando)
{
    trocar(m_cadastrando, cadastrando);
}

void AnexosDaThread::setEmFoco(int emFoco)
{
    if (m_emFoco == emFoco)
        return;
    m_emFoco = emFoco;
    emit focoMudou(emFoco);
}

void AnexosDaThread::avisar(const QString &texto)
{
    if (aoAvisar)
        aoAvisar(texto);
}

QList<AnexosDaThread::Anexo> AnexosDaThread::comoAnexos(const QList<Contato> &contatos) const
{
    QList<Anexo> itens;
    for (const Contato &c : contatos) {
        const QUrl url(QStringLiteral("contato:") + c.id, QUrl::StrictMode);
        if (!url.isValid() || c.id.isEmpty())
            continue;
        Anexo a;
        a.url = url;
        a.origem = QStringLiteral("contato");
        a.projeto = m_soDoProjeto.value_or(QString());
        a.quando = Utils::Dates::distantFuture();
        a.contato = c;
        a.tamanho = Contato::rotulo(c.tipo());
        itens.append(a);
    }
    return itens;
}

void AnexosDaThread::abrir(const std::optional<QString> &projeto,
                           const QList<ThreadManual> &threadsManuais,
                           const QList<Contato> &contatos)
{
    trocar(m_soDoProjeto, projeto);
    trocar(m_janelaDona, numeroDaJanelaChave ? numeroDaJanelaChave() : std::optional<qint64>());
    m_recemRenomeado.reset();
    desistirDeRenomear();
    QList<ThreadManual> manuais;
    for (const ThreadManual &t : threadsManuais) {
        if (!projeto || t.projeto == *projeto)
            manuais.append(t);
    }
    m_manuaisAbertas = manuais;
    const QList<Anexo> cabeca = comoAnexos(contatos);
    setBusca(QString());
    setNaLista(false);
    setConfirmandoExclusao(std::nullopt);
    setCadastrando(false);
    m_focoPedido = {};
    setAnexos(cabeca + m_ultimaVarredura.value(projeto.value_or(QString())));
    setEmFoco(0);
    trocar(m_aberta, true);
    varrerDeNovo(cabeca);
}

void AnexosDaThread::fechar()
{
    desistirDeRenomear();
    trocar(m_aberta, false);
}

void AnexosDaThread::recarregar(const std::function<bool(const Anexo &)> &focoEm)
{
    if (!m_aberta)
        return;
    m_focoPedido = focoEm;
    if (focoEm)
        setBusca(QString());
    const QList<Anexo> cabeca
        = comoAnexos(m_soDoProjeto ? CaixaDeContatos::doProjeto(*m_soDoProjeto) : QList<Contato>());
    varrerDeNovo(cabeca);
    if (aoMudarOMaterial)
        aoMudarOMaterial();
}

void AnexosDaThread::varrerDeNovo(const QList<Anexo> &cabeca)
{
    const std::optional<QString> projeto = m_soDoProjeto;
    const int geracao = ++m_geracao;
    trocar(m_varrendo, true);

    QList<PastaDoProjeto> pastas;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (!projeto || r.nome == *projeto)
            pastas.append({r.nome, r.pasta});
    }
    const QList<ThreadManual> manuais = m_manuaisAbertas;
    const QFuture<QList<Anexo>> varredura
        = QtConcurrent::task([pastas, manuais] {
              QList<Anexo> itens = varrer(pastas) + dasThreads(manuais);
              std::stable_sort(itens.begin(), itens.end(), [](const Anexo &a, const Anexo &b) {
                  return a.quando > b.quando;
              });
              return itens;
          })
              .withPriority(kPrioridadeDoUsuario)
              .spawn();
    Utils::Async::quandoPronto(
        this, varredura, [this, geracao, projeto, cabeca](const QList<Anexo> &itens) {
            // A newer scan (another project, or a reload) owns the list and the cache now.
            if (geracao != m_geracao)
                return;
            m_ultimaVarredura.insert(projeto.value_or(QString()), itens);
            trocar(m_varrendo, false);
            setAnexos(cabeca + itens);
            m_focoPedido = {};
            int pedidas = 0;
            for (const Anexo &a : std::as_const(m_anexos)) {
                if (pedidas == kPreviasAposVarredura)
                    break;
                if (!a.ehTexto())
                    continue;
                pedirPrevia(a.url, Prioridade::utilidade);
                ++pedidas;
            }
        });
}
