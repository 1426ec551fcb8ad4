// The records of the execução file (see ConsultasExecucao.h).
#include "procurement/geracao/ConsultasExecucao.h"

#include "procurement/geracao/SqlExecucao.h"

namespace voxa::procurement::geracao::execucao {

namespace {

// Loads the execuções in two passes: first the main rows, then, for each row in memory, its
// liquidações and its people. The two helpers run a statement the caller has prepared, binding the
// parameters anew and copying the rows into a vector before they return, so the same statement can
// be run again for the next execução. Here the columns are read by position, so the order cpf,
// nome, cargo, areaTi has to match the SELECT.
std::vector<ResponsavelExecucao> leResponsaveis(db::Statement& st, const char* tipo, int id) {
    st.bind(0, QString::fromLatin1(tipo));
    st.bind(1, id);
    std::vector<ResponsavelExecucao> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back({rows.toString(0), rows.toString(1), rows.toString(2), rows.toString(3)});
    return r;
}

// The six columns are taken by position: 0 to 2 are the integers, 3 the empenho's date, 4 the
// liquidação's date and 5 the amount. A change in the SELECT's column order must be made here too,
// since two swapped dates would still read without complaint.
std::vector<LiquidacaoExecucao> leLiquidacoes(db::Statement& st, int id) {
    st.bind(0, id);
    std::vector<LiquidacaoExecucao> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back({.pkemp = rows.toInt(0),
                     .numsub = rows.toInt(1),
                     .empenho = rows.toInt(2),
                     .dataEmpenho = rows.toDate(3),
                     .data = rows.toDate(4),
                     .valor = rows.toMoney(5)});
    return r;
}

} // namespace

std::vector<LinhaExecucao> leExecucoes(db::Transaction& tx, int entidade) {
    std::vector<LinhaExecucao> r;
    {
        // The inner block ends this statement and its rows before the statements of the second
        // pass are opened.
        db::Statement st(tx, sql::kExecucoes);
        st.bind(0, entidade);
        for (auto rows = st.query(); rows.next();) {
            LinhaExecucao l;
            // The main query is wide, so its columns are read by name: their order in the SELECT
            // is free, but a renamed column must be renamed here.
            const auto texto = [&](const char* coluna) { return rows.toString(QLatin1String(coluna)); };
            const auto data = [&](const char* coluna) { return rows.toDate(QLatin1String(coluna)); };
            l.id = rows.toInt(QStringLiteral("ID"));
            l.codigoAjuste = rows.toInt64(QStringLiteral("CODAJUSTE"));
            l.proclic = texto("PROCLIC");
            l.tipoObjeto = texto("TIPOOBJETOTCE");
            l.situacao = texto("SITUACAO");
            l.dataEntrega = data("DATAENTREGA");
            l.acordoCronograma = texto("ACORDOCRONOGRAMA");
            l.cronogramaMotivo = texto("CRONOGRAMAMOTIVO");
            l.motivoAceitoAdm = texto("MOTIVOACEITOADM");
            l.obraParalisada = texto("OBRAPARALISADA");
            l.motivoObraParalisada = texto("MOTIVOOBRAPARALISADA");
            l.formaRecebimento = texto("FORMARECEBIMENTO");
            l.formaRecebimentoDt = data("FORMARECEBIMENTODT");
            l.existeTermo = texto("EXISTETERMOASSPARTE");
            l.existeVistoria = texto("EXISTEVISTORIA");
            l.inexecucao = texto("INEXECUCAOCONTRATO");
            l.inexecucaoMotivo = texto("INEXECUCAOMOTIVO");
            l.houveSancao = texto("HOUVESANCAO");
            l.tipoEntrega = texto("TIPOENTREGA");
            l.objetoImportado = texto("OBJETODEIMPORTADO");
            l.respAreaTi = texto("RESPAREATI");
            l.prestacaoServico = texto("PRESTACAOSERVICO");
            l.empresaContratada = texto("EMPRESACONTRATADA");
            l.empregadosEdital = texto("EMPREGADOSEDITAL");
            l.controleServico = texto("CONTROLESERVICO");
            l.houveMedicao = texto("HOUVEMEDICAO");
            l.numeroMedicao = rows.toInt(QStringLiteral("NUMEROMEDICAO"));
            l.dataMedicao = data("DATAMEDICAO");
            l.percentualExecutado = rows.toMoney(QStringLiteral("PERCEXECUTADO"));
            l.supressaoObra = texto("SUPRESSAOOBRA");
            l.respObraContrato = texto("RESPOBRACONTRATO");
            l.prepostoObra = texto("PREPOSTOOBRA");
            l.fiscalCrea = texto("FISCALCREA");
            // `l` is declared anew for each row, so moving it out leaves nothing behind for the
            // next one.
            r.push_back(std::move(l));
        }
    }
    // Both statements are created once, outside the loop, and run again with new parameters for
    // each execução.
    db::Statement liquidacoes(tx, sql::kLiquidacoesExecucao);
    db::Statement responsaveis(tx, sql::kResponsaveisExecucao);
    // By reference, as the lists are filled in the elements of `r` themselves; `r` no longer grows
    // at this point.
    for (LinhaExecucao& l : r) {
        l.liquidacoes = leLiquidacoes(liquidacoes, l.id);
        // One statement serves both groups of people, told apart by the type bound first. With
        // three execuções it runs six times, "R" then "C" for each, and the liquidações statement
        // three times.
        l.recebedores = leResponsaveis(responsaveis, "R", l.id);
        l.medicao = leResponsaveis(responsaveis, "C", l.id);
    }
    return r;
}

} // namespace voxa::procurement::geracao::execucao
