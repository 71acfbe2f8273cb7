#include "inbox/dictation/DictationInlineView.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "inbox/clients/ClienteDoInboxTest.h"
#include "inbox/dictation/DictationModel.h"
#include "support/FakeAudioCapture.h"
#include "support/TestHome.h"

namespace {

QStringList textosVisiveisDoDitado(const QWidget &vista)
{
    QStringList textos;
    for (const QLabel *rotulo : vista.findChildren<QLabel *>()) {
        if (rotulo->isVisible() && !rotulo->text().isEmpty())
            textos.append(rotulo->text());
    }
    return textos;
}

bool temProgressoVisivel(const QWidget &vista)
{
    const QProgressBar *progresso = vista.findChild<QProgressBar *>();
    return progresso && progresso->isVisible();
}

// The border's colour, read from the middle of the top edge of what is drawn.
QColor bordaDoDitado(QWidget &vista)
{
    const QImage imagem = vista.grab().toImage();
    return imagem.pixelColor(imagem.width() / 2, 0);
}

// Half-transparent over the window's background: red keeps far more red than green, the
// lime far more green than blue.
bool ehVermelhaDoDitado(const QColor &cor)
{
    return cor.red() - cor.green() > 60;
}

bool ehLimaoDoDitado(const QColor &cor)
{
    return cor.green() - cor.blue() > 40 && cor.green() >= cor.red();
}

} // namespace

class DictationInlineViewTest : public HomeTest
{
protected:
    DictationInlineViewTest()
    {
        QDir().mkpath(home.file(QStringLiteral("gravacoes")));
        vista.resize(420, 44);
        vista.show();
    }

    DictationModel::Dependencias dependencias()
    {
        DictationModel::Dependencias d;
        d.captura = [this] {
            auto c = std::make_unique<FakeAudioCapture>();
            c->startError = erroDoMicrofone;
            return c;
        };
        d.preferencias = PreferenciasDoInbox(home.file(QStringLiteral("suite.ini")));
        d.pastaDasGravacoes = home.file(QStringLiteral("gravacoes"));
        return d;
    }

    QString erroDoMicrofone;
    DictationModel modelo{dependencias()};
    DictationInlineView vista{modelo};
};

TEST_F(DictationInlineViewTest, EachPhaseShowsItsLineAndBorder)
{
    modelo.start(itemDoInbox(1, QStringLiteral("text")));
    for (int i = 0; i < 7; ++i)
        modelo.contarSegundo();
    EXPECT_EQ(textosVisiveisDoDitado(vista),
              (QStringList{QStringLiteral("Gravando · 7s"),
                           QStringLiteral("Enter ou v envia · Esc cancela")}));
    EXPECT_FALSE(temProgressoVisivel(vista));
    EXPECT_TRUE(ehVermelhaDoDitado(bordaDoDitado(vista)));

    const struct
    {
        DictationModel::Phase::Kind fase;
        QString texto;
    } emAndamento[] = {
        {DictationModel::Phase::Kind::transcribing, QStringLiteral("Transcrevendo…")},
        {DictationModel::Phase::Kind::sending, QStringLiteral("Enviando…")},
    };
    for (const auto &caso : emAndamento) {
        SCOPED_TRACE(caso.texto.toStdString());
        modelo.phase = {caso.fase, {}};
        emit modelo.mudou();
        EXPECT_EQ(textosVisiveisDoDitado(vista), QStringList{caso.texto});
        EXPECT_TRUE(temProgressoVisivel(vista));
        EXPECT_TRUE(ehLimaoDoDitado(bordaDoDitado(vista)));
    }

    modelo.phase = DictationModel::Phase::failed(QStringLiteral("O ditado não foi entregue."));
    emit modelo.mudou();
    EXPECT_EQ(
        textosVisiveisDoDitado(vista),
        (QStringList{QStringLiteral("O ditado não foi entregue."), QStringLiteral("Esc fecha")}));
    EXPECT_FALSE(temProgressoVisivel(vista));
    EXPECT_TRUE(ehLimaoDoDitado(bordaDoDitado(vista)));
    modelo.cancel();
}

TEST_F(DictationInlineViewTest, AFailureTakesAtMostTwoLines)
{
    QString longa;
    for (int i = 0; i < 40; ++i)
        longa += QStringLiteral("palavra%1 ").arg(i);
    modelo.phase = DictationModel::Phase::failed(longa.trimmed());
    emit modelo.mudou();
    QCoreApplication::processEvents();
    const QStringList textos = textosVisiveisDoDitado(vista);
    ASSERT_EQ(textos.size(), 2);
    const QStringList linhas = textos.first().split(u'\n');
    EXPECT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.last().endsWith(QChar(0x2026)));
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("palavra0 palavra1")));
}

TEST_F(DictationInlineViewTest, AMicrophoneThatDoesNotStartShowsItsMessageAtOnce)
{
    erroDoMicrofone = QStringLiteral("recusado");
    DictationModel semMicrofone{dependencias()};
    DictationInlineView linha{semMicrofone};
    linha.resize(900, 44);
    linha.show();
    QStringList vistos;
    QObject::connect(&semMicrofone, &DictationModel::mudou, &linha, [&] {
        vistos.append(textosVisiveisDoDitado(linha));
    });
    semMicrofone.start(itemDoInbox(2, QStringLiteral("text")));
    EXPECT_EQ(
        vistos,
        (QStringList{QStringLiteral("Sem acesso ao microfone — autorize nos ajustes do desktop."),
                     QStringLiteral("Esc fecha")}));
}
