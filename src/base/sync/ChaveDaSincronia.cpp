#include "base/sync/ChaveDaSincronia.h"

#include <QMutex>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/sync/Base64Estrito.h"
#include "base/sync/BibliotecaDeCifra.h"
#include "platform/Keychain.h"

namespace ChaveDaSincronia {

namespace {

constexpr qsizetype kTamanhoDaChaveDaSincronia = 32;

class ChaveiroLocalDaChave final : public Chaveiro
{
public:
    Busca buscar(bool sincronizada) override
    {
        if (sincronizada)
            return {kStatusSemEntitlement, {}};
        const Keychain::Leitura leitura = Keychain::lerAgora(servico, conta);
        switch (leitura.status) {
        case Keychain::Status::ok:
            return {kStatusOk, leitura.dados};
        case Keychain::Status::naoEncontrado:
            return {kStatusItemAusente, {}};
        case Keychain::Status::falha:
            break;
        }
        return {kStatusChaveiroIndisponivel, {}};
    }

    int inserir(const QByteArray &dados, bool sincronizada) override
    {
        if (sincronizada)
            return kStatusSemEntitlement;
        // The layer would overwrite an item; the key's copies are only ever added.
        const Busca existente = buscar(false);
        if (existente.status != kStatusItemAusente)
            return existente.status == kStatusOk ? kStatusItemDuplicado : existente.status;
        const Keychain::Resposta resposta = Keychain::gravarAgora(servico, conta, dados);
        return resposta.status == Keychain::Status::ok ? kStatusOk : kStatusChaveiroIndisponivel;
    }

    int substituir(const QByteArray &dados, bool sincronizada) override
    {
        if (sincronizada)
            return kStatusSemEntitlement;
        // The layer's write replaces the item whole, or leaves it.
        const Keychain::Resposta resposta = Keychain::gravarAgora(servico, conta, dados);
        return resposta.status == Keychain::Status::ok ? kStatusOk : kStatusChaveiroIndisponivel;
    }

    int apagar(bool sincronizada) override
    {
        if (sincronizada)
            return kStatusSemEntitlement;
        switch (Keychain::apagarAgora(servico, conta).status) {
        case Keychain::Status::ok:
            return kStatusOk;
        case Keychain::Status::naoEncontrado:
            return kStatusItemAusente;
        case Keychain::Status::falha:
            break;
        }
        return kStatusChaveiroIndisponivel;
    }
};

QMutex g_mutexDoChaveiroDaChave;
std::shared_ptr<Chaveiro> g_chaveiroDaChave;

std::shared_ptr<Chaveiro> chaveiroEmUso()
{
    const QMutexLocker lock(&g_mutexDoChaveiroDaChave);
    if (!g_chaveiroDaChave)
        g_chaveiroDaChave = chaveiroDoSistema();
    return g_chaveiroDaChave;
}

QString palavraDoLugar(Onde onde)
{
    return onde == Onde::iCloud ? QStringLiteral("cópia sincronizada") : QStringLiteral("este computador");
}

std::optional<QByteArray> buscarCopia(Chaveiro &chaveiro, bool sincronizada)
{
    const Chaveiro::Busca busca = chaveiro.buscar(sincronizada);
    if (busca.status == kStatusOk) {
        if (busca.dados.size() != kTamanhoDaChaveDaSincronia)
            return std::nullopt;
        return busca.dados;
    }
    if (busca.status != kStatusItemAusente && busca.status != kStatusSemEntitlement)
        Log::write(QStringLiteral("sincronia cifrada: keychain status ")
                   + QString::number(busca.status));
    return std::nullopt;
}

Error falhaDoChaveiroDaChave(int status)
{
    return {int(Falha::keychain),
            tr("Não consegui guardar a chave da sincronia no chaveiro (status %@).",
               QString::number(status))};
}

// The local copy first: without it nothing is stored. The synchronizable one only decides
// the place.
Result<Onde> gravarAsDuasCopias(Chaveiro &chaveiro, const QByteArray &chave)
{
    const int local = chaveiro.inserir(chave, false);
    if (local != kStatusOk)
        return falhaDoChaveiroDaChave(local);
    return chaveiro.inserir(chave, true) == kStatusOk ? Onde::iCloud : Onde::esteMac;
}

QString palavraDoStatus(int status)
{
    switch (status) {
    case kStatusOk:
        return tr(QStringLiteral("achada"));
    case kStatusSemEntitlement:
        return tr(QStringLiteral("indisponível"));
    case kStatusItemAusente:
        return tr(QStringLiteral("ausente"));
    default:
        return tr(QStringLiteral("status %@"), QString::number(status));
    }
}

} // namespace

Chaveiro::~Chaveiro() = default;

std::shared_ptr<Chaveiro> chaveiroDoSistema()
{
    return std::make_shared<ChaveiroLocalDaChave>();
}

void definirChaveiro(std::shared_ptr<Chaveiro> chaveiro)
{
    const QMutexLocker lock(&g_mutexDoChaveiroDaChave);
    g_chaveiroDaChave = std::move(chaveiro);
}

std::optional<std::pair<QByteArray, Onde>> ler()
{
    const std::shared_ptr<Chaveiro> chaveiro = chaveiroEmUso();
    if (const auto chave = buscarCopia(*chaveiro, true))
        return std::pair(*chave, Onde::iCloud);
    if (const auto chave = buscarCopia(*chaveiro, false))
        return std::pair(*chave, Onde::esteMac);
    return std::nullopt;
}

Result<std::pair<QByteArray, Onde>> obterOuGerar()
{
    if (auto achada = ler())
        return *std::move(achada);
    QByteArray chave(kTamanhoDaChaveDaSincronia, Qt::Uninitialized);
    const BibliotecaDeCifra &cifra = BibliotecaDeCifra::aberta();
    if (!cifra.falha.isEmpty())
        Log::write(QStringLiteral("sincronia cifrada: ") + cifra.falha);
    if (!cifra.falha.isEmpty()
        || cifra.bytesAleatorios(reinterpret_cast<unsigned char *>(chave.data()), int(chave.size()))
               != 1)
        return Error{int(Falha::keychain),
                     tr("Não consegui sortear uma chave nova para a sincronia.")};
    const Result<Onde> onde = gravarAsDuasCopias(*chaveiroEmUso(), chave);
    if (!onde)
        return onde.error();
    Log::write(QStringLiteral("sincronia cifrada: chave nova gerada (") + palavraDoLugar(*onde)
               + u')');
    return std::pair(chave, *onde);
}

Result<Onde> colar(const QString &texto)
{
    const std::optional<QByteArray> chave = Base64Estrito::decodificar(texto.trimmed().toLatin1());
    if (!chave || chave->size() != kTamanhoDaChaveDaSincronia)
        return Error{int(Falha::recuperacaoInvalida),
                     tr("Esse texto não é uma chave de recuperação: são 44 caracteres em "
                        "base64.")};
    const std::shared_ptr<Chaveiro> chaveiro = chaveiroEmUso();
    // The new local copy goes over the old one: a refused write must not leave no key at all.
    const int local = chaveiro->substituir(*chave, false);
    if (local != kStatusOk)
        return falhaDoChaveiroDaChave(local);
    chaveiro->apagar(true);
    const Result<Onde> onde
        = chaveiro->inserir(*chave, true) == kStatusOk ? Onde::iCloud : Onde::esteMac;
    if (onde)
        Log::write(QStringLiteral("sincronia cifrada: chave colada (") + palavraDoLugar(*onde)
                   + u')');
    return onde;
}

std::optional<Onde> garantirOsDoisLugares()
{
    const std::shared_ptr<Chaveiro> chaveiro = chaveiroEmUso();
    const std::optional<QByteArray> sincronizada = buscarCopia(*chaveiro, true);
    const std::optional<QByteArray> local = buscarCopia(*chaveiro, false);
    if (sincronizada) {
        if (!local && chaveiro->inserir(*sincronizada, false) == kStatusOk)
            Log::write(QStringLiteral("sincronia cifrada: chave da cópia sincronizada copiada para este computador "
                                      "(TVX Inbox, trov-daemon)"));
        return Onde::iCloud;
    }
    if (!local)
        return std::nullopt;
    if (chaveiro->inserir(*local, true) != kStatusOk)
        return Onde::esteMac;
    Log::write(QStringLiteral("sincronia cifrada: chave levada para a cópia sincronizada do chaveiro"));
    return Onde::iCloud;
}

QString diagnostico()
{
    const std::shared_ptr<Chaveiro> chaveiro = chaveiroEmUso();
    return tr(QStringLiteral("chaveiro sincronizado: %@ · este computador: %@"),
              palavraDoStatus(chaveiro->buscar(true).status),
              palavraDoStatus(chaveiro->buscar(false).status));
}

QString recuperacao(const QByteArray &chave)
{
    return QString::fromLatin1(chave.toBase64());
}

} // namespace ChaveDaSincronia
