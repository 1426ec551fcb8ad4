// What the tests of the settling share (see AcertoFixture.h).
#include "AcertoFixture.h"

#include "core/writer/ArquivoAtomico.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace voxa::test {

using namespace Qt::StringLiterals;

// Each text differs, so an expected message shows which field it was built from: a clean settling
// reads "entrega gravada" alone, while one with a file not found starts with "entrega encontrada"
// and goes on to "Gere o mês de novo."
const AvisoDoAcerto kEntrega{u"entrega gravada"_s, u"entrega não gravada"_s, u"entrega encontrada"_s,
                             u"Gere o mês de novo."_s};

// Replaces whatever the file held. A failed open ends only this helper, with the failure recorded;
// the calling test goes on.
void escrevePendente(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray lePendente(const QString& caminho) {
    QFile f(caminho);
    // The marker keeps a missing file apart from an empty one, which reads as no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void nadaAcertado(const Acerto& acerto) {
    EXPECT_TRUE(acerto.avisos.isEmpty()) << qPrintable(acerto.avisos.join(u'|'));
    EXPECT_TRUE(acerto.renomeados.isEmpty()) << qPrintable(acerto.renomeados.join(u' '));
    EXPECT_TRUE(acerto.removidos.isEmpty()) << qPrintable(acerto.removidos.join(u' '));
}

qint64 processoMorto() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted()) return 0;
    // Read while QProcess still holds it: the number goes back to 0 once the process has finished.
    // Waiting for the end also reaps the child, so the number no longer names a process. 0 means
    // it never started.
    const qint64 morto = p.processId();
    p.waitForFinished();
    return morto;
}

int linhasPendentes(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return tx.scalar(u"SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE"_s).toInt();
}

QString temporarioDeMorto(const QDir& pasta, const QString& destino, qint64 morto) {
    // For MES.XML and process 4321 the name ends in "-4321.aB3dE6"; tests take those last six
    // characters to predict the name of a kept file.
    return pasta.filePath(
        QStringLiteral(".%1.%2%3-%4.aB3dE6").arg(destino, marcaDaMaquina(), marcaDoUsuario()).arg(morto));
}

QString notaDe(const QString& temporario) {
    // mid(1) drops the temporary name's leading dot, so the note isn't a hidden file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           u"/voxa-audesp/acertos/"_s + QFileInfo(temporario).fileName().mid(1) + u".aviso"_s;
}

QString deixaEntregaGravada(db::Connection& con, const QDir& saida, const AvisoDoAcerto& aviso,
                            const QString& destino) {
    const qint64 morto = processoMorto();
    // EXPECT, since ASSERT can't be used in a function that returns a value.
    EXPECT_GT(morto, 0);
    const QString temporario = temporarioDeMorto(saida, destino, morto);
    escrevePendente(temporario, "<mes/>");
    db::Transaction tx(con);
    anotaPendente(tx, temporario, saida.filePath(destino), aviso);
    // Committed with no rename after it: this is the state of a run killed between its record and
    // its file.
    tx.commit();
    return temporario;
}

void acertaAEntregaDoUsuario(db::Connection& con, const QDir& saida) {
    const Acerto acerto = completaPendentes(con, {saida.path()});
    EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
    EXPECT_EQ(acerto.renomeados, QStringList{saida.filePath(u"MES.XML"_s)});
    // Hands the notes back as told before the next start is expected to be silent.
    avisosDitos(acerto.notas);
    EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    EXPECT_EQ(linhasPendentes(con), 0);
}

void entregaPosterior(const db::Connection& con, const QString& destino, const QByteArray& bytes,
                      const AvisoDoAcerto& aviso) {
    db::Connection daExecucao;
    daExecucao.open(con.params());
    ArquivoAtomico f(destino);
    f.escreve(bytes);
    QString id;
    {
        db::Transaction tx(daExecucao);
        id = anotaPendente(tx, f.temporario(), destino, aviso);
        tx.commit();
    }
    // The rename comes after the commit and before the row is withdrawn, so until the file is in
    // place a row still points to it.
    f.conclui();
    retiraPendentes(daExecucao, {id});
}

void substituidaPorEntregaPosterior(db::Connection& con, const QDir& saida, const QString& nome) {
    entregaPosterior(con, saida.filePath(nome), "<refeito/>");
    const Acerto acerto = completaPendentes(con, {saida.path()});
    EXPECT_EQ(acerto.avisos, QStringList{u"Um registro que não teve confirmação foi encontrado gravado, mas o "
                                         u"arquivo "_s +
                                         nome + u" foi substituído na pasta "_s + saida.path() +
                                         u" por um gerado depois."_s});
    avisosDitos(acerto.notas);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    EXPECT_EQ(linhasPendentes(con), 0);
    // The older pending file must not have been put over the later delivery.
    EXPECT_EQ(lePendente(saida.filePath(nome)), "<refeito/>");
}

QStringList notasNaPasta() {
    // Hidden and system entries are listed too, so a stray dot file shows up; a folder that
    // doesn't exist gives an empty list.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                u"/voxa-audesp/acertos"_s)
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace voxa::test
