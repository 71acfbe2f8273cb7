#include <QJsonArray>
#include <QUuid>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/core/QuandoPronto.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/Cifra.h"
#include "base/sync/Sincronia.h"
#include "platform/UserDefaults.h"

namespace {

constexpr qint64 kEsperaPelaChaveMs = 300000;

using ResultadoDaChave = Result<std::pair<QByteArray, ChaveDaSincronia::Onde>>;

// Every item of every list of the snapshot's "entidades", with its kind, in the map's order.
QList<std::pair<QString, QJsonObject>> itensDoRetrato(const QJsonObject &resposta)
{
    QList<std::pair<QString, QJsonObject>> itens;
    const QJsonObject entidades = resposta.value(QLatin1String("entidades")).toObject();
    for (auto it = entidades.begin(); it != entidades.end(); ++it)
        for (const QJsonValue item : it.value().toArray())
            if (item.isObject())
                itens.append({it.key(), item.toObject()});
    return itens;
}

bool temCampoSelado(const QJsonObject &item)
{
    const QJsonValue campos = item.value(QLatin1String("campos"));
    if (!campos.isObject())
        return false;
    const QJsonObject objeto = campos.toObject();
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        if (it.value().isString() && it.value().toString().startsWith(QLatin1String("c1:")))
            return true;
    return false;
}

// Sends the batches one after the other; the server's answers are not read.
void enviarRecifrados(const Sincronia::Credenciais &credenciais,
                      const std::shared_ptr<QList<QJsonObject>> &mudancas,
                      qsizetype inicio,
                      QObject *contexto,
                      std::function<void(const Result<void> &)> pronto)
{
    if (inicio >= mudancas->size()) {
        pronto(Result<void>::success());
        return;
    }
    QJsonArray lote;
    for (const QJsonObject &mudanca : mudancas->mid(inicio, Sincronia::kLote))
        lote.append(mudanca);
    Sincronia::pedir(
        credenciais,
        QStringLiteral("mudancas"),
        QJsonObject{{QStringLiteral("mudancas"), lote}},
        contexto,
        [credenciais, mudancas, inicio, contexto, pronto](const Result<QJsonObject> &r) {
            if (!r) {
                pronto(r.error());
                return;
            }
            enviarRecifrados(credenciais, mudancas, inicio + Sincronia::kLote, contexto, pronto);
        });
}

} // namespace

void Sincronia::prepararChave(const Credenciais &credenciais,
                              std::function<void(const Result<void> &)> pronto)
{
    if (m_esperandoChaveDesde && m_esperandoChaveDesde->msecsTo(agora()) < kEsperaPelaChaveMs) {
        pronto(Result<void>::success());
        return;
    }
    pedir(credenciais,
          QStringLiteral("snapshot"),
          std::nullopt,
          this,
          [this, pronto](const Result<QJsonObject> &resposta) {
              if (!resposta) {
                  pronto(resposta.error());
                  return;
              }
              const auto itens = itensDoRetrato(resposta.value());
              for (const auto &[tipo, item] : itens) {
                  if (!temCampoSelado(item))
                      continue;
                  if (!m_esperandoChaveDesde)
                      Log::write(QStringLiteral("sincronia cifrada: esta conta já tem chave — "
                                                "esperando ela chegar pela cópia sincronizada do chaveiro"));
                  m_esperandoChaveDesde = agora();
                  pronto(Result<void>::success());
                  return;
              }
              m_esperandoChaveDesde.reset();
              const bool havia = !itens.isEmpty();
              Utils::Async::quandoPronto(
                  this,
                  QtConcurrent::run([] { return ChaveDaSincronia::obterOuGerar(); }),
                  [pronto, havia](const ResultadoDaChave &chave) {
                      if (!chave) {
                          pronto(chave.error());
                          return;
                      }
                      UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), true);
                      if (havia)
                          UserDefaults::setValue(QStringLiteral("recifrarTudo"), true);
                      const bool iCloud = chave->second == ChaveDaSincronia::Onde::iCloud;
                      Log::write(
                          QStringLiteral("sincronia cifrada: primeiro aparelho da conta — "
                                         "chave gerada (")
                          + (iCloud ? QStringLiteral("cópia sincronizada") : QStringLiteral("este computador"))
                          + QStringLiteral("), cifra ligada")
                          + (havia ? QStringLiteral(", recifrando o que havia") : QString()));
                      pronto(Result<void>::success());
                  });
          });
}

void Sincronia::recifrar(const Credenciais &credenciais,
                         const QByteArray &chave,
                         std::function<void(const Result<void> &)> pronto)
{
    const QDateTime em = agora();
    pedir(credenciais,
          QStringLiteral("snapshot"),
          std::nullopt,
          this,
          [this, credenciais, chave, em, pronto](const Result<QJsonObject> &resposta) {
              if (!resposta) {
                  pronto(resposta.error());
                  return;
              }
              auto mudancas = std::make_shared<QList<QJsonObject>>();
              for (const auto &[tipo, item] : itensDoRetrato(resposta.value())) {
                  const QJsonValue id = item.value(QLatin1String("id"));
                  const QJsonValue campos = item.value(QLatin1String("campos"));
                  const QJsonObject solto{
                      {QStringLiteral("entidade"), tipo},
                      {QStringLiteral("id"), id.isString() ? id.toString() : QString()},
                      {QStringLiteral("campos"), campos.isObject() ? campos : QJsonObject()}};
                  const Result<ItemRemoto> lido = ItemRemoto::de(solto, chave);
                  if (!lido) {
                      pronto(lido.error());
                      return;
                  }
                  if (!lido->campos || lido->campos->isEmpty())
                      continue;
                  NucleoDaSincronia::Mudanca mudanca;
                  mudanca.id = QStringLiteral("recifra-")
                               + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
                  mudanca.entidade = tipo;
                  mudanca.entidadeId = lido->id;
                  mudanca.em = em;
                  if (tipo == u"tarefa") {
                      // Task fields keep the server's date form: only the seals are opened.
                      QJsonObject abertos = campos.toObject();
                      for (auto it = abertos.begin(); it != abertos.end(); ++it) {
                          if (!it.value().isString()
                              || !it.value().toString().startsWith(QLatin1String("c1:")))
                              continue;
                          const Result<QJsonValue> aberto
                              = Cifra::decifrar(it.value().toString(), chave);
                          if (!aberto) {
                              pronto(falha(Falha::naoDecifra, tipo + u' ' + lido->id));
                              return;
                          }
                          it.value() = aberto.value();
                      }
                      mudanca.campos = abertos;
                  } else {
                      mudanca.campos = *lido->campos;
                  }
                  const Result<QJsonObject> escrita = json(mudanca, chave);
                  if (!escrita) {
                      pronto(escrita.error());
                      return;
                  }
                  mudancas->append(escrita.value());
              }
              const qsizetype total = mudancas->size();
              Log::write(QStringLiteral("sincronia: recifrando tudo — entidades: %1").arg(total));
              enviarRecifrados(
                  credenciais, mudancas, 0, this, [pronto, total](const Result<void> &r) {
                      if (!r) {
                          pronto(r);
                          return;
                      }
                      UserDefaults::setValue(QStringLiteral("recifrarTudo"), false);
                      Log::write(QStringLiteral(
                                     "sincronia: recifrado — entidades que subiram cifradas: %1")
                                     .arg(total));
                      pronto(Result<void>::success());
                  });
          });
}
