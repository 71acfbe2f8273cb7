#include "base/taskeditor/FormularioDaTarefa.h"

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>

#include "base/config/DateFormatter.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Bipe.h"
#include "base/links/Links.h"
#include "base/taskeditor/Seletores.h"

namespace {

using Escolha = FormularioDaTarefa::Escolha;
using Campo = FormularioDaTarefa::Campo;

bool espacoOuTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString semEspacosNasPontas(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && espacoOuTab(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && espacoOuTab(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

Escolha escolhaDoPadrao(const Repeticao::Padrao &p)
{
    switch (p.caso) {
    case Repeticao::Padrao::Caso::dias:
        return p.numero == 1 ? Escolha::diaria : Escolha::aCadaNDias;
    case Repeticao::Padrao::Caso::semanal:
        return Escolha::semanal;
    case Repeticao::Padrao::Caso::mensal:
        return Escolha::mensal;
    case Repeticao::Padrao::Caso::anual:
        return Escolha::anual;
    case Repeticao::Padrao::Caso::diasUteis:
        break;
    }
    return Escolha::diasUteis;
}

} // namespace

FormularioDaTarefa::FormularioDaTarefa(const Tarefa &tarefa,
                                       QStringList etiquetasConhecidas,
                                       std::optional<QString> projetoDaTarefa,
                                       std::function<QDateTime()> agora,
                                       QObject *parent)
    : QObject(parent)
    , m_etiquetasConhecidas(std::move(etiquetasConhecidas))
    , m_projetoDaTarefa(std::move(projetoDaTarefa))
    , m_agora(agora ? std::move(agora) : [] { return QDateTime::currentDateTime(); })
{
    m_e.tarefa = tarefa;
    m_e.frase = tarefa.titulo;
    m_e.vence = tarefa.vence;
    m_e.comHora = tarefa.comHora.value_or(false);
    if (const auto r = tarefa.repeticao()) {
        m_e.repeticao = escolhaDoPadrao(r->padrao);
        switch (m_e.repeticao) {
        case Escolha::diaria:
        case Escolha::diasUteis:
            m_e.aCada = 1;
            break;
        case Escolha::aCadaNDias:
            m_e.aCada = int(r->padrao.numero);
            break;
        case Escolha::mensal:
            m_e.aCada = 30;
            break;
        case Escolha::anual:
            m_e.aCada = 365;
            break;
        default:
            m_e.aCada = 7;
        }
    }
    m_e.tags = tarefa.tags.value_or(QStringList());
    m_e.link = tarefa.link.value_or(QString());
    m_e.notas = tarefa.notas.value_or(QString());
    m_e.anexos = tarefa.anexos.value_or(QStringList());
}

void FormularioDaTarefa::trocar(const std::function<void(Estado &)> &mudar)
{
    mudar(m_e);
    emit mudou();
}

// ---------------------------------------------------------------- the phrase and what counts

void FormularioDaTarefa::setFrase(const QString &frase)
{
    if (frase == m_e.frase)
        return;
    trocar([&](Estado &e) { e.frase = frase; });
    atualizarSugestoes();
}

TextoEsperto::Resultado FormularioDaTarefa::leitura() const
{
    return TextoEsperto::interpretar(m_e.frase, m_agora());
}

QString FormularioDaTarefa::tituloEfetivo() const
{
    return leitura().titulo.trimmed();
}

std::optional<QDateTime> FormularioDaTarefa::dataEfetiva() const
{
    if (m_e.dataNaMao)
        return m_e.vence;
    const TextoEsperto::Resultado r = leitura();
    return r.vence ? r.vence : m_e.vence;
}

bool FormularioDaTarefa::horaEfetiva() const
{
    if (m_e.dataNaMao)
        return m_e.comHora;
    const TextoEsperto::Resultado r = leitura();
    return r.vence ? r.comHora : m_e.comHora;
}

std::optional<Escolha> FormularioDaTarefa::escolhaDaFrase() const
{
    if (m_e.repeticaoNaMao)
        return std::nullopt;
    const TextoEsperto::Resultado r = leitura();
    if (!r.repeticaoPadrao)
        return std::nullopt;
    const auto padrao = Repeticao::Padrao::fromJson(*r.repeticaoPadrao);
    if (!padrao)
        return std::nullopt;
    return escolhaDoPadrao(*padrao);
}

Escolha FormularioDaTarefa::repeticaoEfetiva() const
{
    return escolhaDaFrase().value_or(m_e.repeticao);
}

int FormularioDaTarefa::aCadaEfetivo() const
{
    if (escolhaDaFrase() == Escolha::aCadaNDias) {
        const auto padrao = Repeticao::Padrao::fromJson(*leitura().repeticaoPadrao);
        return int(std::max<qint64>(padrao->numero, 1));
    }
    return std::max(m_e.aCada, 1);
}

QStringList FormularioDaTarefa::tagsEfetivas() const
{
    QStringList out = m_e.tags;
    for (const QString &tag : leitura().tags) {
        if (!out.contains(tag))
            out.append(tag);
    }
    return out;
}

QString FormularioDaTarefa::linkEfetivo() const
{
    const TextoEsperto::Resultado r = leitura();
    return r.link ? *r.link : m_e.link;
}

QString FormularioDaTarefa::notasEfetivas() const
{
    const TextoEsperto::Resultado r = leitura();
    if (r.notas && !r.notas->isEmpty())
        return m_e.notas.isEmpty() ? *r.notas : m_e.notas + QLatin1Char('\n') + *r.notas;
    return m_e.notas;
}

bool FormularioDaTarefa::faltaTitulo() const
{
    return !ehSecao() && tituloEfetivo().isEmpty();
}

std::optional<QString> FormularioDaTarefa::avisoDoTitulo() const
{
    if (!faltaTitulo())
        return std::nullopt;
    return traduzido(
        QStringLiteral("A frase ficou só com marcadores — falta dizer o que é a tarefa."));
}

std::optional<Tarefa> FormularioDaTarefa::guardar()
{
    Tarefa t = m_e.tarefa;
    t.titulo = ehSecao() ? m_e.frase.trimmed() : tituloEfetivo();
    if (t.titulo.isEmpty()) {
        Bipe::tocar();
        return std::nullopt;
    }
    if (!ehSecao()) {
        t.vence = dataEfetiva();
        t.comHora = t.vence && horaEfetiva() ? std::optional<bool>(true) : std::nullopt;
        const QStringList tags = tagsEfetivas();
        t.tags = tags.isEmpty() ? std::nullopt : std::optional<QStringList>(tags);
        const QString link = linkEfetivo();
        t.link = link.isEmpty() ? std::nullopt : std::optional<QString>(link);
        const QString notas = notasEfetivas();
        t.notas = notas.isEmpty() ? std::nullopt : std::optional<QString>(notas);
        t.anexos = m_e.anexos.isEmpty() ? std::nullopt : std::optional<QStringList>(m_e.anexos);

        const std::optional<QDate> dia
            = t.vence ? std::optional<QDate>(t.vence->toLocalTime().date()) : std::nullopt;
        std::optional<Repeticao> r;
        const auto relativa = [](const Repeticao::Padrao &p) {
            return Repeticao{Repeticao::Tipo::relativa, p};
        };
        const auto absoluta = [](const Repeticao::Padrao &p) {
            return Repeticao{Repeticao::Tipo::absoluta, p};
        };
        switch (repeticaoEfetiva()) {
        case Escolha::nenhuma:
            break;
        case Escolha::diaria:
            r = relativa(Repeticao::Padrao::dias(1));
            break;
        case Escolha::aCadaNDias:
            r = relativa(Repeticao::Padrao::dias(aCadaEfetivo()));
            break;
        case Escolha::semanal:
            r = dia ? absoluta(Repeticao::Padrao::semanal(dia->dayOfWeek() % 7))
                    : relativa(Repeticao::Padrao::dias(7));
            break;
        case Escolha::mensal:
            r = dia ? absoluta(Repeticao::Padrao::mensal(dia->day()))
                    : relativa(Repeticao::Padrao::dias(30));
            break;
        case Escolha::anual:
            r = dia ? absoluta(Repeticao::Padrao::anual(dia->day(), dia->month() - 1))
                    : relativa(Repeticao::Padrao::dias(365));
            break;
        case Escolha::diasUteis:
            r = absoluta(Repeticao::Padrao::diasUteis());
            break;
        }
        t.repeticaoTipo
            = r ? std::optional<QString>(Repeticao::textoDoTipo(r->tipo)) : std::nullopt;
        t.repeticaoPadrao = r ? std::optional<QString>(r->padrao.json()) : std::nullopt;
    }
    emit guardada(t);
    return t;
}

// ---------------------------------------------------------------- suggestions

void FormularioDaTarefa::atualizarSugestoes()
{
    if (ehSecao())
        return;
    const QList<MarcasDoTexto::Sugestao> novas
        = MarcasDoTexto::sugestoes(m_e.frase, m_etiquetasConhecidas);
    if (novas == m_e.sugestoes)
        return;
    trocar([&](Estado &e) {
        e.sugestoes = novas;
        if (e.sugestaoDestacada >= novas.size())
            e.sugestaoDestacada = 0;
        e.escolhaAberta = !novas.isEmpty();
    });
}

void FormularioDaTarefa::aplicarSugestao()
{
    if (m_e.sugestaoDestacada < 0 || m_e.sugestaoDestacada >= m_e.sugestoes.size())
        return;
    const QString texto = m_e.sugestoes.at(m_e.sugestaoDestacada).texto;
    trocar([&](Estado &e) {
        const auto marca = MarcasDoTexto::emDigitacao(e.frase);
        if (marca && e.frase.contains(marca->marca))
            e.frase = e.frase.left(e.frase.lastIndexOf(marca->marca)) + texto + QLatin1Char(' ');
        e.sugestoes.clear();
        e.sugestaoDestacada = 0;
        e.escolhaAberta = false;
        ++e.tokenDaFrase;
    });
}

void FormularioDaTarefa::aplicarSugestao(int indice)
{
    if (indice < 0 || indice >= m_e.sugestoes.size())
        return;
    m_e.sugestaoDestacada = indice;
    aplicarSugestao();
}

void FormularioDaTarefa::pedidoNaEscolha(int pedido)
{
    if (pedido == 0)
        return;
    if (pedido == 1 || pedido == -1) {
        const auto n = m_e.sugestoes.size();
        if (n == 0)
            return;
        trocar(
            [&](Estado &e) { e.sugestaoDestacada = int((e.sugestaoDestacada + pedido + n) % n); });
    } else if (pedido == 2) {
        aplicarSugestao();
    } else {
        trocar([](Estado &e) {
            e.sugestoes.clear();
            e.sugestaoDestacada = 0;
            e.escolhaAberta = false;
        });
    }
}

// ---------------------------------------------------------------- cards

void FormularioDaTarefa::abrirFicha(Campo campo)
{
    trocar([&](Estado &e) { e.editando = campo; });
}

void FormularioDaTarefa::clicarNaFicha(Campo campo)
{
    if (m_e.editando == campo)
        fecharFicha();
    else
        abrirFicha(campo);
}

void FormularioDaTarefa::fecharFicha()
{
    trocar([](Estado &e) { e.editando.reset(); });
}

void FormularioDaTarefa::andarNasFichas(int passo)
{
    if (passo == 0)
        return;
    if (ehSecao()) {
        Bipe::tocar();
        return;
    }
    const QList<Campo> &ordem = EdicaoDeTarefa::campos();
    const qsizetype atual = m_e.editando ? ordem.indexOf(*m_e.editando) : -1;
    const qsizetype alvo = atual < 0 ? (passo < 1 ? ordem.size() - 1 : 0) : atual + passo;
    if (alvo >= 0 && alvo < ordem.size()) {
        abrirFicha(ordem.at(alvo));
        return;
    }
    trocar([](Estado &e) {
        e.editando.reset();
        ++e.tokenDaFrase;
    });
}

QString FormularioDaTarefa::textoDaData() const
{
    const auto data = dataEfetiva();
    if (!data)
        return traduzido(QStringLiteral("sem data"));
    const QString formato = horaEfetiva() ? traduzido(QStringLiteral("EEE, d/MM 'às' HH:mm"))
                                          : traduzido(QStringLiteral("EEE, d/MM"));
    return DateFormatter(Idioma::localeDaInterface(), OrdemDaData::naOrdem(formato))
        .string(data->toLocalTime());
}

QString FormularioDaTarefa::textoDosAnexos() const
{
    if (m_e.anexos.isEmpty())
        return traduzido(QStringLiteral("sem anexo"));
    if (m_e.anexos.size() > 1)
        return ::tr("%@ anexos", QString::number(m_e.anexos.size()));
    const QString nome = QFileInfo(m_e.anexos.first()).fileName();
    return nome.size() <= 24 ? nome : nome.left(23) + QStringLiteral("…");
}

QString FormularioDaTarefa::encurtado(const QString &link)
{
    const QUrl url(link);
    if (const auto alvo = Links::Alvo::fromUrl(url)) {
        switch (alvo->tipo) {
        case Links::Alvo::Tipo::projeto:
            return ::tr("projeto %@", alvo->valor);
        case Links::Alvo::Tipo::dia:
            return ::tr("Diário · %@", alvo->agenda.rotulo());
        case Links::Alvo::Tipo::contato:
            for (const Contato &c : CaixaDeContatos::todos()) {
                if (c.id == alvo->valor)
                    return ::tr("contato %@", c.nome);
            }
            return traduzido(QStringLiteral("contato apagado"));
        default:
            break;
        }
    }
    if (url.isValid() && !url.host().isEmpty())
        return url.host();
    return link.size() <= 28 ? link : link.left(28) + QStringLiteral("…");
}

QString FormularioDaTarefa::textoDaFicha(Campo campo) const
{
    switch (campo) {
    case Campo::data:
        return textoDaData();
    case Campo::repeticao: {
        const Escolha e = repeticaoEfetiva();
        return e == Escolha::nenhuma ? traduzido(QStringLiteral("não repete"))
                                     : EdicaoDeTarefa::curto(e);
    }
    case Campo::tags: {
        const QStringList tags = tagsEfetivas();
        if (tags.isEmpty())
            return traduzido(QStringLiteral("sem tag"));
        QStringList marcadas;
        for (const QString &t : tags)
            marcadas.append(QLatin1Char('#') + t);
        return marcadas.join(QLatin1Char(' '));
    }
    case Campo::link: {
        const QString link = linkEfetivo();
        return link.isEmpty() ? traduzido(QStringLiteral("sem link")) : encurtado(link);
    }
    case Campo::notas:
        return traduzido(notasEfetivas().isEmpty() ? QStringLiteral("sem nota")
                                                   : QStringLiteral("nota"));
    case Campo::anexos:
        break;
    }
    return textoDosAnexos();
}

bool FormularioDaTarefa::preenchida(Campo campo) const
{
    switch (campo) {
    case Campo::data:
        return dataEfetiva().has_value();
    case Campo::repeticao:
        return repeticaoEfetiva() != Escolha::nenhuma;
    case Campo::tags:
        return !tagsEfetivas().isEmpty();
    case Campo::link:
        return !linkEfetivo().isEmpty();
    case Campo::notas:
        return !notasEfetivas().isEmpty();
    case Campo::anexos:
        break;
    }
    return !m_e.anexos.isEmpty();
}

QString FormularioDaTarefa::explicacaoDaRepeticao() const
{
    switch (repeticaoEfetiva()) {
    case Escolha::nenhuma:
        return QString();
    case Escolha::diaria:
    case Escolha::aCadaNDias:
        return traduzido(QStringLiteral("Conta a partir do dia em que você marcar como feita."));
    case Escolha::semanal:
    case Escolha::mensal:
    case Escolha::anual:
        return dataEfetiva()
                   ? traduzido(QStringLiteral("Conta a partir da data marcada."))
                   : traduzido(QStringLiteral(
                       "Sem data marcada, conta a partir do dia em que você marcar como feita."));
    case Escolha::diasUteis:
        break;
    }
    return traduzido(
        QStringLiteral("Cai sempre no próximo dia de semana, pulando sábado e domingo."));
}

// ---------------------------------------------------------------- field editors

void FormularioDaTarefa::escolherData(const QDateTime &data)
{
    trocar([&](Estado &e) {
        e.vence = data;
        e.dataNaMao = true;
    });
}

void FormularioDaTarefa::ligarHora(bool comHora)
{
    const std::optional<QDateTime> efetiva = dataEfetiva();
    trocar([&](Estado &e) {
        e.comHora = comHora;
        if (!e.vence)
            e.vence = efetiva ? *efetiva : m_agora();
        e.dataNaMao = true;
    });
}

void FormularioDaTarefa::tirarData()
{
    trocar([](Estado &e) {
        e.vence.reset();
        e.comHora = false;
        e.dataNaMao = true;
    });
}

void FormularioDaTarefa::escolherRepeticao(Escolha escolha)
{
    trocar([&](Estado &e) {
        e.repeticao = escolha;
        e.repeticaoNaMao = true;
    });
}

void FormularioDaTarefa::setACada(int dias)
{
    // Typing a number takes a recurrence read from the phrase into the card.
    const bool daFrase = escolhaDaFrase().has_value();
    const Escolha efetiva = repeticaoEfetiva();
    trocar([&](Estado &e) {
        e.aCada = dias;
        if (daFrase) {
            e.repeticao = efetiva;
            e.repeticaoNaMao = true;
        }
    });
}

QStringList FormularioDaTarefa::lerTags(const QString &texto)
{
    QStringList out;
    for (const QString &pedaco : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString limpo = semEspacosNasPontas(pedaco);
        if (!limpo.isEmpty())
            out.append(limpo);
    }
    return out;
}

QString FormularioDaTarefa::textoDasTags() const
{
    return tagsEfetivas().join(QStringLiteral(", "));
}

void FormularioDaTarefa::digitarTags(const QString &texto)
{
    const QStringList tags = lerTags(texto);
    trocar([&](Estado &e) { e.tags = tags; });
}

void FormularioDaTarefa::setNotas(const QString &notas)
{
    trocar([&](Estado &e) { e.notas = notas; });
}

void FormularioDaTarefa::anexar(const QList<QUrl> &urls)
{
    if (ehSecao())
        return;
    QStringList anexos = m_e.anexos;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString caminho = url.toLocalFile();
        if (!anexos.contains(caminho))
            anexos.append(caminho);
    }
    if (anexos != m_e.anexos)
        trocar([&](Estado &e) { e.anexos = anexos; });
}

void FormularioDaTarefa::tirarAnexo(const QString &caminho)
{
    trocar([&](Estado &e) { e.anexos.removeAll(caminho); });
}

// ---------------------------------------------------------------- link field

void FormularioDaTarefa::digitarLink(const QString &texto)
{
    const bool vazio = linkEfetivo().isEmpty();
    trocar([&](Estado &e) {
        if (vazio && texto == QLatin1String("/")) {
            e.link.clear();
            e.escolhendoProjeto = true;
        } else if (vazio && texto == QLatin1String("@")) {
            e.link.clear();
            e.escolhendoContato = true;
        } else {
            e.link = semEspacosNasPontas(texto);
        }
    });
}

void FormularioDaTarefa::linkar(const QString &texto)
{
    QString link = Links::doProjeto(texto);
    for (const SeletorDoLink::Dia &dia : SeletorDoLink::diasDoDiario()) {
        if (dia.rotulo == texto) {
            link = QStringLiteral("quenvar://dia/") + dia.agenda.rawValue();
            break;
        }
    }
    trocar([&](Estado &e) {
        e.link = link;
        e.escolhendoProjeto = false;
    });
}

void FormularioDaTarefa::escolherContato(const Contato &contato)
{
    trocar([&](Estado &e) {
        e.link = Links::doContato(contato.id);
        e.escolhendoContato = false;
    });
}

void FormularioDaTarefa::tirarOLink()
{
    static const QRegularExpression endereco(QStringLiteral("[^\\s]+://[^\\s]+"));
    trocar([](Estado &e) {
        e.link.clear();
        const QRegularExpressionMatch m = endereco.match(e.frase);
        if (m.hasMatch()) {
            QString resto = e.frase.left(m.capturedStart()) + e.frase.mid(m.capturedEnd());
            resto.replace(QStringLiteral("  "), QStringLiteral(" "));
            e.frase = resto.trimmed();
        }
        e.linkCopiado = false;
    });
    atualizarSugestoes();
}

QString FormularioDaTarefa::copiarOLink()
{
    trocar([](Estado &e) { e.linkCopiado = true; });
    return linkEfetivo();
}

void FormularioDaTarefa::setLinkCopiado(bool copiado)
{
    trocar([&](Estado &e) { e.linkCopiado = copiado; });
}

void FormularioDaTarefa::setEscolhendoProjeto(bool escolhendo)
{
    trocar([&](Estado &e) { e.escolhendoProjeto = escolhendo; });
}

void FormularioDaTarefa::setEscolhendoContato(bool escolhendo)
{
    trocar([&](Estado &e) { e.escolhendoContato = escolhendo; });
}

std::optional<QUrl> FormularioDaTarefa::enderecoDoLink() const
{
    const QString link = linkEfetivo();
    if (link.isEmpty())
        return std::nullopt;
    return Tarefa::endereco(link);
}

std::optional<QString> FormularioDaTarefa::avisoDoLink() const
{
    if (linkEfetivo().isEmpty() || enderecoDoLink())
        return std::nullopt;
    return traduzido(QStringLiteral("Isto não abre: falta o esquema (https://, obsidian://…)."));
}
