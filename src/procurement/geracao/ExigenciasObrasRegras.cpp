// The rules of the exigências de obras file (see ExigenciasObrasRegras.h).
#include "procurement/geracao/ExigenciasObrasRegras.h"

#include <QSet>

namespace voxa::procurement::geracao::obras {

namespace {

// The labels of the checks, as the memo lines quote them.
enum class Campo {
    RelatorioImpacto,
    ArtigosEstadual,
    Alvara,
    Saneamento,
    CondicoesFisicas,
    CriteriosTecnicos,
    Padronizacao,
    Anotacoes,
    TipoLicenciamento,
    NumeroLicenca,
    DataLicenca,
};

// The text is UTF-8 in a plain char pointer, so it must be read with QString::fromUtf8 for its
// accents to survive.
struct Rotulo {
    Campo campo;
    const char* texto;
};

// Each Campo has one row here. A new Campo needs its own row, or its error line would quote an
// empty label.
const Rotulo kRotulos[] = {
    {Campo::RelatorioImpacto, "Existe Relatório de Impacto Ambiental"},
    {Campo::ArtigosEstadual, "Obra Contempla Exigências dos Artigos da Lei Estadual nº 11.263/02"},
    {Campo::Alvara, "Consta Alvará de Construção de Obra"},
    {Campo::Saneamento, "Obra Rodoviária com Saneamento"},
    {Campo::CondicoesFisicas, "Existe Levantamento de Condições Físicas nas Áreas Selecionadas"},
    {Campo::CriteriosTecnicos,
     "As Áreas Selecionadas Adotam os Critérios Técnicos dos Artigos da Lei nº 8.666/93"},
    {Campo::Padronizacao, "Houve Padronização no Tipo da Classe conforme artigos da Lei nº 8.666/93"},
    {Campo::Anotacoes, "Existem Anotações de Responsabilidade Técnica (ART)"},
    {Campo::TipoLicenciamento, "Tipo de Licenciamento"},
    {Campo::NumeroLicenca, "Número da Licença"},
    {Campo::DataLicenca, "Data da Licença"},
};

QString rotulo(Campo campo) {
    for (const Rotulo& r : kRotulos)
        if (r.campo == campo) return QString::fromUtf8(r.texto);
    return {};
}

bool daLicenca(Campo campo) {
    return campo == Campo::TipoLicenciamento || campo == Campo::NumeroLicenca || campo == Campo::DataLicenca;
}

// "Obra: "<label>" não pode ser vazio para o Número da Obra: <number>", with
// "Obra - Licença Ambiental: " in front of a licence's labels.
QString linhaVazio(Campo campo, int sequencial) {
    // The prefix carries the opening quote and the text after the label the closing one.
    // Campo::Alvara with work 42 gives: Obra: "Consta Alvará de Construção de Obra" não pode ser
    // vazio para o Número da Obra: 42.
    const QString registro =
        daLicenca(campo) ? QStringLiteral("Obra - Licença Ambiental: \"") : QStringLiteral("Obra: \"");
    return registro + rotulo(campo) + QStringLiteral("\" não pode ser vazio para o Número da Obra: ") +
           QString::number(sequencial);
}

// The licensing kinds the court codes, in lower case.
struct TipoLicenca {
    // Must be written in lower case, because the search lowers only the text it is given.
    const char* texto;
    int codigo;
};
const TipoLicenca kTiposLicenca[] = {
    {"licença prévia", 1},
    {"licença de instalação", 2},
    {"licença de operação", 3},
    {"autorização ambiental", 4},
};

const QString kNA = QStringLiteral("NA");
// The default for a blank saneamento, which therefore counts as no saneamento and leaves its two
// dependent answers unasked.
const QString kNao = QStringLiteral("N");

} // namespace

// Narrows the half-open range [inicio, fim) from both ends. For " S" followed by a tab, inicio
// becomes 1 and fim 2, leaving "S". On an all-blank text the two meet and the result is empty.
// Unlike QString::trimmed, this keeps a non-breaking space (code 160).
QString aparado(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Only blankness is tested: any other text passes as it is, with its case unchanged.
std::optional<QString> textoFlag(const QString& valor) {
    const QString t = aparado(valor);
    if (t.isEmpty()) return std::nullopt;
    return t;
}

// The whole text must match after trimming and lowering: " Licença Prévia " becomes "licença
// prévia" and gives 1, while a text with extra words gives nothing.
std::optional<int> codigoTipoLicenciamento(const QString& tipo) {
    const QString t = aparado(tipo).toLower();
    for (const TipoLicenca& k : kTiposLicenca)
        if (t == QString::fromUtf8(k.texto)) return k.codigo;
    return std::nullopt;
}

AvaliacaoObra avaliaObra(const ObraLida& obra) {
    AvaliacaoObra r;
    ExigenciaObra& e = r.exigencia;
    // Gives the element a value in either case: the trimmed text, or the default after adding an
    // error line to r. The calls below therefore also fix the order of the error lines.
    const auto flag = [&](const QString& valor, Campo campo, const QString& padrao) {
        if (const auto t = textoFlag(valor)) return *t;
        r.erros << linhaVazio(campo, obra.sequencial);
        return padrao;
    };

    // The ajuste's code is a court code: a record without one cannot be told apart.
    e.codigoAjuste = obra.codigoAjuste > 0 ? obra.codigoAjuste : 0;
    // Negative codes have already become 0, so this one test covers them too. The line names the
    // process, not the number of the work as the other checks do.
    if (e.codigoAjuste == 0)
        r.erros << QStringLiteral("Licitação: O \"Código do Ajuste AUDESP\" não pode ser vazio para o "
                                  "Processo Licitatório: ") +
                       obra.proclic;

    e.relatorioImpacto = flag(obra.relatorioImpacto, Campo::RelatorioImpacto, kNA);
    e.artigosEstadual = flag(obra.artigosEstadual, Campo::ArtigosEstadual, kNA);
    e.alvara = flag(obra.alvara, Campo::Alvara, kNA);
    // Only an exact "S" after trimming is true. A blank adds an error line and counts as "N"; any
    // other text, a lower-case "s" included, is false without an error line.
    e.saneamento = flag(obra.saneamento, Campo::Saneamento, kNao) == QLatin1String("S");
    // Without saneamento the two answers stay empty and are not checked, so blanks in them add no
    // error line.
    if (e.saneamento) {
        e.condicoesFisicas = flag(obra.condicoesFisicas, Campo::CondicoesFisicas, kNA);
        e.criteriosTecnicos = flag(obra.criteriosTecnicos, Campo::CriteriosTecnicos, kNA);
    }
    e.padronizacao = flag(obra.padronizacao, Campo::Padronizacao, kNA);
    e.anotacoes = flag(obra.anotacoes, Campo::Anotacoes, kNA);

    for (const LicencaLida& l : obra.licencas) {
        LicencaArquivo a;
        if (const auto tipo = codigoTipoLicenciamento(l.tipo)) {
            a.tipo = *tipo;
        } else {
            // An empty kind and an unknown one end here alike: the kind stays 0 and the line says
            // the field is empty.
            r.erros << linhaVazio(Campo::TipoLicenciamento, obra.sequencial);
        }
        a.numero = flag(l.numero, Campo::NumeroLicenca, QStringLiteral("0"));
        if (l.data.isValid()) {
            a.data = l.data;
        } else {
            // A default QDate is invalid, so a real date, 0001-01-01, stands in for the missing
            // one.
            a.data = QDate(1, 1, 1);
            r.erros << linhaVazio(Campo::DataLicenca, obra.sequencial);
        }
        // Added even when its checks failed, so a work with stored licences never turns into one
        // without licences in the document.
        e.licencas.push_back(a);
    }
    return r;
}

QString linhaMaisDeUmaObra(const QString& contrato) {
    return QStringLiteral("Obra: \"Foi informado mais de uma obra para o contrato ") + contrato +
           QStringLiteral(". Considerando que no arquivo \"EXIGENCIA OBRAS\" não há distinção de Obras, "
                          "informe manualmente os dados da \"EXIGENCIA OBRAS\" no Portal Audesp");
}

QStringList contratosComMaisDeUmaObra(const std::vector<ObraLida>& obras) {
    QStringList linhas;
    QSet<QString> vistos;
    for (const ObraLida& o : obras) {
        // The count comes with the row and is not made from the rows here: a contract with one row
        // in the selection but obrasDoContrato 2 is still reported.
        if (o.contrato == kContratoDeEmpenho || o.obrasDoContrato <= 1) continue;
        if (vistos.contains(o.contrato)) continue;
        // A contract appears in a row for each of its selected works; remembering it keeps its
        // line from being repeated.
        vistos.insert(o.contrato);
        linhas << linhaMaisDeUmaObra(o.contrato);
    }
    return linhas;
}

} // namespace voxa::procurement::geracao::obras
