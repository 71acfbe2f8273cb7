#pragma once

#include <functional>
#include <optional>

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

} // namespace InboxEmbutido

// The port of the application's local API on 127.0.0.1, as the inbox knows it.
namespace EnderecoLocal {

inline constexpr int kPortaPadrao = 8765;
// Written once at start, before the inbox creates any of its readers.
inline int porta = kPortaPadrao;

} // namespace EnderecoLocal
