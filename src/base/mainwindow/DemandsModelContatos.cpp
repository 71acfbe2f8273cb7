// The contacts screen: finding a contact by typing, opening the conversation, copying the
// number, and creating or editing contacts. The screen keeps no state; it all lives here.

#include <algorithm>

#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/mainwindow/DemandsModel.h"

namespace {

bool soNumeros(const QString &palavra)
{
    return std::all_of(palavra.cbegin(), palavra.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void DemandsModel::setBuscaDeContato(const QString &busca)
{
    if (trocar(m_e.buscaDeContato, busca, Campo::buscaDeContato))
        setContatoDestacado(0);
}

QList<Contato> DemandsModel::contatosFiltrados() const
{
    static const QRegularExpression branco(QStringLiteral("\\s+"));
    const QStringList palavras
        = Dobra::simples(m_e.buscaDeContato).split(branco, Qt::SkipEmptyParts);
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

std::optional<Contato> DemandsModel::contatoAtual() const
{
    const QList<Contato> lista = contatosFiltrados();
    if (m_e.contatoDestacado < 0 || m_e.contatoDestacado >= lista.size())
        return std::nullopt;
    return lista.at(m_e.contatoDestacado);
}

void DemandsModel::abrirContatos()
{
    setPaletaAberta(false);
    setSeletorProjetoAberto(false);
    if (m_e.buscaGeralAberta)
        fecharBuscaGeral();
    setEscrevendoEm(std::nullopt);
    setContatos(CaixaDeContatos::todos());
    setBuscaDeContato(QString());
    setContatoDestacado(0);
    setEditandoContato(std::nullopt);
    setContatosAbertos(true);
    Log::write(QStringLiteral("contatos: %1 na tela").arg(m_e.contatos.size()));
}

void DemandsModel::moverNosContatos(int passo)
{
    const qsizetype n = contatosFiltrados().size();
    if (n == 0)
        return;
    setContatoDestacado(int((m_e.contatoDestacado + passo + n) % n));
}

void DemandsModel::copiarContato()
{
    const auto c = contatoAtual();
    if (!c) {
        Bipe::tocar();
        return;
    }
    const QString valor = c->telefone.value_or(c->endereco.value_or(QString()));
    if (AreaDeTransferencia::definida())
        AreaDeTransferencia::copiar(valor);
    setAviso(
        ::tr(QStringLiteral("Copiado: %@ · %@"), c->nome, c->telefoneLegivel().value_or(valor)));
    setContatosAbertos(false);
    setEditandoContato(std::nullopt);
}

void DemandsModel::abrirConversaDoContato()
{
    const auto c = contatoAtual();
    if (!c) {
        Bipe::tocar();
        return;
    }
    const Contato::Tipo tipo = c->tipo();
    if (m_portas.plataforma.aoAbrirContato(*c)) {
        Log::write(QStringLiteral("contatos: ") + Contato::valorDoTipo(tipo) + QStringLiteral(" → ")
                   + c->id);
        setAviso(Contato::rotulo(tipo) + QStringLiteral(": ") + c->nome + QLatin1Char('.'));
        setContatosAbertos(false);
        setEditandoContato(std::nullopt);
        return;
    }
    Bipe::tocar();
    setAviso(::tr(QStringLiteral("Não consegui %@ — confira o número de %@ (⌘E)."),
                  Contato::acao(tipo),
                  c->nome));
}

void DemandsModel::novoContato()
{
    Contato c = Contato::novo();
    if (contatosFiltrados().isEmpty())
        c.nome = m_e.buscaDeContato;
    if (const auto projeto = projetoEmFoco())
        c.projetos = {*projeto};
    setEditandoContato(c);
    setNumeroEmEdicao(QString());
}

void DemandsModel::editarContato()
{
    const auto c = contatoAtual();
    if (!c) {
        Bipe::tocar();
        return;
    }
    setEditandoContato(c);
    setNumeroEmEdicao(c->telefone.value_or(c->endereco.value_or(QString())));
}

void DemandsModel::guardarContato()
{
    if (!m_e.editandoContato)
        return;
    const auto preparado = CaixaDeContatos::preparar(*m_e.editandoContato, m_e.numeroEmEdicao);
    if (const auto *recusa = std::get_if<CaixaDeContatos::Recusa>(&preparado)) {
        Bipe::tocar();
        setAviso(recusa->recado());
        return;
    }
    const Contato &c = std::get<Contato>(preparado);
    // Saying it was saved when the file was left alone would lose the contact unseen.
    if (!CaixaDeContatos::guardar(c)) {
        Bipe::tocar();
        setAviso(CaixaDeContatos::avisoDeFalha());
        return;
    }
    Log::write(QStringLiteral("contatos: guardado ") + c.id + QStringLiteral(" (") + c.nome
               + QLatin1Char(')'));
    setContatos(CaixaDeContatos::todos());
    setEditandoContato(std::nullopt);
    setBuscaDeContato(c.nome);
    setContatoDestacado(0);
    setAviso(::tr(QStringLiteral("Contato %@ guardado."), c.nome));
}
