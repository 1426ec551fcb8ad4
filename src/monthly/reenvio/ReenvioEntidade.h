// The entity resend cadastros file (the window TFrmReenvioEntidade without
// its widgets): for an entity the system does not generate, the staged
// cadastre rows marked for a month, written in the older cadastros layout,
// nine sections in a fixed order, with a log row per step. The file is
// written beside its target and renamed into place only when complete, so
// an earlier file of the same name stays until then.
#pragma once

#include "core/db/Firebird.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxa::monthly::reenvio {

// The state images of a log row.
enum EstadoLog { kFalhou = 0, kGerado = 1, kPreenchendo = 2 };

struct LinhaLogReenvio {
    QString nome;      // "Nome": the file name
    int registros = 0; // "Regs."
    QString descricao; // "Descrição": the section's element tag
    int estado = kPreenchendo;
};

// What the window shows of a run; every member does nothing by default.
class TelaReenvioEntidade {
public:
    virtual ~TelaReenvioEntidade() = default;
    virtual void logAlterado(const std::vector<LinhaLogReenvio>& /*log*/) {}
    virtual void status(const QString& /*texto*/) {}
    virtual void progresso(int /*valor*/, int /*maximo*/) {}
    virtual void progressoTotal(int /*valor*/, int /*maximo*/) {}
    virtual void aguarde(bool /*visivel*/, const QString& /*texto*/) {}
    virtual void processaEventos() {}
};

// The thirteen month items: "Janeiro" .. "Dezembro", "13º Encerramento ".
QStringList mesesReenvioEntidade();

// Keeps only the digits and answers their value; none, or more than a
// 32-bit integer holds, is an error naming the field and the value.
qint32 numeroDoCadastro(const QString& valor, const QString& campo);

struct PedidoReenvioEntidade {
    QString codigoDigitado; // the code box's text (it goes into the file name)
    QString entidade;       // the accepted entity (empty when none was accepted)
    QString rotuloEmpresa;  // code, a blank and name, for the closing message
    int indiceMes = -1;     // 0 .. 12
};

class ReenvioEntidade {
public:
    // `arquivoIni`: the AUDESP.INI file (a missing file reads as empty).
    ReenvioEntidade(db::Connection& con, QString arquivoIni, TelaReenvioEntidade* tela = nullptr);

    // The entity of a code when the system does not generate it: its code
    // and name.
    std::optional<std::pair<QString, QString>> entidadeNaoGerada(const QString& codigo) const;

    // "Gerar arquivos": the month and entity checks, then Cadastros. True
    // when the file was written.
    bool gerar(const PedidoReenvioEntidade& p);
    bool Cadastros(const PedidoReenvioEntidade& p);

    const std::vector<LinhaLogReenvio>& log() const { return log_; }
    const QString& caminhoArquivo() const { return caminho_; }
    QDate hoje = QDate::currentDate();

private:
    void adicionaLinhaLog(const QString& tag, int registros);
    void estadoLinha(int estado);

    db::Connection& con_;
    QString arquivoIni_;
    TelaReenvioEntidade padrao_;
    TelaReenvioEntidade* tela_;
    std::vector<LinhaLogReenvio> log_;
    QString nomeArquivo_;
    QString caminho_;
    int total_ = 0;
};

} // namespace voxa::monthly::reenvio
