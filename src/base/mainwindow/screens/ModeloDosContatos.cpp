#include "base/mainwindow/screens/ModeloDosContatos.h"

#include <algorithm>

#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

namespace {

bool soNumeros(const QString &palavra)
{
    return std::all_of(palavra.cbegin(), palavra.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

ModeloDosContatos::ModeloDosContatos(DemandsModel &janela)
    : m_janela(janela)
{}

ModeloDosContatos::~ModeloDosContatos() = default;

void ModeloDosContatos::setBuscaDeContato(const QString &busca)
{
    if (trocar(m_buscaDeContato, busca, Campo::buscaDeContato))
        setContatoDestacado(0);
}

QList<Contato> ModeloDosContatos::contatosFiltrados() const
{
    static const QRegularExpression branco(QStringLiteral("\\s+"));
    const QStringList palavras = Dobra::simples(m_buscaDeContato).split(branco, Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return m_e.contatos;
    QList<Contato> out;
    for (const Contato &c : m_e.contatos) {
        const QString texto
            = Dobra::simples((QStringList{c.nome} + c.apelidos.value_or(QStringList()) + c.projetos
                              + QStringList{c.notas, c.email.value_or(QString())})
                                 .join(QLatin1Char(' ')));
        const QString digitos = Contato::digitos(c.telefone.value_or(QString()));
        if (std::all_of(palavras.cbegin(), palavras.cend(), [&](const QString &p) {
                return texto.contains(p) || (soNumeros(p) && digitos.contains(p));
            }))
            out.append(c);
    }
    return out;
}

std::optional<Contato> ModeloDosContatos::contatoAtual() const
{
    const QList<Contato> lista = contatosFiltrados();
    if (m_e.contatoDestacado < 0 || m_e.contatoDestacado >= lista.size())
        return std::nullopt;
    return lista.at(m_e.contatoDestacado);
}

void ModeloDosContatos::abrirContatos()
{
    m_janela.daLista().setPaletaAberta(false);
    m_janela.daLista().setSeletorProjetoAberto(false);
    // The search empties itself when its field closes.
    if (m_janela.buscaGeralAberta())
        m_janela.setBuscaGeralAberta(false);
    m_janela.setEscrevendoEm(std::nullopt);
    setContatos(CaixaDeContatos::todos());
    setBuscaDeContato(QString());
    setContatoDestacado(0);
    setEditandoContato(std::nullopt);
    setContatosAbertos(true);
    Log::write(QStringLiteral("contatos: %1 na tela").arg(m_e.contatos.size()));
}

void ModeloDosContatos::moverNosContatos(int passo)
{
    const qsizetype n = contatosFiltrados().size();
    if (n == 0)
        return;
    setContatoDestacado(int((m_e.contatoDestacado + passo + n) % n));
}

void ModeloDosContatos::copiarContato()
{
    const auto c = contatoAtual();
    if (!c) {
        Bipe::tocar();
        return;
    }
    const QString valor = c->telefone.value_or(c->endereco.value_or(QString()));
    if (AreaDeTransferencia::definida())
        AreaDeTransferencia::copiar(valor);
    m_janela.setAviso(
        ::tr(QStringLiteral("Copiado: %@ · %@"), c->nome, c->telefoneLegivel().value_or(valor)));
    setContatosAbertos(false);
    setEditandoContato(std::nullopt);
}

void ModeloDosContatos::abrirConversaDoContato()
{
    const auto c = contatoAtual();
    if (!c) {
        Bipe::tocar();
        return;
    }
    const Contato::Tipo tipo = c->tipo();
    if (m_janela.portas().plataforma.aoAbrirContato(*c)) {
        Log::write(QStringLiteral("contatos: ") + Contato::valorDoTipo(tipo) + QStringLiteral(" → ")
                   + c->id);
        m_janela.setAviso(Contato::rotulo(tipo) + QStringLiteral(": ") + c->nome
                          + QLatin1Char('.'));
        setContatosAbertos(false);
        setEditandoContato(std::nullopt);
        return;
    }
    Bipe::tocar();
    m_janela.setAviso(::tr(QStringLiteral("Não consegui %@ — confira o número de %@ (⌘E)."),
                           Contato::acao(tipo),
                           c->nome));
}

void ModeloDosContatos::novoContato()
{
    Contato c = Contato::novo();
    if (contatosFiltrados().isEmpty())
        c.nome = m_buscaDeContato;
    if (const auto projeto = m_janela.projetoEmFoco())
        c.projetos = {*projeto};
    setEditandoContato(c);
    setNumeroEmEdicao(QString());
}

void ModeloDosContatos::editarContato()
{
    const auto c = contatoAtual();
    if (!c) {
        Bipe::tocar();
        return;
    }
    setEditandoContato(c);
    setNumeroEmEdicao(c->telefone.value_or(c->endereco.value_or(QString())));
}

void ModeloDosContatos::guardarContato()
{
    if (!m_e.editandoContato)
        return;
    const auto preparado = CaixaDeContatos::preparar(*m_e.editandoContato, m_e.numeroEmEdicao);
    if (const auto *recusa = std::get_if<CaixaDeContatos::Recusa>(&preparado)) {
        Bipe::tocar();
        m_janela.setAviso(recusa->recado());
        return;
    }
    const Contato &c = std::get<Contato>(preparado);
    // Saying it was saved when the file was left alone would lose the contact unseen.
    if (!CaixaDeContatos::guardar(c)) {
        Bipe::tocar();
        m_janela.setAviso(CaixaDeContatos::avisoDeFalha());
        return;
    }
    Log::write(QStringLiteral("contatos: guardado ") + c.id + QStringLiteral(" (") + c.nome
               + QLatin1Char(')'));
    setContatos(CaixaDeContatos::todos());
    setEditandoContato(std::nullopt);
    setBuscaDeContato(c.nome);
    setContatoDestacado(0);
    m_janela.setAviso(::tr(QStringLiteral("Contato %@ guardado."), c.nome));
}
