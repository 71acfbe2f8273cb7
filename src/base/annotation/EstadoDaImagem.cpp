#include "base/annotation/EstadoDaImagem.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "base/annotation/ImagemAnotada.h"
#include "base/core/Strings.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveDaFerramenta = QStringLiteral("imagem.ferramenta");
const QString kChaveDaCor = QStringLiteral("imagem.cor");
const QString kChaveDoTraco = QStringLiteral("imagem.traco");
const QString kChaveDoFundo = QStringLiteral("imagem.fundo");
const QString kChaveDoFundoReserva = QStringLiteral("imagem.fundoReserva");

int limitarEspessura(qint64 indice)
{
    return static_cast<int>(std::clamp<qint64>(indice, 0, 5));
}

// The INI file keeps every value as text, so an integer is a text of decimal digits (with an
// optional minus sign); anything else is no integer.
int lerIndiceDoTraco()
{
    const std::optional<QString> guardado = UserDefaults::string(kChaveDoTraco);
    if (!guardado)
        return 1;
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]+\\z"));
    if (!inteiro.match(*guardado).hasMatch())
        return 1;
    bool ok = false;
    const qint64 valor = guardado->toLongLong(&ok);
    if (!ok)
        return guardado->startsWith(QLatin1Char('-')) ? 0 : 5;
    return limitarEspessura(valor);
}

QColor lerFundo(const QString &chave, const QColor &padrao)
{
    const std::optional<QString> guardado = UserDefaults::string(chave);
    if (!guardado)
        return padrao;
    return EstadoDaImagem::cor(*guardado).value_or(padrao);
}

// Unsigned hexadecimal digits with an optional leading sign, like a strict integer parser:
// "-" is accepted only for zero.
std::optional<quint32> lerHexadecimal(QStringView texto)
{
    bool negativo = false;
    if (texto.startsWith(u'+') || texto.startsWith(u'-')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }
    if (texto.isEmpty())
        return std::nullopt;
    quint64 valor = 0;
    for (const QChar c : texto) {
        const int digito = Utils::Strings::valorHex(c);
        if (digito < 0)
            return std::nullopt;
        valor = valor * 16 + quint64(digito);
    }
    if (negativo && valor != 0)
        return std::nullopt;
    return static_cast<quint32>(valor);
}

int componenteHex(float valor)
{
    if (!(valor > 0))
        return 0;
    return static_cast<int>(std::round(std::min(valor, 1.0f) * 255.0));
}

} // namespace

EstadoDaImagem::EstadoDaImagem(QObject *parent)
    : QObject(parent)
{
    m_dados.fundo = lerFundo(kChaveDoFundo, ImagemAnotada::fundoDaArea());
    m_dados.fundoReserva = lerFundo(kChaveDoFundoReserva, ImagemAnotada::fundoDeReserva());
    m_dados.ferramenta = FerramentasDeAnotacao::deRawValue(
                             UserDefaults::string(kChaveDaFerramenta).value_or(QString()))
                             .value_or(FerramentaDeAnotacao::caneta);
    m_dados.cor = CoresDeAnotacao::deRawValue(UserDefaults::string(kChaveDaCor).value_or(QString()))
                      .value_or(CorDeAnotacao::vermelho);
    m_dados.indiceDaEspessura = lerIndiceDoTraco();
}

void EstadoDaImagem::setFerramenta(FerramentaDeAnotacao ferramenta)
{
    UserDefaults::setValueSemEsperar(kChaveDaFerramenta,
                                     FerramentasDeAnotacao::rawValue(ferramenta));
    if (m_dados.ferramenta == ferramenta)
        return;
    m_dados.ferramenta = ferramenta;
    emit ferramentaMudou(ferramenta);
    emit mudou();
}

void EstadoDaImagem::setCor(CorDeAnotacao cor)
{
    UserDefaults::setValueSemEsperar(kChaveDaCor, CoresDeAnotacao::rawValue(cor));
    if (m_dados.cor == cor)
        return;
    m_dados.cor = cor;
    emit corMudou(cor);
    emit mudou();
}

void EstadoDaImagem::setIndiceDaEspessura(int indice)
{
    const int limitado = limitarEspessura(indice);
    UserDefaults::setValueSemEsperar(kChaveDoTraco, limitado);
    if (m_dados.indiceDaEspessura == limitado)
        return;
    m_dados.indiceDaEspessura = limitado;
    emit indiceDaEspessuraMudou(limitado);
    emit mudou();
}

void EstadoDaImagem::setFundo(const QColor &fundo)
{
    UserDefaults::setValueSemEsperar(kChaveDoFundo, hex(fundo));
    if (m_dados.fundo == fundo)
        return;
    m_dados.fundo = fundo;
    emit fundoMudou(fundo);
    emit mudou();
}

void EstadoDaImagem::setFundoReserva(const QColor &fundoReserva)
{
    UserDefaults::setValueSemEsperar(kChaveDoFundoReserva, hex(fundoReserva));
    if (m_dados.fundoReserva == fundoReserva)
        return;
    m_dados.fundoReserva = fundoReserva;
    emit fundoReservaMudou(fundoReserva);
    emit mudou();
}

void EstadoDaImagem::setDocumento(const DocumentoDeAnotacoes &documento)
{
    if (m_dados.documento == documento)
        return;
    m_dados.documento = documento;
    emit documentoMudou();
    emit mudou();
}

void EstadoDaImagem::setTexto(const QString &texto)
{
    if (m_dados.texto == texto)
        return;
    m_dados.texto = texto;
    emit textoMudou(texto);
    emit mudou();
}

void EstadoDaImagem::setAviso(const std::optional<QString> &aviso)
{
    if (m_dados.aviso == aviso)
        return;
    m_dados.aviso = aviso;
    emit avisoMudou();
    emit mudou();
}

void EstadoDaImagem::setProjeto(const std::optional<QString> &projeto)
{
    if (m_dados.projeto == projeto)
        return;
    m_dados.projeto = projeto;
    emit projetoMudou();
    emit mudou();
}

void EstadoDaImagem::setTokenDoCampo(int token)
{
    if (m_dados.tokenDoCampo == token)
        return;
    m_dados.tokenDoCampo = token;
    emit tokenDoCampoMudou(token);
    emit mudou();
}

const QStringList &EstadoDaImagem::chavesDasPreferencias()
{
    static const QStringList chaves{
        kChaveDaFerramenta, kChaveDaCor, kChaveDoTraco, kChaveDoFundo, kChaveDoFundoReserva};
    return chaves;
}

const QList<qreal> &EstadoDaImagem::espessuras()
{
    static const QList<qreal> tabela{2, 3, 4, 6, 9, 14};
    return tabela;
}

qreal EstadoDaImagem::espessura() const
{
    return espessuras().at(m_dados.indiceDaEspessura);
}

bool EstadoDaImagem::temRascunho() const
{
    return !m_dados.documento.itens.isEmpty() || !m_dados.texto.trimmed().isEmpty();
}

QString EstadoDaImagem::hex(const QColor &cor)
{
    const QColor srgb = cor.isValid() ? cor.toRgb() : cor;
    return QString::asprintf("#%02X%02X%02X",
                             componenteHex(srgb.redF()),
                             componenteHex(srgb.greenF()),
                             componenteHex(srgb.blueF()));
}

std::optional<QColor> EstadoDaImagem::cor(const QString &hex)
{
    const QString digitos = Utils::Strings::trimmedOf(hex, u"# ");
    if (digitos.size() != 6)
        return std::nullopt;
    const std::optional<quint32> valor = lerHexadecimal(digitos);
    if (!valor)
        return std::nullopt;
    return QColor(int((*valor >> 16) & 0xff), int((*valor >> 8) & 0xff), int(*valor & 0xff));
}
