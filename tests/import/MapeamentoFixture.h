// A staging database for the record mapping's tests: the main schema with
// entities 10 (AUDESP code 123) and 20 (777), a correlation kept in memory,
// a load of a document through the walk and the mapping in one transaction,
// and the staged rows read back as text by column.
#pragma once

#include "ImportacaoFakes.h"
#include "TestDatabase.h"
#include "import/MapeamentoTabela.h"

#include <QHash>
#include <QMap>

#include <gtest/gtest.h>

namespace voxa::importacao::test {

// Previous account -> (current account, origin inverted).
class CorrelacaoFixa : public CorrelacaoImportacao {
public:
    QHash<QString, std::pair<QString, bool>> linhas;
    QStringList perguntas; // every question asked, in order

    QString contaAtual(const QString& conta) override {
        perguntas << QStringLiteral("conta ") + conta;
        const auto it = linhas.constFind(conta);
        return it == linhas.constEnd() ? conta : it->first;
    }
    bool inverteOrigem(const QString& conta) override {
        perguntas << QStringLiteral("inverte ") + conta;
        const auto it = linhas.constFind(conta);
        return it != linhas.constEnd() && it->second;
    }
};

// A staged row: its non-null columns (CODIGO, numbered by the database, left
// out) as text, blanks of CHAR columns trimmed.
using Linha = QMap<QString, QString>;

class MapeamentoFixture : public ::testing::Test {
public:
    MapeamentoFixture();

    // Walks the document into the staging tables in one transaction,
    // committed when the walk ends well. Answers the failure's message, or
    // "" on success.
    QString carrega(const QByteArray& xml, const EscolhaImportacao& escolha);
    // The rows of a staging table in the order they were staged.
    QList<Linha> linhas(const QString& tabela, const QString& ordem = QStringLiteral("CODIGO"));
    QList<Linha> linhas(db::Transaction& t, const QString& tabela, const QString& ordem = QStringLiteral("CODIGO"));

    voxa::test::TestDatabase base;
    CorrelacaoFixa correlacao;
};

// The text of a file under tests/data/import/mapeamento.
QByteArray arquivoDeTeste(const QString& nome);

} // namespace voxa::importacao::test
