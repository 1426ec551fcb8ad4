// Report signatures: up to three blocks (left, centre, right) at the end of
// the balancete and ledger prints, each a rule over a name, a role and a CPF.
// They are kept per entity ("0" for the consolidated reports) in one stored
// data packet, "ASSINATURA_RELATORIO.XML" in XMLFORFILES. A confirmation
// replaces only the edited entity's record, over a fresh read of the stored
// packet under a lock, in one transaction; a failed store raises.
//
//   const auto a = VERIFICA_ASSINATURAS(*DM, entidade, [&] { TFDefineAssina(con).exec(); });
//   if (a.esquerda) desenha(*a.esquerda);
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
#include "core/session/DataPacket.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace voxa {
class TDM;
}
namespace voxa::db {
class Connection;
class Transaction;
} // namespace voxa::db

namespace voxa::trialbalance::assinaturas {

extern const QString kArquivoAssinaturas; // "ASSINATURA_RELATORIO.XML"
extern const QString kMsgSalvo;           // "Salvo com Sucesso!"

enum Posicao { Esquerda = 0, Centro = 1, Direita = 2 };

struct PosicaoAssinatura {
    bool faz = true;
    QString nome, cargo, cpf;
    int tipo = 0; // index of the role list (0 none)
    bool operator==(const PosicaoAssinatura&) const = default;
};

struct RegistroAssinatura {
    QString codEmpresa; // the entity as an integer in text
    std::array<PosicaoAssinatura, 3> posicoes;
    bool operator==(const RegistroAssinatura&) const = default;
};

// The role list: an empty item, then "AUTORIDADE", "CONTADOR", "TESOUREIRO",
// "AUTORIZADOR DE DESPESA" and "SECRETÁRIO DE FINANÇAS".
const QStringList& papeis();

// The code a signature record is kept under: the digits of the entity code,
// as an integer ("0005" -> "5"); "0" when it has none.
QString codigoAssinatura(const QString& entidade);
// The code of an item of the entity list ("123 - NOME" -> "123").
QString codigoDoItem(const QString& item);

// The entity list: "0 - CONSOLIDADO" and one "EMPRESA - NOME" per entity;
// empty when there is no entity.
QStringList itensEntidades(db::Transaction& tx);
// A role's name, role text and CPF from the entity's TABEMPRESA row
// (`papel` 1 to 5); nothing without a row or for the empty role.
std::optional<PosicaoAssinatura> papelDaEntidade(db::Transaction& tx, const QString& codEmpresa, int papel);

// The stored packet and its records.
std::vector<RegistroAssinatura> registros(const DataPacket& pacote);
DataPacket pacote(const std::vector<RegistroAssinatura>& registros);
std::optional<RegistroAssinatura> registroDe(const DataPacket& pacote, const QString& codEmpresa);

// The path the record is stored under: the documents folder (path code
// "D") + kArquivoAssinaturas. The functions below take it so that a disk
// file of that path is imported first.
QString arquivoAssinaturas();
// Whether a packet is stored.
bool existePacote(db::Connection& con, const QString& arquivo);
// The stored packet; nothing when none is stored. Throws DataPacketError
// when the stored packet cannot be read.
std::optional<DataPacket> carregaPacote(db::Connection& con, const QString& arquivo);
// Stores an empty packet, replacing whatever was stored.
void gravaPacoteVazio(db::Connection& con, const QString& arquivo);
// Replaces (or adds) the record of r.codEmpresa and keeps every other
// entity's record as it is stored now, in one transaction. Throws
// (db::FbError, DataPacketError) when nothing was stored.
void gravaRegistro(db::Connection& con, const QString& arquivo, const RegistroAssinatura& r);

// What a print shows: the positions whose flag is set.
struct LinhaAssinatura {
    QString nome, cargo, cpf;
    bool vazia() const { return nome.isEmpty() && cargo.isEmpty() && cpf.isEmpty(); }
    bool operator==(const LinhaAssinatura&) const = default;
};
struct AssinaturasImpressao {
    std::optional<LinhaAssinatura> esquerda, centro, direita;
    bool alguma() const { return esquerda || centro || direita; }
};
AssinaturasImpressao impressaoDe(const std::optional<RegistroAssinatura>& r);

// The signature choice before a print, for the entity box's text (empty for
// the consolidated report): the entity's record through the data module's
// VerificaAssinatura; without a record and the answer Yes, `defineAgora`
// runs (the definition window) and this print has no signature.
AssinaturasImpressao VERIFICA_ASSINATURAS(TDM& dm, const QString& entidade,
                                          const std::function<void()>& defineAgora);
// The same choice with the stored packet read (an empty one stored when
// there is none) through `executor` on a connection to the database of
// `con` (a window's worker, core/db/ExecutorDeTrabalho.h): the question and
// `defineAgora` on the calling thread. No signature when the read did not
// end well (told by the executor).
AssinaturasImpressao verificaAssinaturas(const db::ExecutorDeTrabalho& executor, db::Connection& con,
                                         const QString& entidade, const std::function<void()>& defineAgora);

} // namespace voxa::trialbalance::assinaturas
