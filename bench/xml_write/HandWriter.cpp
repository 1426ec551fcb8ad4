// The hand-written reference writer of the write benchmark.
#include "HandWriter.h"

#include "Records.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/monthly/SchemaNames.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace voxa::bench::xmlwrite {

namespace {

// Collects the document in a fixed buffer and writes it to a temporary file beside the target;
// only commit moves that file to its final name. The order is constructor, any number of puts,
// then one commit. Text is written as given, with no escaping, so callers must pass text that is
// already valid XML.
class Out {
public:
    explicit Out(const std::string& path)
        : path_(path)
        , temp_(path + ".XXXXXX") {
        // mkstemp replaces the X's inside temp_ itself, so temp_ afterwards holds the real file
        // name that the destructor and commit need.
        fd_ = mkstemp(temp_.data());
        if (fd_ < 0) throw std::runtime_error("cannot create " + temp_);
    }
    ~Out() {
        // A descriptor still open here means that commit did not get as far as closing the file,
        // for instance because a write threw. The partial temporary file is then removed and the
        // target keeps its previous content.
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(temp_.c_str());
        }
    }

    void put(std::string_view s) {
        // Flushing first makes room for the whole piece, which is never split. One piece must
        // therefore be no longer than the buffer.
        if (used_ + s.size() > sizeof buf_) flush();
        std::memcpy(buf_ + used_, s.data(), s.size());
        used_ += s.size();
    }
    void put(char c) {
        if (used_ == sizeof buf_) flush();
        buf_[used_++] = c;
    }
    void putInt(long long v) {
        char t[24];
        const auto r = std::to_chars(t, t + sizeof t, v);
        put(std::string_view(t, static_cast<size_t>(r.ptr - t)));
    }
    // "0.00": half away from zero to two decimals.
    void putMoney(Money m) {
        long long raw = m.raw();
        const bool negative = raw < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // value does not fit the signed type.
        const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(raw) : raw;
        // The raw value counts ten-thousandths, so dividing by 100 gives cents and the added 50
        // does the rounding. For example 1000002500 becomes 10000025 cents, written as 100000.25,
        // and -12350 becomes 124 cents, written as -1.24.
        const unsigned long long cents = (a + 50) / 100;
        // The sign depends on the rounded value: raw -49 rounds to zero cents and is written as
        // 0.00, not -0.00.
        if (negative && cents) put('-');
        char t[32];
        // The limit of 24 leaves space in t for the point and the two decimals appended below.
        char* p = std::to_chars(t, t + 24, cents / 100).ptr;
        *p++ = '.';
        *p++ = static_cast<char>('0' + cents % 100 / 10);
        *p++ = static_cast<char>('0' + cents % 10);
        put(std::string_view(t, static_cast<size_t>(p - t)));
    }

    void indent(int depth) {
        for (int i = 0; i < depth; ++i)
            put("  ");
    }
    // The tag may carry attributes, since it is copied whole between the angle brackets; close
    // must then get the bare element name.
    void open(int depth, std::string_view tag) {
        indent(depth);
        put('<');
        put(tag);
        put(">\r\n");
    }
    void close(int depth, std::string_view tag) {
        indent(depth);
        put("</");
        put(tag);
        put(">\r\n");
    }
    // Unlike open, this ends without a line break, so that the text and the end tag follow on the
    // same line.
    void start(int depth, std::string_view tag) {
        indent(depth);
        put('<');
        put(tag);
        put('>');
    }
    void end(std::string_view tag) {
        put("</");
        put(tag);
        put(">\r\n");
    }
    void leaf(int depth, std::string_view tag, std::string_view text) {
        start(depth, tag);
        put(text);
        end(tag);
    }
    void leafInt(int depth, std::string_view tag, long long v) {
        start(depth, tag);
        putInt(v);
        end(tag);
    }
    void leafMoney(int depth, std::string_view tag, Money m) {
        start(depth, tag);
        putMoney(m);
        end(tag);
    }

    void flush() {
        size_t done = 0;
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped until
        // the buffer is out.
        while (done < used_) {
            const ssize_t n = ::write(fd_, buf_ + done, used_ - done);
            if (n < 0) throw std::runtime_error("write failed");
            done += static_cast<size_t>(n);
        }
        used_ = 0;
    }

    // The order matters: the data must be flushed and synced before the rename, so that the final
    // name never points to a half-written file. The temporary file is in the target's folder,
    // which lets rename replace the target in one step.
    void commit() {
        flush();
        // The file writer's durable save: fsync, as the project does.
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) throw std::runtime_error("fsync failed");
        // Tells the destructor that there is nothing left to close or remove.
        fd_ = -1;
        if (::rename(temp_.c_str(), path_.c_str()) != 0) throw std::runtime_error("rename failed");
    }

private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    size_t used_ = 0;
    char buf_[1 << 17]; // as the file writer's: the copy to the file stays in cache
};

// Writes the account and its movement, the last part of every record kind. Elements appear in call
// order, so the order here is the order in the file. Record 0 gets 100000.25, 0.10, 0.00 and
// 99000.15.
void saldos(Out& o, int i) {
    const Amounts a = amountsOf(i);
    o.leaf(3, "ContaContabil", "622130100");
    o.open(3, "MovimentoContabil");
    o.leafMoney(4, "SaldoInicial", a.saldoInicial);
    o.leaf(4, "NatInicial", "D");
    o.leafMoney(4, "MovimentoCredito", a.movimentoCredito);
    o.leafMoney(4, "MovimentoDebito", a.movimentoDebito);
    o.leafMoney(4, "SaldoFinal", a.saldoFinal);
    o.leaf(4, "NatFinal", "D");
    o.close(3, "MovimentoContabil");
}

void entidadeOrcamentaria(Out& o) {
    o.open(3, "EntidadeOrcamentaria");
    o.leaf(4, "gen:Orgao", "2");
    o.leaf(4, "gen:UO", "1");
    o.leaf(4, "gen:UE", "3");
    o.close(3, "EntidadeOrcamentaria");
}

void programa(Out& o) {
    entidadeOrcamentaria(o);
    o.leaf(3, "Funcao", "04");
    o.leaf(3, "SubFuncao", "122");
    o.leaf(3, "Programa", "0001");
    o.leaf(3, "Acao", "2001");
}

void numeroEmpenho(Out& o, int i) {
    o.open(3, "NumeroEmpenho");
    o.leafInt(4, "gen:Numero", i);
    o.leafInt(4, "gen:Ano", kAno);
    o.close(3, "NumeroEmpenho");
}

// The kinds take turns: records 0 to 3 are one of each in the order of the cases, and record 4 is
// an EmissaoEmpenho again. A change to a value or its position here needs the same change in
// addRecord, or the two files differ.
void record(Out& o, int i) {
    switch (kindOf(i)) {
    case Kind::EmissaoEmpenho:
        o.open(2, "EmissaoEmpenho");
        programa(o);
        o.leaf(3, "ClassificacaoDespesa", "33903099");
        o.leaf(3, "FonteRecursos", "01");
        o.leaf(3, "CodigoAplicacao", "1100000");
        numeroEmpenho(o, i);
        o.leaf(3, "TipoEmpenho", "1");
        o.open(3, "Credor");
        o.open(4, "gen:CNPJ Tipo=\"01\"");
        o.leaf(5, "gen:Numero", "12345678000195");
        o.close(4, "gen:CNPJ");
        o.close(3, "Credor");
        o.leaf(3, "RegimeDespesa", "1");
        o.leaf(3, "DespesaSemLicitacao", "9");
        // A literal that must agree with kAno and kMes, from which the project's writer builds the
        // same date.
        o.leaf(3, "DataEmissao", "2017-05-11");
        saldos(o, i);
        o.close(2, "EmissaoEmpenho");
        break;
    case Kind::DotacaoOrcamentaria:
        o.open(2, "DotacaoOrcamentaria");
        programa(o);
        o.leaf(3, "ClassificacaoEconomicaDespesa", "33903000");
        o.leaf(3, "FonteRecursos", "01");
        o.leaf(3, "CodigoAplicacao", "1100000");
        saldos(o, i);
        o.close(2, "DotacaoOrcamentaria");
        break;
    case Kind::CredorFornecedor:
        o.open(2, "CredorFornecedor");
        o.leafInt(3, "Entidade", kEntidade);
        o.open(3, "Credor");
        o.open(4, "gen:CPF Tipo=\"02\"");
        // Adding i to 10000000000 keeps the number at eleven digits, so no zero padding is needed;
        // record 2 gets 10000000002.
        o.leafInt(5, "gen:Numero", cpfOf(i));
        o.close(4, "gen:CPF");
        o.close(3, "Credor");
        saldos(o, i);
        o.close(2, "CredorFornecedor");
        break;
    case Kind::PagamentoEmpenho:
        o.open(2, "PagamentoEmpenho");
        entidadeOrcamentaria(o);
        numeroEmpenho(o, i);
        o.leaf(3, "DataPagamento", "2017-05-20");
        saldos(o, i);
        o.close(2, "PagamentoEmpenho");
        break;
    }
}

} // namespace

void writeByHand(const QString& path, int records) {
    // The object contains its 128 KiB buffer, so it is put on the heap rather than the stack.
    const auto out = std::make_unique<Out>(path.toStdString());
    Out& o = *out;
    o.put("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
    for (const QString& line : bannerXml()) {
        // The bytes must be Latin-1 to match the encoding declared in the first line.
        o.put(line.toLatin1().toStdString());
        o.put("\r\n");
    }
    o.put("<DetalheMovimentoMensal xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\""
          " xmlns:aux=\"http://www.tce.sp.gov.br/audesp/xml/auxiliar\""
          " xmlns:cadc=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis\""
          " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\""
          " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
          " xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis ../dadoscontabeis/");
    // Completes the schemaLocation value left open by the previous put; the next one closes the
    // quote and the root's start tag.
    o.put(layouts::contasCorrentesSchemaName(kAno, kMes).toStdString());
    o.put(".XSD\">\r\n");
    o.open(1, "Descritor");
    o.leafInt(2, "gen:AnoExercicio", kAno);
    o.leaf(2, "gen:TipoDocumento", "BALANCETE-ISOLADO-CONTA-CORRENTE");
    o.leafInt(2, "gen:Entidade", kEntidade);
    o.leaf(2, "gen:Municipio", "6291");
    // The fifth day of the month after kMes, as the project's writer computes it; it has to be
    // edited by hand if kAno or kMes changes.
    o.leaf(2, "gen:DataCriacaoXML", "2017-06-05");
    o.leafInt(2, "gen:MesExercicio", kMes);
    o.close(1, "Descritor");
    o.open(1, "ContasCorrentes");
    for (int i = 0; i < records; ++i)
        record(o, i);
    o.close(1, "ContasCorrentes");
    o.close(0, "DetalheMovimentoMensal");
    // Until this call nothing exists under the final name, and leaving without it discards the
    // temporary file.
    o.commit();
}

} // namespace voxa::bench::xmlwrite
