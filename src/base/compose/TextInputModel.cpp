#include "base/compose/TextInputModel.h"

#include <algorithm>

#include "base/config/Log.h"
#include "base/core/Strings.h"
#include "base/history/RegistroManual.h"
#include "base/intake/Attachments.h"

namespace {

constexpr qreal kAlturaMinima = 96;
constexpr qreal kFaixaDeAnexos = 34;
constexpr qreal kLinhaDaLista = 30;
constexpr int kLinhasVisiveis = 6;

bool semTexto(const QString &text)
{
    return Utils::Strings::trimmedBy(text,
                                     [](QChar c) {
                                         return c.isSpace() && c != u'\n' && c != u'\r'
                                                && c != QChar::LineSeparator
                                                && c != QChar::ParagraphSeparator;
                                     })
        .isEmpty();
}

bool soLetrasEDigitos(const QString &text)
{
    const QList<uint> codigos = text.toUcs4();
    return std::all_of(codigos.begin(), codigos.end(), [](uint c) {
        return QChar::isLetterOrNumber(char32_t(c));
    });
}

} // namespace

// Batches one operation: at its outermost end, a text the model changed itself goes through
// the picker steps (as if the field had reported it), and one change signal goes out.
class TextInputModel::Mudanca
{
public:
    explicit Mudanca(TextInputModel &model)
        : m_model(model)
    {
        if (m_model.m_profundidade++ == 0)
            m_antes = m_model.m_s;
    }
    ~Mudanca()
    {
        if (m_model.m_profundidade > 1) {
            --m_model.m_profundidade;
            return;
        }
        if (m_model.m_s.text != m_model.m_textoVisto)
            m_model.passoDoTexto(m_model.m_s.text);
        --m_model.m_profundidade;
        if (m_model.m_s != m_antes)
            emit m_model.mudou();
    }
    Mudanca(const Mudanca &) = delete;
    Mudanca &operator=(const Mudanca &) = delete;

private:
    TextInputModel &m_model;
    Estado m_antes;
};

QString TextInputModel::Linha::id() const
{
    return tipo == Tipo::novoProjeto ? QStringLiteral("·novo·") : pick.id();
}

TextInputModel::TextInputModel(QObject *parent)
    : QObject(parent)
{}

void TextInputModel::setFocused(bool focused)
{
    Mudanca m(*this);
    m_s.focused = focused;
}

void TextInputModel::setManual(bool manual)
{
    Mudanca m(*this);
    m_s.manual = manual;
    if (manual)
        fecharAgentes();
}

bool TextInputModel::ehManual() const
{
    return m_s.manual || RegistroManual::comecaComMarca(m_s.text);
}

bool TextInputModel::temLista() const
{
    return m_s.pickerOpen || !m_s.agentesSugeridos.isEmpty();
}

bool TextInputModel::hasDraft() const
{
    return !semTexto(m_s.text) || m_s.pick || !m_s.attachments.isEmpty();
}

QList<TextInputModel::Pick> TextInputModel::results() const
{
    if (m_s.query.isEmpty())
        return m_s.picks;
    const QString query = m_s.query.toLower();
    QList<Pick> out;
    for (const Pick &p : std::as_const(m_s.picks)) {
        if (p.label().toLower().contains(query))
            out.append(p);
    }
    return out;
}

QList<TextInputModel::Linha> TextInputModel::linhas() const
{
    QList<Linha> out;
    for (const Pick &p : results())
        out.append(Linha::projeto(p));
    const QString query = m_s.query.toLower();
    if (!query.isEmpty()
        && (query.startsWith(QLatin1String("new")) || query.startsWith(QLatin1String("novo"))))
        out.prepend(Linha::novoProjeto());
    else
        out.append(Linha::novoProjeto());
    return out;
}

QString TextInputModel::nomeDeMencao(const AgenteComFuncao &agente)
{
    return AgentesComFuncao::limparNome(agente.nome);
}

void TextInputModel::prepare(const QList<Pick> &picks)
{
    Mudanca m(*this);
    m_s.picks = picks;
    fecharSeletor();
}

void TextInputModel::textChanged(const QString &text)
{
    Mudanca m(*this);
    m_s.text = text;
    passoDoTexto(text);
}

void TextInputModel::passoDoTexto(const QString &t)
{
    m_textoVisto = t;
    sugerirAgentes(t);
    if (m_s.travado)
        return;
    if (m_s.pickerOpen && m_triggerIndex) {
        if (*m_triggerIndex < t.size()) {
            const QString tail = t.mid(*m_triggerIndex + 1);
            // A blank ends the project name being typed; so does a line break.
            if (std::any_of(tail.begin(), tail.end(), [](QChar c) { return c.isSpace(); })) {
                fecharSeletor();
                reportHeight();
                return;
            }
            m_s.query = tail;
        } else {
            fecharSeletor();
            reportHeight();
            return;
        }
    } else if (t.endsWith(u':')) {
        m_triggerIndex = t.size() - 1;
        m_s.pickerOpen = true;
        m_s.query.clear();
    } else {
        if (m_s.pickerOpen)
            return;
        const qsizetype dois = t.lastIndexOf(u':');
        if (dois < 0)
            return;
        if (dois > 0 && !t.at(dois - 1).isSpace())
            return;
        const QString tail = t.mid(dois + 1);
        if (tail.isEmpty() || !soLetrasEDigitos(tail))
            return;
        m_triggerIndex = dois;
        m_s.pickerOpen = true;
        m_s.query = tail;
    }
    m_s.highlighted = 0;
    reportHeight();
}

void TextInputModel::sugerirAgentes(const QString &t)
{
    if (m_s.pickerOpen || ehManual() || (m_s.pick && m_s.pick->semIA)
        || !AgentesComFuncao::emDigitacao(t)) {
        fecharAgentes();
        return;
    }
    // Read once: the agents on offer are those of the first mention's moment.
    if (!m_agentesConhecidos)
        m_agentesConhecidos
            = m_s.pick ? AgentesComFuncao::disponiveis(m_s.pick->name, m_s.pick->directory)
                       : AgentesComFuncao::globais();
    const QList<AgenteComFuncao> sugeridos = AgentesComFuncao::sugestoes(t, *m_agentesConhecidos);
    if (sugeridos == m_s.agentesSugeridos)
        return;
    m_s.agentesSugeridos = sugeridos;
    m_s.agenteDestacado = 0;
    reportHeight();
}

void TextInputModel::moveHighlight(int step)
{
    Mudanca m(*this);
    if (!m_s.agentesSugeridos.isEmpty()) {
        m_s.agenteDestacado
            = std::clamp(m_s.agenteDestacado + step, 0, int(m_s.agentesSugeridos.size()) - 1);
        return;
    }
    if (!m_s.pickerOpen)
        return;
    const int total = int(linhas().size());
    if (total > 0)
        m_s.highlighted = std::clamp(m_s.highlighted + step, 0, total - 1);
}

void TextInputModel::choose(const Pick &pick)
{
    Mudanca m(*this);
    m_s.pick = pick;
    cortarNoGatilho();
    fecharSeletor();
    reportHeight();
}

void TextInputModel::chooseHighlighted()
{
    Mudanca m(*this);
    if (m_s.agenteDestacado >= 0 && m_s.agenteDestacado < m_s.agentesSugeridos.size()) {
        escolherAgente(m_s.agentesSugeridos.at(m_s.agenteDestacado));
        return;
    }
    if (!m_s.pickerOpen)
        return;
    const QList<Linha> rows = linhas();
    if (m_s.highlighted < 0 || m_s.highlighted >= rows.size())
        return;
    const Linha row = rows.at(m_s.highlighted);
    if (row.tipo == Linha::Tipo::projeto)
        choose(row.pick);
    else
        criarProjeto();
}

void TextInputModel::criarProjeto()
{
    Mudanca m(*this);
    cortarNoGatilho();
    fecharSeletor();
    reportHeight();
    emit novoProjetoPedido();
}

void TextInputModel::abrirSeletorDeProjeto()
{
    Mudanca m(*this);
    if (m_s.pickerOpen) {
        fecharSeletor();
        reportHeight();
        return;
    }
    if (m_s.pick && !m_s.travado)
        m_s.pick.reset();
    if (!m_s.text.isEmpty() && !m_s.text.endsWith(u' ') && !m_s.text.endsWith(u'\n'))
        m_s.text += u' ';
    m_s.text += u':';
    passoDoTexto(m_s.text);
    m_s.focused = true;
}

void TextInputModel::escolherAgente(const AgenteComFuncao &agente)
{
    Mudanca m(*this);
    if (AgentesComFuncao::emDigitacao(m_s.text) && m_s.text.contains(u'@'))
        m_s.text = m_s.text.left(m_s.text.lastIndexOf(u'@')) + u'@' + nomeDeMencao(agente) + u' ';
    fecharAgentes();
}

void TextInputModel::fecharAgentes()
{
    Mudanca m(*this);
    if (m_s.agentesSugeridos.isEmpty())
        return;
    m_s.agentesSugeridos.clear();
    m_s.agenteDestacado = 0;
    reportHeight();
}

void TextInputModel::limparDestino()
{
    Mudanca m(*this);
    if (!m_s.pick)
        return;
    m_s.pick.reset();
    m_s.travado = false;
}

void TextInputModel::fixar(const Pick &pick)
{
    Mudanca m(*this);
    m_s.pick = pick;
    m_s.travado = true;
    fecharSeletor();
    reportHeight();
}

void TextInputModel::soltarFixado()
{
    Mudanca m(*this);
    if (m_s.travado)
        m_s.pick.reset();
    m_s.travado = false;
}

void TextInputModel::attach(const QList<QUrl> &urls)
{
    Mudanca m(*this);
    for (const QUrl &url : urls) {
        if (!m_s.attachments.contains(url))
            m_s.attachments.append(url);
    }
    Log::write(QStringLiteral("anexos: %1 no comando").arg(m_s.attachments.size()));
    reportHeight();
}

void TextInputModel::detach(const QUrl &url)
{
    Mudanca m(*this);
    m_s.attachments.removeAll(url);
    reportHeight();
}

void TextInputModel::submit()
{
    Mudanca m(*this);
    if (temLista()) {
        chooseHighlighted();
        return;
    }
    QString request = m_s.text + Attachments::promptBlock(m_s.attachments);
    if (m_s.manual && !RegistroManual::comecaComMarca(request)) {
        // A text that begins with a path would swallow a bare "/" into its first word, and the
        // pipeline would not see a marker; a blank keeps the marker a word of its own.
        const bool comecaComCaminho = request.trimmed().startsWith(u'/');
        request.prepend(comecaComCaminho ? QStringLiteral("/ ") : QStringLiteral("/"));
    }
    emit enviado(request, m_s.pick);
    if (!semTexto(m_s.text) || !m_s.attachments.isEmpty())
        clearDraft();
}

void TextInputModel::cancel()
{
    Mudanca m(*this);
    if (!m_s.agentesSugeridos.isEmpty()) {
        fecharAgentes();
    } else if (m_s.pickerOpen) {
        fecharSeletor();
        reportHeight();
    } else {
        emit cancelado();
    }
}

void TextInputModel::clearDraft()
{
    Mudanca m(*this);
    m_s.text.clear();
    m_s.pick.reset();
    m_s.attachments.clear();
    m_s.manual = false;
}

void TextInputModel::reportHeight()
{
    qreal height = std::max(m_alturaDoCampo, kAlturaMinima);
    if (!m_s.attachments.isEmpty())
        height += kFaixaDeAnexos;
    if (temLista()) {
        const qsizetype rows = m_s.pickerOpen ? linhas().size() : m_s.agentesSugeridos.size();
        height += kLinhaDaLista * qreal(std::min<qsizetype>(rows, kLinhasVisiveis)) + 10;
    }
    emit alturaMudou(height);
}

void TextInputModel::pedirExpansao()
{
    emit expansaoPedida();
}

void TextInputModel::fecharSeletor()
{
    m_s.pickerOpen = false;
    m_s.query.clear();
    m_s.highlighted = 0;
    m_triggerIndex.reset();
}

void TextInputModel::cortarNoGatilho()
{
    // The field may have been edited before the trigger since it was typed: cut only where a
    // ":" still stands, or the cut would eat what the user wrote.
    if (m_triggerIndex && *m_triggerIndex < m_s.text.size() && m_s.text.at(*m_triggerIndex) == u':')
        m_s.text.truncate(*m_triggerIndex);
}
