// The document walk of the import (see PercursoImportacao.h).
#include "import/PercursoImportacao.h"

#include "import/MapeamentoDescricao.h"
#include "import/PreparacaoImportacao.h"

#include <QStringList>

namespace voxa::importacao {

using xmlload::hasElementChildren;
using xmlload::localName;
using xmlload::namespaceOf;
using xmlload::ownText;

namespace {

const TipoContaCorrente* tipoDoRegistro(const xmlNode* no) {
    return tipoDoElemento(no->name);
}

bool elementoDeTexto(const xmlNode* no) {
    return !hasElementChildren(no);
}

// A whole number written in the file; anything else stops the walk.
int numeroDe(const xmlChar* nome, const QString& texto, int linha) {
    const std::optional<int> valor = inteiroDoXml(texto);
    if (!valor)
        throw FalhaImportacao(
            QStringLiteral("O valor \"%1\" de %2 não é um número válido (linha %3).")
                .arg(texto.trimmed().left(40), QString::fromUtf8(reinterpret_cast<const char*>(nome)))
                .arg(linha),
            linha);
    return *valor;
}

[[noreturn]] void para(const QString& mensagem, int linha) {
    throw FalhaImportacao(mensagem, linha);
}

const QByteArray& nsGenerico() {
    static const QByteArray ns = kNsGenerico.toUtf8();
    return ns;
}

// A text element of the generico namespace of that name.
bool doCabecalho(const xmlNode* no, const char* nome) {
    return nomeIgual(no, nome) && no->ns && no->ns->href &&
           nsGenerico() == reinterpret_cast<const char*>(no->ns->href) && elementoDeTexto(no);
}

// The stops of a header element of the generico namespace (see
// confereCabecalho).
void confereValorDoCabecalho(const xmlChar* nome, const QString& texto, int linha,
                             const EscolhaImportacao& escolha, bool exercicioDosCadastros) {
    // A value that is not a number is not the expected exercise or month
    // either: the same message as any other.
    if (mesmoNome(nome, "AnoExercicio")) {
        if (escolha.tipo == TipoImportacao::Cadastros && !exercicioDosCadastros) return;
        if (inteiroDoXml(texto) != escolha.exercicioEsperado())
            para(QStringLiteral("Arquivo XML não é referente ao Exercício de %1!!!")
                     .arg(escolha.exercicioEsperado()),
                 linha);
    } else if (mesmoNome(nome, "MesExercicio")) {
        if (inteiroDoXml(texto) != escolha.mes)
            para(QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!"), linha);
    }
}

} // namespace

void confereCabecalho(const xmlNode* no, const EscolhaImportacao& escolha, bool exercicioDosCadastros) {
    if (doCabecalho(no, "AnoExercicio") || doCabecalho(no, "MesExercicio"))
        confereValorDoCabecalho(no->name, ownText(no), xmlload::lineOf(no), escolha, exercicioDosCadastros);
}

PercursoImportacao::PercursoImportacao(const EscolhaImportacao& escolha, ConsultaImportacao& consulta,
                                       MapeamentoRegistros& mapeamento)
    : escolha_(escolha)
    , consulta_(consulta)
    , mapeamento_(mapeamento) {}

void PercursoImportacao::progresso(const QString& texto) const {
    if (progresso_) progresso_(texto);
}

// Hands every element outside a record to `elemento` when it ends, and
// every record, when it ends, with what it contains, in document order; a
// record's elements are kept until then, everything else is freed as soon as
// it has been handed over.
class PercursoImportacao::Leitura : public xmlload::XmlStreamHandler {
public:
    explicit Leitura(PercursoImportacao& p)
        : p_(p) {}

    void elementStarted(const xmlNode* no, int profundidade) override {
        dentro_.resize(static_cast<std::size_t>(profundidade) + 1);
        if (profundidade == 0) {
            dentro_[0] = false;
            p_.raiz(no);
            return;
        }
        dentro_[static_cast<std::size_t>(profundidade)] =
            emRegistro(profundidade) || p_.registroCandidato(no);
    }

    bool elementEnded(const xmlNode* no, int profundidade) override {
        if (profundidade == 0 || emRegistro(profundidade)) return false;
        p_.percorreSubarvore(no);
        return true;
    }

private:
    // Whether the element at that depth lies inside a record.
    bool emRegistro(int profundidade) const { return dentro_[static_cast<std::size_t>(profundidade) - 1]; }

    PercursoImportacao& p_;
    std::vector<char> dentro_;
};

void PercursoImportacao::inicia() {
    resumo_ = {};
    mesVisto_ = entidadeVista_ = false;
    progresso(QStringLiteral("Verificando Arquivo..."));
}

ResumoPercurso PercursoImportacao::percorre(const ArquivoPreparado& arquivo) {
    inicia();
    Leitura leitura(*this);
    leArquivo(arquivo, leitura);
    return resumo_;
}

void PercursoImportacao::raiz(const xmlNode* no) {
    raiz(localName(no), namespaceOf(no), xmlload::lineOf(no));
}

void PercursoImportacao::raiz(const QString& nomeLocal, const QString& uri, int linha) {
    if (!raizAceita(escolha_.tipo, nomeLocal) || uri != namespaceDaRaiz(escolha_.tipo))
        para(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"), linha);
    entidadeAudespPadrao_ = consulta_.codigoAudespDaEntidade(escolha_.entidade);
    mapeamento_.apagaCargaAnterior();
}

// What `elemento` takes as one record: a cadastre or a conta-corrente of its
// list, a MovimentoMensal with its parts.
bool PercursoImportacao::registroCandidato(const xmlNode* no) const {
    const xmlNode* pai = no->parent;
    if (nomeIgual(pai, "ListaCadastros")) return cadastroDoElemento(no->name) != nullptr;
    if (nomeIgual(no, "MovimentoMensal")) return true;
    if (nomeIgual(pai, "ContasCorrentes") || nomeIgual(pai, "ContasCorrentes_14"))
        return tipoDoRegistro(no) != nullptr;
    return false;
}

// The element and what it contains, in document order.
void PercursoImportacao::percorreSubarvore(const xmlNode* topo) {
    for (const xmlNode* no = topo; no;) {
        if (no->type == XML_ELEMENT_NODE) elemento(no);
        if (no->type == XML_ELEMENT_NODE && no->children) {
            no = no->children;
            continue;
        }
        while (no && no != topo && !no->next)
            no = no->parent;
        if (!no || no == topo) break;
        no = no->next;
    }
}

void PercursoImportacao::elemento(const xmlNode* no) {
    if (elementoDeTexto(no) && namespaceOf(no) == kNsGenerico) {
        cabecalho(no->name, ownText(no), xmlload::lineOf(no));
        return;
    }
    if (nomeIgual(no, "MovimentoMensal")) {
        exigeCabecalho(xmlload::lineOf(no));
        saldo(no);
        return;
    }
    const xmlNode* pai = no->parent && no->parent->type == XML_ELEMENT_NODE ? no->parent : nullptr;
    if (!pai) return;
    if (nomeIgual(pai, "ListaCadastros")) {
        if (const RegistroCadastro* cadastro = cadastroDoElemento(no->name)) {
            exigeCabecalho(xmlload::lineOf(no));
            progresso(QString::fromUtf8(cadastro->textoEspera));
            mapeamento_.cadastro(no, QString::fromLatin1(cadastro->registro), colunas());
            ++resumo_.registros;
        }
    } else if (nomeIgual(pai, "ContasCorrentes") || nomeIgual(pai, "ContasCorrentes_14")) {
        if (const TipoContaCorrente* tipo = tipoDoRegistro(no)) {
            exigeCabecalho(xmlload::lineOf(no));
            if (const char* texto = textoEsperaDoTipo(tipo->numero)) progresso(QString::fromUtf8(texto));
            const int entidade = mapeamento_.contaCorrente(no, *tipo, colunas());
            ++resumo_.registros;
            if (resumo_.conjunto && entidade != entidadeAudespPadrao_) {
                mapeamento_.descartaContaCorrente();
                ++resumo_.descartados;
            } else {
                mapeamento_.gravaContaCorrente();
            }
        }
    }
}

void PercursoImportacao::cabecalho(const xmlChar* nome, const QString& texto, int linha) {
    if (mesmoNome(nome, "AnoExercicio")) {
        progresso(QStringLiteral("Verificando Ano Exercício..."));
        confereValorDoCabecalho(nome, texto, linha, escolha_, false);
        resumo_.exercicio = QString::number(numeroDe(nome, texto, linha));
    } else if (mesmoNome(nome, "MesExercicio")) {
        progresso(QStringLiteral("Verificando Mês..."));
        confereValorDoCabecalho(nome, texto, linha, escolha_, false);
        mesVisto_ = true;
    } else if (mesmoNome(nome, "TipoDocumento")) {
        resumo_.conjunto = texto.toUpper().contains(QLatin1String("CONJUNTO"));
    } else if (mesmoNome(nome, "Entidade")) {
        progresso(QStringLiteral("Verificando Entidade..."));
        if (resumo_.conjunto) {
            resumo_.entidadeAudesp = entidadeAudespPadrao_;
            resumo_.entidadeVoxa = escolha_.entidade;
        } else {
            // A code that is not a number is no entity's code.
            const std::optional<int> codigoLido = inteiroDoXml(texto);
            const std::optional<int> entidade =
                codigoLido ? consulta_.entidadePorCodigoAudesp(*codigoLido) : std::nullopt;
            if (!entidade) para(QStringLiteral("Código da Entidade do Audesp não Encontrada!!!"), linha);
            const int codigo = *codigoLido;
            if (*entidade != escolha_.entidade)
                para(QStringLiteral("XML selecionado não pertence a Entidade selecionada!!!"), linha);
            resumo_.entidadeAudesp = codigo;
            resumo_.entidadeVoxa = *entidade;
        }
        entidadeVista_ = true;
    }
}

// A record before the header's exercise, month and entity would be staged
// under values nobody checked: the walk stops instead.
void PercursoImportacao::exigeCabecalho(int linha) const {
    const bool precisaMes = escolha_.tipo != TipoImportacao::Cadastros;
    if (resumo_.exercicio.isEmpty() || !entidadeVista_ || (precisaMes && !mesVisto_))
        para(QStringLiteral("O cabeçalho do arquivo (exercício, mês e entidade) não vem antes dos registros "
                            "(linha %1).")
                 .arg(linha),
             linha);
}

ColunasDoPercurso PercursoImportacao::colunas() const {
    ColunasDoPercurso c;
    c.entidadeVoxa = resumo_.entidadeVoxa;
    c.entidadeAudesp = resumo_.entidadeAudesp;
    c.mes = QStringLiteral("%1").arg(escolha_.mes, 2, 10, QLatin1Char('0'));
    c.exerc = resumo_.exercicio;
    return c;
}

// One row of the monthly balances per MovimentoMensal, filled by the mapping
// from its parts (CodigoContabil, then MovimentoContabil). A record without
// every value is an error line naming it: its values never go on into the
// next record's row.
void PercursoImportacao::saldo(const xmlNode* movimento) {
    progresso(QStringLiteral("Movimento Mensal..."));
    LinhaSaldo linha;
    linha.linha = xmlload::lineOf(movimento);
    for (const xmlNode* parte = movimento->children; parte; parte = parte->next)
        if (parte->type == XML_ELEMENT_NODE && !elementoDeTexto(parte)) mapeamento_.saldo(parte, linha);
    ++resumo_.registros;
    if (const QStringList faltam = linha.faltantes(); !faltam.isEmpty()) {
        const QString conta =
            linha.balco.isEmpty() ? QString() : QStringLiteral(" (conta %1)").arg(linha.balco);
        mapeamento_.registroInvalido(
            movimento, QStringLiteral("incompleto, sem %1%2.").arg(faltam.join(QStringLiteral(", ")), conta));
        return;
    }
    if (!lancaSaldo(linha)) {
        ++resumo_.descartados;
        return;
    }
    if (linha.nati == QLatin1String("C") && !linha.saldoInicial->isZero())
        linha.saldoInicial = -*linha.saldoInicial;
    if (linha.natf == QLatin1String("C") && !linha.saldoFinal->isZero())
        linha.saldoFinal = -*linha.saldoFinal;
    mapeamento_.gravaSaldo(linha, resumo_.entidadeVoxa, colunas().mes);
}

// Balances of other entities are not stored; from 2014 on, nor are the
// accounts that are synthetic in the previous exercise's chart.
bool PercursoImportacao::lancaSaldo(const LinhaSaldo& linha) {
    if (linha.entidadeAudesp != entidadeAudespPadrao_) return false;
    if (escolha_.exercicio == 2012 || escolha_.exercicio == 2013) return true;
    const std::optional<bool> sintetica = consulta_.contaSinteticaAnterior(linha.balco);
    return !sintetica || !*sintetica;
}

} // namespace voxa::importacao
