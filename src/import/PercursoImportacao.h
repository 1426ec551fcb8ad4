// The walk over a prepared file (PreparacaoImportacao.h), read once more as a
// stream: checks the root against the chosen kind, deletes the earlier load,
// checks the
// generico header (exercise, month, document type, entity), recognised by
// namespace and local name whatever prefix the file uses, and hands every
// record to the mapping with the row protocol of its list: the cadastros,
// the monthly balances, the contas correntes. A stop (wrong root, exercise,
// month or entity, an unreadable number) throws FalhaImportacao with the
// message and the line; nothing after it is handed over. A record is handed
// over when it has ended, whole, and freed once handed over; elements come in
// the order of the document, a record before what it contains.
//
//   TransacaoGuard t(conexao);                       // the load run's
//   PercursoImportacao(escolha, consulta, mapeamento).percorre(arquivo);
//   ... DESCRITOR ...; t.commit();
#pragma once

#include "import/ArquivoImportacao.h"
#include "import/MapeamentoRegistros.h"
#include "import/TipoImportacao.h"

#include <functional>

namespace voxa::importacao {

struct ResumoPercurso {
    QString exercicio; // EXERC as the file gives it
    int entidadeVoxa = 0;
    int entidadeAudesp = 0;
    bool conjunto = false; // a joint-package file
    int registros = 0;     // records handed to the mapping
    int descartados = 0;   // rows of other entities not staged
};

// The stops of a header element (gen:AnoExercicio, gen:MesExercicio) whose
// value is not the chosen exercise or month, in the walk's words; other
// elements pass. The walk leaves a cadastros file's exercise to the load
// run; the preparation checks it too (`exercicioDosCadastros`), so that a
// file of another exercise is refused with these words before its other
// faults.
void confereCabecalho(const xmlNode* no, const EscolhaImportacao& escolha, bool exercicioDosCadastros);

class PercursoImportacao {
public:
    PercursoImportacao(const EscolhaImportacao& escolha, ConsultaImportacao& consulta,
                       MapeamentoRegistros& mapeamento);

    // Wait-window texts ("Verificando Arquivo...", "Verificando Mês...",
    // "Código de Aplicação...", "Disponib. Financeira..." ...).
    void aoProgredir(std::function<void(const QString&)> progresso) { progresso_ = std::move(progresso); }

    // Throws FalhaImportacao on a stop.
    ResumoPercurso percorre(const ArquivoPreparado& arquivo);

private:
    // The walk over a document the program built takes the same steps.
    friend class PercursoDocumento;
    class Leitura;
    void inicia();
    void raiz(const xmlNode* no);
    void raiz(const QString& nomeLocal, const QString& uri, int linha);
    bool registroCandidato(const xmlNode* no) const;
    void percorreSubarvore(const xmlNode* topo);
    void elemento(const xmlNode* no);
    // A text element of the generico namespace outside the records: its
    // local name, its text and its line.
    void cabecalho(const xmlChar* nome, const QString& texto, int linha);
    void registro(const xmlNode* no);
    void saldo(const xmlNode* movimento);
    bool lancaSaldo(const LinhaSaldo& linha);
    void exigeCabecalho(int linha) const;
    ColunasDoPercurso colunas() const;
    void progresso(const QString& texto) const;

    EscolhaImportacao escolha_;
    ConsultaImportacao& consulta_;
    MapeamentoRegistros& mapeamento_;
    std::function<void(const QString&)> progresso_;

    ResumoPercurso resumo_;
    int entidadeAudespPadrao_ = 0;
    bool mesVisto_ = false;
    bool entidadeVista_ = false;
};

} // namespace voxa::importacao
