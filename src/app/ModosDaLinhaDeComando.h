#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "base/intake/HotKeyManager.h"
#include "base/intake/Transcription.h"

class QTextStream;

// A diagnostic or self-check mode chosen on the command line, or the application itself.
struct ModoDaLinha
{
    enum class Tipo {
        aplicativo,
        checarChave,
        checarInbox,
        transcreverLocal,
        testarJanelaDeImagem,
        testarAgente,
    };
    Tipo tipo = Tipo::aplicativo;
    // The mode's own arguments, paths made absolute against the current folder.
    QStringList argumentos;

    bool operator==(const ModoDaLinha &) const = default;
};

// What a command line with no mode asks of the application.
struct PedidoDaLinha
{
    enum class Tipo {
        iniciar,
        ajuda,
        versao,
        // An option we do not know, or one missing its value: nothing starts.
        erro,
    };
    Tipo tipo = Tipo::iniciar;
    // For `iniciar`: the links and files to open (InstanciaUnica::urlsDosArgumentos).
    QStringList abrir;
    // For `iniciar`: the hot-key action asked for (an acoes() name), done by the running
    // instance, or by this one once it has started; empty for none.
    QString acao;
    // For `erro`: the line that names the fault.
    QString erro;
};

namespace ModosDaLinhaDeComando {

// What each hot key does, also asked for on the command line: "--" + the name, which a
// desktop's own custom shortcut can run where the application cannot bind keys itself.
struct AcaoDaLinha
{
    QString nome;
    AlvoDoAtalho alvo;
};
const QList<AcaoDaLinha> &acoes();
// The command line that asks the running instance for the action: the executable as the
// desktop finds it ("quenvar" when that is this one on the PATH), then the flag.
QString comandoDaAcao(AlvoDoAtalho alvo, const QString &executavel);

// The first mode that applies, in the fixed order; a flag that lacks its arguments is
// ignored. The program path takes part like any other argument.
ModoDaLinha escolher(const QStringList &argumentos);

QString flag(ModoDaLinha::Tipo tipo);

// The command line (program path first) when no mode applies, read by the usual conventions:
// -h/--help, -v/--version, "--" ends the options; Qt's own options (-platform NAME, -style
// NAME, ...) pass. A mode flag that lacked its arguments is still ignored.
PedidoDaLinha analisar(const QStringList &argumentos);

// The texts --help and --version print, in the interface's language, each ending in a newline;
// and the line that follows an error on standard error.
QString ajuda();
QString versao();
QString dicaDeUso();

using Transcritor = std::function<void(const QString &audio,
                                       const QString &language,
                                       const QStringList &vocabulary,
                                       TranscriptionCompletion)>;

// Transcribes the file on the machine with config.json's "locale" and waits for it on the
// entry's own event loop (a core application must exist). 0 for a transcript, 1 for an
// empty one (still printed as an empty line) or a failure (only on `erro`).
int transcreverLocal(const QString &audio,
                     QTextStream &saida,
                     QTextStream &erro,
                     const Transcritor &transcritor = {});

// Prints the sync key's diagnosis line (from a worker thread: the keychain is waited for)
// and answers 0.
int checarChave(QTextStream &saida, const std::function<QString()> &diagnostico = {});

} // namespace ModosDaLinhaDeComando
