#include "base/core/Simbolos.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>

namespace Simbolos {

namespace {

struct EntradaDeSimbolo
{
    QString tema;
    QString arquivo;
};

const QHash<QString, EntradaDeSimbolo> &tabelaDeSimbolos()
{
    const auto e = [](const char *tema, const char *arquivo) {
        return EntradaDeSimbolo{QLatin1String(tema),
                                QStringLiteral(":/icones/tabler/") + QLatin1String(arquivo)
                                    + QStringLiteral(".svg")};
    };
    static const QHash<QString, EntradaDeSimbolo> t{
        {QStringLiteral("archivebox"), e("", "archive")},
        {QStringLiteral("archivebox.fill"), e("", "archive-filled")},
        {QStringLiteral("tray"), e("mail-inbox-symbolic", "inbox")},
        {QStringLiteral("tray.and.arrow.down"), e("", "download")},
        {QStringLiteral("square.and.arrow.down"), e("", "download")},
        {QStringLiteral("chevron.up.chevron.down"), e("", "arrows-vertical")},
        {QStringLiteral("tray.and.arrow.down.fill"), e("", "download-filled")},
        {QStringLiteral("tray.and.arrow.up"), e("", "upload")},
        {QStringLiteral("note.text"), e("", "notes")},
        {QStringLiteral("book.closed"), e("", "notes")},
        {QStringLiteral("gearshape.2.fill"), e("", "settings-filled")},
        {QStringLiteral("eye.circle.fill"), e("", "eye-filled")},
        {QStringLiteral("checkmark.circle.fill"), e("", "circle-check-filled")},
        {QStringLiteral("arrow.uturn.backward.circle.fill"), e("", "arrow-back-up")},
        {QStringLiteral("exclamationmark.triangle.fill"), e("", "alert-triangle-filled")},
        {QStringLiteral("magnifyingglass"), e("edit-find-symbolic", "search")},
        {QStringLiteral("person.crop.circle.fill"), e("", "user-circle")},
        {QStringLiteral("arrow.triangle.branch"), e("", "git-branch")},
        {QStringLiteral("terminal.fill"), e("utilities-terminal-symbolic", "terminal-2")},
        {QStringLiteral("server.rack"), e("network-server-symbolic", "server-2")},
        {QStringLiteral("bell.fill"), e("", "bell-filled")},
        {QStringLiteral("person.2.fill"), e("", "users")},
        {QStringLiteral("keyboard.fill"), e("", "keyboard-filled")},
        {QStringLiteral("paintbrush.fill"), e("", "paint-filled")},
        {QStringLiteral("gearshape.fill"), e("", "settings-filled")},
        {QStringLiteral("arrow.up.forward.square"), e("", "external-link")},
        {QStringLiteral("xmark"), e("window-close-symbolic", "x")},
        {QStringLiteral("xmark.circle.fill"), e("edit-clear-symbolic", "circle-x-filled")},
        {QStringLiteral("stop.circle.fill"),
         e("media-playback-stop-symbolic", "player-stop-filled")},
        {QStringLiteral("plus"), e("list-add-symbolic", "plus")},
        {QStringLiteral("trash"), e("user-trash-symbolic", "trash")},
        {QStringLiteral("sun.horizon"), e("", "sunset")},
        {QStringLiteral("line.3.horizontal.decrease"), e("view-filter-symbolic", "filter")},
        {QStringLiteral("line.diagonal"), e("", "line")},
        // The image window's tools that had no drawing of their own.
        {QStringLiteral("cursorarrow"), e("", "cursor-arrow")},
        {QStringLiteral("highlighter"), e("", "highlighter")},
        {QStringLiteral("rectangle"), e("", "rectangle")},
        {QStringLiteral("textformat"), e("", "text-format")},
        {QStringLiteral("eraser"), e("", "eraser-block")},
        {QStringLiteral("arrow.uturn.backward"), e("edit-undo-symbolic", "arrow-back-up")},
        {QStringLiteral("arrow.uturn.forward"), e("edit-redo-symbolic", "arrow-forward-up")},
        {QStringLiteral("arrow.up.forward.app"), e("", "external-link")},
        {QStringLiteral("minus"), e("list-remove-symbolic", "minus")},
        {QStringLiteral("arrow.left.arrow.right"), e("", "arrows-left-right")},
        {QStringLiteral("arrow.counterclockwise"), e("", "rotate")},
        {QStringLiteral("ellipsis"), e("view-more-horizontal-symbolic", "dots")},
        {QStringLiteral("ellipsis.circle"), e("", "dots-circle-horizontal")},
        {QStringLiteral("arrow.turn.left.up"), e("", "corner-left-up")},
        {QStringLiteral("tray.full"), e("", "inbox")},
        {QStringLiteral("sparkles"), e("", "sparkles")},
        {QStringLiteral("person.fill"), e("", "user-filled")},
        {QStringLiteral("doc"), e("", "file")},
        {QStringLiteral("paperclip"), e("", "paperclip")},
        {QStringLiteral("hand.draw"), e("", "hand-move")},
        {QStringLiteral("arrow.up"), e("", "arrow-up")},
        {QStringLiteral("arrow.down"), e("", "arrow-down")},
        {QStringLiteral("eye"), e("", "eye")},
        {QStringLiteral("eye.slash"), e("", "eye-off")},
        {QStringLiteral("terminal"), e("", "terminal-2")},
        {QStringLiteral("clock"), e("", "clock")},
        {QStringLiteral("calendar"), e("", "calendar")},
        {QStringLiteral("chevron.up"), e("", "chevron-up")},
        {QStringLiteral("chevron.down"), e("", "chevron-down")},
        {QStringLiteral("antenna.radiowaves.left.and.right"), e("", "antenna")},
        {QStringLiteral("text.bubble"), e("", "message")},
        {QStringLiteral("text.bubble.fill"), e("", "message-filled")},
        {QStringLiteral("checkmark.circle"), e("", "circle-check")},
        {QStringLiteral("cpu"), e("", "cpu")},
        {QStringLiteral("circle"), e("", "circle")},
        {QStringLiteral("text.alignleft"), e("format-justify-left-symbolic", "align-left")},
        {QStringLiteral("sidebar.right"), e("", "layout-sidebar-right")},
        {QStringLiteral("sidebar.left"), e("view-left-pane-symbolic", "layout-sidebar-right")},
        {QStringLiteral("circle.fill"), e("", "circle")},
        {QStringLiteral("bubble.left"), e("", "message")},
        {QStringLiteral("line.3.horizontal"), e("open-menu-symbolic", "dots")},
        {QStringLiteral("book.closed.fill"), e("", "book-filled")},
        {QStringLiteral("calendar.badge.clock"), e("", "calendar-time")},
        {QStringLiteral("calendar.badge.minus"), e("", "calendar-minus")},
        {QStringLiteral("increase.indent"), e("format-indent-more-symbolic", "indent-increase")},
        {QStringLiteral("decrease.indent"), e("format-indent-less-symbolic", "indent-decrease")},
        {QStringLiteral("folder"), e("folder-symbolic", "folder")},
        {QStringLiteral("folder.fill"), e("folder-symbolic", "folder")},
        {QStringLiteral("link"), e("", "link")},
        {QStringLiteral("repeat"), e("media-playlist-repeat-symbolic", "repeat")},
        {QStringLiteral("person.crop.circle"), e("", "user-circle")},
        {QStringLiteral("plus.bubble"), e("", "message-plus")},
        {QStringLiteral("arrow.turn.down.right"), e("", "corner-down-right")},
        {QStringLiteral("pencil"), e("", "pencil")},
        {QStringLiteral("checkmark"), e("", "check")},
        {QStringLiteral("arrowshape.turn.up.left"), e("", "arrow-back-up")},
        {QStringLiteral("stop.circle"), e("", "circle-stop")},
        {QStringLiteral("hourglass"), e("", "hourglass")},
        {QStringLiteral("arrow.clockwise"), e("", "rotate-clockwise")},
        {QStringLiteral("mic.fill"), e("", "microphone-filled")},
        {QStringLiteral("globe"), e("", "world")},
        {QStringLiteral("photo"), e("", "photo")},
        {QStringLiteral("doc.richtext"), e("", "file-description")},
        {QStringLiteral("film"), e("", "movie")},
        {QStringLiteral("doc.text"), e("", "file-text")},
        {QStringLiteral("apple.terminal.fill"), e("", "terminal-2")},
        {QStringLiteral("arrow.right.circle.fill"), e("", "circle-arrow-right-filled")},
        {QStringLiteral("arrow.right.circle"), e("", "circle-arrow-right")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"),
         e("view-fullscreen-symbolic", "arrows-diagonal")},
        {QStringLiteral("arrow.up.right"), e("", "arrow-up-right")},
        {QStringLiteral("arrow.up.right.square"), e("", "external-link")},
        {QStringLiteral("bolt.fill"), e("", "bolt-filled")},
        {QStringLiteral("bubble.left.and.bubble.right.fill"), e("", "messages-filled")},
        {QStringLiteral("checkmark.seal"), e("", "rosette-discount-check")},
        {QStringLiteral("checkmark.square.fill"), e("", "square-check-filled")},
        {QStringLiteral("chevron.left"), e("", "chevron-left")},
        {QStringLiteral("chevron.right"), e("", "chevron-right")},
        {QStringLiteral("circle.dashed"), e("", "circle-dashed")},
        {QStringLiteral("clock.arrow.circlepath"), e("", "history")},
        {QStringLiteral("doc.on.doc"), e("edit-copy-symbolic", "copy")},
        {QStringLiteral("exclamationmark.bubble"), e("", "message-report")},
        {QStringLiteral("exclamationmark.octagon"), e("", "alert-octagon")},
        {QStringLiteral("exclamationmark.triangle"), e("", "alert-triangle")},
        {QStringLiteral("flag"), e("", "flag")},
        {QStringLiteral("folder.badge.plus"), e("folder-new-symbolic", "folder-plus")},
        {QStringLiteral("hand.raised.fill"), e("", "hand-stop")},
        {QStringLiteral("info.circle"), e("dialog-information-symbolic", "info-circle")},
        {QStringLiteral("keyboard"), e("input-keyboard-symbolic", "keyboard")},
        {QStringLiteral("lock.fill"), e("", "lock-filled")},
        {QStringLiteral("message.fill"), e("", "message-filled")},
        {QStringLiteral("phone.fill"), e("", "phone-filled")},
        {QStringLiteral("plus.circle"), e("", "circle-plus")},
        {QStringLiteral("power"), e("system-shutdown-symbolic", "power")},
        {QStringLiteral("questionmark.circle.fill"), e("", "help-circle-filled")},
        {QStringLiteral("questionmark.folder"), e("", "folder-question")},
        {QStringLiteral("square"), e("", "square")},
        {QStringLiteral("square.and.pencil"), e("document-edit-symbolic", "edit")},
        {QStringLiteral("square.grid.2x2"), e("", "layout-grid")},
        {QStringLiteral("square.stack.3d.up"), e("", "stack-2")},
        {QStringLiteral("sun.max"), e("", "sun")},
        {QStringLiteral("sunrise"), e("", "sunrise")},
        {QStringLiteral("tag"), e("", "tag")},
        {QStringLiteral("xmark.circle"), e("", "circle-x")},
        {QStringLiteral("number"), e("", "hash")},
        {QStringLiteral("checklist"), e("", "list-check")},
        {QStringLiteral("bubble.left.and.text.bubble.right"), e("", "messages")},
        // The stickers offered for mind-map nodes.
        {QStringLiteral("star.fill"), e("", "star-filled")},
        {QStringLiteral("heart.fill"), e("", "heart-filled")},
        {QStringLiteral("flag.fill"), e("", "flag-filled")},
        {QStringLiteral("lightbulb.fill"), e("", "bulb-filled")},
        {QStringLiteral("bookmark.fill"), e("", "bookmark-filled")},
        {QStringLiteral("leaf.fill"), e("", "leaf-filled")},
        {QStringLiteral("flame.fill"), e("", "flame-filled")},
        {QStringLiteral("house.fill"), e("", "home-filled")},
        {QStringLiteral("briefcase.fill"), e("", "briefcase-filled")},
        {QStringLiteral("cart.fill"), e("", "shopping-cart-filled")},
        {QStringLiteral("airplane"), e("", "plane-filled")},
        {QStringLiteral("car.fill"), e("", "car-filled")},
        {QStringLiteral("book.fill"), e("", "book-filled")},
        {QStringLiteral("music.note"), e("", "music")},
        // The projects overview's counters and layout switch.
        {QStringLiteral("bubble.left.and.bubble.right"), e("", "messages")},
        {QStringLiteral("list.bullet"), e("", "list")},
        {QStringLiteral("exclamationmark.circle.fill"), e("", "alert-circle-filled")},
        {QStringLiteral("gearshape.2"), e("", "settings")},
        // The command palette's rows and field.
        {QStringLiteral("person.2"), e("", "users")},
        {QStringLiteral("rectangle.center.inset.filled"), e("", "focus-centered")},
        {QStringLiteral("checkmark.square"), e("", "square-check")},
        {QStringLiteral("waveform"), e("", "waveform")},
        {QStringLiteral("mic"), e("audio-input-microphone-symbolic", "microphone")},
        {QStringLiteral("info.circle.fill"), e("", "info-circle")},
        {QStringLiteral("xmark.octagon.fill"), e("", "alert-octagon")},
        {QStringLiteral("laptopcomputer"), e("", "device-laptop")},
        {QStringLiteral("apple.terminal"), e("", "terminal-2")},
        {QStringLiteral("iphone"), e("", "device-mobile")},
        {QStringLiteral("icloud"), e("", "cloud")},
        {QStringLiteral("largecircle.fill.circle"), e("", "circle-dot")},
        {QStringLiteral("play.circle.fill"), e("", "player-play-circle-filled")},
        {QStringLiteral("pause.circle.fill"), e("", "player-pause-circle-filled")},
        {QStringLiteral("paperplane"), e("", "send")},
        {QStringLiteral("pencil.tip.crop.circle"), e("", "pencil-circle")},
        {QStringLiteral("rectangle.expand.vertical"), e("", "arrows-vertical")},
        {QStringLiteral("calendar.day.timeline.left"), e("", "calendar-time")},
        {QStringLiteral("text.append"), e("", "text-plus")},
        {QStringLiteral("slider.horizontal.3"), e("", "adjustments-horizontal")},
        {QStringLiteral("calendar.badge.plus"), e("", "calendar-plus")},
        {QStringLiteral("printer"), e("document-print-symbolic", "printer")},
        {QStringLiteral("point.3.connected.trianglepath.dotted"), e("", "hierarchy")},
        {QStringLiteral("rectangle.split.3x1"), e("", "layout-columns")},
        {QStringLiteral("doc.on.clipboard"), e("", "clipboard-copy")},
        {QStringLiteral("arrow.uturn.backward.circle"), e("", "arrow-back-up")},
        {QStringLiteral("cup.and.saucer"), e("", "coffee")},
        {QStringLiteral("moon.zzz"), e("", "zzz")},
        {QStringLiteral("moon"), e("", "moon")},
        {QStringLiteral("alarm"), e("", "alarm")},
        {QStringLiteral("clock.fill"), e("", "clock")},
        {QStringLiteral("arrow.right"), e("", "arrow-right")},
        {QStringLiteral("arrow.triangle.2.circlepath"), e("", "refresh")},
        {QStringLiteral("list.bullet.rectangle"), e("", "list-details")},
        {QStringLiteral("arrow.uturn.backward"), e("edit-undo-symbolic", "arrow-back-up")},
        {QStringLiteral("arrow.uturn.forward"), e("edit-redo-symbolic", "arrow-forward-up")},
        {QStringLiteral("book"), e("", "book")},
        {QStringLiteral("command"), e("", "command")},
        {QStringLiteral("wand.and.stars"), e("", "wand")},
        // The mind map's node cards and note boxes.
        {QStringLiteral("circle.lefthalf.filled"), e("", "circle-half-filled")},
        {QStringLiteral("note.text.badge.plus"), e("", "file-plus")},
        {QStringLiteral("play.rectangle.fill"), e("", "brand-youtube-filled")},
        {QStringLiteral("photo.badge.exclamationmark"), e("", "photo-exclamation")},
    };
    return t;
}

// Each file read and parsed once: a window's first opening asks for dozens of symbols, each at
// two scales and in more than one colour, and parsing was most of what each cost. Kept with the
// application, which the pixmaps need anyway.
QSvgRenderer *lido(const QString &arquivo)
{
    static QHash<QString, QPointer<QSvgRenderer>> lidos;
    QPointer<QSvgRenderer> &svg = lidos[arquivo];
    if (!svg)
        svg = new QSvgRenderer(arquivo, QCoreApplication::instance());
    return svg;
}

QPixmap desenhada(const QString &nome, int px)
{
    const auto it = tabelaDeSimbolos().constFind(nome);
    if (it == tabelaDeSimbolos().constEnd())
        return {};
    if (!it->tema.isEmpty() && QIcon::hasThemeIcon(it->tema)) {
        const QPixmap doTema = QIcon::fromTheme(it->tema).pixmap(QSize(px, px));
        if (!doTema.isNull())
            return doTema;
    }
    QSvgRenderer &svg = *lido(it->arquivo);
    if (!svg.isValid())
        return {};
    QPixmap figura(px, px);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, px, px));
    return figura;
}

std::function<void(const QString &, bool)> &ouvinteDosPedidos()
{
    static std::function<void(const QString &, bool)> ouvinte;
    return ouvinte;
}

} // namespace

QStringList nomes()
{
    QStringList todos = tabelaDeSimbolos().keys();
    todos.sort();
    return todos;
}

QString nomeNoTema(const QString &nome)
{
    return tabelaDeSimbolos().value(nome).tema;
}

QString arquivoEmbutido(const QString &nome)
{
    return tabelaDeSimbolos().value(nome).arquivo;
}

QPixmap figura(const QString &nome, const QColor &cor, int lado, qreal escala)
{
    const int px = std::max(1, int(std::lround(lado * escala)));
    const QString chave = QStringLiteral("simbolo|%1|%2|%3")
                              .arg(nome, QString::number(cor.rgba(), 16), QString::number(px));
    const auto &ouvinte = ouvinteDosPedidos();
    QPixmap pronta;
    if (QPixmapCache::find(chave, &pronta)) {
        if (ouvinte)
            ouvinte(nome, true);
        return pronta;
    }
    pronta = desenhada(nome, px);
    if (ouvinte)
        ouvinte(nome, !pronta.isNull());
    if (pronta.isNull())
        return {};
    {
        QPainter tinta(&pronta);
        tinta.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinta.fillRect(pronta.rect(), cor);
    }
    pronta.setDevicePixelRatio(escala);
    QPixmapCache::insert(chave, pronta);
    return pronta;
}

QIcon icone(const QString &nome, const QColor &cor, int lado)
{
    QIcon i;
    for (const qreal escala : {1.0, 2.0}) {
        const QPixmap f = figura(nome, cor, lado, escala);
        if (!f.isNull())
            i.addPixmap(f);
    }
    return i;
}

void desenhar(QPainter &p, const QRectF &caixa, const QString &nome, const QColor &cor)
{
    const qreal lado = std::min(caixa.width(), caixa.height());
    const qreal escala = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QPixmap f = figura(nome, cor, int(std::lround(lado)), escala);
    if (f.isNull())
        return;
    const QPointF canto(caixa.center().x() - lado / 2, caixa.center().y() - lado / 2);
    p.drawPixmap(canto, f);
}

void ouvirPedidos(std::function<void(const QString &, bool)> ouvinte)
{
    ouvinteDosPedidos() = std::move(ouvinte);
}

} // namespace Simbolos
