// The ajuste file "AUDESP4_0_AJUSTE_" + instrument + ".XML": the ajustes that
// follow a licitação already sent to the court. Row 5 of the check list
// ("CONTRATO") writes the contracts of the ajustes chosen, with their items,
// empenhos, guarantee, penal clauses, manager, dates, publications and the
// signers of both sides; row 6 ("EMPENHO") writes, per licitação, the notas
// de empenho that stand in place of a contract. One generator serves both:
// the instrument is the row's variant. It follows the common frame
// (Moldura.h); statements in SqlAjuste.h, rules in RegrasAjuste.h, the
// filling of the document and its checks in DocumentoAjuste.h.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "procurement/geracao/ContextoLicitacao.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao {

struct DescricaoGerador;

namespace ajuste {

// A signer of a contract or empenho (CPFCONTRATOS).
struct Signatario {
    QString cpf, nome, emailProfissional, emailPessoal, assinouContrato;
};

// A publication of a contract's extract.
struct Publicacao {
    QString veiculo; // VEICPUB, a number as text
    QDate data;
    QString descricao, oficial;
};

// An empenho sent with its contract's ajuste.
struct EmpenhoContrato {
    int pkemp = 0;
    int numero = 0; // NEMPG
    QDate data;     // DATAE
    Money valor;    // VADEM less ANULA, two decimals
};

// The item numbers of a contract's or empenho's items in the licitação; an
// item that is not one of the licitação's is nothing.
using ItensLicitacao = std::vector<std::optional<int>>;

struct Contrato {
    QString codigo, numero, ano;
    Money valor;
    QString objeto;
    QString tipoFornecedor; // DESFOR.CODTIP
    QString documento, nome;
    QString clausulasFinanceira, elemento;
    QString exigeGarantia;
    std::optional<Money> valorGarantia, percentualGarantia;
    QString clausulasGarantia;
    QString exigeClausulasPenais, clausulasPenais;
    QString gestorCpf, gestorCargo;
    QDate inicioVigencia, fimVigencia, assinatura;
    ItensLicitacao itens;
    int bens = 0, servicos = 0;
    std::vector<EmpenhoContrato> empenhos;
    std::vector<Publicacao> publicacoes;
    std::vector<Signatario> contratantes, contratados;
};

// A contract ajuste chosen for sending.
struct AjusteContrato {
    int nlicitacao = 0;
    QString proclic, codtce;
    std::int64_t codajuste = 0;
    std::vector<Contrato> contratos;
};

// An empenho that is the instrument of its ajuste.
struct NotaEmpenho {
    std::int64_t codajuste = 0;
    int pkemp = 0;
    QString tipoFornecedor; // DESFOR.AUDESP_TIPO
    QString documento, nome;
    int numero = 0;
    QDate data;
    Money valor;
    bool julgamentoGlobal = false, itemSemLote = false;
    ItensLicitacao itens; // read only when the licitação is not global
    std::optional<Signatario> contratante, contratado;
};

// A licitação with empenho ajustes chosen for sending.
struct LicitacaoEmpenhos {
    int nlicitacao = 0;
    QString proclic, codtce;
    std::vector<NotaEmpenho> notas;
};

// The records of the entity the two files take, each with everything the
// file writes of it.
std::vector<AjusteContrato> leAjustesContrato(db::Transaction& tx, int entidade);
std::vector<LicitacaoEmpenhos> leAjustesEmpenho(db::Transaction& tx, int entidade);

} // namespace ajuste

// Writes the file of the row's instrument (DescricaoGerador::variante,
// "CONTRATO" or "EMPENHO") for the run's entity, and marks what it wrote as
// sent: the ajustes (ENVIOU "S", DTENVIO) and their empenhos (ENVIOU_TCE
// "S", DTENVIO_TCE, ENVIO_TIPO_TCE "C" with a contract, "E" by empenho).
void GeraXMLAjuste(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                   const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
