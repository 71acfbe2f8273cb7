#include "base/config/ArquivoIlegivel.h"

#include <cerrno>

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QMutexLocker>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"

namespace {

struct Relatada
{
    QString motivo;
    QString assinatura; // the file's time and size when it was refused
};

QMutex g_travaDasRelatadas;
// Path -> the fault last logged for it.
QHash<QString, Relatada> g_relatadas;

QString assinaturaDe(const QString &caminho)
{
    const QFileInfo info(caminho);
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
           + QString::number(info.size());
}

void esquecer(const QString &caminho)
{
    QMutexLocker lock(&g_travaDasRelatadas);
    g_relatadas.remove(caminho);
}

ArquivoIlegivel::Falha falhaDosBytes(const QString &caminho, const QByteArray &bytes)
{
    QJsonParseError erro{};
    (void)QJsonDocument::fromJson(bytes, &erro);
    if (erro.error == QJsonParseError::NoError)
        return {caminho, ::tr(QStringLiteral("o conteúdo não tem a forma esperada"))};
    // The decoder's offset counts bytes; lines and columns count from 1.
    const QByteArray antes = bytes.left(erro.offset);
    const qsizetype quebra = antes.lastIndexOf('\n');
    const QString linha = QString::number(antes.count('\n') + 1);
    const QString coluna = QString::number(antes.size() - quebra);
    return {caminho,
            ::tr(QStringLiteral("%@ na linha %@, coluna %@"), erro.errorString(), linha, coluna)};
}

ArquivoIlegivel::Falha falhaDaLeitura(const QString &caminho, const QString &mensagem)
{
    return {caminho, mensagem};
}

} // namespace

namespace ArquivoIlegivel {

Leitura ler(const QString &caminho, const Decodifica &decodifica)
{
    const auto bytes = Utils::IO::readFile(caminho);
    if (!bytes) {
        if (bytes.code() == ENOENT) {
            esquecer(caminho);
            return {};
        }
        return {Leitura::Estado::ilegivel, {}, falhaDaLeitura(caminho, bytes.message())};
    }
    if (bytes->isEmpty()) {
        esquecer(caminho);
        return {Leitura::Estado::vazio, {}, std::nullopt};
    }
    if (!decodifica(*bytes))
        return {Leitura::Estado::ilegivel, {}, falhaDosBytes(caminho, *bytes)};
    esquecer(caminho);
    return {Leitura::Estado::lido, *bytes, std::nullopt};
}

QString aviso(const Falha &falha)
{
    return ::tr(
        QStringLiteral("%@ está ilegível (%@): não gravei por cima."), falha.arquivo, falha.motivo);
}

bool recusar(const QString &area, const Falha &falha)
{
    {
        QMutexLocker lock(&g_travaDasRelatadas);
        const auto it = g_relatadas.find(falha.arquivo);
        const bool dita = it != g_relatadas.end() && it->motivo == falha.motivo;
        g_relatadas.insert(falha.arquivo, {falha.motivo, assinaturaDe(falha.arquivo)});
        if (dita)
            return false;
    }
    Log::write(area + QStringLiteral(": arquivo ilegível — não gravei por cima (") + falha.arquivo
               + QStringLiteral(": ") + falha.motivo + QLatin1Char(')'));
    return true;
}

void legivel(const QString &caminho)
{
    esquecer(caminho);
}

Falha falhaDasPreferencias(const UserDefaults::Falha &falha)
{
    QString motivo = falha.detalhe;
    if (falha.tipo == UserDefaults::Falha::Tipo::formato)
        motivo = ::tr(QStringLiteral("não está no formato INI das preferências"));
    else if (motivo.isEmpty())
        motivo = ::tr(QStringLiteral("não consegui ler o arquivo"));
    return {falha.arquivo, motivo};
}

void vigiarPreferencias()
{
    UserDefaults::aoRecusar = [](const UserDefaults::Falha &recusada) {
        const Falha falha = falhaDasPreferencias(recusada);
        if (recusar(QStringLiteral("preferências"), falha))
            Notifier::post(::traduzido(QStringLiteral("Preferências não gravadas")),
                           aviso(falha),
                           false);
    };
    UserDefaults::aoLerDeNovo = [](const QString &arquivo) { esquecer(arquivo); };
}

std::optional<Falha> recusada(const QString &caminho)
{
    QMutexLocker lock(&g_travaDasRelatadas);
    const auto it = g_relatadas.constFind(caminho);
    if (it == g_relatadas.cend() || it->assinatura != assinaturaDe(caminho))
        return std::nullopt;
    return Falha{caminho, it->motivo};
}

std::optional<Falha>
recusa(const QString &area, const QString &caminho, const Decodifica &decodifica)
{
    const Leitura leitura = ler(caminho, decodifica);
    if (!leitura.ilegivel())
        return std::nullopt;
    recusar(area, *leitura.falha);
    return leitura.falha;
}

bool podeGravar(const QString &area, const QString &caminho, const Decodifica &decodifica)
{
    return !recusa(area, caminho, decodifica).has_value();
}

} // namespace ArquivoIlegivel
