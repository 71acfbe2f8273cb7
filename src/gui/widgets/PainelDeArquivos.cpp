#include "gui/widgets/PainelDeArquivos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include "base/config/Traducao.h"
#include "base/references/AnexosDaThread.h"

namespace {

// Qt's own panel opens a selected folder instead of choosing it; this one chooses every
// selected entry, files and folders alike. Double-clicking a folder still enters it.
class DialogoDeArquivosEPastas final : public QFileDialog
{
public:
    explicit DialogoDeArquivosEPastas(QWidget *pai)
        : QFileDialog(pai)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFiles);
        setWindowTitle(traduzido(QStringLiteral("Escolher arquivos")));
        setLabelText(QFileDialog::Accept, traduzido(QStringLiteral("Guardar no projeto")));
        for (QAbstractItemView *vista : findChildren<QAbstractItemView *>())
            vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    void accept() override
    {
        const QStringList escolhidos = selectedFiles();
        for (const QString &caminho : escolhidos) {
            if (!QFileInfo::exists(caminho))
                return QFileDialog::accept();
        }
        if (escolhidos.isEmpty())
            return;
        QDialog::accept();
    }
};

} // namespace

void PainelDeArquivos::mostrar(QObject *contexto,
                               std::function<void(const QList<QUrl> &escolhidos)> pronto)
{
    QWidget *janela = QApplication::activeWindow();
    auto *dialogo = new DialogoDeArquivosEPastas(janela);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(janela ? Qt::WindowModal : Qt::ApplicationModal);
    const QPointer<QObject> dono(contexto);
    QObject::connect(dialogo,
                     &QDialog::finished,
                     dialogo,
                     [dialogo, dono, pronto = std::move(pronto)](int resultado) {
                         if (resultado != QDialog::Accepted || !dono)
                             return;
                         QList<QUrl> urls;
                         for (const QString &caminho : dialogo->selectedFiles())
                             urls.append(QUrl::fromLocalFile(caminho));
                         pronto(urls);
                     });
    dialogo->open();
}

void PainelDeArquivos::instalar()
{
    AnexosDaThread::mostrarPainelDeArquivos = &PainelDeArquivos::mostrar;
}
