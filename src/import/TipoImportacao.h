// The three kinds of file the import loads, the choice made in the import
// window (kind, month, exercise, entity, previous-exercise mode) and the
// court's namespaces the import recognises elements by.
#pragma once

#include <QString>

namespace voxa::importacao {

enum class TipoImportacao { Cadastros, ContasContabeis, ContasCorrentes };

// The court's namespaces.
inline const QString kNsBase = QStringLiteral("http://www.tce.sp.gov.br/audesp/xml/");
inline const QString kNsGenerico = kNsBase + QStringLiteral("generico");
inline const QString kNsAuxiliar = kNsBase + QStringLiteral("auxiliar");

// What the user chose in the window.
struct EscolhaImportacao {
    TipoImportacao tipo = TipoImportacao::ContasCorrentes;
    int mes = 1;                    // 1 to 12, 13 (partial closing), 14 (final closing)
    int exercicio = 0;              // the database's exercise (CADCLI.MEXER)
    bool exercicioAnterior = false; // the previous exercise's closing file
    int entidade = 0;               // the chosen entity's code (TABEMPRESA.EMPRESA)

    // The exercise the file must be of: the database's, or the previous one.
    int exercicioEsperado() const { return exercicioAnterior ? exercicio - 1 : exercicio; }
};

// The namespace of the kind's root element.
QString namespaceDaRaiz(TipoImportacao tipo);
// Whether a root element of that local name fits the kind (compared without
// regard to case, as the court's and other programs' files differ).
bool raizAceita(TipoImportacao tipo, const QString& nomeLocal);

} // namespace voxa::importacao
