#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/missions/RegistrosDoTobrin.h"

// What the missions panel's views show and offer, decided apart from the widgets: the score
// of a mission, the conversation menu, the footer's buttons, the conversations one can inform,
// the times of rows and cards.
namespace RegrasDoPainel {

using Missao = RegistrosDoTobrin::Missao;
using Item = RegistrosDoTobrin::Missao::Item;

// The score's order, the statuses in progress and the closed ones.
const QStringList &ordem();
const QStringList &emCurso();
const QStringList &fechadas();

struct EntradaDoPlacar
{
    QString status;
    qint64 n = 0;
    bool operator==(const EntradaDoPlacar &) const = default;
};

// The service's counts when it sent them, else the conversations counted by status; known
// statuses first in `ordem`, then the others by name; only counts above 0.
QList<EntradaDoPlacar> placar(const Missao &missao);
// "2 em andamento", "1 pausada" / "3 pausadas"; an unknown status as "n status".
QString rotulo(const QString &status, qint64 n);

bool algumEmCurso(const Missao &missao);
int emCursoN(const Missao &missao);
bool fechada(const Missao &missao);

// One entry of a conversation's menu: its label (a translation key) and the status it sets.
struct OpcaoDaConversa
{
    QString rotulo;
    QString status;
    bool operator==(const OpcaoDaConversa &) const = default;
};
QList<OpcaoDaConversa> menuDaConversa(const Missao &missao, const Item &item);

// The footer's mission buttons besides the chat, the hand-over and "Arquivar".
struct Rodape
{
    bool retomar = false;
    bool pausar = false;
    bool encerrar = false;
    bool operator==(const Rodape &) const = default;
};
Rodape rodape(const Missao &missao);

// The conversations one can inform on their own: "ativo" or "aguardando-halvorn" with a number.
QList<Item> ativas(const Missao &missao);

// Whether the row points at the pending-question card above: the conversation waits for the
// user and its key (slug, else id) is among the cards.
bool respostaNoCartao(const Item &item, const QSet<QString> &comCartao);
// The found values with text, by key.
QList<QPair<QString, QString>> apurados(const Item &item);

// An ISO 8601 internet date-time, without fractional seconds and then with them.
std::optional<QDateTime> lerInstante(const QString &texto);

// How a row's time is written: the time alone today, day and time in the current year, the
// day with its year otherwise.
enum class FormaDaHora { hora, diaEHora, diaNoAno };
FormaDaHora formaDaHora(const QDateTime &quando, const QDateTime &agora);

// The suggestions a card offers: the first three.
QStringList sugestoesMostradas(const RegistrosDoTobrin::Pendencia &pendencia);

} // namespace RegrasDoPainel
