// The account correlation between the previous and the current exercise as
// the import of the previous exercise's closing asks it: the current chart's
// account for a previous account, and whether the correlation inverts the
// account's origin (its natures and movements change sides). The central
// data module answers it from the PCASP database's CORRELACAO rows of the
// state and the current exercise (TDM::CONTA_CORRELACAO and
// TDM::INVERTE_ORIGEM_CORRELACAO, conversion wanted).
#pragma once

#include <QString>

namespace voxa {
class TDM;
}

namespace voxa::importacao {

class CorrelacaoImportacao {
public:
    virtual ~CorrelacaoImportacao() = default;
    // The current account correlated to `contaAnterior`; the account itself
    // when no row has it.
    virtual QString contaAtual(const QString& contaAnterior) = 0;
    // Whether the correlation row of `contaAnterior` inverts its origin
    // (INVERTE_ORIGEM 'S'); false without a row.
    virtual bool inverteOrigem(const QString& contaAnterior) = 0;
};

class CorrelacaoDoTdm : public CorrelacaoImportacao {
public:
    // `uf`: CADCLI.EST; `anoAtual`: CADCLI.MEXER as text.
    CorrelacaoDoTdm(TDM& dm, QString uf, QString anoAtual);

    QString contaAtual(const QString& contaAnterior) override;
    bool inverteOrigem(const QString& contaAnterior) override;

private:
    TDM& dm_;
    QString uf_;
    QString ano_;
};

} // namespace voxa::importacao
