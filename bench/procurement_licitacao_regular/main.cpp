// Benchmark of the regular licitação file: one concorrência of N items
// judged per item (default 2,000), five quotes per item and 20 bidders with
// a final result per item, in a database made from the schema scripts. The
// project runs the file through the generator frame (selection, each table
// of the licitação read once and combined in code, the regular file's own
// sections, checks, the document written a part at a time, registration
// and the save coupled to it); the reference fetches the licitação's rows with one query
// per table, joins them in memory, makes the same two updates and writes
// the byte-identical file by hand (banner, CR LF, temporary file,
// fsync, rename) before the commit. Both run alternately three times on
// markers reset between runs; the report gives the machine's load, each
// run, the minimum and median ratio project / reference, the peak memory
// beside the file's size and the rows each side read.
//
//   voxa_bench_procurement_licitacao_regular [items]
#include "AlternatingRuns.h"
#include "DadosLicitacao.h"
#include "GeracaoContraAMao.h"
#include "SaidaManual.h"
#include "core/base/Dialogs.h"
#include "core/db/Schema.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/procurement/Formatos.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/LeituraLicitacaoRegular.h"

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
        u"INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, NUMERO, NUMPRO, LICIT, COMP, CARONA, DISCR, "
        u"DISCR7,"
        u" CODTCE, PROCESSO, PROCESSO_ANO, DATAE, DTENV, DTREAL, DTENC, VALOR, TIPOOBJETOTCE, OBJETOLICTCE,"
        u" JUSTIFCONTRATACAOTCE, LRF_ESPECIE_TCE, PARECER, AUDIENCIAPUBLIC_TCE, AUTORIZACAO_TCE, "
        u"DECLARA_DOC_TCE,"
        u" POSSUI_PARTICIPANTES_TCE, NATUREZATCE, SESSAO_PUBLICA_TCE, HOUVEPUBLIC_HOM_TCE, "
        u"HOUVEPUBLIC_ADJ_TCE)"
        u" VALUES (?, '0500/17', 1, '2017', 500, 500, 'Mat / Serv - Concorrencia', '3', 'N', 'Material "
        u"escolar',"
        u" 'menor preco unitario', '2017000500', '500', '2017', '2017-02-01', '2017-02-20', '2017-02-21',"
        u" '2017-03-10', 1000.00, ?, '2', 'Economia', ?, 'S', 'N', ?, 'S', 'S', '1', 'S', 'N', 'N')"_s,
        {kNumlic, u"Compras e Serviços"_s, u"Não se enquadra nas anteriores"_s, u"Não se aplica"_s});
}

void aMao(bench::LeituraBruta& bruta, const QString& caminho, const QDate& dia) {
    // One query per table.
    std::string codigo, processo, processoAno, edital, abertura, entrega, julgamento, numero, objeto,
        justificativa, ano, total, encerramento;
    bruta.leLinhas("SELECT NUMLIC, CODTCE, PROCESSO, PROCESSO_ANO, NUMERO, CAST(DATAE AS DATE),"
                   " DTENV, CAST(DTREAL AS DATE), NUMPRO, DISCR, JUSTIFCONTRATACAOTCE, ANO, VALOR,"
                   " CAST(DTENC AS DATE) FROM CADLIC WHERE NUMLIC = " +
                       QByteArray::number(kNumlic),
                   [&](const bench::LinhaBruta& r) {
                       codigo = texto(r, 1), processo = texto(r, 2), processoAno = texto(r, 3);
                       edital = std::to_string(r.inteiro(4)), abertura = dataIso(r, 5),
                       entrega = dataIso(r, 6);
                       julgamento = dataIso(r, 7), numero = std::to_string(r.inteiro(8));
                       objeto = texto(r, 9), justificativa = texto(r, 10), ano = texto(r, 11);
                       total = latin1(layouts::procurement::textoMoeda(dinheiro(r, 12)));
                       encerramento = dataIso(r, 13);
                   });
    Linhas linhas = leLinhasERegistra(bruta, dia);
    const auto& itens = linhas.itens;

    Saida s(caminho);
    const std::string ns = "http://www.tce.sp.gov.br/audesp/xml/licitacao1";
    s.linha("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    for (const QString& b : bannerXml())
        s.linha(b.toStdString());
    s.linha("<ns3:Licitacao xmlns=\"" + ns +
            " \" xmlns:ns1=\"http://www.tce.sp.gov.br/audesp/xml/tagcomum\" "
            "xmlns:ns2=\"http://www.tce.sp.gov.br/audesp/xml/generico\" xmlns:ns3=\"" +
            ns + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + ns +
            " file:../licitacao1/AUDESP4_LIC_REG_NAO1_2017_A.XSD\">");
    s.linha("  <ns3:Descritor>");
    s.linha("    <ns2:AnoExercicio>2017</ns2:AnoExercicio>");
    s.linha("    <ns2:TipoDocumento>LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL</"
            "ns2:TipoDocumento>");
    s.linha("    <ns2:Entidade>123</ns2:Entidade>");
    s.linha("    <ns2:Municipio>6291</ns2:Municipio>");
    s.linha(e(4, "ns2:DataCriacaoXML", latin1(dia.toString(Qt::ISODate))));
    s.linha("  </ns3:Descritor>");
    s.linha("  <ns3:RegistroPrecosNao1>");
    s.linha("    <ns3:LicitacaoPossuiParticipantes>S</ns3:LicitacaoPossuiParticipantes>");
    s.linha(e(4, "ns3:CodigoLicitacao", codigo));
    s.linha(e(4, "ns3:NumeroProcessoAdm", processo));
    s.linha(e(4, "ns3:AnoProcessoAdm", processoAno));
    s.linha(e(4, "ns3:NumeroLicitacao", numero));
    s.linha(e(4, "ns3:AnoLicitacao", ano));
    s.linha("    <ns3:Lei13121>N</ns3:Lei13121>");
    s.linha(e(4, "ns3:DescricaoObjeto", objeto));
    s.linha(e(4, "ns3:JustificativaContratacao", justificativa));
    s.linha(e(4, "ns3:TotalLicitacaoValor", total));
    s.linha("    <ns3:TipoLicitacao>1</ns3:TipoLicitacao>");
    s.linha("    <ns3:Subcontratacao>N</ns3:Subcontratacao>");
    s.linha("    <ns3:BeneficioLei1232006>3</ns3:BeneficioLei1232006>");
    s.linha("    <ns3:ExistenciaRecursosNao>N</ns3:ExistenciaRecursosNao>");
    s.linha(e(4, "ns3:QuantidadeLotes", std::to_string(itens.size())));
    s.linha("    <ns3:ComprasServicos>");
    s.linha("      <ns3:ObjetoLicitacao>2</ns3:ObjetoLicitacao>");
    escreveLotesCompra(s, linhas);
    s.linha("      <ns3:Edital>");
    s.linha(e(8, "ns1:EditalNumero", edital));
    s.linha(e(8, "ns1:EditalDt", abertura));
    s.linha("      </ns3:Edital>");
    s.linha("    </ns3:ComprasServicos>");
    s.linha("    <ns3:Concorrencia>");
    s.linha("      <ns3:ModalidadeLicitacao>1</ns3:ModalidadeLicitacao>");
    s.linha("      <ns3:NaturezaLicitacao>1</ns3:NaturezaLicitacao>");
    s.linha("      <ns3:Licitante>");
    escreveLicitantes(s, linhas, 8);
    s.linha("      </ns3:Licitante>");
    s.linha("    </ns3:Concorrencia>");
    s.linha("    <ns3:LRFNaoSeEnquadra>S</ns3:LRFNaoSeEnquadra>");
    s.linha("    <ns3:ParecerTecnicoJuridico>S</ns3:ParecerTecnicoJuridico>");
    s.linha(e(4, "ns3:Datas-EntregaPropostaDt", entrega));
    s.linha(e(4, "ns3:Datas-AberturaLicitacaoDt", abertura));
    s.linha(e(4, "ns3:Datas-JulgamentoDt", julgamento));
    s.linha("    <ns3:TributosFederais>N</ns3:TributosFederais>");
    s.linha("    <ns3:TributosEstaduais>N</ns3:TributosEstaduais>");
    s.linha("    <ns3:TributosMunicipais>N</ns3:TributosMunicipais>");
    s.linha("    <ns3:JulgamentoSemInversao>");
    s.linha(
        "      "
        "<ns1:NaoExisteAtaAberturaDocumentosHabilitacao>N</ns1:NaoExisteAtaAberturaDocumentosHabilitacao>");
    s.linha("      "
            "<ns1:NaoExisteAtaJulgamentoDocumentosHabilitacao>N</"
            "ns1:NaoExisteAtaJulgamentoDocumentosHabilitacao>");
    for (const char* ata : {"ns1:ExisteAtaAberturaJulgamentoPropostas", "ns1:ExisteAtaJulgamentoPropostas"}) {
        s.linha(std::string("      <") + ata + ">");
        s.linha("        <ns1:ExisteData>S</ns1:ExisteData>");
        s.linha(e(8, "ns1:Data", entrega));
        s.linha(std::string("      </") + ata + ">");
    }
    s.linha("      <ns1:QuadroComparativoAberturaProposta>N</ns1:QuadroComparativoAberturaProposta>");
    s.linha("    </ns3:JulgamentoSemInversao>");
    s.linha("    <ns3:SessaoPublica>S</ns3:SessaoPublica>");
    s.linha("    <ns3:Autorizacao>");
    s.linha("      "
            "<ns1:ExisteAutorizacao-SecretEstadual-DL41165-96>NA</"
            "ns1:ExisteAutorizacao-SecretEstadual-DL41165-96>");
    s.linha("      <ns1:ExisteAutorizacao-Resolucao7_2014>S</ns1:ExisteAutorizacao-Resolucao7_2014>");
    s.linha("    </ns3:Autorizacao>");
    s.linha("    <ns3:SituacaoLicitacao>11</ns3:SituacaoLicitacao>");
    s.linha(e(4, "ns3:DtSituacaoLicitacao", encerramento));
    s.linha("    <ns3:DescricaoSituacaoLicitacao>Homologada</ns3:DescricaoSituacaoLicitacao>");
    s.linha("  </ns3:RegistroPrecosNao1>");
    s.linha("</ns3:Licitacao>");
    if (!s.conclui()) throw std::runtime_error("the hand-written file could not be saved");
}

} // namespace

int main(int argc, char** argv) {
    return compara(
        argc, argv, insereLicitacao, u"AUDESP4_1_LICITACAO.XML"_s, 2,
        [](db::Transaction& tx) { geracao::licitacao::leLicitacoesRegulares(tx, 1); }, aMao,
        "regular licitação");
}
