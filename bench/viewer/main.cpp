// Viewer benchmark: a contas-correntes file of about N MB (default 200)
// opened in the XML viewer's window as a user opens it (the text shown, the
// parse check in the status bar, then the "Ver XML" tree), beside reading
// the same file with libxml2's reader alone (xmlTextReaderRead to the end,
// nothing kept). Each run is a child process of its own, so its wall time
// and peak memory are its own; the two alternate. Each must read every
// element of the file (the viewer's tree its first ones, up to its limit),
// else the program ends with 1. Target: peak memory at most 3x the file.
//
//   voxa_bench_viewer [--mb N] [--runs R] [--one-line 1] [--report 1]
//
// --one-line 1 writes the same file without line breaks (one line of N MB).
// --report 1 also runs "Visualizar dados" on it, grouped by tag, printed to
// a PDF file (the preview aside): its time and peak are the report's.
#include "../common/ChildProcess.h"
#include "viewer/RelatorioXmlImpressao.h"
#include "viewer/XmlEditForm.h"
#include "viewer/XmlTreeModel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Records of three kinds, with the court's header, CR LF line ends.
QByteArray arquivo(qint64 bytesAlvo) {
    QByteArray b = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                   "<DetalheMovimentoMensal xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\" "
                   "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
                   "http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis "
                   "../dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD\">\r\n"
                   "  <Descritor>\r\n    <gen:AnoExercicio>2024</gen:AnoExercicio>\r\n"
                   "    <gen:MesExercicio>3</gen:MesExercicio>\r\n  </Descritor>\r\n  <ContasCorrentes>\r\n";
    b.reserve(bytesAlvo + 4096);
    const char* const tipos[] = {"DisponibilidadeFinanceira", "EmissaoEmpenho", "PagamentoEmpenho"};
    for (int i = 0; b.size() < bytesAlvo; ++i) {
        const QByteArray tipo(tipos[i % 3]);
        b += "    <" + tipo + ">\r\n      <Entidade>12345</Entidade>\r\n      <ContaContabil>1111" +
             QByteArray::number(10000 + i % 90000) +
             "</ContaContabil>\r\n      <Historico>Pagamento a Jos\xE9 n\xBA " + QByteArray::number(i) +
             "</Historico>\r\n      <MovimentoContabil>\r\n        <SaldoInicial>" + QByteArray::number(i) +
             ".25</SaldoInicial>\r\n        <NatInicial>D</NatInicial>\r\n"
             "        <MovimentoDebito>10.00</MovimentoDebito>\r\n        "
             "<MovimentoCredito>5.50</MovimentoCredito>\r\n"
             "        <SaldoFinal>" +
             QByteArray::number(i + 4) +
             ".75</SaldoFinal>\r\n        <NatFinal>D</NatFinal>\r\n"
             "      </MovimentoContabil>\r\n    </" +
             tipo + ">\r\n";
    }
    b += "  </ContasCorrentes>\r\n</DetalheMovimentoMensal>\r\n";
    return b;
}

// The elements of the document in `bytes`: every start tag.
long long elementosEm(const QByteArray& bytes) {
    long long n = 0;
    for (qsizetype i = bytes.indexOf('<'); i >= 0 && i + 1 < bytes.size(); i = bytes.indexOf('<', i + 1))
        n += bytes[i + 1] != '/' && bytes[i + 1] != '?' && bytes[i + 1] != '!';
    return n;
}

// The items of a tree model, every level.
long long itensDoModelo(const QAbstractItemModel& m) {
    long long n = 0;
    std::vector<QModelIndex> pendentes{QModelIndex()};
    while (!pendentes.empty()) {
        const QModelIndex pai = pendentes.back();
        pendentes.pop_back();
        const int linhas = m.rowCount(pai);
        n += linhas;
        for (int i = 0; i < linhas; ++i)
            pendentes.push_back(m.index(i, 0, pai));
    }
    return n;
}

// The file opened in the viewer; its tree must hold the document's
// `elementos` (its first kLimiteArvore when the file has more).
int abreNoVisualizador(const QString& caminho, long long elementos) {
    int argc = 1;
    char nome[] = "voxa_bench_viewer";
    char* argv[] = {nome, nullptr};
    QApplication app(argc, argv);
    voxa::tools::TFormXmlEdit janela{voxa::tools::XmlEditConfig{}};
    janela.resize(1024, 768);
    janela.show();
    QElapsedTimer t;
    t.start();
    janela.EditXmlFile()->setEditText(caminho);
    janela.btnLoadClick();
    QApplication::processEvents();
    const double texto = t.elapsed() / 1000.0;
    if (!janela.logica().bemFormado()) return 1;
    t.restart();
    janela.PageControl1()->setCurrentIndex(1);
    QApplication::processEvents();
    std::printf("    viewer: text and parse check %.2f s, tree %.2f s\n", texto, t.elapsed() / 1000.0);
    const long long itens = itensDoModelo(*janela.XmlBrowser()->model());
    const long long esperados = std::min<long long>(elementos, voxa::tools::kLimiteArvore);
    if (itens != esperados)
        std::printf("    viewer: the tree holds %lld elements; the file %lld (the tree shows at most %d)\n",
                    itens, elementos, voxa::tools::kLimiteArvore);
    std::fflush(stdout); // the child ends with _Exit
    return janela.PageControl1()->currentIndex() == 1 && itens == esperados ? 0 : 1;
}

// "Visualizar dados" with the report printed to a PDF file instead of the preview.
class RelatorioEmPdf : public voxa::tools::XmlEditJanela {
public:
    explicit RelatorioEmPdf(QString pdf)
        : pdf_(std::move(pdf)) {}
    int paginas = 0;
    std::size_t linhas = 0;

    QString escolherArquivo(const QString&, const QString&) override { return {}; }
    QString escolherPasta() override { return {}; }
    voxa::tools::AgrupamentoContasCorrentes perguntarAgrupamento() override {
        return voxa::tools::AgrupamentoContasCorrentes::Tag;
    }
    void imprimir(const voxa::RelatorioXmlMontado& r, const voxa::tools::CabecalhoRelatorioXml& c,
                  const QString& arquivo) override {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf_);
        linhas = r.linhas.size();
        paginas = voxa::tools::desenharRelatorioXml(impressora, r, c, arquivo, QDateTime::currentDateTime());
    }
    void posicionar(int, int) override {}
    void documentoCarregado() override {}

private:
    QString pdf_;
};

int relatorioDoArquivo(const QString& caminho, const QString& pdf) {
    int argc = 1;
    char nome[] = "voxa_bench_viewer";
    char* argv[] = {nome, nullptr};
    QApplication app(argc, argv);
    RelatorioEmPdf janela(pdf);
    voxa::tools::XmlEdit visualizador(voxa::tools::XmlEditConfig{}, janela);
    visualizador.visualizarDados(caminho);
    std::printf("    report: %zu printed lines, %d pages\n", janela.linhas, janela.paginas);
    std::fflush(stdout); // the child ends with _Exit
    return janela.paginas > 0 ? 0 : 1;
}

// The file read to its end by libxml2's reader, which must meet the
// document's `elementos`.
int leComOLeitor(const QByteArray& caminho, long long elementos) {
    xmlTextReaderPtr r = xmlReaderForFile(caminho.constData(), nullptr, XML_PARSE_NONET);
    if (!r) return 1;
    int ret = 0;
    long long n = 0;
    while ((ret = xmlTextReaderRead(r)) == 1)
        n += xmlTextReaderNodeType(r) == XML_READER_TYPE_ELEMENT;
    xmlFreeTextReader(r);
    if (n != elementos) {
        std::printf("    reader: %lld elements read; the file holds %lld\n", n, elementos);
        std::fflush(stdout);
    }
    return ret == 0 && n == elementos ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int mb = 200;
    int runs = 3;
    bool umaLinha = false;
    bool relatorio = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mb") == 0) mb = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--one-line") == 0) umaLinha = std::atoi(argv[i + 1]) != 0;
        if (std::strcmp(argv[i], "--report") == 0) relatorio = std::atoi(argv[i + 1]) != 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("contascorrentes.xml"));
    double tamanhoKb = 0;
    long long elementos = 0;
    {
        QByteArray bytes = arquivo(qint64(mb) * 1024 * 1024);
        if (umaLinha) bytes.replace("\r\n", "");
        QFile f(xml);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(xml));
            return 2;
        }
        tamanhoKb = bytes.size() / 1024.0;
        elementos = elementosEm(bytes);
        std::printf("file: %.1f MB\n", bytes.size() / 1048576.0);
        std::fflush(stdout); // before the children are forked
        // The children are forked from here: the bytes must not stay resident.
    }
    const QByteArray caminho = QFile::encodeName(xml);
    std::vector<double> razoes, picos;
    for (int r = 0; r < runs; ++r) {
        const voxa::bench::ChildRun visualizador =
            voxa::bench::inChild([&] { return abreNoVisualizador(xml, elementos); });
        const voxa::bench::ChildRun leitor =
            voxa::bench::inChild([&] { return leComOLeitor(caminho, elementos); });
        if (visualizador.status != 0 || leitor.status != 0) {
            std::printf("run %d failed: viewer %d, reader %d\n", r, visualizador.status, leitor.status);
            return 1;
        }
        if (relatorio) {
            const voxa::bench::ChildRun rel = voxa::bench::inChild(
                [&] { return relatorioDoArquivo(xml, dir.filePath(QStringLiteral("relatorio.pdf"))); });
            std::printf("run %d: report %.2f s, peak %.0f MB (%.2fx file)%s\n", r, rel.seconds,
                        rel.peakKb / 1024.0, rel.peakKb / tamanhoKb, rel.status ? " FAILED" : "");
        }
        razoes.push_back(visualizador.seconds / leitor.seconds);
        picos.push_back(visualizador.peakKb / tamanhoKb);
        std::printf("run %d: viewer %.2f s, peak %.0f MB (%.2fx file) | libxml2 reader %.2f s, peak %.0f MB "
                    "(%.2fx file) | time ratio %.2f\n",
                    r, visualizador.seconds, visualizador.peakKb / 1024.0, picos.back(), leitor.seconds,
                    leitor.peakKb / 1024.0, leitor.peakKb / tamanhoKb, razoes.back());
        std::fflush(stdout);
    }
    std::sort(razoes.begin(), razoes.end());
    const double pico = *std::max_element(picos.begin(), picos.end());
    std::printf("median time ratio %.2f, min %.2f; highest viewer peak %.2fx the file (target <= 3: %s)\n",
                razoes[razoes.size() / 2], razoes.front(), pico, pico <= 3 ? "met" : "MISSED");
    return 0;
}
