#include "gui/tasks/ImpressaoDoChecklist.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ImpressaoDoChecklist::kUnidadesPorPonto;

// A4 less 46 pt on each side.
constexpr qreal kLarguraImpressa = 595.28 - 2 * 46;

std::function<bool(QPrinter &)> g_dialogoDaImpressao;

qreal emUnidades(qreal pontos)
{
    return pontos * kUnidadesPorPonto;
}

QFont fonteDaImpressao(qreal pontos, QFont::Weight peso = QFont::Normal)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(qRound(emUnidades(pontos)));
    f.setWeight(peso);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QTextCharFormat
formatoDaImpressao(qreal pontos, QFont::Weight peso = QFont::Normal, bool cinza = false)
{
    QTextCharFormat f;
    f.setFont(fonteDaImpressao(pontos, peso), QTextCharFormat::FontPropertiesAll);
    if (cinza)
        f.setForeground(QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    return f;
}

// Whole pages of the laid-out text, scaled from half points to the printer's pixels.
void desenharNaImpressora(QTextDocument &doc, QPrinter &printer, const QString &projeto)
{
    QPainter p;
    if (!p.begin(&printer)) {
        Log::write(QStringLiteral("impressão: ") + projeto
                   + QStringLiteral(" — a impressora recusou"));
        return;
    }
    const qreal escala = printer.logicalDpiY() / (72.0 * kUnidadesPorPonto);
    const qreal altura = printer.pageRect(QPrinter::DevicePixel).height() / escala;
    doc.setPageSize(QSizeF(emUnidades(kLarguraImpressa), altura));
    for (int pagina = 0; pagina < doc.pageCount(); ++pagina) {
        if (pagina > 0)
            printer.newPage();
        p.save();
        p.scale(escala, escala);
        p.translate(0, -pagina * altura);
        doc.drawContents(&p, QRectF(0, pagina * altura, emUnidades(kLarguraImpressa), altura));
        p.restore();
    }
    p.end();
}

} // namespace

namespace ImpressaoDoChecklist {

std::unique_ptr<QTextDocument>
texto(const QString &projeto, const QList<Tarefa> &tarefas, const QDate &hoje)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setUseDesignMetrics(true);
    QTextCursor c(doc.get());

    QTextBlockFormat titulo;
    titulo.setBottomMargin(emUnidades(2));
    c.setBlockFormat(titulo);
    c.insertText(projeto, formatoDaImpressao(18, QFont::Bold));

    QTextBlockFormat data;
    data.setBottomMargin(emUnidades(14));
    c.insertBlock(data);
    c.insertText(::tr(QStringLiteral("Impresso em %@"),
                      DateFormatter::daInterface(QStringLiteral("dd/MM/yy")).string(hoje)),
                 formatoDaImpressao(9, QFont::Normal, true));

    const QString caixa = QStringLiteral("\u2610 ");
    const QTextCharFormat formatoDaCaixa = [] {
        QTextCharFormat f = formatoDaImpressao(15);
        // 1.5 pt down, as a share of the box's 15 pt.
        f.setBaselineOffset(-1.5 / 15 * 100);
        return f;
    }();
    const QTextCharFormat formatoDoVao = [] {
        QTextCharFormat f = formatoDaImpressao(11.5);
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(emUnidades(3));
        return f;
    }();
    const qreal b = QFontMetricsF(fonteDaImpressao(15)).horizontalAdvance(caixa);

    for (qsizetype i = 0; i < tarefas.size(); ++i) {
        const Tarefa &t = tarefas.at(i);
        if (t.ehCabecalho()) {
            QTextBlockFormat cabecalho;
            cabecalho.setTopMargin(i == 0 ? 0 : emUnidades(12));
            cabecalho.setBottomMargin(emUnidades(4));
            c.insertBlock(cabecalho);
            c.insertText(t.titulo, formatoDaImpressao(12.5, QFont::DemiBold));
            continue;
        }
        const qreal recuo = t.nivel ? emUnidades(18 * std::clamp<qint64>(*t.nivel, 0, 3)) : 0;
        // Wrapped lines, and the notes, start under the title, after the box.
        const qreal depoisDaCaixa = recuo + b + emUnidades(3);
        QTextBlockFormat linha;
        linha.setLeftMargin(depoisDaCaixa);
        linha.setTextIndent(recuo - depoisDaCaixa);
        linha.setBottomMargin(emUnidades(5));
        c.insertBlock(linha);
        c.insertText(caixa, formatoDaCaixa);
        c.insertText(QStringLiteral("\u2009"), formatoDoVao);
        c.insertText(t.titulo, formatoDaImpressao(11.5));
        const QString notas = t.notas.value_or(QString()).trimmed();
        if (notas.isEmpty())
            continue;
        QTextBlockFormat nota;
        nota.setLeftMargin(depoisDaCaixa);
        nota.setBottomMargin(emUnidades(6));
        c.insertBlock(nota);
        c.insertText(notas, formatoDaImpressao(9, QFont::Normal, true));
    }
    doc->setTextWidth(emUnidades(kLarguraImpressa));
    return doc;
}

void imprimir(const QString &projeto, QWidget *sobre)
{
    const QList<Tarefa> lista = CaixaDeTarefas::abertas(projeto);
    const auto itens = std::count_if(
        lista.cbegin(), lista.cend(), [](const Tarefa &t) { return !t.ehCabecalho(); });
    if (itens == 0) {
        Bipe::tocar();
        Log::write(QStringLiteral("impressão: ") + projeto
                   + QStringLiteral(" não tem itens para imprimir"));
        return;
    }
    // A printer of its own each time: the user's settings elsewhere stay as they were.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       QPageLayout::Portrait,
                                       QMarginsF(46, 46, 46, 46),
                                       QPageLayout::Point));
    printer->setDocName(projeto);
    std::shared_ptr<QTextDocument> doc = texto(projeto, lista);
    Log::write(
        QStringLiteral("impressão: %1 — itens: %2, A4").arg(projeto, QString::number(itens)));

    if (g_dialogoDaImpressao) {
        if (g_dialogoDaImpressao(*printer))
            desenharNaImpressora(*doc, *printer, projeto);
        return;
    }
    auto *dialogo = new QPrintDialog(printer.get(), sobre);
    dialogo->setWindowTitle(::tr(QStringLiteral("Imprimir o checklist de %@"), projeto));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(sobre ? Qt::WindowModal : Qt::ApplicationModal);
    // The printer and the text live as long as the dialog's connection.
    QObject::connect(dialogo, &QDialog::finished, dialogo, [printer, doc, projeto](int r) {
        if (r == QDialog::Accepted)
            desenharNaImpressora(*doc, *printer, projeto);
    });
    dialogo->open();
}

void setDialogoParaTeste(std::function<bool(QPrinter &)> dialogo)
{
    g_dialogoDaImpressao = std::move(dialogo);
}

} // namespace ImpressaoDoChecklist
