#include "app/AparenciaDoSistema.h"

#include <QApplication>

#include "gui/widgets/Paletas.h"

using Esquema = Platform::PreferenciaDeCores::Esquema;

AparenciaDoSistema::AparenciaDoSistema(QObject *parent, const QString &conexao)
    : QObject(parent)
    , m_preferencia(this, conexao)
{
    connect(
        &m_preferencia, &Platform::PreferenciaDeCores::mudou, this, &AparenciaDoSistema::aplicar);
}

bool AparenciaDoSistema::temaComPaleta(const QString &tema)
{
    const QString nome = tema.trimmed().toLower();
    if (nome.isEmpty())
        return false;
    // These wrap the desktop's own theme, which gives Qt no colours.
    for (const char *semCores : {"gnome", "gtk3", "xdgdesktopportal", "flatpak", "snap"})
        if (nome == QLatin1String(semCores))
            return false;
    return true;
}

void AparenciaDoSistema::seguir()
{
    m_inicial = QApplication::palette();
    // A dark palette at start comes from a theme: it already follows the desktop.
    m_propria = !temaComPaleta(qEnvironmentVariable("QT_QPA_PLATFORMTHEME"))
                && !Paletas::ehEscura(m_inicial);
    if (!m_propria)
        return;
    aplicar(m_preferencia.ler().value_or(Esquema::semPreferencia));
}

void AparenciaDoSistema::aplicar(Esquema esquema)
{
    if (!m_propria)
        return;
    QApplication::setPalette(esquema == Esquema::escuro ? Paletas::escura()
                                                        : Paletas::legivel(m_inicial));
}
