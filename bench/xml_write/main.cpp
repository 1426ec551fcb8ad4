// Write benchmark of the generated-document path: builds a contas-correntes
// document of N records (default 200,000, about 150 MB of output) through the
// typed bindings, saves it through the shared file writer into a temporary
// folder and reports the times beside a plain copy of a file of the same size,
// and the peak memory of the process.
//
//   bench_xml_write [records] [stream|list]
//     stream (default): serialise line by line into XmlFileWriter
//     list:             take the QStringList and call SALVA_ARQUIVO_XML
#include "core/funcoes/SalvaArquivoXml.h"
#include "layouts/monthly/ContasCorrentes.h"
#include "layouts/monthly/SchemaNames.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
namespace cc = voxa::layouts::contascorrentes;

namespace {

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <class Record>
void saldos(const Record& r, int i)
{
    r.Set_ContaContabil(u"622130100"_s);
    const auto m = r.Get_MovimentoContabil();
    using voxa::Money;
    m.Set_SaldoInicial(Money::fromScaled(10000025LL + 100LL * i, 2));
    m.Set_NatInicial(u"D"_s);
    m.Set_MovimentoCredito(Money::fromScaled(100LL * (i % 9973) + 10, 2));
    m.Set_MovimentoDebito(Money::fromUnits(i % 7919));
    m.Set_SaldoFinal(Money::fromScaled(9900015LL + 100LL * i, 2));
    m.Set_NatFinal(u"D"_s);
}

template <class Record>
void programa(const Record& r)
{
    const auto e = r.Get_EntidadeOrcamentaria();
    e.Set_Orgao(2);
    e.Set_UO(1);
    e.Set_UE(3);
    r.Set_Funcao(u"04"_s);
    r.Set_SubFuncao(u"122"_s);
    r.Set_Programa(u"0001"_s);
    r.Set_Acao(u"2001"_s);
}

// A mix of record kinds that averages about 750 bytes a record.
void addRecord(const cc::TXMLListaContasCorrentes_t& l, int i)
{
    switch (i % 4) {
    case 0: {
        const auto r = l.Get_EmissaoEmpenho().Add();
        programa(r);
        r.Set_ClassificacaoDespesa(u"33903099"_s);
        r.Set_FonteRecursos(u"01"_s);
        r.Set_CodigoAplicacao(u"1100000"_s);
        r.Get_NumeroEmpenho().Set_Numero(QString::number(i));
        r.Get_NumeroEmpenho().Set_Ano(u"2017"_s);
        r.Set_TipoEmpenho(u"1"_s);
        r.Get_Credor().Get_CNPJ().Set_Tipo(u"01"_s);
        r.Get_Credor().Get_CNPJ().Set_Numero(u"12345678000195"_s);
        r.Set_RegimeDespesa(u"1"_s);
        r.Set_DespesaSemLicitacao(u"9"_s);
        r.Set_DataEmissao(QDate(2017, 5, 11));
        saldos(r, i);
        break;
    }
    case 1: {
        const auto r = l.Get_DotacaoOrcamentaria().Add();
        programa(r);
        r.Set_ClassificacaoEconomicaDespesa(u"33903000"_s);
        r.Set_FonteRecursos(u"01"_s);
        r.Set_CodigoAplicacao(u"1100000"_s);
        saldos(r, i);
        break;
    }
    case 2: {
        const auto r = l.Get_CredorFornecedor().Add();
        r.Set_Entidade(12345);
        r.Get_Credor().Get_CPF().Set_Tipo(u"02"_s);
        r.Get_Credor().Get_CPF().Set_Numero(QString::number(10000000000LL + i));
        saldos(r, i);
        break;
    }
    default: {
        const auto r = l.Get_PagamentoEmpenho().Add();
        const auto e = r.Get_EntidadeOrcamentaria();
        e.Set_Orgao(2);
        e.Set_UO(1);
        e.Set_UE(3);
        r.Get_NumeroEmpenho().Set_Numero(QString::number(i));
        r.Get_NumeroEmpenho().Set_Ano(u"2017"_s);
        r.Set_DataPagamento(QDate(2017, 5, 20));
        saldos(r, i);
        break;
    }
    }
}

double copySeconds(const QString& from, const QString& to)
{
    QElapsedTimer t;
    t.start();
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        out.write(buffer.constData(), n);
    }
    out.close();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 200000;
    const bool list = argc > 2 && QByteArray(argv[2]) == "list";
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString path = dir.filePath(u"CONTASCORRENTES.XML"_s);

    QElapsedTimer total;
    total.start();
    QElapsedTimer t;
    t.start();
    auto doc = cc::NewDetalheMovimentoMensal(voxa::layouts::contasCorrentesSchemaName(2017, 5));
    const auto d = doc->Get_Descritor();
    d.Set_AnoExercicio(u"2017"_s);
    d.Set_TipoDocumento(u"BALANCETE-ISOLADO-CONTA-CORRENTE"_s);
    d.Set_Entidade(12345);
    d.Set_Municipio(u"6291"_s);
    d.Set_DataCriacaoXML(QDate(2017, 6, 5));
    d.Set_MesExercicio(5);
    const auto l = doc->Get_ContasCorrentes().Add();
    for (int i = 0; i < records; ++i)
        addRecord(l, i);
    const double buildSeconds = double(t.nsecsElapsed()) / 1e9;
    const long afterBuild = peakRssKiB();

    // The serialiser alone, into a sink that only counts characters.
    t.restart();
    qint64 characters = 0;
    doc.serialize([&characters](QStringView line) { characters += line.size() + 2; });
    const double serialiseSeconds = double(t.nsecsElapsed()) / 1e9;

    t.restart();
    try {
        if (list) {
            const QStringList lines = doc.lines();
            voxa::SALVA_ARQUIVO_XML(lines, path, QString());
        } else {
            voxa::XmlFileWriter writer(path, QString());
            doc.serialize([&writer](QStringView line) { writer.addLine(line); });
            writer.finish();
        }
    } catch (const voxa::XmlSaveError& e) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    const double writeSeconds = double(t.nsecsElapsed()) / 1e9;
    const double totalSeconds = double(total.nsecsElapsed()) / 1e9;

    const qint64 size = QFileInfo(path).size();
    const double copy = copySeconds(path, dir.filePath(u"COPIA.XML"_s));
    const double mib = double(size) / (1024.0 * 1024.0);
    const double peakMiB = double(peakRssKiB()) / 1024.0;

    std::printf("mode              %s\n", list ? "list (QStringList + SALVA_ARQUIVO_XML)" : "stream (serialize -> XmlFileWriter)");
    std::printf("records           %d (%lld elements)\n", records, static_cast<long long>(doc.document().elementCount()));
    std::printf("file size         %.1f MiB\n", mib);
    std::printf("build (bindings)  %.2f s\n", buildSeconds);
    std::printf("serialise only    %.2f s (%.1f M characters, no file)\n", serialiseSeconds, double(characters) / 1e6);
    std::printf("serialise+write   %.2f s\n", writeSeconds);
    std::printf("total             %.2f s (includes the serialise-only pass)\n", totalSeconds);
    std::printf("copy of the file  %.2f s\n", copy);
    std::printf("write / copy      %.1fx (target <= 5x)\n", copy > 0 ? writeSeconds / copy : 0.0);
    std::printf("total / copy      %.1fx\n", copy > 0 ? totalSeconds / copy : 0.0);
    std::printf("peak RSS          %.0f MiB after build, %.0f MiB at end = %.2fx file size (target < 10x)\n",
                double(afterBuild) / 1024.0, peakMiB, peakMiB / mib);
    return 0;
}
