// One amendment as the termo aditivo file holds it: the record read from the
// database (with its empenhos, the contract's amendment publications and the
// signers of both sides) and the filling of its ns3:ArrayTermoAditivo, which
// answers the checks that failed, in the order of the elements. A failed
// check writes a placeholder ("0", 0, "0001-01-01") so the record is still
// complete; such a document is never registered nor written.
#pragma once

#include "core/base/Money.h"
#include "layouts/procurement/TermoAditivo.h"
#include "procurement/geracao/RegrasTermoAditivo.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao::aditivo {

struct EmpenhoTermo {
    int pkemp = 0;
    int numero = 0; // NEMPG
    QDate data;     // DATAE
    Money valor;    // VADEM less ANULA, two decimals
};

struct PublicacaoTermo {
    QString veiculo; // VEICPUB: the court's code of the medium
    QDate data;      // DTPUB
    QString descricao;
    QString oficial; // PUBVEIOFICIAL
};

struct AssinanteTermo {
    QString cpf; // as stored; the file takes its digits
    QString nome;
    QString emailProfissional;
    QString emailPessoal;
    QString assinou; // ASSINATURA
};

struct TermoAditivo {
    QString contrato;
    QString termo;
    QDate data; // DTLAN: the signature date and the year of the amendment
    std::int64_t codigoAjuste = 0;
    QString codigoTce; // CODTCE as stored; blank when the amendment has none
    Money valor;       // VALOR, 0 when empty
    QString descricao;
    std::optional<int> tipo; // TIPO_TCE
    QString tipoOutros;      // TIPOHIST, "Outros" when NULL
    QString justificativa;
    QDate inicioVigencia;
    QDate fimVigencia;
    QString possuiGarantia;
    QString possuiAutorizacao;
    QDate dataAutorizacao;
    std::vector<EmpenhoTermo> empenhos;
    std::vector<PublicacaoTermo> publicacoes;
    std::vector<AssinanteTermo> contratantes; // side 'E'
    std::vector<AssinanteTermo> contratados;  // side 'F'
};

// The type of the court's list for "other" amendments, written with its own
// description ("14" and the text).
inline constexpr int kTipoOutros = 99;

// Fills `item` (a new ns3:ArrayTermoAditivo) from the amendment, with the
// court code `codigo` the run gave or kept (0 when its stored code failed),
// and answers the checks that failed.
std::vector<FalhaTermo> preencheTermo(const layouts::procurement::termoaditivo::TXMLArrayTermoAditivo_t& item,
                                      const TermoAditivo& t, std::int64_t codigo);

} // namespace voxa::procurement::geracao::aditivo
