// The load run and the delete operation of the import (see CargaImportacao.h).
#include "import/CargaImportacao.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/TravaGeracao.h"
#include "import/ExclusaoCarga.h"
#include "import/LargurasEstagio.h"
#include "import/PreparacaoImportacao.h"
#include "import/RegrasJanelaCarga.h"
#include "import/Sql.h"

#include <new>

namespace voxa::importacao {

namespace {

using xmlload::localName;

struct CargaCancelada {};

// The lock row of the month, entity and kind a load or a delete writes: the
// same row a monthly run of that month takes for the entity (TravaGeracao.h).
std::vector<ChaveTrava> chaveDaCarga(const EscolhaImportacao& escolha) {
    return {{exercicioDaCarga(escolha).toInt(), escolha.mes, tipoDescritor(escolha.tipo), escolha.entidade}};
}

// Stands between the walk and the record mapping: deletes the earlier load
// when the walk asks for it, counts the records for the progress, stops on
// a cancel, and keeps going after a failing row so that every failing row
// is named once; the run then rolls back.
class MapeamentoDaCarga : public MapeamentoRegistros {
public:
    MapeamentoDaCarga(MapeamentoRegistros& mapeamento, std::function<void()> apaga,
                      AcompanhamentoCarga* acompanhamento, int total)
        : m_(mapeamento)
        , apaga_(std::move(apaga))
        , a_(acompanhamento)
        , total_(total) {}

    int falhas() const { return falhas_; }
    const QStringList& erros() const { return erros_; }

    // The run deletes the earlier load; the mapping is then told, so it can
    // start afresh.
    void apagaCargaAnterior() override {
        apaga_();
        m_.apagaCargaAnterior();
    }

    void cadastro(const xmlNode* registro, const QString& nome, const ColunasDoPercurso& colunas) override {
        avanca();
        tenta(registro, [&] { m_.cadastro(registro, nome, colunas); });
    }

    int contaCorrente(const xmlNode* registro, const TipoContaCorrente& tipo,
                      const ColunasDoPercurso& colunas) override {
        avanca();
        pendente_ = registro;
        int entidade = 0;
        pendenteFalhou_ = !tenta(registro, [&] { entidade = m_.contaCorrente(registro, tipo, colunas); });
        return entidade;
    }
    void gravaContaCorrente() override {
        if (!pendenteFalhou_) tenta(pendente_, [&] { m_.gravaContaCorrente(); });
    }
    void descartaContaCorrente() override {
        if (!pendenteFalhou_) tenta(pendente_, [&] { m_.descartaContaCorrente(); });
    }

    void saldo(const xmlNode* filho, LinhaSaldo& linha) override {
        avanca();
        if (filho->parent != movimento_) movimentoFalhou_ = false;
        movimento_ = filho->parent;
        if (!tenta(filho, [&] { m_.saldo(filho, linha); })) movimentoFalhou_ = true;
    }
    void gravaSaldo(const LinhaSaldo& linha, int ug, const QString& mes) override {
        tenta(movimento_, [&] { m_.gravaSaldo(linha, ug, mes); });
    }
    // A record whose part was already named is not named twice.
    void registroInvalido(const xmlNode* registro, const QString& motivo) override {
        if (registro != movimento_ || !movimentoFalhou_) falha(registro, motivo);
    }

private:
    void avanca() {
        ++feitos_;
        if (!a_) return;
        a_->registro(feitos_, total_);
        if (a_->cancelar()) throw CargaCancelada{};
    }

    template <class F> bool tenta(const xmlNode* no, F&& f) {
        try {
            f();
            return true;
        } catch (const FalhaImportacao&) {
            throw; // a stop, not a row
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            falha(no, mensagemDoErro(e));
        }
        return false;
    }

    void falha(const xmlNode* no, const QString& mensagem) {
        ++falhas_;
        if (erros_.size() >= CargaImportacao::kMaximoErrosListados) return;
        const QString primeiraLinha = mensagem.section(QLatin1Char('\n'), 0, 0).trimmed();
        erros_ << QStringLiteral("Registro %1 (linha %2): %3")
                      .arg(no ? localName(no) : QString())
                      .arg(xmlload::lineOf(no))
                      .arg(primeiraLinha);
    }

    MapeamentoRegistros& m_;
    std::function<void()> apaga_;
    AcompanhamentoCarga* a_;
    int total_;
    int feitos_ = 0;
    int falhas_ = 0;
    QStringList erros_;
    const xmlNode* pendente_ = nullptr;
    bool pendenteFalhou_ = false;
    const xmlNode* movimento_ = nullptr;
    bool movimentoFalhou_ = false;
};

} // namespace

CargaImportacao::CargaImportacao(db::Connection& conexao, FabricaConsulta consulta,
                                 FabricaMapeamento mapeamento)
    : conexao_(conexao)
    , fabricaConsulta_(std::move(consulta))
    , fabricaMapeamento_(std::move(mapeamento)) {}

ResultadoCarga CargaImportacao::carrega(const ArquivoPreparado& arquivo, const EscolhaImportacao& escolha,
                                        AcompanhamentoCarga* acompanhamento) {
    using Situacao = ResultadoCarga::Situacao;
    ResultadoCarga r;
    if (const QString recusa = recusaDaEntidade(conexao_, escolha); !recusa.isEmpty()) {
        r.situacao = Situacao::Parada;
        r.mensagem = recusa;
        return r;
    }
    try {
        const TravaGeracao trava(conexao_, chaveDaCarga(escolha), estacaoAtual());
        // Every value a cadastros file carries fits its staging column.
        if (escolha.tipo == TipoImportacao::Cadastros) garanteLargurasDoEstagio(conexao_);
        db::Transaction tx(conexao_);
        std::unique_ptr<ConsultaImportacao> consulta = fabricaConsulta_(tx, escolha);
        std::unique_ptr<MapeamentoRegistros> mapeamento = fabricaMapeamento_(tx, escolha);
        MapeamentoDaCarga m(
            *mapeamento, [&] { apagaCarga(tx, escolha); }, acompanhamento, contaRegistros(arquivo));
        PercursoImportacao percurso(escolha, *consulta, m);
        if (acompanhamento)
            percurso.aoProgredir([acompanhamento](const QString& t) { acompanhamento->etapa(t); });
        r.resumo = percurso.percorre(arquivo);

        if (m.falhas() > 0) {
            r.situacao = Situacao::ErroGravacao;
            r.erros = m.erros();
            if (m.falhas() > r.erros.size())
                r.erros
                    << QStringLiteral("... e mais %1 registro(s) com erro.").arg(m.falhas() - r.erros.size());
            return r; // rolled back
        }
        // The record goes under the exercise whose earlier load was deleted:
        // a file of another exercise (the walk does not check it for the
        // cadastros) would be recorded where nothing deletes or shows it.
        const QString exercicio = exercicioDaCarga(escolha);
        if (r.resumo.exercicio != exercicio) {
            r.situacao = Situacao::Parada;
            r.mensagem = QStringLiteral("Arquivo XML não é referente ao Exercício de %1!!!").arg(exercicio);
            return r;
        }
        const std::vector<db::Value> chave = {escolha.entidade, mesDoisDigitos(escolha.mes), exercicio,
                                              tipoDescritor(escolha.tipo)};
        try {
            tx.execute(sql::kApagaDescritor, chave);
            tx.execute(sql::kGravaDescritor, chave);
        } catch (const db::FbError& e) {
            r.situacao = Situacao::ErroGravacao;
            r.erroDescritor = mensagemDoErro(e).trimmed();
            r.erros = QStringList{QStringLiteral("DESCRITOR: ") + r.erroDescritor.section(u'\n', 0, 0)};
            return r; // rolled back
        }
        if (acompanhamento && acompanhamento->cancelar()) throw CargaCancelada{};
        pontoDeTeste("carga-antes-do-commit");
        tx.commit();
        // The load is recorded and stands, whatever cancel came while it
        // committed: what follows (the lock's release, the attachments
        // closed) is its run's conclusion.
        db::Execucao::concluiTrabalho();
    } catch (const CargaCancelada&) {
        r.situacao = Situacao::Cancelada;
    } catch (const EmUsoPorOutraEstacao& e) {
        r.situacao = Situacao::Parada;
        r.mensagem = e.message();
    } catch (const FalhaImportacao& f) {
        r.situacao = Situacao::Parada;
        r.mensagem = f.mensagem();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // A commit sent without an answer is the run's end, told by its box:
        // the database may hold the load.
        if (const auto* f = dynamic_cast<const db::FbError*>(&e); f && f->confirmacaoIncerta()) throw;
        r.situacao = Situacao::ErroGravacao;
        r.erros = QStringList{mensagemDoErro(e).trimmed()};
    }
    return r;
}

void CargaImportacao::exclui(const EscolhaImportacao& escolha) {
    if (const QString recusa = recusaDaEntidade(conexao_, escolha); !recusa.isEmpty())
        throw FalhaImportacao(recusa);
    const TravaGeracao trava(conexao_, chaveDaCarga(escolha), estacaoAtual());
    db::Transaction tx(conexao_);
    apagaCarga(tx, escolha);
    pontoDeTeste("exclusao-antes-do-commit");
    tx.commit();
    // The deletion committed stands, whatever cancel came while it
    // committed: the lock's release is its run's conclusion.
    db::Execucao::concluiTrabalho();
}

} // namespace voxa::importacao
