// The diário rows that several conta-corrente types read, fetched once.
//
// The bank, creditor and revenue types sum the same accounts' entries by
// different keys. A type whose description sets `leituraConjunta` (and has
// no joins) takes its rows from one plain statement over the accounts
// marked for any such type of the run (the run's entity, dated up to the
// month's end, every launch type), with the columns of every key and the
// NULL marks of every required column. Its
// opening and movement sums are then grouped and ordered in code, as the
// database would group and order them, and its required-detail rows are
// asked of the database only when a row of the type lacks one. The closing
// months' detail check keeps its own statement.
//
//   DiarioConjunto diario({1, 2, 3, 4, 5, 6, 18}); // the run's types
//   cc.diarioConjunto = &diario; // one run
//   const auto l = diario.linhasPara(cc, tipo, tx);
//   const SomasDoTipo s = somasDoTipo(*l, tipo, cc.periodo);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace voxa::monthly::contascorrentes {

struct ContextoCC;
struct DescricaoTipo;
struct PeriodoCC;

// One value of a key column. The database groups texts without their
// trailing blanks, puts NULL first and orders integers by their value.
struct ValorChave {
    QString texto; // as read; a null QString for NULL
    bool nulo = true;
    bool inteiro = false;
    qint64 numero = 0;
};
// The order of ORDER BY on two values of one column (negative, 0, positive).
int comparaValorChave(const ValorChave& a, const ValorChave& b);

// The rows of one reading, with each key column's values held once.
struct LinhasDiario {
    struct Conta {
        QString especific;
        bool detalha14 = true; // DETALHA_14 'S' or NULL
    };
    struct Linha {
        int conta = 0;
        qint64 data = 0; // Julian day of DATAE
        int ie = 0;
        Money debito, credito;
        quint64 nulos = 0; // bit i: obrigatorias[i] IS NULL
    };
    std::vector<int> tipos; // the types whose rows these are
    std::vector<Conta> contas;
    QStringList chaves;       // key expressions as selected
    QStringList obrigatorias; // required expressions, in the order of the bits
    // Per key expression: its distinct values; 0 is NULL.
    std::vector<std::vector<ValorChave>> valores;
    // Per key expression: the place of each value in the order of ORDER BY.
    std::vector<std::vector<int>> lugares;
    std::vector<Linha> linhas;
    std::vector<int> celulas; // row r, key k: celulas[r * chaves.size() + k]
};

// What a reading together asks for: the types' markers, key expressions and
// required expressions, each once (see sqlLeituraConjunta).
struct ColunasConjuntas {
    QStringList marcas, chaves, obrigatorias;
};
ColunasConjuntas colunasConjuntas(const std::vector<DescricaoTipo>& tipos);

// Reads the rows the types `tipos` (descriptions as the run adjusts them,
// none with joins) need.
std::shared_ptr<LinhasDiario> leLinhasDiario(const ContextoCC& cc, const std::vector<DescricaoTipo>& tipos,
                                             db::Transaction& tx);

// The rows of one run, read at the first type that needs them.
class DiarioConjunto {
public:
    // The type numbers the run generates.
    explicit DiarioConjunto(std::vector<int> tipos)
        : tipos_(std::move(tipos)) {}
    // The rows holding `t`'s and those of the run's later types that read
    // together with it; they are let go once each of those types has had
    // them.
    std::shared_ptr<const LinhasDiario> linhasPara(const ContextoCC& cc, const DescricaoTipo& t,
                                                   db::Transaction& tx);

private:
    std::vector<int> tipos_;
    std::vector<int> servidos_;
    std::shared_ptr<LinhasDiario> linhas_;
};

// Whether `t` can take its rows from a reading together.
bool leEmConjunto(const DescricaoTipo& t);

// What the sums statement of a type answers, computed from the rows.
struct SomasDoTipo {
    struct Par {
        Money credito, debito;
    };
    struct Grupo {
        QStringList chave;
        std::optional<Par> abertura, movimento;
    };
    std::vector<Grupo> grupos; // in the order of the key
    // Some row of the check's window lacks a required detail.
    bool faltaDetalhe = false;
};
SomasDoTipo somasDoTipo(const LinhasDiario& l, const DescricaoTipo& t, const PeriodoCC& periodo);

} // namespace voxa::monthly::contascorrentes
