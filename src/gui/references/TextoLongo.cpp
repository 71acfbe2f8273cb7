#include "gui/references/TextoLongo.h"


#include "gui/widgets/CardParts.h"
#include "gui/widgets/FonteFixa.h"

TextoLongo::TextoLongo(const QString &texto, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("textoLongo"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundVisible(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QFont mono = FonteFixa::emPixels(this, 11.5);
    mono.setWeight(QFont::Normal);
    setFont(mono);
    // The inset the text keeps from the pane's edges.
    document()->setDocumentMargin(14);
    m_texto = texto;
    setPlainText(texto);
}

void TextoLongo::setTexto(const QString &texto)
{
    // Compared with what was given, not with the document, which is dearer to read back.
    if (m_texto == texto)
        return;
    m_texto = texto;
    setPlainText(texto);
}
