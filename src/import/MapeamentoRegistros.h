// What the document walk (PercursoImportacao.h) hands its records to and
// asks of the database. The record mapping implements MapeamentoRegistros
// (one staged row per record, inside the load run's transaction);
// ConsultaImportacao answers the walk's look-ups. The walk itself opens no
// transaction and writes nothing: a stop is an exception, so the run's
// transaction guard rolls back everything staged.
#pragma once

#include "core/base/Money.h"
#include "layouts/monthly/TiposContaCorrente.h"

#include <QString>
#include <QStringList>

#include <libxml/tree.h>

#include <optional>
#include <stdexcept>

namespace voxa::importacao {

// The columns the walk sets on every staged row of the cadastros and the
// contas correntes (the mapping fills the rest from the record).
struct ColunasDoPercurso {
    int entidadeVoxa = 0;   // ENTIDADE_VOXA
    int entidadeAudesp = 0; // ENTIDADE_AUDESP (cadastros only: contas correntes take the record's own)
    QString mes;            // MES, "01" to "14"
    QString exerc;          // EXERC, the file's exercise
    int codigo = 0;         // CODIGO
};

// One row of the monthly balances, filled by the mapping over the parts of
// one MovimentoMensal element (CodigoContabil, then MovimentoContabil).
struct LinhaSaldo {
    QString balco; // the account, also looked up in the previous exercise's chart
    std::optional<Money> saldoInicial, credito, debito, saldoFinal;
    QString nati, natf;     // natures "D" or "C" (upper case)
    int entidadeAudesp = 0; // from the record's EntidadeCtb
    int linha = 0;          // the line of its MovimentoMensal in the file

    // The elements whose values the row lacks (none: complete).
    QStringList faltantes() const {
        QStringList f;
        const auto falta = [&f](bool ausente, const char* elemento) {
            if (ausente) f << QString::fromLatin1(elemento);
        };
        falta(balco.isEmpty(), "ContaContabil");
        falta(!saldoInicial, "SaldoInicial");
        falta(nati.isEmpty(), "NatInicial");
        falta(!credito, "MovimentoCredito");
        falta(!debito, "MovimentoDebito");
        falta(!saldoFinal, "SaldoFinal");
        falta(natf.isEmpty(), "NatFinal");
        return f;
    }
};

// A record the mapping cannot stage (a value its column does not take, such
// as a nature other than D or C): the load names it in an error line, goes
// on to name the others, and rolls back. A value the whole file depends on
// is a stop (FalhaImportacao) instead.
class RegistroRecusado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MapeamentoRegistros {
public:
    virtual ~MapeamentoRegistros() = default;

    // Deletes the earlier load of the chosen entity, month, kind and exercise
    // (with its DESCRITOR record). Called once, after the root is accepted
    // and before the header is read.
    virtual void apagaCargaAnterior() = 0;

    // Maps a record of ListaCadastros (`registro` names its kind, upper
    // case, e.g. "CODIGOAPLICACAO") into a row with the walk's columns and
    // stages it.
    virtual void cadastro(const xmlNode* registro, const QString& nomeRegistro,
                          const ColunasDoPercurso& colunas) = 0;

    // Maps a conta-corrente record into a pending row of its type's table with
    // the walk's columns and answers the row's ENTIDADE_AUDESP (read from the
    // record). The walk then either stages or drops the pending row.
    virtual int contaCorrente(const xmlNode* registro, const TipoContaCorrente& tipo,
                              const ColunasDoPercurso& colunas) = 0;
    virtual void gravaContaCorrente() = 0;
    virtual void descartaContaCorrente() = 0;

    // Maps one child of a MovimentoMensal into the current balance row.
    virtual void saldo(const xmlNode* filho, LinhaSaldo& linha) = 0;
    // Stages a complete balance row (balances of nature "C" already negated)
    // under UG `ug` and month `mes` ("01" to "14").
    virtual void gravaSaldo(const LinhaSaldo& linha, int ug, const QString& mes) = 0;

    // A record the walk found it cannot stage (a balance without all its
    // values), and why: nothing is staged for it; the load names it and
    // rolls back.
    virtual void registroInvalido(const xmlNode* registro, const QString& motivo) = 0;
};

class ConsultaImportacao {
public:
    virtual ~ConsultaImportacao() = default;

    // The entity (TABEMPRESA.EMPRESA) with that AUDESP code, the lowest code
    // when several share it; nothing when none has it.
    virtual std::optional<int> entidadePorCodigoAudesp(int codigoAudesp) = 0;
    // The AUDESP code of an entity (0 when it has none).
    virtual int codigoAudespDaEntidade(int entidade) = 0;
    // Whether the account is synthetic in the previous exercise's chart
    // (plano_tce); nothing when the account is not in it.
    virtual std::optional<bool> contaSinteticaAnterior(const QString& conta) = 0;
};

} // namespace voxa::importacao
