#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "platform/ContainerDoGrupo.h"
#include "share/Drophatch.h"

// drophatch [--image] [FILE | URL | TEXT]...
// Each argument is one shared item; --image shares the image bytes read from standard input.
int main(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    QList<Drophatch::Item> itens;
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    for (const QString &argumento : argumentos) {
        if (argumento == QLatin1String("--image")) {
            QFile entrada;
            if (entrada.open(stdin, QIODevice::ReadOnly))
                itens.append({Drophatch::Item::Tipo::imagem, {}, entrada.readAll()});
            continue;
        }
        itens.append(Drophatch::itemDoArgumento(argumento));
    }
    Drophatch::compartilhar(itens, ContainerDoGrupo::localizar());
    return 0;
}
