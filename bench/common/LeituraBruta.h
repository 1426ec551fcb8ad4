// The physical reference of the reading benchmarks: fbclient alone, on an
// attachment of its own, fetching every row of a query into one message
// buffer in a read-only transaction, with nothing of the project's
// data-access layer between and nothing converted.
#pragma once

#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace voxa::bench {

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
            if (att_) att_->detach(&st);
        } catch (const Firebird::FbException&) {
        }
        if (provider_) provider_->release();
        st.dispose();
    }
    LeituraBruta(const LeituraBruta&) = delete;
    LeituraBruta& operator=(const LeituraBruta&) = delete;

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

private:
    [[noreturn]] void falha(const Firebird::FbException& e) {
        char texto[1024];
        master_->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
        throw std::runtime_error(texto);
    }

    Firebird::IMaster* master_;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
};

} // namespace voxa::bench
