// Write benchmark of the procurement bindings: a regular licitação document
// of one licitação with L lotes (default 10,000) of 10 composite items each,
// built through the typed bindings (the lotes a hundred at a time in a part
// document, streamed into the file) and saved through the shared file writer
// with its kind "LIC_REG_NAO", beside a small hand-written writer of the
// byte-identical file (the same banner, renames already applied, ISO-8859-1
// with CR LF, a temporary file beside the target, the same durable save as
// the file writer's: fsync, then rename). Each runs once (the files
// compared, the peak memory taken), then the two run alternately R times
// (default 3); the report gives each run, the ratio bindings /
// hand-written as min and median (wall clock, and processor time, which
// moves much less on a busy machine), and the peak memory.
//
//   voxa_bench_procurement_write [lotes] [--runs R]
#include "AlternatingRuns.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/procurement/Licitacao1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
namespace proc = voxa::layouts::procurement;
namespace lic1 = voxa::layouts::procurement::licitacao1;

namespace {

// Both writers loop on this count, so changing it keeps the two files identical. A lote comes to
// 140 elements: 10 of its own and 13 for each of the 10 items.
constexpr int kItens = 10;
constexpr char16_t kEsquema[] = u"AUDESP4_LIC_REG_NAO1_2017_A";

// Linux gives ru_maxrss in KiB. It is a high-water mark for the whole process, so a reading also
// covers whatever ran before it.
long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// The values of lote `l` and of its item `i`, shared by both writers.
qint64 centavosItem(int l, int i) {
    // The remainder keeps prices between 150 and 99999 centavos, that is 1.50 to 999.99. Lote 1,
    // item 0 gives 150 + 37 = 187, or 1.87; lote 10000, item 9 gives 150 + 370099 % 99850 = 70699,
    // or 706.99. Widening l first keeps the product from overflowing int.
    return 150 + (qint64(l) * 37 + i * 11) % 99850;
}
int quantidadeItem(int i) {
    return i + 1;
}

voxa::Money moeda(qint64 centavos) {
    // Goes through text: 987654321 becomes "9876543.21", and a remainder of 5 is padded to "05".
    // The parse result is dereferenced unchecked, so pass only non-negative amounts; a negative
    // remainder would put a minus sign after the point.
    return *voxa::Money::parse(QByteArray::number(centavos / 100) + '.' +
                               QByteArray::number(centavos % 100).rightJustified(2, '0'));
}

// --- the bindings ------------------------------------------------------------------

// One lote with its items under `compras` (the record's ComprasServicos, or
// the root of a part document that stands for it).
template <class Compras> void adicionaLote(const Compras& compras, int l) {
    // Every value set here has a literal counterpart in escritoAMao, and main compares the files
    // byte for byte, so a change on one side must be made on the other.
    const auto lote = compras.Get_Lote().Add();
    lote.Set_NumeroLote(l);
    lote.Set_DescricaoLote(u"Lote "_s + QString::number(l));
    lote.Set_Quantidade(voxa::Money::fromUnits(1));
    lote.Set_UnidadeMedida(u"LOTE"_s);
    lote.Set_TipoExecucao(u"1"_s);
    lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
    lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339030"_s);
    lote.Set_OrcamentoLoteNao(u"N"_s);
    // This is a repeated element, not a wrapper: each Add yields one LoteCompostoItensSim directly
    // under the lote, as the hand-written file shows.
    const auto itens = lote.Get_LoteCompostoItensSim();
    for (int i = 0; i < kItens; ++i) {
        const auto item = itens.Add();
        // The loop index starts at 0 but the product name counts from 1, so the first item of lote
        // 7 is "Produto 7.1".
        item.Set_Produto(u"Produto "_s + QString::number(l) + u'.' + QString::number(i + 1));
        item.Set_Quantidade(voxa::Money::fromUnits(quantidadeItem(i)));
        item.Set_UnidadeMedida(u"UN"_s);
        item.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
        item.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339030"_s);
        const auto orcamento = item.Get_OrcamentoItemSim().Add();
        orcamento.Set_CNPJ(u"12345678000195"_s);
        // The price is handed over as whole centavos with a scale of 2, which avoids the text
        // round trip of moeda inside the hot loop.
        orcamento.Set_ValorUnitario(voxa::Money::fromScaled(centavosItem(l, i), 2));
        orcamento.Set_Quantidade(voxa::Money::fromUnits(quantidadeItem(i)));
        orcamento.Set_UnidadeMedida(u"UN"_s);
        orcamento.Set_DtOrcamento(QDate(2017, 2, 10));
    }
}

// The document without its lotes, which are streamed into ComprasServicos.
struct Documento {
    lic1::DocumentoLicitacao doc;
    // Names the ComprasServicos element inside doc. It is both the place where comBindings streams
    // the lotes and the source of the part root's tag name.
    lic1::TXMLComprasServicos_t compras;
};

// Only the number of lotes varies; the other values are fixed so that escritoAMao can repeat them
// as literals.
Documento constroi(int lotes) {
    auto doc = lic1::NewLicitacao(QString::fromUtf16(kEsquema));
    proc::preencheDescritor(doc->Get_Descritor(), proc::Leiaute::Licitacao1,
                            {2017, 123, u"6291"_s, QDate(2017, 7, 10)});
    const auto r = doc->Get_RegistroPrecosNao1().Add();
    r.Set_LicitacaoPossuiParticipantes(u"S"_s);
    r.Set_CodigoLicitacao(4100101);
    r.Set_NumeroProcessoAdm(u"2017031"_s);
    r.Set_AnoProcessoAdm(2017);
    r.Set_NumeroLicitacao(u"1/2017"_s);
    r.Set_AnoLicitacao(2017);
    r.Set_DescricaoObjeto(u"Registro de materiais diversos"_s);
    r.Set_TotalLicitacaoValor(moeda(987654321));
    // The total is declared up front from the parameter, since no lote exists yet at this point;
    // the streaming loop must then deliver exactly that many.
    r.Set_QuantidadeLotes(lotes);
    const auto compras = r.Get_ComprasServicos();
    compras.Set_ObjetoLicitacao(1);
    // Set before any lote exists, yet it follows them in the file: the lotes are streamed inside
    // ComprasServicos, which closes before SituacaoLicitacao.
    r.Set_SituacaoLicitacao(1);
    return {std::move(doc), compras};
}

// The lotes are built a hundred at a time in a part document and streamed.
double comBindings(const QString& path, int lotes, qsizetype* elementos, double* construcao) {
    // One timer serves both results: construcao is read right after constroi, so it covers the
    // document without lotes, while the returned time runs on through building the lotes and
    // finishing the file.
    QElapsedTimer t;
    t.start();
    const Documento d = constroi(lotes);
    *construcao = seconds(t);
    *elementos = d.doc.document().elementCount();
    voxa::XmlFileWriter writer(path, proc::tipoGravacao(proc::Leiaute::Licitacao1));
    writer.addDocument(d.doc.document(), d.compras, [&](voxa::PartesXml& partes) {
        voxa::xml::Document parte;
        parte.setEmptyElementsAsPairs(true);
        // The outer loop has no step of its own because the inner one advances l. With 250 lotes
        // the batches are 1 to 100, 101 to 200 and 201 to 250.
        for (int l = 1; l <= lotes;) {
            // The root borrows the tag of the real ComprasServicos so that adicionaLote can work
            // on it as if it were that element. It is recreated for each batch because the part is
            // cleared at the end of the previous one.
            const lic1::TXMLComprasServicos_t compras(parte.createRoot(d.compras.tagName()));
            // fim is fixed when the batch starts, while l still holds its first lote. The part's
            // root is left out of the element count below, as the main document has already
            // counted ComprasServicos: a full batch adds 14,000.
            for (const int fim = std::min(lotes, l + 99); l <= fim; ++l)
                adicionaLote(compras, l);
            *elementos += parte.elementCount() - 1;
            // The part must be handed over before it is cleared. Reusing one document keeps only a
            // batch of lotes in memory instead of all of them.
            partes.adiciona(parte);
            parte.clear();
        }
    });
    // The clock is read only after this returns, so the durable save is part of the measured time,
    // as it is in escritoAMao.
    writer.finish();
    return seconds(t);
}

// --- the hand-written writer ------------------------------------------------------

class Arquivo {
public:
    // Text goes to the temporary name, and the target is untouched until conclui renames it. A
    // failed open leaves m_fd negative, which ok() reports; after a successful one the caller must
    // reach conclui, where the descriptor is closed.
    explicit Arquivo(const std::string& path)
        : m_path(path)
        , m_tmp(path + ".tmp") {
        m_fd = ::open(m_tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The flush comes after the append that crosses kBuffer, so the extra 4096 bytes let that
        // last line fit without a reallocation.
        m_buffer.reserve(kBuffer + 4096);
    }
    bool ok() const { return m_fd >= 0; }

    // The text is written as it stands, so it must already be ISO-8859-1 and carry no line end.
    void linha(std::string_view text) {
        m_buffer.append(text);
        m_buffer.append("\r\n", 2);
        if (m_buffer.size() >= kBuffer) descarrega();
    }
    // "<indent><tag>value</tag>"
    void simples(int nivel, std::string_view tag, std::string_view valor) {
        // Two spaces per level. The value is not escaped, so callers must pass text free of markup
        // characters such as & and <.
        m_buffer.append(std::size_t(nivel) * 2, ' ');
        m_buffer.append("<").append(tag).append(">").append(valor).append("</").append(tag).append(">\r\n");
        if (m_buffer.size() >= kBuffer) descarrega();
    }
    // No flush check here or in fecha: tags are short, and the next simples or linha makes the
    // check.
    void abre(int nivel, std::string_view tag) {
        m_buffer.append(std::size_t(nivel) * 2, ' ');
        m_buffer.append("<").append(tag).append(">\r\n");
    }
    void fecha(int nivel, std::string_view tag) {
        m_buffer.append(std::size_t(nivel) * 2, ' ');
        m_buffer.append("</").append(tag).append(">\r\n");
    }

    // The order matters: the rest of the buffer is written, fsync puts it on disk, and only then
    // does the rename expose it under the final name. close has its own statement so that it also
    // runs when the write or fsync failed.
    bool conclui() {
        descarrega();
        const bool written = m_fd >= 0 && !m_falhou && ::fsync(m_fd) == 0;
        const bool closed = m_fd >= 0 && ::close(m_fd) == 0;
        m_fd = -1;
        return written && closed && std::rename(m_tmp.c_str(), m_path.c_str()) == 0;
    }

private:
    // 131072 bytes; a threshold for flushing, not a limit on what the buffer may hold.
    static constexpr std::size_t kBuffer = 1
                                           << 17; // as the file writer's: the copy to the file stays in cache

    // write may accept fewer bytes than asked, so the loop goes on from where it stopped: if 65536
    // of 131100 are taken, 65564 remain. After a failure the buffer is still emptied, so later
    // text is dropped without piling up and conclui reports the loss.
    void descarrega() {
        const char* p = m_buffer.data();
        std::size_t n = m_buffer.size();
        while (n > 0 && !m_falhou) {
            const ssize_t w = ::write(m_fd, p, n);
            if (w <= 0) {
                m_falhou = true;
                break;
            }
            p += w;
            n -= std::size_t(w);
        }
        m_buffer.clear();
    }

    std::string m_path;
    std::string m_tmp;
    std::string m_buffer;
    int m_fd = -1;
    // Never reset once set, so one failed write condemns the whole file and the rename is skipped.
    bool m_falhou = false;
};

// Amounts, quantities and unit prices alike take the form "0.00".
std::string centavos(qint64 c) {
    // Expects a non-negative amount: 187 gives "1.87" and 705 gives "7.05". Any 64-bit amount fits
    // in the 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(c / 100),
                  static_cast<long long>(c % 100));
    return text;
}

// Returns the wall-clock seconds including the save, or -1 if the file could not be opened or
// saved.
double escritoAMao(const QString& path, int lotes) {
    QElapsedTimer t;
    t.start();
    Arquivo f(path.toStdString());
    if (!f.ok()) return -1;
    f.linha(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
    // The banner comes from the library rather than from literals, so a change to it reaches both
    // files.
    for (const QString& line : voxa::bannerXml())
        f.linha(line.toLatin1().toStdString());
    // The one namespace is declared twice in the root element, as the default and under the ns3
    // prefix.
    const std::string ns = proc::espacoDeNomes(proc::Leiaute::Licitacao1).toStdString();
    f.linha("<ns3:Licitacao xmlns=\"" + ns +
            " \" xmlns:ns1=\"http://www.tce.sp.gov.br/audesp/xml/tagcomum\" "
            "xmlns:ns2=\"http://www.tce.sp.gov.br/audesp/xml/generico\" xmlns:ns3=\"" +
            ns + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
            proc::localizacaoEsquema(proc::Leiaute::Licitacao1, QString::fromUtf16(kEsquema)).toStdString() +
            "\">");
    f.abre(1, "ns3:Descritor");
    f.simples(2, "ns2:AnoExercicio", "2017");
    f.simples(2, "ns2:TipoDocumento", "LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL");
    f.simples(2, "ns2:Entidade", "123");
    f.simples(2, "ns2:Municipio", "6291");
    f.simples(2, "ns2:DataCriacaoXML", "2017-07-10");
    f.fecha(1, "ns3:Descritor");
    f.abre(1, "ns3:RegistroPrecosNao1");
    f.simples(2, "ns3:LicitacaoPossuiParticipantes", "S");
    f.simples(2, "ns3:CodigoLicitacao", "4100101");
    f.simples(2, "ns3:NumeroProcessoAdm", "2017031");
    f.simples(2, "ns3:AnoProcessoAdm", "2017");
    f.simples(2, "ns3:NumeroLicitacao", "1/2017");
    f.simples(2, "ns3:AnoLicitacao", "2017");
    f.simples(2, "ns3:DescricaoObjeto", "Registro de materiais diversos");
    f.simples(2, "ns3:TotalLicitacaoValor", centavos(987654321));
    f.simples(2, "ns3:QuantidadeLotes", std::to_string(lotes));
    f.abre(2, "ns3:ComprasServicos");
    f.simples(3, "ns3:ObjetoLicitacao", "1");
    for (int l = 1; l <= lotes; ++l) {
        const std::string numero = std::to_string(l);
        f.abre(3, "ns3:Lote");
        f.simples(4, "ns1:NumeroLote", numero);
        f.simples(4, "ns1:DescricaoLote", "Lote " + numero);
        f.simples(4, "ns1:Quantidade", "1.00");
        f.simples(4, "ns1:UnidadeMedida", "LOTE");
        f.simples(4, "ns1:TipoExecucao", "1");
        f.abre(4, "ns1:ClassificacaoEconomica");
        f.simples(5, "ns1:TipoClassificacaoEconomica", "2");
        f.simples(5, "ns1:CodigoClassificacaoEconomica", "339030");
        f.fecha(4, "ns1:ClassificacaoEconomica");
        f.simples(4, "ns1:OrcamentoLoteNao", "N");
        for (int i = 0; i < kItens; ++i) {
            // centavos expects hundredths, so 3 units are passed as 300 and come out as "3.00".
            // The text is made once and used for both the item and its quote.
            const std::string quantidade = centavos(qint64(quantidadeItem(i)) * 100);
            f.abre(4, "ns1:LoteCompostoItensSim");
            f.simples(5, "ns1:Produto", "Produto " + numero + "." + std::to_string(i + 1));
            f.simples(5, "ns1:Quantidade", quantidade);
            f.simples(5, "ns1:UnidadeMedida", "UN");
            f.abre(5, "ns1:ClassificacaoEconomica");
            f.simples(6, "ns1:TipoClassificacaoEconomica", "2");
            f.simples(6, "ns1:CodigoClassificacaoEconomica", "339030");
            f.fecha(5, "ns1:ClassificacaoEconomica");
            f.abre(5, "ns1:OrcamentoItemSim");
            f.simples(6, "ns1:CNPJ", "12345678000195");
            f.simples(6, "ns1:ValorUnitario", centavos(centavosItem(l, i)));
            f.simples(6, "ns1:Quantidade", quantidade);
            f.simples(6, "ns1:UnidadeMedida", "UN");
            f.simples(6, "ns1:DtOrcamento", "2017-02-10");
            f.fecha(5, "ns1:OrcamentoItemSim");
            f.fecha(4, "ns1:LoteCompostoItensSim");
        }
        f.fecha(3, "ns3:Lote");
    }
    f.fecha(2, "ns3:ComprasServicos");
    f.simples(2, "ns3:SituacaoLicitacao", "1");
    f.fecha(1, "ns3:RegistroPrecosNao1");
    f.linha("</ns3:Licitacao>");
    return f.conclui() ? seconds(t) : -1;
}

QByteArray conteudo(const QString& path) {
    // A file that cannot be opened reads as empty, which is why main tests for emptiness before
    // comparing.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    int lotes = 10000, vezes = 3;
    for (int i = 1; i < argc; ++i) {
        // A trailing --runs with no value fails this test and ends in the usage message. Text that
        // atoi reads as 0 is raised to 1 run, and likewise for the lotes.
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            vezes = std::max(1, std::atoi(argv[++i]));
        } else if (argv[i][0] != '-') {
            lotes = std::max(1, std::atoi(argv[i]));
        } else {
            std::fprintf(stderr, "usage: voxa_bench_procurement_write [lotes] [--runs R]\n");
            return 2;
        }
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString pathBindings = dir.filePath(proc::nomeArquivo(proc::Leiaute::Licitacao1));
    const QString pathMao = dir.filePath(u"A_MAO.XML"_s);

    // Each bindings run starts this count afresh, so the report shows the elements of one file,
    // not the sum over the runs.
    qsizetype elementos = 0;
    double construcao = 0;
    std::vector<double> construcoes;
    const auto aMao = [&] {
        return voxa::bench::measure([&] {
            // Throwing on failure stops the benchmark, so the -1 never passes for a finished run.
            if (escritoAMao(pathMao, lotes) < 0)
                throw std::runtime_error("the hand-written file could not be saved");
        });
    };
    const auto porBindings = [&] {
        const voxa::bench::Sample s =
            voxa::bench::measure([&] { comBindings(pathBindings, lotes, &elementos, &construcao); });
        construcoes.push_back(construcao);
        return s;
    };
    long picoMao = 0, picoBindings = 0;
    std::vector<voxa::bench::Pair> pares;
    try {
        // Each once before the timing, which also gives each one's peak
        // memory (the hand-written first: the peak only grows) and the bytes
        // compared.
        aMao();
        picoMao = peakRssKiB();
        porBindings();
        picoBindings = peakRssKiB();
        // Read only after both peaks were taken, since loading whole files into memory could raise
        // the figure.
        const QByteArray bindings = conteudo(pathBindings);
        if (bindings.isEmpty() || bindings != conteudo(pathMao)) {
            std::fprintf(stderr, bindings.isEmpty() ? "no file was written\n" : "the two files differ\n");
            return 1;
        }
        // Discards the building time of the untimed first run, so the minimum printed below covers
        // only the alternated ones.
        construcoes.clear();
        pares = voxa::bench::alternate(vezes, porBindings, aMao, "bindings", "hand-written");
    } catch (const voxa::XmlSaveError& e) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double mib = double(QFileInfo(pathBindings).size()) / (1024.0 * 1024.0);
    // From KiB to MiB, to match mib in the ratio to the file size. As the peak never falls, this
    // figure is at least that of the hand-written run.
    const double picoMiB = double(picoBindings) / 1024.0;
    std::printf("lotes             %d of %d items (%lld elements)\n", lotes, kItens,
                static_cast<long long>(elementos));
    std::printf("file size         %.1f MiB, byte-identical in both writers\n", mib);
    std::printf("building          min %.3f s of each bindings run (the rest is the save)\n",
                voxa::bench::minimum(construcoes));
    voxa::bench::printRatio("bindings / hand-written", pares, 2.0, "bindings", "hand-written");
    std::printf("peak RSS          %.0f MiB after the hand-written run, %.0f MiB after the bindings run = "
                "%.2fx file size\n",
                double(picoMao) / 1024.0, picoMiB, picoMiB / mib);
    return 0;
}
