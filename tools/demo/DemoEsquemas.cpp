// Installing the demo's own XSD files (see DemoEsquemas.h).
#include "DemoEsquemas.h"

#include "DemoMunicipality.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// The resources of a static library are registered by hand, outside any namespace.
static void registraRecursosEsquemas() {
    Q_INIT_RESOURCE(esquemas);
}

namespace voxa::demo {

namespace {

const QString kRecursos = QStringLiteral(":/voxa/demo/xsd/");
// Where the court's names carry the layout year, the stored names carry this.
const QString kMarcaAno = QStringLiteral("_ANO_A.");

void grava(const QString& origem, const QString& destino) {
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile entrada(origem);
    QFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        saida.write(entrada.readAll()) < 0 || !saida.flush())
        throw DemoError(QStringLiteral("Não foi possível gravar o esquema XSD %1").arg(destino));
}

} // namespace

QStringList instalaEsquemasDemo(const QString& pastaXsd, int exercicio) {
    registraRecursosEsquemas();
    // The demo's exercises start at 2014, the first layout year: the layout
    // year is the exercise itself.
    const QStringList anos = {QString::number(exercicio), QString::number(exercicio - 1)};
    const QDir pasta(pastaXsd);
    QStringList gravados;
    for (QDirIterator it(kRecursos, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString origem = it.next();
        const QString relativo = origem.mid(kRecursos.size());
        QStringList nomes;
        if (relativo.contains(kMarcaAno)) {
            for (const QString& ano : anos)
                nomes << QString(relativo).replace(kMarcaAno, QLatin1Char('_') + ano + QStringLiteral("_A."));
        } else {
            nomes << relativo;
        }
        for (const QString& nome : nomes) {
            grava(origem, pasta.filePath(nome));
            gravados << pasta.filePath(nome);
        }
    }
    gravados.sort();
    return gravados;
}

} // namespace voxa::demo
