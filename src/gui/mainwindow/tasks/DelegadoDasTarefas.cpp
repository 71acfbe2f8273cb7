#include "gui/mainwindow/tasks/DelegadoDasTarefas.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/core/Cores.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "gui/mainwindow/tasks/ModeloDasTarefas.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using TipoDaLinha = VistaDasTarefas::Linha::Tipo;
using CorDaTarefa = VistaDasTarefas::Cor;

// One chip of the marks line.
struct FichaDaLinha
{
    QString simbolo;
    QString texto;
    QFont fonte;
    QColor cor;
    bool capsula = false;
    QRect caixa;
};

// The empty state's text laid out at a width, with its keys set apart.
void prepararVazio(QTextDocument &doc, const QString &texto, const QFont &fonte, int largura)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(fonte);
    doc.setHtml(DelegadoDasTarefas::comTeclas(texto));
    doc.setTextWidth(largura);
}

} // namespace

QString DelegadoDasTarefas::comTeclas(const QString &texto)
{
    const QStringList partes = texto.split(QLatin1Char('`'));
    QString html;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString parte = partes.at(i).toHtmlEscaped();
        // Odd pieces lie between a pair of backquotes; a last one left open is plain text.
        if (i % 2 == 1 && i + 1 < partes.size())
            html += QStringLiteral("<span style=\"font-family: monospace; font-weight: 600\">")
                    + parte + QStringLiteral("</span>");
        else
            html += (i % 2 == 1 ? QStringLiteral("`") : QString()) + parte;
    }
    return html;
}

struct DelegadoDasTarefas::Desenho
{
    int altura = 0;
    // Header and task rows.
    int recuo = 0;
    QRect marcar;
    QRect titulo;
    QString textoDoTitulo;
    QFont fonteDoTitulo;
    QList<FichaDaLinha> fichas;
    QRect anexos;
    int numeroDeAnexos = 0;
    QRect link;
    QString simboloDoLink;
    QRect notas;
    QRect recuar;
    QRect desfazer;
    // Other rows.
    QRect simbolo;
    QRect texto;
    QRect botao;
    QString textoDoBotao;
};

DelegadoDasTarefas::DelegadoDasTarefas(ModeloDasTarefasDaJanela &modelo,
                                       const Vista &vista,
                                       QObject *parent)
    : QStyledItemDelegate(parent)
    , m_modelo(modelo)
    , m_vista(vista)
{}

QFont DelegadoDasTarefas::fonte(qreal pontos, QFont::Weight peso) const
{
    return EscalaDasTarefas::fonte(pontos, m_vista.escala, peso);
}

bool DelegadoDasTarefas::emFoco(const Tarefa &tarefa) const
{
    return m_modelo.foco() == ModeloDasTarefasDaJanela::Foco::tarefas
           && m_modelo.tarefaEmFoco() == tarefa.id;
}

DelegadoDasTarefas::Desenho DelegadoDasTarefas::montar(
    const QRect &r, const Linha &l, const QPalette &pal, bool sobOPonteiro, bool soAltura) const
{
    const double s = m_vista.escala;
    const int esquerda = r.left() + m_vista.margem;
    const int largura = std::max(r.width() - 2 * m_vista.margem, 40);
    Desenho d;
    switch (l.tipo) {
    case TipoDaLinha::cabecalhoDeProjeto: {
        const QFont f = fonte(9.5, QFont::DemiBold);
        const int alto = QFontMetrics(f).height();
        const int x = esquerda + EscalaDasTarefas::px(20 * s);
        const int y = r.top() + EscalaDasTarefas::px(16 * s);
        const int lado = EscalaDasTarefas::px(9 * s);
        d.simbolo = QRect(x, y + (alto - lado) / 2, lado, lado);
        d.texto = QRect(x + lado + 5, y, largura - EscalaDasTarefas::px(40 * s) - lado - 5, alto);
        d.altura = EscalaDasTarefas::px(16 * s) + alto + EscalaDasTarefas::px(4 * s);
        break;
    }
    case TipoDaLinha::tarefa: {
        const Tarefa &t = l.tarefa;
        if (t.ehCabecalho()) {
            QFont f = fonte(10, QFont::DemiBold);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6 * s);
            d.fonteDoTitulo = f;
            d.textoDoTitulo = t.titulo.toUpper();
            const int x = esquerda + EscalaDasTarefas::px(20 * s);
            const int w = largura - EscalaDasTarefas::px(40 * s);
            const int y = r.top() + EscalaDasTarefas::px(18 * s) + 4;
            const QRect medida = QFontMetrics(f).boundingRect(
                QRect(0, 0, w, 100000), Qt::TextWordWrap, d.textoDoTitulo);
            d.titulo = QRect(x, y, w, medida.height());
            d.altura
                = EscalaDasTarefas::px(18 * s) + 4 + medida.height() + EscalaDasTarefas::px(5 * s);
            break;
        }
        d.recuo = VistaDasTarefas::recuo(t);
        const int x = esquerda + EscalaDasTarefas::px((20 + 16 * d.recuo) * s);
        const int direita = esquerda + largura - EscalaDasTarefas::px(20 * s);
        const int topo = r.top() + EscalaDasTarefas::px(8 * s);
        d.marcar = QRect(x, topo, 18, 18);
        const int coluna = x + 18 + 8;
        const int larguraDaColuna = std::max(direita - coluna, 20);

        // Icons after the title.
        const int lado = EscalaDasTarefas::px(9.5 * s);
        const QList<QUrl> anexos = t.urlsDosAnexos();
        const auto endereco = VistaDasTarefas::enderecoDoLink(t);
        int larguraDosIcones = 0;
        d.numeroDeAnexos = int(anexos.size());
        const QFont fonteDoNumero = fonte(9);
        const int numero = anexos.size() >= 2
                               ? 1
                                     + QFontMetrics(fonteDoNumero)
                                           .horizontalAdvance(QString::number(anexos.size()))
                               : 0;
        const auto somar = [&larguraDosIcones](int w) {
            larguraDosIcones += (larguraDosIcones > 0 ? 5 : 0) + w;
        };
        if (!anexos.isEmpty())
            somar(lado + numero);
        if (endereco)
            somar(lado);
        if (t.notas)
            somar(lado);

        d.fonteDoTitulo = fonte(12.5);
        d.textoDoTitulo = t.titulo;
        const QFontMetrics mt(d.fonteDoTitulo);
        const int larguraDoTitulo
            = std::max(larguraDaColuna - (larguraDosIcones > 0 ? larguraDosIcones + 5 : 0), 20);
        const QRect medida
            = mt.boundingRect(QRect(0, 0, larguraDoTitulo, 100000), Qt::TextWordWrap, t.titulo);
        const int yTitulo = topo + 1;
        d.titulo = QRect(coluna, yTitulo, larguraDoTitulo, std::max(medida.height(), mt.height()));
        int xi = coluna + std::min(medida.width(), larguraDoTitulo) + 5;
        const int yi = yTitulo + (mt.height() - lado) / 2;
        if (!anexos.isEmpty()) {
            d.anexos = QRect(xi, yi, lado + numero, lado);
            xi += lado + numero + 5;
        }
        if (endereco) {
            d.link = QRect(xi, yi, lado, lado);
            d.simboloDoLink = VistaDasTarefas::simboloDoLink(*endereco);
            xi += lado + 5;
        }
        if (t.notas)
            d.notas = QRect(xi, yi, lado, lado);

        int fundo = d.titulo.bottom() + 1;
        if (VistaDasTarefas::temMarcas(t)) {
            if (t.vence) {
                const Vencimento v
                    = vencimento(*t.vence, t.comHora.value_or(false), t.concluida(), agora());
                d.fichas.append({QStringLiteral("calendar"),
                                 v.texto,
                                 fonte(10.5, QFont::Medium),
                                 SimbolosDaJanela::cor(v.cor, pal),
                                 false,
                                 {}});
            }
            if (const auto rep = t.repeticao()) {
                d.fichas.append({QStringLiteral("repeat"),
                                 rep->descricaoNaTela(),
                                 fonte(10.5),
                                 SimbolosDaJanela::cor(CorDaTarefa::terciaria, pal),
                                 false,
                                 {}});
            }
            for (const QString &tag : t.tags.value_or(QStringList())) {
                const QList<CoresDasEtiquetas::Cor> &paleta = CoresDasEtiquetas::paleta();
                const int i = CoresDasEtiquetas::indice(tag);
                const QColor cor = paleta.isEmpty() ? pal.color(QPalette::Highlight)
                                                    : paleta.at(i % paleta.size()).cor;
                d.fichas.append({QString(), QStringLiteral("#") + tag, fonte(10), cor, true, {}});
            }
            int fx = coluna;
            int fy = fundo + 4;
            int alturaDaLinha = 0;
            for (FichaDaLinha &f : d.fichas) {
                const QFontMetrics mf(f.fonte);
                int w = mf.horizontalAdvance(f.texto);
                int h = mf.height();
                if (!f.simbolo.isEmpty())
                    w += EscalaDasTarefas::px(9 * s) + 3;
                if (f.capsula) {
                    w += 10;
                    h += 2;
                }
                if (fx > coluna && fx + w > coluna + larguraDaColuna) {
                    fx = coluna;
                    fy += alturaDaLinha + 5;
                    alturaDaLinha = 0;
                }
                f.caixa = QRect(fx, fy, w, h);
                fx += w + 5;
                alturaDaLinha = std::max(alturaDaLinha, h);
            }
            fundo = fy + alturaDaLinha;
        }
        fundo = std::max(fundo, topo + 18);
        d.altura = fundo - r.top() + EscalaDasTarefas::px(8 * s);

        if (sobOPonteiro) {
            const QSize botao(EscalaDasTarefas::px(20 * s), EscalaDasTarefas::px(26 * s));
            const int y = r.top() + EscalaDasTarefas::px(4 * s);
            if (VistaDasTarefas::mostrarRecuar(t, m_modelo.tetoDoRecuo(t.id)))
                d.recuar = QRect(QPoint(esquerda + largura - botao.width(), y), botao);
            if (VistaDasTarefas::mostrarDesfazerRecuo(t)) {
                const qint64 nivel = std::min<qint64>(t.nivel.value_or(0), 3);
                d.desfazer = QRect(
                    QPoint(esquerda + EscalaDasTarefas::px((20 + 16 * (nivel - 1) - 4) * s), y),
                    botao);
            }
        }
        break;
    }
    case TipoDaLinha::vazio: {
        const int w = largura - 24;
        const int altura = alturaDoVazio(l.texto, fonte(11), w);
        d.texto = QRect(esquerda + 12, r.top() + 10, w, altura);
        d.altura = altura + 20;
        break;
    }
    case TipoDaLinha::fim: {
        const QFont f = fonte(11.5);
        const QFontMetrics m(f);
        const int lado = EscalaDasTarefas::px(10 * s);
        const int h = std::max(m.height(), lado) + 10;
        d.altura = h + 16;
        // The button's width is for drawing it; a layout asks every row's height at each turn.
        if (soAltura)
            break;
        const QString texto = traduzido(QStringLiteral("Nova tarefa"));
        const int w = 10 + lado + 5 + m.horizontalAdvance(texto) + 10;
        d.botao = QRect(esquerda + 12, r.top() + 8, w, h);
        d.simbolo = QRect(d.botao.left() + 10, d.botao.top() + (h - lado) / 2, lado, lado);
        d.texto = QRect(
            d.simbolo.right() + 1 + 5, d.botao.top() + 5, m.horizontalAdvance(texto), m.height());
        d.textoDoBotao = texto;
        break;
    }
    case TipoDaLinha::dicaDaHora: {
        const QFont f = fonte(11);
        const QFontMetrics m(f);
        const auto dica = VistaDasTarefas::dicaDaHora(m_modelo.tarefasEsperandoAHora(),
                                                      m_modelo.mostrarAntesDaHora());
        d.textoDoBotao = dica ? dica->botao : QString();
        const int lado = EscalaDasTarefas::px(10 * s);
        const int linha = std::max(m.height(), lado);
        const int y = r.top() + 6;
        d.simbolo = QRect(esquerda + 12, y + (linha - lado) / 2, lado, lado);
        const int wBotao = m.horizontalAdvance(d.textoDoBotao) + 8;
        d.botao = QRect(esquerda + largura - 12 - wBotao, y, wBotao, linha);
        // The hour comes last in the hint: in a narrow column the text wraps instead of
        // losing it.
        const int wTexto = std::max(d.botao.left() - 6 - d.simbolo.right() - 7, 20);
        const int alto = std::max(
            linha, m.boundingRect(QRect(0, 0, wTexto, 100000), Qt::TextWordWrap, l.texto).height());
        d.texto = QRect(d.simbolo.right() + 1 + 6, y, wTexto, alto);
        d.altura = alto + 12;
        break;
    }
    case TipoDaLinha::eventosDoDia:
    case TipoDaLinha::agenda:
    case TipoDaLinha::criacao:
    case TipoDaLinha::adiamento:
    case TipoDaLinha::confirmacao:
    case TipoDaLinha::migracao:
        d.altura = m_vista.alturaDaPeca ? m_vista.alturaDaPeca(l.tipo, r.width()) : 34;
        break;
    }
    return d;
}

DelegadoDasTarefas::Passo::Passo(const DelegadoDasTarefas &delegado)
    : m_delegado(delegado)
{
    ++m_delegado.m_passos;
}

DelegadoDasTarefas::Passo::~Passo()
{
    if (--m_delegado.m_passos == 0) {
        m_delegado.m_agoraDoPasso.reset();
        m_delegado.m_minutoDoPasso.reset();
        m_delegado.m_vencimentosDoPasso.clear();
    }
}

QDateTime DelegadoDasTarefas::agora() const
{
    if (m_agoraDoPasso)
        return *m_agoraDoPasso;
    const QDateTime agora = m_vista.agora ? m_vista.agora() : QDateTime::currentDateTime();
    if (m_passos > 0)
        m_agoraDoPasso = agora;
    return agora;
}

DelegadoDasTarefas::Vencimento DelegadoDasTarefas::vencimento(const QDateTime &vence,
                                                              bool comHora,
                                                              bool feita,
                                                              const QDateTime &agora) const
{
    const auto calcular = [&] {
        return Vencimento{VistaDasTarefas::quandoVence(vence, comHora, agora),
                          VistaDasTarefas::corDoVencimento(vence, feita, agora)};
    };
    if (m_passos == 0)
        return calcular();
    // Within a pass the instant is one: the words follow from the due instant and the flags.
    const QPair<qint64, int> chave{vence.toMSecsSinceEpoch(), (comHora ? 1 : 0) | (feita ? 2 : 0)};
    const auto it = m_vencimentosDoPasso.constFind(chave);
    if (it != m_vencimentosDoPasso.constEnd())
        return *it;
    return *m_vencimentosDoPasso.insert(chave, calcular());
}

int DelegadoDasTarefas::alturaDoVazio(const QString &texto, const QFont &fonte, int largura) const
{
    // The document is laid out at the screen's resolution.
    const QScreen *tela = QGuiApplication::primaryScreen();
    const qreal dpi = tela ? tela->logicalDotsPerInchY() : 0;
    MedidaDoVazio &m = m_medidaDoVazio;
    if (m.altura < 0 || m.texto != texto || m.fonte != fonte || m.largura != largura
        || m.dpi != dpi) {
        QTextDocument doc;
        prepararVazio(doc, texto, fonte, largura);
        m = {texto, fonte, largura, dpi, int(std::ceil(doc.size().height()))};
    }
    return m.altura;
}

int DelegadoDasTarefas::altura(const Linha &l, int largura, const QPalette &pal) const
{
    return montar(QRect(0, 0, largura, 10), l, pal, false, true).altura;
}

QSize DelegadoDasTarefas::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // A layout asks every row: the casts are made once for the view and the model it has.
    if (m_widgetVisto != option.widget) {
        m_widgetVisto = option.widget;
        m_viewVista = qobject_cast<const QAbstractItemView *>(option.widget);
    }
    if (m_modeloVisto != index.model()) {
        m_modeloVisto = index.model();
        m_modeloDaVista = qobject_cast<const ModeloDasTarefas *>(index.model());
    }
    const QAbstractItemView *view = m_widgetVisto ? m_viewVista : nullptr;
    const int largura = view ? view->viewport()->width() : std::max(option.rect.width(), 280);
    const ModeloDasTarefas *m = m_modeloVisto ? m_modeloDaVista : nullptr;
    if (!m)
        return {largura, 20};
    const Linha &l = m->linha(index.row());
    if (l.tipo != TipoDaLinha::tarefa)
        return {largura, altura(l, largura, option.palette)};
    validarMedidas(largura);
    if (const int h = guardada(index.row(), l))
        return {largura, h};
    if (m_estimar && !m_medidas.isEmpty())
        return {largura, int(m_somaDasMedidas / m_medidas.size())};
    return {largura, medir(index.row(), l, largura)};
}

int DelegadoDasTarefas::guardada(int row, const Linha &l) const
{
    if (row >= 0 && size_t(row) < m_porLinha.size() && m_porLinha[size_t(row)] > 0)
        return m_porLinha[size_t(row)];
    const auto it = m_medidas.find(l.tarefa.id);
    if (it == m_medidas.end() || it->tarefa != l.tarefa)
        return 0;
    // Kept on another day: the height holds while the due words read the same.
    if (it->dia != m_diaDasMedidas) {
        if (palavrasDoVencimento(l.tarefa) != it->vencimento)
            return 0;
        it->dia = m_diaDasMedidas;
    }
    if (row >= 0) {
        if (size_t(row) >= m_porLinha.size())
            m_porLinha.resize(size_t(row) + 1, 0);
        m_porLinha[size_t(row)] = it->altura;
    }
    return it->altura;
}

qint64 DelegadoDasTarefas::minuto() const
{
    // The instant's local time is dear to convert: within a pass it is converted once. Kept
    // outside one, it would be the minute of the next pass however late that came.
    if (m_passos == 0)
        return agora().toSecsSinceEpoch() / 60;
    if (!m_minutoDoPasso)
        m_minutoDoPasso = agora().toSecsSinceEpoch() / 60;
    return *m_minutoDoPasso;
}

qint64 DelegadoDasTarefas::dia() const
{
    // Local midnight falls on a whole minute in every zone: the day is worked out once a
    // minute, since the local time is dear to convert.
    const qint64 m = minuto();
    if (m != m_minutoDoDia) {
        m_diaDoMinuto = agora().toLocalTime().date().toJulianDay();
        m_minutoDoDia = m;
    }
    return m_diaDoMinuto;
}

void DelegadoDasTarefas::validarMedidas(int largura) const
{
    const qint64 diaAgora = dia();
    if (largura == m_larguraDasMedidas && diaAgora == m_diaDasMedidas)
        return;
    // A new day leaves the heights to be checked against the due words they were measured
    // with, row by row as they are asked for. A new minute of the same day changes no words:
    // checking every row at each minute cost a long list some 5 ms a minute.
    if (largura != m_larguraDasMedidas) {
        m_medidas.clear();
        m_somaDasMedidas = 0;
    }
    m_porLinha.clear();
    m_medidasAte = 0;
    m_larguraDasMedidas = largura;
    m_diaDasMedidas = diaAgora;
}

QString DelegadoDasTarefas::palavrasDoVencimento(const Tarefa &t) const
{
    if (!t.vence || !VistaDasTarefas::temMarcas(t))
        return {};
    return vencimento(*t.vence, t.comHora.value_or(false), t.concluida(), agora()).texto;
}

void DelegadoDasTarefas::linhasInseridas(int row, int quantas) const
{
    if (row < 0 || quantas <= 0)
        return;
    m_medidasAte = std::min(m_medidasAte, row);
    if (size_t(row) >= m_porLinha.size())
        return;
    m_porLinha.insert(m_porLinha.begin() + row, size_t(quantas), 0);
}

void DelegadoDasTarefas::linhasRemovidas(int row, int quantas) const
{
    if (row < 0 || quantas <= 0)
        return;
    m_medidasAte = std::min(m_medidasAte, row);
    if (size_t(row) >= m_porLinha.size())
        return;
    const size_t fim = std::min(m_porLinha.size(), size_t(row) + size_t(quantas));
    m_porLinha.erase(m_porLinha.begin() + row, m_porLinha.begin() + long(fim));
}

void DelegadoDasTarefas::linhaMovida(int de, int para) const
{
    if (de < 0 || para < 0 || de == para)
        return;
    m_medidasAte = std::min({m_medidasAte, de, para});
    const size_t maior = size_t(std::max(de, para));
    if (maior >= m_porLinha.size())
        m_porLinha.resize(maior + 1, 0);
    const int altura = m_porLinha[size_t(de)];
    m_porLinha.erase(m_porLinha.begin() + de);
    m_porLinha.insert(m_porLinha.begin() + para, altura);
}

void DelegadoDasTarefas::linhasMudadas(int de, int ate) const
{
    if (de <= ate)
        m_medidasAte = std::min(m_medidasAte, std::max(de, 0));
    for (int row = std::max(de, 0); row <= ate && size_t(row) < m_porLinha.size(); ++row)
        m_porLinha[size_t(row)] = 0;
}

bool DelegadoDasTarefas::medida(int row, const Linha &l, int largura) const
{
    if (l.tipo != TipoDaLinha::tarefa)
        return true;
    validarMedidas(largura);
    return guardada(row, l) > 0;
}

int DelegadoDasTarefas::primeiraPorMedir(const ModeloDasTarefas &modelo, int de, int largura) const
{
    // The width and the minute are checked once for the whole look: it runs over a long list
    // after every row added.
    validarMedidas(largura);
    const int n = modelo.rowCount();
    const int inicio = std::clamp(de, 0, n);
    const auto porMedir = [&](int row) {
        const Linha &l = modelo.linha(row);
        return l.tipo == TipoDaLinha::tarefa && guardada(row, l) == 0;
    };
    // The rows above those known measured need no look.
    const int certas = std::min(m_medidasAte, n);
    for (int row = std::max(inicio, certas); row < n; ++row) {
        if (porMedir(row)) {
            if (inicio <= certas)
                m_medidasAte = row;
            return row;
        }
    }
    for (int row = certas; row < inicio; ++row) {
        if (porMedir(row)) {
            m_medidasAte = row;
            return row;
        }
    }
    m_medidasAte = n;
    return -1;
}

int DelegadoDasTarefas::medir(int row, const Linha &l, int largura) const
{
    const int h = altura(l, largura, QPalette());
    if (l.tipo != TipoDaLinha::tarefa)
        return h;
    validarMedidas(largura);
    const QString palavras = palavrasDoVencimento(l.tarefa);
    const auto it = m_medidas.find(l.tarefa.id);
    if (it != m_medidas.end()) {
        m_somaDasMedidas += h - it->altura;
        *it = Medida{l.tarefa, h, m_diaDasMedidas, palavras};
    } else {
        m_medidas.insert(l.tarefa.id, Medida{l.tarefa, h, m_diaDasMedidas, palavras});
        m_somaDasMedidas += h;
    }
    // A row of no height would read as not measured; no task row is that low.
    if (row >= 0 && h > 0) {
        if (size_t(row) >= m_porLinha.size())
            m_porLinha.resize(size_t(row) + 1, 0);
        m_porLinha[size_t(row)] = h;
    }
    return h;
}

DelegadoDasTarefas::Areas
DelegadoDasTarefas::areas(const QRect &linha, const Linha &l, bool sobOPonteiro) const
{
    const Desenho d = montar(linha, l, QPalette(), sobOPonteiro);
    Areas a;
    if (l.tipo == TipoDaLinha::tarefa && !l.tarefa.ehCabecalho()) {
        a.marcar = d.marcar;
        a.anexos = d.anexos;
        a.link = d.link;
        a.recuar = d.recuar;
        a.desfazer = d.desfazer;
    }
    if (l.tipo == TipoDaLinha::fim || l.tipo == TipoDaLinha::dicaDaHora)
        a.botao = d.botao;
    if (l.tipo == TipoDaLinha::dicaDaHora)
        a.texto = d.texto;
    return a;
}

void DelegadoDasTarefas::paint(QPainter *p,
                               const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const auto *m = qobject_cast<const ModeloDasTarefas *>(index.model());
    if (!m)
        return;
    const Linha &l = m->linha(index.row());
    const QPalette &pal = option.palette;
    const double s = m_vista.escala;
    const bool sob = m_vista.sobOPonteiro == index.row();
    const Desenho d = montar(option.rect, l, pal, sob);
    const QColor destaque = pal.color(QPalette::Highlight);
    // Drawn as text and symbols (the count of attachments, the link, the end row's button).
    const QColor destaqueLegivel = SimbolosDaJanela::cor(CorDaTarefa::destaque, pal);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(m_vista.margem, 0, -m_vista.margem, 0);

    // The rows laid open under a task keep its highlight.
    const auto fundoDeFoco = [&](const Tarefa &t, qreal alfa) {
        if (!emFoco(t))
            return;
        p->fillRect(r, Cores::comOpacidade(destaque, alfa));
        p->fillRect(QRect(r.left(), r.top(), 3, r.height()), destaque);
    };

    switch (l.tipo) {
    case TipoDaLinha::cabecalhoDeProjeto: {
        const QColor cor = SimbolosDaJanela::cor(CorDaTarefa::terciaria, pal);
        SimbolosDaJanela::desenhar(*p, d.simbolo, VistaDasTarefas::simboloDoProjeto(l.texto), cor);
        QFont f = fonte(9.5, QFont::DemiBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.7 * s);
        p->setFont(f);
        p->setPen(cor);
        p->drawText(d.texto,
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(f).elidedText(CaixaDeTarefas::nomeNaTela(l.texto).toUpper(),
                                               Qt::ElideRight,
                                               d.texto.width()));
        break;
    }
    case TipoDaLinha::tarefa: {
        const Tarefa &t = l.tarefa;
        const bool foco = emFoco(t);
        fundoDeFoco(t, t.ehCabecalho() ? 0.10 : 0.16);
        if (t.ehCabecalho()) {
            p->setFont(d.fonteDoTitulo);
            p->setPen(SimbolosDaJanela::cor(CorDaTarefa::secundaria, pal));
            p->drawText(d.titulo, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, d.textoDoTitulo);
        } else {
            const bool feita = t.concluida();
            SimbolosDaJanela::desenhar(
                *p,
                QRectF(d.marcar).adjusted(2.5, 2.5, -2.5, -2.5),
                feita ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                SimbolosDaJanela::cor(feita ? CorDaTarefa::destaque : CorDaTarefa::terciaria, pal));
            QFont f = d.fonteDoTitulo;
            f.setStrikeOut(feita);
            p->setFont(f);
            p->setPen(
                SimbolosDaJanela::cor(feita ? CorDaTarefa::terciaria : CorDaTarefa::primaria, pal));
            p->drawText(d.titulo, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, d.textoDoTitulo);
            if (!d.anexos.isNull()) {
                const int lado = d.anexos.height();
                SimbolosDaJanela::desenhar(*p,
                                           QRect(d.anexos.topLeft(), QSize(lado, lado)),
                                           QStringLiteral("paperclip"),
                                           destaqueLegivel);
                if (d.numeroDeAnexos >= 2) {
                    p->setFont(fonte(9));
                    p->setPen(destaqueLegivel);
                    p->drawText(d.anexos.adjusted(lado + 1, -4, 0, 4),
                                Qt::AlignLeft | Qt::AlignVCenter,
                                QString::number(d.numeroDeAnexos));
                }
            }
            if (!d.link.isNull())
                SimbolosDaJanela::desenhar(*p, d.link, d.simboloDoLink, destaqueLegivel);
            if (!d.notas.isNull())
                SimbolosDaJanela::desenhar(*p,
                                           d.notas,
                                           QStringLiteral("note.text"),
                                           SimbolosDaJanela::cor(CorDaTarefa::terciaria, pal));
            for (const FichaDaLinha &f : d.fichas) {
                QRect caixa = f.caixa;
                if (f.capsula) {
                    QPainterPath capsula;
                    capsula.addRoundedRect(caixa, caixa.height() / 2.0, caixa.height() / 2.0);
                    p->fillPath(capsula, Cores::comOpacidade(f.cor, 0.15));
                    caixa.adjust(5, 1, -5, -1);
                }
                if (!f.simbolo.isEmpty()) {
                    const int lado = EscalaDasTarefas::px(9 * s);
                    SimbolosDaJanela::desenhar(
                        *p,
                        QRect(caixa.left(), caixa.top() + (caixa.height() - lado) / 2, lado, lado),
                        f.simbolo,
                        f.cor);
                    caixa.setLeft(caixa.left() + lado + 3);
                }
                p->setFont(f.fonte);
                // A chip's text is its colour made to read on its own tint.
                p->setPen(f.capsula ? Contraste::legivelSobreTinta(f.cor, 0.15, pal) : f.cor);
                p->drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter, f.texto);
            }
            const bool fio = VistaDasTarefas::temFioAbaixo(m->tarefas(), t.id);
            if (fio && !foco) {
                const int x = r.left() + EscalaDasTarefas::px((20 + 16 * d.recuo) * s);
                p->fillRect(QRect(x, r.bottom(), r.right() - x + 1, 1),
                            Cores::comOpacidade(pal.color(QPalette::Text), 0.07));
            }
            const QColor secundaria = SimbolosDaJanela::cor(CorDaTarefa::secundaria, pal);
            const auto botao = [&](const QRect &caixa, const char *simbolo) {
                if (caixa.isNull())
                    return;
                const int lado = EscalaDasTarefas::px(10.5 * s);
                SimbolosDaJanela::desenhar(
                    *p,
                    QRect(caixa.center().x() - lado / 2, caixa.center().y() - lado / 2, lado, lado),
                    QLatin1String(simbolo),
                    secundaria);
            };
            botao(d.recuar, "increase.indent");
            botao(d.desfazer, "decrease.indent");
        }
        if (m_vista.alvoDoArraste == t.id) {
            const int inset = EscalaDasTarefas::px(20 * s);
            p->fillRect(QRect(r.left() + inset, r.top(), r.width() - 2 * inset, 2), destaque);
        }
        break;
    }
    case TipoDaLinha::vazio: {
        QTextDocument doc;
        prepararVazio(doc, l.texto, fonte(11), d.texto.width());
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.palette = pal;
        contexto.palette.setColor(QPalette::Text,
                                  SimbolosDaJanela::cor(CorDaTarefa::terciaria, pal));
        p->save();
        p->translate(d.texto.topLeft());
        p->setClipRect(QRect(QPoint(0, 0), d.texto.size()));
        doc.documentLayout()->draw(p, contexto);
        p->restore();
        break;
    }
    case TipoDaLinha::fim: {
        const QColor cor = SimbolosDaJanela::cor(CorDaTarefa::secundaria, pal);
        QPainterPath contorno;
        contorno.addRoundedRect(QRectF(d.botao).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        p->setPen(QPen(Cores::comOpacidade(cor, 0.45), 1));
        p->setBrush(Qt::NoBrush);
        p->drawPath(contorno);
        SimbolosDaJanela::desenhar(*p, d.simbolo, QStringLiteral("plus"), cor);
        p->setFont(fonte(11.5));
        p->setPen(cor);
        p->drawText(d.texto, Qt::AlignLeft | Qt::AlignVCenter, d.textoDoBotao);
        break;
    }
    case TipoDaLinha::dicaDaHora: {
        const QColor cor = SimbolosDaJanela::cor(CorDaTarefa::terciaria, pal);
        SimbolosDaJanela::desenhar(*p, d.simbolo, QStringLiteral("clock"), cor);
        p->setFont(fonte(11));
        p->setPen(cor);
        p->drawText(d.texto, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, l.texto);
        p->setPen(destaqueLegivel);
        p->drawText(d.botao, Qt::AlignCenter, d.textoDoBotao);
        break;
    }
    case TipoDaLinha::eventosDoDia:
    case TipoDaLinha::agenda:
    case TipoDaLinha::criacao:
    case TipoDaLinha::adiamento:
    case TipoDaLinha::confirmacao:
    case TipoDaLinha::migracao:
        // The pieces laid over these rows draw themselves.
        break;
    }
    p->restore();
}

bool DelegadoDasTarefas::editorEvent(QEvent *,
                                     QAbstractItemModel *,
                                     const QStyleOptionViewItem &,
                                     const QModelIndex &)
{
    return false;
}

bool DelegadoDasTarefas::helpEvent(QHelpEvent *event,
                                   QAbstractItemView *view,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const auto *m = qobject_cast<const ModeloDasTarefas *>(index.model());
    if (!m || !event || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const Linha &l = m->linha(index.row());
    const Desenho d = montar(option.rect, l, option.palette, m_vista.sobOPonteiro == index.row());
    const QPoint pos = event->pos();
    QString dica;
    if (l.tipo == TipoDaLinha::tarefa && !l.tarefa.ehCabecalho()) {
        const Tarefa &t = l.tarefa;
        if (d.marcar.contains(pos))
            dica = traduzido(t.concluida() ? QStringLiteral("Desmarcar (x)")
                                           : QStringLiteral("Marcar como feita (x)"));
        else if (d.anexos.contains(pos))
            dica = VistaDasTarefas::dicaDosAnexos(t);
        else if (d.link.contains(pos) && t.link)
            dica = NomesDasTeclas::naTela(::tr(QStringLiteral("%@ · l ou ⇧U abre"), *t.link));
        else if (d.notas.contains(pos) && t.notas)
            dica = *t.notas;
        else if (d.recuar.contains(pos))
            dica = traduzido(QStringLiteral("Recuar a tarefa (>)"));
        else if (d.desfazer.contains(pos))
            dica = traduzido(QStringLiteral("Desfazer o recuo (<)"));
    } else if (l.tipo == TipoDaLinha::fim && d.botao.contains(pos)) {
        dica = traduzido(
            QStringLiteral("Nova tarefa no fim da lista (o cria abaixo da tarefa em foco)"));
    }
    if (dica.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), dica, view);
    return true;
}
