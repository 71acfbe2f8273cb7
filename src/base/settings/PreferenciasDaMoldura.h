#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The main window's focus frame: four real numbers in the user defaults, shared by the
// settings window that edits them and the main window that draws them. The user defaults
// have no change notice, so every write goes through here and is announced.
class PreferenciasDaMoldura final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferenciasDaMoldura)

public:
    enum class Medida { espessura, opacidade, raio, recuo };

    struct Regua
    {
        Medida medida;
        QString chave; // the user default
        QString titulo;
        double padrao;
        double minimo;
        double maximo;
        double passo;
    };

    // The four in the section's order.
    static const QList<Regua> &reguas();
    static const Regua &regua(Medida medida);

    // The stored number as written (any real number, NaN included); the default when absent.
    static double valor(Medida medida);
    // The value label: "1.5 pt", "85%", "9 pt"; "—" for a value that is not finite or does not
    // fit a whole number.
    static QString rotulo(Medida medida, double valor);
    // The slider's step for a value: counted from the minimum, at the nearest end for a value
    // out of the range or not finite.
    static int passoNaRegua(Medida medida, double valor);
    static int passosDaRegua(Medida medida);
    static double valorDoPasso(Medida medida, int passo);
    // The inset in whole pixels; the default for a value that is not finite or too large.
    static int recuoEmPixels(double valor);

    static PreferenciasDaMoldura &shared();
    explicit PreferenciasDaMoldura(QObject *parent = nullptr);

    void definir(Medida medida, double valor);
    // 1.0, 1.0, 9.0 and 3.0, in that order.
    void restaurar();

signals:
    void mudou();
};
