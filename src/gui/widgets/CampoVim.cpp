#include "gui/widgets/CampoVim.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/report/MedidaDaEdicao.h"
#include "gui/widgets/CaixaNaLinha.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/Tecla.h"

namespace {

constexpr Qt::KeyboardModifiers kTeclasDeModo
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Qt::KeyboardModifiers modificadores(const QKeyEvent *e)
{
    return e->modifiers() & kTeclasDeModo;
}

// Only Shift may be down for a vim key; Caps Lock counts as a modifier too, so that with it
// on the keys type their characters.
bool semModificador(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers outros = e->modifiers()
                                         & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier
                                            | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (outros)
        return false;
    constexpr quint32 kCapsLockMask = 0x2; // X11 and xkb LockMask
    const QString plataforma = QGuiApplication::platformName();
    if ((plataforma == QLatin1String("xcb") || plataforma.startsWith(QLatin1String("wayland")))
        && (e->nativeModifiers() & kCapsLockMask))
        return false;
    return true;
}

bool ehEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

QString semUltimo(const QString &s)
{
    if (s.isEmpty())
        return s;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    finder.toEnd();
    const qsizetype anterior = finder.toPreviousBoundary();
    return s.left(anterior < 0 ? 0 : anterior);
}

bool temControle(const QString &s)
{
    for (const QChar c : s) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QString semEspacosNasPontas(const QString &s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && (s.at(a) == QLatin1Char(' ') || s.at(a) == QLatin1Char('\t')))
        ++a;
    while (b > a && (s.at(b - 1) == QLatin1Char(' ') || s.at(b - 1) == QLatin1Char('\t')))
        --b;
    return s.mid(a, b - a);
}

void copiar(const QString &texto)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(texto);
}

} // namespace

CampoVim::CampoVim(QWidget *parent)
    : QPlainTextEdit(parent)
{}

void CampoVim::setModo(ModoVim modo)
{
    const ModoVim antigo = m_modo;
    if (antigo == modo)
        return;
    m_modo = modo;
    if (m_modo != ModoVim::navegar) {
        if (m_busca)
            setBusca(std::nullopt);
        if (m_modo != ModoVim::navegar && m_comando)
            setComando(std::nullopt);
    }
    if (antigo == ModoVim::visual)
        m_emEspera = EmEspera::nada;
    emit modoTrocado(m_modo);
}

void CampoVim::setBusca(const std::optional<QString> &busca)
{
    m_busca = busca;
    emit buscaMudou(busca ? std::optional<QString>(QLatin1Char('/') + *busca) : std::nullopt);
}

void CampoVim::setComando(const std::optional<QString> &comando)
{
    m_comando = comando;
    emit buscaMudou(comando ? std::optional<QString>(QLatin1Char(':') + *comando) : std::nullopt);
}

void CampoVim::bipar()
{
    Bipe::tocar();
}

int CampoVim::tamanhoDoTexto() const
{
    return document()->characterCount() - 1;
}

bool CampoVim::substituir(int inicio, int fim, const QString &novo)
{
    if (!podeMudar())
        return false;
    QTextCursor c(document());
    c.setPosition(inicio);
    c.setPosition(fim, QTextCursor::KeepAnchor);
    c.insertText(novo);
    return true;
}

void CampoVim::colocarCaret(int posicao)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(posicao, 0, tamanhoDoTexto()));
    setTextCursor(c);
}

qreal CampoVim::alturaDoTexto() const
{
    qreal altura = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        altura += blockBoundingRect(b).height();
    return altura;
}

void CampoVim::definirRecuo(const QSizeF &recuo, qreal margemDaLinha)
{
    document()->setDocumentMargin(0);
    const int lados = qRound(recuo.width() + margemDaLinha);
    const int topo = qRound(recuo.height());
    // The editor counts a line as shown only with a pixel to spare below it: the text area
    // reaches two pixels into the bottom margin, so a field as high as its lines shows them
    // all without a scroll bar.
    setViewportMargins(lados, topo, lados, std::max(0, topo - 2));
}

void CampoVim::inserir(const QString &texto)
{
    if (podeMudar())
        insertPlainText(texto);
}

bool CampoVim::focusNextPrevChild(bool next)
{
    return QPlainTextEdit::focusNextPrevChild(next);
}

bool CampoVim::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (MedidaDaEdicao::aberta()) {
            m_entregaDaTecla.start();
            m_carimboDaEntrega = ke->timestamp();
        }
        // A key this view posted itself belongs to the window, not to the view.
        if (m_entregando) {
            ke->ignore();
            return true;
        }
        const Qt::KeyboardModifiers mods = modificadores(ke);
        if ((ke->key() == Qt::Key_B && mods == Qt::ControlModifier)
            || (ke->key() == Qt::Key_T && mods == Qt::AltModifier)) {
            ke->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CampoVim::keyPressEvent(QKeyEvent *event)
{
    if (!MedidaDaEdicao::aberta()) {
        teclaSemMedida(event);
        return;
    }
    QElapsedTimer inicio;
    inicio.start();
    // The key's delivery began at its shortcut pass when that pass carried this key.
    const bool entregue = m_entregaDaTecla.isValid() && m_carimboDaEntrega == event->timestamp();
    const double desdeAEntrega = entregue ? double(m_entregaDaTecla.nsecsElapsed()) / 1e9 : 0.0;
    m_entregaDaTecla.invalidate();
    const double espera = MedidaDaEdicao::esperaDaTecla(
        event->timestamp(), inicio.msecsSinceReference(), desdeAEntrega);
    teclaSemMedida(event);
    MedidaDaEdicao::medirTecla(espera, double(inicio.nsecsElapsed()) / 1e9);
}

void CampoVim::teclaSemMedida(QKeyEvent *event)
{
    if (m_entregando) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_B && modificadores(event) == Qt::ControlModifier) {
        alternarNegrito();
        return;
    }
    tratarTecla(event);
}

void CampoVim::tratarTecla(QKeyEvent *e)
{
    // Shift held for "G" or a capital in the search line is not a key of its own: it must
    // neither beep nor drop a pending operator.
    if (Teclas::soModificador(e->key())) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_T && modificadores(e) == Qt::AltModifier) {
        alternarCaixaNaLinha(this);
        return;
    }
    if (!m_vimLigado) {
        padrao(e);
        return;
    }
    if (m_busca) {
        digitarNaLinha(e, true);
        return;
    }
    if (m_comando) {
        digitarNaLinha(e, false);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        m_emEspera = EmEspera::nada;
        if (m_modo == ModoVim::visual)
            sairDoVisual();
        else
            padrao(e);
        return;
    }
    switch (m_modo) {
    case ModoVim::navegar:
        teclasDeNavegacao(e);
        break;
    case ModoVim::visual:
        teclasDoVisual(e);
        break;
    case ModoVim::inserir:
        padrao(e);
        break;
    }
}

void CampoVim::padrao(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && aoTabular) {
        const bool paraTras = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        if (aoTabular(paraTras))
            return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CampoVim::teclasDeNavegacao(QKeyEvent *e)
{
    if (!semModificador(e)) {
        padrao(e);
        return;
    }
    if (e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier)) {
        m_emEspera = EmEspera::nada;
        setModo(ModoVim::inserir);
        inserir(QStringLiteral("    "));
        return;
    }
    if (ehEnter(e)) {
        m_emEspera = EmEspera::nada;
        setModo(ModoVim::inserir);
        inserir(QStringLiteral("\n"));
        return;
    }

    const QString k = e->text();
    const EmEspera pendente = m_emEspera;
    m_emEspera = EmEspera::nada;

    if (pendente != EmEspera::nada) {
        if (pendente == EmEspera::d && k == QLatin1String("d"))
            apagarLinha();
        else if (pendente == EmEspera::c && k == QLatin1String("i"))
            m_emEspera = EmEspera::ci;
        else if (pendente == EmEspera::ci && k == QLatin1String("w"))
            mudarPalavra();
        else if (pendente == EmEspera::g && k == QLatin1String("g")) {
            colocarCaret(0);
            primeiroNaoBranco();
            ensureCursorVisible();
        } else if (pendente == EmEspera::y && k == QLatin1String("y"))
            copiarLinha();
        else
            bipar();
        return;
    }

    const QChar c = k.size() == 1 ? k.at(0) : QChar();
    switch (c.unicode()) {
    case 'h':
        moveCursor(QTextCursor::Left);
        return;
    case 'l':
        moveCursor(QTextCursor::Right);
        return;
    case 'j':
        moveCursor(QTextCursor::Down);
        return;
    case 'k':
        moveCursor(QTextCursor::Up);
        return;
    case 'i':
        setModo(ModoVim::inserir);
        return;
    case 'I':
        primeiroNaoBranco();
        setModo(ModoVim::inserir);
        return;
    case 'A':
        moveCursor(QTextCursor::EndOfBlock);
        setModo(ModoVim::inserir);
        return;
    case 'o':
        moveCursor(QTextCursor::EndOfBlock);
        inserir(QStringLiteral("\n"));
        setModo(ModoVim::inserir);
        return;
    case 'O':
        moveCursor(QTextCursor::StartOfBlock);
        inserir(QStringLiteral("\n"));
        moveCursor(QTextCursor::Left);
        setModo(ModoVim::inserir);
        return;
    case 'd':
        m_emEspera = EmEspera::d;
        return;
    case 'D':
        apagarAteOFim();
        return;
    case 'y':
        m_emEspera = EmEspera::y;
        return;
    case 'v':
        entrarNoVisual(false);
        return;
    case 'V':
        entrarNoVisual(true);
        return;
    case 'c':
        m_emEspera = EmEspera::c;
        return;
    case 'g':
        m_emEspera = EmEspera::g;
        return;
    case 'G': {
        colocarCaret(inicioDaUltimaLinha());
        ensureCursorVisible();
        return;
    }
    case ' ':
        setModo(ModoVim::inserir);
        inserir(QStringLiteral(" "));
        return;
    case '/':
        setBusca(QString());
        return;
    case ':':
        setComando(QString());
        return;
    case 'n':
    case 'N':
        if (m_ultimaBusca)
            buscar(*m_ultimaBusca, c == QLatin1Char('N'));
        else
            bipar();
        return;
    default:
        break;
    }
    switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Backspace:
    case Qt::Key_Backtab:
        padrao(e);
        return;
    case Qt::Key_Tab:
        if (e->modifiers() & Qt::ShiftModifier) {
            padrao(e);
            return;
        }
        break;
    default:
        break;
    }
    bipar();
}

void CampoVim::teclasDoVisual(QKeyEvent *e)
{
    if (!semModificador(e)) {
        padrao(e);
        return;
    }
    const QString k = e->text();
    const EmEspera pendente = m_emEspera;
    m_emEspera = EmEspera::nada;

    if (pendente == EmEspera::d) {
        if (k == QLatin1String("d"))
            apagarVisual();
        else
            bipar();
        return;
    }
    if (pendente == EmEspera::g) {
        if (k == QLatin1String("g")) {
            m_cursorVisual = primeiroNaoBrancoDe(0);
            mostrarVisual();
        } else {
            bipar();
        }
        return;
    }

    if (k == QLatin1String("h") || e->key() == Qt::Key_Left)
        moverFimVisual(QTextCursor::Left);
    else if (k == QLatin1String("l") || e->key() == Qt::Key_Right)
        moverFimVisual(QTextCursor::Right);
    else if (k == QLatin1String("j") || e->key() == Qt::Key_Down)
        moverFimVisual(QTextCursor::Down);
    else if (k == QLatin1String("k") || e->key() == Qt::Key_Up)
        moverFimVisual(QTextCursor::Up);
    else if (k == QLatin1String("G")) {
        m_cursorVisual = inicioDaUltimaLinha();
        mostrarVisual();
    } else if (k == QLatin1String("g"))
        m_emEspera = EmEspera::g;
    else if (k == QLatin1String("d"))
        m_emEspera = EmEspera::d;
    else if (k == QLatin1String("y"))
        copiarVisual();
    else if (k == QLatin1String("v")) {
        if (!m_visualPorLinha) {
            sairDoVisual();
        } else {
            m_visualPorLinha = false;
            emit buscaMudou(QStringLiteral("VISUAL"));
            mostrarVisual();
        }
    } else if (k == QLatin1String("V")) {
        if (m_visualPorLinha) {
            sairDoVisual();
        } else {
            m_visualPorLinha = true;
            emit buscaMudou(QStringLiteral("V-LINHA"));
            mostrarVisual();
        }
    } else {
        bipar();
    }
}

void CampoVim::digitarNaLinha(QKeyEvent *e, bool ehBusca)
{
    const QString atual = ehBusca ? *m_busca : *m_comando;
    auto fechar = [&] {
        if (ehBusca)
            setBusca(std::nullopt);
        else
            setComando(std::nullopt);
    };
    auto definir = [&](const QString &s) {
        if (ehBusca)
            setBusca(s);
        else
            setComando(s);
    };

    if (ehEnter(e)) {
        fechar();
        if (ehBusca) {
            if (atual.isEmpty()) {
                if (m_ultimaBusca)
                    buscar(*m_ultimaBusca, false);
            } else {
                m_ultimaBusca = atual;
                buscar(atual, false);
            }
        } else {
            executarComando(semEspacosNasPontas(atual));
        }
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        if (atual.isEmpty())
            fechar();
        else
            definir(semUltimo(atual));
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        fechar();
        return;
    }
    const QString texto = e->text();
    if (semModificador(e) && !texto.isEmpty() && !temControle(texto))
        definir(atual + texto);
    else
        bipar();
}

void CampoVim::executarComando(const QString &comando)
{
    if (comando.isEmpty() || comando == QLatin1String("w") || comando == QLatin1String("wq")
        || comando == QLatin1String("x")) {
        postarTecla(Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    } else if (comando == QLatin1String("q") || comando == QLatin1String("q!")) {
        postarTecla(Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
    } else {
        bipar();
    }
}

void CampoVim::postarTecla(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // The hosting window gives the key its meaning; while it travels, this view lets it by.
    Teclas::postar(
        this, key, modifiers, text, [this](bool entregando) { m_entregando = entregando; });
}

void CampoVim::buscar(const QString &texto, bool paraTras)
{
    const QString todo = toPlainText();
    const QList<Dobra::Achado> achados = Dobra::ocorrencias(todo, texto);
    const int c = textCursor().selectionStart();
    std::optional<Dobra::Achado> achado;
    if (!paraTras) {
        const qsizetype de = std::min<qsizetype>(c + 1, todo.size());
        for (const Dobra::Achado &a : achados) {
            if (a.inicio >= de) {
                achado = a;
                break;
            }
        }
        if (!achado && !achados.isEmpty())
            achado = achados.first();
    } else {
        for (const Dobra::Achado &a : achados) {
            if (a.inicio + a.tamanho <= c)
                achado = a;
        }
        if (!achado && !achados.isEmpty())
            achado = achados.last();
    }
    if (!achado) {
        bipar();
        return;
    }
    colocarCaret(int(achado->inicio));
    ensureCursorVisible();
}

QPair<int, int> CampoVim::faixaVisual() const
{
    const int n = tamanhoDoTexto();
    const int lo = std::min(std::min(m_ancora, m_cursorVisual), n);
    const int hi = std::min(std::max(m_ancora, m_cursorVisual), n);
    if (m_visualPorLinha) {
        const QTextBlock primeiro = document()->findBlock(lo);
        const QTextBlock ultimo = document()->findBlock(hi);
        return {primeiro.position(), std::min(ultimo.position() + ultimo.length(), n)};
    }
    return {lo, std::min(hi + 1, n)};
}

void CampoVim::mostrarVisual()
{
    const QPair<int, int> faixa = faixaVisual();
    QTextCursor c(document());
    // The moving end carries the caret, so scrolling follows it.
    if (m_cursorVisual < m_ancora) {
        c.setPosition(faixa.second);
        c.setPosition(faixa.first, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(faixa.first);
        c.setPosition(faixa.second, QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
    ensureCursorVisible();
}

void CampoVim::entrarNoVisual(bool porLinha)
{
    const int s = textCursor().selectionStart();
    m_ancora = s;
    m_cursorVisual = s;
    m_visualPorLinha = porLinha;
    setModo(ModoVim::visual);
    emit buscaMudou(porLinha ? QStringLiteral("V-LINHA") : QStringLiteral("VISUAL"));
    mostrarVisual();
}

void CampoVim::moverFimVisual(QTextCursor::MoveOperation op)
{
    colocarCaret(m_cursorVisual);
    moveCursor(op);
    m_cursorVisual = textCursor().position();
    mostrarVisual();
}

void CampoVim::sairDoVisual()
{
    if (m_modo != ModoVim::visual)
        return;
    setModo(ModoVim::navegar);
    emit buscaMudou(std::nullopt);
    colocarCaret(std::min(m_cursorVisual, tamanhoDoTexto()));
}

bool CampoVim::sairComEsc()
{
    if (m_modo == ModoVim::inserir) {
        setModo(ModoVim::navegar);
        return true;
    }
    if (m_modo == ModoVim::visual) {
        sairDoVisual();
        return true;
    }
    return false;
}

void CampoVim::apagarVisual()
{
    QPair<int, int> faixa = faixaVisual();
    const QString todo = toPlainText();
    if (m_visualPorLinha && faixa.first > 0 && faixa.second == todo.size()
        && todo.at(faixa.first - 1) == QLatin1Char('\n') && !todo.endsWith(QLatin1Char('\n')))
        faixa.first -= 1;
    if (faixa.first >= faixa.second || !substituir(faixa.first, faixa.second, QString())) {
        bipar();
        return;
    }
    m_cursorVisual = std::min(faixa.first, tamanhoDoTexto());
    sairDoVisual();
}

void CampoVim::copiarVisual()
{
    const QPair<int, int> faixa = faixaVisual();
    if (faixa.first >= faixa.second) {
        bipar();
        return;
    }
    copiar(toPlainText().mid(faixa.first, faixa.second - faixa.first));
    m_cursorVisual = faixa.first;
    sairDoVisual();
}

void CampoVim::apagarLinha()
{
    const QString todo = toPlainText();
    if (todo.isEmpty()) {
        bipar();
        return;
    }
    const QTextBlock bloco = document()->findBlock(textCursor().selectionStart());
    int inicio = bloco.position();
    const int fim = std::min(bloco.position() + bloco.length(), int(todo.size()));
    if (bloco != document()->firstBlock() && fim == todo.size()
        && todo.at(inicio - 1) == QLatin1Char('\n'))
        inicio -= 1;
    if (!substituir(inicio, fim, QString()))
        return;
    colocarCaret(std::min(inicio, tamanhoDoTexto()));
}

void CampoVim::apagarAteOFim()
{
    const QTextCursor atual = textCursor();
    const int caret = atual.position();
    const QTextBlock bloco = document()->findBlock(caret);
    const int fim = bloco.position() + int(bloco.text().size());
    if (fim <= caret) {
        bipar();
        return;
    }
    if (!substituir(caret, fim, QString()))
        return;
    colocarCaret(std::max(bloco.position(), caret - 1));
}

void CampoVim::mudarPalavra()
{
    const QTextCursor lembrado = textCursor();
    QTextCursor palavra = lembrado;
    palavra.clearSelection();
    palavra.select(QTextCursor::WordUnderCursor);
    if (palavra.hasSelection() && podeMudar()) {
        const int inicio = palavra.selectionStart();
        substituir(inicio, palavra.selectionEnd(), QString());
        colocarCaret(inicio);
    } else {
        setTextCursor(lembrado);
    }
    setModo(ModoVim::inserir);
}

void CampoVim::copiarLinha()
{
    if (toPlainText().isEmpty()) {
        bipar();
        return;
    }
    const QTextBlock bloco = document()->findBlock(textCursor().selectionStart());
    copiar(bloco.text() + QLatin1Char('\n'));
}

int CampoVim::primeiroNaoBrancoDe(int posicao) const
{
    const QTextBlock bloco = document()->findBlock(posicao);
    const QString linha = bloco.text();
    qsizetype i = 0;
    while (i < linha.size()
           && (linha.at(i) == QLatin1Char(' ') || linha.at(i) == QLatin1Char('\t')))
        ++i;
    return bloco.position() + int(i);
}

int CampoVim::inicioDaUltimaLinha() const
{
    // The last line as drawn: a long paragraph wrapped by the width has several.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfLine);
    const QString texto = toPlainText();
    int i = cursor.position();
    while (i < texto.size()
           && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
        ++i;
    return i;
}

void CampoVim::primeiroNaoBranco()
{
    colocarCaret(primeiroNaoBrancoDe(textCursor().selectionStart()));
}

void CampoVim::alternarNegrito()
{
    const QTextCursor atual = textCursor();
    const int c = atual.selectionStart();
    const int n = atual.selectionEnd() - c;
    const QString todo = toPlainText();
    const QString selecionado = todo.mid(c, n);
    const QString pares = QStringLiteral("**");

    auto selecionar = [this](int inicio, int tamanho) {
        QTextCursor s(document());
        s.setPosition(inicio);
        s.setPosition(inicio + tamanho, QTextCursor::KeepAnchor);
        setTextCursor(s);
    };

    if (c >= 2 && todo.size() >= c + n + 2 && todo.mid(c - 2, 2) == pares
        && todo.mid(c + n, 2) == pares) {
        if (substituir(c - 2, c + n + 2, selecionado))
            selecionar(c - 2, n);
    } else if (selecionado.size() > 3 && selecionado.startsWith(pares)
               && selecionado.endsWith(pares)) {
        const QString miolo = selecionado.mid(2, selecionado.size() - 4);
        if (substituir(c, c + n, miolo))
            selecionar(c, int(miolo.size()));
    } else if (substituir(c, c + n, pares + selecionado + pares)) {
        selecionar(c + 2, n);
    }
}

SeloDoModoVim::SeloDoModoVim(QWidget *parent)
    : QWidget(parent)
    , m_rotulo(new QLabel(this))
    , m_cor(QApplication::palette().color(QPalette::Highlight))
{
    auto *layout = Disposicao::emColuna(this, {7, 2, 7, 2});
    layout->addWidget(m_rotulo);
    QFont fonte = m_rotulo->font();
    fonte.setPointSize(10);
    fonte.setBold(true);
    m_rotulo->setFont(fonte);
    m_rotulo->setAlignment(Qt::AlignCenter);
    QPalette p = m_rotulo->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    m_rotulo->setPalette(p);
    m_rotulo->setText(::tr(QStringLiteral("NAV")));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SeloDoModoVim::setCor(const QColor &cor)
{
    m_cor = cor;
    update();
}

QString SeloDoModoVim::rotulo() const
{
    return m_rotulo->text();
}

void SeloDoModoVim::setRotulo(const QString &texto)
{
    m_rotulo->setText(texto);
    adjustSize();
}

void SeloDoModoVim::mostrar(const std::optional<QString> &busca)
{
    setRotulo(busca ? *busca : ::tr(QStringLiteral("NAV")));
}

void SeloDoModoVim::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_cor);
    painter.drawRoundedRect(rect(), 4, 4);
}
