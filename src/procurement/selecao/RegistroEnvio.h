// The send register of a procurement file: the records a generator wrote,
// queued while it walks them, and turned to "S" with the day of the run only
// after a clean run, all in one transaction that registraEnvio owns. Each row
// names a record kind of the marker registry (Marcadores.h) and its key
// values; one UPDATE per record and table, every value bound.
//
// Coupled with the file writer so that the file exists if and only if the
// registration committed (ArquivosPendentes.h):
//
//   XmlFileWriter w(caminho, QString());
//   w.addDocument(doc);
//   w.prepare();                                   // everything written to the temporary file
//   QString id;
//   ResultadoRegistro r = registraEnvio(con, registro, contexto.dia,
//                                       [&](db::Transaction& tx) { id = anotaPendente(tx, w.temporario(),
//                                       caminho); });
//   if (!r.ok) log(r.mensagem, r.detalhe);         // no file; every marker as it was
//   else { w.finish(); retiraPendentes(con, {id}); }
//
// The function given as the fourth argument runs after every UPDATE
// succeeded, in the registration's transaction, before the commit; when it
// throws, everything is rolled back.
//
// A generator that must see the database as the registration leaves it (the
// termo aditivo file re-checks that the court codes it gave are still free)
// passes a verification: it runs in the registration's transaction after the
// UPDATEs and before that function, and refuses the registration by throwing
// RegistroRecusado (everything rolled back, no file).
#pragma once

#include "core/db/Firebird.h"
#include "procurement/selecao/Marcadores.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace voxa::procurement::selecao {

// How an empenho was sent (DESPES.ENVIO_TIPO_TCE).
enum class TipoEnvioEmpenho {
    Empenho,  // "E": the empenho file, or an ajuste whose instrument is an empenho
    Contrato, // "C": the ajuste of its contract
    Aditivo,  // "A": the termo aditivo it belongs to
};
QString codigoTipoEnvio(TipoEnvioEmpenho tipo);

// What the record's marker must still be when the registration changes it,
// as the file's selection read it. A record that no longer is so was sent
// or unmarked by another workstation since: the registration is refused.
enum class Exigencia {
    Escolhido,  // "X": the records a file's selection chose
    NaoEnviado, // anything but "S": records a file takes along that were not sent yet
    Nenhuma,    // rows that follow their record (notas, other documents, the liquidações of an execução)
};

// One record to mark as sent: its kind, its key values in the order of the
// kind's key columns, its extra values in the order of the kind's extra
// columns and what its marker must still be. Built through the functions
// below; the kinds a file chooses require "X".
struct LinhaEnvio {
    TipoRegistro tipo;
    std::vector<db::Value> chave;
    std::vector<db::Value> extras;
    Exigencia exigencia = Exigencia::Escolhido;
    // The record as the user knows it, for messages ("Emp. 11" for the
    // empenho whose key is 1011); empty: its kind and key.
    QString rotulo;

    // The licitação (CADLICITACAO by NLICITACAO), with CADLIC = "S" and its
    // copy in CADLIC (by the row's NUMLIC).
    static LinhaEnvio licitacao(int nlicitacao);
    static LinhaEnvio ajuste(std::int64_t codajuste);
    // An empenho: chosen for the empenho file; taken along by an ajuste or a
    // term as the file's selection found it.
    // `numero`: the empenho's number (NEMPG), which the messages name.
    static LinhaEnvio empenho(int pkemp, int numero, TipoEnvioEmpenho tipo,
                              Exigencia exigencia = Exigencia::Escolhido);
    // The term of a contract, with the court code it was given.
    static LinhaEnvio termoAditivo(const QString& contrato, const QString& termo, const QString& codigoTce);
    static LinhaEnvio registroObra(std::int64_t codajuste);
    static LinhaEnvio execucao(int id);
    static LinhaEnvio liquidacaoExecucao(int pkemp, int numsub);
    static LinhaEnvio documentoFiscal(int pkemp, int numsub);
    static LinhaEnvio notaFiscal(int pkemp, int numsub);
    static LinhaEnvio outroDocumentoFiscal(int pkemp, int numsub);
    static LinhaEnvio pagamento(int pkemp, int numsub);

    // "Emp. 11", "Termo Aditivo 0001/24, 2": the record for messages.
    QString descricao() const;
};

class RegistroEnvio {
public:
    void limpa() { linhas_.clear(); }
    void adiciona(LinhaEnvio linha) { linhas_.push_back(std::move(linha)); }
    bool vazio() const { return linhas_.empty(); }
    std::size_t tamanho() const { return linhas_.size(); }
    const std::vector<LinhaEnvio>& linhas() const { return linhas_; }

private:
    std::vector<LinhaEnvio> linhas_;
};

struct ResultadoRegistro {
    enum class Etapa {
        Nenhuma,      // committed
        Atualizacao,  // an UPDATE failed (a trigger refused, a lock ...): rolled back
        Concorrencia, // a record was no longer as the selection read it: rolled back
        Verificacao,  // the verification refused the registration: rolled back
        Gancho,       // the function before the commit failed: rolled back
        Confirmacao,  // the commit was refused before it went out (a cancel): rolled back
        Incerta,      // the commit went out and never answered that it was done: it may hold
    };
    bool ok = false;
    Etapa falhou = Etapa::Nenhuma;
    // For the user: "Erro ao registrar o Envio!!!" when not ok (the
    // verification's own message when it refused).
    QString mensagem;
    // The record and the cause ("Empenho 12: <message of the database>").
    QString detalhe;
    // Rows the UPDATEs changed (a record deleted meanwhile changes none).
    std::int64_t linhasAlteradas = 0;
};

inline constexpr QLatin1String kErroRegistroEnvio{"Erro ao registrar o Envio!!!"};

// Thrown by a verification to refuse the registration: the message for the
// user and the lines that say why.
class RegistroRecusado : public std::runtime_error {
public:
    RegistroRecusado(const QString& mensagem, const QString& detalhe)
        : std::runtime_error(mensagem.toStdString())
        , mensagem_(mensagem)
        , detalhe_(detalhe) {}
    const QString& mensagem() const { return mensagem_; }
    const QString& detalhe() const { return detalhe_; }

private:
    QString mensagem_;
    QString detalhe_;
};
using VerificacaoRegistro = std::function<void(db::Transaction&)>;

// The message of a record another workstation sent or unmarked after the
// file's selection read it.
QString mensagemRegistroAlterado(const LinhaEnvio& linha);
// The message of a chosen record whose prerequisite (a record the file's
// selection read as sent, Prerequisitos.h) was unlocked or changed by
// another workstation since.
QString mensagemPrerequisitoAlterado(const LinhaEnvio& linha, const LinhaEnvio& prerequisito);

// Marks every record of the register as sent on `dia`, in one transaction
// of its own on `con`: the marker "S", the date, the extra columns, and for
// a licitação CADLIC = "S" and the CADLIC copy. Only a record whose marker
// is still what its Exigencia says changes; when one does not, nothing is
// registered and the answer (etapa Concorrencia) names the first such
// record. Then every record the selection read as sent under a chosen one
// (Prerequisitos.h) is read again, locked until the commit: one that is no
// longer sent refuses the registration the same way, naming the chosen
// record and its prerequisite. A record queued twice is marked once. Never throws for a
// database failure: the answer tells it, and nothing stays changed. An
// empty register changes nothing (the function still runs). The function
// runs in the registration's transaction just before its commit (the
// pending file's row goes there).
ResultadoRegistro registraEnvio(db::Connection& con, const RegistroEnvio& registro, const QDate& dia,
                                const std::function<void(db::Transaction&)>& antesDeConfirmar = {},
                                const VerificacaoRegistro& verificacao = {});

} // namespace voxa::procurement::selecao
