// The rules of the bank-reconciliation file that need no database: the
// file name and document type of the monthly file and its complement, the
// bank domicile of an account, the mapping of the pending items' groups to
// the file's four lists with the sign rule, the item texts, the difference
// of a reconciliation and the messages of the run.
#pragma once

#include "core/base/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <tuple>

namespace voxa::monthly::conciliacao {

// ---- file ----------------------------------------------------------------------
QString nomeArquivo(bool complemento, int exercicio, const QString& mm, int entidade);
QString tipoDocumento(bool complemento);
QString tituloExecucao(bool complemento);
QString schemaConciliacao(int anoSchema);

// ---- the bank domicile -----------------------------------------------------
// An account of DESCON as the domicile needs it.
struct ContaBancaria {
    QString conta; // local code
    QString banco, agencia;
    QString contaXml, dvContaXml, agenciaXml, dvAgenciaXml;
};

struct Domicilio {
    QString banco, agencia, dvAgencia, conta, dvConta;
    auto chave() const { return std::tie(banco, agencia, dvAgencia, conta, dvConta); }
    bool operator<(const Domicilio& o) const { return chave() < o.chave(); }
    bool operator==(const Domicilio& o) const { return chave() == o.chave(); }
};

// The agency and account of a domicile come from monthly/DomicilioBancario.h,
// the rule the cadastros contábeis file registers them with.

// ---- pending items ------------------------------------------------------------
// The file's lists, as TIPO_TAG holds them.
enum class Tag {
    CredContabNaoBanco = 1,
    DebContabNaoBanco = 2,
    CredBancoNaoContab = 3,
    DebBancoNaoContab = 4
};

// A group of the pending-items procedure (1 .. 4) in the file's lists: the
// procedure's 3 and 4 are the file's 4 and 3. Nothing for other groups.
std::optional<Tag> tagDoGrupo(int grupo);
// The signed amount of an item of procedure group `grupo`: credits minus
// debits for groups 1 and 4, debits minus credits for groups 2 and 3.
Money valorDoGrupo(int grupo, Money credito, Money debito);
// A negative amount is staged positive in the opposite list of its side.
struct ItemStaged {
    Tag tag;
    Money valor;
};
ItemStaged normaliza(Tag tag, Money valor);

// The description of a pending item.
struct DadosHistorico {
    QString documento; // CHEQN
    QString nome, nomeGrupo;
    int ordemPagamento = 0; // ORDPG, 0 when none
    int transferencia = 0;  // NTRANSF, 0 when none
    QString contaOrigem, contaOrigemXml, contaDestino, contaDestinoXml;
    QString inscricaoFornecedor; // DESFOR.INSMF as stored (shown in its classified form)
    QString sequenciaOrdem;      // ORDPAG.ORDPGSEQ
};
QString historico(const DadosHistorico& d);

// ---- the check --------------------------------------------------------------
// (SaldoBanco + credits in the books − debits in the books) − (SaldoContabil
// + credits in the bank − debits in the bank).
Money diferenca(Money saldoBanco, Money saldoContabil, Money somaTag1, Money somaTag2, Money somaTag3,
                Money somaTag4);
// A currency amount as general text: '.' as separator, no trailing zeros.
QString valorTexto(Money m);

namespace texto {
extern const QString NenhumDado;
extern const QString ErroGerar; // "Erro ao Gerar o XML!!!!"
QString bancoInvalido(const QString& conta, const QString& banco);
QString agenciaInvalida(const QString& conta, const QString& agencia);
QString dataForaDoExercicio(const QString& conta);
QString diferenca(Money valor, const QString& conta);
} // namespace texto

} // namespace voxa::monthly::conciliacao
