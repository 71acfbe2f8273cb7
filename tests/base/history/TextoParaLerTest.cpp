#include "base/history/TextoParaLer.h"

#include <gtest/gtest.h>

namespace {

// What a notice, the tray or a search hit shows of a request: the person's words, without the
// header written for the agent, the attached-files block or the Markdown marks.
TEST(TextoParaLerTest, TheAgentsHeadersAndTheMarkdownMarksAreLeftOut)
{
    const struct
    {
        const char *texto;
        const char *numaLinha;
    } casos[] = {
        {"Demanda nova na thread loja-nova-0a01, sobre o mesmo assunto.\n\nTrocar o frete",
         "Trocar o frete"},
        {"Retrabalho da demanda loja.2 (thread loja).\nPedido: \"o pedido\"\n\nrefaça", "refaça"},
        {"Detalhe adicional à demanda loja.2 (thread loja) — complementa o pedido, não "
         "substitui.\nPedido: \"x\"\n\nmais isto",
         "mais isto"},
        {"# Título\n\n- [ ] caixa\n* item\n1. primeiro\n> citado",
         "Título • caixa • item • primeiro citado"},
        {"**negrito**, *ênfase*, _outra_, ~~riscado~~ e `código`",
         "negrito, ênfase, outra, riscado e código"},
        {"um [link](https://a.b/c) e ![a foto](/tmp/x.png)", "um link e a foto"},
        {"```cpp\nint x = 1;\n```\nfim", "int x = 1; fim"},
        {"antes <!--projeto-sugerido {\"nome\":\"X\"} --> depois", "antes depois"},
        {"nome_de_arquivo e 2*3*4 ficam", "nome_de_arquivo e 2*3*4 ficam"},
        {"olha\n\nArquivos anexados (leia-os antes de responder):\n- /tmp/a.png\n- /tmp/b.pdf",
         "olha"},
        // A header only counts at the start.
        {"no meio: Demanda nova na thread x, sobre o mesmo assunto.\n",
         "no meio: Demanda nova na thread x, sobre o mesmo assunto."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TextoParaLer::numaLinha(QString::fromUtf8(c.texto)),
                  QString::fromUtf8(c.numaLinha));
    }
    // The lines stay apart when the view has room for them.
    EXPECT_EQ(TextoParaLer::semMarcas(QStringLiteral("## Feito\n- **a**\n- b")),
              QStringLiteral("Feito\n• a\n• b"));
    // Only the header goes: the person's own marks stay for a copy.
    EXPECT_EQ(TextoParaLer::semCabecalho(
                  QStringLiteral("Demanda nova na thread t, sobre o mesmo assunto.\n\n**isto**")),
              QStringLiteral("**isto**"));
}

} // namespace
