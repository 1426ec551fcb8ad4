// The shared XML file writer: banner, per-line fix-ups, ISO-8859-1 output with
// CR LF, atomic replacement of the target and the recent-files record.
#include "core/writer/SalvaArquivoXml.h"

#include "core/base/PontoDeTeste.h"
#include "core/writer/ArquivoAtomico.h"
#include "core/writer/ConfereXml.h"
#include "core/writer/Latin1.h"
#include "core/writer/SalvaArquivoXmlLinha.h"
#include "core/writer/Sistema.h"
#include "core/xml/CourtNamespaces.h"
#include "core/xml/Document.h"

#include <QFile>
#include <QHash>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace voxa {

namespace {

RecentFilesHook& recentFilesHook() {
    static RecentFilesHook hook;
    return hook;
}

QLatin1String textoLatin1(std::string_view s) {
    return QLatin1String(s.data(), qsizetype(s.size()));
}

const QString kDeclaracaoIso = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");

// Turns "," before a digit into "." inside tags only (between '<' and '>');
// element text keeps its commas.
void virgulaNasMarcacoes(QString& s) {
    if (!s.contains(QLatin1Char(','))) return;
    bool inTag = false;
    QChar* d = s.data();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (c == u',' && inTag && i + 1 < n && d[i + 1].unicode() >= u'0' && d[i + 1].unicode() <= u'9')
            d[i] = QLatin1Char('.');
    }
}

// Replaces every exact start tag <X> and end tag </X> whose name is a key.
void renomeiaMarcas(QString& s, const QHash<QString, QString>& renames) {
    struct Hit {
        qsizetype from, to; // the name's span
        QString name;
    };
    std::vector<Hit> hits;
    for (qsizetype j = s.indexOf(QLatin1Char('>')); j >= 0; j = s.indexOf(QLatin1Char('>'), j + 1)) {
        const qsizetype i = s.lastIndexOf(QLatin1Char('<'), j);
        if (i < 0) continue;
        qsizetype start = i + 1;
        if (start < j && s.at(start) == QLatin1Char('/')) ++start;
        if (start >= j) continue;
        const auto it = renames.constFind(s.mid(start, j - start));
        if (it != renames.constEnd()) hits.push_back({start, j, it.value()});
    }
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        s.replace(it->from, it->to - it->from, it->name);
}

// Month 14: "ContasCorrentes>" / "ContasCorrentes/>" and the record names
// of the conta-corrente types before a '>' get "_14". A name already
// suffixed cannot match again, so one look at each '>' gives the same text
// as the rules applied one after another.
void sufixo14(QString& s, const QStringList& names) {
    static const QString contas = QStringLiteral("ContasCorrentes");
    static const QString suffix = QStringLiteral("_14");
    std::vector<qsizetype> inserts;
    for (qsizetype j = s.indexOf(QLatin1Char('>')); j >= 0; j = s.indexOf(QLatin1Char('>'), j + 1)) {
        const QStringView before = QStringView(s).left(j);
        if (before.endsWith(contas)) {
            inserts.push_back(j);
            continue;
        }
        if (before.endsWith(QLatin1Char('/')) && before.chopped(1).endsWith(contas)) {
            inserts.push_back(j - 1);
            continue;
        }
        for (const QString& n : names) {
            if (before.endsWith(n)) {
                inserts.push_back(j);
                break;
            }
        }
    }
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        s.insert(*it, suffix);
}

QString comentario(const QString& texto) {
    return QStringLiteral("<!--") + texto.leftJustified(51, QLatin1Char(' '), true) + QStringLiteral("-->");
}

} // namespace

void setRecentFilesHook(RecentFilesHook hook) {
    recentFilesHook() = std::move(hook);
}

namespace {
ObservaGravacoes*& observadorAtual() {
    static ObservaGravacoes* atual = nullptr;
    return atual;
}
AdiaRenomeacoes*& adiamentoAtual() {
    static AdiaRenomeacoes* atual = nullptr;
    return atual;
}
} // namespace

struct AdiaRenomeacoes::Pendente {
    QString caminho;
    std::unique_ptr<ArquivoAtomico> arquivo;
};

AdiaRenomeacoes::AdiaRenomeacoes()
    : anterior_(adiamentoAtual()) {
    adiamentoAtual() = this;
}

AdiaRenomeacoes::~AdiaRenomeacoes() {
    adiamentoAtual() = anterior_;
}

bool AdiaRenomeacoes::vazio() const {
    return pendentes_.empty();
}

std::vector<AdiaRenomeacoes::Arquivo> AdiaRenomeacoes::arquivos() const {
    std::vector<Arquivo> r;
    for (const Pendente& p : pendentes_)
        r.push_back({p.arquivo ? p.arquivo->temporario() : QString(), p.caminho});
    return r;
}

void AdiaRenomeacoes::descarta(const std::function<bool(const QString&)>& sai) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return sai(p.caminho); });
}

void AdiaRenomeacoes::mantemParaOAcerto() {
    for (Pendente& p : pendentes_)
        if (p.arquivo) p.arquivo->mantem();
    pendentes_.clear();
}

void AdiaRenomeacoes::renomeiaTodos() {
    std::vector<Pendente> pendentes = std::exchange(pendentes_, {});
    for (Pendente& p : pendentes) {
        if (!p.arquivo) {
            QFile::remove(p.caminho);
            continue;
        }
        try {
            p.arquivo->conclui();
        } catch (const ErroArquivo& e) {
            throw XmlSaveError(QStringLiteral("Não foi possível gravar o arquivo \"") + p.caminho +
                               QStringLiteral("\": ") + e.causa());
        }
        // Held until the run is done with it (its pending row cleared).
        concluidos_.push_back(std::move(p.arquivo));
        XmlFileWriter::noLugar(p.caminho);
    }
}

ObservaGravacoes::ObservaGravacoes(std::function<void(const QString&)> aoGravar)
    : aoGravar_(std::move(aoGravar))
    , anterior_(observadorAtual()) {
    observadorAtual() = this;
}

ObservaGravacoes::~ObservaGravacoes() {
    observadorAtual() = anterior_;
}

QStringList bannerXml() {
    const QString asteriscos = QStringLiteral("<!--") + QString(51, QLatin1Char('*')) + QStringLiteral("-->");
    return {
        QString(),
        asteriscos,
        comentario(QStringLiteral("BRENVALT")),
        comentario(QStringLiteral("VOXA - MODULO AUDESP")),
        comentario(QStringLiteral("V.O.X.A.-GERADOR XML VERSAO(") + VERSAO_EXE(QString()) + QLatin1Char(')')),
        asteriscos,
        QString()};
}

bool ehTipoLicitacao(const QString& kind) {
    return kind.trimmed().startsWith(QStringLiteral("LIC_"));
}

QString corrigeLinhaXml(const QString& line, const TipoGravacao& tipo) {
    const QString& kind = tipo.tipo;
    QString s = line;
    // The first three fix-ups all look for text with a double quote, which
    // most lines (an element with its text) do not have: one quick look for
    // the quote spares the searches of the whole texts.
    if (s.contains(QLatin1Char('"'))) {
        const QLatin1String declaracao = textoLatin1(textoxml::kDeclaracao);
        const QLatin1String xmlnsVazio = textoLatin1(textoxml::kXmlnsVazio);
        const QLatin1String audespXml = textoLatin1(textoxml::kAudespXml);
        if (s.contains(declaracao)) s.replace(declaracao, kDeclaracaoIso);
        if (s.contains(xmlnsVazio)) s.remove(xmlnsVazio);
        if (s.contains(audespXml)) {
            for (const char* layout : {"conciliacoes", "balancos"}) {
                const QString uri =
                    QLatin1Char('"') + xml::courtNamespace(QString(audespXml) + QLatin1String(layout));
                s.replace(uri + QStringLiteral(" \""), uri + QLatin1Char('"'));
            }
        }
    }
    virgulaNasMarcacoes(s);
    // The files of months 1 to 12 and of every other layout: no rule of a kind.
    if (kind.isEmpty()) return s;
    if (ehTipoLicitacao(kind)) renomeiaMarcas(s, renomeacoesLicitacao(kind == QStringLiteral("LIC_REG_NAO")));
    if (!kind.trimmed().isEmpty()) {
        for (const QString& name :
             {QStringLiteral("BalanceteContabilGeral"), QStringLiteral("DetalheMovimentoMensal")})
            if (s.contains(name)) s.replace(name, name + kind);
    }
    if (kind == QStringLiteral("_14")) sufixo14(s, tipo.sufixados);
    return s;
}

namespace {

// The character a reference of the serialiser or the writer stands for
// ("amp", "quot", "#13" ...); none for another name.
std::optional<char32_t> referenciaResolvida(QByteArrayView nome) {
    if (nome == "amp") return U'&';
    if (nome == "lt") return U'<';
    if (nome == "gt") return U'>';
    if (nome == "quot") return U'"';
    if (nome == "apos") return U'\'';
    if (nome.size() < 2 || nome.front() != '#') return std::nullopt;
    bool ok = false;
    const uint codigo = nome.at(1) == 'x' ? nome.sliced(2).toByteArray().toUInt(&ok, 16)
                                          : nome.sliced(1).toByteArray().toUInt(&ok, 10);
    return ok ? std::optional<char32_t>(char32_t(codigo)) : std::nullopt;
}

// ISO-8859-1 bytes of a line's value with its references resolved, as a
// parser gives the value back.
QString valorLido(QByteArrayView bytes) {
    QString r;
    r.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '&') {
            const qsizetype fim = bytes.indexOf(';', i);
            const std::optional<char32_t> ch =
                fim > i ? referenciaResolvida(bytes.sliced(i + 1, fim - i - 1)) : std::nullopt;
            if (ch) {
                r.append(QString::fromUcs4(&*ch, 1));
                i = fim;
                continue;
            }
        }
        r.append(QChar(static_cast<unsigned char>(c)));
    }
    return r;
}

} // namespace

QString valorNoArquivo(const QString& valor, bool atributo, const TipoGravacao& kind) {
    // Nearly every value: characters of ISO-8859-1 that no rule of a line of
    // a kind without rules of its own can reach (the rules on quoted values
    // look for a quote or "/audesp/xml/", the one on numbers in tags for a
    // comma).
    if (kind.tipo.isEmpty()) {
        bool alcancavel = false;
        for (const QChar c : valor)
            if (c.unicode() > 0xFF || c == u'"' || c == u',') {
                alcancavel = true;
                break;
            }
        if (!alcancavel && !valor.contains(textoLatin1(textoxml::kAudespXml))) return valor;
    }
    // Otherwise the value stands in a line as the serialiser writes it, and
    // the line goes through the writer's own steps.
    QString linha = atributo ? QStringLiteral("<v a=\"") : QStringLiteral("<v>");
    const qsizetype inicio = linha.size();
    if (atributo)
        xml::appendEscapedAttribute(linha, valor);
    else
        xml::appendEscapedText(linha, valor);
    const QByteArrayView fim = atributo ? QByteArrayView("\"/>") : QByteArrayView("</v>");
    linha += QLatin1StringView(fim);
    const QByteArray bytes = latin1XmlLine(corrigeLinhaXml(linha, kind), nullptr);
    if (!bytes.startsWith(QStringView(linha).left(inicio).toLatin1()) || !bytes.endsWith(fim))
        throw std::logic_error("valorNoArquivo: the line's rules reached its tags");
    return valorLido(QByteArrayView(bytes).sliced(inicio, bytes.size() - inicio - fim.size()));
}

// ---------------------------------------------------------------------------

namespace {
// The bytes go to the file 128 KiB at a time, while they are still in the
// processor's cache: a buffer of a megabyte, filled between the building of
// the parts of a streamed document, had left the cache when the kernel
// copied it, and that copy took several times as long.
constexpr qsizetype kBufferSize = 1 << 17;
constexpr int kMaxProblems = 100;

// XML 1.0 allows no control character but tab, line feed and carriage return.
bool proibidoEmXml(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// The name of the first element a line opens or closes ("" when none).
QString campoDaLinha(const QString& line) {
    qsizetype i = line.indexOf(QLatin1Char('<'));
    while (i >= 0 && i + 1 < line.size() &&
           (line.at(i + 1) == QLatin1Char('?') || line.at(i + 1) == QLatin1Char('!')))
        i = line.indexOf(QLatin1Char('<'), i + 1);
    if (i < 0) return {};
    qsizetype b = i + 1;
    if (b < line.size() && line.at(b) == QLatin1Char('/')) ++b;
    qsizetype e = b;
    while (e < line.size() && (line.at(e).isLetterOrNumber() || line.at(e) == QLatin1Char('_') ||
                               line.at(e) == QLatin1Char(':') || line.at(e) == QLatin1Char('-') ||
                               line.at(e) == QLatin1Char('.')))
        ++e;
    return line.mid(b, e - b);
}

QString codigoDe(char16_t c) {
    return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

XmlFileWriter::XmlFileWriter(const QString& path, const TipoGravacao& kind)
    : path_(path)
    , kind_(kind)
    , check_(std::make_unique<ConfereXml>())
    , rapida_(std::make_unique<CorrecaoRapida>(kind)) {
    try {
        file_ = std::make_unique<ArquivoAtomico>(path);
    } catch (const ErroArquivo& e) {
        fail(e.causa());
    }
    buffer_.reserve(kBufferSize + 4096);
}

XmlFileWriter::~XmlFileWriter() = default; // an unfinished temporary file goes with file_

void XmlFileWriter::fail(const QString& reason) {
    file_.reset(); // removes the temporary file
    finished_ = true;
    throw XmlSaveError(QStringLiteral("Não foi possível gravar o arquivo \"") + path_ +
                       QStringLiteral("\": ") + reason);
}

void XmlFileWriter::noteProblem(const QString& problem) {
    ++problemCount_;
    if (problems_.size() < kMaxProblems) problems_.append(problem);
}

void XmlFileWriter::failWithProblems() {
    QStringList problems = problems_;
    if (problemCount_ > problems_.size())
        problems.append(QStringLiteral("... e mais ") + QString::number(problemCount_ - problems_.size()) +
                        QStringLiteral(" valor(es)"));
    file_.reset();
    finished_ = true;
    const QString motivo =
        forbiddenCharacters_
            ? QStringLiteral("há valores com caracteres que o XML não admite (caracteres de controle)")
            : QStringLiteral("há valores com caracteres que a codificação ISO-8859-1 não representa");
    throw XmlSaveError(QStringLiteral("O arquivo \"") + path_ + QStringLiteral("\" não foi gravado: ") +
                           motivo + QStringLiteral(".\n") + problems.join(QLatin1Char('\n')),
                       problems);
}

void XmlFileWriter::writeRaw(const QString& text, bool fixUps) {
    const QString line = fixUps ? corrigeLinhaXml(text, kind_) : text;
    for (const QChar c : line) {
        if (proibidoEmXml(c.unicode())) {
            forbiddenCharacters_ = true;
            const QString campo = campoDaLinha(line);
            noteProblem(QStringLiteral("Linha ") + QString::number(lines_ + 1) + QStringLiteral(" do XML") +
                        (campo.isEmpty() ? QString() : QStringLiteral(", campo ") + campo) +
                        QStringLiteral(": caractere de controle ") + codigoDe(c.unicode()) +
                        QStringLiteral(", que o XML não admite"));
            break;
        }
    }
    QStringList bad;
    QByteArray bytes = latin1XmlLine(line, &bad);
    if (!bad.isEmpty()) {
        QString excerpt = line.trimmed();
        if (excerpt.size() > 200) excerpt = excerpt.left(200) + QStringLiteral("...");
        noteProblem(QStringLiteral("Linha ") + QString::number(lines_ + 1) + QStringLiteral(" do XML: ") +
                    bad.join(QStringLiteral(", ")) + QStringLiteral(" sem equivalente em ISO-8859-1 em ") +
                    excerpt);
    }
    if (problemCount_ > 0) return; // nothing more reaches the file
    buffer_.append(bytes);
    buffer_.append("\r\n", 2);
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

bool XmlFileWriter::writePlain(QStringView line) {
    if (problemCount_ > 0 || !rapida_->aplica(line, buffer_)) return false;
    endPlainLine();
    return true;
}

bool XmlFileWriter::writePlain(std::string_view latin1) {
    if (problemCount_ > 0 || !rapida_->aplica(latin1, buffer_)) return false;
    endPlainLine();
    return true;
}

void XmlFileWriter::endPlainLine() {
    const qsizetype end = buffer_.size();
    buffer_.resize(end + 2); // cheaper than QByteArray's general insert for two bytes
    buffer_.data()[end] = '\r';
    buffer_.data()[end + 1] = '\n';
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

void XmlFileWriter::flushBuffer() {
    if (buffer_.isEmpty()) return;
    if (!byConstruction_) check_->alimenta(buffer_);
    try {
        file_->escreve(buffer_);
    } catch (const ErroArquivo& e) {
        fail(e.causa());
    }
    buffer_.truncate(0); // keeps the room for the next lines
}

void XmlFileWriter::addLine(QStringView line) {
    if (byConstruction_)
        throw XmlSaveError(QStringLiteral("Arquivo \"") + path_ +
                           QStringLiteral("\": linhas avulsas depois de um documento."));
    addDocumentLine(line);
}

void XmlFileWriter::beginDocumentLine(bool onlyDeclaration) {
    if (finished_ || !file_ || prepared_)
        throw XmlSaveError(QStringLiteral("Arquivo \"") + path_ + QStringLiteral("\" já encerrado."));
    onlyDeclaration_ = onlyDeclaration;
    if (lines_ == 1)
        for (const QString& b : bannerXml())
            writeRaw(b, false);
}

void XmlFileWriter::addDocumentLine(QStringView line) {
    const auto declaracao = [line] {
        const QStringView t = line.trimmed();
        return t.isEmpty() || t.startsWith(QLatin1String("<?xml"));
    };
    beginDocumentLine(onlyDeclaration_ && declaracao());
    if (!writePlain(line)) writeRaw(line.toString(), true);
    ++lines_;
}

void XmlFileWriter::addDocumentLine(std::string_view latin1) {
    const auto declaracao = [latin1] {
        const QByteArrayView t = QByteArrayView(latin1.data(), qsizetype(latin1.size())).trimmed();
        return t.isEmpty() || t.startsWith("<?xml");
    };
    beginDocumentLine(onlyDeclaration_ && declaracao());
    if (!writePlain(latin1)) writeRaw(QString::fromLatin1(latin1.data(), qsizetype(latin1.size())), true);
    ++lines_;
}

// The file writer as the serialiser's line output.
class XmlFileWriter::Saida : public xml::LineOutput {
public:
    explicit Saida(XmlFileWriter& writer)
        : writer_(writer) {}
    void line(QStringView line) override { writer_.addDocumentLine(line); }
    void latin1Line(std::string_view line) override { writer_.addDocumentLine(line); }

private:
    XmlFileWriter& writer_;
};

void XmlFileWriter::refuseForbiddenValues(const xml::Document& document) {
    if (document.totalValoresProibidos() == 0) return;
    const auto& proibidos = document.valoresProibidos();
    if (!proibidos.empty()) {
        forbiddenCharacters_ = true;
        for (const auto& v : proibidos)
            noteProblem(v.descricao());
        problemCount_ +=
            static_cast<int>(document.totalValoresProibidos() - static_cast<qsizetype>(proibidos.size()));
        failWithProblems();
    }
}

void XmlFileWriter::addDocument(const xml::Document& document) {
    addDocument(document, xml::Element(), {});
}

void XmlFileWriter::addDocument(const xml::Document& document, const xml::Element& streamed,
                                const std::function<void(PartesXml&)>& fill) {
    refuseForbiddenValues(document);
    // Lines of the tree need no second reading: only lines handed over
    // before (a caller's own) keep the check on.
    if (lines_ == 0) byConstruction_ = true;
    Saida saida(*this);
    if (streamed.isNull()) {
        document.serialize(saida);
        return;
    }
    document.serialize(saida, streamed, [this, &fill, &document](int depth) {
        PartesXml partes(*this, depth, document.emptyElementsAsPairs());
        fill(partes);
    });
}

void PartesXml::adiciona(const xml::Document& parte) {
    writer_.refuseForbiddenValues(parte);
    XmlFileWriter::Saida saida(writer_);
    parte.serializeChildren(saida, depth_, emptyAsPairs_);
}

void PartesXml::adiciona(const xml::Document& parte, const xml::Element& de, const xml::Element& buraco,
                         const std::function<void(PartesXml&)>& preenche) {
    writer_.refuseForbiddenValues(parte);
    XmlFileWriter::Saida saida(writer_);
    parte.serializeChildren(saida, depth_, emptyAsPairs_, de, buraco, [this, &preenche](int depth) {
        PartesXml partes(writer_, depth, emptyAsPairs_);
        preenche(partes);
    });
}

void XmlFileWriter::prepare() {
    if (finished_ || !file_)
        throw XmlSaveError(QStringLiteral("Arquivo \"") + path_ + QStringLiteral("\" já encerrado."));
    if (prepared_) return;
    if (problemCount_ > 0) failWithProblems();
    flushBuffer();
    // Lines put together by a caller that are not well-formed never replace
    // the previous file. (A bare declaration, or nothing at all, holds no
    // element to check; a document of the tree is well-formed as written.)
    QString erro;
    if (!onlyDeclaration_ && !byConstruction_ && !check_->conclui(erro))
        fail(QStringLiteral("o conteúdo gerado não é um XML bem formado (") + erro + QLatin1Char(')'));
    try {
        file_->sincroniza();
    } catch (const ErroArquivo& e) {
        fail(e.causa());
    }
    prepared_ = true;
}

void XmlFileWriter::finish() {
    prepare();
    if (AdiaRenomeacoes* adiamento = adiamentoAtual()) {
        adiamento->pendentes_.push_back({path_, std::move(file_)});
        finished_ = true;
        return;
    }
    try {
        file_->conclui();
    } catch (const ErroArquivo& e) {
        fail(e.causa());
    }
    // file_ stays, holding the file in place until this writer goes (the
    // run clears what names it as pending before).
    finished_ = true;
    noLugar(path_);
}

QString XmlFileWriter::temporario() const {
    return file_ ? file_->temporario() : QString();
}

void XmlFileWriter::mantemTemporario() {
    if (file_) file_->mantem();
    file_.reset();
    finished_ = true;
}

void XmlFileWriter::noLugar(const QString& path) {
    for (ObservaGravacoes* o = observadorAtual(); o; o = o->anterior_)
        if (o->aoGravar_) o->aoGravar_(path);
    pontoDeTeste("arquivo-renomeado");
    if (const RecentFilesHook& hook = recentFilesHook()) hook(path);
}

void removeArquivoXml(const QString& path) {
    if (AdiaRenomeacoes* adiamento = adiamentoAtual()) {
        adiamento->pendentes_.push_back({path, nullptr});
        return;
    }
    QFile::remove(path);
}

void SALVA_ARQUIVO_XML(const QStringList& lines, const QString& path, const TipoGravacao& kind) {
    XmlFileWriter writer(path, kind);
    for (const QString& line : lines)
        writer.addLine(line);
    writer.finish();
}

} // namespace voxa
