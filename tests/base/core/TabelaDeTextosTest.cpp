#include "base/core/TabelaDeTextos.h"

#include <string>

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

using Utils::Tabela::TabelaDeTextos;

// Texts that share their first words, differ in a tail shorter than a word or only in length,
// and an empty one, against Qt's table: every text finds its own value across the table's
// growth, each is made once, and a text never entered is not found.
TEST(TabelaDeTextosTest, EveryTextFindsItsOwnValueAsTheTableGrows)
{
    QStringList textos{QString(), QStringLiteral("a"), QStringLiteral("a\u0000")};
    for (int i = 0; i < 3000; ++i) {
        textos.append(QStringLiteral("projeto-%1-%2").arg(i % 150).arg(i, 4, 16, QLatin1Char('0')));
        textos.append(QStringLiteral("2024-01-01T08:%1Z").arg(i));
        textos.append(QStringLiteral("ação %1").arg(i));
    }
    TabelaDeTextos<QString, int> porTexto;
    TabelaDeTextos<std::string, int> porBytes;
    QHash<QString, int> esperado;
    int feitos = 0;
    for (int volta = 0; volta < 2; ++volta) {
        for (const QString &t : std::as_const(textos)) {
            const int n = porTexto.valor(t, [&] { return feitos++; });
            const QByteArray utf8 = t.toUtf8();
            const std::string_view bytes(utf8.constData(), size_t(utf8.size()));
            EXPECT_EQ(porBytes.valor(bytes, [&] { return n; }), n);
            if (!esperado.contains(t))
                esperado.insert(t, n);
            ASSERT_EQ(n, esperado.value(t)) << t.toStdString();
        }
    }
    EXPECT_EQ(feitos, esperado.size());
    EXPECT_EQ(porTexto.size(), size_t(esperado.size()));
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const int *n = porTexto.achar(it.key());
        ASSERT_NE(n, nullptr) << it.key().toStdString();
        EXPECT_EQ(*n, it.value());
    }
    EXPECT_EQ(porTexto.achar(u"projeto-1-0001x"), nullptr);
    EXPECT_EQ(porTexto.achar(u"ação"), nullptr);
    EXPECT_EQ(porBytes.achar("projeto-1-000"), nullptr);
    porTexto.clear();
    EXPECT_EQ(porTexto.achar(u"a"), nullptr);
    EXPECT_EQ(porTexto.valor(QStringLiteral("a"), [] { return 7; }), 7);
}
