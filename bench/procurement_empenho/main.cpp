// Benchmark of the empenho file: N empenhos com contrato marked for sending
// (default 20,000) in a database made from the schema scripts. The project
// runs the file through the generator frame (selection, document,
// registration of the send and the save coupled to it); the reference does
// the same work by hand at its physical limit: fbclient alone fetching the
// same selection and reading its fields from the message buffer, the
// markers set by one set-based update in the same transaction, and a
// hand-written writer of the byte-identical file (banner, CR LF, temporary
// file, fsync, rename) before the commit. Both run alternately
// three times on markers reset between runs; the report gives each run, the
// ratio project / reference and the peak memory.
//
//   voxa_bench_procurement_empenho [empenhos]
#include "AlternatingRuns.h"
#include "GeracaoContraAMao.h"
#include "LeituraBruta.h"
#include "SaidaManual.h"
#include "core/base/Dialogs.h"
#include "core/db/Schema.h"
#include "core/writer/SalvaArquivoXml.h"
#include "procurement/geracao/Empenho.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
namespace geracao = voxa::procurement::geracao;

namespace {

// One licitação, ajuste and contract sent; N empenhos of the contract marked 'X'.
void preencheBanco(db::Connection& con, int empenhos) {
    con.executeScript(uR"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 123, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESFOR (CODIF, NOME) VALUES (5, 'FORNECEDOR LTDA');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (100, 100, 1, 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200015, 100, 'C', 'S');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0001/17', 1, 6200015);
)SQL"_s);
    db::Transaction tx(con);
    db::Statement st(
        tx, u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO) "
            "VALUES (?, ?, 10, ?, ?, 0, 5, 100, '0001/17')"_s);
    for (int i = 1; i <= empenhos; ++i) {
        st.bindAll(
            {i, i, QDate(2017, 1, 1).addDays(i % 300), Money::fromScaled(10000 + (i * 37) % 99999, 2)});
        st.execute();
    }
    tx.commit();
}

void marcaParaEnvio(db::Connection& con) {
    db::Transaction tx(con);
    tx.execute(u"UPDATE DESPES SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL"_s);
    tx.commit();
}

// --- the reference -------------------------------------------------------------------

using bench::Saida;

std::string dinheiro(const Money& m) {
    return m.toString(2).toStdString();
}

// The selection of the entity 1, written in.
QByteArray selecaoBruta() {
    QByteArray sql(geracao::sql::kEmpenhos.data(), geracao::sql::kEmpenhos.size());
    return sql.replace("B.EMPRESA = ?", "B.EMPRESA = 1");
}

// The rows the reference read on its last run.
long long linhasDaReferencia = 0;

void aMao(bench::LeituraBruta& bruta, const QString& caminho, const QDate& dia) {
    bruta.inicia();
    std::vector<geracao::LinhaEmpenho> linhas;
    bruta.leLinhas(selecaoBruta(), [&](const bench::LinhaBruta& r) {
        linhas.push_back({static_cast<int>(r.inteiro(0)), r.inteiro(1), static_cast<int>(r.inteiro(2)),
                          QDate::fromJulianDay(r.dia(3)), Money::fromScaled(r.inteiro(4), -r.escala(4))});
    });
    const long long marcados = bruta.executa("UPDATE DESPES SET ENVIOU_TCE = 'S', DTENVIO_TCE = DATE '" +
                                             dia.toString(Qt::ISODate).toLatin1() +
                                             "', ENVIO_TIPO_TCE = 'E' WHERE ENVIOU_TCE = 'X'");
    if (marcados != static_cast<long long>(linhas.size()))
        throw std::runtime_error("the set-based update changed another number of empenhos than were read");
    linhasDaReferencia = static_cast<long long>(linhas.size());
    Saida s(caminho);
    s.linha("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    for (const QString& b : bannerXml())
        s.linha(b.toStdString());
    s.linha("<ns3:Empenho xmlns=\"http://www.tce.sp.gov.br/audesp/xml/empenho \" "
            "xmlns:ns1=\"http://www.tce.sp.gov.br/audesp/xml/tagcomum\" "
            "xmlns:ns2=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
            "xmlns:ns3=\"http://www.tce.sp.gov.br/audesp/xml/empenho\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/empenho "
            "file:../empenho/AUDESP4_EMPENHO_2017_A.XSD\">");
    s.linha("  <ns3:Descritor>");
    s.linha("    <ns2:AnoExercicio>2017</ns2:AnoExercicio>");
    s.linha("    <ns2:TipoDocumento>EMPENHO</ns2:TipoDocumento>");
    s.linha("    <ns2:Entidade>123</ns2:Entidade>");
    s.linha("    <ns2:Municipio>6291</ns2:Municipio>");
    s.linha("    <ns2:DataCriacaoXML>" + dia.toString(Qt::ISODate).toStdString() + "</ns2:DataCriacaoXML>");
    s.linha("  </ns3:Descritor>");
    for (const auto& l : linhas) {
        s.linha("  <ns3:ArrayNovoEmpenho>");
        s.linha("    <ns3:CodigoAjuste>" + std::to_string(l.codigoAjuste) + "</ns3:CodigoAjuste>");
        s.linha("    <ns3:Empenho>");
        s.linha("      <ns1:NumNotaEmpenho>" + std::to_string(l.numero) + "</ns1:NumNotaEmpenho>");
        s.linha("      <ns1:NotaEmpenhoDt>" + l.data.toString(Qt::ISODate).toStdString() +
                "</ns1:NotaEmpenhoDt>");
        s.linha("      <ns1:NotaEmpenhoValor>" + dinheiro(l.valor) + "</ns1:NotaEmpenhoValor>");
        s.linha("    </ns3:Empenho>");
        s.linha("  </ns3:ArrayNovoEmpenho>");
    }
    s.linha("</ns3:Empenho>");
    if (!s.conclui()) throw std::runtime_error("the hand-written file could not be saved");
    bruta.confirma();
}

} // namespace

int main(int argc, char** argv) {
    const int empenhos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    try {
        bench::BancoGeracao banco([&](db::Connection& con) { preencheBanco(con, empenhos); });
        std::printf("database          %d empenhos, made in %.1f s\n", empenhos, banco.segundosCriacao());
        bench::LeituraBruta bruta(banco.con.params().database);
        const auto pares = banco.compara(
            {u"AUDESP4_EMPENHO.XML"_s, 7, marcaParaEnvio,
             [&](db::Connection&, const QString& caminho, const QDate& dia) { aMao(bruta, caminho, dia); },
             empenhos});
        std::printf("reference rows    %lld read by the bare fetch\n", linhasDaReferencia);
        bench::printRatio("frame / by hand", pares, 2.0, "frame", "by hand");
        std::printf("peak RSS          %.0f MiB (the process, during the frame's runs)\n",
                    double(banco.picoKiB()) / 1024.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
