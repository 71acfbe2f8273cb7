#include "gui/mainwindow/SimbolosDaJanela.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

// Every name the window draws has a bundled drawing, so a desktop without the theme's icons
// still shows each symbol, in the colour asked for.
TEST(SimbolosDaJanelaTest, EveryNameHasABundledDrawingThatTakesItsColour)
{
    const QStringList nomes = SimbolosDaJanela::nomes();
    for (const char *usado : {"archivebox.fill",
                              "tray.and.arrow.down",
                              "note.text",
                              "gearshape.2.fill",
                              "eye.circle.fill",
                              "checkmark.circle.fill",
                              "arrow.uturn.backward.circle.fill",
                              "exclamationmark.triangle.fill",
                              "tray.and.arrow.down.fill",
                              "tray.and.arrow.up",
                              "archivebox",
                              "tray",
                              "trash",
                              "sun.horizon",
                              "xmark",
                              "ellipsis"})
        EXPECT_TRUE(nomes.contains(QLatin1String(usado))) << usado;

    const QColor verde(52, 168, 83);
    for (const QString &nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(QFile::exists(SimbolosDaJanela::arquivoEmbutido(nome)));
        const QImage figura = SimbolosDaJanela::figura(nome, verde, 16).toImage();
        ASSERT_FALSE(figura.isNull());
        int visiveis = 0;
        for (int y = 0; y < figura.height(); ++y) {
            for (int x = 0; x < figura.width(); ++x) {
                const QColor c = figura.pixelColor(x, y);
                visiveis += c.alpha() > 0;
                if (c.alpha() < 200)
                    continue;
                // Premultiplied pixels round the channels a little.
                EXPECT_LE(std::abs(c.red() - verde.red()) + std::abs(c.green() - verde.green())
                              + std::abs(c.blue() - verde.blue()),
                          6);
            }
        }
        EXPECT_GT(visiveis, 10) << "the drawing shows something";
    }
    EXPECT_TRUE(SimbolosDaJanela::figura(QStringLiteral("nada.disso"), verde, 16).isNull());
}
