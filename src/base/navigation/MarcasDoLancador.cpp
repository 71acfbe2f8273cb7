#include "base/navigation/MarcasDoLancador.h"

#include <optional>

#include <sys/stat.h>
#include <time.h>

#include <QFile>

#include "base/core/EmPedacos.h"
#include "base/core/FileIO.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

// Statuses are cheap, reads less so: a piece of each is worth a thread.
constexpr qsizetype kStatusPorPedaco = 256;
constexpr qsizetype kLidasPorPedaco = 32;

qint64 agoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

MarcasDoLancador::MarcasDoLancador()
    : relogioNs(agoraNs)
{}

std::vector<char> MarcasDoLancador::arquivados(const QStringList &pastas)
{
    const qsizetype n = pastas.size();
    std::vector<char> out(size_t(n), 0);
    std::vector<std::optional<Assinatura>> assinaturas(static_cast<size_t>(n));
    // Taken before the statuses: a change after one of them stamps a later time than this.
    const qint64 agora = relogioNs ? relogioNs() : agoraNs();
    Utils::Async::emPedacos(n, kStatusPorPedaco, [&](qsizetype de, qsizetype ate, qsizetype) {
        for (qsizetype k = de; k < ate; ++k) {
            const QByteArray caminho
                = QFile::encodeName(pastas.at(k) + QLatin1Char('/') + MarcaDoProjeto::arquivo);
            struct stat info;
            if (::stat(caminho.constData(), &info) != 0)
                continue;
            assinaturas[size_t(k)] = Assinatura{qint64(info.st_size),
                                                qint64(info.st_mtim.tv_sec),
                                                qint64(info.st_mtim.tv_nsec),
                                                qint64(info.st_ctim.tv_sec),
                                                qint64(info.st_ctim.tv_nsec),
                                                qint64(info.st_ino),
                                                qint64(info.st_dev)};
        }
    });
    // A file that is not there reads as no settings, so not archived, without a read.
    std::vector<qsizetype> aLer;
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        for (qsizetype k = 0; k < n; ++k) {
            const std::optional<Assinatura> &assinatura = assinaturas[size_t(k)];
            if (!assinatura)
                continue;
            const auto it = m_lidas.constFind(pastas.at(k));
            if (it != m_lidas.cend() && it->assinatura == *assinatura)
                out[size_t(k)] = it->arquivado;
            else
                aLer.push_back(k);
        }
    }
    Utils::Async::emPedacos(
        qsizetype(aLer.size()), kLidasPorPedaco, [&](qsizetype de, qsizetype ate, qsizetype) {
            for (qsizetype j = de; j < ate; ++j) {
                const qsizetype k = aLer[size_t(j)];
                const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(pastas.at(k));
                out[size_t(k)] = marca && marca->arquivado;
            }
        });
    // How settled a change must be, once for each file system the files read are on.
    QHash<qint64, qint64> assentadoPorDisco;
    const auto assentado = [&](qsizetype k) {
        const qint64 disco = (*assinaturas[size_t(k)])[6];
        auto it = assentadoPorDisco.find(disco);
        if (it == assentadoPorDisco.end())
            it = assentadoPorDisco.insert(disco, Utils::IO::assentadoNs(pastas.at(k)));
        return *it;
    };
    std::vector<char> guardar(aLer.size(), 0);
    for (size_t j = 0; j < aLer.size(); ++j) {
        const Assinatura &assinatura = *assinaturas[size_t(aLer[j])];
        const qint64 idade = agora - (assinatura[3] * 1'000'000'000 + assinatura[4]);
        guardar[j] = idade >= Utils::IO::kAssentadoNs
                     || (idade >= Utils::IO::kAssentadoNoDiscoNs && idade >= assentado(aLer[j]));
    }
    const std::lock_guard<std::mutex> trava(m_trava);
    for (size_t j = 0; j < aLer.size(); ++j) {
        const qsizetype k = aLer[j];
        const Assinatura &assinatura = *assinaturas[size_t(k)];
        if (guardar[j])
            m_lidas.insert(pastas.at(k), Lida{assinatura, out[size_t(k)] != 0});
        else
            m_lidas.remove(pastas.at(k));
    }
    // Folders no longer asked about are forgotten once they outnumber the ones asked about.
    if (m_lidas.size() > 2 * n + 64) {
        QHash<QString, Lida> atuais;
        for (const QString &pasta : pastas) {
            const auto it = m_lidas.constFind(pasta);
            if (it != m_lidas.cend())
                atuais.insert(pasta, *it);
        }
        m_lidas.swap(atuais);
    }
    return out;
}
