// The rules of the regular licitação file that need no database: how the
// stored texts of the licitação (state, judgement criterion, small-business
// benefit, modality), of its commission members, economic indices, appeals
// and convite bidders become the court's codes, and which minutes the
// judgement writes. Pure functions, table-tested.
#pragma once

#include "procurement/geracao/RegrasLicitacao.h"

#include <QDate>
#include <QString>

#include <optional>

namespace voxa::procurement::geracao::licitacao {

// SituacaoLicitacao and its description, from the state COMP and
// REGISTROPRECO: '3' homologated (10 with a price registration, else 11),
// '4' annulled 6, '5' deserted 2, '6' failed 1, '7' revoked 4, otherwise 3
// adjudicated.
struct Situacao {
    int codigo = 0;
    QString descricao;
    friend bool operator==(const Situacao&, const Situacao&) = default;
};
Situacao situacaoLicitacao(const QString& comp, const QString& registroPreco);

// TipoLicitacao of the judgement criterion DISCR7 (trimmed, lower-cased; a
// blank criterion counts as "menor preco unitario"); nothing for a
// criterion outside the list.
std::optional<int> tipoLicitacao(const QString& criterio);

// BeneficioLei1232006 of MICROEMPRESA: '0' 1, '1' 2, anything else 3.
int beneficioLei1232006(const QString& microEmpresa);

// The modality of LICIT and how its element is written: the element, the
// code ModalidadeLicitacao, whether NaturezaLicitacao is written, and the
// convite's bidder entries. Leilão and concurso are written as a
// concorrência (code "1"): the court's code of the Outras element is not
// known.
enum class Modalidade { Concorrencia, TomadaPrecos, Convite, PregaoEletronico, PregaoPresencial, RDC };
struct DescricaoModalidade {
    Modalidade modalidade = Modalidade::Concorrencia;
    const char* codigo = "1";
    bool natureza = false;
    bool convite = false;
    friend bool operator==(const DescricaoModalidade& a, const DescricaoModalidade& b) {
        return a.modalidade == b.modalidade && QLatin1String(a.codigo) == QLatin1String(b.codigo) &&
               a.natureza == b.natureza && a.convite == b.convite;
    }
};
std::optional<Modalidade> modalidadeDaLicitacao(const QString& licit);
const DescricaoModalidade& descricaoModalidade(Modalidade m);

// The commission member's role (CARGO), the nature of the office held
// (CARGOTP) and the commission's type (TIPO).
int atribuicaoIntegrante(const QString& cargo);
int naturezaCargoOcupado(const QString& cargoTipo);
int tipoComissaoLicitacao(const QString& tipo);

// The type of an economic index (TPINDICE); 8 "Outro" for any name outside
// the list.
int tipoIndiceEconomico(const QString& tipo);

// RecursoResultado of RESULTADO: "provido" 1, "desprovido" 2, nothing else.
std::optional<int> resultadoRecurso(const QString& resultado);

// The convite identification of PROLICS.IDENTIFIC: "1" invited and not
// participating, "2" invited and participating, "3" not invited and
// participating, empty for anything else.
QString identificacaoLicitante(const QString& identific);
// A convite bidder takes part when its identification is 2 or 3.
bool participaDoConvite(const QString& identificacao);

// One minute of the judgement: written as its Existe pair with the date, or
// as its NaoExiste text "N". `semData`: an Existe pair without its date (a
// failed check).
struct Ata {
    bool existe = false;
    QDate data;
    bool semData() const { return existe && !data.isValid(); }
    friend bool operator==(const Ata&, const Ata&) = default;
};
// The qualification minutes: JULGAMENTO_DOC_TCE "S" with its date.
Ata ataHabilitacao(const QString& flag, const QDate& data);
// The proposal minutes: none for a deserted licitação (SituacaoLicitacao
// 2), else the proposal delivery date.
Ata ataPropostas(int situacao, const QDate& dataEntrega);
// The judgement is written with phase inversion unless Lei13121 is "N".
bool julgamentoComInversao(const QString& lei13121);

// A designation act number: its text when made of one to eight digits.
enum class NumeroAto { Valido, Vazio, Alfanumerico };
NumeroAto numeroAto(const QString& texto);

} // namespace voxa::procurement::geracao::licitacao
