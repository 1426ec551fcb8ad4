// A selection data module on a fresh copy of the fixture records, entity 1,
// every list read; helpers to find a row and show sent records too.
#pragma once

#include "BaseSelecao.h"
#include "FixtureSelecao.h"
#include "procurement/selecao/DmSelecaoLicit.h"

#include <gtest/gtest.h>

namespace voxa::test {

class DmFixture {
public:
    explicit DmFixture(const QString& maisSql = {})
        : base(fixtureSelecao() + maisSql) {
        dm.setConexao(&base.con());
        dm._empresa = QStringLiteral("1");
        dm.inicializaCds(true, true, true, true, true, true, true, true);
    }

    // Lists every record of the entity, sent ones included.
    void mostraTudo(procurement::selecao::Lista l) {
        using procurement::selecao::Lista;
        const QString n;
        switch (l) {
        case Lista::Licitacao: {
            procurement::selecao::PesquisaLicitacao p;
            p.naoEnviadas = false;
            dm.pesquisa_licitacao(p);
            break;
        }
        case Lista::Ajuste:
            dm.pesquisa_ajuste(false, n, n, n);
            break;
        case Lista::Empenho:
            dm.pesquisa_empenho(false, n, n);
            break;
        case Lista::RegistroObra:
            dm.pesquisa_obra(false, n, n, n);
            break;
        case Lista::Aditivo:
            dm.pesquisa_aditivo(false, n, n, n);
            break;
        case Lista::Execucao:
            dm.pesquisa_exec(false, n, n, n);
            break;
        case Lista::DocumentoFiscal:
            dm.pesquisa_doc(false, n, n, n);
            break;
        case Lista::Pagamento:
            dm.pesquisa_pag(false, n, n, n);
            break;
        }
    }

    // The first shown row whose columns hold the texts given ("COL=valor"
    // pairs joined by ';'), or -1.
    int linha(procurement::selecao::Lista l, const QString& chave) {
        auto& ls = dm.lista(l);
        for (int i = 0; i < ls.linhas(); ++i) {
            bool igual = true;
            for (const QString& par : chave.split(QLatin1Char(';'))) {
                const auto kv = par.split(QLatin1Char('='));
                igual = igual && ls.texto(i, kv.at(0)) == kv.at(1);
            }
            if (igual) return i;
        }
        return -1;
    }

    // One column of every shown row.
    QStringList coluna(procurement::selecao::Lista l, const QString& col) {
        QStringList v;
        auto& ls = dm.lista(l);
        for (int i = 0; i < ls.linhas(); ++i)
            v << ls.texto(i, col);
        return v;
    }

    BaseSelecao base;
    procurement::selecao::TdmSelecaoLicit dm;
};

} // namespace voxa::test
