// The registration form's actions on the reference-material screen: opening the form, and
// saving a link, a contact, files or a note into the open project.
#include <variant>

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/intake/Attachments.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "base/references/PastaDeReferencias.h"
#include "base/references/TeclasDoCadastro.h"

namespace {

std::function<bool(const AnexosDaThread::Anexo &)> arquivoChamado(const QString &nome)
{
    return [nome](const AnexosDaThread::Anexo &a) {
        return !a.link && QFileInfo(a.url.path()).fileName() == nome;
    };
}

std::function<bool(const AnexosDaThread::Anexo &)> contatoDeId(const QString &id)
{
    return [id](const AnexosDaThread::Anexo &a) { return a.contato && a.contato->id == id; };
}

} // namespace

void AnexosDaThread::abrirCadastro(CadastroDeAnexo::Tipo tipo, const QString &endereco)
{
    if (!m_soDoProjeto) {
        Bipe::tocar();
        avisar(traduzido(QStringLiteral("Para cadastrar, abra os anexos de um projeto: ⇧I.")));
        return;
    }
    setConfirmandoExclusao(std::nullopt);
    setNaLista(false);
    m_cadastro->comecar(tipo, *m_soDoProjeto, endereco);
    setCadastrando(true);
}

void AnexosDaThread::confirmarCadastro()
{
    switch (m_cadastro->tipo()) {
    case CadastroDeAnexo::Tipo::link:
        guardarLink();
        break;
    case CadastroDeAnexo::Tipo::contato:
        if (const auto parecido = m_cadastro->parecidoAtual())
            trazerContato(*parecido);
        else
            guardarContato();
        break;
    case CadastroDeAnexo::Tipo::arquivo:
        escolherArquivos();
        break;
    case CadastroDeAnexo::Tipo::nota:
        guardarNota();
        break;
    }
}

void AnexosDaThread::guardarLink()
{
    const std::optional<ListaDeProjetos::Resumo> registro
        = m_soDoProjeto ? ListaDeProjetos::registro(*m_soDoProjeto) : std::nullopt;
    if (!registro) {
        Bipe::tocar();
        m_cadastro->setErro(
            traduzido(QStringLiteral("Este projeto não tem pasta para guardar o link.")));
        return;
    }
    const QUrl pasta
        = QUrl::fromLocalFile(QDir(registro->pasta).filePath(QStringLiteral("reference")));
    const Result<LinksDoProjeto::Adicao> feito
        = LinksDoProjeto::adicionar(m_cadastro->titulo(), m_cadastro->endereco(), pasta);
    if (!feito) {
        Bipe::tocar();
        m_cadastro->setErro(feito.message());
        return;
    }
    const LinkDoProjeto link = feito->link;
    Log::write(
        QStringLiteral("anexos: link em ") + link.arquivo.toLocalFile() + QStringLiteral(" (novo: ")
        + (feito->novo ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(")"));
    setCadastrando(false);
    const QString endereco = link.endereco;
    recarregar([endereco](const Anexo &a) { return a.link && a.link->endereco == endereco; });
    if (feito->novo)
        avisar(::tr(QStringLiteral("Link %@ guardado em %@."), link.titulo, *m_soDoProjeto));
    else
        avisar(::tr(QStringLiteral("Esse link já estava em %@."), *m_soDoProjeto));
}

void AnexosDaThread::trazerContato(const Contato &contato)
{
    if (!m_soDoProjeto)
        return;
    const QString projeto = *m_soDoProjeto;
    if (!CaixaDeContatos::vincular(contato, projeto)) {
        Bipe::tocar();
        m_cadastro->setErro(CaixaDeContatos::avisoDeFalha());
        return;
    }
    Log::write(QStringLiteral("contatos: ") + contato.id + QStringLiteral(" trazido para ")
               + projeto + QStringLiteral(", pelos anexos"));
    setCadastrando(false);
    recarregar(contatoDeId(contato.id));
    avisar(::tr(QStringLiteral("%@ agora está em %@."), contato.nome, projeto));
}

void AnexosDaThread::guardarContato()
{
    if (!m_soDoProjeto)
        return;
    const QString projeto = *m_soDoProjeto;
    const std::variant<Contato, CaixaDeContatos::Recusa> preparado
        = CaixaDeContatos::preparar(m_cadastro->contato(), m_cadastro->numero());
    if (const auto *recusa = std::get_if<CaixaDeContatos::Recusa>(&preparado)) {
        Bipe::tocar();
        m_cadastro->setErro(recusa->recado());
        return;
    }
    const Contato &pronto = std::get<Contato>(preparado);
    // The same number or link already has a record: link that one, write nothing typed.
    if (const auto mesmo = CaixaDeContatos::mesmoContato(pronto, CaixaDeContatos::todos())) {
        trazerContato(*mesmo);
        return;
    }
    if (!CaixaDeContatos::guardar(pronto)) {
        Bipe::tocar();
        m_cadastro->setErro(CaixaDeContatos::avisoDeFalha());
        return;
    }
    Log::write(QStringLiteral("contatos: guardado ") + pronto.id + QStringLiteral(" (")
               + pronto.nome + QStringLiteral("), pelos anexos"));
    setCadastrando(false);
    recarregar(contatoDeId(pronto.id));
    avisar(::tr(QStringLiteral("Contato %@ guardado em %@."), pronto.nome, projeto));
}

void AnexosDaThread::guardarNota()
{
    if (!m_soDoProjeto)
        return;
    const QString titulo = m_cadastro->tituloDaNota().trimmed();
    const QString texto = m_cadastro->textoDaNota().trimmed();
    if (titulo.isEmpty() && texto.isEmpty()) {
        Bipe::tocar();
        m_cadastro->setErro(traduzido(QStringLiteral("Escreva um título ou o texto da nota.")));
        return;
    }
    const std::optional<QUrl> nota = PastaDeReferencias::criarNota(
        titulo, texto, *m_soDoProjeto, QDateTime::currentDateTime());
    if (!nota) {
        Bipe::tocar();
        m_cadastro->setErro(
            traduzido(QStringLiteral("Este projeto não tem pasta para guardar a nota.")));
        return;
    }
    const QString nome = QFileInfo(nota->toLocalFile()).fileName();
    setCadastrando(false);
    recarregar(arquivoChamado(nome));
    avisar(::tr(QStringLiteral("Nota %@ guardada em reference/."), nome));
}

void AnexosDaThread::receberArquivos(const QList<QUrl> &urls)
{
    if (!m_soDoProjeto || urls.isEmpty())
        return;
    const QList<QUrl> copias = PastaDeReferencias::copiar(urls, *m_soDoProjeto);
    if (copias.isEmpty()) {
        Bipe::tocar();
        avisar(traduzido(QStringLiteral("Nada novo para guardar em reference/.")));
        return;
    }
    const QString primeiro = QFileInfo(copias.first().toLocalFile()).fileName();
    setCadastrando(false);
    recarregar(arquivoChamado(primeiro));
    if (copias.size() == 1)
        avisar(::tr(QStringLiteral("%@ guardado em reference/."), primeiro));
    else
        avisar(::tr(QStringLiteral("%@ arquivos guardados em reference/."),
                    QString::number(copias.size())));
}

void AnexosDaThread::escolherArquivos()
{
    if (!mostrarPainelDeArquivos) {
        Bipe::tocar();
        avisar(
            traduzido(QStringLiteral("Escolher arquivos ainda não está disponível nesta janela.")));
        return;
    }
    const QPointer<AnexosDaThread> eu(this);
    mostrarPainelDeArquivos(this, [eu](const QList<QUrl> &escolhidos) {
        if (eu)
            eu->receberArquivos(escolhidos);
    });
}

void AnexosDaThread::colarPeloMenu()
{
    const QMimeData *area = CadastroDeAnexo::areaGeral();
    if (m_soDoProjeto && area) {
        const QList<QUrl> arquivos = Attachments::fromPasteboard(area);
        if (!arquivos.isEmpty()) {
            receberArquivos(arquivos);
            return;
        }
    }
    if (CadastroDeAnexo::linkCopiado(area)) {
        abrirCadastro(CadastroDeAnexo::Tipo::link, QString());
        return;
    }
    Bipe::tocar();
    avisar(traduzido(QStringLiteral("Nada para colar: copie um arquivo, uma imagem ou um link.")));
}

bool AnexosDaThread::colar()
{
    const QMimeData *area = CadastroDeAnexo::areaGeral();
    if (!m_soDoProjeto || !area)
        return false;
    const QList<QUrl> arquivos = Attachments::fromPasteboard(area);
    if (arquivos.isEmpty())
        return false;
    receberArquivos(arquivos);
    return true;
}

void AnexosDaThread::receberSoltos(const QList<QUrl> &urls)
{
    QList<QUrl> arquivos;
    for (const QUrl &u : urls) {
        if (u.isLocalFile())
            arquivos.append(u);
    }
    if (!arquivos.isEmpty())
        receberArquivos(arquivos);
    else if (!urls.isEmpty())
        abrirCadastro(CadastroDeAnexo::Tipo::link, urls.first().toString());
}

namespace {

constexpr quint16 kRetornoNoCadastro = 36;
constexpr quint16 kEnterNoCadastro = 76;
constexpr quint16 kTabNoCadastro = 48;
constexpr quint16 kEscNoCadastro = 53;
constexpr quint16 kBaixoNoCadastro = 125;
constexpr quint16 kCimaNoCadastro = 126;

} // namespace

bool tratarTeclaDoCadastro(AnexosDaThread &anexos,
                           quint16 codigo,
                           bool comando,
                           bool shift,
                           const std::optional<QString> &letra)
{
    using Tipo = CadastroDeAnexo::Tipo;
    CadastroDeAnexo &c = anexos.cadastro();
    switch (codigo) {
    case kRetornoNoCadastro:
    case kEnterNoCadastro:
        if (c.tipo() == Tipo::nota) {
            if (comando) {
                anexos.confirmarCadastro();
                return true;
            }
            // In the body the editor takes Return as a line break.
            if (c.noCorpoDaNota())
                return false;
            c.setPedirCampo(1);
            return true;
        }
        anexos.confirmarCadastro();
        return true;
    case kBaixoNoCadastro:
        return c.andarNosParecidos(1);
    case kCimaNoCadastro:
        return c.andarNosParecidos(-1);
    case kTabNoCadastro:
        c.setPedirCampo(shift ? -1 : 1);
        return true;
    case kEscNoCadastro:
        anexos.setCadastrando(false);
        c.setErro(std::nullopt);
        return true;
    default:
        break;
    }
    if (!comando || !letra)
        return false;
    const QString &l = *letra;
    const QList<Tipo> tipos = CadastroDeAnexo::tipos();
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        if (l == QString::number(i + 1)) {
            c.setTipo(tipos.at(i));
            return true;
        }
    }
    // ⌘N would open the form again over itself.
    if (l == QStringLiteral("n"))
        return true;
    if (l == QStringLiteral("v")) {
        // In the other kinds the focused field pastes the text itself.
        if (c.tipo() != Tipo::arquivo)
            return false;
        anexos.colarPeloMenu();
        return true;
    }
    return false;
}
