// The physical reference of the reading benchmarks: fbclient alone, on an
// attachment of its own, fetching every row of a query into one message
// buffer in a read-only transaction, with nothing of the project's
// data-access layer between and nothing converted. The generators'
// references read the fields they need straight from that buffer
// (LinhaBruta), inside a read-write transaction of their own with one
// set-based update (inicia, executa, confirma), or rows inserted one at a
// time by a statement prepared once, their values given as text (Insercao).
#pragma once

#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voxa::bench {

// A fetched row in the message buffer: its fields read where the metadata
// puts them, with no conversion beyond the field's own type.
class LinhaBruta {
public:
    struct Campo {
        unsigned tipo = 0, deslocamento = 0, nulo = 0, comprimento = 0;
        int escala = 0;
    };
    LinhaBruta(const unsigned char* dados, const std::vector<Campo>& campos)
        : d_(dados)
        , c_(campos) {}
    bool nulo(int i) const { return *reinterpret_cast<const short*>(d_ + c_[i].nulo) != 0; }
    int campos() const { return static_cast<int>(c_.size()); }
    // The field's SQL type (SQL_TEXT, SQL_LONG ...).
    unsigned tipo(int i) const { return c_[i].tipo; }
    // SMALLINT, INTEGER or BIGINT (a NUMERIC's mantissa).
    long long inteiro(int i) const {
        const unsigned char* p = d_ + c_[i].deslocamento;
        switch (c_[i].tipo) {
        case SQL_SHORT:
            return *reinterpret_cast<const short*>(p);
        case SQL_LONG:
            return *reinterpret_cast<const int*>(p);
        default:
            return *reinterpret_cast<const long long*>(p);
        }
    }
    int escala(int i) const { return c_[i].escala; }
    // A DATE as its day number (Julian).
    long long dia(int i) const { return *reinterpret_cast<const int*>(d_ + c_[i].deslocamento) + 2400001LL; }
    // CHAR or VARCHAR bytes as stored.
    std::string_view texto(int i) const {
        const char* p = reinterpret_cast<const char*>(d_ + c_[i].deslocamento);
        if (c_[i].tipo == SQL_VARYING)
            return {p + 2, static_cast<std::size_t>(*reinterpret_cast<const unsigned short*>(p))};
        return {p, c_[i].comprimento};
    }

private:
    const unsigned char* d_;
    const std::vector<Campo>& c_;
};

class LeituraBruta {
public:
    explicit LeituraBruta(const QString& banco, const QByteArray& usuario = "SYSDBA",
                          const QByteArray& senha = "masterkey")
        : master_(Firebird::fb_get_master_interface()) {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        try {
            Firebird::IXpbBuilder* dpb =
                master_->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
            dpb->insertString(&st, isc_dpb_user_name, usuario.constData());
            dpb->insertString(&st, isc_dpb_password, senha.constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
            dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
            provider_ = master_->getDispatcher();
            const QByteArray caminho = banco.toLocal8Bit();
            att_ = provider_->attachDatabase(&st, caminho.constData(), dpb->getBufferLength(&st),
                                             dpb->getBuffer(&st));
            dpb->dispose();
        } catch (const Firebird::FbException& e) {
            falha(e);
        }
        st.dispose();
    }
    ~LeituraBruta() {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        try {
            if (tra_) tra_->rollback(&st);
            if (att_) att_->detach(&st);
        } catch (const Firebird::FbException&) {
        }
        if (provider_) provider_->release();
        st.dispose();
    }
    LeituraBruta(const LeituraBruta&) = delete;
    LeituraBruta& operator=(const LeituraBruta&) = delete;

    // A read-write transaction for the next statements, until confirma().
    void inicia() {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        try {
            const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                         isc_tpb_rec_version, isc_tpb_wait};
            tra_ = att_->startTransaction(&st, sizeof tpb, tpb);
        } catch (const Firebird::FbException& e) {
            falha(e);
        }
        st.dispose();
    }
    void confirma() {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        try {
            tra_->commit(&st);
            tra_ = nullptr;
        } catch (const Firebird::FbException& e) {
            falha(e);
        }
        st.dispose();
    }
    // Runs a statement without rows (an update) in the open transaction;
    // answers the rows it changed.
    long long executa(const QByteArray& sql) {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        long long n = 0;
        try {
            Firebird::IStatement* stmt = att_->prepare(&st, tra_, 0, sql.constData(), 3, 0);
            stmt->execute(&st, tra_, nullptr, nullptr, nullptr, nullptr);
            n = static_cast<long long>(stmt->getAffectedRecords(&st));
            stmt->free(&st);
        } catch (const Firebird::FbException& e) {
            falha(e);
        }
        st.dispose();
        return n;
    }

    // Prepares `sql` and hands every row to `porLinha` (in the open
    // transaction, else in a read-only one of its own); answers how many
    // there were.
    template <class F> long long leLinhas(const QByteArray& sql, F&& porLinha) {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        long long n = 0;
        try {
            const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                         isc_tpb_rec_version, isc_tpb_wait};
            Firebird::ITransaction* tra = tra_ ? tra_ : att_->startTransaction(&st, sizeof tpb, tpb);
            Firebird::IStatement* stmt = att_->prepare(&st, tra, 0, sql.constData(), 3,
                                                       Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
            std::vector<LinhaBruta::Campo> campos(meta->getCount(&st));
            for (unsigned i = 0; i < campos.size(); ++i)
                campos[i] = {meta->getType(&st, i) & ~1u, meta->getOffset(&st, i), meta->getNullOffset(&st, i),
                             meta->getLength(&st, i), meta->getScale(&st, i)};
            std::vector<unsigned char> linha(meta->getMessageLength(&st));
            Firebird::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
            while (rs->fetchNext(&st, linha.data()) == Firebird::IStatus::RESULT_OK) {
                porLinha(LinhaBruta(linha.data(), campos));
                ++n;
            }
            rs->close(&st);
            meta->release();
            stmt->free(&st);
            if (!tra_) tra->commit(&st);
        } catch (const Firebird::FbException& e) {
            falha(e);
        }
        st.dispose();
        return n;
    }

    // Prepares `sql`, fetches every row and answers how many there were.
    long long leTudo(const QByteArray& sql) {
        Firebird::ThrowStatusWrapper st(master_->getStatus());
        long long n = 0;
        try {
            const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                         isc_tpb_rec_version, isc_tpb_wait};
            Firebird::ITransaction* tra = att_->startTransaction(&st, sizeof tpb, tpb);
            Firebird::IStatement* stmt = att_->prepare(&st, tra, 0, sql.constData(), 3,
                                                       Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
            std::vector<unsigned char> linha(meta->getMessageLength(&st));
            Firebird::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
            while (rs->fetchNext(&st, linha.data()) == Firebird::IStatus::RESULT_OK)
                ++n;
            rs->close(&st);
            meta->release();
            stmt->free(&st);
            tra->commit(&st);
        } catch (const Firebird::FbException& e) {
            falha(e);
        }
        st.dispose();
        return n;
    }

    // An INSERT (or any statement with parameters) prepared once in the
    // open transaction, its parameters given as text or null; the engine
    // converts each to its column's type.
    class Insercao {
    public:
        Insercao(LeituraBruta& leitura, const QByteArray& sql)
            : l_(leitura) {
            Firebird::ThrowStatusWrapper st(l_.master_->getStatus());
            try {
                stmt_ = l_.att_->prepare(&st, l_.tra_, 0, sql.constData(), 3, 0);
                Firebird::IMessageMetadata* original = stmt_->getInputMetadata(&st);
                Firebird::IMetadataBuilder* b = original->getBuilder(&st);
                for (unsigned i = 0; i < original->getCount(&st); ++i) {
                    b->setType(&st, i, SQL_VARYING + 1);
                    b->setLength(&st, i, kTexto);
                }
                meta_ = b->getMetadata(&st);
                b->release();
                original->release();
                buffer_.resize(meta_->getMessageLength(&st));
                for (unsigned i = 0; i < meta_->getCount(&st); ++i)
                    campos_.push_back({meta_->getOffset(&st, i), meta_->getNullOffset(&st, i)});
            } catch (const Firebird::FbException& e) {
                l_.falha(e);
            }
            st.dispose();
        }
        ~Insercao() {
            Firebird::ThrowStatusWrapper st(l_.master_->getStatus());
            try {
                if (meta_) meta_->release();
                if (stmt_) stmt_->free(&st);
            } catch (const Firebird::FbException&) {
            }
            st.dispose();
        }
        Insercao(const Insercao&) = delete;
        Insercao& operator=(const Insercao&) = delete;

        // One execution with these values, in the order of the parameters
        // (a null pointer: NULL).
        void executa(const std::vector<const std::string*>& valores) {
            for (std::size_t i = 0; i < campos_.size(); ++i) {
                short* nulo = reinterpret_cast<short*>(buffer_.data() + campos_[i].second);
                const std::string* v = i < valores.size() ? valores[i] : nullptr;
                *nulo = v ? 0 : -1;
                if (!v) continue;
                const unsigned short n = static_cast<unsigned short>(std::min<std::size_t>(v->size(), kTexto));
                std::memcpy(buffer_.data() + campos_[i].first, &n, sizeof n);
                std::memcpy(buffer_.data() + campos_[i].first + sizeof n, v->data(), n);
            }
            Firebird::ThrowStatusWrapper st(l_.master_->getStatus());
            try {
                stmt_->execute(&st, l_.tra_, meta_, buffer_.data(), nullptr, nullptr);
            } catch (const Firebird::FbException& e) {
                l_.falha(e);
            }
            st.dispose();
        }

    private:
        static constexpr unsigned kTexto = 2000;
        LeituraBruta& l_;
        Firebird::IStatement* stmt_ = nullptr;
        Firebird::IMessageMetadata* meta_ = nullptr;
        std::vector<unsigned char> buffer_;
        std::vector<std::pair<unsigned, unsigned>> campos_; // value and null offsets
    };

private:
    [[noreturn]] void falha(const Firebird::FbException& e) {
        char texto[1024];
        master_->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
        throw std::runtime_error(texto);
    }

    Firebird::IMaster* master_;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
};

} // namespace voxa::bench
