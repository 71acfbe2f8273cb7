#include "base/projects/CriadorDeProjeto.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/projects/CabecalhoDoClaudeMD.h"
#include "base/projects/CamposDaMarca.h"
#include "base/projects/ConfiancaDoClaude.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/projects/ProjetoNovo.h"

namespace CriadorDeProjeto {

QString pastaDe(const QString &titulo)
{
    return QDir::homePath() + QStringLiteral("/projects/") + Projetos::slug(titulo);
}

QString comTil(const QString &caminho)
{
    QString out = caminho;
    const QString casa = QDir::homePath();
    if (casa.size() > 1)
        out.replace(casa, QStringLiteral("~"));
    return out;
}

QString claudeMD(const ProjetoNovo &projeto)
{
    return CabecalhoDoClaudeMD::bloco(
               projeto.titulo.trimmed(), projeto.descricao, projeto.objetivo, projeto.revisao)
           + QStringLiteral("\n\n") + CabecalhoDoClaudeMD::secaoDeTrabalho;
}

std::optional<QString> criar(const ProjetoNovo &projeto)
{
    const QString nome = projeto.titulo.trimmed();
    if (nome.isEmpty())
        return tr(QStringLiteral("O projeto precisa de um nome."));
    if (Projetos::slug(projeto.titulo).isEmpty())
        return tr(QStringLiteral("Esse nome não vira pasta — use letras ou números."));
    // Nothing is made on disk for a project the registry, or the excluded-folders file beside
    // it, cannot take.
    if (const auto erro = ListaDeProjetos::recusa())
        return erro;
    if (const auto erro = ListaDeProjetos::recusaDosExcluidos())
        return erro;
    const QString pasta = pastaDe(projeto.titulo);
    // Anything at the path counts, a dangling link included.
    if (QFileInfo(pasta).exists() || QFileInfo(pasta).isSymLink())
        return tr(QStringLiteral("Já existe uma pasta em %@."), comTil(pasta));
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (r.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return tr(QStringLiteral("Já existe um projeto chamado %@."), nome);
    }

    std::error_code erro;
    std::filesystem::create_directories(
        std::filesystem::path(
            QFile::encodeName(pasta + QStringLiteral("/reference")).toStdString()),
        erro);
    if (erro)
        return tr(QStringLiteral("Não consegui criar a pasta: %@"),
                  QString::fromLocal8Bit(erro.message()));
    if (const Result<void> escrito
        = Utils::IO::saveToFile(pasta + QStringLiteral("/CLAUDE.md"), claudeMD(projeto).toUtf8());
        !escrito)
        return tr(QStringLiteral("Não consegui escrever os arquivos: %@"), escrito.message());

    MarcaDoProjeto marca;
    CamposDaMarca::aplicar(marca, projeto);
    marca.pedeInformacoes = false;
    marca.arquivado = false;
    marca.criadoEm = MarcaDoProjeto::agora();
    // The project is usable without it; a missing file reads as the defaults.
    if (!marca.gravar(pasta))
        Log::write(QStringLiteral("novo projeto: não consegui gravar o ") + MarcaDoProjeto::arquivo
                   + QStringLiteral(" em ") + pasta);

    if (const auto falha = ListaDeProjetos::acrescentar(projeto))
        return falha;
    (void)ConfiancaDoClaude::confiar(pasta);
    Log::write(QStringLiteral("novo projeto: ") + nome + QStringLiteral(" em ") + pasta);
    return std::nullopt;
}

} // namespace CriadorDeProjeto
