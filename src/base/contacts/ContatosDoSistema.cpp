#include "base/contacts/ContatosDoSistema.h"

#include <algorithm>
#include <mutex>
#include <tuple>

#include <QCoreApplication>
#include <QMetaObject>

#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/SerialQueue.h"
#include "platform/AgendaDeContatos.h"
#include "platform/UserDefaults.h"

namespace {

const QString kGrupo = QStringLiteral("Tarvix");
const QString kRotuloCelular = QStringLiteral("CELL");
const QString kRotuloPrincipal = QStringLiteral("VOICE");
const QString kRotuloTrabalho = QStringLiteral("WORK");
const QString kRotuloDoChat = QStringLiteral("Google Chat");

std::mutex g_mutexDosContatos;
std::function<std::unique_ptr<AgendaDeContatos>()> g_agendaDeTeste;

std::unique_ptr<AgendaDeContatos> abrirAgenda()
{
    const std::lock_guard lock(g_mutexDosContatos);
    return g_agendaDeTeste ? g_agendaDeTeste() : AgendaDeContatos::pasta();
}

void naThreadPrincipal(std::function<void()> f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

QString digitos(const QString &texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c.isDigit())
            out.append(c);
    }
    return out;
}

void logar(const QString &id, const QString &resto)
{
    Log::write(QStringLiteral("contatos do sistema: ") + id + resto);
}

// The desktop asks for no permission to write the address-book folder.
bool permitido()
{
    return true;
}

// An answer, or the store's error.
struct Busca
{
    std::optional<CartaoDeContato> cartao;
    std::optional<QString> erro;
};

Busca existente(const Contato &contato, AgendaDeContatos &agenda)
{
    if (!contato.telefone && !contato.email)
        return {};
    const auto cartoes = agenda.cartoes();
    if (!cartoes)
        return {std::nullopt, cartoes.erro};
    if (contato.telefone) {
        for (const CartaoDeContato &c : *cartoes.valor) {
            for (const auto &t : c.telefones) {
                if (ContatosDoSistema::mesmoNumero(t.valor, *contato.telefone))
                    return {c, std::nullopt};
            }
        }
    }
    if (contato.email) {
        for (const CartaoDeContato &c : *cartoes.valor) {
            for (const auto &e : c.emails) {
                if (e.valor.compare(*contato.email, Qt::CaseInsensitive) == 0)
                    return {c, std::nullopt};
            }
        }
    }
    return {};
}

// In a folder of cards a group is only a CATEGORIES value: it exists once a card names it,
// and there is nothing to create beforehand.
std::optional<QString> grupo()
{
    return kGrupo;
}

// The card's identifier, or the error.
AgendaDeContatos::Resposta<QString>
aplicar(const Contato &contato, const std::optional<Contato> &antes, AgendaDeContatos &agenda)
{
    if (contato.idNoSistema) {
        if (auto cartao = agenda.cartao(*contato.idNoSistema)) {
            ContatosDoSistema::preencher(*cartao.valor, contato, antes);
            auto salvo = agenda.atualizar(*cartao.valor);
            if (!salvo)
                return salvo;
            logar(contato.id, QStringLiteral(" atualizado no app Contatos"));
            return salvo;
        }
        // The card was deleted in the address book: link or make another.
    }
    const Busca achado = existente(contato, agenda);
    if (achado.erro)
        return {std::nullopt, *achado.erro};
    if (achado.cartao) {
        logar(contato.id, QStringLiteral(" ligado a um cartão que já existia"));
        return {achado.cartao->identificador, {}};
    }
    CartaoDeContato novo;
    ContatosDoSistema::preencher(novo, contato, std::nullopt);
    if (const auto g = grupo())
        novo.grupos.append(*g);
    auto criado = agenda.acrescentar(novo);
    if (!criado)
        return criado;
    logar(contato.id, QStringLiteral(" criado no app Contatos"));
    return criado;
}

void copiar(const Contato &contato, const std::optional<Contato> &antes)
{
    if (!permitido())
        return;
    const auto agenda = abrirAgenda();
    const auto r = aplicar(contato, antes, *agenda);
    if (!r) {
        logar(contato.id, QStringLiteral(" não foi — ") + r.erro);
        return;
    }
    if (*r.valor == contato.idNoSistema)
        return;
    naThreadPrincipal(
        [par = std::pair{contato.id, *r.valor}] { CaixaDeContatos::vincularAoSistema({par}); });
}

} // namespace

ContatosDoSistema::Modo ContatosDoSistema::modoAtual()
{
    const QString valor
        = UserDefaults::string(QStringLiteral("contatos.noSistema")).value_or(QString());
    if (valor == QLatin1String("desligado"))
        return Modo::desligado;
    if (valor == QLatin1String("todos"))
        return Modo::todos;
    return Modo::novos;
}

SerialQueue &ContatosDoSistema::fila()
{
    // Left running at exit: a copy in flight must not be cut by static destruction.
    static auto *f = new SerialQueue(QStringLiteral("contatos-do-sistema"));
    return *f;
}

void ContatosDoSistema::definirAgendaParaTeste(
    std::function<std::unique_ptr<AgendaDeContatos>()> abrir)
{
    const std::lock_guard lock(g_mutexDosContatos);
    g_agendaDeTeste = std::move(abrir);
}

void ContatosDoSistema::espelhar(const Contato &contato, const std::optional<Contato> &antes)
{
    const Modo modo = modoAtual();
    if (modo == Modo::desligado)
        return;
    if (modo == Modo::novos && antes && !contato.idNoSistema)
        return;
    fila().async([contato, antes] { copiar(contato, antes); });
}

void ContatosDoSistema::espelharTodos(std::function<void(const Balanco &)> completion)
{
    if (modoAtual() != Modo::todos)
        return;
    QList<Contato> pendentes;
    for (const Contato &c : CaixaDeContatos::todos()) {
        if (!c.idNoSistema)
            pendentes.append(c);
    }
    fila().async([pendentes, completion = std::move(completion)] {
        Balanco b;
        if (!pendentes.isEmpty()) {
            if (!permitido()) {
                b.semPermissao = true;
            } else {
                const auto agenda = abrirAgenda();
                QList<std::pair<QString, QString>> pares;
                for (const Contato &c : pendentes) {
                    const Busca achado = existente(c, *agenda);
                    const auto r = achado.erro ? AgendaDeContatos::Resposta<QString>{std::nullopt,
                                                                                     *achado.erro}
                                               : aplicar(c, std::nullopt, *agenda);
                    if (!r) {
                        ++b.falhas;
                        logar(c.id, QStringLiteral(" não foi — ") + r.erro);
                        continue;
                    }
                    pares.append({c.id, *r.valor});
                    ++(achado.cartao ? b.ligados : b.criados);
                }
                Log::write(QStringLiteral("contatos do sistema: todos — %1 criados, %2 ligados, "
                                          "%3 falhas")
                               .arg(QString::number(b.criados),
                                    QString::number(b.ligados),
                                    QString::number(b.falhas)));
                naThreadPrincipal([pares] { CaixaDeContatos::vincularAoSistema(pares); });
            }
        }
        naThreadPrincipal([completion, b] {
            if (completion)
                completion(b);
        });
    });
}

bool ContatosDoSistema::mesmoNumero(const QString &a, const QString &b)
{
    const QString da = digitos(a);
    const QString db = digitos(b);
    if (da == db)
        return true;
    const QString &curto = da.size() < db.size() ? da : db;
    const QString &longo = da.size() < db.size() ? db : da;
    return curto.size() > 7 && longo.endsWith(curto);
}

std::pair<QString, QString> ContatosDoSistema::nomes(const QString &nome)
{
    qsizetype i = 0;
    while (i < nome.size() && nome.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype inicio = i;
    while (i < nome.size() && nome.at(i) != QLatin1Char(' '))
        ++i;
    if (i == inicio || i >= nome.size())
        return {i == inicio ? nome : nome.mid(inicio), QString()};
    return {nome.mid(inicio, i - inicio), nome.mid(i + 1)};
}

void ContatosDoSistema::preencher(CartaoDeContato &cartao,
                                  const Contato &contato,
                                  const std::optional<Contato> &antes)
{
    std::tie(cartao.nome, cartao.sobrenome) = nomes(contato.nome);

    if (antes && antes->telefone && contato.telefone != antes->telefone) {
        cartao.telefones.removeIf([&](const CartaoDeContato::Entrada &e) {
            return mesmoNumero(e.valor, *antes->telefone);
        });
    }
    if (contato.telefone
        && std::none_of(cartao.telefones.cbegin(),
                        cartao.telefones.cend(),
                        [&](const CartaoDeContato::Entrada &e) {
                            return mesmoNumero(e.valor, *contato.telefone);
                        })) {
        cartao.telefones.append(
            {contato.canal == QLatin1String("phone") ? kRotuloPrincipal : kRotuloCelular,
             contato.telefoneLegivel().value_or(*contato.telefone),
             {}});
    }

    const auto mesmoEmail
        = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (antes && antes->email && contato.email != antes->email) {
        cartao.emails.removeIf(
            [&](const CartaoDeContato::Entrada &e) { return mesmoEmail(e.valor, *antes->email); });
    }
    if (contato.email
        && std::none_of(
            cartao.emails.cbegin(), cartao.emails.cend(), [&](const CartaoDeContato::Entrada &e) {
                return mesmoEmail(e.valor, *contato.email);
            })) {
        cartao.emails.append({kRotuloTrabalho, *contato.email, {}});
    }

    // A link reads back from the card in the form the card holds it.
    if (antes && antes->endereco && contato.endereco != antes->endereco) {
        const QString antigo = AgendaDeContatos::comoUri(*antes->endereco);
        cartao.enderecos.removeIf(
            [&](const CartaoDeContato::Entrada &e) { return e.valor == antigo; });
    }
    if (contato.endereco) {
        const QString endereco = AgendaDeContatos::comoUri(*contato.endereco);
        if (std::none_of(cartao.enderecos.cbegin(),
                         cartao.enderecos.cend(),
                         [&](const CartaoDeContato::Entrada &e) { return e.valor == endereco; }))
            cartao.enderecos.append({kRotuloDoChat, endereco, {}});
    }
}
