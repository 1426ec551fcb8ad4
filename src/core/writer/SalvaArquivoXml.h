// The shared XML file writer: the only way a generated AUDESP document
// reaches disk. It takes the serialised document as lines, puts the banner
// after the declaration, applies the fixed text fix-ups line by line, writes
// ISO-8859-1 with CR LF line ends into a temporary file beside the target and
// renames it into place only when everything was written, then records the
// file in the recent-files list. A document of the element tree is
// well-formed by construction (the serialiser escapes every text and closes
// every element; a value with a character XML 1.0 forbids, a control
// character other than tab, line feed and carriage return, fails the save
// and says where); lines handed over one by one are checked with libxml2's
// parser while they are written, and a file that is not well-formed is never
// renamed into place.
//
//   SALVA_ARQUIVO_XML(doc.lines(), pasta + "BALANCETE.XML", QString());
//
// or, for large documents, line by line:
//
//   XmlFileWriter w(path, TipoGravacao(QStringLiteral("_14"), marcadores));
//   w.addDocument(doc);
//   w.finish();                 // throws XmlSaveError; no file on failure
//
// and, for a document with a large list, one item at a time:
//
//   w.addDocument(doc, lista, [&](PartesXml& partes) {
//       for (...) { /* one item under parte.root() */ partes.adiciona(parte); parte.clear(); }
//   });
#pragma once

#include "core/config/AppError.h"
#include "core/writer/TipoGravacao.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace voxa::xml {
class Document;
class Element;
} // namespace voxa::xml

namespace voxa {

class ArquivoAtomico;
class ConfereXml;
class CorrecaoRapida;
class XmlFileWriter;

// The items streamed into one element of a document being written (see
// XmlFileWriter::addDocument with a streamed element).
class PartesXml {
public:
    // Writes the children of the part's root as children of the streamed
    // element (the part's root stands for it: give it the same tag, so the
    // items take the same prefixes). The part may be cleared and reused
    // afterwards. A value with a character XML forbids fails the save.
    void adiciona(const xml::Document& parte);
    // The children of `de` (an element of the part standing for the
    // streamed element), with `buraco`, one of them or under them, streamed
    // in turn: `preenche` writes its further children one part at a time.
    void adiciona(const xml::Document& parte, const xml::Element& de, const xml::Element& buraco,
                  const std::function<void(PartesXml&)>& preenche);

private:
    PartesXml(XmlFileWriter& writer, int depth, bool emptyAsPairs)
        : writer_(writer)
        , depth_(depth)
        , emptyAsPairs_(emptyAsPairs) {}
    XmlFileWriter& writer_;
    int depth_;
    bool emptyAsPairs_;
    friend class XmlFileWriter;
};

// A save that did not happen. message() is meant for the user (Portuguese);
// problems() lists, one per line, the values that cannot be written (a
// character ISO-8859-1 cannot hold, or one XML forbids, with the record and
// field it is in) for the caller's error log; it is empty for file-system
// failures, whose message ends with the cause ("disco cheio" ...).
class XmlSaveError : public AppError {
public:
    explicit XmlSaveError(const QString& message, const QStringList& problems = {})
        : AppError(message)
        , problems_(problems) {}
    const QStringList& problems() const { return problems_; }

private:
    QStringList problems_;
};

// Called with the path after every successful save. The central data module
// installs its recent-files service here; an empty function means none. The
// file is already in place when it runs; an exception it throws reaches the
// caller of the save.
using RecentFilesHook = std::function<void(const QString& path)>;
void setRecentFilesHook(RecentFilesHook hook);

// Sees the path of every file saved while it lives (after the rename, before
// the recent-files hook), e.g. the files of one monthly run. Observers nest;
// GUI thread only.
class ObservaGravacoes {
public:
    explicit ObservaGravacoes(std::function<void(const QString& path)> aoGravar);
    ~ObservaGravacoes();
    ObservaGravacoes(const ObservaGravacoes&) = delete;
    ObservaGravacoes& operator=(const ObservaGravacoes&) = delete;

private:
    std::function<void(const QString&)> aoGravar_;
    ObservaGravacoes* anterior_;
    friend class XmlFileWriter;
};

// Holds back the rename of every file finished while it lives: the file
// stays complete in its temporary file beside the target until
// renomeiaTodos() puts the files in place (a run that records its files in
// the database renames them inside the record's transaction, just before
// the commit). The removal of a file the run leaves without a successor
// (removeArquivoXml) is held the same way. Whatever is still held when it
// goes is discarded: the temporary files are removed and the targets stay
// as they were. Scopes nest (the innermost holds); GUI thread only.
class AdiaRenomeacoes {
public:
    AdiaRenomeacoes();
    ~AdiaRenomeacoes();
    AdiaRenomeacoes(const AdiaRenomeacoes&) = delete;
    AdiaRenomeacoes& operator=(const AdiaRenomeacoes&) = delete;

    // Renames the held files in the order they were finished (and removes
    // the files whose removal it holds, in their turn); for each rename, the
    // observers, the recent-files hook and the test point run as for a
    // plain save. XmlSaveError when one cannot be put in place (the ones
    // after it are discarded).
    void renomeiaTodos();
    bool vazio() const;
    // The held files: their temporary files and their targets, in order; a
    // held removal has no temporary file.
    struct Arquivo {
        QString temporario;
        QString destino;
    };
    std::vector<Arquivo> arquivos() const;
    // Discards the held files for whose target `sai` answers true: their
    // temporary files are removed and their targets stay as they were.
    void descarta(const std::function<bool(const QString& destino)>& sai);
    // Leaves every held file as its temporary file, for the settling that
    // puts it in place if the record naming it committed, or removes it
    // (a commit whose outcome only the database knows); the held removals
    // are not done.
    void mantemParaOAcerto();

private:
    struct Pendente;
    std::vector<Pendente> pendentes_;
    // The files put in place, held until this goes (ArquivoAtomico::conclui).
    std::vector<std::unique_ptr<ArquivoAtomico>> concluidos_;
    AdiaRenomeacoes* anterior_;
    friend class XmlFileWriter;
    friend void removeArquivoXml(const QString& path);
};

// The seven banner lines put between the declaration and the first element.
QStringList bannerXml();

// The fix-ups of one document line (never a banner line) for a writer kind.
QString corrigeLinhaXml(const QString& line, const TipoGravacao& kind);

// True when the trimmed kind starts with "LIC_".
bool ehTipoLicitacao(const QString& kind);

// What a reader of a saved file of writer kind `kind` finds where the
// document holds `valor`: an element's text or, with `atributo`, an
// attribute's value, after the fix-ups of its line and the look-alikes of
// the characters ISO-8859-1 lacks, as the writer writes that line (a
// character without a look-alike comes back as '?'; the writer refuses a
// document with one). A run that stages what loading its own file would
// stage takes its values from its document through this.
QString valorNoArquivo(const QString& valor, bool atributo, const TipoGravacao& kind);

// Streaming writer. The constructor opens the temporary file (XmlSaveError
// when that fails); addLine() takes the document lines in order, line 0 first;
// finish() completes the file, renames it into place (or hands it to the
// AdiaRenomeacoes in force) and records it.
// Destroying an unfinished writer removes the temporary file.
class XmlFileWriter {
public:
    XmlFileWriter(const QString& path, const TipoGravacao& kind);
    ~XmlFileWriter();
    XmlFileWriter(const XmlFileWriter&) = delete;
    XmlFileWriter& operator=(const XmlFileWriter&) = delete;

    // A line of a document put together by the caller: such lines are
    // checked for well-formedness (a writer takes either lines or documents).
    void addLine(QStringView line);
    // The lines of a whole document. A value of the document with a
    // character XML forbids fails the save at once (XmlSaveError), one
    // problem line per value naming its record and field.
    void addDocument(const xml::Document& document);
    // The same, with further children of `streamed` written by `fill`, one
    // part document at a time, after its own children.
    void addDocument(const xml::Document& document, const xml::Element& streamed,
                     const std::function<void(PartesXml&)>& fill);
    // Optional first step of finish(): reports characters without a
    // look-alike and writes everything out to the temporary file, so that
    // finish() only has to rename it. A caller that couples the file with a
    // database record prepares, writes the record, finishes, then commits.
    void prepare();
    void finish();
    // The temporary file that finish() renames (after prepare()).
    QString temporario() const;
    // Leaves the prepared temporary file in place when the writer goes
    // (ArquivoAtomico::mantem).
    void mantemTemporario();

    // Lines handed over so far.
    qsizetype lineCount() const { return lines_; }

private:
    friend class PartesXml;
    friend class AdiaRenomeacoes;
    class Saida;
    // Before each document line: the state of the file, the banner.
    void beginDocumentLine(bool onlyDeclaration);
    void addDocumentLine(QStringView line);
    void addDocumentLine(std::string_view latin1);
    void refuseForbiddenValues(const xml::Document& document);
    // What follows a file put in place at `path`: observers, test point,
    // recent-files hook.
    static void noLugar(const QString& path);
    void writeRaw(const QString& text, bool fixUps);
    void noteProblem(const QString& problem);
    [[noreturn]] void failWithProblems();
    // Lines of the common shapes (ISO-8859-1 without control characters;
    // most lines of a large file, which documents hand over as bytes) get
    // their fix-ups on bytes, straight in the output buffer.
    bool writePlain(QStringView line);
    bool writePlain(std::string_view latin1);
    void endPlainLine();
    void flushBuffer();
    [[noreturn]] void fail(const QString& reason);

    QString path_;
    TipoGravacao kind_;
    std::unique_ptr<ArquivoAtomico> file_;
    std::unique_ptr<ConfereXml> check_;
    std::unique_ptr<CorrecaoRapida> rapida_;
    bool onlyDeclaration_ = true; // nothing but a declaration (or nothing) so far
    bool byConstruction_ = false; // the lines come from documents of the element tree
    QByteArray buffer_;           // bytes not yet handed to the file
    qsizetype lines_ = 0;
    QStringList problems_;
    int problemCount_ = 0;
    bool forbiddenCharacters_ = false;
    bool prepared_ = false;
    bool finished_ = false;
};

// Removes the file at `path`, which the caller leaves without a successor,
// as a save would replace it: at once or, while an AdiaRenomeacoes holds
// the files saved, when it puts them in place (not at all when it discards
// them). A file that cannot be removed is left as it is.
void removeArquivoXml(const QString& path);

// Writes `lines` to `path` for the writer kind (TipoGravacao). Throws XmlSaveError; on
// failure no file is left (an older file of the same name stays as it was)
// and the recent-files list is not touched.
void SALVA_ARQUIVO_XML(const QStringList& lines, const QString& path, const TipoGravacao& kind);

} // namespace voxa
