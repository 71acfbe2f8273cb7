#include "base/references/CadastroDeAnexo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/references/LinksDoProjeto.h"

namespace {

constexpr int kParecidosNoCadastro = 4;

} // namespace

QList<CadastroDeAnexo::Tipo> CadastroDeAnexo::tipos()
{
    return {Tipo::link, Tipo::contato, Tipo::arquivo, Tipo::nota};
}

std::optional<CadastroDeAnexo::Tipo> CadastroDeAnexo::tipoDe(int bruto)
{
    if (bruto < 0 || bruto > 3)
        return std::nullopt;
    return Tipo(bruto);
}

QString CadastroDeAnexo::rotulo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::link:
        return traduzido(QStringLiteral("Link"));
    case Tipo::contato:
        return traduzido(QStringLiteral("Contato"));
    case Tipo::arquivo:
        return traduzido(QStringLiteral("Arquivo"));
    case Tipo::nota:
        return traduzido(QStringLiteral("Nota"));
    }
    return QString();
}

CadastroDeAnexo::CadastroDeAnexo(QObject *parent)
    : QObject(parent)
    , m_contato(Contato::novo())
{}

template <typename T>
void CadastroDeAnexo::trocar(T &campo, const T &valor)
{
    if (campo == valor)
        return;
    campo = valor;
    emit mudou();
}

void CadastroDeAnexo::setTipo(Tipo tipo)
{
    if (tipo == m_tipo)
        return;
    m_tipo = tipo;
    m_erro.reset();
    m_parecidoEmFoco.reset();
    ++m_trocouDeTipo;
    emit mudou();
}

void CadastroDeAnexo::setEndereco(const QString &endereco)
{
    trocar(m_endereco, endereco);
}

void CadastroDeAnexo::setTitulo(const QString &titulo)
{
    trocar(m_titulo, titulo);
}

void CadastroDeAnexo::setContato(const Contato &contato)
{
    if (contato == m_contato)
        return;
    const bool outroNome = contato.nome != m_contato.nome;
    m_contato = contato;
    if (outroNome)
        atualizarParecidos();
    emit mudou();
}

void CadastroDeAnexo::setNumero(const QString &numero)
{
    trocar(m_numero, numero);
}

void CadastroDeAnexo::setTituloDaNota(const QString &titulo)
{
    trocar(m_tituloDaNota, titulo);
}

void CadastroDeAnexo::setTextoDaNota(const QString &texto)
{
    trocar(m_textoDaNota, texto);
}

void CadastroDeAnexo::setNoCorpoDaNota(bool noCorpo)
{
    trocar(m_noCorpoDaNota, noCorpo);
}

void CadastroDeAnexo::setErro(const std::optional<QString> &erro)
{
    trocar(m_erro, erro);
}

void CadastroDeAnexo::setPedirCampo(std::optional<int> passo)
{
    trocar(m_pedirCampo, passo);
}

std::optional<Contato> CadastroDeAnexo::parecidoAtual() const
{
    if (m_parecidoEmFoco && *m_parecidoEmFoco >= 0 && *m_parecidoEmFoco < m_parecidos.size())
        return m_parecidos.at(*m_parecidoEmFoco);
    return std::nullopt;
}

void CadastroDeAnexo::comecar(Tipo tipo, const QString &projeto, const QString &endereco)
{
    setTipo(tipo);
    m_endereco = !endereco.isEmpty() ? endereco : linkCopiado(areaGeral()).value_or(QString());
    m_titulo.clear();
    m_contato = Contato::novo();
    m_contato.projetos = QStringList{projeto};
    m_numero.clear();
    m_tituloDaNota.clear();
    m_textoDaNota.clear();
    m_noCorpoDaNota = false;
    m_erro.reset();
    m_parecidoEmFoco.reset();
    m_todos = CaixaDeContatos::todos();
    m_jaNoProjeto.clear();
    for (const Contato &c : CaixaDeContatos::doProjeto(projeto))
        m_jaNoProjeto.insert(c.id);
    atualizarParecidos();
    emit mudou();
}

void CadastroDeAnexo::atualizarParecidos()
{
    m_parecidos
        = CaixaDeContatos::parecidos(m_contato.nome, m_todos, m_jaNoProjeto, kParecidosNoCadastro);
    m_parecidoEmFoco.reset();
}

bool CadastroDeAnexo::andarNosParecidos(int passo)
{
    if (m_tipo != Tipo::contato || m_parecidos.isEmpty())
        return false;
    const int novo = m_parecidoEmFoco.value_or(-1) + passo;
    if (novo < 0)
        trocar(m_parecidoEmFoco, std::optional<int>());
    else
        trocar(m_parecidoEmFoco, std::optional<int>(std::min(novo, int(m_parecidos.size()) - 1)));
    return true;
}

std::optional<QString> CadastroDeAnexo::linkCopiado(const QMimeData *area)
{
    if (!area || !area->hasText())
        return std::nullopt;
    const QString texto = area->text().trimmed();
    const QString minusculo = texto.toLower();
    if (!minusculo.startsWith(QLatin1String("http://"))
        && !minusculo.startsWith(QLatin1String("https://")))
        return std::nullopt;
    return LinksDoProjeto::normalizar(texto);
}

const QMimeData *CadastroDeAnexo::areaGeral()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard()->mimeData();
}
