// A recording record mapping and a small entity table for the walk's tests:
// every call the walk makes is kept as one line of text, in order. A
// mapping that writes real rows, for the load run's tests.
#pragma once

#include "core/db/Firebird.h"
#include "core/xmlload/SafeXml.h"
#include "core/xmlload/XmlStream.h"
#include "import/MapeamentoRegistros.h"
#include "import/TipoImportacao.h"

#include <functional>
#include <stdexcept>

#include <QMap>
#include <QStringList>

namespace voxa::importacao::test {

// Two lists are kept so that a test can tell what the walk asked for from what it ended up
// storing. A conta corrente enters chamadas as soon as it is read, but reaches gravados only
// through gravaContaCorrente(). Cadastros and balances have no such second step and enter both
// lists at once. The tests compare these lines as text, so a change of wording or spacing changes
// expected results.
class MapeamentoGravador : public MapeamentoRegistros {
public:
    QStringList chamadas; // every call
    QStringList gravados; // staged rows only
    // Filled while the record is being read, so the text of a conta corrente that is later
    // discarded stays here.
    QStringList textos;   // own text of the records' Historico elements

    void apagaCargaAnterior() override { chamadas << QStringLiteral("apaga"); }

    void cadastro(const xmlNode* r, const QString& nome, const ColunasDoPercurso& c) override {
        const QString linha = QStringLiteral("cadastro %1 %2").arg(nome, descreve(c));
        chamadas << linha;
        gravados << linha;
        guardaHistorico(r);
    }

    // Reads the record without storing it: the line waits in pendente_ until the walk decides, and
    // the returned entity is what it can decide on.
    int contaCorrente(const xmlNode* r, const TipoContaCorrente& tipo, const ColunasDoPercurso& c) override {
        pendente_ = QStringLiteral("cc %1 %2").arg(tipo.numero).arg(descreve(c));
        chamadas << pendente_;
        guardaHistorico(r);
        // Looks at direct children and stops at the first EntidadeCtb. Text that is not a whole
        // number gives 0, the same answer as a record without the element.
        for (const xmlNode* f = r->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlload::localName(f) == QLatin1String("EntidadeCtb"))
                return xmlload::ownText(f).toInt();
        return 0;
    }
    // Relies on a contaCorrente() call just before it. pendente_ is not cleared, so a second call
    // would store the same line again.
    void gravaContaCorrente() override {
        chamadas << QStringLiteral("grava");
        gravados << pendente_;
    }
    void descartaContaCorrente() override { chamadas << QStringLiteral("descarta"); }

    // Balance children: CodigoContabil gives the account and the entity,
    // MovimentoContabil the amounts and natures (whole units).
    void saldo(const xmlNode* filho, LinhaSaldo& l) override {
        // The name of the balance child goes into the line, so a test sees in which order the
        // children of one balance were handed over.
        chamadas << QStringLiteral("saldo ") + xmlload::localName(filho);
        // Only the fields whose element is present are assigned. Successive calls with the same
        // LinhaSaldo therefore complete one another, and an element that comes twice leaves its
        // later value.
        for (const xmlNode* f = filho->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            const QString n = xmlload::localName(f);
            const QString v = xmlload::ownText(f);
            if (n == QLatin1String("ContaContabil")) l.balco = v;
            if (n == QLatin1String("EntidadeCtb")) l.entidadeAudesp = v.toInt();
            // toInt() takes whole numbers only: "12" gives 12 units, while "12.50" does not parse
            // and gives 0. Test files read through this mapping need amounts without decimals.
            if (n == QLatin1String("SaldoInicial")) l.saldoInicial = Money::fromUnits(v.toInt());
            if (n == QLatin1String("MovimentoCredito")) l.credito = Money::fromUnits(v.toInt());
            if (n == QLatin1String("MovimentoDebito")) l.debito = Money::fromUnits(v.toInt());
            if (n == QLatin1String("SaldoFinal")) l.saldoFinal = Money::fromUnits(v.toInt());
            if (n == QLatin1String("NatInicial")) l.nati = v;
            if (n == QLatin1String("NatFinal")) l.natf = v;
        }
    }
    // Records the refusal and returns, so the walk can carry on to the next record;
    // MapeamentoBanco throws at the same point.
    void registroInvalido(const xmlNode* r, const QString& motivo) override {
        chamadas << QStringLiteral("invalido %1 linha %2: %3")
                        .arg(xmlload::localName(r))
                        .arg(xmlload::lineOf(r))
                        .arg(motivo);
    }
    // Both balances are dereferenced without a check, so they must have been set by saldo() before
    // this call. Credit and debit are left out of the line.
    void gravaSaldo(const LinhaSaldo& l, int ug, const QString& mes) override {
        const QString linha = QStringLiteral("saldo %1 ug=%2 mes=%3 si=%4 sf=%5")
                                  .arg(l.balco)
                                  .arg(ug)
                                  .arg(mes)
                                  .arg(l.saldoInicial->raw() / 10000)
                                  .arg(l.saldoFinal->raw() / 10000);
        chamadas << linha;
        gravados << linha;
    }

private:
    // Month and exercise go through one arg() call, which fills %3 and %4 together; a percent sign
    // inside the first text is thus not taken for a marker.
    static QString descreve(const ColunasDoPercurso& c) {
        return QStringLiteral("voxa=%1 audesp=%2 mes=%3 exerc=%4")
            .arg(c.entidadeVoxa)
            .arg(c.entidadeAudesp)
            .arg(c.mes, c.exerc);
    }
    // Adds one entry for each direct Historico child, even an empty one, and nothing for a record
    // without any. Positions in textos therefore need not match record positions.
    void guardaHistorico(const xmlNode* r) {
        for (const xmlNode* f = r->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlload::localName(f) == QLatin1String("Historico"))
                textos << xmlload::ownText(f);
    }
    // The line of the last conta corrente read. Discarding leaves it in place, and the next
    // contaCorrente() overwrites it.
    QString pendente_;
};

// Entities: 10 has AUDESP code 123, 20 has 777; account "S1" is synthetic in
// the previous exercise's chart, "A1" analytic, others are not in it.
class ConsultaFixa : public ConsultaImportacao {
public:
    // Keyed by entity, with the AUDESP code as value. It is public and mutable, so a test can set
    // up other entities before the walk.
    QMap<int, int> audespPorEntidade{{10, 123}, {20, 777}};

    std::optional<int> entidadePorCodigoAudesp(int codigo) override {
        // The map is searched by value: 777 gives entity 20. QMap iterates in key order, so if two
        // entities shared a code the lower one would be found.
        for (auto it = audespPorEntidade.cbegin(); it != audespPorEntidade.cend(); ++it)
            if (it.value() == codigo) return it.key();
        return std::nullopt;
    }
    // An entity that is not in the map gives 0, the default value of an int, not an error.
    int codigoAudespDaEntidade(int entidade) override { return audespPorEntidade.value(entidade); }
    std::optional<bool> contaSinteticaAnterior(const QString& conta) override {
        if (conta == QLatin1String("S1")) return true;
        if (conta == QLatin1String("A1")) return false;
        // Having no value differs from false: the account is missing from the chart, as opposed to
        // present and analytic.
        return std::nullopt;
    }
};

// Writes each record as a real row inside the run's transaction: contas
// correntes into their type's table (CONTACONTABIL from the record's
// ContaContabil: more than 18 characters fails at the database, as a real
// bad row does), cadastros into ADP_CAD_GENERICA (NOME from Historico),
// balances into CONPLA_TCE_MES. `depois` runs after every row written.
class MapeamentoBanco : public MapeamentoRegistros {
public:
    // Keeps a reference, so the transaction must outlive the mapping. Nothing here commits or
    // rolls back; that stays with the transaction's owner.
    explicit MapeamentoBanco(db::Transaction& tx)
        : tx_(tx) {}

    // Optional: an empty function is skipped. It runs once execute() has returned, so the row is
    // already in the transaction, and an exception thrown here leaves through the mapping to the
    // walk.
    std::function<void()> depois;
    // Counts the requests to clear the earlier load; no row is deleted.
    int apagas = 0;

    void apagaCargaAnterior() override { ++apagas; }

    // The record's name is ignored: cadastros of all kinds land in the one table.
    void cadastro(const xmlNode* r, const QString&, const ColunasDoPercurso& c) override {
        tx_.execute(QStringLiteral(
                        "INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, "
                        "NOME) VALUES (0, ?, ?, ?, ?, ?)"),
                    {c.entidadeVoxa, c.entidadeAudesp, c.mes, c.exerc, filho(r, "Historico")});
        if (depois) depois();
    }

    int contaCorrente(const xmlNode* r, const TipoContaCorrente& tipo, const ColunasDoPercurso& c) override {
        // Copies what the insert will need, because the row is written later, if at all, from
        // gravaContaCorrente(), which is not given the record.
        pendente_ = {QString::fromLatin1(tipo.tabela), c, filho(r, "ContaContabil"),
                     filho(r, "EntidadeCtb").toInt()};
        return pendente_.entidade;
    }
    void gravaContaCorrente() override {
        // The table name is joined into the text because SQL takes no parameter there; it comes
        // from the type's description, while the record's values are bound. ENTIDADE_AUDESP takes
        // the record's own EntidadeCtb, not the walk's column.
        tx_.execute(QStringLiteral("INSERT INTO ") + pendente_.tabela +
                        QStringLiteral(" (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL) "
                                       "VALUES (0, ?, ?, ?, ?, ?)"),
                    {pendente_.colunas.entidadeVoxa, pendente_.entidade, pendente_.colunas.mes,
                     pendente_.colunas.exerc, pendente_.conta});
        if (depois) depois();
    }
    // Nothing to undo, since contaCorrente() has written no row yet.
    void descartaContaCorrente() override {}

    void saldo(const xmlNode* f, LinhaSaldo& l) override {
        for (const xmlNode* n = f->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            const QString nome = xmlload::localName(n);
            const QString v = xmlload::ownText(n);
            if (nome == QLatin1String("ContaContabil")) l.balco = v;
            if (nome == QLatin1String("EntidadeCtb")) l.entidadeAudesp = v.toInt();
            if (nome == QLatin1String("SaldoInicial")) l.saldoInicial = Money::fromUnits(v.toInt());
            if (nome == QLatin1String("MovimentoCredito")) l.credito = Money::fromUnits(v.toInt());
            if (nome == QLatin1String("MovimentoDebito")) l.debito = Money::fromUnits(v.toInt());
            if (nome == QLatin1String("SaldoFinal")) l.saldoFinal = Money::fromUnits(v.toInt());
            if (nome == QLatin1String("NatInicial")) l.nati = v;
            if (nome == QLatin1String("NatFinal")) l.natf = v;
        }
    }
    // Throws to the caller, so an invalid record is not passed over silently here.
    void registroInvalido(const xmlNode*, const QString& motivo) override {
        throw RegistroRecusado(motivo.toStdString());
    }
    void gravaSaldo(const LinhaSaldo& l, int ug, const QString& mes) override {
        // All four amounts are dereferenced and must be set by then. The month is stored as a
        // number, "03" becoming 3, and the natures are not written, so amounts keep the sign they
        // have in the line.
        tx_.execute(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                                   "SALDO_FINAL) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {mes.toInt(), ug, l.balco, *l.saldoInicial, *l.credito, *l.debito, *l.saldoFinal});
        if (depois) depois();
    }

private:
    // Text of the first direct child with that local name. A missing child gives a null string,
    // which toInt() turns into 0 for the entity.
    static QString filho(const xmlNode* r, const char* nome) {
        for (const xmlNode* f = r->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlload::localName(f) == QLatin1String(nome))
                return xmlload::ownText(f);
        return {};
    }
    struct Pendente {
        QString tabela;
        ColunasDoPercurso colunas;
        QString conta;
        int entidade = 0;
    };
    db::Transaction& tx_;
    Pendente pendente_;
};

// A record mapping that knows no record: every record fails as unknown, so
// a load through it is refused and rolled back, never half applied.
class MapeamentoDesconhecido : public MapeamentoRegistros {
public:
    void apagaCargaAnterior() override {}
    void cadastro(const xmlNode*, const QString&, const ColunasDoPercurso&) override { desconhecido(); }
    int contaCorrente(const xmlNode*, const TipoContaCorrente&, const ColunasDoPercurso&) override {
        // No return is needed after this call because desconhecido() is marked noreturn.
        desconhecido();
    }
    void gravaContaCorrente() override {}
    void descartaContaCorrente() override {}
    void saldo(const xmlNode*, LinhaSaldo&) override { desconhecido(); }
    void gravaSaldo(const LinhaSaldo&, int, const QString&) override { desconhecido(); }
    // Even the report of an invalid record throws, so no path through this class turns a record
    // into a mere note.
    void registroInvalido(const xmlNode*, const QString&) override { desconhecido(); }

private:
    [[noreturn]] static void desconhecido() {
        throw std::runtime_error("registro não reconhecido (sem mapeamento de registros)");
    }
};

// The AUDESP namespaces' common start ("...xml/" + "dadoscontabeis", "generico"...).
inline const QByteArray kNsAudesp = "http://www.tce.sp.gov.br/audesp/xml/";

// A choice of entity 10 (AUDESP 123) for a kind, month and exercise.
inline EscolhaImportacao escolhaDe(TipoImportacao tipo, int mes, int exercicio = 2024,
                                   bool anterior = false) {
    EscolhaImportacao e;
    e.tipo = tipo;
    e.mes = mes;
    e.exercicio = exercicio;
    e.exercicioAnterior = anterior;
    // Has to agree with ConsultaFixa, which gives entity 10 the code 123 that the test files
    // carry.
    e.entidade = 10;
    return e;
}

} // namespace voxa::importacao::test
