#pragma once

#include <optional>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The interface language: Portuguese is the source, English is looked up by the
// Portuguese text. The choice takes effect at the next start.
class Idioma final
{
public:
    enum Caso { ingles, portugues, sistema };

    static QList<Caso> todos() { return {ingles, portugues, sistema}; }
    static QString rawValue(Caso caso);

    // "idiomaDaInterface": no value or an unknown one reads as ingles.
    static Caso atual();
    static void setAtual(Caso caso);

    // Writes the stored choice to the language list the next start reads ("AppleLanguages").
    static void aplicar();

    // The localisations chosen for this run, best first: decided on first use from the
    // language list (or the system's languages) among the ones the application has.
    static QStringList localizacoesPreferidas();
    // The process entry (and tests) may fix the run's localisations; this also drops
    // the loaded translation table so the next lookup uses the new choice.
    static void definirLocalizacoesPreferidas(const QStringList &localizacoes);

    // "pt_BR" when the run's first localisation is Portuguese, "en_US" otherwise.
    static QLocale localeDaInterface();
    // Whether interface texts are looked up in the English table this run.
    static bool emIngles();

    // The week's first day in every calendar and picker: the person's regional setting's (the
    // system locale), whatever the interface's language.
    static Qt::DayOfWeek primeiroDiaDaSemana();
    // Tests fix it; nothing gives the system's back.
    static void definirPrimeiroDiaDaSemana(std::optional<Qt::DayOfWeek> dia);
};
