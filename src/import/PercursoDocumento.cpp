// The walk over a document the program built (see PercursoDocumento.h).
#include "import/PercursoDocumento.h"

#include "core/writer/SalvaArquivoXml.h"
#include "core/xml/Document.h"
#include "import/ArquivoImportacao.h"
#include "import/MapeamentoDescricao.h"

#include <unordered_map>

namespace voxa::importacao {

namespace {

QByteArray utf8(QStringView texto) {
    return texto.toUtf8();
}

const xmlChar* xml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

// The namespace of each name of the document as a reader of its file finds
// it: a prefix's from the root's declarations; without a prefix, the
// default namespace, or the one the reading gives elements without one.
class NomesDoDocumento {
public:
    NomesDoDocumento(const xml::Document& documento, TipoImportacao tipo)
        : documento_(documento)
        , semNamespace_(QString::fromUtf8(correcaoDoCabecalho(tipo, false).rootNamespace)) {}

    QString uri(const xml::Name* nome) const {
        const QString uri = documento_.namespaceForPrefix(nome->prefix());
        return uri.isEmpty() && !nome->hasPrefix() ? semNamespace_ : uri;
    }
    // The name as the mapping reads it (kept: the names of a document are few).
    const NomeMapeado& mapeado(const xml::Name* nome) {
        const auto it = mapeados_.find(nome);
        if (it != mapeados_.end()) return it->second;
        return mapeados_.emplace(nome, nomeMapeado(uri(nome), xml(utf8(nome->local())))).first->second;
    }

private:
    const xml::Document& documento_;
    QString semNamespace_;
    std::unordered_map<const xml::Name*, NomeMapeado> mapeados_;
};

// The elements of the document in document order, with the line of the
// saved file each starts on: the serialiser writes an element a line, its
// text on the same line (beside elements, on a line of its own), and the
// end tag of an element that contains elements on a line of its own; a line
// feed in a text starts one more line.
class Cursor {
public:
    Cursor(const xml::Element& raiz, int linha)
        : atual_(raiz)
        , linha_(linha) {}

    const xml::Element& atual() const { return atual_; }
    int linha() const { return linha_; }
    bool temFilhos() const { return !atual_.firstChild().isNull(); }
    // The current element's text as the document holds it.
    const QString& texto() {
        if (!textoLido_) {
            texto_ = atual_.text();
            textoLido_ = true;
        }
        return texto_;
    }

    // To the next element inside `limite` (a null one: the document);
    // false, with the lines of `limite` counted, when there is none.
    bool avanca(const xml::Element& limite) {
        const int quebras = int(texto().count(QLatin1Char('\n')));
        if (!temFilhos()) {
            linha_ += 1 + quebras;
            return sobe(atual_, limite);
        }
        linha_ += texto().isEmpty() ? 1 : 2 + quebras;
        vai(atual_.firstChild());
        return true;
    }
    // To the element after `e` and what it contains, all of whose lines are
    // counted; false at the end of the document.
    bool depoisDe(const xml::Element& e) { return sobe(e, xml::Element()); }

private:
    bool sobe(xml::Element e, const xml::Element& limite) {
        while (!(e == limite) && e.nextSibling().isNull()) {
            e = e.parent();
            if (e.isNull()) return false;
            ++linha_; // its end tag
        }
        if (e == limite) return false;
        vai(e.nextSibling());
        return true;
    }
    void vai(const xml::Element& e) {
        atual_ = e;
        textoLido_ = false;
    }

    xml::Element atual_;
    int linha_;
    QString texto_;
    bool textoLido_ = false;
};

// A record of the document read by the mapping, each value as the file
// holds it.
class ElementosDoDocumento : public ElementosDoRegistro {
public:
    ElementosDoDocumento(Cursor& cursor, NomesDoDocumento& nomes, const TipoGravacao& tipo)
        : cursor_(cursor)
        , registro_(cursor.atual())
        , nomes_(nomes)
        , tipo_(tipo) {
        vai();
    }

    bool proximo() override {
        if (fim_ || !cursor_.avanca(registro_)) {
            fim_ = true;
            return false;
        }
        vai();
        return true;
    }
    // To the end of the record, whatever the mapping read of it.
    void termina() {
        while (proximo()) {
        }
    }

    const NomeMapeado& nome() const override { return *nome_; }
    const NomeMapeado* pai() const override { return pai_; }
    bool temFilhos() const override { return cursor_.temFilhos(); }
    QString texto() const override { return valorNoArquivo(cursor_.texto(), false, tipo_); }
    QStringList tipos() const override {
        QStringList r;
        for (const auto& [nome, valor] : cursor_.atual().attributes())
            if (!nome->hasPrefix() && nome->local().compare(QLatin1String("Tipo"), Qt::CaseInsensitive) == 0)
                r << valorNoArquivo(valor, true, tipo_);
        return r;
    }
    QString nomeEscrito() const override { return cursor_.atual().tagName(); }
    int linha() const override { return cursor_.linha(); }

private:
    void vai() {
        const xml::Element& e = cursor_.atual();
        nome_ = &nomes_.mapeado(e.name());
        const xml::Element pai = e.parent();
        pai_ = pai.isNull() ? nullptr : &nomes_.mapeado(pai.name());
    }

    Cursor& cursor_;
    xml::Element registro_;
    NomesDoDocumento& nomes_;
    const TipoGravacao& tipo_;
    const NomeMapeado* nome_ = nullptr;
    const NomeMapeado* pai_ = nullptr;
    bool fim_ = false;
};

} // namespace

PercursoDocumento::PercursoDocumento(const EscolhaImportacao& escolha, ConsultaImportacao& consulta,
                                     MapeamentoTabela& mapeamento)
    : percurso_(escolha, consulta, mapeamento)
    , mapeamento_(mapeamento) {}

ResumoPercurso PercursoDocumento::percorre(const xml::Document& documento, const TipoGravacao& tipo) {
    percurso_.inicia();
    const xml::Element raiz = documento.root();
    if (raiz.isNull()) return percurso_.resumo_;
    NomesDoDocumento nomes(documento, percurso_.escolha_.tipo);
    // The declaration and the writer's banner stand before the root.
    Cursor cursor(raiz, 2 + int(bannerXml().size()));
    percurso_.raiz(raiz.localName(), nomes.uri(raiz.name()), cursor.linha());
    for (bool ha = true; ha;) {
        const xml::Element e = cursor.atual();
        const xml::Element pai = e.parent();
        const QByteArray nome = utf8(e.name()->local());
        const RegistroCadastro* cadastro =
            !pai.isNull() && mesmoNome(xml(utf8(pai.name()->local())), "ListaCadastros")
                ? cadastroDoElemento(xml(nome))
                : nullptr;
        if (cadastro) {
            percurso_.exigeCabecalho(cursor.linha());
            ElementosDoDocumento elementos(cursor, nomes, tipo);
            mapeamento_.cadastro(elementos, QString::fromLatin1(cadastro->registro), percurso_.colunas());
            ++percurso_.resumo_.registros;
            elementos.termina();
            ha = cursor.depoisDe(e);
            continue;
        }
        if (!pai.isNull() && !cursor.temFilhos() && nomes.uri(e.name()) == kNsGenerico)
            percurso_.cabecalho(xml(nome), valorNoArquivo(cursor.texto(), false, tipo), cursor.linha());
        ha = cursor.avanca(xml::Element());
    }
    return percurso_.resumo_;
}

} // namespace voxa::importacao
