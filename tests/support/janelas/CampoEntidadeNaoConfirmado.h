// What a generation window's entity field may show while the window holds
// another entity and the field was not left (no exit read it): a code typed,
// or nothing. "Gerar" refuses each with its one box, before anything runs.
//
//   for (const CampoNaoConfirmado& c : camposNaoConfirmados(u"2"_s)) {
//       campo->setText(c.digitado);
//       gera();
//       EXPECT_EQ(dialogs.texts(), QStringList{c.caixa});
//   }
#pragma once

#include <QString>

#include <vector>

namespace voxa::test {

struct CampoNaoConfirmado {
    QString digitado;
    QString caixa;
};

// `outra`: a code of another entity than the window's.
inline std::vector<CampoNaoConfirmado> camposNaoConfirmados(const QString& outra) {
    return {
        {outra, QStringLiteral("A Entidade ") + outra +
                    QStringLiteral(" não foi confirmada! Saia do campo Entidade ou escolha-a na consulta.")},
        {QString(), QStringLiteral("Informe a Entidade!")}};
}

} // namespace voxa::test
