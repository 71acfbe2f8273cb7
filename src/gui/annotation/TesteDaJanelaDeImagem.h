#pragma once

#include <functional>

#include <QString>

class QTextStream;

// The annotation window's self-check: drives real windows off-screen with synthesized keys
// and mouse gestures and recorders in place of the application's hooks, prints one line per
// check and a summary, and writes a few snapshots beside `saida` for a person to look at.
// Needs a QApplication on the main thread. The user's image preferences are noted first and
// put back at the end, also when the run stops early.
namespace TesteDaJanelaDeImagem {

// The number of failed checks; 1 when a window does not open (the input image not loading
// prints only "FALHOU a imagem não abriu"). `antesDaJanela` (tests) runs before each of the
// seven windows is made, with its number.
int rodar(const QString &imagem,
          const QString &saida,
          QTextStream &linhas,
          const std::function<void(int janela)> &antesDaJanela = {});

} // namespace TesteDaJanelaDeImagem
