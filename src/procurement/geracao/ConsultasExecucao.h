// The records of the execução file as the database holds them: each
// execução marked for sending with its licitação's object type, its
// liquidações and the people who received the object or checked the
// measurement. Read once, in the selection's transaction; the document and
// the rules work on these values only.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace voxa::procurement::geracao::execucao {

// One person of an execução (AJUSTE_EXEC_RESP).
struct ResponsavelExecucao {
    QString cpf; // as stored; the file takes its digits
    QString nome;
    QString cargo;
    QString areaTi; // AREATI: the person's answer for the IT section
};

// One liquidação of the execução (VIEWLIQ) with its empenho (DESPES).
struct LiquidacaoExecucao {
    int pkemp = 0;
    int numsub = 0;
    int empenho = 0;   // NEMPG
    QDate dataEmpenho; // the empenho's DATAE
    QDate data;        // the liquidação's DATAE
    Money valor;       // VADEM less ANULA, two decimals
};

// One execução (AJUSTE_AUDESP_EXECUCAO) with what its record writes. Texts
// are the columns as read (empty for null); the numbers the table keeps as
// text stay text until the rules read them.
struct LinhaExecucao {
    int id = 0;
    std::int64_t codigoAjuste = 0;
    QString proclic;    // the licitação's process number
    QString tipoObjeto; // CADLIC.TIPOOBJETOTCE, empty when null or without CADLIC row

    QString situacao;
    QDate dataEntrega;
    QString acordoCronograma, cronogramaMotivo, motivoAceitoAdm;
    QString obraParalisada, motivoObraParalisada;
    QString formaRecebimento;
    QDate formaRecebimentoDt;
    QString existeTermo, existeVistoria;
    QString inexecucao, inexecucaoMotivo, houveSancao;
    QString tipoEntrega, objetoImportado, respAreaTi;
    QString prestacaoServico, empresaContratada, empregadosEdital, controleServico;
    QString houveMedicao;
    int numeroMedicao = 0;
    QDate dataMedicao;
    Money percentualExecutado;
    QString supressaoObra;
    QString respObraContrato, prepostoObra, fiscalCrea;

    std::vector<LiquidacaoExecucao> liquidacoes;
    std::vector<ResponsavelExecucao> recebedores; // TIPORESP 'R'
    std::vector<ResponsavelExecucao> medicao;     // TIPORESP 'C'
};

// The execuções of `entidade` marked for sending (see sql::kExecucoes),
// each with its liquidações and people.
std::vector<LinhaExecucao> leExecucoes(db::Transaction& tx, int entidade);

} // namespace voxa::procurement::geracao::execucao
