/*
 * Fills the signatory columns of three TABEMPRESA rows, one UPDATE per entity, from a constant
 * table. A single statement is bound again for each entry and runs in the caller's transaction, so
 * nothing is kept until the caller commits. An entity without a TABEMPRESA row gets nothing, since
 * an UPDATE that matches no row changes nothing.
 */
#include "DemoAssinaturas.h"

#include "DemoMunicipality.h"
#include "DemoRows.h"

namespace voxa::demo {

void insertAssinaturas(db::Transaction& tx) {
    struct Papeis {
        int empresa;
        const char *cpfAutoridade, *cpfContador;
        const char *tesoureiro, *cpfTesoureiro;
        const char *ordenador, *cargoOrdenador, *cpfOrdenador;
        const char *financas, *cpfFinancas;
    };
    // In the second entry the expense authoriser has the same CPF as the authority.
    const Papeis papeis[] = {
        {DemoFacts::kPrefeitura, "123.456.789-09", "987.654.321-00", "ANTÔNIO PEREIRA LIMA", "111.444.777-35",
         "CARLOS EDUARDO RAMOS", "ORDENADOR DE DESPESA", "222.555.888-46", "HELENA MARTINS COSTA",
         "333.666.999-57"},
        {DemoFacts::kCamara, "123.456.789-09", "987.654.321-00", "RITA DE CÁSSIA ALVES", "444.777.111-68",
         "JOSÉ DA SILVA", "PRESIDENTE DA CÂMARA", "123.456.789-09", "HELENA MARTINS COSTA", "333.666.999-57"},
        {DemoFacts::kInstituto, "123.456.789-09", "987.654.321-00", "MARCOS VINÍCIUS ROCHA", "555.888.222-79",
         "LÚCIA HELENA PRADO", "SUPERINTENDENTE", "666.999.333-80", "HELENA MARTINS COSTA", "333.666.999-57"},
    };
    db::Statement st(tx,
                     QStringLiteral("UPDATE TABEMPRESA SET CPF_AUTORID = ?, CPF_CONT = ?, NOME_TESOU = ?, "
                                    "CARGO_TESOU = ?, CPF_TESOU = ?, NOME_ORDENA = ?, CARGO_ORDENA = ?, "
                                    "CPF_ORDENA = ?, NOME_FINAN = ?, CARGO_FINAN = ?, CPF_FINAN = ? "
                                    "WHERE EMPRESA = ?"));
    for (const Papeis& p : papeis) {
        // Values follow the order of the question marks, with the entity last for the WHERE; two
        // role texts are the same for all entities.
        st.bindAll({u8(p.cpfAutoridade), u8(p.cpfContador), u8(p.tesoureiro), u8("TESOUREIRO(A)"),
                    u8(p.cpfTesoureiro), u8(p.ordenador), u8(p.cargoOrdenador), u8(p.cpfOrdenador),
                    u8(p.financas), u8("SECRETÁRIA DE FINANÇAS"), u8(p.cpfFinancas), p.empresa});
        st.execute();
    }
}

} // namespace voxa::demo
