#include "gui/widgets/CaixaNaLinha.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

void alternarCaixaNaLinha(QPlainTextEdit *view)
{
    if (!view || view->isReadOnly())
        return;
    static const QRegularExpression comCaixa(
        QStringLiteral("^\\s*(?:[-*\u2022\u2013]\\s+)?\\[( |x|X)?\\](?=\\s|$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression marca(QStringLiteral("\\[( |x|X)?\\]"));

    const QTextCursor atual = view->textCursor();
    const int inicioDaSelecao = atual.selectionStart();
    const QTextBlock bloco = view->document()->findBlock(inicioDaSelecao);
    const QString linha = bloco.text();
    const int inicioDaLinha = bloco.position();

    QString nova;
    int desvio = 0;
    const QRegularExpressionMatch m = comCaixa.match(linha);
    if (m.hasMatch()) {
        const QRegularExpressionMatch box = marca.match(linha.left(m.capturedEnd()));
        const QString velha = box.captured(0);
        nova = linha;
        nova.replace(box.capturedStart(),
                     box.capturedLength(),
                     velha.toLower().contains(QLatin1Char('x')) ? QStringLiteral("[ ]")
                                                                : QStringLiteral("[x]"));
        desvio = 3 - int(velha.size());
    } else {
        qsizetype recuo = 0;
        while (recuo < linha.size()
               && (linha.at(recuo) == QLatin1Char(' ') || linha.at(recuo) == QLatin1Char('\t')))
            ++recuo;
        nova = linha.left(recuo) + QStringLiteral("- [ ] ") + linha.mid(recuo);
        desvio = 6;
    }

    QTextCursor edicao(view->document());
    edicao.setPosition(inicioDaLinha);
    edicao.setPosition(inicioDaLinha + int(linha.size()), QTextCursor::KeepAnchor);
    edicao.insertText(nova);

    const int fimDoTexto = view->document()->characterCount() - 1;
    QTextCursor caret(view->document());
    caret.setPosition(std::min(std::max(inicioDaLinha, inicioDaSelecao + desvio), fimDoTexto));
    view->setTextCursor(caret);
}
