#include "base/projects/Glifos.h"

#include <algorithm>
#include <optional>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>

#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/history/Texto.h"
#include "base/projects/ListaDeProjetos.h"

namespace Glifos {

namespace {

const QString kArquivoEmbutido = QStringLiteral(":/glifos/glifos.tsv");
// Debian's icon font package ships its stylesheet, which names every glyph.
const QString kFolhaDoIconeFonte
    = QStringLiteral("/usr/share/fonts-font-awesome/css/font-awesome.css");
constexpr int kVitrineExtra = 400;

// The icons the session daemon's list already holds depend on these and on the hash below:
// neither may change.
const char32_t kPadroes[] = {
    0xF0AE,  0xF02F,  0xF030,  0xF06C,  0xF0BB,  0xF196,  0xF21C,  0xF277,  0xE281,
    0xE75B,  0xE7AE,  0xE882,  0xE8B6,  0xE8C5,  0xE8D9,  0xEA85,  0xEAA4,  0xEAAC,
    0xEAB0,  0xEAD2,  0xEAE8,  0xEB26,  0xEB2A,  0xEBA0,  0xEC05,  0xEC10,  0xED3B,
    0xED77,  0xEDDF,  0xEE9B,  0xEE9C,  0xEEC8,  0xEECD,  0xEF02,  0xEFC9,  0xF01C9,
    0xF01FA, 0xF025B, 0xF0302, 0xF053E, 0xF05F5, 0xF066C, 0xF07F5, 0xF086E, 0xF0A70,
    0xF0D93, 0xF0F84, 0xF1119, 0xF15BA, 0xF169E, 0xF16A5, 0xF18FB, 0xF1943,
};

struct Sinonimo
{
    const char *chave;
    QStringList valores;
};

// Values name glyphs both as the desktop's icon font does ("map marker") and as the
// programmers' icon font does ("magnify"), the first the likeliest.
const QList<Sinonimo> &tabelaDeSinonimos()
{
    static const QList<Sinonimo> t{
        {"casa", {"home", "house"}},
        {"lar", {"home", "house"}},
        {"apartamento", {"building", "home", "city"}},
        {"dinheiro", {"money", "cash", "currency", "dollar"}},
        {"financeiro", {"money", "bank", "chart", "calculator"}},
        {"banco", {"bank", "database"}},
        {"cartao", {"credit card", "card", "wallet"}},
        {"compra", {"shopping cart", "cart", "bag", "basket"}},
        {"compras", {"shopping cart", "cart", "bag", "basket"}},
        {"loja", {"shopping bag", "store", "shop", "cart"}},
        {"saude", {"medical", "health", "heart", "hospital"}},
        {"remedio", {"medkit", "pill", "medical", "heartbeat"}},
        {"medico", {"stethoscope", "user md", "medical", "hospital"}},
        {"hospital", {"hospital", "h square", "medkit", "ambulance"}},
        {"carro", {"car", "taxi", "automobile"}},
        {"moto", {"motorcycle", "motorbike", "bike"}},
        {"caminhao", {"truck", "delivery"}},
        {"aviao", {"plane", "airplane", "flight"}},
        {"viagem", {"airplane", "map", "bag", "travel"}},
        {"obra", {"wrench", "hammer", "building", "gavel"}},
        {"ferramenta", {"wrench", "tools", "cog", "hammer"}},
        {"foguete", {"rocket"}},
        {"lancamento", {"rocket", "flag", "launch"}},
        {"livro", {"book", "bookmark"}},
        {"estudo", {"graduation cap", "book", "school", "pencil"}},
        {"escola", {"graduation cap", "school", "university"}},
        {"foto", {"camera", "photo", "picture", "image"}},
        {"camera", {"camera", "video camera"}},
        {"imagem", {"image", "picture", "photo"}},
        {"musica", {"music", "headphones", "microphone"}},
        {"video", {"video camera", "film", "youtube play", "play"}},
        {"filme", {"film", "movie", "video"}},
        {"jogo", {"gamepad", "puzzle piece", "trophy"}},
        {"pasta", {"folder", "folder open"}},
        {"arquivo", {"file", "archive", "folder"}},
        {"documento", {"file text", "file", "document"}},
        {"codigo", {"code", "braces", "terminal"}},
        {"programacao", {"code", "terminal", "laptop", "github"}},
        {"terminal", {"terminal", "console"}},
        {"servidor", {"server", "database", "hdd"}},
        {"nuvem", {"cloud"}},
        {"rede", {"sitemap", "wifi", "network", "share alt"}},
        {"internet", {"globe", "wifi", "web"}},
        {"site", {"globe", "web", "html5", "link"}},
        {"app", {"mobile", "tablet", "cube", "android"}},
        {"agenda", {"calendar", "address book", "book"}},
        {"calendario", {"calendar"}},
        {"relogio", {"clock", "clock outline", "hourglass", "timer"}},
        {"tarefa", {"check", "checklist", "task", "list"}},
        {"lista", {"list", "tasks", "checklist"}},
        {"mensagem", {"comment", "envelope", "message", "chat"}},
        {"conversa", {"comments", "comment", "chat", "message"}},
        {"email", {"envelope", "mail", "email", "inbox"}},
        {"telefone", {"phone", "mobile"}},
        {"seguranca", {"shield", "lock", "security"}},
        {"senha", {"key", "lock", "asterisk"}},
        {"grafico", {"bar chart", "line chart", "pie chart", "chart"}},
        {"relatorio", {"file text", "bar chart", "report", "clipboard"}},
        {"ideia", {"lightbulb outline", "lightbulb"}},
        {"estrela", {"star"}},
        {"favorito", {"star", "heart", "bookmark"}},
        {"coracao", {"heart"}},
        {"fogo", {"fire"}},
        {"energia", {"bolt", "flash", "battery", "plug"}},
        {"mapa", {"map", "map outline", "globe"}},
        {"local", {"map marker", "pin", "location"}},
        {"empresa", {"building", "briefcase", "industry"}},
        {"trabalho", {"briefcase", "building", "suitcase"}},
        {"escritorio", {"building", "briefcase", "desktop"}},
        {"pessoa", {"user", "account", "male"}},
        {"cliente", {"user", "handshake outline", "address card"}},
        {"familia", {"human", "account group"}},
        {"comida", {"cutlery", "food", "apple", "utensils"}},
        {"cafe", {"coffee"}},
        {"restaurante", {"cutlery", "glass", "food"}},
        {"pet", {"paw"}},
        {"cachorro", {"paw", "dog"}},
        {"gato", {"paw", "cat"}},
        {"planta", {"leaf", "tree", "pagelines"}},
        {"jardim", {"leaf", "tree", "flower"}},
        {"sol", {"weather sunny", "sun"}},
        {"chuva", {"umbrella", "weather rainy", "tint"}},
        {"clima", {"weather", "thermometer", "cloud", "umbrella"}},
        {"robo", {"robot", "android"}},
        {"ia", {"robot", "brain", "chip"}},
        {"cerebro", {"brain"}},
        {"esporte", {"futbol outline", "soccer", "trophy", "bicycle"}},
        {"academia", {"heartbeat", "dumbbell", "bicycle"}},
        {"medicina", {"medkit", "stethoscope", "medical"}},
        {"igreja", {"church", "cross"}},
        {"presente", {"gift"}},
        {"festa", {"birthday cake", "glass", "gift"}},
        {"alerta", {"exclamation triangle", "bell", "alert", "warning"}},
        {"erro", {"alert", "close", "bug"}},
        {"bug", {"bug"}},
        {"teste", {"flask", "check", "bug"}},
        {"quimica", {"flask"}},
        {"raio", {"bolt", "flash"}},
        {"chave", {"key"}},
        {"cadeado", {"lock", "unlock"}},
        {"lixo", {"trash", "trash outline", "delete"}},
        {"busca", {"magnify", "search"}},
    };
    return t;
}

QString deCodigo(char32_t codigo)
{
    return QString::fromUcs4(&codigo, 1);
}

char32_t primeiroCodigo(const QString &texto)
{
    const QList<uint> codigos = texto.toUcs4();
    return codigos.isEmpty() ? 0 : char32_t(codigos.first());
}

struct Estado
{
    QString arquivo;
    std::function<bool(char32_t)> desenhavel;
    std::optional<QList<Glifo>> catalogo;
    std::optional<QString> familia;
};

QMutex trava;

Estado &estado()
{
    static Estado e;
    return e;
}

// The caller holds the lock.
QString familiaSemTrava()
{
    Estado &e = estado();
    if (!e.familia) {
        e.familia = QString();
        for (const QString &candidata : familias()) {
            if (QFontInfo(QFont(candidata)).family().compare(candidata, Qt::CaseInsensitive) == 0) {
                e.familia = candidata;
                break;
            }
        }
    }
    return *e.familia;
}

// Nothing when the file is missing or unreadable.
std::optional<QList<Glifo>> lerCatalogo(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString texto = QString::fromUtf8(file.readAll());
    QList<Glifo> lidos;
    lidos.reserve(11000);
    for (const QStringView linha : QStringView(texto).split(u'\n')) {
        if (linha.isEmpty())
            continue;
        const qsizetype t1 = linha.indexOf(u'\t');
        const qsizetype t2 = t1 < 0 ? -1 : linha.indexOf(u'\t', t1 + 1);
        if (t2 < 0)
            continue;
        const QStringView hexa = linha.left(t1);
        bool ok = false;
        const uint codigo = hexa.isEmpty() ? 0 : hexa.toUInt(&ok, 16);
        // toUInt takes a "0x" prefix and signs; the file has bare digits only.
        const bool soDigitos = std::all_of(hexa.begin(), hexa.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        });
        if (!ok || !soDigitos || (codigo >= 0xD800 && codigo <= 0xDFFF) || codigo > 0x10FFFF)
            continue;
        lidos.append({deCodigo(char32_t(codigo)),
                      linha.mid(t1 + 1, t2 - t1 - 1).toString(),
                      linha.mid(t2 + 1).toString()});
    }
    return lidos;
}

// The caller holds the lock.
const QList<Glifo> &catalogoSemTrava()
{
    Estado &e = estado();
    if (e.catalogo)
        return *e.catalogo;
    const QString arquivo = e.arquivo.isEmpty() ? kArquivoEmbutido : e.arquivo;
    const std::optional<QList<Glifo>> lidos = lerCatalogo(arquivo);
    if (!lidos) {
        QList<Glifo> padrao;
        for (const char32_t c : kPadroes)
            padrao.append({deCodigo(c), QString(), QString()});
        e.catalogo = padrao;
        return *e.catalogo;
    }
    std::function<bool(char32_t)> desenhavel = e.desenhavel;
    if (!desenhavel) {
        const QString familia = familiaSemTrava();
        // With no icon font at all every glyph would fail and the picker would be empty;
        // the file's glyphs are then kept as they are.
        if (familia.isEmpty()) {
            e.catalogo = *lidos;
            return *e.catalogo;
        }
        const QRawFont bruta = QRawFont::fromFont(QFont(familia, 14));
        desenhavel = [bruta](char32_t c) { return bruta.supportsCharacter(uint(c)); };
    }
    QList<Glifo> desenhaveis;
    desenhaveis.reserve(lidos->size());
    for (const Glifo &g : *lidos) {
        if (desenhavel(primeiroCodigo(g.caractere)))
            desenhaveis.append(g);
    }
    e.catalogo = desenhaveis;
    return *e.catalogo;
}

int pontuar(const Glifo &g, const QString &expansao)
{
    if (g.nome == expansao)
        return 100;
    if (g.nome.startsWith(expansao))
        return 60;
    for (const QStringView palavra : QStringView(g.nome).split(u' ')) {
        if (palavra.startsWith(expansao))
            return 40;
    }
    if (g.nome.contains(expansao))
        return 20;
    if (g.conjunto == expansao)
        return 10;
    return -1;
}

// Each typed word (folded) followed by its synonyms.
QList<QStringList> expandir(const QString &texto)
{
    QList<QStringList> out;
    for (const QString &termo : Dobra::simples(texto).split(u' ', Qt::SkipEmptyParts))
        out.append(QStringList{termo} + sinonimos().value(termo));
    return out;
}

int pontuarTermos(const Glifo &g, const QList<QStringList> &expansoes)
{
    int total = 0;
    for (const QStringList &lista : expansoes) {
        int melhor = -1;
        for (qsizetype p = 0; p < lista.size(); ++p) {
            const int base = pontuar(g, lista.at(p));
            if (base >= 0)
                melhor = std::max(melhor, base + std::max(0, 5 - int(p)));
        }
        if (melhor < 0)
            return -1;
        total += melhor;
    }
    return total;
}

const QHash<QString, char32_t> &porNome()
{
    static const QHash<QString, char32_t> nomes = [] {
        QHash<QString, char32_t> h;
        const auto folha = Utils::IO::readFile(kFolhaDoIconeFonte);
        if (!folha)
            return h;
        for (const auto &[nome, codigo] : nomesDaFolha(QString::fromUtf8(*folha)))
            h.insert(nome, codigo);
        return h;
    }();
    return nomes;
}

} // namespace

QStringList familias()
{
    return {QStringLiteral("FiraCode Nerd Font Mono"), QStringLiteral("FontAwesome")};
}

QList<std::pair<QString, char32_t>> nomesDaFolha(const QString &folha)
{
    static const QRegularExpression regra(QStringLiteral(
        R"(((?:\.fa-[a-z0-9-]+:before\s*,?\s*)+)\{\s*content:\s*"\\([0-9a-fA-F]{1,6})\")"));
    static const QRegularExpression seletor(QStringLiteral(R"(\.fa-([a-z0-9-]+):before)"));
    QList<std::pair<QString, char32_t>> out;
    for (auto r = regra.globalMatch(folha); r.hasNext();) {
        const QRegularExpressionMatch m = r.next();
        bool ok = false;
        const uint codigo = m.captured(2).toUInt(&ok, 16);
        if (!ok || codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
            continue;
        for (auto s = seletor.globalMatch(m.captured(1)); s.hasNext();)
            out.append({s.next().captured(1), char32_t(codigo)});
    }
    return out;
}

QString glifoDoIcone(const QString &icone)
{
    const QString limpo = icone.trimmed();
    if (limpo.isEmpty())
        return {};
    if (Texto::caracteres(limpo) == 1)
        return limpo;
    QString nome = limpo.toLower();
    nome.replace(u' ', u'-').replace(u'_', u'-');
    if (nome.startsWith(QLatin1String("fa-fa-")))
        nome = nome.mid(6);
    else if (nome.startsWith(QLatin1String("fa-")))
        nome = nome.mid(3);
    const auto it = porNome().constFind(nome);
    if (it == porNome().constEnd())
        return {};
    return deCodigo(*it);
}

QString Glifo::id() const
{
    if (conjunto.isEmpty() && nome.isEmpty())
        return caractere;
    return conjunto + nome;
}

QStringList padroes()
{
    QStringList out;
    for (const char32_t c : kPadroes)
        out.append(deCodigo(c));
    return out;
}

QList<Glifo> catalogo()
{
    QMutexLocker locker(&trava);
    return catalogoSemTrava();
}

const QMap<QString, QStringList> &sinonimos()
{
    static const QMap<QString, QStringList> mapa = [] {
        QMap<QString, QStringList> m;
        for (const Sinonimo &s : tabelaDeSinonimos())
            m.insert(QString::fromLatin1(s.chave), s.valores);
        return m;
    }();
    return mapa;
}

QStringList palheta()
{
    return palhetaDe(ListaDeProjetos::brutos());
}

QStringList palhetaDe(const QList<QJsonObject> &registro)
{
    QStringList out;
    QSet<QString> vistos;
    const auto acrescentar = [&out, &vistos](const QString &t) {
        if (!vistos.contains(t)) {
            vistos.insert(t);
            out.append(t);
        }
    };
    for (const QJsonObject &o : registro) {
        const QJsonValue icone = o.value(QLatin1String("icon"));
        if (icone.isString() && Texto::caracteres(icone.toString()) == 1)
            acrescentar(icone.toString());
    }
    for (const char32_t c : kPadroes)
        acrescentar(deCodigo(c));
    return out;
}

QString sugerido(const QString &nome)
{
    return sugerido(nome, palheta());
}

QString sugerido(const QString &nome, const QStringList &paleta)
{
    if (paleta.isEmpty())
        return {};
    quint64 numero = 0;
    for (const char byte : nome.toLower().toUtf8())
        numero = (numero * 31 + quint8(byte)) % 100000;
    return paleta.at(qsizetype(numero % quint64(paleta.size())));
}

QList<Glifo> vitrine()
{
    const QList<Glifo> todos = catalogo();
    QHash<QString, qsizetype> porCaractere;
    for (qsizetype i = 0; i < todos.size(); ++i) {
        if (!porCaractere.contains(todos.at(i).caractere))
            porCaractere.insert(todos.at(i).caractere, i);
    }
    QList<Glifo> out;
    QSet<QString> tomados;
    for (const QString &texto : palheta()) {
        const auto it = porCaractere.constFind(texto);
        if (it == porCaractere.constEnd())
            continue;
        const Glifo &g = todos.at(*it);
        if (tomados.contains(g.id()))
            continue;
        tomados.insert(g.id());
        out.append(g);
    }
    int extra = 0;
    for (const Glifo &g : todos) {
        if (extra >= kVitrineExtra)
            break;
        if (tomados.contains(g.id()))
            continue;
        tomados.insert(g.id());
        out.append(g);
        ++extra;
    }
    return out;
}

QList<Glifo> buscar(const QString &texto, int limite)
{
    const QList<QStringList> expansoes = expandir(texto);
    if (expansoes.isEmpty())
        return vitrine();
    struct Pontuado
    {
        int pontos;
        qsizetype tamanho;
        Glifo glifo;
    };
    QList<Pontuado> achados;
    for (const Glifo &g : catalogo()) {
        const int total = pontuarTermos(g, expansoes);
        if (total >= 0)
            achados.append({total, g.nome.size(), g});
    }
    std::stable_sort(achados.begin(), achados.end(), [](const Pontuado &a, const Pontuado &b) {
        if (a.pontos != b.pontos)
            return a.pontos > b.pontos;
        return a.tamanho < b.tamanho;
    });
    QList<Glifo> out;
    const qsizetype n = std::min<qsizetype>(std::max(0, limite), achados.size());
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(achados.at(i).glifo);
    return out;
}

int pontos(const Glifo &glifo, const QString &texto)
{
    return pontuarTermos(glifo, expandir(texto));
}

QString familia()
{
    QMutexLocker locker(&trava);
    return familiaSemTrava();
}

QFont fonte(qreal pontos)
{
    QFont f;
    f.setFamilies(familias());
    f.setPointSizeF(pontos);
    return f;
}

bool desenhaNaTela(const QString &glifo)
{
    const char32_t c = primeiroCodigo(glifo);
    if (c == 0)
        return false;
    const QString nome = familia();
    if (!nome.isEmpty()) {
        static QHash<QString, QRawFont> brutas;
        auto it = brutas.find(nome);
        if (it == brutas.end())
            it = brutas.insert(nome, QRawFont::fromFont(QFont(nome, 14)));
        if (it->supportsCharacter(uint(c)))
            return true;
    }
    return QChar::category(c) != QChar::Other_PrivateUse;
}

void redefinirParaTeste(const QString &arquivo, std::function<bool(char32_t)> desenhavel)
{
    QMutexLocker locker(&trava);
    Estado &e = estado();
    e.arquivo = arquivo;
    e.desenhavel = std::move(desenhavel);
    e.catalogo.reset();
}

} // namespace Glifos
