#include "base/projects/NovoProjetoModel.h"

#include <QDir>

#include "base/projects/CriadorDeProjeto.h"
#include "base/projects/ListaDeProjetos.h"

NovoProjetoModel::NovoProjetoModel(QObject *parent)
    : QObject(parent)
{}

void NovoProjetoModel::setProjeto(const ProjetoNovo &projeto)
{
    if (m_projeto == projeto)
        return;
    m_projeto = projeto;
    emit projetoChanged(m_projeto);
}

void NovoProjetoModel::setErro(const std::optional<QString> &erro)
{
    if (m_erro == erro)
        return;
    m_erro = erro;
    emit erroChanged(m_erro);
}

void NovoProjetoModel::subirSeloDoFoco()
{
    ++m_seloDoFoco;
    emit seloDoFocoChanged(m_seloDoFoco);
}

void NovoProjetoModel::preparar(const QString &nome)
{
    ProjetoNovo fresco;
    fresco.titulo = nome;
    setProjeto(fresco);
    setErro(std::nullopt);
}

bool NovoProjetoModel::podeCriar() const
{
    if (m_projeto.titulo.trimmed().isEmpty())
        return false;
    return m_projeto.tipo != MarcaDoProjeto::Tipo::customView || !m_projeto.etiquetas.isEmpty();
}

void NovoProjetoModel::criar()
{
    setErro(std::nullopt);
    if (const auto erro = CriadorDeProjeto::criar(m_projeto)) {
        setErro(erro);
        return;
    }
    emit criado(m_projeto);
}

void NovoProjetoModel::fechar()
{
    emit fechamentoPedido();
}

QString NovoProjetoModel::previaDaPasta(const QString &titulo)
{
    if (titulo.trimmed().isEmpty())
        return QStringLiteral("~/projects/…");
    return CriadorDeProjeto::comTil(CriadorDeProjeto::pastaDe(titulo));
}
