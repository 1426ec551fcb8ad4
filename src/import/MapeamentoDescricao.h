// The one description of what the import takes from each record of an
// AUDESP monthly file: for every record kind (the nine cadastros, the
// monthly balances, the conta-corrente types by number) the elements it
// knows, where they may stand (a parent element, or any parent but one),
// the column they fill and the form the value takes on the way. The record
// mapping (MapeamentoTabela.h) reads nothing else; a conta-corrente type
// takes its staging table from its entry in TiposContaCorrente.h.
//
// Element names are written as the court's layouts qualify them, upper
// case: "GEN:NUMERO" is Numero of the generico namespace, "AUX:NUMERO" of
// the auxiliar one, "FONTERECURSOS" an element of the record's own
// namespace. They are recognised by namespace and local name, whatever
// prefix a file binds.
#pragma once

#include "layouts/monthly/TiposContaCorrente.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <libxml/xmlstring.h>

#include <cstdint>
#include <span>
#include <vector>

namespace voxa::importacao {

enum class Familia : std::uint8_t { Cadastro, Saldo, ContaCorrente };

// How the element's text reaches its column.
enum class Forma : std::uint8_t {
    Texto,            // as written
    Corte255,         // its first 255 characters
    Conta,            // an accounting account: its first 18 characters
    Inteiro,          // a whole number
    DoisDigitos,      // a number rounded to a whole one (the month of a forecast)
    QuatroDigitos,    // a number rounded to a whole one, written with four digits ("0012")
    DoisDigitosTexto, // a whole number written with two digits, as the run stages it ("04")
    Dinheiro,         // an exact decimal amount
    Aplicacao,        // a código de aplicação normalised by RETORNA_APLICACAO
    Atributo,         // the element's Tipo attribute (not its text)
    FixoFundebN,      // FIXO, and FUNDEB := "N"
    FixoFundebS,      // FIXO, and FUNDEB := "S"
    ContaCorrente,    // the account of a conta-corrente (previous-exercise correlation)
    Movimento,        // a movement amount, changing sides when the account's origin is inverted
    Natureza, // a nature "D" or "C" in either case (else the record is refused), inverted with the origin
    Orgao,    // ORGAO, copied to ENTIDADE_AUDESP
    ClassificacaoR, // a revenue classification, recoded in the 2017 previous-exercise load
};

enum class Espaco : std::uint8_t { Registro, Generico, Auxiliar };

// Where the element must stand.
enum class Lugar : std::uint8_t { Qualquer, SobPai, ForaDoPai };

struct Regra {
    Familia familia;
    const char* registro; // cadastros: the record element, upper case; otherwise nullptr
    std::uint64_t tipos;  // contas correntes: bit n for type n
    const char* elemento; // qualified name, upper case; nullptr: any element (attributes)
    Lugar lugar;
    const char* pai;    // qualified name of the parent for SobPai / ForaDoPai
    const char* coluna; // column of the staging row (balances: a field of the row)
    Forma forma;
    int desde = 0; // applies only when the database's exercise is this year or later
};

// Every rule, cadastros first, then the balances, then the contas correntes.
std::span<const Regra> regrasDeMapeamento();

// A name of the table split into its namespace and upper-case local name.
struct NomeQualificado {
    Espaco espaco = Espaco::Registro;
    QString local; // empty: any
};
NomeQualificado nomeQualificado(const char* nome);

// The rules of one record kind, with their names split, ready to match.
struct RegraPronta {
    const Regra* regra;
    NomeQualificado elemento;
    NomeQualificado pai;
    QString coluna;
};
using RegrasDoRegistro = QVector<RegraPronta>;

// A cadastre record: its element (upper case), staging table and the text
// the wait window shows while its records load.
struct RegistroCadastro {
    const char* registro;    // "CODIGOAPLICACAO"
    const char* tabela;      // "ADP_CAD_APLICACAO"
    const char* textoEspera; // "Código de Aplicação..." (UTF-8)
};

// The nine cadastre records, upper case, in the order of their deletion.
std::span<const char* const> registrosCadastro();
// The staging table of a cadastre record ("CODIGOAPLICACAO" -> ADP_CAD_APLICACAO); "" when unknown.
QString tabelaCadastro(const QString& registro);
// The cadastre record an element of ListaCadastros is, by its name compared
// without regard to case; nullptr for none.
const RegistroCadastro* cadastroDoElemento(const xmlChar* nome);
// The conta-corrente type whose records an element of that name holds: the
// type's element, alone or with the "_14" of the final closing's files (the
// writer adds it to these names wherever they stand, so also to the organs
// inside the types 33 and 34), compared without regard to case; nullptr for none.
const TipoContaCorrente* tipoDoElemento(const xmlChar* nome);
// The text the wait window shows while the records of a conta-corrente type
// load ("Disponib. Financeira...", UTF-8); nullptr for type 2, which leaves
// the text as it was.
const char* textoEsperaDoTipo(int tipo);

const RegrasDoRegistro& regrasDoCadastro(const QString& registro);
const RegrasDoRegistro& regrasDoSaldo();
const RegrasDoRegistro& regrasDoTipo(int tipo);

// Every staging table the mapping writes, with every column it may fill
// (the walk's key columns included): the cadastre tables, the balance table
// and the table of each conta-corrente type.
struct ColunasDaTabela {
    QString tabela;
    QStringList colunas;
};
std::vector<ColunasDaTabela> colunasDasTabelas();
// The columns of a staged monthly balance, in the order they are inserted.
const QStringList& colunasDoSaldo();

// Whether bit `tipo` is set.
constexpr bool temTipo(std::uint64_t tipos, int tipo) {
    return tipo > 0 && tipo < 64 && (tipos >> tipo) & 1U;
}

} // namespace voxa::importacao
