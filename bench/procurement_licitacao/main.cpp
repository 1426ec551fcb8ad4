// Benchmark of the price-registration file: one carona of N items judged per
// item (default 2,000), five quotes per item and 20 bidders with a final
// result per item, in a database made from the schema scripts. The project
// runs the file through the generator frame (selection, each table of the
// licitação read once and combined in code, checks, the document written a
// part at a time, registration and the save coupled to it); the reference fetches the
// licitação's rows with one query per table, joins them in memory, makes
// the same two updates and writes the byte-identical file by hand (banner,
// CR LF, temporary file, fsync, rename) before the commit. Both run
// alternately three times on markers reset between runs; the report gives
// the machine's load, each run, the minimum and median ratio project /
// reference, the peak memory beside the file's size and the rows each side
// read.
//
//   voxa_bench_procurement_licitacao [items]
#include "AlternatingRuns.h"
#include "DadosLicitacao.h"
#include "GeracaoContraAMao.h"
#include "SaidaManual.h"
#include "core/base/Dialogs.h"
#include "core/db/Schema.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/procurement/Formatos.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/LeituraLicitacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
namespace geracao = voxa::procurement::geracao;

namespace {

using namespace bench::licitacao;
using bench::Saida;

// The licitação row of this file.
void insereLicitacao(db::Transaction& tx) {
    tx.execute(
        u"INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, LICIT, COMP, CARONA, DISCR, DISCR7, DISCR10, "
        u"CODTCE,"
        u" PROCESSO, PROCESSO_ANO, CONTROLE_ATA_RP, DTHOM, NOME_ORGAO_CARONA_RP, NUMPRO, "
        u"DTAUTORIZA_CARONA_RP,"
        u" TIPOOBJETOTCE, OBJETOLICTCE, JUSTIFCONTRATACAOTCE, LRF_ESPECIE_TCE, PARECER, AUDIENCIAPUBLIC_TCE,"
        u" AUTORIZACAO_TCE, DECLARA_DOC_TCE, POSSUI_PARTICIPANTES_TCE) VALUES (?, '0500/17', 1, '2017', "
        u"'PREGAO',"
        u" '3', 'S', 'Material por adesao', 'Menor preco por item', '01/03/2018', '2017000500', '500', "
        u"'2017',"
        u" '12', '2017-03-01', 'CONSORCIO', 500, '2017-03-05', ?, '2', 'Economia', ?, 'S', 'N', ?, 'S', 'S')"_s,
        {kNumlic, u"Compras e Serviços"_s, u"Não se enquadra nas anteriores"_s, u"Não se aplica"_s});
}

void aMao(bench::LeituraBruta& bruta, const QString& caminho, const QDate& dia) {
    // One query per table.
    std::string codigo, processo, processoAno, ata, homologacao, detentor, numero, autorizacao, objeto,
        justificativa;
    bruta.leLinhas("SELECT NUMLIC, CODTCE, PROCESSO, PROCESSO_ANO, CONTROLE_ATA_RP, DTHOM,"
                   " NOME_ORGAO_CARONA_RP, NUMPRO, DTAUTORIZA_CARONA_RP, DISCR, JUSTIFCONTRATACAOTCE"
                   " FROM CADLIC WHERE NUMLIC = " +
                       QByteArray::number(kNumlic),
                   [&](const bench::LinhaBruta& r) {
                       codigo = texto(r, 1), processo = texto(r, 2), processoAno = texto(r, 3);
                       ata = texto(r, 4), homologacao = dataIso(r, 5), detentor = texto(r, 6);
                       numero = std::to_string(r.inteiro(7)), autorizacao = dataIso(r, 8);
                       objeto = texto(r, 9), justificativa = texto(r, 10);
                   });
    Linhas linhas = leLinhasERegistra(bruta, dia);
    const auto& itens = linhas.itens;

    Saida s(caminho);
    const std::string ns = "http://www.tce.sp.gov.br/audesp/xml/licitacao0";
    s.linha("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    for (const QString& b : bannerXml())
        s.linha(b.toStdString());
    s.linha("<ns3:Licitacao xmlns=\"" + ns +
            " \" xmlns:ns1=\"http://www.tce.sp.gov.br/audesp/xml/tagcomum\" "
            "xmlns:ns2=\"http://www.tce.sp.gov.br/audesp/xml/generico\" xmlns:ns3=\"" +
            ns + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + ns +
            " file:../licitacao0/AUDESP4_LIC_REG_SIM_2017_A.XSD\">");
    s.linha("  <ns3:Descritor>");
    s.linha("    <ns2:AnoExercicio>2017</ns2:AnoExercicio>");
    s.linha("    <ns2:TipoDocumento>LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES</ns2:TipoDocumento>");
    s.linha("    <ns2:Entidade>123</ns2:Entidade>");
    s.linha("    <ns2:Municipio>6291</ns2:Municipio>");
    s.linha(e(4, "ns2:DataCriacaoXML", latin1(dia.toString(Qt::ISODate))));
    s.linha("  </ns3:Descritor>");
    s.linha("  <ns3:RegistroPrecosSim>");
    s.linha("    <ns3:LicitacaoPossuiParticipantes>S</ns3:LicitacaoPossuiParticipantes>");
    s.linha(e(4, "ns3:CodigoLicitacao", codigo));
    s.linha(e(4, "ns3:NumeroProcessoAdm", processo));
    s.linha(e(4, "ns3:AnoProcessoAdm", processoAno));
    s.linha(e(4, "ns3:NumAtaRegPreco", ata));
    s.linha(e(4, "ns3:DtAtaRegPreco", homologacao));
    s.linha(e(4, "ns3:NomeDetentor", detentor));
    s.linha(e(4, "ns3:NumeroLicitacao", numero));
    s.linha(e(4, "ns3:DtAutorizacao", autorizacao));
    s.linha(e(4, "ns3:Validade", "12"));
    s.linha(e(4, "ns3:QuantidadeLotes", std::to_string(itens.size())));
    s.linha(e(4, "ns3:DescricaoObjeto", objeto));
    s.linha(e(4, "ns3:JustificativaContratacao", justificativa));
    s.linha("    <ns3:Subcontratacao>N</ns3:Subcontratacao>");
    s.linha("    <ns3:ComprasServicos>");
    s.linha("      <ns3:ObjetoLicitacao>2</ns3:ObjetoLicitacao>");
    escreveLotesCompra(s, linhas);
    s.linha("    </ns3:ComprasServicos>");
    s.linha("    <ns3:ExistenciaRecursosNao>N</ns3:ExistenciaRecursosNao>");
    s.linha("    <ns3:LRF-NaoSeEnquadra>S</ns3:LRF-NaoSeEnquadra>");
    s.linha("    <ns3:ParecerTecnicoJuridico>S</ns3:ParecerTecnicoJuridico>");
    s.linha("    <ns3:AudienciaPublicaNao>N</ns3:AudienciaPublicaNao>");
    escreveLicitantes(s, linhas, 4);
    s.linha("    <ns3:Autorizacao>");
    s.linha("      "
            "<ns1:ExisteAutorizacao-SecretEstadual-DL41165-96>NA</"
            "ns1:ExisteAutorizacao-SecretEstadual-DL41165-96>");
    s.linha("      <ns1:ExisteAutorizacao-Resolucao7_2014>S</ns1:ExisteAutorizacao-Resolucao7_2014>");
    s.linha("    </ns3:Autorizacao>");
    s.linha("  </ns3:RegistroPrecosSim>");
    s.linha("</ns3:Licitacao>");
    if (!s.conclui()) throw std::runtime_error("the hand-written file could not be saved");
}

} // namespace

int main(int argc, char** argv) {
    return compara(
        argc, argv, insereLicitacao, u"AUDESP4_0_REGISTRO_PRECO.XML"_s, 1,
        [](db::Transaction& tx) { geracao::licitacao::leRegistrosPreco(tx, 1); }, aMao, "price registration");
}
