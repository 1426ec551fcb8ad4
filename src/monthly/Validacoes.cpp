// Code checks of the monthly data module: groups and desdobros of the
// códigos de aplicação, bank codes, states and CEPs.
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"

#include "core/writer/Texto.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace voxa::monthly {

namespace {

// Groups of códigos de aplicação the court accepts.
constexpr std::array kGruposAplicacao = {1,   100, 110, 111, 120, 121, 130, 131, 140, 141, 200, 210, 211, 212,
                                         213, 220, 221, 230, 231, 240, 241, 250, 251, 252, 253, 260, 261, 262,
                                         263, 264, 265, 300, 310, 311, 320, 330, 340, 400, 410, 411, 420, 430,
                                         440, 450, 460, 470, 500, 510, 511, 600, 610, 611, 612, 620};

// Groups whose desdobro may be other than 000.
constexpr std::array kGruposComDesdobro = {100, 130, 200, 210, 212, 213, 220, 230,
                                           240, 260, 264, 265, 300, 400, 500, 600};

// Bank codes the court accepts (150 codes).
constexpr std::array<const char*, 150> kBancos = {
    "001", "002", "003", "004", "008", "017", "021", "024", "025", "027", "029", "031", "033", "035", "036",
    "037", "038", "039", "040", "041", "044", "045", "047", "048", "062", "063", "064", "065", "066", "069",
    "070", "072", "073", "074", "075", "089", "090", "092", "094", "096", "100", "104", "107", "116", "136",
    "148", "151", "175", "204", "208", "210", "212", "213", "214", "215", "217", "218", "222", "224", "225",
    "229", "230", "233", "237", "241", "243", "246", "247", "248", "249", "250", "252", "254", "263", "265",
    "266", "300", "318", "320", "341", "347", "351", "353", "356", "366", "370", "376", "389", "392", "394",
    "399", "409", "412", "422", "453", "456", "464", "473", "477", "479", "487", "488", "492", "494", "495",
    "505", "600", "604", "610", "611", "612", "613", "623", "626", "630", "633", "634", "637", "638", "641",
    "643", "650", "652", "653", "654", "655", "707", "712", "719", "721", "724", "734", "735", "738", "739",
    "740", "741", "743", "744", "745", "746", "747", "748", "749", "751", "752", "753", "755", "756", "757"};

// The 26 states and the Distrito Federal, in upper case because VALIDA_UF compares exactly, after
// it has converted its input.
constexpr std::array<const char*, 27> kUfs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                              "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                              "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Plain linear search, so the group lists need not stay sorted. It compares integers, which means
// leading zeros in the text of a group no longer matter once it has been converted.
template <typename C> bool contem(const C& lista, int valor) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

} // namespace

// Tests only the group; whether the desdobro fits it is left to
// VERIFICA_DESDOBRO_CODIGO_APLICACAO. A refusal marks the file as having incorrect data, adds one
// memo line that starts with ONDE, and returns false so that the caller can go on.
bool TdmMensais::VERIFICA_CODIGO_APLICACAO(const QString& X, const QString& ONDE) {
    // A blank group becomes -1, which is in no list, so it is refused below and the message shows
    // -1 instead of a gap.
    const QString grupo = X.trimmed().isEmpty() ? QStringLiteral("-1") : X;
    // A group that is not a number is refused like any unknown group: one
    // bad value is one error line, not the end of the run.
    const std::optional<int> n = inteiroDe(grupo);
    if (n && contem(kGruposAplicacao, *n)) return true;
    alteraStatusXML(EstadoArquivo::DadosIncorretos);
    adicionaLinhaMemo(ONDE + QStringLiteral("GRUPO DO VINCULO ") + grupo +
                      QStringLiteral("INVÁLIDO PARA O AUDESP"));
    return false;
}

// A desdobro passes when its group is in kGruposComDesdobro, or when it is itself 000 or 00. With
// 000 the group is not looked at, so even an unknown one passes here: refusing it is the job of
// VERIFICA_CODIGO_APLICACAO. Group 100 with 005 passes by its group, and 111 with 005 is refused.
bool TdmMensais::VERIFICA_DESDOBRO_CODIGO_APLICACAO(const QString& X, const QString& Y, const QString& ONDE) {
    std::optional<int> grupo = inteiroDe(X.trimmed().isEmpty() ? QStringLiteral("-1") : X);
    QString desdobro = Y.trimmed();
    // Group 1 is judged as 110, which may not have a desdobro, but its 001 counts as 000. So 1
    // with 001 passes and 1 with 002 is refused, while 110 with 001 is refused because the
    // conversion applies only to group 1.
    if (grupo && *grupo == 1) {
        grupo = 110;
        if (desdobro == QLatin1String("001")) desdobro = QStringLiteral("000");
    }
    if ((grupo && contem(kGruposComDesdobro, *grupo)) || desdobro == QLatin1String("000") ||
        desdobro == QLatin1String("00"))
        return true;
    // The message lists exactly the groups the check accepts.
    QStringList grupos;
    for (int g : kGruposComDesdobro)
        grupos << QString::number(g);
    alteraStatusXML(EstadoArquivo::DadosIncorretos);
    // X and Y are shown as they came in, not as converted above: for 1 with 002 the user reads
    // group 1, not 110.
    adicionaLinhaMemo(
        ONDE + QStringLiteral("VINCULO ") + X + QStringLiteral(" ") + Y +
        QStringLiteral(
            " NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os códigos(") +
        grupos.join(QLatin1Char(',')) + QStringLiteral(")."));
    return false;
}

// E is also an output: an empty code comes back as 001 and is valid. A code of blanks only is not
// empty, gets no default and fails. Trimming serves the comparison alone, so E keeps any spaces
// around it.
bool TdmMensais::VALIDA_BANCO(QString& E) {
    if (E.isEmpty()) E = QStringLiteral("001");
    // A whole code: "41" or "0" is not a bank code, "041" is.
    const QString codigo = E.trimmed();
    return std::any_of(kBancos.begin(), kBancos.end(),
                       [&](const char* b) { return codigo == QLatin1String(b); });
}

// E is rewritten even when the answer is false: the caller gets back the converted text, or SP
// when nothing is left after the conversion.
bool TdmMensais::VALIDA_UF(QString& E) {
    E = maiusculasAZ(E);
    if (E.isEmpty()) E = QStringLiteral("SP");
    const QString uf = E.trimmed();
    return std::any_of(kUfs.begin(), kUfs.end(), [&](const char* u) { return uf == QLatin1String(u); });
}

// CEP is assigned only on success, in the form 12345-678 for the digits 12345678. With any other
// number of digits the function returns false before that assignment.
bool TdmMensais::Valida_CEP(QString& CEP) {
    const QString digitos = SO_NUMEROS(CEP);
    if (digitos.size() != 8) return false;
    CEP = digitos.left(5) + QLatin1Char('-') + digitos.right(3);
    return true;
}

} // namespace voxa::monthly
