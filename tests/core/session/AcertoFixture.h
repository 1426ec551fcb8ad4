// What the tests of the settling of pending files share: a database with
// the pending files' table and a folder for the files, the files and rows a
// killed run leaves, and what a test reads back of them.
#pragma once

#include "DmSetup.h"
#include "PastaDoUsuario.h"

#include "core/db/Firebird.h"
#include "core/session/ArquivosPendentes.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace voxa::test {

// A database with the pending files' table and a folder for the files.
class AcertoDaMaquina : public ::testing::Test {
protected:
    void SetUp() override {
        con.open({.database = setup.baseAno()});
        garanteTabelaPendentes(con);
        ASSERT_TRUE(pasta.isValid());
    }
    DmSetup setup;
    db::Connection con;
    QTemporaryDir pasta;
};

// The same, with a data folder of the test's own for the user (its mark,
// the settling's notes), in use from the start to the end of the test.
class AcertoDoUsuario : public AcertoDaMaquina {
protected:
    void SetUp() override {
        AcertoDaMaquina::SetUp();
        ASSERT_TRUE(dados.isValid());
        usuario = std::make_unique<PastaDoUsuario>(dados.path());
    }
    void TearDown() override { usuario.reset(); }
    QTemporaryDir dados;
    std::unique_ptr<PastaDoUsuario> usuario;
};

// What a delivery's notes say, as the monthly and procurement runs give
// them: its text when all went well, when it never committed, and the
// beginning and the end of what is told of files not all put in place.
extern const AvisoDoAcerto kEntrega;

void escrevePendente(const QString& caminho, const QByteArray& bytes);
// The bytes of the file, or "<ausente>".
QByteArray lePendente(const QString& caminho);
// A settling that found nothing of its own: nothing told, put in place or
// removed.
void nadaAcertado(const Acerto& acerto);
// The number of a process that has ended.
qint64 processoMorto();
// The rows pending, as any start reads them.
int linhasPendentes(db::Connection& con);
// A temporary file as a dead process of this machine left it, named for the
// user whose data folder is in use (the machine's and the user's marks).
QString temporarioDeMorto(const QDir& pasta, const QString& destino, qint64 morto);
// The note of `temporario` as its run wrote it, in the data folder in use.
QString notaDe(const QString& temporario);
// A run of this user that committed its delivery and died before putting
// its file in place, as the data folder is named now: its temporary file
// (the machine's and the user's marks, a process that ended), its row and
// its note. Answers the temporary file.
QString deixaEntregaGravada(db::Connection& con, const QDir& saida, const AvisoDoAcerto& aviso,
                            const QString& destino = QStringLiteral("MES.XML"));
// The start of the user whose delivery deixaEntregaGravada left in `saida`:
// it puts the file in place, tells it once, and no row is left.
void acertaAEntregaDoUsuario(db::Connection& con, const QDir& saida);
// A later delivery of the file at `destino` by a run of this machine that
// ends well (the month generated again), on an attachment of its own to
// the database of `con`, as a run has: its record, its file in place.
void entregaPosterior(const db::Connection& con, const QString& destino, const QByteArray& bytes,
                      const AvisoDoAcerto& aviso = kEntrega);
// A row of an earlier version kept as not confirmed, for the file `nome`
// of `saida`: a later delivery of that file (entregaPosterior), then the
// start that tells once, in the general words, that it was replaced, and
// nothing after.
void substituidaPorEntregaPosterior(db::Connection& con, const QDir& saida, const QString& nome);
// The files of the notes' folder of the data folder in use.
QStringList notasNaPasta();

} // namespace voxa::test
