#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

#include "base/agents/Sessoes.h"
#include "platform/AudioDevices.h"

struct Config;

// What the dictation, destination and agents sections offer and say, apart from their
// widgets: menus as (label, stored value), the engine cards and the texts that follow a
// setting. The lookups of the machine (devices, terminals) are asked afresh at each call.
namespace OpcoesDosAjustes {

using Opcoes = QList<std::pair<QString, QString>>;

// The system default (empty value), named after the default input when there is one, then
// every input device by name with its id.
Opcoes microfones(const QList<AudioInputDevice> &entradas,
                  const std::optional<AudioInputDevice> &padrao);
Opcoes microfones();

// One engine card of the "Transcrição" card.
struct Transcritor
{
    QString titulo;
    std::optional<QString> segundaLinha;
    // The value of `transcritor` it stands for; the card is selected when they are equal.
    QString valor;
    bool habilitado = true;

    bool operator==(const Transcritor &) const = default;
};

// The on-machine card, then the cloud one.
// `impedimento` says why transcription on this computer cannot be used; nothing when it can.
QList<Transcritor> transcritores(const Config &config, const std::optional<QString> &impedimento);
// Where the audio goes with cloud transcription; nothing while the on-machine engine is set.
std::optional<QString> notaDaNuvem(const Config &config);

// What switching phone polling on writes.
inline constexpr int kBuscaAoLigar = 15;
// The polling row's second line.
QString ajudaDaBusca(int inboxPollSeconds);
// The vocabulary row's second line, for a list of `nomes` entries.
QString ajudaDoVocabulario(qsizetype nomes);
// The vocabulary's limit in characters, as dictation hands it to the transcriber.
inline constexpr int kLimiteDoVocabulario = 800;

// The segments of "Quem escolhe", shown as written.
QStringList modelos();

QString ajudaDoTmux(bool achado);
QString ajudaDoCanal(bool instalado);

// The system default (empty value), named after the file of the terminal the system would
// open a script with, then every installed terminal by name with its path.
Opcoes terminais(const std::optional<QString> &doSistema,
                 const QList<Sessoes::Terminal> &instalados);
Opcoes terminais();

} // namespace OpcoesDosAjustes
