#pragma once

#include <functional>
#include <optional>

#include <QFuture>
#include <QString>
#include <QUrl>

// What the application hands the embedded inbox, and the values the two share. The application
// delegate assigns the hooks once at launch, on the main thread, before it starts the inbox; a
// hook never assigned keeps its default.
namespace InboxEmbutido {

// The URL scheme of the share hand-over, compared exactly (case included).
inline const QString esquemaDoCompartilhamento = QStringLiteral("tvxinboxmac");

// The capture hot key's display text, empty until the application registers its hot keys.
// The application's bridge holds it, so the application and the inbox read one text.
QString atalhoDaCaptura();
void setAtalhoDaCaptura(const QString &texto);

// Appends the text as one line to the application's log. Absent: nothing is logged.
inline std::function<void(const QString &texto)> registrar;

// Whether the application transcribes speech on this machine.
inline std::function<bool()> usaTranscricaoLocal = [] { return false; };

// Transcribes the audio file with the application's own engine and hands back the text, or
// nothing on failure; it may answer later, on the main thread.
using RespostaDaTranscricao = std::function<void(std::optional<QString> texto)>;
inline std::function<void(const QUrl &audio, RespostaDaTranscricao resposta)> transcreverNoMac
    = [](const QUrl &, const RespostaDaTranscricao &resposta) {
          if (resposta)
              resposta(std::nullopt);
      };

// Opens the application's settings window. Absent until assigned.
inline std::function<void()> aoAbrirAjustes;

// Opens the application's image-annotation window on the local image file with the title;
// true when a window opened. Absent until assigned.
inline std::function<bool(const QUrl &imagem, const QString &titulo)> aoAnotarImagem;

// Re-registers the application's hot keys and rebuilds its status menu. Absent until assigned.
inline std::function<void()> aoMudarAjustes;

// The operations the application calls. Those that touch the panel, the state, the inbox
// window or the watcher run on the main thread: at once when called there, else queued
// without waiting.

// Keeps the port; the first call installs the key monitor and restores the draft; when
// configured, (re)starts the watched folder. Also installs the inbox's answers for the
// application's own code.
void iniciar(int portaLocal);
// Lets the application's settings window read and assign the inbox's settings through the
// inbox bridge, before the inbox starts.
void instalarAjustes();
// The inbox service token is set (as held in memory, untrimmed).
bool configurado();
// The watched folder as set, or empty when not configured.
QString pastaMonitorada();
// Hides a visible panel keeping the draft, or shows it.
void alternarCaptura();
void abrirCaptura();
void abrirInbox();
// Uploads the file with the note; true when the service took it. No hop to the main thread.
QFuture<bool> enviar(const QString &arquivo, const QString &nota);
// At quit: keeps an unsent form as the draft.
void aoEncerrar();
// Restarts or stops the watched folder as the settings now say, then `aoMudarAjustes`.
void reaplicarAjustes();
// "<n> na pasta aguardando envio", else the watcher's last outcome. Main thread.
std::optional<QString> situacaoDaPasta();
// Reads and deletes the share hand-over and opens the capture panel with it.
void consumirCompartilhamento();
// "token: ok · tarefas: faltando · pasta: achada · grupo: ok"; on the caller's thread.
QString diagnostico();

// Forgets the first start, the hooks, the port and the answers installed for the application.
void redefinirParaTeste();

} // namespace InboxEmbutido

// The port of the application's local API on 127.0.0.1, as the inbox knows it.
namespace EnderecoLocal {

inline constexpr int kPortaPadrao = 8765;
// Written once at start, before the inbox creates any of its readers.
inline int porta = kPortaPadrao;

} // namespace EnderecoLocal
