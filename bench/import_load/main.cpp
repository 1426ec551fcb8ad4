// Load benchmark of the import: a contas-correntes file of about N MB
// (default 100) prepared and validated the project's way (read in blocks,
// checked, read as a stream with the header mended and the schema validating
// as it reads) beside `xmllint --stream --noout --schema` on the same file
// and XSD. Each run is a child process of its own, so its wall time and peak
// memory are its own; the two alternate, and the ratio is reported as the
// minimum and the median of the pairs, with the machine's load beside it.
// Targets: within 1.3x of xmllint in time, peak memory at most half the file.
// A third child also walks the prepared file as a load does (every record
// handed to a mapping that keeps nothing), to show the peak of the whole
// reading, the database aside. Both sides must give the same verdict on the
// file (valid) and on a copy of its first records with one amount that is no
// number (invalid), the project must have counted every record the file
// holds while validating it, and the walk must hand the mapping every one of
// them: else the program ends with 1 before timing, as it does when a run
// differs later.
//
//   voxa_bench_import_load [--mb N] [--runs R] [--only project|walk] [--dir folder]
//                          [--omit project|reference]
//
// --only runs one side once in this process (for a profiler); --dir keeps
// the file and its XSD in that folder and uses them again on the next run;
// --omit leaves one side's work out (the project's preparation, xmllint),
// which must end with 1.
#include "import/PercursoImportacao.h"
#include "import/PreparacaoImportacao.h"

#include "AlternatingRuns.h"
#include "ChildProcess.h"
#include "Conferencia.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace voxa::importacao;

namespace {

const char* const kNs = "http://www.tce.sp.gov.br/audesp/xml/";

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
        std::exit(2);
    }
}

// A strict schema: every record's children typed, as the court's are.
void gravaEsquemas(const QString& pasta) {
    QDir().mkpath(pasta + QStringLiteral("/dadoscontabeis"));
    const QByteArray ns(kNs);
    grava(
        pasta + QStringLiteral("/dadoscontabeis/generico.xsd"),
        "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" +
            ns +
            "generico\" elementFormDefault=\"qualified\">"
            "<xs:element name=\"AnoExercicio\" type=\"xs:int\"/><xs:element name=\"TipoDocumento\" "
            "type=\"xs:string\"/>"
            "<xs:element name=\"Entidade\" type=\"xs:int\"/><xs:element name=\"MesExercicio\" "
            "type=\"xs:int\"/>"
            "</xs:schema>");
    grava(pasta + QStringLiteral("/dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD"),
          "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:gen=\"" +
              ns + "generico\" targetNamespace=\"" + ns +
              "dadoscontabeis\" elementFormDefault=\"qualified\">"
              "<xs:import namespace=\"" +
              ns +
              "generico\" schemaLocation=\"generico.xsd\"/>"
              "<xs:element name=\"DetalheMovimentoMensal\"><xs:complexType><xs:sequence>"
              "<xs:element name=\"Descritor\"><xs:complexType><xs:sequence><xs:element "
              "ref=\"gen:AnoExercicio\"/>"
              "<xs:element ref=\"gen:TipoDocumento\"/><xs:element ref=\"gen:Entidade\"/>"
              "<xs:element ref=\"gen:MesExercicio\"/></xs:sequence></xs:complexType></xs:element>"
              "<xs:element name=\"ContasCorrentes\"><xs:complexType><xs:sequence>"
              "<xs:element name=\"DisponibilidadeFinanceira\" "
              "maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
              "<xs:element name=\"ContaContabil\" type=\"xs:string\"/><xs:element name=\"EntidadeCtb\" "
              "type=\"xs:int\"/>"
              "<xs:element name=\"CodigoFonte\" type=\"xs:int\"/><xs:element name=\"SaldoInicial\" "
              "type=\"xs:decimal\"/>"
              "<xs:element name=\"NatInicial\" type=\"xs:string\"/><xs:element name=\"MovimentoDebito\" "
              "type=\"xs:decimal\"/>"
              "<xs:element name=\"MovimentoCredito\" type=\"xs:decimal\"/><xs:element name=\"SaldoFinal\" "
              "type=\"xs:decimal\"/>"
              "<xs:element name=\"NatFinal\" type=\"xs:string\"/>"
              "</xs:sequence></xs:complexType></xs:element>"
              "</xs:sequence></xs:complexType></xs:element>"
              "</xs:sequence></xs:complexType></xs:element></xs:schema>");
}

QByteArray arquivo(qint64 bytesAlvo) {
    const QByteArray ns(kNs);
    QByteArray b = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DetalheMovimentoMensal xmlns=\"" +
                   ns + "dadoscontabeis\" xmlns:gen=\"" + ns +
                   "generico\">\r\n  <Descritor>\r\n"
                   "    <gen:AnoExercicio>2024</gen:AnoExercicio>\r\n    <gen:TipoDocumento>Contas Correntes"
                   "</gen:TipoDocumento>\r\n    <gen:Entidade>123</gen:Entidade>\r\n"
                   "    <gen:MesExercicio>3</gen:MesExercicio>\r\n  </Descritor>\r\n  <ContasCorrentes>\r\n";
    b.reserve(bytesAlvo + 4096);
    for (int i = 0; b.size() < bytesAlvo; ++i)
        b += "    <DisponibilidadeFinanceira>\r\n      <ContaContabil>1111" +
             QByteArray::number(10000 + i % 90000) +
             "</ContaContabil>\r\n      <EntidadeCtb>123</EntidadeCtb>\r\n      <CodigoFonte>" +
             QByteArray::number(i % 9 + 1) + "</CodigoFonte>\r\n      <SaldoInicial>" +
             QByteArray::number(i) +
             ".25</SaldoInicial>\r\n      <NatInicial>D</NatInicial>\r\n      <MovimentoDebito>10.00"
             "</MovimentoDebito>\r\n      <MovimentoCredito>5.50</MovimentoCredito>\r\n      <SaldoFinal>" +
             QByteArray::number(i + 4) +
             ".75</SaldoFinal>\r\n      <NatFinal>D</NatFinal>\r\n"
             "    </DisponibilidadeFinanceira>\r\n";
    b += "  </ContasCorrentes>\r\n</DetalheMovimentoMensal>\r\n";
    return b;
}

// The first `registros` records of a file made by arquivo(), closed as a
// document, with the opening balance of the last of them not a number: a
// file the schema refuses.
QByteArray arquivoInvalido(const QString& caminho, int registros) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray b;
    for (int n = 0; !f.atEnd();) {
        const QByteArray linha = f.readLine();
        if (linha.contains("</DisponibilidadeFinanceira>") && ++n == registros) {
            b += linha;
            break;
        }
        b += linha;
    }
    const qsizetype saldo = b.lastIndexOf("<SaldoInicial>");
    if (saldo >= 0) b.insert(saldo + qsizetype(sizeof "<SaldoInicial>") - 1, "x");
    return b + "  </ContasCorrentes>\r\n</DetalheMovimentoMensal>\r\n";
}

// The records the file holds, counted in blocks of a megabyte: nothing of
// the file stays resident here, where the children are forked from.
long long registrosNoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray marca("<DisponibilidadeFinanceira>");
    long long n = 0;
    QByteArray resto;
    while (!f.atEnd()) {
        const QByteArray bloco = resto + f.read(1 << 20);
        n += bloco.count(marca);
        resto = bloco.right(marca.size() - 1); // a marker cut by the block's end
    }
    return n;
}

// The database's side of a load, doing nothing: what stays is the reading's.
class SemBanco : public MapeamentoRegistros, public ConsultaImportacao {
public:
    void apagaCargaAnterior() override {}
    void cadastro(const xmlNode*, const QString&, const ColunasDoPercurso&) override {}
    int contaCorrente(const xmlNode*, const voxa::TipoContaCorrente&, const ColunasDoPercurso&) override {
        return 123;
    }
    void gravaContaCorrente() override {}
    void descartaContaCorrente() override {}
    void saldo(const xmlNode*, LinhaSaldo&) override {}
    void gravaSaldo(const LinhaSaldo&, int, const QString&) override {}
    void registroInvalido(const xmlNode*, const QString&) override {}
    std::optional<int> entidadePorCodigoAudesp(int) override { return 10; }
    int codigoAudespDaEntidade(int) override { return 123; }
    std::optional<bool> contaSinteticaAnterior(const QString&) override { return false; }
};

struct Medida {
    voxa::bench::Sample tempo;
    long picoKb = 0;
    int status = 0;
};

// Runs `f` in a child process: its wall time, processor time and peak
// resident memory.
template <typename F> Medida emFilho(F&& f) {
    const voxa::bench::ChildRun r = voxa::bench::inChild(std::forward<F>(f));
    return {{r.seconds, r.cpuSeconds}, r.peakKb, r.status};
}

// What a side said of a file, as the child left it in a file beside the
// file: "valid <records>" or "invalid" (the project), xmllint's verdict
// line; nothing when the side did not run.
QByteArray leVeredito(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

void gravaVeredito(const QString& caminho, const QByteArray& veredito) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(veredito + '\n');
}

// xmllint's verdict from its error output: the file "validates" or "fails
// to validate"; empty when it said neither.
QByteArray vereditoXmllint(const QString& erros) {
    const QByteArray e = leVeredito(erros);
    if (e.endsWith(" validates")) return "valid";
    if (e.endsWith(" fails to validate")) return "invalid";
    return {};
}

void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray carga = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
    std::printf("load %s: %s\n", quando, carga.constData());
}

} // namespace

int main(int argc, char** argv) {
    int mb = 100;
    int runs = 3;
    const char* only = nullptr;
    const char* omite = "";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mb") == 0) mb = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
        if (std::strcmp(argv[i], "--omit") == 0) omite = argv[i + 1];
    }
    const bool semProjeto = std::strcmp(omite, "project") == 0;
    const bool semXmllint = std::strcmp(omite, "reference") == 0;
    const char* pasta = nullptr;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--dir") == 0) pasta = argv[i + 1];
    QTemporaryDir temporaria;
    const QDir dir(pasta ? QString::fromLocal8Bit(pasta) : temporaria.path());
    QDir().mkpath(dir.path());
    const QString xsd = dir.filePath(QStringLiteral("xsd"));
    const QString xml = dir.filePath(QStringLiteral("contascorrentes-%1mb.xml").arg(mb));
    if (!QFileInfo::exists(xml)) {
        gravaEsquemas(xsd);
        QByteArray bytes = arquivo(qint64(mb) * 1024 * 1024);
        grava(xml, bytes);
        // The children are forked from this process: the generated bytes must
        // not stay resident here, or every child's peak would count them.
        QByteArray().swap(bytes);
    }
    const double tamanhoKb = QFileInfo(xml).size() / 1024.0;
    const long long registros = registrosNoArquivo(xml);
    std::printf("file: %.1f MB, %lld records\n", tamanhoKb / 1024.0, registros);
    // The same records up to the thousandth, the last with an amount that
    // is no number.
    const QString invalido = temporaria.filePath(QStringLiteral("invalido.xml"));
    grava(invalido, arquivoInvalido(xml, 1000));

    EscolhaImportacao e;
    e.tipo = TipoImportacao::ContasCorrentes;
    e.mes = 3;
    e.exercicio = 2024;
    e.entidade = 10;
    ConfiguracaoImportacao c;
    c.pastaXsd = xsd;
    const QByteArray xsdPath =
        (xsd + QStringLiteral("/dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD")).toLocal8Bit();
    // Where each side leaves its verdict on the file it read.
    const QString vereditoProjeto = temporaria.filePath(QStringLiteral("projeto.txt"));
    const QString vereditoXml = temporaria.filePath(QStringLiteral("xmllint.txt"));

    // The project's preparation and validation of `arquivo`: its verdict
    // and the records it counted.
    const auto projetoSobre = [&](const QString& arquivo) {
        return [&, arquivo] {
            if (semProjeto) return 0;
            try {
                const ArquivoPreparado a = preparaArquivo(arquivo, e, c);
                gravaVeredito(vereditoProjeto, "valid " + QByteArray::number(a.registros));
                return 0;
            } catch (const FalhaImportacao& f) {
                gravaVeredito(vereditoProjeto, "invalid");
                if (arquivo == xml) std::fprintf(stderr, "%s\n", qPrintable(f.mensagem()));
                return 1;
            }
        };
    };
    // xmllint on `arquivo`, its verdict line (its error output) kept.
    const auto xmllintSobre = [&](const QString& arquivo) {
        return [&, arquivo] {
            if (semXmllint) return 0;
            const QByteArray caminho = arquivo.toLocal8Bit();
            const int saida =
                ::open(QFile::encodeName(vereditoXml).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (saida >= 0) dup2(saida, 2);
            execlp("xmllint", "xmllint", "--stream", "--noout", "--schema", xsdPath.constData(),
                   caminho.constData(), static_cast<char*>(nullptr));
            return 127;
        };
    };
    const auto projeto = projetoSobre(xml);
    const auto xmllint = xmllintSobre(xml);
    // Both sides' verdicts on `arquivo`, each side run in a child of its own.
    struct Vereditos {
        QByteArray projeto, xmllint;
        long long registros = -1; // what the project counted
    };
    const auto vereditosSobre = [&](const QString& arquivo) {
        QFile::remove(vereditoProjeto);
        QFile::remove(vereditoXml);
        voxa::bench::inChild(projetoSobre(arquivo));
        voxa::bench::inChild(xmllintSobre(arquivo));
        Vereditos v;
        const QList<QByteArray> p = leVeredito(vereditoProjeto).split(' ');
        v.projeto = p.value(0);
        if (p.size() > 1) v.registros = p[1].toLongLong();
        v.xmllint = vereditoXmllint(vereditoXml);
        return v;
    };
    const auto percurso = [&] {
        try {
            const ArquivoPreparado a = preparaArquivo(xml, e, c);
            SemBanco banco;
            // Every record of the file handed to the mapping, or the walk
            // did other work than the file asks for.
            const int lidos = PercursoImportacao(e, banco, banco).percorre(a).registros;
            if (lidos > 0 && lidos == registros) return 0;
            std::printf("the walk handed %d records to the mapping; the file holds %lld\n", lidos, registros);
            std::fflush(stdout); // the child ends with _Exit
            return 1;
        } catch (const FalhaImportacao& f) {
            std::fprintf(stderr, "%s\n", qPrintable(f.mensagem()));
            return 1;
        }
    };
    if (only) return std::strcmp(only, "walk") == 0 ? percurso() : projeto();

    // The two sides judge the file and the one with an error alike, and
    // the project validated every record of the file, or the times compare
    // different work.
    {
        voxa::bench::Conferencia conferencia("the project", "xmllint"), contagem("the project", "the file");
        const Vereditos valido = vereditosSobre(xml);
        conferencia.compara("verdict on the file", valido.projeto.toStdString(),
                            valido.xmllint.toStdString());
        conferencia.confere("the file accepted", valido.xmllint == "valid");
        contagem.compara("records validated", valido.registros, registros);
        const Vereditos comErro = vereditosSobre(invalido);
        conferencia.compara("verdict on a file with an error", comErro.projeto.toStdString(),
                            comErro.xmllint.toStdString());
        conferencia.confere("the file with an error refused", comErro.xmllint == "invalid");
        if (!conferencia.iguais()) return conferencia.codigoDeSaida();
        if (!contagem.iguais()) return contagem.codigoDeSaida();
    }

    imprimeCarga("before");
    std::vector<voxa::bench::Pair> pares;
    long picoProjeto = 0, picoXmllint = 0, picoPercurso = 0;
    for (int r = 0; r < runs; ++r) {
        QFile::remove(vereditoProjeto);
        QFile::remove(vereditoXml);
        const Medida p = emFilho(projeto);
        const Medida x = emFilho(xmllint);
        const Medida w = emFilho(percurso);
        if (p.status != 0 || x.status != 0 || w.status != 0) {
            std::printf("run %d failed: project %d, xmllint %d, walk %d\n", r + 1, p.status, x.status,
                        w.status);
            return 1;
        }
        // Each run as the first: both accepted the file, every record counted.
        if (leVeredito(vereditoProjeto) != "valid " + QByteArray::number(registros) ||
            vereditoXmllint(vereditoXml) != "valid") {
            voxa::bench::Conferencia conferencia("the project", "xmllint");
            conferencia.compara("verdict on the file, run " + std::to_string(r + 1),
                                leVeredito(vereditoProjeto).toStdString(),
                                vereditoXmllint(vereditoXml).toStdString());
            conferencia.confere("every record validated", false);
            return conferencia.codigoDeSaida();
        }
        pares.push_back({p.tempo, x.tempo});
        picoProjeto = std::max(picoProjeto, p.picoKb);
        picoXmllint = std::max(picoXmllint, x.picoKb);
        picoPercurso = std::max(picoPercurso, w.picoKb);
        std::printf("  run %d: project %.3f s (cpu %.3f s, peak %.1f MB) | xmllint --stream --schema %.3f s "
                    "(cpu %.3f s, peak %.1f MB) | ratio %.2f | prepared and walked %.3f s (peak %.1f MB)\n",
                    r + 1, p.tempo.wall, p.tempo.cpu, p.picoKb / 1024.0, x.tempo.wall, x.tempo.cpu,
                    x.picoKb / 1024.0, pares.back().ratio(), w.tempo.wall, w.picoKb / 1024.0);
        std::fflush(stdout);
    }
    voxa::bench::printRatio("import/xmllint", pares, 1.3, "project", "xmllint");
    const double pico = std::max(picoProjeto, picoPercurso) / tamanhoKb;
    std::printf(
        "peak memory: project %.1f MB, walk %.1f MB, xmllint %.1f MB, file %.1f MB: highest %.2fx the file "
        "(target <= 0.50: %s)\n",
        picoProjeto / 1024.0, picoPercurso / 1024.0, picoXmllint / 1024.0, tamanhoKb / 1024.0, pico,
        pico <= 0.5 ? "met" : "MISSED");
    imprimeCarga("after");
    return 0;
}
