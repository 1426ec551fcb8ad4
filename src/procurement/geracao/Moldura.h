// The frame every phase IV generator follows: its row in the generation log,
// the selection query, the document start, the error lines of its checks,
// the progress, and the end sequence that registers the send and saves the
// file together, so that the file exists if and only if the registration
// committed.
//
//   GeracaoArquivo g(ctx, servicos, descricao);
//   auto linhas = g.abreConsulta<Linha>([&](db::Transaction& tx) { return leLinhas(tx, ...); });
//   if (!linhas || linhas->empty()) return g.encerraVazio();
//   auto doc = g.iniciaDocumento(empenho::NewEmpenho);
//   for (const Linha& l : *linhas) { ...fill, g.erro(...) for a failed check, queue the send... ; g.passo();
//   } g.encerra(doc.document());
//
// The end sequence:
//  - an error line anywhere: nothing registered, no file, row image 0;
//  - otherwise the file is written to its temporary file, the send is
//    registered in its own transaction together with the row naming the
//    pending file, and the file is put in place after the commit
//    (ArquivosPendentes.h); image 1 only when both happened;
//  - a failed registration: the message "Erro ao registrar o Envio!!!" (or
//    the one naming the record another workstation sent or unmarked since
//    the selection was read), an error line with the record and the cause,
//    image 0, no file, every marker as it was;
//  - a failed save: the message "Erro ao Gerar o xml " + file + "!", an error
//    line with the cause, image 0, nothing registered; the run ends
//    (ExecucaoInterrompida).
#pragma once

#include "core/xml/Document.h"
#include "layouts/procurement/Leiautes.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/selecao/RegistroEnvio.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace voxa {
class XmlFileWriter;
class XmlSaveError;
} // namespace voxa

namespace voxa::procurement::geracao {

// Ends the run after a failure the frame has already reported (a file that
// could not be saved): the remaining files are not generated.
class ExecucaoInterrompida : public std::runtime_error {
public:
    explicit ExecucaoInterrompida(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())
        , mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// How one generator's file ended.
enum class Desfecho {
    SemRegistros,  // nothing selected: no document, no file
    FalhaConsulta, // the selection could not be read
    ComErros,      // an error line: nothing registered, no file
    FalhaRegistro, // the registration failed: no file
    FalhaGravacao, // the file could not be saved: nothing registered
    Gerado,        // registered and saved
};

// Where a file written a part at a time takes its records (see
// GeracaoArquivo::encerraEmPartes).
class SaidaPartes {
public:
    virtual ~SaidaPartes() = default;
    // Writes the children of `de` (the part's root when null) as further
    // children of the element being filled; `buraco`, one of them or under
    // them, is filled in turn by `preenche`, a part at a time. The part may
    // be cleared and reused afterwards.
    virtual void adiciona(const xml::Document& parte, const xml::Element& de = {},
                          const xml::Element& buraco = {},
                          const std::function<void(SaidaPartes&)>& preenche = {}) = 0;
};

class GeracaoArquivo {
public:
    GeracaoArquivo(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                   const DescricaoGerador& descricao);

    const ContextoLicitacao& contexto() const { return ctx_; }
    ServicosGeracao& servicos() { return servicos_; }
    const DescricaoGerador& descricao() const { return descricao_; }
    QString nomeArquivo() const { return descricao_.nomeArquivo(); }
    // The send register of this file, emptied when the selection opened.
    selecao::RegistroEnvio& registro() { return registro_; }

    // Opens the selection: `ler` reads the records in a read-only
    // transaction of its own. The file's row is added to the log with the
    // record count and image 2. When reading fails the row is still added,
    // with image 3 ("Problemas ao Recuperar os Dados"), the memo receives
    // "ERRO: " + the cause, the message is shown, and nothing is answered.
    template <class Registro>
    std::optional<std::vector<Registro>>
    abreConsulta(const std::function<std::vector<Registro>(db::Transaction&)>& ler) {
        std::optional<std::vector<Registro>> r;
        if (!leSelecao([&](db::Transaction& tx) {
                r = ler(tx);
                return static_cast<int>(r->size());
            }))
            return std::nullopt;
        return r;
    }

    // A new document of the file's layout with its Descritor filled
    // (exercise, TipoDocumento, court code of the entity, municipality and
    // the run's day).
    template <class Novo> auto iniciaDocumento(Novo novoDocumento) {
        auto doc = novoDocumento(descricao_.nomeEsquema(ctx_));
        layouts::procurement::preencheDescritor(doc->Get_Descritor(), descricao_.leiaute, cabecalho());
        // A value of the head the file cannot hold belongs to no record: the
        // save names it, as for a file without per-record checks.
        proibidosVistos_ = doc.document().totalValoresProibidos();
        return doc;
    }
    layouts::procurement::Cabecalho cabecalho() const;

    // A failed check: one memo line, image 0 on the file's row, the error
    // flag set (the file is neither registered nor written).
    void erro(const QString& linha);
    // A line that goes with the previous error (the remedy "Solução: ..."
    // or the empty line after it).
    void linhaMemo(const QString& linha);
    bool temErro() const { return erro_; }
    // Image 1 on the row while the records are walked (generators whose key
    // code shows the record is fine); the final image follows the error flag.
    void marcaRegistroCompleto();
    // One record done: the file's bar steps, pending events are let through
    // at most every 50 ms.
    void passo();
    // The values set in `documento` since the last call that the file
    // cannot hold (a control character) belong to the record just filled:
    // each is an error line that names it as the user knows it (`rotulo`,
    // "Contrato: 0009/24") with its field.
    void confereRegistro(const xml::Document& documento, const QString& rotulo);

    // The end of a generator without records: image 1, no document, no file.
    Desfecho encerraVazio();
    // The end of a generator that a check stopped before its first record
    // (its error lines are already on the memo): image 0, no document,
    // nothing registered, no file and no closing message of its own.
    Desfecho encerraInterrompido();
    // The end sequence for the filled document (see above). `verificacao`
    // runs inside the registration's transaction (RegistroEnvio.h); when it
    // refuses, its message is shown and written to the memo, nothing is
    // registered and no file is written.
    Desfecho encerra(const xml::Document& documento, const selecao::VerificacaoRegistro& verificacao = {});
    // The same for a document whose records come a part at a time: the
    // document (its Descritor) is written, then `partes` builds every record
    // and hands it over as further children of the root, and the file is
    // written while they come, so that it is never held whole. Every record
    // is built and checked whatever happens to the file; the outcomes are
    // those of encerra(): an error line of any record, and the file is
    // dropped, nothing registered.
    Desfecho encerraEmPartes(const xml::Document& documento, const std::function<void(SaidaPartes&)>& partes,
                             const selecao::VerificacaoRegistro& verificacao = {});

    // The row of this file in the log (-1 before the selection).
    int linhaLog() const { return linha_; }

private:
    Desfecho terminaComErros();
    // Values the file cannot hold: the records' errors, each named once.
    Desfecho valoresRecusados(const XmlSaveError& e);
    Desfecho registraEGrava(XmlFileWriter& arquivo, const QString& caminho,
                            const selecao::VerificacaoRegistro& verificacao);
    [[noreturn]] void falhaGravacao(const QString& causa);
    // The registration's commit went out and never answered: the send in
    // doubt kept in the run's account (whose window tells it), the file kept
    // for the settling, the run ended.
    [[noreturn]] void envioIncerto(XmlFileWriter& arquivo);
    // False when the selection could not be read (already reported).
    bool leSelecao(const std::function<int(db::Transaction&)>& ler);
    void estado(EstadoArquivo e);
    void aviso(const QString& texto, DialogKind tipo = DialogKind::Warning);

    const ContextoLicitacao& ctx_;
    ServicosGeracao& servicos_;
    const DescricaoGerador& descricao_;
    selecao::RegistroEnvio registro_;
    int linha_ = -1;
    int total_ = 0;
    int feitos_ = 0;
    qsizetype proibidosVistos_ = 0; // forbidden values already named by confereRegistro
    bool erro_ = false;
    bool falhaConsulta_ = false;
    QElapsedTimer eventos_;
};

} // namespace voxa::procurement::geracao
