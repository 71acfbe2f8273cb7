#include "base/assistant/RoteiroDoTerminal.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include "base/core/FileIO.h"
#include "base/core/PastaPrivada.h"

namespace RoteiroDoTerminal {

namespace {

const QString kPrefixo = QStringLiteral("quenvar-");
const QString kSufixo = QStringLiteral(".command");

} // namespace

QString conteudo(const QString &comando)
{
    // A login shell, so ~/.local/bin, where the agent installs itself, is on the path.
    return QStringLiteral("#!/bin/bash -l\nclear\n") + comando + u'\n';
}

Result<QString> escrever(const QString &comando)
{
    const QString pasta = PastaPrivada::caminho();
    const QString nome
        = kPrefixo + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + kSufixo;
    const QString caminho = pasta + u'/' + nome;
    if (const Result<void> gravado = Utils::IO::saveToFile(caminho, conteudo(comando).toUtf8());
        !gravado)
        return gravado.error();
    if (!QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        QFile::remove(caminho);
        return Error{0, QStringLiteral("não consegui tornar o roteiro executável")};
    }
    return caminho;
}

void removerTodos()
{
    QDir pasta(PastaPrivada::caminho());
    const QStringList roteiros
        = pasta.entryList({kPrefixo + u'*' + kSufixo}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &roteiro : roteiros)
        pasta.remove(roteiro);
}

} // namespace RoteiroDoTerminal
